#pragma once
// Termination signals (SIGTERM at logout or from kill, SIGINT from Ctrl+C, SIGHUP when the terminal goes) end
// the run as a normal quit: the handler only writes a byte into a socket pair, and the event loop, woken by
// it, runs App::Quit(true) (or leaves the loop when there is no application object).

namespace SignauxArret {

// Installs the handlers and the socket watcher; the framework's application must exist. Once per run (a
// second call does nothing). Returns whether the handlers are in place.
bool installer();
// Puts the default handlers back and removes the watcher.
void retirer();

}  // namespace SignauxArret
