/*
 * Keeps one colour and redraws the well from its state at each paint, through an off-screen
 * buffer. The colour changes by setColor(), by hex text (also the way a drop takes) or by the
 * picker, and each path reports through ColorChange. A press decides at once whether it may become
 * a colour drag; otherwise moving only switches the pressed look, and a release inside opens the
 * picker. The last applied hex text is remembered to skip repeats, so the other two paths must
 * reset it when they change the colour.
 */
#include "controls/SmartColorWell.h"

#include "texts/tradInspecteur.h"

#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Window.h"

#include <QColor>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Clamped because callers subtract the pressed amount, and rounded to the nearest step: 0.87 gives
// 222, and 0.87 - 0.44 gives 110.
fw::Color grey(double value)
{
    const int v = int(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
    return fw::Color(v, v, v);
}

// The same hue and saturation with the value lowered (not below 0).
fw::Color darker(const fw::Color& c, double by)
{
    // For a grey, Qt reports the hue as -1, and fromHsvF() accepts that value back, so greys stay
    // grey.
    float h, s, v;
    QColor(c.Red(), c.Green(), c.Blue()).getHsvF(&h, &s, &v);
    const QColor d = QColor::fromHsvF(h, s, std::max(0.0f, v - float(by))).toRgb();
    return fw::Color(d.red(), d.green(), d.blue());
}

// Accepts ASCII digits and letters only; -1 marks the end of the number for
// setColorFromHexString().
int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

SmartColorWell::SmartColorWell(fw::Window& window, const QString& name, int index)
    : fw::Canvas(window, name, index)
{
    fw::Control::Open = [this] { well_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { well_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return well_MouseDown(x, y); };
    fw::Canvas::MouseDrag = [this](int x, int y) { well_MouseDrag(x, y); };
    fw::Canvas::MouseUp = [this](int x, int y) { well_MouseUp(x, y); };
    setKeyUse(KeyUse::Button);
    fw::DropTarget::DropObject = [this](fw::DragItem& item, int action) { well_DropObject(item, action); };
    setEraseBackground(false);
}

SmartColorWell::~SmartColorWell() = default;

void SmartColorWell::well_Open()
{
    // Zero is tested before negative values: a negative Margin is the way to ask for none, and
    // clamping it first would turn it into 2 or 5. A well 19 wide gets 2, which in turn switches
    // AlsoDimColor on below.
    if (Margin == 0) Margin = (Width() < 20 || Height() < 20) ? 2 : 5;
    if (Margin < 0) Margin = 0;
    if (Margin < 3) AlsoDimColor = true;
    // The picker's title: the program's own text in the interface language (Qt's catalogue gives the rest).
    PickerPromptText = tradInspecteur::TcouleurS();
    AcceptTextDrop();
    // Runs last, so the owner can still replace the prompt, the margin or the dimming chosen
    // above.
    if (Open) Open();
}

void SmartColorWell::setColor(const fw::Color& c)
{
    if (c == ColorSelected) return;
    ColorSelected = c;
    // Forgets the last hex text. Otherwise, after "#FF0000" and then a blue set here, applying
    // "#FF0000" again would be skipped as a repeat.
    lastColorAsHexString = QStringLiteral("?");
    draw();
    if (ColorChange) ColorChange(ColorSelected);
}

// Each component is padded to two digits: (255, 5, 160) gives "#FF05A0".
QString SmartColorWell::getColorAsHexString() const
{
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + two(ColorSelected.Red()) + two(ColorSelected.Green()) + two(ColorSelected.Blue());
}

void SmartColorWell::setColorFromHexString(const QString& s)
{
    if (fw::textEquals(s, lastColorAsHexString)) return;
    // Remembered before parsing, whether or not the colour turns out to differ.
    lastColorAsHexString = s;
    const fw::Color old = ColorSelected;

    QString digits = s;
    // Only the first '#' is removed, wherever it stands; a second one ends the digits.
    const int hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0) digits.remove(hash, 1);
    // The leading hex digits as one number: blue its last two digits, green the two before, red the rest.
    // Read digit by digit, so that a text of any length neither overflows nor wraps: a red above 255 (more
    // than six digits) is clamped.
    QString hex;
    for (QChar ch : digits) {
        // The first other character ends the number, so "12G4" is read as "12", and a leading
        // space leaves no digits and gives black.
        if (hexDigit(ch) < 0) break;
        hex += ch;
    }
    const auto value = [](const QString& part) {
        std::int64_t v = 0;
        // Held at 256, which still tells "too large" from 255: "1FF" goes 1, 31, then 511 held at
        // 256, and the red component is then cut to 255.
        for (QChar ch : part) v = std::min<std::int64_t>(v * 16 + hexDigit(ch), 256);
        return int(v);
    };
    const int n = int(hex.size());
    // Short texts fill from the blue end: "1234" gives red 0, green 0x12, blue 0x34; "123" gives
    // green 1, blue 0x23. The max and min calls keep the slices from starting before the text or
    // overlapping.
    ColorSelected = fw::Color(std::min(255, value(hex.left(std::max(0, n - 4)))),
                              value(hex.mid(std::max(0, n - 4), std::min(2, std::max(0, n - 2)))),
                              value(hex.right(std::min(2, n))));
    if (!(ColorSelected == old)) {
        draw();
        if (ColorChange) ColorChange(ColorSelected);
    }
}

// 0x336699 splits into 51, 102 and 153. A negative number gives black, since division cuts towards
// zero and no part comes out above 0.
fw::Color SmartColorWell::integer2Color(std::int64_t n)
{
    const std::int64_t red = n / 65536;
    const std::int64_t green = (n - red * 65536) / 256;
    const std::int64_t blue = n - red * 65536 - green * 256;
    // More than six hex digits give a red above 255: clamped rather than wrapped.
    const auto clamp = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, 0, 255)); };
    return fw::Color(clamp(red), clamp(green), clamp(blue));
}

