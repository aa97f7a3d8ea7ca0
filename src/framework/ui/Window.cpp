#include "framework/ui/Window.h"

#include "framework/core/ColorQt.h"
#include "framework/ui/Accessible.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Control.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Toolbar.h"
#include "framework/ui/WindowOwner.h"
#include "framework/ui/WindowSystemClose.h"
#include "framework/ui/WindowSystemKeyboard.h"
#include "framework/threads/ThreadWork.h"
#include "framework/threads/WorkerPool.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QFocusEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace fw {

namespace {

// Every live window, oldest first.
std::vector<Window*>& allWindows()
{
    static std::vector<Window*> list;
    return list;
}

// Each window shown within another, with that owner (showWithin); both leave when either goes.
std::vector<std::pair<Window*, Window*>>& ownedWindows()
{
    static std::vector<std::pair<Window*, Window*>> list;
    return list;
}

// Windows by their last activation, the latest first.
std::vector<Window*>& activationOrder()
{
    static std::vector<Window*> list;
    return list;
}

// The window whose Activate ran last and whose Deactivate has not run yet.
Window*& activeWindowNow()
{
    static Window* w = nullptr;
    return w;
}

// Deletes a closed window once control is back in the event loop that closed it.
class WindowReaper : public QObject {
public:
    explicit WindowReaper(Window* w) : w_(w) {}
    ~WindowReaper() override { delete w_; }

private:
    Window* w_;
};

// The title handed to the window system: the name a reader hears (accessibleTitle), so that the title bar, the
// window list and the window switcher name the window as a reader does. A window with no name at all gets a
// single space, an empty title bar (an empty title would get one of the window system's: the program's name).
QString windowSystemTitle(const QString& name)
{
    return name.trimmed().isEmpty() ? QStringLiteral(" ") : name;
}

// Defined with the raising below.
void raiseOwned(const Window* owner);
void raiseModalOver(bool activate);

// Keys pressed in a window that serves another go there (Window::keyToServed), seen before the control with
// the focus takes them.
// The control Tab (or Shift+Tab) last gave the keyboard to, while it keeps it.
QPointer<QWidget>& tabbedTo()
{
    static QPointer<QWidget> w;
    return w;
}

class ServedKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && o->isWidgetType()) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            tabbedTo() = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ? static_cast<QWidget*>(o) : nullptr;
            return false;
        }
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !o->isWidgetType())
            return false;
        Window* w = Window::fromWidget(static_cast<QWidget*>(o));
        return w && w->ServedWindow && w->keyToServed(static_cast<QKeyEvent*>(e));
    }
};

void installServedKeys()
{
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    installed = true;
    qApp->installEventFilter(new ServedKeys(qApp));
    followWindowSystemKeyboard();
    // A modal window at work (an import, an export) holds the others' input, but not the window system's close
    // of one of them (the main window's close box): that close ends the work at its next whole step, as the
    // quit does, and is carried out once it has (the window's own close waits for the work).
    // A dialog of the toolkit (a message box, a chooser, the print dialog) holds it as well: the dialog goes as
    // its Cancel makes it go, and the close follows once its caller has had that answer.
    // A modal window of the program's (a sheet over it, a movable modal window) holds it too: the close takes
    // it along, closed as its close box closes it, then closes the window it stood over.
    // Only the main window's: another's close is dropped as the toolkit drops it.
    hearClosesOfBlockedWindows([](QWindow* cible) {
        QWindow* modale = QGuiApplication::modalWindow();
        Window* principale = Window::DefaultOwner ? Window::DefaultOwner() : nullptr;
        if (!modale || modale == cible || !principale || !principale->widget() ||
            principale->widget()->windowHandle() != cible)
            return false;
        const auto fermer = [cadre = QPointer<QWidget>(principale->widget())] {
            if (cadre)
                cadre->close();
        };
        if (closeDialogsThen(fermer))
            return true;
        const Window* par = nullptr;
        for (Window* w : Window::windows())
            if (w->widget()->windowHandle() == modale)
                par = w;
        if (ThreadWork::count() == 0 && (!par || par->StandsAlone()))
            return false;
        // The work under way ends first, its windows left to it (the window's close waits for it).
        QTimer::singleShot(0, principale->widget(), [fermer] {
            if (ThreadWork::count() > 0 || Window::closeModalWindows())
                fermer();
        });
        return true;
    });
}

}  // namespace

namespace {

// Whether some of a widget lies inside every widget it is placed in, up to its window: a control an old window
// keeps past its edge lies out of sight.
bool enVue(const QWidget* w)
{
    QRect r = w->rect();
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        if (!parent)
            break;
        // A page scrolled inside its panel brings the control into sight as it takes the keyboard.
        if (isScrolledPage(parent))
            return enVue(parent);
        r = r.translated(p->pos()) & parent->rect();
        if (r.isEmpty())
            return false;
    }
    return true;
}

}  // namespace

class WindowFrameWidget : public QWidget {
public:
    explicit WindowFrameWidget(Window* w) : QWidget(nullptr), win(w)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        // Its background is painted by paintEvent, which leaves out what the content covers. The toolkit counts
        // the window as opaque either way, so no repaint goes elsewhere.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    Window* win;
    bool blocked = false;  // a modal window (a sheet over it, a dialog) holds its input

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The window background the toolkit lays, as it lays it, but not under the content where it is painted
        // on the window's surface: the content lays its own colour over its whole rectangle in the same pass.
        QRegion r = e->region();
        QBackingStore* store = backingStore();
        if (store && redirected(nullptr) == store->paintDevice() && win->content() && win->content()->isVisible())
            r -= win->content()->geometry();
        if (r.isEmpty())
            return;
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setClipRegion(r);
        p.fillRect(rect(), palette().brush(QPalette::Window));
    }
    void resizeEvent(QResizeEvent*) override { win->frameResized(); }
    void moveEvent(QMoveEvent*) override { win->frameMoved(); }
    bool focusNextPrevChild(bool next) override
    {
        // Tab and Shift+Tab pass over the controls out of sight, which the user could not see take the keys: they
        // are no stops of the toolkit's order for this move.
        std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> horsDeVue;
        for (QWidget* w : findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->window() == this && !enVue(w))
                horsDeVue.emplace_back(w, w->focusPolicy());
        for (auto& [w, politique] : horsDeVue)
            w->setFocusPolicy(Qt::NoFocus);
        const bool pris = QWidget::focusNextPrevChild(next);
        // In their order, a widget before those inside it (a focus proxy takes its widget's policy).
        for (auto& [w, politique] : horsDeVue)
            if (w)
                w->setFocusPolicy(politique);
        return pris;
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (win->frameCloseRequested())
            e->accept();
        else
            e->ignore();
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::ActivationChange)
            win->frameActivated(isActiveWindow());
        QWidget::changeEvent(e);
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (e->type() == QEvent::WindowUnblocked)
            blocked = false;
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!win->contentKey(e, true))
            QWidget::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!win->contentKey(e, false))
            QWidget::keyReleaseEvent(e);
    }
};

