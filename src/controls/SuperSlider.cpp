#include "controls/SuperSlider.h"

#include "framework/core/Color.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Looks of the track and thumb: active, pressed and disabled.
const fw::Color kGrooveFill(205, 205, 205), kGrooveLine(128, 128, 128);
const fw::Color kGrooveFillOff(228, 228, 228), kGrooveLineOff(185, 185, 185);
const fw::Color kThumbFill(250, 250, 250), kThumbLine(100, 100, 100);
const fw::Color kThumbFillPressed(170, 195, 235), kThumbLinePressed(60, 80, 130);
const fw::Color kThumbFillOff(240, 240, 240), kThumbLineOff(180, 180, 180);

}  // namespace

SuperSlider::SuperSlider(fw::Window& window, const QString& name, int index) : fw::Canvas(window, name, index)
{
    fw::Control::Open = [this] { slider_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { slider_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return slider_MouseDown(x, y); };
    fw::Canvas::MouseDrag = [this](int x, int y) { slider_MouseDrag(x, y); };
    fw::Canvas::MouseUp = [this](int x, int y) { slider_MouseUp(x, y); };
    setKeyUse(KeyUse::Slider);
}

fw::Canvas::KeyRange SuperSlider::keyRange() const
{
    // An upright track runs from Minimum at its top, unless reversed.
    const bool horizontal = Height() <= Width();
    return {Minimum, Maximum, value, horizontal != reverseDirection};
}

SuperSlider::~SuperSlider() = default;

void SuperSlider::slider_Open()
{
    prevValue = value;  // the design value counts as reported
    if (Open) Open();
}

int SuperSlider::GetThumbWidth() const
{
    if (small) return 12;
    return Round ? 15 : 14;
}

std::int32_t SuperSlider::limited(double v) const
{
    // In this order, as the pointer mapping does (with Minimum above Maximum, Maximum wins).
    if (v < Minimum) v = Minimum;
    if (v > Maximum) v = Maximum;
    return std::int32_t(v);
}

std::int32_t SuperSlider::GetValueFromCoords(int x, int y) const
{
    const int T = GetThumbWidth();
    const bool horizontal = Height() < Width();
    const int S = (horizontal ? Width() : Height()) - T;
    const int h = T / 2;
    const int p = (horizontal ? x : y) - h;
    double v;
    if (S <= 0) {
        // A track no longer than its thumb has no span: the pointer picks one end or the other.
        v = p > 0 ? double(Maximum) : double(Minimum);
    } else {
        v = double(p) / double(S) * (double(Maximum) - double(Minimum)) + double(Minimum);
    }
    if (v < Minimum) v = Minimum;
    if (v > Maximum) v = Maximum;
    if (reverseDirection) v = double(Minimum) + double(Maximum) - v;
    return std::int32_t(std::round(v));  // halves away from zero
}

std::int32_t SuperSlider::GetBits() const
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 32; ++i)
        if (Values[std::size_t(i)]) bits |= (std::uint32_t(1) << i);
    return std::int32_t(bits);
}

void SuperSlider::report()
{
    if (ValueChanged) ValueChanged();
}

void SuperSlider::SetValue(std::int32_t v)
{
    // Out-of-range values are limited here, so that a stored column out of range cannot put the thumb (and
    // what the owner derives from the value) beyond the track.
    value = limited(v);
    if (value != prevValue) {
        prevValue = value;
        report();
    }
    Refresh(true);
}

bool SuperSlider::slider_MouseDown(int x, int y)
{
    if (isEffectivelyEnabled()) {
        startValue = value;
        value = GetValueFromCoords(x, y);
        if (LiveScroll && value != prevValue) {
            prevValue = value;
            report();
        }
        ThumbPressed = true;
        Refresh(true);
    }
    return true;  // the drag and the release of this click come here, enabled or not
}

void SuperSlider::slider_MouseDrag(int x, int y)
{
    if (!isEffectivelyEnabled()) return;
    if (!AbortOnDragOut) {
        value = GetValueFromCoords(x, y);
        if (LiveScroll && value != prevValue) {
            prevValue = value;
            report();
            Refresh(true);
        }
        return;
    }
    const bool inside = 0 < x && x < Width() && 0 < y && y < Height();
    if (inside) {
        value = GetValueFromCoords(x, y);
        ThumbPressed = true;
        refreshed = false;
        if (LiveScroll && value != prevValue) {
            prevValue = value;
            report();
            Refresh(true);
        }
    } else if (!refreshed) {
        ThumbPressed = false;
        value = startValue;
        report();  // once per excursion, changed or not; prevValue stays
        Refresh(true);
        refreshed = true;
    }
}

void SuperSlider::slider_MouseUp(int, int)
{
    ThumbPressed = false;
    if (value != prevValue) {
        prevValue = value;
        report();
    }
    Refresh(true);
}

