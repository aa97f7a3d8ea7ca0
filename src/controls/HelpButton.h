#pragma once
// The round help button, drawn from pictures. Only the circular face reacts: a hit mask (dark over the face)
// decides which pixels belong to it. A completed click, or push(), raises Action. Deactivate shows the
// disabled face while the button still reacts; a disabled control shows that face and ignores push().

#include "framework/ui/Canvas.h"

#include <QString>

#include <functional>
#include <memory>

namespace fw {
class Picture;
}

class HelpButton : public fw::Canvas {
public:
    HelpButton(fw::Window& window, const QString& name, int index = -1);
    ~HelpButton() override;

    bool activated = false;

    void Activate();
    void Deactivate();
    // A click by program.
    void push();

    // Whether the control point (x, y) lies on the circular face.
    bool hitTest(int x, int y) const;
    bool buttonDown() const { return ButtonDown; }

    // The named pictures: "PurpleHelpButton", "PurpleHelpButtonPushed", "PurpleHelpButtonDisabled" and the masks
    // "PurpleHelpButtonMask", "PurpleHelpButtonDisabledMask" (25 by 25), from the program's pictures
    // (images::picture).
    static std::shared_ptr<fw::Picture> picture(const QString& name);
    // The face for the current state, with its mask applied.
    std::shared_ptr<fw::Picture> currentFace() const;

    std::function<void()> Action;

protected:
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::PushButton; }
    bool ButtonDown = false;

private:
    void hb_Open();
    void hb_Paint(fw::Graphics& g);
    bool hb_MouseDown(int x, int y);
    void hb_MouseDrag(int x, int y);
    void hb_MouseUp(int x, int y);

    std::shared_ptr<fw::Picture> clickMask;
};
