#include "controls/HelpButton.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QHash>

namespace {

constexpr int kSize = 25;

std::shared_ptr<fw::Picture> drawFace(const fw::Color& disc, const fw::Color& ring, const fw::Color& mark)
{
    auto pic = std::make_shared<fw::Picture>(kSize, kSize, 32);
    fw::Graphics& g = pic->Graphics();
    g.ForeColor = ring;
    g.FillOval(1, 1, kSize - 2, kSize - 2);
    g.ForeColor = disc;
    g.FillOval(3, 3, kSize - 6, kSize - 6);
    g.ForeColor = mark;
    g.TextFont = QStringLiteral("Helvetica");
    g.TextSize = 15;
    g.Bold = true;
    const QString q = QStringLiteral("?");
    g.DrawString(q, (kSize - g.StringWidth(q)) / 2.0, 18);
    return pic;
}

std::shared_ptr<fw::Picture> drawMask()
{
    auto pic = std::make_shared<fw::Picture>(kSize, kSize, 32);
    fw::Graphics& g = pic->Graphics();
    g.ForeColor = fw::Color(0, 0, 0);
    g.FillOval(1, 1, kSize - 2, kSize - 2);
    return pic;
}

std::shared_ptr<fw::Picture> make(const QString& name)
{
    if (name == QLatin1String("PurpleHelpButton"))
        return drawFace(fw::Color(0x8A, 0x5C, 0xC8), fw::Color(0x5B, 0x34, 0x8E), fw::Color(255, 255, 255));
    if (name == QLatin1String("PurpleHelpButtonPushed"))
        return drawFace(fw::Color(0x5E, 0x3A, 0x92), fw::Color(0x3E, 0x22, 0x66), fw::Color(0xE0, 0xE0, 0xE0));
    if (name == QLatin1String("PurpleHelpButtonDisabled"))
        return drawFace(fw::Color(0xC4, 0xBC, 0xCE), fw::Color(0xA8, 0xA0, 0xB2), fw::Color(0xF2, 0xF2, 0xF2));
    if (name == QLatin1String("PurpleHelpButtonMask") || name == QLatin1String("PurpleHelpButtonDisabledMask"))
        return drawMask();
    return nullptr;
}

// A face with its mask applied, made once.
std::shared_ptr<fw::Picture> face(const QString& name, const QString& maskName)
{
    static QHash<QString, std::shared_ptr<fw::Picture>> faces;
    auto it = faces.find(name);
    if (it != faces.end())
        return it.value();
    std::shared_ptr<fw::Picture> composed;
    if (const auto pic = HelpButton::picture(name)) {
        composed = pic->Clone();
        if (const auto mask = HelpButton::picture(maskName))
            composed->ApplyMask(*mask);
    }
    faces.insert(name, composed);
    return composed;
}

}  // namespace

std::shared_ptr<fw::Picture> HelpButton::picture(const QString& name)
{
    static QHash<QString, std::shared_ptr<fw::Picture>> cache;
    auto it = cache.find(name);
    if (it != cache.end())
        return it.value();
    auto pic = make(name);
    cache.insert(name, pic);
    return pic;
}

HelpButton::HelpButton(fw::Window& window, const QString& name, int index) : fw::Canvas(window, name, index)
{
    fw::Control::Open = [this] { hb_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { hb_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return hb_MouseDown(x, y); };
    fw::Canvas::MouseDrag = [this](int x, int y) { hb_MouseDrag(x, y); };
    fw::Canvas::MouseUp = [this](int x, int y) { hb_MouseUp(x, y); };
}

HelpButton::~HelpButton() = default;

void HelpButton::hb_Open()
{
    activated = true;
    const auto mask = picture(QStringLiteral("PurpleHelpButtonMask"));
    clickMask = std::make_shared<fw::Picture>(mask->Width(), mask->Height(), 32);
    clickMask->Graphics().DrawPicture(*mask, 0, 0);
}

bool HelpButton::hitTest(int x, int y) const
{
    // Before opening, and outside the mask picture, nothing belongs to the button.
    if (!clickMask || x < 0 || y < 0 || x >= clickMask->Width() || y >= clickMask->Height())
        return false;
    const fw::Color c = clickMask->RGBSurface().Pixel(x, y);
    return c.Red() < 100 && c.Green() < 100 && c.Blue() < 100;
}

std::shared_ptr<fw::Picture> HelpButton::currentFace() const
{
    if (activated && isEffectivelyEnabled())
        return ButtonDown ? face(QStringLiteral("PurpleHelpButtonPushed"), QStringLiteral("PurpleHelpButtonMask"))
                          : face(QStringLiteral("PurpleHelpButton"), QStringLiteral("PurpleHelpButtonMask"));
    return face(QStringLiteral("PurpleHelpButtonDisabled"), QStringLiteral("PurpleHelpButtonDisabledMask"));
}

void HelpButton::hb_Paint(fw::Graphics& g)
{
    g.DrawPicture(currentFace(), 0, 0);
}

bool HelpButton::hb_MouseDown(int x, int y)
{
    if (!hitTest(x, y))
        return false;
    ButtonDown = true;
    Refresh(true);
    return true;
}

void HelpButton::hb_MouseDrag(int x, int y)
{
    const bool in = x >= 0 && x < Width() && y >= 0 && y < Height() && hitTest(x, y);
    if (in != ButtonDown) {
        ButtonDown = in;
        Refresh(true);
    }
}

void HelpButton::hb_MouseUp(int, int)
{
    if (ButtonDown && Action)
        Action();
    ButtonDown = false;
    Refresh(true);
}

void HelpButton::Activate()
{
    const bool wasVisible = Visible();
    setVisible(false);
    activated = true;
    setVisible(wasVisible);
}

void HelpButton::Deactivate()
{
    activated = false;
    Refresh(true);
}

void HelpButton::push()
{
    if (!isEffectivelyEnabled())
        return;
    ButtonDown = true;
    if (isShown())
        repaintNow();
    if (Action)
        Action();
    ButtonDown = false;
    Refresh(true);
}
