#pragma once
// Holds back the showing of the controls' widgets made in a window on screen while the hold lasts (the outermost
// one, where holds nest): each is shown as the control's state says when it is put into a container
// (Control::setParent), takes the keyboard (SetFocus), or when the hold ends. A window that makes many controls at
// once while it is on screen, most of them going into a hidden page next, holds their showing: shown in the window
// on the way, then hidden in the page, each would have made the toolkit ask the window system where the pointer is
// (each widget shown under the pointer does), a round trip for nothing. Outside a hold a control's widget shows as
// soon as it is made.

namespace fw {

class ShowsHeld {
public:
    ShowsHeld();
    ~ShowsHeld();
    ShowsHeld(const ShowsHeld&) = delete;
    ShowsHeld& operator=(const ShowsHeld&) = delete;
};

}  // namespace fw
