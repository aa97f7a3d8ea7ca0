/*
 * Draws a pop-up control from three cached face pictures and keeps its rows as one separated text.
 * Every change of that text passes through setValues, which rebuilds the menu but leaves Listindex
 * alone. A press or the key pops the menu up; the choice comes back as a caption, which is looked
 * up in the rows to set Listindex before Action runs. Painting reads the same rows and index, and
 * records in text what it wrote.
 */
#include "controls/FWPopup.h"

#include "controls/Gradient.h"
#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"

#include <QHash>
#include <QPoint>
#include <QWidget>

namespace {

const QChar kSeparator(13);
constexpr int kHeight = 20;

// The pixels and the mask of one segment. The face is a light rounded bar; the right end carries the arrows.
std::shared_ptr<fw::Picture> makeSegment(const QString& name)
{
    int w = 0;
    if (name == QLatin1String("popup01"))
        w = 8;
    else if (name == QLatin1String("popup02"))
        w = 4;
    else if (name == QLatin1String("popup03"))
        w = 18;
    else
        return nullptr;

    auto pic = std::make_shared<fw::Picture>(w, kHeight, 32);
    // The gradient includes both end lines, so kHeight - 1 covers rows 0 to 19 exactly. The edge
    // lines drawn next cover rows 0 and 19, leaving 1 to 18 visible.
    mGraphics::gradient(pic->Graphics(), 0, kHeight - 1, fw::Color(0xE8, 0xE9, 0xEB), fw::Color(0xB4, 0xB6, 0xBA));
    fw::Graphics& g = pic->Graphics();
    g.ForeColor = fw::Color(0x70, 0x72, 0x76);
    g.FillRect(0, 0, w, 1);
    g.FillRect(0, kHeight - 1, w, 1);

    // The mask starts white, which hides, and is then blackened where the segment must show.
    fw::Graphics& m = pic->Mask().Graphics();
    m.ForeColor = fw::Color(255, 255, 255);
    m.FillRect(0, 0, w, kHeight);
    m.ForeColor = fw::Color(0, 0, 0);
    if (name == QLatin1String("popup02")) {
        m.FillRect(0, 0, w, kHeight);
    } else if (name == QLatin1String("popup01")) {
        g.FillRect(0, 0, 1, kHeight);
        // The shape is twice the segment's width, so only its left half lands in the picture: 16
        // wide over 8 gives rounded left corners and a straight right side. The right end does the
        // reverse, starting at -18.
        m.FillRoundRect(0, 0, 2 * w, kHeight, 10, 10);
    } else {
        g.FillRect(w - 1, 0, 1, kHeight);
        m.FillRoundRect(-w, 0, 2 * w, kHeight, 10, 10);
        // Up and down arrows.
        g.ForeColor = fw::Color(0x30, 0x30, 0x30);
        // The first number is not a coordinate; x, y pairs follow it: (5,8), (12,8), (8,4) for the
        // upward arrow.
        g.FillPolygon(std::vector<int>{0, 5, 8, 12, 8, 8, 4});
        g.FillPolygon(std::vector<int>{0, 5, 11, 12, 11, 8, 15});
    }
    return pic;
}

}  // namespace

std::shared_ptr<fw::Picture> FWPopup::segment(const QString& name)
{
    // All controls share these pictures, so drawing into a returned one would change every pop-up.
    // An unknown name is remembered too, as null.
    static QHash<QString, std::shared_ptr<fw::Picture>> cache;
    auto it = cache.find(name);
    if (it != cache.end())
        return it.value();
    auto pic = makeSegment(name);
    cache.insert(name, pic);
    return pic;
}

