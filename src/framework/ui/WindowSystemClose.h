#pragma once
// The window system's close of a window that a modal window blocks (its close box, the window manager's close
// key on it): the toolkit drops it, as it drops every input such a window gets. `heard` is asked for the
// toolkit's window it was for: true takes the close (the caller carries it out), false leaves it dropped. On a
// platform with no window system (offscreen) no such close comes.

#include <functional>

class QWindow;

namespace fw {

// Installed once; a later call replaces `heard`.
void hearClosesOfBlockedWindows(std::function<bool(QWindow*)> heard);

// For a test: the close a window manager sends `w` (its close box), through the X server. False with no X
// server to send it through.
bool sendWindowSystemClose(QWindow* w);

}  // namespace fw
