/*
 * Draws a pair of half-buttons and turns mouse, key and accessibility input into the owner's Add
 * and Remove events. The mouse handlers keep the half under the pointer in mButton, found by
 * halfAt, and repaint; buttons_Paint then chooses the pictures from mButton, the two enabled flags
 * and the control's own state. The pictures come from one cache shared by the instances. Both
 * halves are switched on at opening, just before the owner's Open runs, so the owner should set
 * the flags there or later.
 */
#include "controls/AddRemoveButtons.h"

#include "texts/tradGeneral.h"

#include "framework/core/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QHash>

namespace {

constexpr int kHalfWidth = 23, kHalfHeight = 20;
constexpr int kRemoveLeft = 23;  // where the remove pictures start

enum class Look { Normal, Pressed, Disabled };

// One half: a light bevelled face with a plus or a minus sign.
std::shared_ptr<fw::Picture> drawHalf(bool plus, Look look)
{
    auto pic = std::make_shared<fw::Picture>(kHalfWidth, kHalfHeight);
    fw::Graphics& g = pic->Graphics();
    const int top = look == Look::Pressed ? 196 : 250, bottom = look == Look::Pressed ? 168 : 222;
    for (int y = 0; y < kHalfHeight; ++y) {
        // Dividing by the height less one lets the last row reach the bottom shade exactly. In the
        // normal look row 0 is 250, row 10 is 250 - 280 / 19 = 236 in whole numbers, and row 19 is
        // 222.
        const int v = top + (bottom - top) * y / (kHalfHeight - 1);
        g.ForeColor = fw::Color(v, v, v);
        g.FillRect(0, y, kHalfWidth, 1);
    }
    g.ForeColor = look == Look::Disabled ? fw::Color(190, 190, 190) : fw::Color(140, 140, 140);
    g.DrawRect(0, 0, kHalfWidth, kHalfHeight);
    g.ForeColor = look == Look::Disabled ? fw::Color(178, 178, 178)
                  : look == Look::Pressed ? fw::Color(20, 20, 20)
                                          : fw::Color(64, 64, 64);
    // The minus is this bar on rows 9 and 10; the plus adds an upright one over rows 6 to 13, so
    // both signs sit at the same height.
    g.FillRect(7, 9, 9, 2);
    if (plus) g.FillRect(10, 6, 2, 8);
    pic->Graphics().end();
    return pic;
}

}  // namespace

std::shared_ptr<fw::Picture> AddRemoveButtons::picture(const QString& name)
{
    // Only the names in the table below are stored; another name is searched for again at each
    // call. The cache has no lock, so it relies on calls from one thread.
    static QHash<QString, std::shared_ptr<fw::Picture>> kept;
    if (auto it = kept.constFind(name); it != kept.constEnd()) return it.value();
    struct Art {
        const char* name;
        bool plus;
        Look look;
    };
    static const Art arts[] = {
        {"PicAdd", true, Look::Normal},         {"PicAddDisabled", true, Look::Disabled},
        {"PicAddPressed", true, Look::Pressed}, {"PicRemove", false, Look::Normal},
        {"PicRemoveDisabled", false, Look::Disabled}, {"PicRemovePressed", false, Look::Pressed},
    };
    for (const Art& a : arts) {
        if (name == QLatin1String(a.name)) {
            auto pic = drawHalf(a.plus, a.look);
            kept.insert(name, pic);
            return pic;
        }
    }
    return nullptr;
}