FWPopup::FWPopup(fw::Window& window, const QString& name, int index) : fw::Canvas(window, name, index)
{
    fw::Control::Open = [this] { pp_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { pp_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return pp_MouseDown(x, y); };
    setKeyUse(KeyUse::Button);
    // Gives myMenu a root from the start, before any items are set.
    ConstructionMenu();
}

FWPopup::~FWPopup() = default;

QStringList FWPopup::items() const
{
    // Splitting an empty text gives one empty item, not an empty list, so callers that must tell
    // "no items" apart test mValues first. Empty items between separators are kept, which keeps
    // the indices in step with the menu.
    return mValues.split(kSeparator);
}

void FWPopup::setValues(const QString& values)
{
    mValues = values;
    ConstructionMenu();
}

void FWPopup::Addrow(const QString& item)
{
    // The first row goes in without a separator; otherwise an empty item would take index 0. An
    // item that itself contains the separator becomes several rows.
    if (mValues.isEmpty())
        setValues(item);
    else
        setValues(mValues + kSeparator + item);
}

void FWPopup::DeleteAllRows()
{
    setValues(QString());
    Refresh(true);
}

void FWPopup::ConstructionMenu()
{
    // The old root is destroyed here, so a pointer to it must not be kept across a change of items
    // or an Open.
    myMenu = std::make_unique<fw::ContextualMenu>();
    if (mValues.isEmpty())
        return;
    const QStringList parts = items();
    for (int i = 0; i < parts.size(); ++i)
        myMenu->Append(parts.at(i), QStringLiteral("FWPopup.%1").arg(i));
}

void FWPopup::pp_Open()
{
    ConstructionMenu();
}

bool FWPopup::pp_MouseDown(int, int) { return choisir(false); }

void FWPopup::keyPressed() { choisir(true); }

bool FWPopup::choisir(bool sousLeControle)
{
    // Cleared first, so that a dismissed or empty menu leaves no caption from the previous pop-up.
    m.reset();
    // A menu with no entry has nothing to show. Opened from the keyboard, it drops below the control, not where
    // the pointer happens to be.
    if (myMenu && myMenu->Count() > 0) {
        const QPoint sous = widget() ? widget()->mapToGlobal(QPoint(0, Height())) : QPoint();
        if (fw::MenuItem* chosen = sousLeControle ? myMenu->PopUp(sous.x(), sous.y()) : myMenu->PopUp())
            m = chosen->Text();
    }
    // The menu runs inside the press and takes the release that ends it: the choice is applied here.
    if (!m)
        return true;
    const QStringList parts = items();
    // The search is by caption, so the first match wins: choosing the third of "Red", "Blue",
    // "red" sets Listindex to 0.
    for (int i = 0; i < parts.size(); ++i) {
        if (fw::textEquals(parts.at(i), *m)) {
            Listindex = i;
            break;
        }
    }
    // Listindex is already set when Action runs, and Action also runs when the current item is
    // chosen again. The repaint comes after it, so it shows what Action changed.
    if (Action)
        Action();
    Refresh(true);
    return true;
}

void FWPopup::pp_Paint(fw::Graphics& g)
{
    const auto left = segment(QStringLiteral("popup01"));
    const auto middle = segment(QStringLiteral("popup02"));
    const auto right = segment(QStringLiteral("popup03"));
    const int w = Width();
    // The last middle segment may run under the right end, so no gap is left. At width 50 the
    // limit is 32: the left end takes 0 to 7, middles start at 8, 12 and so on up to 32, and the
    // right end then covers from 32.
    for (int x = 0; x <= w - right->Width();) {
        if (x == 0) {
            g.DrawPicture(*left, 0, 0);
            x += left->Width();
        } else {
            g.DrawPicture(*middle, x, 0);
            x += middle->Width();
        }
    }
    g.DrawPicture(*right, w - right->Width(), 0);

    if (mValues.isEmpty()) {
        text.clear();
        return;
    }
    const QStringList parts = items();
    // An index outside the items (callers keep it inside) writes nothing.
    if (Listindex < 0 || Listindex >= parts.size()) {
        text.clear();
        return;
    }
    g.TextFont = TextFont;
    g.TextSize = TextSize;
    g.DrawString(parts.at(Listindex), 6, 13);
    text = parts.at(Listindex);
}

QString FWPopup::accessibleValue() const
{
    // Reads the live items rather than text, which is only as recent as the last paint.
    const QStringList parts = items();
    return Listindex >= 0 && Listindex < parts.size() ? parts.at(Listindex) : QString();
}
