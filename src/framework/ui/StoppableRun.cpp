#include "framework/ui/StoppableRun.h"

#include "framework/ui/PushButton.h"
#include "framework/ui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace fw {

namespace {

StoppableRun*& courant()
{
    static StoppableRun* r = nullptr;
    return r;
}

constexpr int kIntervalleMs = 50;

// The object that answers the calls of the desktop's bus (the screen reader's, through the accessibility
// bridge), met as its first call comes.
QPointer<QObject>& objetDuBus()
{
    static QPointer<QObject> o;
    return o;
}

bool entreeUtilisateur(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Holds the other windows' input and every close, and turns Escape in the run's window into the stop.
class StoppableRun::Filter : public QObject {
public:
    explicit Filter(StoppableRun& run) : run_(run) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MetaCall && !objetDuBus() && o->inherits("QDBusVirtualObject")) objetDuBus() = o;
        if (!entreeUtilisateur(e->type())) return false;
        QWidget* cadre = run_.window_.widget();
        // The window system's window of the frame first takes what its widgets then get.
        auto* w = qobject_cast<QWidget*>(o);
        auto* fenetre = qobject_cast<QWindow*>(o);
        const bool propre = cadre && (w == cadre || (fenetre && fenetre == cadre->windowHandle()));
        const bool dedans = propre || (cadre && w && cadre->isAncestorOf(w));
        if (e->type() == QEvent::Close) {
            // No window goes while the step is under way; a close of the run's own stops it. The window system's
            // close of the program's main window (the project's) stops it as the quit does, and is carried out
            // once the step is over.
            if (propre) run_.stop();
            else if (Window* principale = Window::DefaultOwner ? Window::DefaultOwner() : nullptr;
                     e->spontaneous() && principale && principale != &run_.window_ && principale->widget() &&
                     (w == principale->widget() || (fenetre && fenetre == principale->widget()->windowHandle()))) {
                run_.stop(Stop::Quit);
                run_.fermerEnsuite_ = principale->widget();
            }
            e->ignore();
            return true;
        }
        if (!dedans) return true;
        if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
            // Taken here, before any shortcut of the window's (its Escape that closes it) sees it: the
            // override accepted, the key comes as a plain press.
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
            run_.stop();
            return true;
        }
        if (e->type() == QEvent::Shortcut) return true;
        return false;
    }

private:
    StoppableRun& run_;
};

StoppableRun::StoppableRun(Window& window, PushButton& stop, const QString& stopCaption)
    : window_(window), button_(stop), filter_(new Filter(*this)), action_(stop.Action), caption_(stop.Caption()),
      enabled_(stop.Enabled())
{
    courant() = this;
    button_.Action = [this] { this->stop(); };
    button_.setCaption(stopCaption);
    button_.setEnabled(true);
    QCoreApplication::instance()->installEventFilter(filter_);
    sinceEvents_.start();
}

StoppableRun::~StoppableRun()
{
    QCoreApplication::instance()->removeEventFilter(filter_);
    delete filter_;
    button_.Action = action_;
    button_.setCaption(caption_);
    button_.setEnabled(enabled_);
    if (courant() == this) courant() = nullptr;
    // The close it was stopped for, as the window system asked it (its close box's road), once the step is over.
    if (fermerEnsuite_)
        QTimer::singleShot(0, qApp, [cadre = fermerEnsuite_] {
            if (cadre) cadre->close();
        });
}

StoppableRun* StoppableRun::running() { return courant(); }

void StoppableRun::stop(Stop why)
{
    if (stop_ == Stop::None || why == Stop::Quit) stop_ = why;
}

bool StoppableRun::keepGoing()
{
    if (stop_ == Stop::None && sinceEvents_.elapsed() >= kIntervalleMs) {
        sinceEvents_.restart();
        // Timers wait: what they would run (a deferred close among them) may need what the step holds.
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    } else if (stop_ == Stop::None && objetDuBus()) {
        // A screen reader's questions, which the bus's thread hands over one at a time, are answered at once: a
        // walk of a window asks a thousand of them in a row.
        QCoreApplication::sendPostedEvents(objetDuBus(), QEvent::MetaCall);
    }
    return stop_ == Stop::None;
}

}  // namespace fw
