#pragma once
// The run as the program's entry starts it: the run's language, the framework's application, the application
// object with its menu bar, its start from the event loop (Event_Open, then the packages named on the command
// line), the event loop, and the end. main is this call alone, so that a tool that must time or watch the very
// same run (the start-up benchmark) calls it too.

#include <functional>

class QApplication;

namespace Lancement {

// Runs the program and returns its exit status. `regard`, when given, is called once the framework's
// application exists and before the event loop starts (a watcher installs its event filter there); the
// program itself passes nothing.
int executer(int argc, char** argv, const std::function<void(QApplication&)>& regard = {});

}  // namespace Lancement
