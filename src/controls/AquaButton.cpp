/*
 * Paints a glossy push button and raises Action when the mouse is released inside it. The mouse
 * handlers move pState between normal and pressed through setState, which repaints on a change,
 * and aqua_Paint draws from that state, the caption, the colours and Value. The disabled state
 * makes the handlers return early and takes the button out of the Tab order. Value and the text
 * settings are plain fields: changing one shows only at the next repaint.
 */
#include "controls/AquaButton.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

AquaButton::AquaButton(fw::Window& window, const QString& name, int index)
    : DoubleBufferedCanvas(window, name, index)
{
    // The canvas's own Paint is already taken by the base class, which forwards to this one;
    // replacing it would bypass the base's choice of painting mode. The mouse events have no such
    // layer and are taken from the canvas itself.
    DoubleBufferedCanvas::Paint = [this](fw::Graphics& g) { aqua_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return aqua_MouseDown(x, y); };
    fw::Canvas::MouseDrag = [this](int x, int y) { aqua_MouseDrag(x, y); };
    fw::Canvas::MouseUp = [this](int x, int y) { aqua_MouseUp(x, y); };
    setKeyUse(KeyUse::Button);
}

AquaButton::~AquaButton() = default;

void AquaButton::setCaption(const QString& text)
{
    // Exact: a change of letter case must show.
    if (text == pCaption)
        return;
    pCaption = text;
    Redraw();
}

void AquaButton::setBackgroundColor(const fw::Color& c)
{
    if (c == pBGColor)
        return;
    pBGColor = c;
    Redraw();
}

void AquaButton::setState(int state)
{
    if (state == pState)
        return;
    pState = state;
    // A button shown disabled is no stop of Tab, as it takes no click.
    setKeyUse(pState == 2 ? KeyUse::None : KeyUse::Button);
    Redraw();
}

fw::Color AquaButton::borderColor() const
{
    // The default background, 235 on each channel, gives 135. A channel under 100 goes negative
    // here and counts on fw::Color to hold it at 0.
    return fw::Color(pBGColor.Red() - 100, pBGColor.Green() - 100, pBGColor.Blue() - 100);
}

std::shared_ptr<fw::Picture> AquaButton::CreateGradient(int width, int height, const fw::Color& top,
                                                        const fw::Color& bottom)
{
    auto pic = std::make_shared<fw::Picture>(width, height, 32);
    fw::Graphics& g = pic->Graphics();
    for (int i = 0; i <= height; ++i) {
        // For a channel going from 80 to 50 over a height of 10, row 0 is 80, row 5 is 65 and row
        // 9, the last visible one, is 53. The test on height avoids a division by zero.
        const double t = height > 0 ? double(i) / double(height) : 0.0;
        g.ForeColor = fw::Color(fw::toInt(top.Red() * (1 - t) + bottom.Red() * t),
                                fw::toInt(top.Green() * (1 - t) + bottom.Green() * t),
                                fw::toInt(top.Blue() * (1 - t) + bottom.Blue() * t));
        g.DrawLine(-1, i, width + 1, i);
        fw::loopYield();
    }
    return pic;
}

void AquaButton::aqua_Paint(fw::Graphics& g)
{
    const int w = Width(), h = Height();
    const int half = fw::toInt(h / 2.0);

    g.ForeColor = Value ? fw::Color(0x7B, 0xB5, 0xEE) : fw::Color(0xE6, 0xE6, 0xE6);
    g.FillRect(0, 0, w, h);

    // Gloss: white whose mask is the dark gradient, so it is about 69 % opaque at the top, 80 % at the middle.
    if (half > 0) {
        if (!gloss_ || gloss_->Width() != w || gloss_->Height() != half) {
            gloss_ = std::make_shared<fw::Picture>(w, half, 32);
            gloss_->Graphics().ForeColor = fw::Color(255, 255, 255);
            gloss_->Graphics().FillRect(0, 0, w, half);
            const auto grad = CreateGradient(w, half, fw::Color(0x50, 0x50, 0x50), fw::Color(0x32, 0x32, 0x32));
            gloss_->Mask().Graphics().DrawPicture(*grad, 0, 0);
        }
        g.DrawPicture(*gloss_, 0, 0);
    }

    g.ForeColor = IsEnabled() ? fw::Color(0, 0, 0) : borderColor();
    g.TextFont = TextFont;
    g.TextSize = TextSize;
    g.Bold = Bold;
    g.Italic = Italic;
    const int tw = fw::toInt(g.StringWidth(pCaption));
    // A caption wider than the button gets a negative x and runs out equally on both sides: 120 on
    // a width of 100 starts at -10.
    const int x = fw::toInt((w - tw) / 2.0);
    // The baseline lies 40 % of the ascent below the middle: a height of 22 and an ascent of 10
    // give 11 + 4 = 15.
    const int y = fw::toInt(h / 2.0 + g.TextAscent() / 2.5);
    g.DrawString(pCaption, x, y);

    g.ForeColor = borderColor();
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawRect(0, 0, w, h);

    if (pState == 1) {
        if (!pressedLayer_ || pressedLayer_->Width() != w || pressedLayer_->Height() != h) {
            pressedLayer_ = std::make_shared<fw::Picture>(w, h, 32);
            pressedLayer_->Graphics().ForeColor = fw::Color(0, 0, 0);
            pressedLayer_->Graphics().FillRect(0, 0, w, h);
            fw::Graphics& m = pressedLayer_->Mask().Graphics();
            // Darker mask values are more opaque, so 128 leaves the black layer about half opaque.
            // It is drawn last, so it darkens the caption and border along with the face.
            m.ForeColor = fw::Color(0x80, 0x80, 0x80);
            m.FillRect(0, 0, w, h);
        }
        g.DrawPicture(*pressedLayer_, 0, 0);
    }
}

bool AquaButton::inside(int x, int y) const
{
    return x > 0 && x < Width() && y > 0 && y < Height();
}

bool AquaButton::aqua_MouseDown(int x, int y)
{
    if (Value)
        return false;
    if (inside(x, y) && pState != 2) {
        setState(1);
        return true;
    }
    return false;
}

void AquaButton::aqua_MouseDrag(int x, int y)
{
    if (pState == 2)
        return;
    // setState ignores an unchanged state, so a drag repaints only when the pointer crosses the
    // edge.
    setState(inside(x, y) ? 1 : 0);
}

void AquaButton::aqua_MouseUp(int x, int y)
{
    // A button disabled while it was held raises nothing, and must not reach setState(0), which
    // would enable it again.
    if (pState == 2)
        return;
    if (inside(x, y)) {
        // The state is reset before Action, and nothing is touched after it, so a handler that
        // disables the button has the last word.
        setState(0);
        if (Action)
            Action();
        return;
    }
    // A release outside with no drag in between would otherwise leave the pressed face on for good.
    setState(0);
}
