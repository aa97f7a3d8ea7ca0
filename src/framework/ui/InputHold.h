#pragma once
// The user's input kept back while something done for the user on another road (a reader's press, carried out
// once the reader has its answer) waits to be carried out: the keys and the mouse's presses, releases, moves and
// wheel the window system delivers meanwhile are held in the order they came, and handed on once the last hold
// goes, to the window then in front, with their own times, as the window system would have handed them had the
// thing been done at once. Input the window system stamped before the hold began passes (it came first).
// A hold that goes without its thing done (refused, its object gone) hands the input on all the same; nothing
// is handed on twice. Input handed on while a loop of its own runs (a key that opens a dialog) lets the rest
// follow from that loop.

namespace fw {

class InputHold {
public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // The events held now.
    static int held();
};

}  // namespace fw
