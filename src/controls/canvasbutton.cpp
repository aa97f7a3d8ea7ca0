/*
 * Keeps a few state flags and shows the one of six prepared pictures that fits them. The mouse
 * handlers, the setters and the calls by code change the flags; RefreshState then picks the
 * picture and SetPic puts it in the backdrop or draws it. With UseGraphics, cb_Paint lends its
 * context to SetPic through paintG_ for the length of one paint. Until cb_Open has finished,
 * RefreshState does nothing, so pictures set earlier are only stored.
 */
#include "controls/canvasbutton.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QImage>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

using Table = std::array<std::uint8_t, 256>;

// fn must answer within 0..255 for each level; a larger result would wrap in the cast.
Table makeTable(int (*fn)(int))
{
    Table t{};
    for (int v = 0; v < 256; ++v)
        t[size_t(v)] = std::uint8_t(fn(v));
    return t;
}

// The same table on red, green and blue of every pixel of the picture's own pixels (not its mask).
void transformChannels(fw::Picture& pic, const Table& t) { pic.RGBSurface().Transform(t); }

// The pixels and the mask of `from`, unblended.
std::shared_ptr<fw::Picture> exactCopy(const fw::Picture& from)
{
    return from.Clone();
}

}  // namespace

// The tenth power keeps only near-white: 255 stays 255, 250 gives 209 and 128 gives 0. In a mask
// 255 is transparent and 0 opaque.
int canvasbutton::derivedMaskLevel(int v)
{
    if (v >= 255)
        return 255;
    return int(255.0 * std::pow(double(v) / 255.0, 10.0));
}

// White, 255, becomes 141 here and 196 in valueOnLevel.
int canvasbutton::pressedLevel(int v) { return int(v / 1.8); }
int canvasbutton::valueOnLevel(int v) { return int(v / 1.3); }
// Opaque 0 becomes 85, a third of the way to transparent, and 255 stays 255.
int canvasbutton::disabledMaskLevel(int m) { return int(m + (255 - m) / 3.0); }

canvasbutton::canvasbutton(fw::Window& window, const QString& name, int index) : fw::Canvas(window, name, index)
{
    fw::Control::Open = [this] { cb_Open(); };
    fw::Canvas::Paint = [this](fw::Graphics& g) { cb_Paint(g); };
    fw::Canvas::MouseDown = [this](int x, int y) { return cb_MouseDown(x, y); };
    fw::Canvas::MouseDrag = [this](int x, int y) { cb_MouseDrag(x, y); };
    fw::Canvas::MouseUp = [this](int x, int y) { cb_MouseUp(x, y); };
    setKeyUse(KeyUse::Button);
    fw::Canvas::KeyDown = [](const QString&) { return false; };  // keys go on to the window
}

canvasbutton::~canvasbutton() = default;

void canvasbutton::StandbyPicture(PicturePtr pic)
{
    standbypic = std::move(pic);
    RefreshState(true);
}

void canvasbutton::PressedPicture(PicturePtr pic)
{
    PressedPic = std::move(pic);
    RefreshState(true);
}

void canvasbutton::DisabledPicture(PicturePtr pic)
{
    disabledpic = std::move(pic);
    RefreshState(true);
}

void canvasbutton::VStandbyPicture(PicturePtr pic)
{
    vstandbypic = std::move(pic);
    RefreshState(true);
}

void canvasbutton::VPressedPicture(PicturePtr pic)
{
    vpressedpic = std::move(pic);
    RefreshState(true);
}

void canvasbutton::VDisabledPicture(PicturePtr pic)
{
    Vdisabledpic = std::move(pic);
    RefreshState(true);
}

void canvasbutton::setEnablePress(bool v)
{
    mEnablePress = v;
    RefreshState(false);
}

void canvasbutton::setValue(bool v)
{
    if (v == mValue)
        return;
    // A push button has no on state, so the request is dropped without Action.
    if (v && mType == 0)
        return;
    mValue = v;
    // The handler already sees the new value; the refresh after it brings back the look of a
    // button that is not held.
    raiseAction();
    RefreshState(false);
}

