#pragma once
// The menu's keys typed into a text field of a program window. A field binds keys of its own that are menu
// keys too (under X, Ctrl+U erases the line and Ctrl+E goes to its end); there the menu wins, as it does over
// every other key the field would take. The keys a field is known by stay the field's: copy, cut, paste and
// select all, and undo and redo while the field has typing of its own to take back or bring again (EditField
// keeps that to the current typing); with none, undo and redo are the program's. The menu's undo and redo items
// (MenuItem::fieldEdit) are the field's undo and redo by each of their keys: Ctrl+R redoes in the field as its
// own Ctrl+Shift+Z does, then, with nothing left there to redo, the program's steps.

class QKeyEvent;
class QWidget;

namespace fw {

// For the ShortcutOverride and the KeyPress that `field` (the text field with the keyboard, a line or a text
// of several) is sent: true when the menu took the key. The override is accepted then, so that the key comes
// as a press and no toolkit shortcut takes it, and the press is obeyed as the window's own keys obey a menu
// key (the enabling pass, a held key's repeats). A field of no program window (a toolkit dialog's) is left be.
bool menuKeyFromField(QWidget* field, QKeyEvent* e);

// The same for a text field that no control of ours owns (a list's cell editor): its keys go through
// menuKeyFromField before it has them.
void takeMenuKeys(QWidget* field);

}  // namespace fw