// Both edges count: with Margin 5 and width 40, x from 5 to 35. withinControl() leaves out the far
// edge instead.
bool SmartColorWell::withinColorBox(int x, int y) const
{
    return Margin <= x && x <= Width() - Margin && Margin <= y && y <= Height() - Margin;
}

bool SmartColorWell::withinControl(int x, int y) const
{
    return x >= 0 && x < Width() && y >= 0 && y < Height();
}

bool SmartColorWell::dimmed() const
{
    // Tested first, so that the well stays bright while the picker is open, even if its own window
    // is then not the active one.
    if (pickingColor) return false;
    if (!isEffectivelyEnabled()) return true;
    const fw::Window* w = Window();
    return !(w && w->widget() && w->widget()->isActiveWindow());
}

bool SmartColorWell::widgetEvent(QEvent* event)
{
    // The look depends on whether the window is active, so both changes need a redraw. The event
    // still goes on to the base class.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) draw();
    return fw::Canvas::widgetEvent(event);
}

void SmartColorWell::draw() { fw::Canvas::Refresh(false); }

// The owner's Paint comes second and draws on top of the finished well.
void SmartColorWell::well_Paint(fw::Graphics& g)
{
    render(g);
    if (Paint) Paint(g);
}

void SmartColorWell::render(fw::Graphics& g)
{
    // At least 1 by 1, so that a collapsed control still gets a buffer.
    const int W = std::max(1, Width()), H = std::max(1, Height());
    if (!buffer_ || buffer_->Width() != W || buffer_->Height() != H) buffer_ = std::make_shared<fw::Picture>(W, H);
    fw::Graphics& p = buffer_->Graphics();
    const double d = mouseDownAndWithin ? 0.44 : 0.0;

    // Five bands, lighter downwards, each taller than its step so that the next one overlaps it.
    // At height 22 they start at 0, 4, 8, 13 and 17 and are 8 tall; the last runs past the bottom
    // edge.
    const double bands[] = {0.87, 0.90, 0.93, 0.96, 1.0};
    for (int i = 0; i < 5; ++i) {
        p.ForeColor = grey(bands[i] - d);
        p.FillRect(0, int(0.2 * i * H), W, int(0.4 * H));
    }

    // The outer frame darkens by half the amount, from 0.5 to 0.28 while pressed.
    p.ForeColor = grey(0.5 - d / 2);
    p.DrawRect(0, 0, W, H);
    p.ForeColor = grey(0.85 - d);
    p.DrawRect(1, 1, W - 2, H - 2);
    p.ForeColor = grey(0.99 - d);
    p.DrawLine(1, 1, W - 2, 1);
    p.ForeColor = grey(0.93 - d);
    p.DrawLine(2, 2, W - 3, 2);
    p.ForeColor = grey(0.95 - d);
    p.DrawLine(2, H - 2, W - 3, H - 2);

    const int m = Margin;
    fw::Color c = ColorSelected;
    if (mouseDownAndWithin && AlsoDimColor) c = darker(c, 0.44);
    p.ForeColor = c;
    p.FillRect(m, m, W - 2 * m, H - 2 * m);
    // The outer edge is darkened from c2, not from c, so the box steps down twice: value 1.0
    // inside, 0.9, then 0.8 at the edge.
    const fw::Color c2 = darker(c, 0.1);
    p.ForeColor = c2;
    p.DrawRect(m + 1, m + 1, W - 2 * m - 2, H - 2 * m - 1);
    p.ForeColor = darker(c2, 0.1);
    p.DrawRect(m, m, W - 2 * m, H - 2 * m);

    const bool dim = dimmed();
    // The buffer is reused and keeps its mask once it has one, so a well no longer dimmed must
    // have it filled with black again or it would stay half transparent.
    if (dim || buffer_->HasMask()) {
        fw::Graphics& mask = buffer_->Mask().Graphics();
        mask.ForeColor = dim ? fw::Color(128, 128, 128) : fw::Color(0, 0, 0);
        mask.FillRect(0, 0, W, H);
    }
    g.DrawPicture(*buffer_, 0, 0);
}