void canvasbutton::setType(int kind)
{
    mType = (kind < 0 || kind > 2) ? 0 : kind;
    // RefreshState is what clears the value of a push button. Before the opening it returns early,
    // and cb_Open clears the value instead.
    if (mType == 0 && mValue)
        RefreshState(false);
}

void canvasbutton::setUseGraphics(bool v)
{
    mUseGraphics = v;
    if (v)
        setBackdrop(nullptr);
    RefreshState(false);
}

void canvasbutton::SetEnabled(bool v)
{
    if (v == Enabled())
        return;
    setEnabled(v);
    RefreshState(false);
}

void canvasbutton::raiseAction()
{
    // A RefreshState called while the handler runs picks the held pictures.
    ActionEvent = true;
    if (Action)
        Action();
    ActionEvent = false;
}

void canvasbutton::RefreshState(bool erase)
{
    if (!ImOpen)
        return;
    // cb_Paint returns while this count is not zero, so a paint raised from within SetPic does not
    // start another refresh.
    ++Refreshing;
    if (mType == 0)
        mValue = false;
    // Dragging off the button gives the released look though the press goes on. Refused presses
    // ignore this flag.
    const bool heldLook = (!standby && mousein) || ActionEvent;
    const PicturePtr* pic;
    if (!mEnablePress)
        pic = mValue ? &Vdisabledpic : &disabledpic;
    else if (!mValue)
        pic = heldLook ? &PressedPic : &standbypic;
    else
        pic = heldLook ? &vpressedpic : &vstandbypic;
    SetPic(*pic, erase);
    --Refreshing;
}

void canvasbutton::SetPic(const PicturePtr& pic, bool erase)
{
    mShown = pic;
    if (!mUseGraphics) {
        setBackdrop(pic);  // repaints with the background erased
        return;
    }
    // During a paint the picture is drawn at once; asking for a refresh here would make each paint
    // call for the next.
    if (paintG_) {
        if (pic)
            paintG_->DrawPicture(*pic, 0, 0);
        return;
    }
    // Outside a paint the picture can only reach the screen through one.
    fw::Canvas::Refresh(erase);
}

void canvasbutton::cb_Open()
{
    // A backdrop set before the opening serves as the standby picture when none was given.
    if (!standbypic)
        standbypic = Backdrop();
    Refreshing = 0;
    standby = true;
    // A value set before the opening is lost here; set a starting value in the Open handler or
    // later.
    mValue = false;
    mousein = false;
    ImOpen = false;
    ActionEvent = false;
    if (Open)
        Open();
    ImOpen = true;
    RefreshState(false);
}

void canvasbutton::cb_Paint(fw::Graphics& g)
{
    if (!mUseGraphics || Refreshing != 0)
        return;
    paintG_ = &g;
    RefreshState(false);
    // The context belongs to this paint only; a later SetPic must not find it.
    paintG_ = nullptr;
}

bool canvasbutton::inside(int x, int y) const
{
    return x >= 0 && x <= Width() && y >= 0 && y <= Height();
}

bool canvasbutton::cb_MouseDown(int, int)
{
    if (!mEnablePress)
        return false;
    if (CMMclick && CMMclick()) {
        if (CMMclick())
            return false;
    }
    standby = false;
    mousein = true;
    RefreshState(false);
    return true;
}

void canvasbutton::cb_MouseDrag(int x, int y)
{
    const bool in = inside(x, y);
    // Redraws only when the pointer crosses the edge, not on every move.
    if (in != mousein) {
        mousein = in;
        RefreshState(false);
    }
}

