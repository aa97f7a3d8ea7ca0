/*
 * Turns a button state and a width into one finished picture. Mouse handlers, Press(), Enable()
 * and Disable() set mode and then call DrawButton(), which assembles the pieces from picture(),
 * adds the caption and hands the result over as the backdrop. The pieces come from a cache shared
 * by all buttons and filled on first use from capsules drawn pixel by pixel. Painting itself draws
 * nothing: it only catches a width that differs from the last composed one. Nothing is composed
 * for a width change until button_Open() has run.
 */
#include "controls/PlasticButtonClass.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCap = 11, kStrip = 5, kFaceHeight = 25;

// The whole capsule the pieces are cut from: left cap, middle strip, right cap side by side. Its outline runs
// from y 1 to 22 with round ends of radius 10.5; the two rows below stay clear.
constexpr int kCapsuleWidth = kCap + kStrip + kCap;
// Both centres sit on the borders of the middle strip, x 11 and 16, so the strip's columns are all
// alike and it can be stretched sideways without a seam. The round ends reach x 0.5 and 26.5 of
// the 27 columns.
constexpr double kRadius = 10.5, kMidY = 11.5;
constexpr double kLeftCentre = kCap, kRightCentre = kCap + kStrip;

// Distance to the horizontal segment joining the two centres. Clamping x makes it a plain vertical
// distance between the centres and a distance to the nearer centre beyond them, so one radius test
// gives the whole capsule.
double distanceToSpine(double x, double y)
{
    const double cx = std::clamp(x, kLeftCentre, kRightCentre);
    return std::hypot(x - cx, y - kMidY);
}

// Face and mask have the same size and are cut at the same offsets, so a piece and its mask match
// pixel for pixel.
struct Capsule {
    std::shared_ptr<fw::Picture> face, mask;
};

// Coverage is counted on 4 by 4 sample points in each pixel. The smooth edge lives in the mask
// alone; the face holds unblended colours.
Capsule drawCapsule(bool pressed)
{
    Capsule c{std::make_shared<fw::Picture>(kCapsuleWidth, kFaceHeight),
              std::make_shared<fw::Picture>(kCapsuleWidth, kFaceHeight)};
    fw::RGBSurface face = c.face->RGBSurface();
    fw::RGBSurface mask = c.mask->RGBSurface();
    for (int y = 0; y < kFaceHeight; ++y) {
        // Top light, bottom deeper: grey plastic, or blue while pressed.
        const double t = std::clamp((y - 1.0) / 21.0, 0.0, 1.0);
        // The upper half is lightened by a constant, which leaves a visible step at y 11. For the
        // grey look, y 1 gives 246 + 6 = 252 and y 22 gives 246 - 26 = 220.
        const double glow = y < 11 ? 1.0 : 0.0;
        const fw::Color body = pressed ? fw::Color(int(150 - 70 * t + 30 * glow), int(185 - 65 * t + 25 * glow),
                                                   int(240 - 30 * t + 10 * glow))
                                       : fw::Color(int(246 - 26 * t + 6 * glow), int(246 - 26 * t + 6 * glow),
                                                   int(246 - 26 * t + 6 * glow));
        const fw::Color rim = pressed ? fw::Color(40, 70, 140) : fw::Color(128, 128, 128);
        for (int x = 0; x < kCapsuleWidth; ++x) {
            int inside = 0, onRim = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double d = distanceToSpine(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0);
                    if (d <= kRadius) {
                        ++inside;
                        if (d > kRadius - 1.0) ++onRim;
                    }
                }
            // Black is opaque: 16 samples inside give 0, 8 give 255 - 127 = 128, none gives 255.
            const int grey = 255 - inside * 255 / 16;
            mask.Pixel(x, y, fw::Color(grey, grey, grey));
            // Rim colour when at least half of the covered samples lie in the outermost unit of
            // the radius. Without the inside > 0 test, an uncovered pixel would pass as 0 >= 0 and
            // take the rim colour.
            face.Pixel(x, y, onRim * 2 >= inside && inside > 0 ? rim : body);
        }
    }
    return c;
}

}  // namespace