class WindowContentWidget : public QWidget {
public:
    WindowContentWidget(Window* w, QWidget* parent) : QWidget(parent), win(w)
    {
        setMouseTracking(true);
        // A click on the background leaves the keyboard focus where it is, as on the old windows.
        setFocusPolicy(Qt::NoFocus);
    }
    Window* win;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Canvases over the content that lay their own pixels paint there in this same pass.
        const QRegion covered = Canvas::coveredOver(this, redirected(nullptr), e->region());
        if (!covered.isEmpty() && (e->region() - covered).isEmpty())
            return;
        win->paintContent(this, covered);
    }
    // The background draws nothing of the keyboard's focus: taking it or letting it go repaints nothing (the
    // toolkit would repaint the whole window, its controls with it).
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!win->contentMouse(e))
            QWidget::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!win->contentMouse(e))
            QWidget::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!win->contentMouse(e))
            QWidget::mouseReleaseEvent(e);
    }
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            if (win->DropsRefused()) {
                e->ignore();
                return true;
            }
            if (win->acceptsAnyDrop() && win->handleDragEvent(e))
                return true;
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }
};

Window::Window(int frame) : frame_(frame)
{
    // The rule is there before the frame is described (the first window is made before any control).
    accessibility::install();
    frame_w_ = new WindowFrameWidget(this);
    content_ = new WindowContentWidget(this, frame_w_);
    frame_w_->setWindowTitle(windowSystemTitle(accessibleTitle()));
    applyFlags();
    applySizeLimits();
    resizeFrameToContent();
    allWindows().push_back(this);
    installServedKeys();
    // Its frame and content are the window's from now on (their items asked for while it was made were not).
    accessibility::adopt(frame_w_);
}

Window::~Window()
{
    *alive_ = false;
    if (activeWindowNow() == this)
        activeWindowNow() = nullptr;
    quitModalLoops();
    noteClosed();
    auto& all = allWindows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    auto& order = activationOrder();
    order.erase(std::remove(order.begin(), order.end(), this), order.end());
    for (Window* w : all)
        if (w->sheetParent_ == this)
            w->sheetParent_ = nullptr;
    auto& owned = ownedWindows();
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [this](const auto& p) { return p.first == this || p.second == this; }),
                owned.end());
    owned_.clear();
    for (fw::Control* c : controls_)
        c->detachFromWindow();
    controls_.clear();
    byName_.clear();
    delete frame_w_;
}

QWidget* Window::widget() const
{
    return frame_w_;
}

std::unique_ptr<DragItem> Window::NewDragItem(int x, int y, int width, int height)
{
    return std::make_unique<DragItem>(content(), x, y, width, height);
}

QWidget* Window::content() const
{
    return content_;
}

int Window::barsHeight() const
{
    int h = 0;
    if (menuBarWidget_ && !menuBarWidget_->isHidden())
        h += menuBarWidget_->sizeHint().height();
    if (toolbarWidget_ && !toolbarWidget_->isHidden())
        h += toolbarWidget_->sizeHint().height();
    return h;
}

void Window::layoutFrame()
{
    int y = 0;
    const int w = frame_w_->width();
    if (menuBarWidget_ && !menuBarWidget_->isHidden()) {
        int h = menuBarWidget_->sizeHint().height();
        menuBarWidget_->setGeometry(0, y, w, h);
        y += h;
    }
    if (toolbarWidget_ && !toolbarWidget_->isHidden()) {
        int h = toolbarWidget_->sizeHint().height();
        toolbarWidget_->setGeometry(0, y, w, h);
        y += h;
    }
    content_->setGeometry(0, y, w, std::max(0, frame_w_->height() - y));
}

void Window::resizeFrameToContent()
{
    applySizeLimits();
    const int bars = barsHeight();
    if (positionSet_)
        frame_w_->setGeometry(left_, top_ - bars, width_, height_ + bars);
    else
        frame_w_->resize(width_, height_ + bars);
    layoutFrame();
    frameResized();
}

void Window::frameResized()
{
    layoutFrame();
    width_ = content_->width();
    height_ = content_->height();
    if (width_ == notifiedW_ && height_ == notifiedH_)
        return;
    notifiedW_ = width_;
    notifiedH_ = height_;
    for (fw::Control* c : controls_)
        c->applyAnchors(width_, height_);
    if (Resizing)
        Resizing();
    if (Resized)
        Resized();
    checkPlacement();
}

void Window::frameMoved()
{
    if (frame_w_->isVisible()) {
        QPoint p = frame_w_->geometry().topLeft();
        left_ = p.x();
        top_ = p.y() + barsHeight();
    }
    if (Moved)
        Moved();
    checkPlacement();
}

void Window::frameActivated(bool active)
{
    // Qt may tell the new window before the old one; the old framework deactivates first.
    Window*& now = activeWindowNow();
    if (active) {
        if (now == this)
            return;
        if (Window* old = now) {
            now = nullptr;
            if (old->Deactivate)
                old->Deactivate();
        }
        now = this;
        auto& order = activationOrder();
        order.erase(std::remove(order.begin(), order.end(), this), order.end());
        order.insert(order.begin(), this);
        // Its own windows over it again, whatever made it active (the window system may stack it after), and
        // the modal window over them all: a click on a window it blocks (a palette under a sheet) brought that
        // window to the front, and the keyboard goes back to the modal window.
        raiseOwned(this);
        raiseModalOver(frame_w_->blocked);
        if (Activate)
            Activate();
    } else if (now == this) {
        now = nullptr;
        if (Deactivate)
            Deactivate();
    }
}