void canvasbutton::cb_MouseUp(int x, int y)
{
    // The press is over before Action runs, so held() answers false in the handler; the held look
    // comes from ActionEvent.
    mousein = false;
    standby = true;
    if (inside(x, y)) {
        switch (mType) {
        case 1:
            mValue = !mValue;
            raiseAction();
            break;
        case 2:
            // A latch that is already on raises no Action.
            if (!mValue) {
                mValue = true;
                raiseAction();
            }
            break;
        default:
            mValue = false;
            raiseAction();
            break;
        }
    }
    RefreshState(false);
    // Raised after Action, and also when the release was outside the button.
    if (MouseUp)
        MouseUp();
}

void canvasbutton::Press()
{
    if (!standby || !mEnablePress)
        return;
    if (mType == 1) {
        mValue = !mValue;
    } else if (mType == 2) {
        if (mValue)
            return;
        mValue = true;
    }
    // Makes a Press called from inside Action return at once.
    standby = false;
    SetPic(mValue ? PressedPic : vpressedpic, false);
    ActionEvent = true;
    if (Action)
        Action();
    ActionEvent = false;
    SetPic(mValue ? vstandbypic : standbypic, false);
    standby = true;
}

void canvasbutton::PressToClose()
{
    if (!standby || !mEnablePress)
        return;
    if (mType == 1) {
        mValue = !mValue;
    } else if (mType == 2) {
        if (mValue)
            return;
        mValue = true;
    }
    standby = false;
    SetPic(mValue ? PressedPic : vpressedpic, false);
    // Nothing touches the button after Action returns, whereas Press still sets the resting
    // picture.
    ActionEvent = true;
    if (Action)
        Action();
}

bool canvasbutton::Initialize(PicturePtr source, PicturePtr mask, bool pressedOnly)
{
    if (!source)
        return false;
    const int w = Width(), h = Height();
    if (w < 1 || h < 1)
        return false;

    if (!mask) {
        static const Table derived = makeTable(&derivedMaskLevel);
        mask = source->Clone();
        // The source's own mask is dropped, so the derived one depends on its colours alone.
        mask->RemoveMask();
        mask->Transparent(0);
        transformChannels(*mask, derived);
    }

    // A source 32 wide in a control 40 wide starts at 4; one 50 wide starts at -5 and loses 5
    // pixels on each side.
    const int x = fw::toInt((w - source->Width()) / 2.0);
    const int y = fw::toInt((h - source->Height()) / 2.0);

    auto standbyNew = std::make_shared<fw::Picture>(w, h, 32);
    {
        fw::Graphics& m = standbyNew->Mask().Graphics();
        // White first, so that the area around a smaller source stays transparent.
        m.ForeColor = fw::Color(255, 255, 255);
        m.FillRect(0, 0, w, h);
        m.DrawPicture(*mask, x, y);
        standbyNew->Graphics().DrawPicture(*source, x, y);
    }
    standbypic = standbyNew;

    auto pressed = exactCopy(*standbypic);
    // PressedPic shares this object, so the darkening below reaches it. The copy keeps standbypic
    // unchanged.
    PressedPic = pressed;
    if (!pressedOnly)
        vstandbypic = exactCopy(*standbypic);

    static const Table darkPressed = makeTable(&pressedLevel);
    transformChannels(*pressed, darkPressed);

    if (!pressedOnly) {
        static const Table darkValueOn = makeTable(&valueOnLevel);
        static const Table fade = makeTable(&disabledMaskLevel);
        transformChannels(*vstandbypic, darkValueOn);
        vpressedpic = pressed;

        const auto disabledFrom = [&](fw::Picture& from) {
            auto pic = std::make_shared<fw::Picture>(w, h, 24);
            pic->Graphics().DrawPicture(from, 0, 0);
            pic->ApplyMask(from.Mask());
            // Only the mask is faded; the colours stay those of the picture it came from.
            transformChannels(pic->Mask(), fade);
            return pic;
        };
        disabledpic = disabledFrom(*standbypic);
        // Has to follow the darkening of vstandbypic, whose pixels it copies.
        Vdisabledpic = disabledFrom(*vstandbypic);
    }

    RefreshState(false);
    return true;
}
