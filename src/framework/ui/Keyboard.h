#pragma once
// Keyboard and pointer state as the old framework let code ask for it at any moment ("is Shift held now?").
// The answers come from a tracker fed by an application-wide event filter, so that they agree with the events
// the program received (and so that tests can drive them with synthetic events). Modifier mapping on Linux:
// Command = Ctrl, Option = Alt, Control = Meta (the Super/Windows key).

#include <QString>
#include <Qt>

class QKeyEvent;

namespace fw {

class Keyboard {
public:
    static bool AsyncShiftKey();
    static bool AsyncCommandKey();  // Ctrl
    static bool AsyncOptionKey();   // Alt, or the modifier chosen below
    static bool AsyncControlKey();  // Meta
    // A key held down, by its old Mac virtual key code (0x7B-0x7E arrows, 0x31 space, 0x24 return,
    // 0x35 escape, 0x33 delete, letters, digits, function keys...). Unknown codes are never down.
    static bool AsyncKeyDown(int macKeyCode);

    // The key that stands for Option. Alt by default; where the window manager takes Alt-drags for itself, the
    // program may choose another modifier (Meta, the Super key), read by AsyncOptionKey from then on.
    static void setOptionModifier(Qt::KeyboardModifier modifier);
    static Qt::KeyboardModifier optionModifier();

    // Installs the tracker (done automatically when the application starts; safe to call again).
    static void install();
    // Forgets every held key and button (tests start from a clean state).
    static void reset();

    // Whether the widget with the keyboard focus takes typed text (a text field, a text area, a number field):
    // the keys it lets through are its own, not commands of the window.
    static bool textInputHasFocus();
};

// The old framework's key text of a key event: the typed character, or the control characters it used for
// special keys (28-31 arrows left, right, up, down; 13 return, 3 enter, 8 backspace, 127 forward delete,
// 27 escape, 9 tab, 1 home, 4 end, 11 page up, 12 page down). Empty for a lone modifier key.
QString keyText(const QKeyEvent* e);

// The Qt key of an old Mac virtual key code, or 0 when the code is not in the table.
int qtKeyForMacKeyCode(int macKeyCode);

namespace System {
// Whether the (left) mouse button is down, and the pointer position in screen coordinates.
bool MouseDown();
int MouseX();
int MouseY();
// The desktop's double-click time in ticks (sixtieths of a second), at least 1.
int DoubleClickTime();
}  // namespace System

}  // namespace fw