int Window::Left() const
{
    if (frame_w_->isVisible())
        return frame_w_->geometry().x();
    return left_;
}

int Window::Top() const
{
    if (frame_w_->isVisible())
        return frame_w_->geometry().y() + barsHeight();
    return top_;
}

void Window::setLeft(int v)
{
    if (!positionSet_)
        top_ = Top();
    left_ = v;
    positionSet_ = true;
    resizeFrameToContent();
}

void Window::setTop(int v)
{
    if (!positionSet_)
        left_ = Left();
    top_ = v;
    positionSet_ = true;
    resizeFrameToContent();
}

void Window::setWidth(int v)
{
    setSize(v, height_);
}

void Window::setHeight(int v)
{
    setSize(width_, v);
}

void Window::setSize(int w, int h)
{
    width_ = std::clamp(w, minW_, std::max(minW_, maxW_));
    height_ = std::clamp(h, minH_, std::max(minH_, maxH_));
    if (positionSet_ || frame_w_->isVisible()) {
        left_ = Left();
        top_ = Top();
        positionSet_ = true;
    }
    resizeFrameToContent();
}

void Window::setBounds(int left, int top, int width, int height)
{
    // The size within the limits, at the position asked (setSize keeps where the window is now).
    width_ = std::clamp(width, minW_, std::max(minW_, maxW_));
    height_ = std::clamp(height, minH_, std::max(minH_, maxH_));
    left_ = left;
    top_ = top;
    positionSet_ = true;
    resizeFrameToContent();
}

QRect fitInside(const QRect& wanted, const QMargins& frame, const QRect& area, const QSize& minimum)
{
    const int roomW = area.width() - frame.left() - frame.right();
    const int roomH = area.height() - frame.top() - frame.bottom();
    const int w = std::max(minimum.width(), std::min(wanted.width(), roomW));
    const int h = std::max(minimum.height(), std::min(wanted.height(), roomH));
    // The frame's right or bottom edge pulled in first, then its left or top edge, which wins.
    const auto place = [](int at, int size, int before, int after, int start, int length) {
        at = std::min(at, start + length - after - size);
        return std::max(at, start + before);
    };
    return QRect(place(wanted.x(), w, frame.left(), frame.right(), area.x(), area.width()),
                 place(wanted.y(), h, frame.top(), frame.bottom(), area.y(), area.height()), w, h);
}

QMargins Window::frameExtents() const
{
    QMargins deco;
    if (const QWindow* mine = frame_w_->windowHandle(); mine && frame_w_->isVisible())
        deco = mine->frameMargins();
    if (deco.isNull())
        for (const Window* w : allWindows())
            if (w != this && w->Visible() && w->frame_ == FrameDocument)
                if (const QWindow* other = w->widget()->windowHandle(); other && !other->frameMargins().isNull()) {
                    deco = other->frameMargins();
                    break;
                }
    return deco + QMargins(0, barsHeight(), 0, 0);
}

