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

QEvent::Type releaseEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

class Releaser : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != releaseEvent())
            return QObject::event(e);
        releaseHeld();
        return true;
    }
};

// The object the release event goes to, on the application's thread (asked for under Held's lock).
QObject* releaser(QCoreApplication* app)
{
    static QPointer<Releaser> r;
    if (!r || r->thread() != app->thread()) {
        r = new Releaser;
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
    QObject* ask = nullptr;
    {
        Held& h = held();
        std::lock_guard<std::mutex> hold(h.lock);
        if (h.objects.size() >= kMostHeld)
            std::swap(before, h.objects);
        h.objects.push_back(std::move(object));
        if (h.askedOf != app) {
            h.askedOf = app;
            ask = releaser(app);
        }
    }
    // Below the paints' own priority (a widget's update request is posted at Qt::LowEventPriority): a frame asked
    // for meanwhile is painted first.
    if (ask)
        QCoreApplication::postEvent(ask, new QEvent(releaseEvent()), Qt::LowEventPriority - 1);
    // `before` goes here, outside the lock.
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