void SuperSlider::fillDrawInfo()
{
    const int W = Width(), H = Height();
    DrawInfo.kind = (small && IsOSX()) ? 6 : 2;
    DrawInfo.top = 2;
    DrawInfo.left = 2;
    DrawInfo.bottom = H - 4;
    DrawInfo.right = W - 4;
    DrawInfo.min = Minimum;
    DrawInfo.max = Maximum;
    DrawInfo.value = value;
    Values[0] = H <= W;
    Values[1] = reverseDirection;
    Values[2] = true;
    Values[3] = true;
    DrawInfo.attributes = GetBits();
    DrawInfo.enableState = isEffectivelyEnabled() ? 0 : 1;
    DrawInfo.thumbDir = Round ? 0 : (PointsDownRight ? 2 : 1);
    DrawInfo.pressState = ThumbPressed ? 8 : 0;
}

double SuperSlider::thumbCentre(std::int32_t v) const
{
    const int T = GetThumbWidth();
    const bool horizontal = Height() <= Width();  // the drawn direction
    const int S = (horizontal ? Width() : Height()) - T;
    const double h = T / 2;
    if (S <= 0 || Maximum <= Minimum) return h;
    double f = (double(v) - double(Minimum)) / (double(Maximum) - double(Minimum));
    f = std::clamp(f, 0.0, 1.0);
    if (reverseDirection) f = 1.0 - f;
    return h + f * S;
}

void SuperSlider::slider_Paint(fw::Graphics& g)
{
    fillDrawInfo();
    drawTrack(g);
}

void SuperSlider::drawTrack(fw::Graphics& g) const
{
    const TrackInfo& d = DrawInfo;
    const bool horizontal = (d.attributes & 1) != 0;
    const bool off = d.enableState != 0;
    const bool pressed = d.pressState == 8;
    const int T = GetThumbWidth();
    const int groove = d.kind == 6 ? 4 : 5;
    const int W = Width(), H = Height();
    const int cross = horizontal ? H / 2 : W / 2;       // the track's middle across it
    const int along = int(thumbCentre(d.value));        // the thumb's middle along it

    // Groove between the bounds, across the middle.
    const int g0 = horizontal ? d.left : d.top;
    const int g1 = horizontal ? W - d.left : H - d.top;
    const int gw = std::max(0, g1 - g0);
    const int gc = cross - groove / 2;
    g.ForeColor = off ? kGrooveFillOff : kGrooveFill;
    if (horizontal) g.FillRoundRect(g0, gc, gw, groove, groove, groove);
    else g.FillRoundRect(gc, g0, groove, gw, groove, groove);
    g.ForeColor = off ? kGrooveLineOff : kGrooveLine;
    if (horizontal) g.DrawRoundRect(g0, gc, gw, groove, groove, groove);
    else g.DrawRoundRect(gc, g0, groove, gw, groove, groove);

    // Tick marks on the side the thumb points to.
    if (TickMarks && !Round && NumTickMarks > 0) {
        const int S = (horizontal ? W : H) - T;
        const int side = d.thumbDir == 2 ? cross + T / 2 + 2 : cross - T / 2 - 5;
        g.ForeColor = off ? kGrooveLineOff : kGrooveLine;
        for (int i = 0; i < NumTickMarks; ++i) {
            const int at = T / 2 + (NumTickMarks == 1 ? S / 2 : int(double(i) * S / (NumTickMarks - 1)));
            if (horizontal) g.FillRect(at, side, 1, 3);
            else g.FillRect(side, at, 3, 1);
        }
    }

    // Thumb.
    const fw::Color fill = off ? kThumbFillOff : (pressed ? kThumbFillPressed : kThumbFill);
    const fw::Color line = off ? kThumbLineOff : (pressed ? kThumbLinePressed : kThumbLine);
    const int a0 = along - T / 2;  // the thumb's start along the track
    const int c0 = cross - T / 2;  // and across it
    if (d.thumbDir == 0) {
        const int x = horizontal ? a0 : c0, y = horizontal ? c0 : a0;
        g.ForeColor = fill;
        g.FillOval(x, y, T, T);
        g.ForeColor = line;
        g.DrawOval(x, y, T, T);
        return;
    }
    // A pointed thumb: a body of T by T − 4 and a tip of 4 towards the pointed side.
    const int body = T - 4, tip = 4;
    const bool toEnd = d.thumbDir == 2;  // down or right
    const int b0 = toEnd ? c0 : c0 + tip;
    const int b1 = b0 + body;
    const int tipAt = toEnd ? b1 + tip : b0 - tip;
    const int a1 = a0 + T - 1, am = a0 + (T - 1) / 2;
    std::vector<int> pts{0};
    const auto add = [&](int alongPos, int crossPos) {
        pts.push_back(horizontal ? alongPos : crossPos);
        pts.push_back(horizontal ? crossPos : alongPos);
    };
    if (toEnd) {
        add(a0, b0); add(a1, b0); add(a1, b1); add(am, tipAt); add(a0, b1);
    } else {
        add(a0, b1); add(a1, b1); add(a1, b0); add(am, tipAt); add(a0, b0);
    }
    g.ForeColor = fill;
    g.FillPolygon(pts);
    g.ForeColor = line;
    g.DrawPolygon(pts);
}