QRect Window::availableArea() const
{
    const QScreen* screen = frame_w_->isVisible() && frame_w_->screen() ? frame_w_->screen()
                                                                        : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void Window::placeInside(const QRect& wanted)
{
    const QRect r = fitInside(wanted, frameExtents(), availableArea(), QSize(minW_, minH_));
    setBounds(r.x(), r.y(), r.width(), r.height());
    placementArmed_ = true;
    if (frame_w_->isVisible())
        checkPlacement();
}

// Once shown, the frame the window system really drew: while the check is armed, every move and resize of
// the frame (the window system decorating it, a panel appearing) pulls the window in again, never out; it
// disarms itself once the window system's frame is known, or soon after the window shows.
void Window::checkPlacement()
{
    if (!placementArmed_ || placing_ || !frame_w_->isVisible() || fullScreen_)
        return;
    const QWindow* mine = frame_w_->windowHandle();
    const bool known = mine && !mine->frameMargins().isNull();
    const QRect now(Left(), Top(), width_, height_);
    const QRect r = fitInside(now, frameExtents(), availableArea(), QSize(minW_, minH_));
    if (r != now) {
        placing_ = true;
        setBounds(r.x(), r.y(), r.width(), r.height());
        placing_ = false;
    }
    if (known)
        placementArmed_ = false;
}

// A window manager draws its frame around the content where the content was asked to be: the content neither
// moves nor changes size, so no event tells that the frame is known. It is asked again for a while after the
// window shows (without a window manager it never comes).
void Window::awaitFrameExtents()
{
    auto* timer = new QTimer(frame_w_);
    timer->setInterval(20);
    auto deadline = std::make_shared<QDeadlineTimer>(2000);
    QObject::connect(timer, &QTimer::timeout, frame_w_, [this, timer, deadline] {
        checkPlacement();
        if (placementArmed_ && !deadline->hasExpired())
            return;
        placementArmed_ = false;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

void Window::setFrame(int frame)
{
    frame_ = frame;
    frame_w_->setWindowTitle(windowSystemTitle(accessibleTitle()));
    applyFlags();
}

bool Window::isModalKind() const
{
    return frame_ == FrameMovableModal || frame_ == FrameModalDialog || frame_ == FramePlainBox ||
           frame_ == FrameShadowedBox || frame_ == FrameSheet;
}

void Window::applyFlags()
{
    Qt::WindowFlags f;
    switch (frame_) {
    case FrameMovableModal:
    case FrameModelessDialog:
        f = Qt::Dialog;
        break;
    case FrameModalDialog:
    case FramePlainBox:
    case FrameShadowedBox:
        f = Qt::Dialog | Qt::FramelessWindowHint;
        break;
    case FrameFloating:
        f = Qt::Tool;
        break;
    case FrameGlobalFloating:
        f = Qt::Tool | Qt::WindowStaysOnTopHint;
        break;
    case FrameSheet:
        f = Qt::Sheet;
        break;
    default:
        // The window system keeps a window over its owner only where it is told which that is (its
        // transient-for), and it is told so of a dialog, not of a plain document window.
        f = ownerOf(*this) ? Qt::Dialog : Qt::Window;
        break;
    }
    if (!(f & Qt::FramelessWindowHint)) {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (closeButton_)
            f |= Qt::WindowCloseButtonHint;
        if (minimizeButton_ && frame_ == FrameDocument)
            f |= Qt::WindowMinimizeButtonHint;
        if (maximizeButton_ && resizeable_ && frame_ == FrameDocument)
            f |= Qt::WindowMaximizeButtonHint;
    }
    const bool wasVisible = frame_w_->isVisible();
    frame_w_->setWindowFlags(f);
    if (wasVisible)
        frame_w_->show();
}

void Window::applySizeLimits()
{
    const int bars = barsHeight();
    if (resizeable_) {
        frame_w_->setMinimumSize(minW_, minH_ + bars);
        frame_w_->setMaximumSize(std::max(minW_, maxW_), std::max(minH_, maxH_) + bars);
    } else {
        frame_w_->setMinimumSize(width_, height_ + bars);
        frame_w_->setMaximumSize(width_, height_ + bars);
    }
}

QString Window::Title() const
{
    return title_;
}

QString Window::accessibleTitle() const
{
    if (!title_.trimmed().isEmpty() && title_ != QLatin1String("Untitled")) return title_;
    return accessibleTitle_ ? accessibleTitle_() : QString();
}

void Window::setAccessibleTitle(const QString& name)
{
    accessibleTitle_ = [name] { return name; };
    frame_w_->setWindowTitle(windowSystemTitle(accessibleTitle()));
}

void Window::setAccessibleTitle(std::function<QString()> name)
{
    accessibleTitle_ = std::move(name);
    frame_w_->setWindowTitle(windowSystemTitle(accessibleTitle()));
}

void Window::setTitle(const QString& title)
{
    title_ = title;
    frame_w_->setWindowTitle(windowSystemTitle(accessibleTitle()));
}

void Window::setBackColor(const fw::Color& c)
{
    backColor_ = c;
    content_->update();
}

void Window::setHasBackColor(bool v)
{
    hasBackColor_ = v;
    content_->update();
}

void Window::setBackdrop(std::shared_ptr<fw::Picture> picture)
{
    backdrop_ = std::move(picture);
    content_->update();
}

void Window::setMinWidth(int v)
{
    minW_ = std::max(0, v);
    setSize(width_, height_);
}
void Window::setMinHeight(int v)
{
    minH_ = std::max(0, v);
    setSize(width_, height_);
}
void Window::setMaxWidth(int v)
{
    maxW_ = std::max(0, v);
    setSize(width_, height_);
}
void Window::setMaxHeight(int v)
{
    maxH_ = std::max(0, v);
    setSize(width_, height_);
}

void Window::setResizeable(bool v)
{
    resizeable_ = v;
    applySizeLimits();
    applyFlags();
}

void Window::setCloseButton(bool v)
{
    closeButton_ = v;
    applyFlags();
}
void Window::setMinimizeButton(bool v)
{
    minimizeButton_ = v;
    applyFlags();
}
void Window::setMaximizeButton(bool v)
{
    maximizeButton_ = v;
    applyFlags();
}

void Window::setFullScreen(bool v)
{
    fullScreen_ = v;
    if (!frame_w_->isVisible())
        return;
    if (v)
        frame_w_->showFullScreen();
    else
        frame_w_->showNormal();
    frameResized();
}

void Window::prepareFrame()
{
    if (frame_w_->isVisible())
        return;
    frame_w_->winId();
    QBackingStore* store = frame_w_->backingStore();
    if (!store)
        return;
    const QSize taille = frame_w_->size();
    if (store->size() != taille)
        store->resize(taille);
    QPaintDevice* surface = store->paintDevice();
    if (!surface || surface->devType() != QInternal::Image)
        return;
    const QImage* image = static_cast<const QImage*>(surface);
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto debut = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t fin = debut + std::uintptr_t(image->sizeInBytes());
    if (page <= 0 || fin <= debut)
        return;
    const std::uintptr_t premiere = debut & ~std::uintptr_t(page - 1);
    // Asked of the system, not written: the pages may go (the window resized or closed meanwhile) without harm,
    // the request then failing. In parts, with a pause between them: each request holds the address space's
    // lock, which a thread that maps or unmaps memory meanwhile (a fiber's stack going) would otherwise wait
    // for until the last part.
    const std::uintptr_t part = std::uintptr_t(page) * 256;
    auto t = std::make_shared<fw::Task<void>>(fw::WorkerPool::instance().submit([premiere, fin, part] {
        for (std::uintptr_t p = premiere; p < fin; p += part) {
            if (p != premiere)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            if (::madvise(reinterpret_cast<void*>(p), std::min(part, fin - p), MADV_POPULATE_WRITE) != 0)
                return;
        }
    }));
    pagesAvance_ = std::move(t);
}

void Window::drawControlsAhead()
{
    if (frame_w_->isVisible())
        return;
    // The frame's own format where it has its memory already: the glyphs are kept per format.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (QBackingStore* store = frame_w_->backingStore())
        if (QPaintDevice* d = store->paintDevice(); d && d->devType() == QInternal::Image)
            format = static_cast<const QImage*>(d)->format();
    const auto dessinParLeProgramme = [this](const QWidget* w) {
        if (w == content_)
            return true;
        for (const QWidget* p = w; p && p != frame_w_; p = p->parentWidget()) {
            const fw::Control* c = fw::Control::fromWidget(p);
            if (c && (dynamic_cast<const ListBox*>(c) || (p == w && dynamic_cast<const Canvas*>(c))))
                return true;
        }
        return false;
    };
    QImage page;
    for (QWidget* w : frame_w_->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(frame_w_) || w->size().isEmpty() || dessinParLeProgramme(w))
            continue;
        const QSize taille = w->size().boundedTo(QSize(4096, 4096));
        if (page.width() < taille.width() || page.height() < taille.height())
            page = QImage(page.size().expandedTo(taille), format);
        QPainter p(&page);
        w->render(&p, QPoint(), QRegion(), QWidget::RenderFlags());
    }
}

void Window::setOpacity(double v)
{
    opacity_ = std::clamp(float(v), 0.0f, 1.0f);
    frame_w_->setWindowOpacity(opacity_);
}

namespace {

// Takes the pointer back at its first move, wherever it moves.
class PointeurCache : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::HoverMove) rendre();
        return QObject::eventFilter(o, e);
    }
    void cacher()
    {
        if (cache_) return;
        cache_ = true;
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        qApp->installEventFilter(this);
    }
    void rendre()
    {
        if (!cache_) return;
        cache_ = false;
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
    }

private:
    bool cache_ = false;
};

PointeurCache& pointeurCache()
{
    static PointeurCache* p = new PointeurCache(qApp);
    return *p;
}

}  // namespace

