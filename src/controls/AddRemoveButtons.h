#pragma once
// A pair of small drawn buttons in one canvas: add (a plus sign) on the left, remove (a minus sign) on the
// right. Releasing over an enabled half raises Add or Remove; each half can be enabled on its own.
//
// From the keyboard (a stop of Tab), Space and Return press the add half, or the remove half while add is off,
// and "-" the remove half. The control takes the canvas's key, focus, pointer-motion and drop events itself and
// does nothing more with them; its own events are Add, Remove and Open (the latter hides the control's: assign
// AddRemoveButtons::Open).

#include "framework/ui/Canvas.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class AddRemoveButtons : public fw::Canvas {
public:
    AddRemoveButtons(fw::Window& window, const QString& name, int index = -1);
    ~AddRemoveButtons() override;

    bool AddEnabled() const { return mAddEnabled; }
    bool RemoveEnabled() const { return mRemoveEnabled; }
    // Each redraws at once.
    void setAddEnabled(bool v);
    void setRemoveEnabled(bool v);

    // Redraws both halves now.
    void Update();
    // Raise Add / Remove as a click would, whatever the halves' state.
    void PushAdd();
    void PushRemove();

    // Events for the owner.
    std::function<void()> Add;
    std::function<void()> Remove;
    std::function<void()> Open;

    // The half drawn pressed: 0 none, 1 add, 2 remove.
    int pressedHalf() const { return mButton; }

    // The six pictures, drawn once and kept for the run: "PicAdd", "PicAddDisabled", "PicAddPressed",
    // "PicRemove", "PicRemoveDisabled", "PicRemovePressed" (23 by 20 each). nullptr for another name.
    static std::shared_ptr<fw::Picture> picture(const QString& name);

protected:
    // What its two halves do.
    QString ownAccessibleName() const override;
    // To a reader, two push buttons, each pressed as a click on its half.
    std::vector<AccessibleButton> accessibleButtons() const override;
    void accessiblePress(int button) override;
    void keyPressed() override;

private:
    // Taken here and kept from the owner.
    using fw::Canvas::KeyDown;
    using fw::Control::GotFocus;
    using fw::Control::LostFocus;
    using fw::Control::MouseEnter;
    using fw::Control::MouseExit;
    using fw::Control::MouseMove;
    using fw::DropTarget::DropObject;

    void buttons_Open();
    void buttons_Paint(fw::Graphics& g);
    bool buttons_MouseDown(int x, int y);
    void buttons_MouseDrag(int x, int y);
    void buttons_MouseUp(int x, int y);
    // 1 over the enabled add half, 2 over the enabled remove half, else 0 (x only).
    int halfAt(int x) const;

    int mButton = 0;
    bool mAddEnabled = false;
    bool mRemoveEnabled = false;
};