std::shared_ptr<fw::Picture> PlasticButtonClass::picture(const QString& name)
{
    // Shared by all buttons for the whole run, so callers get the same picture object for the same
    // name and must not draw on it.
    static QHash<QString, std::shared_ptr<fw::Picture>> kept;
    if (auto it = kept.constFind(name); it != kept.constEnd()) return it.value();
    const QString base = QStringLiteral("PBButton");
    if (!name.startsWith(base)) return nullptr;
    // What follows the base is split into piece and suffix: "PBButtonLeftPress" leaves
    // "LeftPress", then piece 0 and "Press". The suffix must match exactly, so "PressMask" is
    // refused.
    QString rest = name.mid(base.size());
    int piece = -1;
    const char* pieces[] = {"Left", "Middle", "Right"};
    for (int i = 0; i < 3; ++i)
        if (rest.startsWith(QLatin1String(pieces[i]))) {
            piece = i;
            rest = rest.mid(int(qstrlen(pieces[i])));
            break;
        }
    if (piece < 0 || !(rest.isEmpty() || rest == QLatin1String("Press") || rest == QLatin1String("Mask")))
        return nullptr;
    // Every piece, its mask and its pressed look are cut from one capsule of each look, drawn once.
    static Capsule capsules[2];
    // A mask name counts as not pressed and is cut from the normal capsule; the outline is the
    // same in both looks, so one set of masks serves both.
    const bool pressed = rest == QLatin1String("Press");
    if (!capsules[pressed].face) capsules[pressed] = drawCapsule(pressed);
    const Capsule& capsule = capsules[pressed];
    const auto& from = rest == QLatin1String("Mask") ? capsule.mask : capsule.face;
    const int left = piece == 0 ? 0 : piece == 1 ? kCap : kCap + kStrip;
    auto pic = from->CopyRect(left, 0, piece == 1 ? kStrip : kCap, kFaceHeight);
    // A failed cut is not kept, so the next call tries again.
    if (pic) kept.insert(name, pic);
    return pic;
}

