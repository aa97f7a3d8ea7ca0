#pragma once
// A window as the old framework had it: a top-level frame whose geometry is that of its content area (frame,
// menu bar and toolbar excluded), a frame kind, a background, size limits, a registry of its controls by
// name and by control array, and the window events.
//
// Lifecycle: a window is created hidden. `Open` fires once, before it first shows (or at creation for an
// implicit instance), after the Open events of its controls. `Close()` (or the close box) asks `CancelClose`,
// fires the controls' Close events and the window's, and hides it; a window created by the framework
// (implicit instance, `setDeleteOnClose(true)`) is then destroyed once control returns to the event loop.
//
// Note for subclasses: inside a class derived from Window, `Control` names the member function below; write
// `fw::Control` for the type.

#include "framework/core/Color.h"
#include "framework/ui/DragDrop.h"

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QRegion;
class QWidget;
class QEventLoop;
class QKeyEvent;
class QMouseEvent;
class QMenuBar;
class QScreen;

namespace fw {

class Control;
class Graphics;
class Picture;
class MenuBar;
class MenuItem;
class Toolbar;
class WindowFrameWidget;
class WindowContentWidget;

// Frame kinds, numbered as the old framework.
enum WindowFrame {
    FrameDocument = 0,
    FrameMovableModal = 1,
    FrameModalDialog = 2,
    FrameFloating = 3,
    FramePlainBox = 4,
    FrameShadowedBox = 5,
    FrameRounded = 6,
    FrameGlobalFloating = 7,
    FrameSheet = 8,
    FrameMetal = 9,
    FrameDrawer = 10,
    FrameModelessDialog = 11,
};

// The content rectangle nearest to `wanted` whose frame (the content grown by `frame`) lies inside `area`:
// `wanted` itself when it fits; otherwise no larger than the room there is (but never below `minimum`), moved
// in only as far as needed. Where even the minimum does not fit, the frame's top left corner stays inside.
QRect fitInside(const QRect& wanted, const QMargins& frame, const QRect& area, const QSize& minimum);

class Window : public DropTarget {
public:
    explicit Window(int frame = FrameDocument);
    virtual ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The top-level widget, and the content widget every control's widget lives in.
    QWidget* widget() const;
    QWidget* content() const;

    // A drag item starting from the rectangle (x, y, width, height) of the content, to fill and Drag().
    std::unique_ptr<DragItem> NewDragItem(int x, int y, int width, int height);

    // Content geometry in screen coordinates, frame excluded.
    int Left() const;
    int Top() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void setSize(int width, int height);
    void setBounds(int left, int top, int width, int height);

    // What the frame takes around the content: the window system's title bar and borders (as it reports
    // them for this window once it shows, before that as it has them for another window of the program) and,
    // inside the window, the menu bar and toolbar above the content.
    QMargins frameExtents() const;
    // The part of the window's screen (the primary screen before it shows) that windows may cover: panels
    // and docks left out.
    QRect availableArea() const;
    // Content geometry set to fitInside(wanted, frameExtents(), availableArea(), minimum size). The window
    // system tells the real size of its frame only once the window shows: the fit is then checked again, and
    // the window only ever shrinks or moves in for it.
    void placeInside(const QRect& wanted);
    // For a window about to show, while it is hidden: its native window made now, and the memory its first frame
    // is painted in taken at its present size, its pages touched on a worker meanwhile; the showing then waits
    // for neither (the window system's round trips, a fault at each page of the first paint). Nothing shows; a
    // window resized before it shows takes its memory again as it paints. Once more after a resize: again.
    void prepareFrame();
    // For a window built ahead, while it waits hidden: each of its controls of the toolkit's own kinds drawn once,
    // alone, into a scratch picture, so that the fonts, glyphs, icons and style pictures of its first frame are
    // made before it (that frame draws them again). Canvases and lists, the program's own drawing, are left out.
    // Nothing once the window shows.
    void drawControlsAhead();

    int Frame() const { return frame_; }
    void setFrame(int frame);
    bool isModalKind() const;

    // The title as set (empty, a sheet's or "Untitled": none of its own).
    QString Title() const;
    void setTitle(const QString& title);
    // What a screen reader says for the window as it comes: its title, or where it has none of its own (empty,
    // "Untitled"), the name given here (the one the menus open it by, or what it says now). The window system
    // is given the same, for the title bar, the window list and the window switcher.
    QString accessibleTitle() const;
    void setAccessibleTitle(const QString& name);
    void setAccessibleTitle(std::function<QString()> name);

