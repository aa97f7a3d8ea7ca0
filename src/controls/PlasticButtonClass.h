#pragma once
// A push button drawn from pictures: a left cap, a stretched middle strip and a right cap (each with its
// mask) and a centred caption, composed off screen into one face that becomes the canvas's backdrop. Three
// looks: normal, pressed, disabled. A release over the button raises Action; a disabled button ignores the
// mouse, while Press() from code still raises Action.
//
// The face is composed only when something changes (opening, a new width, the mouse, Enable, Disable,
// setCaption); assigning the text properties or Enabled directly shows at the next composition. The button's
// own Open hides the control's: assign PlasticButtonClass::Open.

#include "framework/core/Color.h"
#include "framework/ui/Canvas.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class PlasticButtonClass : public fw::Canvas {
public:
    PlasticButtonClass(fw::Window& window, const QString& name, int index = -1);
    ~PlasticButtonClass() override;

    QString Caption;
    QString TextFont;
    std::int32_t TextSize = 0;  // 0: the system's size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    fw::Color TextColor;        // black; the disabled caption is each component raised by 127 (at most 255)

    // Normal look, then Action; works in any state.
    void Press();
    // Only when the state changes: sets it, takes the look of the new state and composes.
    void Enable();
    void Disable();
    // Stores the caption and composes in the current look.
    void setCaption(const QString& text);

    std::function<void()> Action;
    std::function<void()> Open;

    // 0 normal, 1 pressed, 2 disabled.
    int look() const { return mode; }

    // The nine pieces, drawn once and kept for the run: "PBButtonLeft", "PBButtonMiddle", "PBButtonRight", the
    // same with "Press" (pressed faces) and with "Mask" (grey masks, black opaque). Caps 11 by 25, the middle
    // strip 5 by 25. nullptr for another name.
    static std::shared_ptr<fw::Picture> picture(const QString& name);

protected:
    QString ownAccessibleName() const override { return Caption; }
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::PushButton; }
    bool isInside(int x, int y) const;
    void DrawButton();
    void geometryChanged() override;

    std::int32_t lastWidth = 0;
    std::int32_t mode = 0;

private:
    void button_Open();
    void button_Paint(fw::Graphics& g);
    bool button_MouseDown(int x, int y);
    void button_MouseDrag(int x, int y);
    void button_MouseUp(int x, int y);
    void recomposeForWidth();

    bool composedAtOpen_ = false;
};
