#pragma once
// A gesture: what the user does to one control as one act, from its start to its end. A field's typing is one
// (EditField); so is a press of the mouse on any other control until its release (a slider dragged, arrows
// repeating, a box or a button held down), and a key held on it from its press to its real release, its repeats
// inside; either goes on while a pop-up, a menu or a dialog opened meanwhile is up (a pop-up's rows, a button's
// menu, the colour picker a well's click opens), and ends once the event that closed the last of them, or
// released the button or the key, has been handled in full: the handler that acts on the choice runs first.
//
// Something else that comes meanwhile ends it before it is handled: another key (modifiers aside) outside what
// the gesture opened, a press elsewhere, a command (interrupt). A gesture also ends where its release never
// comes to the program (it went to another window or program): the pointer then moves over the program with no
// button down, another control is pressed, another key comes, or the keyboard goes to another window. A control
// gone ends its own gesture without a word.
//
// The end is told to the control and to each container it lies in (Control::GestureEnd), so that the owner of a
// panel hears every gesture of the controls on it.

#include <QtGlobal>

namespace fw {

class Control;

class Gesture {
public:
    // The control in a gesture now: the one pressed or keyed, else the field being typed; null: none.
    static Control* control();
    // Whether the control in a gesture now is `container` or lies in it.
    static bool within(const Control& container);

    // The number of the hold the gesture going on, or the one whose end is being told, belongs to: each press or
    // key begins a new one, and the rest of a hold a command interrupted keeps its number (0: none, or a
    // field's typing).
    static quint64 hold();

    // Whether `qtKey` is down as a control's: the key held on the control in a gesture now (but the newest key
    // pressed, which the control may have let through), or the rest of a hold a command cut off. A window's
    // commands of held keys take it as none of theirs.
    static bool keyHeldByControl(int qtKey);

    // Watches the program's events from now on (every control made asks it).
    static void watch();
    // A dialog run over the program returned (the dialog service tells it): a gesture it kept going may end.
    static void dialogReturned();
    // A command comes: the gesture going on ends now, before it runs. A mouse button still down goes on as a
    // gesture of its own on the same control (what it does after the command is its own step); a key still down
    // reaches the control no more until its release (a box held by Space does not turn over).
    static void interrupt();
    // The same for a command after which the control must not act on (an undo put back another state): its
    // button or key still down lets go of it, and the rest of that hold reaches it no more.
    static void cut();
    // The keys held ended their holds (Keyboard::endHolds): a gesture of a held key ends now, and the rest of that
    // hold reaches its control no more; a mouse's gesture goes on.
    static void keyHoldEnded();
    // `c` ended a gesture of its own (a field's typing): its containers are told.
    static void tellEnd(Control& c);
    // `c` is going: no gesture of it is told of any more.
    static void forget(const Control& c);
};

}  // namespace fw
