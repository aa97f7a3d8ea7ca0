#pragma once
// The keys that close a window where nothing else does: Escape, Ctrl+W and Alt+F4 (the last one is the window
// manager's, and without one nobody else takes it). A text field with the keyboard keeps what it uses itself.

namespace fw {

class Window;

// From now on those keys close `w` as its close box does (its CancelClose may keep it).
void closeOnKeys(Window& w);

}  // namespace fw
