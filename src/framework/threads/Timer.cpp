#include "framework/threads/Timer.h"

#include "framework/core/Exceptions.h"
#include "framework/threads/Thread.h"

#include <QTimer>

#include <algorithm>
#include <exception>

namespace fw {

Timer::Timer() : timer_(std::make_unique<QTimer>())
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { fire(); });
}

Timer::~Timer()
{
    *alive_ = false;
    timer_->stop();
    // Destroyed by its own Action: the QTimer is still delivering its timeout.
    if (firing_) {
        QObject::disconnect(timer_.get(), nullptr, nullptr, nullptr);
        timer_.release()->deleteLater();
    }
}

void Timer::start()
{
    timer_->setSingleShot(mode_ == 1);
    timer_->start(std::max(1, period_));
}

void Timer::setMode(int mode)
{
    if (mode != 0 && mode != 1 && mode != 2) mode = 0;
    if (mode == mode_) return;
    mode_ = mode;
    if (mode_ == 0)
        timer_->stop();
    else
        start();
}

void Timer::setPeriod(int ms)
{
    period_ = ms;
    if (mode_ != 0) start();
}

void Timer::Reset()
{
    if (mode_ != 0) start();
}

void Timer::fire()
{
    if (mode_ == 0) return;
    if (mode_ == 1) mode_ = 0;  // the single-shot QTimer has stopped itself
    if (!Action) return;
    const std::shared_ptr<bool> alive = alive_;
    firing_ = true;
    // The Action may destroy this timer or replace its own Action: it runs from a local.
    std::function<void()> action = std::move(Action);
    try {
        EventScope scope;
        action();
    } catch (const RuntimeException& e) {
        qWarning("fw::Timer: Action ended by an exception: %s", qUtf8Printable(e.Message()));
    } catch (const std::exception& e) {
        qWarning("fw::Timer: Action ended by an exception: %s", e.what());
    } catch (...) {
        qWarning("fw::Timer: Action ended by an unknown exception");
    }
    if (!*alive) return;
    firing_ = false;
    if (!Action) Action = std::move(action);
}

}  // namespace fw