    fw::Color BackColor() const { return backColor_; }
    void setBackColor(const fw::Color& c);
    bool HasBackColor() const { return hasBackColor_; }
    void setHasBackColor(bool v);
    // Picture drawn at the content's top left corner over the background colour, under Paint.
    std::shared_ptr<fw::Picture> Backdrop() const { return backdrop_; }
    void setBackdrop(std::shared_ptr<fw::Picture> picture);

    int MinWidth() const { return minW_; }
    int MinHeight() const { return minH_; }
    int MaxWidth() const { return maxW_; }
    int MaxHeight() const { return maxH_; }
    void setMinWidth(int v);
    void setMinHeight(int v);
    void setMaxWidth(int v);
    void setMaxHeight(int v);
    bool Resizeable() const { return resizeable_; }
    void setResizeable(bool v);

    bool CloseButton() const { return closeButton_; }
    void setCloseButton(bool v);
    bool MinimizeButton() const { return minimizeButton_; }
    void setMinimizeButton(bool v);
    bool MaximizeButton() const { return maximizeButton_; }
    void setMaximizeButton(bool v);

    // Full screen: the window covers its screen (menu bar included) while shown.
    bool FullScreen() const { return fullScreen_; }
    void setFullScreen(bool v);
    // The screen a full-screen window covers (null: the primary screen). The window also takes the screen's
    // geometry, so that it covers it where no window manager honours the full-screen request.
    void setFullScreenScreen(QScreen* screen) { fullScreenScreen_ = screen; }
    // Whole-window opacity, 0 (clear) to 1 (opaque), held in single precision as the old platform held it
    // (a fade in steps of 0.025 from 1 takes 41 steps to fall below 0); without a compositor it has no visible
    // effect.
    double Opacity() const { return opacity_; }
    void setOpacity(double v);
    // The mouse pointer hidden until it next moves, anywhere.
    void ObscureCursor();
    // The modifiers of the key event being handed to KeyDown or KeyUp (none outside such a call).
    Qt::KeyboardModifiers KeyModifiers() const { return keyModifiers_; }

    // While set, the window and every control in it refuse any drag and drop (from this program or others),
    // whatever they accept otherwise: a window whose document is locked against editing takes nothing in.
    bool DropsRefused() const { return dropsRefused_; }
    void setDropsRefused(bool v) { dropsRefused_ = v; }

    bool Visible() const;
    void setVisible(bool v);
    void Show();
    // Shows the window modally and returns once it is hidden or closed (a nested event loop).
    void ShowModal();
    // The same as a sheet of `parent`: only that window is blocked.
    void ShowModalWithin(fw::Window& parent);
    // The window a sheet is shown over (Show of a FrameSheet window blocks that window only); by default the
    // frontmost visible window when it shows.
    void setSheetParent(fw::Window* parent) { sheetParent_ = parent == this ? nullptr : parent; }
    // A window that had the keyboard hands it back as it hides or closes (see handKeyboardBack).
    void Hide();
    // Closes the window (CancelClose, told whether the application is quitting, may keep it open); returns
    // true when it closed.
    bool Close(bool appQuitting = false);
    // Closes every window, front to back, for the application's quit, looking at the list afresh after each
    // close (a closing window may open or close others); returns whether all closed. Each is asked first
    // (CancelClose, told the application is quitting): when one refuses, none closes. With `force` none is
    // asked, and a window that refuses its close is left open while the others close.
    static bool closeAllForQuit(bool force = false);
    // The program's modal windows up (a sheet, a movable modal window, none that stands alone), the latest shown
    // first, each closed as its close box closes it (CancelClose asked, told no quit): the end of the window
    // they stand over takes them with it. Nothing while one of the toolkit's dialogs runs over them (those go
    // first: closeDialogsThen). False when one kept itself open.
    static bool closeModalWindows();
    bool isClosed() const { return closed_; }
    // Brings the window to the front and makes it active.
    void activate();
    // The window takes the keyboard focus itself: no control of it keeps it (keys go to the window's KeyDown).
    void SetFocus();

