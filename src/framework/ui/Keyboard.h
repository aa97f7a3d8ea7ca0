#pragma once
// Keyboard and pointer state as the old framework let code ask for it at any moment ("is Shift held now?").
// The answers come from a tracker fed by an application-wide event filter, so that they agree with the events
// the program received (and so that tests can drive them with synthetic events). Modifier mapping on Linux:
// Command = Ctrl, Option = Alt, Control = Meta (the Super/Windows key).

#include <QString>
#include <Qt>

class QKeyEvent;
class QWindow;

namespace fw {

// A key held down is repeated by the window system until it is let go (under X as a release and a press at one
// time). What a key does takes the repeats one of two ways: a command that steps (an arrow's move,
// the next slide, an undo) acts at each press the key gives, repeats included; one that toggles a state or opens
// or closes something (play and pause, the presentation, a view switch, a dialog's button) acts once per press,
// so that a held key never toggles it back.
enum class KeyRepeat { Steps, Once };

class Keyboard {
public:
    static bool AsyncShiftKey();
    static bool AsyncCommandKey();  // Ctrl
    static bool AsyncOptionKey();   // Alt, or the modifier chosen below
    static bool AsyncControlKey();  // Meta
    // A key held down, by its old Mac virtual key code (0x7B-0x7E arrows, 0x31 space, 0x24 return,
    // 0x35 escape, 0x33 delete, letters, digits, function keys...). Unknown codes are never down.
    static bool AsyncKeyDown(int macKeyCode);

    // Whether `e` is the window system's repeat of a held key: as the toolkit marks it, or as the framework finds
    // it where the toolkit could not tell (under X a repeat's release and press may reach the program apart).
    static bool isRepeat(const QKeyEvent* e);
    // Whether `e` is the window system's repeat of a key whose press came to another window than `here`: a held
    // key answers the window its press came to, never one that press opened (a dialog, a chooser). The tracker
    // drops such repeats, and the key's release, as they reach any window of the program (its press's window
    // gone, a box over it): this asks it again where a window's keys are taken on their way in.
    static bool repeatFromElsewhere(const QKeyEvent* e, const QWindow* here);

    // The key event being handled: the windows and controls name it around their key handlers (Handling), and
    // a handler asks of it here; outside such a call there is none.
    // Whether it is the window system's repeat of a held key.
    static bool KeyRepeating();
    // Whether it is the press of the key of that old Mac code itself, not a repeat of it held nor another key's
    // press while it is down: the test of a command that acts once per press (AsyncKeyDown is the held key's,
    // true at each of its repeats and at the other keys' presses).
    static bool KeyPressed(int macKeyCode);
    // Whether a command bound to a key, of that kind, acts on the key event `e`: one that steps at each press,
    // one that acts once at the key's first press only.
    static bool acts(const QKeyEvent* e, KeyRepeat kind);
    // The number of the key's last hold, by its old Mac code: a hold runs from the key's press to its real
    // release, its repeats inside it, and each has its own number (0 before the key's first press). A release
    // taken for the real one may turn out a repeat's, when a busy program read it after the key went up and its
    // repeat's press follows: the hold goes on under its number. A window that acts at a hold's end (an undo
    // step for its moves) folds what it does at that later end into what it did at the first.
    static quint64 KeyHold(int macKeyCode);
    // Every key held now (modifiers aside) ends its hold here, before what ends it acts: a press in any window of
    // the program, a reader's press. A control a key holds ends its gesture (Gesture::keyHoldEnded) and each
    // window hears it (Window::HoldsEnd), each as its own step; the rest of the hold, its repeats and its release,
    // reaches no window, and the key is up (AsyncKeyDown) until it is pressed again.
    static void endHolds();
    // The window system's time now, in the unit and clock of its input events' times; 0 where there is none to
    // ask (no window system: offscreen).
    static qulonglong serverTime();
    // While it lives, `e` is the key event being handled (a handler's own key events stack over it).
    class Handling {
    public:
        explicit Handling(const QKeyEvent* e);
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

    private:
        const QKeyEvent* before_;
    };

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
// Whether the Qt key is a modifier alone (Shift, Ctrl, Alt, AltGr, Meta, Super, Caps Lock), which neither types
// nor chooses anything by itself.
bool isModifierKey(int qtKey);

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
