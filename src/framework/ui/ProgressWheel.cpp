#include "framework/ui/ProgressWheel.h"

#include "framework/ui/ControlSignals.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace fw {

namespace {

class WheelWidget : public QWidget {
public:
    explicit WheelWidget(ProgressWheel* w) : wheel_(w) { setAttribute(Qt::WA_TranslucentBackground); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        wheel_->paint(p);
    }

private:
    ProgressWheel* wheel_;
};

}  // namespace

ProgressWheel::ProgressWheel(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* w = new WheelWidget(this);
    timer_ = new QTimer(w);
    timer_->setInterval(80);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        step_ = (step_ + 1) % 12;
        Refresh();
    });
    setWidget(w);
}

bool ProgressWheel::isSpinning() const
{
    return timer_->isActive();
}

// Turns only while it can be seen: shown itself and on a window that is shown.
void ProgressWheel::shownStateChanged()
{
    if (!timer_) return;
    if (isShown() && widget() && widget()->isVisible()) {
        if (!timer_->isActive()) timer_->start();
    } else {
        timer_->stop();
    }
}

bool ProgressWheel::widgetEvent(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) shownStateChanged();
    return false;
}

void ProgressWheel::paint(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const double r = std::min(Width(), Height()) / 2.0;
    if (r <= 1) return;
    p.translate(Width() / 2.0, Height() / 2.0);
    QPen pen;
    pen.setWidthF(std::max(1.5, r / 5));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        // Spokes fade behind the brightest one.
        const int age = (step_ - i + 12) % 12;
        pen.setColor(QColor(80, 80, 80, 255 - age * 18));
        p.setPen(pen);
        const double a = i * M_PI / 6;
        p.drawLine(QPointF(std::sin(a) * r * 0.45, -std::cos(a) * r * 0.45),
                   QPointF(std::sin(a) * r * 0.9, -std::cos(a) * r * 0.9));
    }
}

ProgressWheel::~ProgressWheel()
{
    silenceWidget(widget());
}

}  // namespace fw
