#pragma once
// The floating palettes' push button: a pill (a rounded rectangle whose ends are half circles) on a grey
// gradient with a white bold caption centred in it. `activer` is its on state, set by the window (a click never
// changes it); the normal face shows it, the held face is always the on look. Faces are drawn only when the
// caption, `activer` or DoRefresh ask for them, at the control's size of that moment.
//
// The base's Open event is this class's (it accepts presses there); Action, CMMclick and MouseUp go to the
// window unchanged.

#include "controls/canvasbutton.h"

#include <QString>

#include <memory>

namespace FWFaces {

enum class Look { Off, On, Disabled };

// A pill face of w × h with its mask (nullptr when no picture of that size can be made). The caption is fitted
// to w (w − 8 for the off look) and drawn on the picture only, so it takes the pill's opacity.
std::shared_ptr<fw::Picture> pill(int w, int h, Look look, const QString& caption, const QString& font, int size);

}  // namespace FWFaces

class FWPushbutton : public canvasbutton {
public:
    FWPushbutton(fw::Window& window, const QString& name, int index = -1);
    ~FWPushbutton() override;

    QString TextFont = QStringLiteral("System");
    int TextSize = 10;

    const QString& Caption() const { return mCaption; }
    QString ownAccessibleName() const override { return mCaption; }
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::PushButton; }
    // Rebuilds all three faces, even for the same text.
    void setCaption(const QString& text);
    bool activer() const { return mactiver; }
    // Rebuilds the normal face, even for the same value.
    void setActiver(bool v);
    // Rebuilds the normal face (font, size or control size may have changed).
    virtual void DoRefresh();

private:
    void DrawNormal();
    void DrawDown();
    void DrawDisabled();

    QString mCaption;
    bool mactiver = false;
};