    // A window that is no other window's (the main window, the start window, the splash, the full-screen
    // presentation): it never takes DefaultOwner as its owner.
    bool StandsAlone() const { return standsAlone_; }
    void setStandsAlone(bool v) { standsAlone_ = v; }
    // The window every other one belongs to when it shows with no owner of its own (no ServedWindow, no sheet
    // parent, no owner set that is still up): the program's main window, or its start window before a project;
    // nullptr for none. Such a window shows as that window's (setOwner, WindowOwner.h), in its middle unless
    // placed; and when a window that stands alone shows as the one DefaultOwner names, the windows still up
    // that belonged to another such window (the main window that went) become its own and stand over it.
    static std::function<Window*()> DefaultOwner;
    // The program's menu bar: DefaultOwner's, whose items over every window (MenuItem::OverEveryWindow) are
    // heard over every window and every dialog; nullptr for none.
    static fw::MenuBar* programMenuBar();
    // A menu shortcut for the key, from the window's bar, ShortcutsMenuBar or the served window's bar, else the
    // program's items over every window: true when an item took it (one that is off too).
    bool shortcutKey(QKeyEvent* e);
    // The item that road finds for the key, enabled or not; nullptr for none. Nothing is chosen.
    fw::MenuItem* shortcutItem(const QKeyEvent* e);

    // Destroy the window once it is closed (the framework owns it).
    void setDeleteOnClose(bool v) { deleteOnClose_ = v; }
    bool deleteOnClose() const { return deleteOnClose_; }

    // Fires the controls' Open events then the window's, once.
    void runOpen();
    bool opened() const { return opened_; }

    // Control registry.
    fw::Control* control(const QString& name) const;
    fw::Control* control(const QString& name, int index) const;
    int ControlCount() const { return int(controls_.size()); }
    fw::Control* Control(int i) const;
    // Elements of a control array, by index (gaps skipped).
    QList<fw::Control*> controlArray(const QString& name) const;
    // Takes ownership of a control made at run time (control array clones and the like).
    template <class T> T& own(std::unique_ptr<T> c)
    {
        T& ref = *c;
        owned_.push_back(std::move(c));
        return ref;
    }
    // Orders keyboard focus by the controls' TabIndex (creation order among equals); done when the window
    // shows, again on demand after TabIndex changes. A window that opens gives the focus to the first control
    // of that order where it is a text field or a list; a button or a box takes it from Tab only.
    void applyTabOrder();
    // The control with keyboard focus, if any.
    fw::Control* focusControl() const;

    // Null once the bar itself is gone.
    fw::MenuBar* menuBar() const;
    void setMenuBar(fw::MenuBar* bar);
    fw::Toolbar* toolbar() const;
    void setToolbar(fw::Toolbar* bar);
    // The keys of a window, in this order: a text field with the keyboard keeps what it uses but the menu's keys
    // (menuKeyFromField, FieldMenuKeys.h); the menu shortcuts; the window's own keys: Return presses its Default button and Escape its Cancel button (shown
    // and enabled ones); its KeyDown; then Escape, where nothing took it, closes the window as its close box
    // does, for a window that has one or that serves another (a palette's own close); last, in a window that
    // serves another, the keys left act there (ServedWindow). With setEscapeCloses(false) Escape is not the
    // window's own: a window whose close would end the program's work (the start window) or whose Escape does
    // nothing (the export window) ignores it, and one that serves another hands it on there as any other key.
    // A held key (KeyRepeat): its repeats reach the menu shortcuts and KeyDown as presses marked as repeats
    // (Keyboard::KeyRepeating), push no button and close nothing; KeyUp hears the key's own release only.
    bool EscapeCloses() const { return escapeCloses_; }
    void setEscapeCloses(bool v) { escapeCloses_ = v; }

    // For a window that shows no menu bar (a tool palette): the bar whose shortcuts its keys reach, asked at
    // each key (nullptr: none). A bar of the window's own wins. A window with neither (nor a served window's)
    // still obeys the keys of the items over every window (MenuItem::OverEveryWindow) of DefaultOwner's bar.
    std::function<fw::MenuBar*()> ShortcutsMenuBar;
    // For a window that serves another (a palette, a viewer of a document window): that window, asked each
    // time it shows (nullptr: none). The window then shows as its owner's (setOwner, WindowOwner.h): the window
    // manager keeps it over that window, not over a hidden window of the whole program. Showing it leaves the
    // keyboard where it is (a click into it takes it). While it is active, the keys its own KeyDown and KeyUp
    // do not take act on the served window, as if pressed there (menu shortcuts included), except while a text
    // field of its own has the keyboard (Tab still moves the focus among its controls) and except Escape,
    // which is the window's own: it closes it, never reaching the served window.
    std::function<fw::Window*()> ServedWindow;