bool SmartColorWell::well_MouseDown(int x, int y)
{
    mouseDownX = x;
    mouseDownY = y;
    draggedColorBox = false;
    mouseDownAndWithin = true;
    draw();
    // Decided at the press alone: a modifier key pressed later does not turn this click into a
    // drag.
    mouseDownWithinColorBox = withinColorBox(x, y) && (EnableColorDrag || fw::Keyboard::AsyncCommandKey() ||
                                                        fw::Keyboard::AsyncOptionKey());
    if (MouseDown) MouseDown(x, y);
    return true;
}

void SmartColorWell::well_MouseDrag(int x, int y)
{
    if (!mouseDownWithinColorBox) {
        const bool within = withinControl(x, y);
        // Redrawn only when the pointer crosses the control's edge, not at each move.
        if (within != mouseDownAndWithin) {
            mouseDownAndWithin = within;
            draw();
        }
        return;
    }
    if (draggedColorBox) return;
    // More than 3 pixels on either axis starts the drag: from (10, 10), (13, 13) does not, (14,
    // 10) does. A shorter move still counts as a click and opens the picker on release.
    if (std::abs(mouseDownX - x) > 3 || std::abs(mouseDownY - y) > 3) {
        mouseDownAndWithin = false;
        draw();
        // Set before Drag(), so a move arriving meanwhile starts no second drag; it also keeps the
        // release from opening the picker.
        draggedColorBox = true;
        std::unique_ptr<fw::DragItem> item = NewDragItem(x - 6, y - 6, 12, 12);
        item->setText(getColorAsHexString());
        if (!DragRawType.isEmpty()) item->setRawData(DragRawType, DragRawData);
        item->Drag();
    }
}

// The owner's MouseUp comes after the picker has closed, and so after any ColorChange it caused.
void SmartColorWell::well_MouseUp(int x, int y)
{
    draw();
    mouseDownAndWithin = false;
    if (!draggedColorBox && withinControl(x, y)) pickColor();
    if (MouseUp) MouseUp(x, y);
}

void SmartColorWell::pickColor()
{
    fw::Color c = ColorSelected;
    pickingColor = true;
    draw();
    const bool confirmed = fw::SelectColor(c, PickerPromptText);
    pickingColor = false;
    ColorSelected = c;
    // The remembered text is reset before the owner is told, so a handler that applies a hex text
    // is not met with a stale repeat.
    if (confirmed) {
        lastColorAsHexString = QStringLiteral("?");
        if (ColorChange) ColorChange(ColorSelected);
    }
    draw();
}

// Any text is taken: "face it" yields the digits "face" and the colour (0, 250, 206), while text
// with no leading hex digit gives black. An item without text changes nothing.
void SmartColorWell::well_DropObject(fw::DragItem& item, int)
{
    if (item.TextAvailable()) setColorFromHexString(item.Text());
}
