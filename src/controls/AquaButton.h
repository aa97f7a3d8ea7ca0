#pragma once
// The gradient push button: a flat face with a white gloss over its upper half, a centred caption, a one-pixel
// border in the background colour darkened by 100, and a darkened face while pressed. Action follows a press
// and a release inside (the leftmost column and the top row count as outside). A button with Value set is the
// selected segment of a tab-like row: drawn highlighted and deaf to clicks.
//
// State: 0 normal, 1 pressed, 2 disabled. The setters repaint only on a real change.

#include "controls/DoubleBufferedCanvas.h"

#include "framework/core/Color.h"

#include <QString>

#include <functional>
#include <memory>

class AquaButton : public DoubleBufferedCanvas {
public:
    AquaButton(fw::Window& window, const QString& name, int index = -1);
    ~AquaButton() override;

    // Design settings.
    int TextSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Value = false;
    QString TextFont;

    const QString& Caption() const { return pCaption; }
    QString ownAccessibleName() const override { return pCaption; }
    void setCaption(const QString& text);
    const fw::Color& BackgroundColor() const { return pBGColor; }
    void setBackgroundColor(const fw::Color& c);
    int State() const { return pState; }
    void setState(int state);
    bool IsEnabled() const { return pState != 2; }
    void setIsEnabled(bool enabled) { setState(enabled ? 0 : 2); }

    // A new 32-bit picture of width × height holding a vertical blend: row 0 is `top`, row `height` would be
    // `bottom` (it lies outside the picture).
    static std::shared_ptr<fw::Picture> CreateGradient(int width, int height, const fw::Color& top,
                                                       const fw::Color& bottom);

    // The colour of the caption and the border: the background colour minus 100 on each channel (not below 0).
    fw::Color borderColor() const;

    std::function<void()> Action;

protected:
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::PushButton; }

private:
    void aqua_Paint(fw::Graphics& g);
    bool aqua_MouseDown(int x, int y);
    void aqua_MouseDrag(int x, int y);
    void aqua_MouseUp(int x, int y);
    bool inside(int x, int y) const;

    QString pCaption;
    fw::Color pBGColor{0xEB, 0xEB, 0xEB};
    int pState = 0;

    // Size-keyed layers, rebuilt only when the button's size changes (they depend on nothing else).
    std::shared_ptr<fw::Picture> gloss_, pressedLayer_;
};
