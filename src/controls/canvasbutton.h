#pragma once
// The picture button: one prepared picture per state (presses accepted or refused × value off or on × held or
// not), a press followed from mouse-down to release, and Action when a press is released over it (the right
// and bottom edge lines count as inside). Kinds: 0 push (momentary, value always off), 1 toggle, 2 latch (a
// click switches on; only code switches off). Changing Value from code raises Action as a click does.
//
// The six pictures come from the owner (the picture setters) or from one source picture (Initialize). They are
// shared: a picture may sit in two states. A state change only selects a prepared picture, it never draws one.
// With UseGraphics off the chosen picture becomes the canvas backdrop; on, it is drawn over the canvas.
//
// Events: assign this class's Open, Action, CMMclick and MouseUp (they hide the canvas's); the canvas events
// are the button's own. Open is raised once while the control opens, before the first picture shows.

#include "framework/ui/Canvas.h"

#include <QString>

#include <functional>
#include <memory>

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class canvasbutton : public fw::Canvas {
public:
    using PicturePtr = std::shared_ptr<fw::Picture>;

    canvasbutton(fw::Window& window, const QString& name, int index = -1);
    ~canvasbutton() override;

    // Picture setters (write only); each shows the current state's picture at once.
    void StandbyPicture(PicturePtr pic);    // presses accepted, value off, not held
    void PressedPicture(PicturePtr pic);    // presses accepted, value off, held
    void DisabledPicture(PicturePtr pic);   // presses refused, value off
    void VStandbyPicture(PicturePtr pic);   // value on, not held
    void VPressedPicture(PicturePtr pic);   // value on, held
    void VDisabledPicture(PicturePtr pic);  // presses refused, value on

    bool EnablePress() const { return mEnablePress; }
    void setEnablePress(bool v);
    bool Value() const { return mValue; }
    // A push button to a reader; a toggle or a latch a switch, on with its value.
    AccessibleRole ownAccessibleRole() const override
    {
        return mType == 0 ? AccessibleRole::PushButton : AccessibleRole::Switch;
    }
    std::optional<bool> ownAccessibleOn() const override { return mValue; }
    void setValue(bool v);
    int Type() const { return mType; }
    // Outside 0..2 is stored as 0 (push). Becoming a push button switches the value off without Action.
    void setType(int kind);
    bool UseGraphics() const { return mUseGraphics; }
    void setUseGraphics(bool v);
    // The control's own enabling (whether it receives the mouse at all); the disabled pictures follow
    // EnablePress, not this.
    void SetEnabled(bool v);

    // Clicks by code; nothing while a press is in progress or presses are refused. After PressToClose the
    // button stays held for good, so further clicks by code do nothing while its window closes.
    void Press();
    void PressToClose();

    // Shows the picture of the current state (nothing before the opening).
    void RefreshState(bool erase);

    // Builds the pictures from one source centred in the control (cut when larger). Without a mask, near-white
    // pixels of the source become transparent. Held looks are darker, the value-on look a little darker, the
    // disabled looks about two thirds opaque. pressedOnly: only the standby and pressed pictures are replaced.
    // False when there is no source (nothing changes).
    bool Initialize(PicturePtr source, PicturePtr mask, bool pressedOnly);

    // The picture shown now (the backdrop, or what is drawn over the canvas with UseGraphics).
    const PicturePtr& shownPicture() const { return mShown; }
    // True while a press is in progress; true while the pointer is over the held button; true while Action runs.
    bool held() const { return !standby; }
    bool pointerIn() const { return mousein; }
    bool inAction() const { return ActionEvent; }

    // The tables Initialize applies to every channel: the derived mask, the pressed and value-on darkening and
    // the disabled transparency.
    static int derivedMaskLevel(int v);
    static int pressedLevel(int v);
    static int valueOnLevel(int v);
    static int disabledMaskLevel(int m);

    // Events for the subclass or the window.
    std::function<void()> Open;
    std::function<void()> Action;
    std::function<bool()> CMMclick;  // answering true twice refuses the press
    std::function<void()> MouseUp;

private:
    void cb_Open();
    void cb_Paint(fw::Graphics& g);
    bool cb_MouseDown(int x, int y);
    void cb_MouseDrag(int x, int y);
    void cb_MouseUp(int x, int y);
    bool inside(int x, int y) const;
    void SetPic(const PicturePtr& pic, bool erase);
    void raiseAction();

    bool standby = true;
    PicturePtr standbypic;
    bool mEnablePress = false;
    PicturePtr PressedPic;
    PicturePtr disabledpic;
    int mType = 0;
    bool mValue = false;
    PicturePtr vstandbypic;
    PicturePtr vpressedpic;
    PicturePtr Vdisabledpic;
    bool mousein = false;
    bool ImOpen = false;
    bool ActionEvent = false;
    bool mUseGraphics = false;
    int Refreshing = 0;

    PicturePtr mShown;
    fw::Graphics* paintG_ = nullptr;  // the context of the paint in progress (UseGraphics)
};
