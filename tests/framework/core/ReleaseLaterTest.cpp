#include "framework/core/ReleaseLater.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs `seen` when it receives the event posted to it.
class Watcher : public QObject {
public:
    explicit Watcher(std::function<void()> seen) : seen_(std::move(seen)) {}
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        seen_();
        return true;
    }

private:
    std::function<void()> seen_;
};

// An object let go of stays until the events waiting are delivered, after a paint asked for later (a widget's
// update request, posted at Qt::LowEventPriority), then goes.
TEST(ReleaseLater, AnObjectGoesOnceThePendingEventsAndPaintsAreDelivered)
{
    fw::releaseHeld();
    std::weak_ptr<int> watched;
    {
        auto object = std::make_shared<int>(7);
        watched = object;
        fw::releaseAfterPendingEvents(std::move(object));
    }
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(fw::heldForRelease(), 1u);
    bool aliveAtThePaint = false;
    Watcher paint([&] { aliveAtThePaint = !watched.expired(); });
    QCoreApplication::postEvent(&paint, new QEvent(QEvent::User), Qt::LowEventPriority);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(aliveAtThePaint);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(fw::heldForRelease(), 0u);

    // Asked again after a release, it is released again.
    auto again = std::make_shared<int>(8);
    watched = again;
    fw::releaseAfterPendingEvents(std::move(again));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(watched.expired());
}

// An action waits for the events posted before it, a paint's update request among them, and is dropped when the
// object it was given with has gone by then.
TEST(ReleaseLater, AnActionRunsAfterThePendingPaintsAndNotWithoutItsObject)
{
    std::vector<std::string> order;
    Watcher paint([&] { order.push_back("paint"); });
    QCoreApplication::postEvent(&paint, new QEvent(QEvent::User), Qt::LowEventPriority);
    fw::afterPendingEvents([&] { order.push_back("action"); });
    auto gone = std::make_unique<QObject>();
    fw::afterPendingEvents([&] { order.push_back("dropped"); }, gone.get());
    gone.reset();
    QObject here;
    fw::afterPendingEvents([&] { order.push_back("kept"); }, &here);
    EXPECT_TRUE(order.empty()) << "nothing at once";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"paint", "action", "kept"}));
}

// A loop that lets go of objects without returning to the event loop does not hold them all.
TEST(ReleaseLater, ObjectsPastTheBoundGoAtOnce)
{
    fw::releaseHeld();
    std::weak_ptr<int> first;
    for (int i = 0; i < 50000; ++i) {
        auto object = std::make_shared<int>(i);
        if (i == 0)
            first = object;
        fw::releaseAfterPendingEvents(std::move(object));
    }
    EXPECT_TRUE(first.expired());
    EXPECT_LT(fw::heldForRelease(), 50000u);
    EXPECT_GT(fw::heldForRelease(), 0u);
    fw::releaseHeld();
    EXPECT_EQ(fw::heldForRelease(), 0u);
}

}  // namespace
