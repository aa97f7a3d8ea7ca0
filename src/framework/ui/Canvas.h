#pragma once
// The old framework's canvas: a control the program draws itself in its Paint event, with the mouse gesture
// model of the old framework (MouseDown returning true keeps the press, then MouseDrag while the button is
// held and MouseUp; returning false ends the gesture there), wheel, keys, a backdrop picture drawn before
// Paint, a contextual menu and drags started from it.
//
// Painting: what lies beneath (the window background, controls under it) shows through wherever Paint draws
// nothing, as on the old composited windows; the Backdrop is drawn at (0, 0) first, then Paint. Qt always
// paints through a back buffer, so DoubleBuffer is kept only as a property. A canvas with an opaque fill
// (setOpaqueFill) lays its own pixels over its whole rectangle: what lies beneath leaves that rectangle out of
// its paints on screen, while every repaint still goes where it went (the toolkit is not told it is opaque).

#include "framework/core/Color.h"
#include "framework/ui/Control.h"

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QKeyEvent;
class QPaintDevice;
class QWidget;

namespace fw {

class ContextualMenu;
class Graphics;
class MenuItem;
class Picture;
class ScrollBar;
class CanvasWidget;

class Canvas : public Control {
public:
    Canvas(fw::Window& window, const QString& name, int index = -1);
    ~Canvas() override;

    bool EraseBackground() const { return erase_; }
    void setEraseBackground(bool v) { erase_ = v; }
    // The canvas's paints first lay the colour `fill` gives over its whole rectangle, then the backdrop and
    // Paint, and on screen the window and the controls under it leave its rectangle out of their own paints: for a
    // canvas on a plain surface, `fill` gives that surface's colour and the pixels stay the same. A colour that
    // is not opaque is not laid and lets what lies beneath show through, as an empty function does. A repaint of
    // what lies beneath still repaints the canvas, and one of the canvas still repaints what lies beneath (which
    // then paints nothing under it). DrawInto is not concerned.
    void setOpaqueFill(std::function<fw::Color()> fill);
    const std::function<fw::Color()>& opaqueFill() const { return opaqueFill_; }
    // Whether the canvas covers its rectangle with its own pixels now.
    bool covers() const;
    // The part of `region` (in `widget`'s coordinates) that canvases covering their rectangle and painted after
    // `widget` (over it) in its window cover, when `widget` paints into `device`: on its window's surface they
    // are painted over it in the same pass, so its paint may leave that part out. Empty on any other device (a
    // grab of one control does not paint those over it).
    static QRegion coveredOver(const QWidget* widget, const QPaintDevice* device, const QRegion& region);
    std::shared_ptr<fw::Picture> Backdrop() const { return backdrop_; }
    void setBackdrop(std::shared_ptr<fw::Picture> picture);
    bool DoubleBuffer() const { return doubleBuffer_; }
    void setDoubleBuffer(bool v) { doubleBuffer_ = v; }
    bool AcceptFocus() const { return acceptFocus_; }
    void setAcceptFocus(bool v);
    bool AcceptTabs() const { return acceptTabs_; }
    void setAcceptTabs(bool v) { acceptTabs_ = v; }
    bool UseFocusRing() const { return useFocusRing_; }
    void setUseFocusRing(bool v);

    // How the keys work a drawn control that the pointer works, as they work the toolkit's own: Tab and
    // Shift+Tab stop at one that has a use, whatever AcceptFocus says (which decides only whether a press gives it
    // the keyboard too), and it shows the focus ring while it has it. A button: Space and Return press it as a
    // click in its middle does. A slider (keyRange): the arrows step it, Page Up and Page Down by a tenth of its
    // span, Home and End to its ends, each move reaching the owner as a drag to that value does (keyMoved).
    // A list (drawn rows or cells, one of them chosen): the arrows, Page Up, Page Down, Home and End move the
    // choice, Return, Enter and Space act on the chosen one, each key reaching ListKeyPress; the owner moves its
    // choice with listMove, brings it into view with listScroll and does for the action what a click or a
    // double click on it does.
    enum class KeyUse { None, Button, Slider, List };
    KeyUse keyUse() const { return keyUse_; }
    void setKeyUse(KeyUse use);
    // A slider's span and value; `rising`: moving the thumb right (along a horizontal track) or up (along an
    // upright one) raises the value, so that an arrow moves the thumb the way it points.
    struct KeyRange {
        int minimum = 0, maximum = 0, value = 0;
        bool rising = true;
    };
    virtual KeyRange keyRange() const { return {}; }
    // Whether the focus widget `focus` is a canvas's that answers `e` itself (the key of its use).
    static bool answersKey(const QWidget* focus, const QKeyEvent* e);
    // Whether `e` is a key of `use`, with no modifier (Shift or a command key with them is the window's).
    static bool keyOfUse(KeyUse use, const QKeyEvent* e);