void Window::ObscureCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) pointeurCache().cacher();
}

bool Window::Visible() const
{
    return frame_w_->isVisible();
}

void Window::setVisible(bool v)
{
    if (v)
        Show();
    else
        Hide();
}

namespace {
// The offscreen platform (tests, CI) cannot raise windows and says so on every call.
void raiseFrame(QWidget* w, bool activate = true)
{
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (canRaise)
        w->raise();
    if (activate)
        w->activateWindow();
}

// Without a window manager nothing keeps a window above the one it belongs to: it comes back over it each time
// its owner comes to the front.
void raiseOwned(const Window* owner)
{
    const std::vector<std::pair<Window*, Window*>> owned = ownedWindows();
    for (const auto& [w, o] : owned)
        if (o == owner && w->Visible()) {
            raiseFrame(w->widget(), w->widget()->isModal());
            raiseOwned(w);
        }
}

// The modal window shown last, over every window: nothing the user can reach covers what holds the input,
// but for the windows it owns (those its own menu bar opened), which its modality lets through and which stay
// over it.
void raiseModalOver(bool activate)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    raiseFrame(modal->window(), activate);
    if (const Window* w = Window::fromWidget(modal))
        raiseOwned(w);
}
}  // namespace

Window* ownerOf(const Window& w)
{
    for (const auto& [mine, owner] : ownedWindows())
        if (mine == &w)
            return owner;
    return nullptr;
}

bool setOwner(Window& w, Window& owner)
{
    for (const Window* o = &owner; o; o = ownerOf(*o))
        if (o == &w)
            return false;
    auto& owned = ownedWindows();
    owned.erase(std::remove_if(owned.begin(), owned.end(), [&w](const auto& p) { return p.first == &w; }),
                owned.end());
    owned.emplace_back(&w, &owner);
    // A document window becomes a dialog (before its native window is made: the change makes it anew).
    if ((w.widget()->windowFlags() & Qt::WindowType_Mask) == Qt::Window)
        w.applyFlags();
    // Its transient parent: the window manager keeps it over its owner and centres it there.
    w.widget()->winId();
    owner.widget()->winId();
    if (QWindow* mine = w.widget()->windowHandle())
        mine->setTransientParent(owner.widget()->windowHandle());
    return true;
}

void showWithin(Window& w, Window& owner, std::optional<QPoint> at, bool activate)
{
    if (w.isClosed() || !setOwner(w, owner))
        return;
    const QPoint coin = at ? *at
                           : QPoint(owner.Left() + (owner.Width() - w.Width()) / 2,
                                    owner.Top() + (owner.Height() - w.Height()) / 2);
    w.setLeft(coin.x());
    w.setTop(coin.y());
    w.Show();
    if (activate)
        w.activate();
}

void Window::attachSheetTo(fw::Window* parent)
{
    // A sheet belongs to a window (its transient parent, not its owner: either may be destroyed first).
    if (!parent || parent == this)
        return;
    frame_w_->winId();
    parent->widget()->winId();
    if (QWindow* mine = frame_w_->windowHandle())
        mine->setTransientParent(parent->widget()->windowHandle());
}

Window* Window::servedNow() const
{
    Window* served = ServedWindow ? ServedWindow() : nullptr;
    return served && served != this && !served->isClosed() ? served : nullptr;
}

std::function<Window*()> Window::DefaultOwner;

void Window::takeDefaultOwner()
{
    if (const Window* o = ownerOf(*this); o && !o->closed_ && o->Visible())
        return;
    Window* d = DefaultOwner ? DefaultOwner() : nullptr;
    if (!d || d == this || d->closed_ || !d->Visible() || !setOwner(*this, *d))
        return;
    // Where no window manager places it, it would open at the screen's corner, over the owner's menu bar.
    if (!positionSet_) {
        setLeft(d->Left() + (d->Width() - Width()) / 2);
        setTop(d->Top() + (d->Height() - Height()) / 2);
    }
}

void Window::adoptLeftWindows()
{
    if (!DefaultOwner || DefaultOwner() != this)
        return;
    for (Window* w : windows()) {
        if (w == this || w->standsAlone_ || w->frame_ == FrameSheet || !w->Visible())
            continue;
        const Window* o = ownerOf(*w);
        if (!o || (o != this && o->standsAlone_))
            setOwner(*w, *this);
    }
}

void Window::showFrame(bool modal)
{
    // A name that says what the window says now (a waiting box's text) is given as it shows.
    frame_w_->setWindowTitle(windowSystemTitle(accessibleTitle()));
    Window* served = servedNow();
    if (served)
        setOwner(*this, *served);
    else if (standsAlone_)
        adoptLeftWindows();
    else if (frame_ != FrameSheet && !(modal && sheetParent_))
        takeDefaultOwner();
    // A window that serves another leaves the keyboard there when it shows (the window manager is told so too).
    const bool quiet = served && !modal && frame_ != FrameSheet;
    frame_w_->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    // Nor does a click on it later put the keyboard into its first text field: the focus is on its background
    // until the user clicks a control.
    if (quiet)
        content_->setFocus(Qt::OtherFocusReason);
    if (frame_ == FrameSheet || (modal && sheetParent_)) {
        if (!sheetParent_)
            for (Window* w : windows())
                if (w != this && w->Visible()) {
                    sheetParent_ = w;
                    break;
                }
        attachSheetTo(sheetParent_);
        frame_w_->setWindowModality(sheetParent_ ? Qt::WindowModal : Qt::ApplicationModal);
        // Hung from its window's top, in the middle, unless placed: where no window manager places it, it
        // would open at the screen's corner.
        if (sheetParent_ && !positionSet_) {
            setLeft(sheetParent_->Left() + (sheetParent_->Width() - Width()) / 2);
            setTop(sheetParent_->Top());
        }
    } else if (modal || isModalKind()) {
        frame_w_->setWindowModality(Qt::ApplicationModal);
    }
    resizeFrameToContent();
    applyTabOrder();
    if (fullScreen_) {
        // Without a window manager the full-screen state is not honoured: the screen's geometry covers it.
        QScreen* s = fullScreenScreen_ ? fullScreenScreen_ : QGuiApplication::primaryScreen();
        if (s) {
            frame_w_->winId();
            if (QWindow* h = frame_w_->windowHandle())
                h->setScreen(s);
            frame_w_->setGeometry(s->geometry());
        }
        frame_w_->showFullScreen();
    } else {
        frame_w_->show();
    }
    // The toolkit posts an update of each widget shown for the loop's next turn; the window system's first
    // exposure, handled before that turn when the window shows from within one, would paint the frame and the
    // updates then all of it again. Taken now, they go into the first frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    raiseFrame(frame_w_, !quiet);
    raiseOwned(this);
    frameResized();
    if (placementArmed_) {
        checkPlacement();
        if (placementArmed_)
            awaitFrameExtents();
    }
}

