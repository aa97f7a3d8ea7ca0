#pragma once
// Which window has the keyboard is the window system's to say; the toolkit keeps its own word of it. A focus
// change that races a window showing or going (a modal box that goes before the window manager has placed it, a
// focus handed back while a modal box still stood) can leave the toolkit naming no window while the window
// system's keyboard is on one of ours. The window then takes no shortcut and no key, and a click on it does not
// mend it, for the window system sees no change to tell. The window system's word is taken back, at once when a
// key comes to one of our windows while the toolkit names none, and a moment after a focus change that left the
// toolkit with none. A press on one of our windows gives it the keyboard, as a window manager's click does, also
// where none runs. A window of ours that goes while it has the keyboard (a box answered, a dialog closed) hands it
// at once to the window it leaves in front, before the window system takes it away, and a key the window system
// pressed in it just before it went reaches that window: a key typed as a box goes is never lost between the two. On a
// platform with no window system (offscreen) nothing changes.

namespace fw {

// Installed once, with the first window; installing again does nothing.
void followWindowSystemKeyboard();

}  // namespace fw