    // Repaints the background (at the next pass of the event loop).
    void Refresh();
    // Repaints the window's content now, for a window that must show its state during work that keeps the
    // event loop waiting.
    void UpdateNow();

    // Events.
    std::function<void()> Open;
    std::function<bool(bool appQuitting)> CancelClose;  // true keeps the window open
    std::function<void()> Event_Close;
    // Run after Event_Close when the window system closed the window (its close box, the window manager's close
    // key), not the program.
    std::function<void()> ClosedByWindowSystem;
    std::function<void()> Resizing;
    std::function<void()> Resized;
    std::function<void()> Moved;
    std::function<void()> Activate;
    std::function<void()> Deactivate;
    std::function<bool(const QString& key)> KeyDown;  // true when handled
    std::function<bool(const QString& key)> KeyUp;
    // The keys held ended their holds (Keyboard::endHolds: a press in any window of the program, a reader's
    // press), before what ended them acts: what the window does at a held key's repeats ends here as its own step.
    std::function<void()> HoldsEnd;
    std::function<bool(int x, int y)> MouseDown;     // true keeps the press (MouseDrag, MouseUp follow)
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseMove;
    std::function<void(fw::Graphics& g)> Paint;
    std::function<void()> EnableMenuItems;

    // All windows that exist and are not closed, front to back (the active window first); a window built ahead
    // of its implicit instance (ImplicitInstance::buildAhead) only once it is taken.
    static QList<Window*> windows();
    static Window* frontmost();
    // Run once the window system has closed a window (its frame's close box, the window manager's close key)
    // and none of the program's windows is left on screen: with no window there is nothing left to quit from,
    // so the program assigns its quit. A window closed by the program itself never runs it.
    static std::function<void()> LastWindowClosed;
    // The window a widget belongs to.
    static Window* fromWidget(const QWidget* w);

    // Height taken by the menu bar and toolbar above the content.
    int barsHeight() const;

    // Internal: called by the frame and content widgets.
    void frameResized();
    void frameMoved();
    void frameActivated(bool active);
    bool frameCloseRequested();  // false keeps it open
    // `covered`: what canvases over the content cover on screen in this pass, left out.
    void paintContent(QWidget* target, const QRegion& covered);
    bool contentMouse(QMouseEvent* e);
    bool contentKey(QKeyEvent* e, bool press);
    // A key pressed or let go in this window that goes to the window it serves (ServedWindow); true when taken.
    bool keyToServed(QKeyEvent* e);
    // The bar whose shortcuts the window's keys reach; `overEveryWindowOnly` says whether only its items over every
    // window count (the program's bar, for a window with none of its own).
    fw::MenuBar* shortcutBar(bool& overEveryWindowOnly) const;
    void layoutFrame();

protected:
    void dropAcceptanceChanged() override;
    QWidget* dropWidget() const override;

private:
    friend class fw::Control;
    friend bool setOwner(Window& w, Window& owner);
    void registerControl(fw::Control* c);
    void unregisterControl(fw::Control* c);
    void applyFlags();
    void applySizeLimits();
    void quitModalLoops();
    void resizeFrameToContent();
    void noteClosed();
    void attachSheetTo(fw::Window* parent);
    void showFrame(bool modal);
    void checkPlacement();
    void awaitFrameExtents();
    void handKeyboardBack();
    // Takes DefaultOwner as its owner where it has none (see DefaultOwner).
    void takeDefaultOwner();
    // The windows left up by a window that stood alone and went become this one's.
    void adoptLeftWindows();
    // The window ServedWindow names while it exists (nullptr otherwise).
    Window* servedNow() const;
    // The window's own keys (see EscapeCloses): its Default or Cancel button before its KeyDown, Escape's close
    // after it; true when taken.
    bool buttonKey(QKeyEvent* e);
    bool escapeClose(QKeyEvent* e);