void Window::Show()
{
    if (closed_)
        return;
    runOpen();
    if (closed_)  // Open may close it
        return;
    if (!frame_w_->isVisible())
        showFrame(false);
    else {
        raiseFrame(frame_w_, !servedNow());
        raiseOwned(this);
    }
}

void Window::ShowModalWithin(fw::Window& parent)
{
    if (&parent != this)
        sheetParent_ = &parent;
    ShowModal();
}

void Window::ShowModal()
{
    if (closed_)
        return;
    runOpen();
    if (closed_)
        return;
    if (!frame_w_->isVisible())
        showFrame(true);
    std::weak_ptr<bool> alive = alive_;
    QEventLoop loop;
    modalLoops_.push_back(&loop);
    loop.exec(QEventLoop::DialogExec);
    if (alive.expired())
        return;
    modalLoops_.erase(std::remove(modalLoops_.begin(), modalLoops_.end(), &loop), modalLoops_.end());
}

void Window::quitModalLoops()
{
    for (QEventLoop* l : modalLoops_)
        l->quit();
}

void Window::Hide()
{
    const bool hadKeys = QApplication::activeWindow() == frame_w_;
    frame_w_->hide();
    if (!isModalKind())
        frame_w_->setWindowModality(Qt::NonModal);
    quitModalLoops();
    if (hadKeys)
        handKeyboardBack();
}

// Without a window manager nothing gives the keyboard to another window when the one that had it goes: keys
// would reach no window until a click. The window it came from takes it back: its owner, the window it was a
// sheet of, else the document window active last (a palette does not take it).
void Window::handKeyboardBack()
{
    const auto takes = [this](Window* w) { return w && w != this && !w->closed_ && !w->builtAhead && w->Visible(); };
    const auto floating = [](const Window* w) {
        return w->frame_ == FrameFloating || w->frame_ == FrameGlobalFloating;
    };
    Window* next = nullptr;
    if (Window* o = ownerOf(*this); takes(o))
        next = o;
    else if (takes(sheetParent_))
        next = sheetParent_;
    else
        for (Window* w : activationOrder())
            if (takes(w) && !floating(w)) {
                next = w;
                break;
            }
    if (next)
        next->activate();
}

void Window::SetFocus()
{
    if (QWidget* f = frame_w_->focusWidget(); f && f != content_) f->clearFocus();
    content_->setFocus(Qt::OtherFocusReason);
}

void Window::activate()
{
    if (!frame_w_->isVisible())
        return;
    raiseFrame(frame_w_);
    QApplication::setActiveWindow(frame_w_);
    raiseOwned(this);
    raiseModalOver(frame_w_->blocked);
}

std::function<void()> Window::LastWindowClosed;

bool Window::frameCloseRequested()
{
    const std::function<void()> parLeSysteme = ClosedByWindowSystem;
    if (!Close())
        return false;
    if (parLeSysteme)
        parLeSysteme();
    // A window the close showed (another in its place) is on screen: only when none is does the run end.
    bool aucune = true;
    for (Window* w : windows())
        aucune = aucune && !w->Visible();
    if (aucune && LastWindowClosed)
        LastWindowClosed();
    return true;
}

bool Window::closeAllForQuit(bool force)
{
    // Asked before any closes, so that a refusal leaves every window as it was. A window already in its close
    // cannot be closed again now: it counts as a refusal.
    if (!force)
        for (Window* w : windows())
            if (w->closing_ || (w->CancelClose && w->CancelClose(true)))
                return false;
    std::set<Window*> tried;
    bool all = true;
    for (;;) {
        Window* next = nullptr;
        for (Window* w : windows())
            if (!tried.count(w)) {
                next = w;
                break;
            }
        if (!next)
            return all;
        tried.insert(next);
        if (!next->Close(true)) {
            all = false;
            if (!force)
                return false;
        }
    }
}

bool Window::closeModalWindows()
{
    if (toolkitDialogUp())
        return false;
    const auto modale = [](const Window* w) {
        return w && !w->closed_ && !w->standsAlone_ && w->frame_w_->isVisible() && w->frame_w_->isModal();
    };
    for (int n = 0; n < 64; ++n) {
        // The one that holds the input, else any other still up, the latest made first.
        QWidget* haut = QApplication::activeModalWidget();
        Window* w = haut ? fromWidget(haut) : nullptr;
        if (!modale(w) || w->frame_w_ != haut) {
            w = nullptr;
            const std::vector<Window*> toutes = allWindows();
            for (auto it = toutes.rbegin(); it != toutes.rend() && !w; ++it)
                if (modale(*it))
                    w = *it;
        }
        if (!w)
            return true;
        if (!w->Close())
            return false;
    }
    return false;
}

bool Window::Close(bool appQuitting)
{
    if (closed_)
        return true;
    if (closing_)
        return false;
    closing_ = true;
    if (CancelClose && CancelClose(appQuitting)) {
        closing_ = false;
        return false;
    }
    std::weak_ptr<bool> alive = alive_;
    for (size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->runClose();
    if (Event_Close)
        Event_Close();
    if (alive.expired())
        return true;
    closed_ = true;
    closing_ = false;
    const bool hadKeys = !appQuitting && QApplication::activeWindow() == frame_w_;
    frame_w_->hide();
    quitModalLoops();
    noteClosed();
    if (hadKeys)
        handKeyboardBack();
    if (deleteOnClose_)
        (new WindowReaper(this))->deleteLater();
    return true;
}

void Window::noteClosed()
{
    auto hooks = std::move(closedHooks);
    closedHooks.clear();
    for (auto& h : hooks)
        h();
}

void Window::runOpen()
{
    if (opened_)
        return;
    opened_ = true;
    for (size_t i = 0; i < controls_.size(); ++i)
        controls_[i]->runOpen();
    if (Open)
        Open();
}

void Window::registerControl(fw::Control* c)
{
    controls_.push_back(c);
    byName_[c->Name().toLower()].push_back(c);
}

void Window::unregisterControl(fw::Control* c)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    auto it = byName_.find(c->Name().toLower());
    if (it != byName_.end()) {
        it->removeAll(c);
        if (it->isEmpty())
            byName_.erase(it);
    }
}

