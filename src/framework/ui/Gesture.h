#pragma once
// A gesture: what the user does to one control as one act, from its start to its end. A field's typing is one
// (EditField); so is a press of the mouse on any other control until its release (a slider dragged, arrows
// repeating, a box or a button held down), and a key pressed on it; either goes on while a pop-up, a menu or a
// dialog opened meanwhile is up (a pop-up's rows, a button's menu, the colour picker a well's click opens), and
// ends once the event that closed the last of them, or released the button, has been handled in full: the
// handler that acts on the choice runs first.
//
// A press's gesture also ends where its release never comes to the program (it went to another program): the
// pointer then moves over the program with no button down, or another control is pressed. A control gone ends
// its own gesture without a word.
//
// The end is told to the control and to each container it lies in (Control::GestureEnd), so that the owner of a
// panel hears every gesture of the controls on it.

namespace fw {

class Control;

class Gesture {
public:
    // The control in a gesture now: the one pressed or keyed, else the field being typed; null: none.
    static Control* control();
    // Whether the control in a gesture now is `container` or lies in it.
    static bool within(const Control& container);

    // Watches the program's events from now on (every control made asks it).
    static void watch();
    // A dialog run over the program returned (the dialog service tells it): a gesture it kept going may end.
    static void dialogReturned();
    // `c` ended a gesture of its own (a field's typing): its containers are told.
    static void tellEnd(Control& c);
    // `c` is going: no gesture of it is told of any more.
    static void forget(const Control& c);
};

}  // namespace fw
