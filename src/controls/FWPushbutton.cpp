/*
 * Builds a button's faces as finished pictures, caption included, and hands them to the base
 * button. pill composes gradient, rim, mask and text for one look; the three Draw methods pick the
 * look and store the result. Since caption, font and size are baked in, a change to them shows
 * only when a face is built again.
 */
#include "controls/FWPushbutton.h"

#include "controls/Gradient.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

namespace FWFaces {

std::shared_ptr<fw::Picture> pill(int w, int h, Look look, const QString& caption, const QString& font, int size)
{
    // The Draw methods take this null as "keep the face already stored".
    if (w < 1 || h < 1)
        return nullptr;
    auto pic = std::make_shared<fw::Picture>(w, h, 32);
    fw::Graphics& g = pic->Graphics();
    fw::Graphics& m = pic->Mask().Graphics();

    const bool off = look == Look::Off;
    // The band ends on line h, one below the picture, so the end colour is never quite reached:
    // with h = 20, row 19 still holds a twentieth of the start colour.
    if (off)
        mGraphics::gradient(g, 0, h, fw::Color(0x3D, 0x3D, 0x3D), fw::Color(0x1B, 0x1B, 0x1B));
    else
        mGraphics::gradient(g, 0, h, fw::Color(0xA1, 0xA3, 0xA7), fw::Color(0x6C, 0x6E, 0x71));

    g.ForeColor = off ? fw::Color(0xB8, 0xBB, 0xC1) : fw::Color(0xBB, 0xBC, 0xC5);
    g.PenWidth = 2;
    g.PenHeight = 2;
    g.DrawRoundRect(0, 0, w, h, h, h);

    m.ForeColor = fw::Color(255, 255, 255);
    m.FillRect(0, 0, w, h);
    // Darker means more opaque: black is solid, 0x11 about 93 percent and 0x99 about 40 percent.
    m.ForeColor = look == Look::On ? fw::Color(0, 0, 0)
                : off             ? fw::Color(0x11, 0x11, 0x11)
                                  : fw::Color(0x99, 0x99, 0x99);
    m.FillRoundRect(0, 0, w, h, h, h);

    g.TextFont = font;
    g.TextSize = size;
    g.Bold = true;
    const QString shown = StringFunctions::TruncString(caption, off ? w - 8 : w, true, g.TextFont, fw::toInt(g.TextSize));
    const int th = g.TextHeight();
    const int x = (w - fw::toInt(g.StringWidth(shown))) / 2;
    // DrawString takes the baseline, hence the ascent: h = 20, text height 12 and ascent 9 give 4
    // + 9 = 13.
    const int y = (h - th) / 2 + g.TextAscent();
    g.ForeColor = fw::Color(255, 255, 255);
    g.DrawString(shown, x, y);
    return pic;
}

}  // namespace FWFaces

FWPushbutton::FWPushbutton(fw::Window& window, const QString& name, int index) : canvasbutton(window, name, index)
{
    canvasbutton::Open = [this] { setEnablePress(true); };
}

FWPushbutton::~FWPushbutton() = default;

void FWPushbutton::setCaption(const QString& text)
{
    // Stored before drawing, because the Draw methods read mCaption.
    mCaption = text;
    DrawDown();
    DrawNormal();
    DrawDisabled();
    RefreshState(false);
}

void FWPushbutton::setActiver(bool v)
{
    mactiver = v;
    // Only the normal face depends on mactiver.
    DrawNormal();
    RefreshState(false);
}

void FWPushbutton::DoRefresh()
{
    // The held and disabled faces keep their earlier font and size until setCaption runs.
    DrawNormal();
}

void FWPushbutton::DrawNormal()
{
    auto face = FWFaces::pill(Width(), Height(), mactiver ? FWFaces::Look::On : FWFaces::Look::Off, mCaption,
                              TextFont, TextSize);
    if (!face)
        return;
    StandbyPicture(face);
    VStandbyPicture(face);
}

void FWPushbutton::DrawDown()
{
    auto face = FWFaces::pill(Width(), Height(), FWFaces::Look::On, mCaption, TextFont, TextSize);
    if (!face)
        return;
    PressedPicture(face);
    VPressedPicture(face);
}

void FWPushbutton::DrawDisabled()
{
    auto face = FWFaces::pill(Width(), Height(), FWFaces::Look::Disabled, mCaption, TextFont, TextSize);
    if (!face)
        return;
    DisabledPicture(face);
}