fw::Control* Window::control(const QString& name) const
{
    auto it = byName_.constFind(name.toLower());
    if (it == byName_.constEnd() || it->isEmpty())
        return nullptr;
    return it->first();
}

fw::Control* Window::control(const QString& name, int index) const
{
    auto it = byName_.constFind(name.toLower());
    if (it == byName_.constEnd())
        return nullptr;
    for (fw::Control* c : *it)
        if (c->Index() == index)
            return c;
    return nullptr;
}

QList<fw::Control*> Window::controlArray(const QString& name) const
{
    QList<fw::Control*> out;
    auto it = byName_.constFind(name.toLower());
    if (it == byName_.constEnd())
        return out;
    for (fw::Control* c : *it)
        if (c->Index() >= 0)
            out.push_back(c);
    std::sort(out.begin(), out.end(), [](fw::Control* a, fw::Control* b) { return a->Index() < b->Index(); });
    return out;
}

fw::Control* Window::Control(int i) const
{
    if (i < 0 || i >= int(controls_.size()))
        return nullptr;
    return controls_[size_t(i)];
}

void Window::applyTabOrder()
{
    std::vector<fw::Control*> order;
    for (fw::Control* c : controls_)
        if (c->widget() && (c->widget()->focusPolicy() & Qt::TabFocus))
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](fw::Control* a, fw::Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
    // A window that opens gives the focus to the first control of its order, where a click would give it too
    // (a text field, a list): a button or a box has it only from Tab, so that Space does not press it; the
    // window then keeps it on its background (the window system would hand it to the first button).
    if (frame_w_->isVisible() || frame_w_->focusWidget())
        return;
    for (fw::Control* c : order) {
        QWidget* w = c->widget();
        if (!w->isEnabled() || !w->isVisibleTo(frame_w_))
            continue;
        if (w->focusPolicy() & Qt::ClickFocus)
            w->setFocus(Qt::TabFocusReason);
        break;
    }
    // A palette (a window that serves another) leaves the keyboard where it is when it shows.
    if (!frame_w_->focusWidget() && !ServedWindow)
        content_->setFocus(Qt::OtherFocusReason);
}

fw::Control* Window::focusControl() const
{
    QWidget* f = QApplication::focusWidget();
    for (; f; f = f->parentWidget())
        for (fw::Control* c : controls_)
            if (c->widget() == f)
                return c;
    return nullptr;
}

fw::MenuBar* Window::menuBar() const
{
    return menuBarWidget_.isNull() ? nullptr : menuBar_;
}

fw::Toolbar* Window::toolbar() const
{
    return toolbarWidget_.isNull() ? nullptr : toolbar_;
}

void Window::setMenuBar(fw::MenuBar* bar)
{
    if (menuBar_ == bar)
        return;
    if (menuBar())
        menuBar_->detachFrom(this);
    menuBar_ = bar;
    menuBarWidget_ = bar ? bar->attachTo(this) : nullptr;
    if (menuBarWidget_) {
        menuBarWidget_->setParent(frame_w_);
        menuBarWidget_->show();
    }
    resizeFrameToContent();
}

void Window::setToolbar(fw::Toolbar* bar)
{
    if (toolbarWidget_) {
        toolbarWidget_->hide();
        toolbarWidget_->setParent(nullptr);
    }
    toolbar_ = bar;
    toolbarWidget_ = bar ? bar->widget() : nullptr;
    if (toolbarWidget_) {
        bar->widget()->setParent(frame_w_);
        bar->widget()->show();
        bar->runOpen();
    }
    resizeFrameToContent();
}

void Window::Refresh()
{
    content_->update();
}

void Window::UpdateNow()
{
    content_->repaint();
}

void Window::paintContent(QWidget* target, const QRegion& covered)
{
    QPainter painter(target);
    if (!covered.isEmpty())
        painter.setClipRegion(QRegion(target->rect()) - covered);
    if (hasBackColor_)
        painter.fillRect(target->rect(), fw::toQColor(backColor_));
    else
        painter.fillRect(target->rect(), target->palette().window());
    if (backdrop_ || Paint) {
        fw::Graphics g(painter);
        if (backdrop_)
            g.DrawPicture(*backdrop_, 0, 0);
        if (Paint)
            Paint(g);
    }
}

bool Window::contentMouse(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (e->button() != Qt::LeftButton)
            return false;
        mousePressed_ = MouseDown && MouseDown(p.x(), p.y());
        return mousePressed_;
    case QEvent::MouseMove:
        if (mousePressed_) {
            if (MouseDrag)
                MouseDrag(p.x(), p.y());
            return true;
        }
        if (MouseMove)
            MouseMove(p.x(), p.y());
        return bool(MouseMove);
    case QEvent::MouseButtonRelease:
        if (e->button() != Qt::LeftButton || !mousePressed_)
            return false;
        mousePressed_ = false;
        if (MouseUp)
            MouseUp(p.x(), p.y());
        return true;
    default:
        return false;
    }
}

fw::MenuBar* Window::shortcutBar(bool& overEveryWindowOnly) const
{
    overEveryWindowOnly = false;
    fw::MenuBar* bar = menuBar() ? menuBar_ : ShortcutsMenuBar ? ShortcutsMenuBar() : nullptr;
    if (!bar)
        if (Window* served = servedNow())
            bar = served->menuBar();
    if (bar)
        return bar;
    // No bar of its own (a modal window at work, a tool window): the program's bar, that of the window every
    // other belongs to, still takes the keys of its items over every window (the quit, the document's close).
    overEveryWindowOnly = true;
    const Window* principale = DefaultOwner ? DefaultOwner() : nullptr;
    return principale != this ? programMenuBar() : nullptr;
}

