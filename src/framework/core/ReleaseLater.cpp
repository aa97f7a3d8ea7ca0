#include "framework/core/ReleaseLater.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <mutex>
#include <utility>
#include <vector>

namespace fw {

namespace {

// Past this many objects held, the ones held before go at once.
constexpr std::size_t kMostHeld = 20000;

struct Held {
    std::mutex lock;
    std::vector<std::shared_ptr<const void>> objects;
    // The application the release was last asked of, while it has the event queued: a new one (tests make
    // several) has none.
    QPointer<QCoreApplication> askedOf;
};

// Never destroyed: objects held at the end of the run are shapes, which static stores outlive the application.
Held& held()
{
    static Held* h = new Held;
    return *h;
}

QEvent::Type laterEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// An action waiting for the events before it, and the object it belongs to.
class Later : public QEvent {
public:
    Later(std::function<void()> a, QObject* c) : QEvent(laterEvent()), action(std::move(a)), context(c), bound(c != nullptr) {}
    std::function<void()> action;
    QPointer<QObject> context;
    bool bound;
};

class Runner : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != laterEvent())
            return QObject::event(e);
        auto* later = static_cast<Later*>(e);
        if (!later->bound || later->context)
            later->action();
        return true;
    }
};

// The object the actions go to, on the application's thread (tests make several applications in turn).
QObject* runner(QCoreApplication* app)
{
    static std::mutex lock;
    static QPointer<Runner> r;
    std::lock_guard<std::mutex> hold(lock);
    if (!r || r->thread() != app->thread()) {
        r = new Runner;
        r->moveToThread(app->thread());
    }
    return r;
}

}  // namespace

void releaseAfterPendingEvents(std::shared_ptr<const void> object)
{
    if (!object)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown())
        return;  // goes here, as the last holder lets go
    std::vector<std::shared_ptr<const void>> before;
    bool ask = false;
    {
        Held& h = held();
        std::lock_guard<std::mutex> hold(h.lock);
        if (h.objects.size() >= kMostHeld)
            std::swap(before, h.objects);
        h.objects.push_back(std::move(object));
        if (h.askedOf != app) {
            h.askedOf = app;
            ask = true;
        }
    }
    if (ask)
        afterPendingEvents([] { releaseHeld(); });
    // `before` goes here, outside the lock.
}

void afterPendingEvents(std::function<void()> action, QObject* context)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!action || !app || QCoreApplication::closingDown())
        return;
    // Below the paints' own priority (a widget's update request is posted at Qt::LowEventPriority): a frame asked
    // for meanwhile is painted first.
    QCoreApplication::postEvent(runner(app), new Later(std::move(action), context), Qt::LowEventPriority - 1);
}

void releaseHeld()
{
    std::vector<std::shared_ptr<const void>> objects;
    {
        Held& h = held();
        std::lock_guard<std::mutex> hold(h.lock);
        std::swap(objects, h.objects);
        h.askedOf = nullptr;
    }
}

std::size_t heldForRelease()
{
    Held& h = held();
    std::lock_guard<std::mutex> hold(h.lock);
    return h.objects.size();
}

}  // namespace fw