PlasticButtonClass::PlasticButtonClass(fw::Window& window, const QString& name, int index)
    : fw::Canvas(window, name, index)
{
    // The qualified names matter here: a bare Open would be this class's own member, the one meant
    // for the owner.
    fw::Control::Open = [this] { button_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { button_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return button_MouseDown(x, y); };
    fw::Canvas::MouseDrag = [this](int x, int y) { button_MouseDrag(x, y); };
    fw::Canvas::MouseUp = [this](int x, int y) { button_MouseUp(x, y); };
    fw::Canvas::KeyDown = [](const QString&) { return false; };  // no key of its own: Space and Return press it
    setKeyUse(KeyUse::Button);
}

PlasticButtonClass::~PlasticButtonClass() = default;

// The owner's Open runs first, so a caption, width or Enabled state it sets is already in the
// first face. The flag is set last, which keeps size changes made during opening from composing
// through recomposeForWidth().
void PlasticButtonClass::button_Open()
{
    if (Open) Open();
    setHeight(kFaceHeight);
    lastWidth = Width();
    mode = Enabled() ? 0 : 2;
    DrawButton();
    composedAtOpen_ = true;
}

// A change of height alone composes nothing, as only the width is compared.
void PlasticButtonClass::recomposeForWidth()
{
    if (!composedAtOpen_ || Width() == lastWidth) return;
    mode = Enabled() ? 0 : 2;  // a pressed look is dropped
    DrawButton();
    lastWidth = Width();
}

void PlasticButtonClass::geometryChanged()
{
    // Composed when the width changes rather than in the paint after, so that paint shows the new face.
    recomposeForWidth();
}

// Does nothing when geometryChanged() has already composed for this width.
void PlasticButtonClass::button_Paint(fw::Graphics&) { recomposeForWidth(); }

// Both edges count: at width 80, x from 0 to 80 is inside.
bool PlasticButtonClass::isInside(int x, int y) const
{
    return 0 <= x && x <= Width() && 0 <= y && y <= Height();
}

bool PlasticButtonClass::button_MouseDown(int, int)
{
    mode = 1;
    DrawButton();
    return true;
}

// The look follows the pointer, so dragging out and back in shows the button pressed again before
// the release.
void PlasticButtonClass::button_MouseDrag(int x, int y)
{
    mode = isInside(x, y) ? 1 : 0;
    DrawButton();
}

void PlasticButtonClass::button_MouseUp(int x, int y)
{
    // A button disabled during the press (a thread may assign Enabled) raises nothing from the mouse.
    if (!isEffectivelyEnabled()) {
        mode = 2;
        DrawButton();
        return;
    }
    if (isInside(x, y)) {
        Press();
    } else if (mode != 0) {
        // Released outside with no drag out before: the pressed look must not stay.
        mode = 0;
        DrawButton();
    }
}

// The normal face is composed before Action runs, so the pressed one does not stay as the backdrop
// during a long action.
void PlasticButtonClass::Press()
{
    mode = 0;
    DrawButton();
    if (Action) Action();
}

// The early return also keeps the current look: calling this on an enabled button during a press
// does not drop the pressed face.
void PlasticButtonClass::Enable()
{
    if (Enabled()) return;
    setEnabled(true);
    mode = 0;
    DrawButton();
}

void PlasticButtonClass::Disable()
{
    if (!Enabled()) return;
    setEnabled(false);
    mode = 2;
    DrawButton();
}

void PlasticButtonClass::setCaption(const QString& text)
{
    Caption = text;
    DrawButton();
}

void PlasticButtonClass::DrawButton()
{
    const int W = Width(), H = Height();
    if (W <= 0 || H <= 0) return;  // no picture: the face stays
    auto face = std::make_shared<fw::Picture>(W, H);
    fw::Picture& mask = face->Mask();
    // White is clear in a mask. The caption is later drawn on the face alone, so it shows only
    // where the pieces made the mask opaque.
    mask.Graphics().ForeColor = fw::Color(255, 255, 255);
    mask.Graphics().FillRect(0, 0, W, H);  // clear wherever no piece lies

    // The disabled look uses the normal pieces and differs only in the caption's colour.
    const bool pressed = mode == 1;
    const QString suffix = pressed ? QStringLiteral("Press") : QString();
    const auto left = picture(QStringLiteral("PBButtonLeft") + suffix);
    const auto middle = picture(QStringLiteral("PBButtonMiddle") + suffix);
    const auto right = picture(QStringLiteral("PBButtonRight") + suffix);
    const auto leftMask = picture(QStringLiteral("PBButtonLeftMask"));
    const auto middleMask = picture(QStringLiteral("PBButtonMiddleMask"));
    const auto rightMask = picture(QStringLiteral("PBButtonRightMask"));

    fw::Graphics& g = face->Graphics();
    fw::Graphics& m = mask.Graphics();
    g.DrawPicture(left, 0, 0);
    m.DrawPicture(leftMask, 0, 0);
    // At width 80 the 5-pixel strip is stretched to 58. At 22 or less it is left out and the right
    // cap, drawn last, covers part of the left one when they overlap.
    if (W - 2 * kCap > 0) {
        g.DrawPicture(middle, kCap, 0, W - 2 * kCap, kFaceHeight, 0, 0, kStrip, kFaceHeight);
        m.DrawPicture(middleMask, kCap, 0, W - 2 * kCap, kFaceHeight, 0, 0, kStrip, kFaceHeight);
    }
    g.DrawPicture(right, W - kCap, 0);
    m.DrawPicture(rightMask, W - kCap, 0);

    // The font must be set before the measuring below, or the caption would be centred by another
    // font's size.
    g.TextFont = TextFont;
    g.TextSize = TextSize;
    g.Bold = Bold;
    g.Italic = Italic;
    g.Underline = Underline;
    // Disabled: each component raised by 127, held at 255 so that a light colour stays a colour.
    g.ForeColor = mode == 2 ? fw::Color(std::min(255, TextColor.Red() + 127), std::min(255, TextColor.Green() + 127),
                                        std::min(255, TextColor.Blue() + 127))
                            : TextColor;
    // Whole pixels, cut towards zero: width 80 and a caption of 33 give 23. A caption wider than
    // the button starts at a negative x and loses both ends.
    const double x = std::trunc((W - g.StringWidth(Caption)) / 2.0);
    // The baseline, not the top: height 25, text height 16 and ascent 12 give 4.5 + 12, cut to 16.
    const double y = std::trunc((H - g.TextHeight()) / 2.0 + g.TextAscent());
    if (!Caption.isEmpty()) g.DrawString(Caption, x, y);
    // Drawing on both the face and its mask is ended before the picture is handed over.
    g.end();
    m.end();
    setBackdrop(face);
}