bool Window::shortcutKey(QKeyEvent* e)
{
    bool overEveryWindowOnly = false;
    fw::MenuBar* bar = shortcutBar(overEveryWindowOnly);
    if (!bar)
        return false;
    return overEveryWindowOnly ? bar->handleShortcutOverEveryWindow(e) : bar->handleShortcut(e);
}

fw::MenuItem* Window::shortcutItem(const QKeyEvent* e)
{
    bool overEveryWindowOnly = false;
    fw::MenuBar* bar = shortcutBar(overEveryWindowOnly);
    return bar ? bar->itemForKey(e, overEveryWindowOnly) : nullptr;
}

fw::MenuBar* Window::programMenuBar()
{
    Window* principale = DefaultOwner ? DefaultOwner() : nullptr;
    return principale ? principale->menuBar() : nullptr;
}

namespace {

// Return, Enter or Escape with no command modifier (Shift may be down): the keys a dialog keeps for itself.
bool dialogKey(const QKeyEvent* e, bool escape)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return escape ? e->key() == Qt::Key_Escape : e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

}  // namespace

bool Window::buttonKey(QKeyEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const bool escape = dialogKey(e, true);
    if (!escape && !dialogKey(e, false))
        return false;
    for (fw::Control* c : controls_) {
        auto* b = dynamic_cast<fw::PushButton*>(c);
        if (b && (escape ? b->Cancel() : b->Default()) && b->isShown() && b->isEffectivelyEnabled()) {
            // A button is pressed once per press: the held key's repeats are still its, and push nothing.
            if (Keyboard::acts(e, KeyRepeat::Once))
                b->Push();
            return true;
        }
    }
    return false;
}

bool Window::escapeClose(QKeyEvent* e)
{
    if (!dialogKey(e, true))
        return false;
    // Its release, once the window went at the press, is nobody's either.
    if (e->type() != QEvent::KeyPress)
        return ServedWindow != nullptr;
    if (!escapeCloses_ || (!closeButton_ && !ServedWindow))
        return false;
    // The close is the press's; a held Escape's repeats close nothing more (the window under it).
    if (!Keyboard::acts(e, KeyRepeat::Once))
        return true;
    // Closed once the key's event is over: the window may be destroyed by its close.
    QTimer::singleShot(0, frame_w_, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired() && !closed_)
            Close();
    });
    return true;
}

bool Window::contentKey(QKeyEvent* e, bool press)
{
    const Keyboard::Handling enCours(e);
    // A held key's repeats come as a release and a press (under X): the release lets nothing go, KeyUp hears
    // the key's own release only.
    if (!press && Keyboard::isRepeat(e))
        return true;
    if (press && shortcutKey(e))
        return true;
    if (buttonKey(e))
        return true;
    const QString key = keyText(e);
    if (key.isEmpty())
        return false;
    keyModifiers_ = e->modifiers();
    const bool handled = press ? KeyDown && KeyDown(key) : KeyUp && KeyUp(key);
    keyModifiers_ = Qt::NoModifier;
    return handled || escapeClose(e);
}

bool Window::keyToServed(QKeyEvent* e)
{
    Window* served = servedNow();
    if (!served || !served->Visible() || Keyboard::textInputHasFocus())
        return false;
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return false;
    // A drawn control that only Tab gives the keyboard keeps the keys it answers (its press, its slider's moves);
    // one that a click gave it to, as the toolkit's buttons, passes them on as the palette's other keys.
    if (QWidget* f = QApplication::focusWidget(); f && !(f->focusPolicy() & Qt::ClickFocus) && Canvas::answersKey(f, e))
        return false;
    // So does a toolkit control that Tab gave the keyboard to, with the keys a control works by (its arrows, its
    // Space and Return): reached from the keyboard, it is worked from the keyboard.
    if (QWidget* f = QApplication::focusWidget();
        f && f == tabbedTo() && !dynamic_cast<Canvas*>(Control::fromWidget(f)) &&
        Canvas::keyOfUse(Canvas::KeyUse::List, e))
        return false;
    const Keyboard::Handling enCours(e);
    const bool press = e->type() == QEvent::KeyPress;
    if (!press && Keyboard::isRepeat(e))
        return true;
    // As in the window's own keys: the menu shortcuts first (Ctrl+M is no Return), then its own buttons.
    if (press && shortcutKey(e))
        return true;
    if (buttonKey(e))
        return true;
    if (const QString key = keyText(e); !key.isEmpty()) {
        keyModifiers_ = e->modifiers();
        const bool own = press ? KeyDown && KeyDown(key) : KeyUp && KeyUp(key);
        keyModifiers_ = Qt::NoModifier;
        if (own)
            return true;
    }
    // Escape is the window's own close, never the served window's Escape; a window whose Escape is not its own
    // (setEscapeCloses(false)) hands it on as any other key.
    if (dialogKey(e, true) && escapeCloses_) {
        escapeClose(e);
        return true;
    }
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                   e->nativeModifiers(), e->text(), Keyboard::isRepeat(e), ushort(e->count()));
    copy.setTimestamp(e->timestamp());
    QCoreApplication::sendEvent(served->frame_w_, &copy);
    return true;
}

void Window::dropAcceptanceChanged()
{
    content_->setAcceptDrops(acceptsAnyDrop());
}

QWidget* Window::dropWidget() const
{
    return content_;
}

QList<Window*> Window::windows()
{
    QList<Window*> out;
    for (Window* w : allWindows())
        if (!w->closed_ && !w->builtAhead)
            out.push_back(w);
    // Active first, then visible ones, newest first among equals.
    std::reverse(out.begin(), out.end());
    std::stable_sort(out.begin(), out.end(), [](Window* a, Window* b) {
        auto rank = [](Window* w) { return w->widget()->isActiveWindow() ? 0 : (w->Visible() ? 1 : 2); };
        return rank(a) < rank(b);
    });
    return out;
}

Window* Window::frontmost()
{
    for (Window* w : windows())
        if (w->Visible())
            return w;
    return nullptr;
}

Window* Window::fromWidget(const QWidget* w)
{
    if (!w)
        return nullptr;
    const QWidget* top = w->window();
    for (Window* win : allWindows())
        if (win->frame_w_ == top)
            return win;
    return nullptr;
}

}  // namespace fw