    // A list's keys: Left and Right the item before or after, Up and Down the row above or below, Page Up and
    // Page Down a shown height away, Home and End the first and last item, Act the chosen item's action.
    enum class ListKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, Act };
    std::function<void(ListKey key)> ListKeyPress;
    // One row of a list as laid out before scrolling: its top, its height and the items side by side in it (one
    // for a plain row or a header, several for a row of thumbnails).
    struct ListRow {
        int top = 0, height = 0, items = 1;
    };
    // A place in a list: a row and an item in it; row -1 for none chosen.
    struct ListPlace {
        int row = -1, item = 0;
        bool operator==(const ListPlace&) const = default;
    };
    // Where `key` takes the choice `at` among `rows` with `shown` pixels of them in view: Left and Right go over
    // the rows' ends, Up and Down keep the item's place in the row (or take the row's last), Page Up and Page
    // Down go to the farthest row whose top is within `shown` of the chosen one's. With nothing chosen, any move
    // takes the first item (End the last). Act, and a list with no item, leave `at`.
    static ListPlace listMove(const std::vector<ListRow>& rows, ListPlace at, ListKey key, int shown);
    // The scroll offset, from `offset`, that shows `row` whole in `shown` pixels (its top when it is taller),
    // moving as little as it can; never below 0.
    static int listScroll(const ListRow& row, int offset, int shown);
    // `row` of this canvas's list brought into view by the scroll bar `bar` that scrolls it (listScroll over the
    // canvas's height); a row past the bar's range stretches it.
    void listShow(const ListRow& row, ScrollBar& bar);
    // The chosen item's outline, in the focus ring's colour, drawn while the list has the keyboard (nothing
    // otherwise): the rectangle x, y, width, height of the canvas, its corners rounded by `round`.
    void paintListChoice(fw::Graphics& g, int x, int y, int width, int height, int round = 0) const;

    // Schedules a repaint of the whole canvas, or of a part of it (canvas coordinates).
    void Refresh() override { Refresh(true); }
    void Refresh(bool eraseBackground);
    void RefreshRect(int x, int y, int width, int height, bool eraseBackground = true);
    // Repaints a part of this canvas in a pass of its own once the repaint asked of `first` has been painted and
    // put on screen, so that `first`'s frame waits for none of it; at once when `first` has none pending. Counted
    // as pending (refreshPending) meanwhile.
    void RefreshRectAfter(Canvas& first, int x, int y, int width, int height);
    // Runs `action` once the repaint asked of this canvas has been painted and put on screen, in a turn of the event
    // loop of its own, so that the frame waits for none of what it changes elsewhere; at once when none is pending
    // or the canvas does not show. Dropped when the canvas goes first.
    void afterShown(std::function<void()> action);
    // Paints at once instead of at the next pass of the event loop.
    void repaintNow();
    // A repaint asked for while the canvas shows and not painted yet: work done between events gives way to it.
    bool refreshPending() const { return refreshPending_; }

    // Paints the canvas (backdrop, then Paint) into g with its top left corner at (x, y).
    void DrawInto(fw::Graphics& g, int x, int y);

    // A drag item starting from the rectangle (x, y, width, height) of the canvas, to fill and Drag().
    std::unique_ptr<DragItem> NewDragItem(int x, int y, int width, int height);

    // Events (coordinates are the canvas's own).
    std::function<void(fw::Graphics& g)> Paint;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;  // deltas in wheel steps, down/right > 0
    std::function<void(int x, int y)> DoubleClick;
    std::function<bool(const QString& key)> KeyDown;
    std::function<bool(const QString& key)> KeyUp;
    // Fill `base` and return true to show it; the chosen item then goes to ContextualMenuAction.
    std::function<bool(ContextualMenu& base, int x, int y)> ConstructContextualMenu;
    std::function<bool(MenuItem& hitItem)> ContextualMenuAction;

    // Whether the pointer or keys act on it, or controls lie inside: else it is only painted, a picture.
    bool takesInput() const override;

    // Whether a kept press is in progress (MouseDown returned true and the button is still down).
    bool pressed() const { return pressed_; }

protected:
    // Space or Return on a button: a press and a release in its middle.
    virtual void keyPressed();
    // A press and a release at (x, y), as a click there (MouseDown, then MouseUp if it kept the press).
    void pressAt(int x, int y);
    // A slider moved to `value` (within its span) by the keys.
    virtual void keyMoved(int /*value*/) {}

private:
    friend class CanvasWidget;
    void applyFocusPolicy();
    // Works the key of the canvas's use; false for any other key.
    bool useKey(const QKeyEvent* e);
    void paintOn(fw::Graphics& g);
    void onPress(int x, int y);
    void onMove(int x, int y, bool buttonDown);
    void onRelease(int x, int y);
    bool onWheel(int x, int y, int angleX, int angleY);
    void onContextMenu(int x, int y, int globalX, int globalY);

    CanvasWidget* w_;
    std::shared_ptr<fw::Picture> backdrop_;
    std::function<fw::Color()> opaqueFill_;
    bool erase_ = true, doubleBuffer_ = false, acceptFocus_ = false, acceptTabs_ = false, useFocusRing_ = true;
    bool pressed_ = false;
    KeyUse keyUse_ = KeyUse::None;
    bool refreshPending_ = false;
    // What waits for this one's next paint to be on screen (afterShown, RefreshRectAfter).
    std::vector<std::function<void()>> afterPaint_;
    int wheelRestX_ = 0, wheelRestY_ = 0;  // eighths of a degree not yet worth a step
};

}  // namespace fw
