/*
 * Tracks a click on a round face whose shape comes from a mask picture. hb_Open must run first: it
 * makes clickMask, without which hitTest refuses every point. ButtonDown then carries the state
 * from press through drag to release, choosing the pushed face and deciding whether the release
 * raises Action. activated affects only the face drawn.
 */
#include "controls/HelpButton.h"

#include "controls/Images.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QHash>

namespace {

// A face with its mask applied, made once.
std::shared_ptr<fw::Picture> face(const QString& name, const QString& maskName)
{
    // The key is the face name alone, so a face must always be asked for with the same mask; a
    // different mask name later would be ignored.
    static QHash<QString, std::shared_ptr<fw::Picture>> faces;
    auto it = faces.find(name);
    if (it != faces.end())
        return it.value();
    std::shared_ptr<fw::Picture> composed;
    if (const auto pic = HelpButton::picture(name)) {
        // picture hands out a shared picture, so the mask is applied to a clone and the original
        // stays unmasked for other users.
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
    return images::picture(name);
}

HelpButton::HelpButton(fw::Window& window, const QString& name, int index) : fw::Canvas(window, name, index)
{
    fw::Control::Open = [this] { hb_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { hb_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return hb_MouseDown(x, y); };
    fw::Canvas::MouseDrag = [this](int x, int y) { hb_MouseDrag(x, y); };
    fw::Canvas::MouseUp = [this](int x, int y) { hb_MouseUp(x, y); };
    setKeyUse(KeyUse::Button);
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
    // All three channels must be below 100: (99, 99, 99) is a hit, (0, 0, 100) is not.
    return c.Red() < 100 && c.Green() < 100 && c.Blue() < 100;
}

std::shared_ptr<fw::Picture> HelpButton::currentFace() const
{
    // The purple faces need both conditions; failing either one gives the disabled face.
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
    // Repaints only when the pointer crosses the edge of the face, not on every move. Coming back
    // onto the face presses it again.
    if (in != ButtonDown) {
        ButtonDown = in;
        Refresh(true);
    }
}

void HelpButton::hb_MouseUp(int, int)
{
    // The release position is not needed, since dragging has kept ButtonDown up to date: a release
    // off the face finds it false and raises nothing. ButtonDown is still true while Action runs.
    if (ButtonDown && Action)
        Action();
    ButtonDown = false;
    Refresh(true);
}

void HelpButton::Activate()
{
    // The earlier visibility is put back, so activating a hidden button does not show it.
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
    // Only the enabled state is tested here; a button turned off by Deactivate still raises
    // Action.
    if (!isEffectivelyEnabled())
        return;
    ButtonDown = true;
    // The pushed face is painted at once, before Action runs, so that it is seen even if Action
    // takes long.
    if (isShown())
        repaintNow();
    if (Action)
        Action();
    ButtonDown = false;
    Refresh(true);
}