    WindowFrameWidget* frame_w_ = nullptr;
    WindowContentWidget* content_ = nullptr;
    QString title_;
    std::function<QString()> accessibleTitle_;
    int frame_ = FrameDocument;
    int width_ = 300, height_ = 300;
    int notifiedW_ = 300, notifiedH_ = 300;
    bool positionSet_ = false;
    int left_ = 0, top_ = 0;
    bool placementArmed_ = false, placing_ = false;
    fw::Color backColor_ = fw::Color(255, 255, 255);
    bool hasBackColor_ = false;
    std::shared_ptr<fw::Picture> backdrop_;
    int minW_ = 64, minH_ = 64, maxW_ = 32000, maxH_ = 32000;
    bool resizeable_ = true;
    bool fullScreen_ = false;
    QScreen* fullScreenScreen_ = nullptr;
    float opacity_ = 1.0f;
    Qt::KeyboardModifiers keyModifiers_;
    bool dropsRefused_ = false;
    bool escapeCloses_ = true;
    bool standsAlone_ = false;
    bool closeButton_ = true, minimizeButton_ = true, maximizeButton_ = true;
    bool opened_ = false, closed_ = false, closing_ = false;
    bool deleteOnClose_ = false;
    bool mousePressed_ = false;
    std::vector<fw::Control*> controls_;
    QHash<QString, QList<fw::Control*>> byName_;  // lower-case name
    std::vector<std::unique_ptr<fw::Control>> owned_;
    fw::MenuBar* menuBar_ = nullptr;
    QPointer<QWidget> menuBarWidget_;
    fw::Toolbar* toolbar_ = nullptr;
    QPointer<QWidget> toolbarWidget_;
    std::vector<QEventLoop*> modalLoops_;
    fw::Window* sheetParent_ = nullptr;  // checked against the live windows before use
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The touching of the first frame's pages under way (prepareFrame); let go, it ends first.
    std::shared_ptr<void> pagesAvance_;

public:
    // Internal: hooks run when the window closes (the implicit instance forgets it).
    std::vector<std::function<void()>> closedHooks;
    // Internal: built ahead and not yet taken by its implicit instance.
    bool builtAhead = false;
};

// The implicit instance of a window class: `instance()` creates it hidden on first use, runs its Open event
// and returns it; `isOpen()` asks without creating; closing it destroys it, so the next `instance()` builds a
// new one. Use it by putting FW_IMPLICIT_INSTANCE(WinX) in the class body.
//
// `buildAhead()` builds the window now, hidden and not open, for a window long to build that the user is known
// to wait for soon: the next `instance()` takes it and only runs its Open. Its construction must then not
// depend on the moment (what the Open reads, it reads when taken). Until taken it is no window of the program:
// `isOpen()` is false and Window::windows() leaves it out. `dropAhead()` destroys one that was not taken.
template <class T>
class ImplicitInstance {
public:
    static T& get()
    {
        if (!ptr_) {
            T* w = std::exchange(ahead_, nullptr);
            if (!w) w = build();
            w->builtAhead = false;
            ptr_ = w;
            w->setDeleteOnClose(true);
            w->closedHooks.push_back([w] {
                if (ptr_ == w)
                    ptr_ = nullptr;
            });
            w->runOpen();
        }
        return *ptr_;
    }
    static bool isOpen() { return ptr_ != nullptr; }
    static T* peek() { return ptr_; }

    static void buildAhead()
    {
        if (ptr_ || ahead_) return;
        T* w = build();
        w->builtAhead = true;
        ahead_ = w;
    }
    static bool builtAhead() { return ahead_ != nullptr; }
    // The window built ahead and not yet taken (nullptr when none).
    static T* peekAhead() { return ahead_; }
    static void dropAhead() { delete std::exchange(ahead_, nullptr); }

private:
    static T* build()
    {
        // The window's own construction can not reach its implicit instance (it does not exist yet).
        if (building_)
            qFatal("implicit instance used while its window is being built");
        building_ = true;
        T* w = nullptr;
        try {
            w = new T();
        } catch (...) {
            building_ = false;
            throw;
        }
        building_ = false;
        return w;
    }

    static inline T* ptr_ = nullptr;
    static inline T* ahead_ = nullptr;
    static inline bool building_ = false;
};

}  // namespace fw

#define FW_IMPLICIT_INSTANCE(Cls)                                             \
public:                                                                       \
    static Cls& instance() { return ::fw::ImplicitInstance<Cls>::get(); }     \
    static bool isOpen() { return ::fw::ImplicitInstance<Cls>::isOpen(); }    \
                                                                              \
private:
