/*
 * Builds a check box's faces as pictures and hands them to the base class. Each setter stores its
 * value, rebuilds the faces that depend on it and then calls RefreshState: the caption touches all
 * three, the checked state only the normal one. The normal and held faces are composed by face
 * from a cached glyph and the caption; the disabled one comes from FWFaces. Font, text size and
 * control size are read only while a face is built, so a later change to them needs another
 * setCaption to show.
 */
#include "controls/FWCheckbox.h"

#include "controls/FWPushbutton.h"
#include "controls/Gradient.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QHash>

namespace {

constexpr int kGlyph = 12;

std::shared_ptr<fw::Picture> makeGlyph(const QString& name)
{
    auto pic = std::make_shared<fw::Picture>(kGlyph, kGlyph, 32);
    fw::Graphics& g = pic->Graphics();
    if (name == QLatin1String("checkbox-On-Mask.jpg") || name == QLatin1String("checkbox-Off-Mask.jpg")) {
        // The box, its corners cut by one pixel.
        g.ForeColor = fw::Color(0, 0, 0);
        // The two overlapping rectangles, 10 by 12 and 12 by 10, leave only the four corner pixels
        // unpainted.
        g.FillRect(1, 0, kGlyph - 2, kGlyph);
        g.FillRect(0, 1, kGlyph, kGlyph - 2);
        return pic;
    }
    if (name == QLatin1String("checkbox-On.jpg")) {
        g.ForeColor = fw::Color(0xE4, 0xE6, 0xEA);
        g.FillRect(0, 0, kGlyph, kGlyph);
        g.ForeColor = fw::Color(0x26, 0x26, 0x26);
        g.PenWidth = 2;
        g.PenHeight = 2;
        g.DrawLine(2, 6, 4, 8);
        g.DrawLine(4, 8, 9, 2);
        return pic;
    }
    if (name == QLatin1String("checkbox-Off.jpg")) {
        g.ForeColor = fw::Color(0xB8, 0xBB, 0xC1);
        g.FillRect(0, 0, kGlyph, kGlyph);
        g.ForeColor = fw::Color(0x2E, 0x2E, 0x2E);
        // The smaller fill leaves a one-pixel frame of the lighter grey.
        g.FillRect(1, 1, kGlyph - 2, kGlyph - 2);
        return pic;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<fw::Picture> FWCheckbox::glyph(const QString& fileName)
{
    static QHash<QString, std::shared_ptr<fw::Picture>> cache;
    auto it = cache.find(fileName);
    if (it != cache.end())
        return it.value();
    auto pic = makeGlyph(fileName);
    // The null made for an unknown name is stored too, so that name is not tried again.
    cache.insert(fileName, pic);
    return pic;
}

FWCheckbox::FWCheckbox(fw::Window& window, const QString& name, int index) : canvasbutton(window, name, index)
{
    canvasbutton::Open = [this] { setEnablePress(true); };
}

FWCheckbox::~FWCheckbox() = default;

void FWCheckbox::setCaption(const QString& text)
{
    mCaption = text;
    DrawDown();
    DrawNormal();
    DrawDisabled();
    RefreshState(false);
}

void FWCheckbox::setActiver(bool v)
{
    mactiver = v;
    DrawNormal();
    RefreshState(false);
}

std::shared_ptr<fw::Picture> FWCheckbox::face(bool checked) const
{
    const int w = Width(), h = Height();
    // With no area there is nothing to build; the Draw methods then return and leave the pictures
    // set earlier in place.
    if (w < 1 || h < 1)
        return nullptr;
    auto pic = std::make_shared<fw::Picture>(w, h, 32);
    fw::Graphics& g = pic->Graphics();
    fw::Graphics& m = pic->Mask().Graphics();

    if (checked)
        mGraphics::gradient(g, 0, h, fw::Color(0xA1, 0xA3, 0xA7), fw::Color(0x6C, 0x6E, 0x71));
    else
        mGraphics::gradient(g, 0, h, fw::Color(0x3D, 0x3D, 0x3D), fw::Color(0x1B, 0x1B, 0x1B));

    // White in the mask is transparent. Only the glyph's box and the caption are added to it in
    // black, so the gradient is hidden everywhere else.
    m.ForeColor = fw::Color(255, 255, 255);
    m.FillRect(0, 0, w, h);

    const QString base = checked ? QStringLiteral("checkbox-On") : QStringLiteral("checkbox-Off");
    if (const auto pixels = glyph(base + QStringLiteral(".jpg")))
        g.DrawPicture(*pixels, 4, 4);
    if (const auto mask = glyph(base + QStringLiteral("-Mask.jpg")))
        m.DrawPicture(*mask, 4, 4);

    g.TextFont = TextFont;
    g.TextSize = TextSize;
    g.Bold = true;
    const QString shown =
        StringFunctions::TruncString(mCaption, checked ? w : w - 8, true, g.TextFont, fw::toInt(g.TextSize));
    // The glyph fills columns 4 to 15, so the caption clears it from a height of 14 up; at 20 it
    // starts at 22. With a text height of 12 and an ascent of 10, the baseline is then 4 + 10 + 2
    // = 16.
    const int x = h + 2;
    const int y = (h - g.TextHeight()) / 2 + g.TextAscent() + 2;
    g.ForeColor = fw::Color(255, 255, 255);
    g.DrawString(shown, x, y);

    // Font, size, weight and position must match the colour layer exactly, or the opaque shapes
    // would not fall on the white letters.
    m.TextFont = g.TextFont;
    m.TextSize = g.TextSize;
    m.Bold = true;
    m.ForeColor = fw::Color(0, 0, 0);
    m.DrawString(shown, x, y);
    return pic;
}

void FWCheckbox::DrawNormal()
{
    auto f = face(mactiver);
    if (!f)
        return;
    // One picture fills both standby slots; setting only one would leave the other with the
    // earlier caption or state.
    StandbyPicture(f);
    VStandbyPicture(f);
}

void FWCheckbox::DrawDown()
{
    auto f = face(true);
    if (!f)
        return;
    PressedPicture(f);
    VPressedPicture(f);
}

void FWCheckbox::DrawDisabled()
{
    // mactiver is not passed on, so a disabled box looks the same whether checked or not.
    auto f = FWFaces::pill(Width(), Height(), FWFaces::Look::Disabled, mCaption, TextFont, TextSize);
    if (!f)
        return;
    DisabledPicture(f);
}