AddRemoveButtons::AddRemoveButtons(fw::Window& window, const QString& name, int index)
    : fw::Canvas(window, name, index)
{
    // The qualified name matters: a bare Open here would be this class's own event, which belongs
    // to the owner.
    fw::Control::Open = [this] { buttons_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { buttons_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return buttons_MouseDown(x, y); };
    fw::Canvas::MouseDrag = [this](int x, int y) { buttons_MouseDrag(x, y); };
    fw::Canvas::MouseUp = [this](int x, int y) { buttons_MouseUp(x, y); };
    // Space and Return press the add half (the remove half while add is off), "-" the remove half; other keys go
    // on to the window. The rest is taken and has no effect.
    setKeyUse(KeyUse::Button);
    fw::Canvas::KeyDown = [this](const QString& k) {
        // PushRemove tests no state, so the half's flag and the control's state are checked first.
        // A "-" that fails the test is not consumed.
        if (k != QLatin1String("-") || !mRemoveEnabled || !isEffectivelyEnabled()) return false;
        PushRemove();
        return true;
    };
    fw::Control::GotFocus = [] {};
    fw::Control::LostFocus = [] {};
    fw::Control::MouseEnter = [] {};
    fw::Control::MouseExit = [] {};
    fw::Control::MouseMove = [](int, int) {};
    fw::DropTarget::DropObject = [](fw::DragItem&, int) {};
}

AddRemoveButtons::~AddRemoveButtons() = default;

void AddRemoveButtons::buttons_Open()
{
    // Whatever was set before opening is overwritten here. The flags are written directly, so no
    // repaint is forced.
    mAddEnabled = true;
    mRemoveEnabled = true;
    if (Open) Open();
}

void AddRemoveButtons::setAddEnabled(bool v)
{
    mAddEnabled = v;
    Update();
}

void AddRemoveButtons::setRemoveEnabled(bool v)
{
    mRemoveEnabled = v;
    Update();
}

void AddRemoveButtons::Update() { repaintNow(); }

void AddRemoveButtons::PushAdd()
{
    // The owner may leave an event unassigned, and calling an empty std::function throws.
    if (Add) Add();
}

void AddRemoveButtons::PushRemove()
{
    if (Remove) Remove();
}

void AddRemoveButtons::keyPressed()
{
    if (mAddEnabled) PushAdd();
    else if (mRemoveEnabled) PushRemove();
}

int AddRemoveButtons::halfAt(int x) const
{
    // Add covers 1 to 22 and remove 23 up to the width less one; column 0 belongs to neither. A
    // disabled half does not pass its area to the other: with add off, x = 10 gives 0. The
    // control's own enabled state is not looked at.
    if (mAddEnabled && 1 <= x && x <= 22) return 1;
    if (mRemoveEnabled && 22 < x && x < Width()) return 2;
    return 0;
}

void AddRemoveButtons::buttons_Paint(fw::Graphics& g)
{
    const bool on = isEffectivelyEnabled();
    // Each half is drawn exactly once, in its resting or its pressed look. A non-zero mButton
    // comes from halfAt, which returns only enabled halves, so the pressed look has no disabled
    // variant.
    if (mButton != 1)
        g.DrawPicture(picture(mAddEnabled && on ? QStringLiteral("PicAdd") : QStringLiteral("PicAddDisabled")), 0, 0);
    if (mButton != 2)
        g.DrawPicture(picture(mRemoveEnabled && on ? QStringLiteral("PicRemove") : QStringLiteral("PicRemoveDisabled")),
                      kRemoveLeft, 0);
    if (mButton == 1) g.DrawPicture(picture(QStringLiteral("PicAddPressed")), 0, 0);
    if (mButton == 2) g.DrawPicture(picture(QStringLiteral("PicRemovePressed")), kRemoveLeft, 0);
}

bool AddRemoveButtons::buttons_MouseDown(int x, int)
{
    mButton = halfAt(x);
    Update();
    return true;
}

void AddRemoveButtons::buttons_MouseDrag(int x, int y)
{
    // halfAt knows only x, so the height is tested here. Where the press began is not remembered:
    // dragging from one enabled half to the other moves the pressed look across.
    mButton = (0 < y && y < Height()) ? halfAt(x) : 0;
    Update();
}

void AddRemoveButtons::buttons_MouseUp(int x, int y)
{
    // The half under the release decides, whichever the press began on.
    if (0 < y && y < Height()) {
        switch (halfAt(x)) {
        case 1:
            if (Add) Add();
            break;
        case 2:
            if (Remove) Remove();
            break;
        default:
            break;
        }
    }
    // Cleared only after the event, so mButton keeps its last value while the owner's handler
    // runs. That handler must leave this control alive, since its members are still used here.
    mButton = 0;
    Update();
}

QString AddRemoveButtons::ownAccessibleName() const
{
    return tradGeneral::Tajouter() + QStringLiteral(" / ") + tradGeneral::Tsupprimer();
}

std::vector<fw::Control::AccessibleButton> AddRemoveButtons::accessibleButtons() const
{
    const bool on = isEffectivelyEnabled();
    // The order of the entries fixes the numbers that accessiblePress receives. The remove half
    // takes all the width left after column 23: 23 units on a control 46 wide.
    return {{tradGeneral::Tajouter(), QRect(0, 0, kHalfWidth, kHalfHeight), on && mAddEnabled},
            {tradGeneral::Tsupprimer(), QRect(kRemoveLeft, 0, Width() - kRemoveLeft, kHalfHeight), on && mRemoveEnabled}};
}

void AddRemoveButtons::accessiblePress(int button)
{
    // These numbers are positions in accessibleButtons, 0 for add and 1 for remove, not the 1 and
    // 2 of mButton. The flags are tested here because PushAdd and PushRemove do not look at them.
    if (button == 0 && mAddEnabled) PushAdd();
    if (button == 1 && mRemoveEnabled) PushRemove();
}
