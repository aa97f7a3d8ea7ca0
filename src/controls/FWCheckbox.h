#pragma once
// The floating palettes' check box: a check-mark glyph at (4, 4) and a white bold caption from x = height + 2,
// on a transparent face. `activer` is its checked state, set by the window (a click never changes it); the
// normal face shows it, the held face is always the checked look, and the disabled face is the palettes'
// disabled pill with a centred caption and no glyph. The caption is drawn into the mask too: fully opaque.
//
// The base's Open event is this class's (it accepts presses there); Action, CMMclick and MouseUp go to the
// window unchanged.

#include "controls/canvasbutton.h"

#include <QString>

#include <memory>

class FWCheckbox : public canvasbutton {
public:
    FWCheckbox(fw::Window& window, const QString& name, int index = -1);
    ~FWCheckbox() override;

    QString TextFont = QStringLiteral("System");
    int TextSize = 10;

    const QString& Caption() const { return mCaption; }
    QString ownAccessibleName() const override { return mCaption; }
    // A check box to a reader, checked as its glyph shows.
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::Switch; }
    std::optional<bool> ownAccessibleOn() const override { return mactiver; }
    // Rebuilds all three faces, even for the same text.
    void setCaption(const QString& text);
    bool activer() const { return mactiver; }
    // Rebuilds the normal face, even for the same value.
    void setActiver(bool v);

    // The glyph pictures by file name: "checkbox-On.jpg", "checkbox-Off.jpg" and their "-Mask" pictures (12 by 12);
    // made once, kept for the run; null for another name.
    static std::shared_ptr<fw::Picture> glyph(const QString& fileName);

private:
    void DrawNormal();
    void DrawDown();
    void DrawDisabled();
    std::shared_ptr<fw::Picture> face(bool checked) const;

    QString mCaption;
    bool mactiver = false;
};
