#include "framework/ui/ProgressBar.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

namespace fw {

namespace {

// The bar drawn by us: the style's own drawing strokes anti-aliased rounded paths at every frame, which costs
// more than the work whose progress it shows (the splash bar is repainted while the start works). The frame
// is drawn once per size into a picture; each repaint lays it down and fills the inside with plain shapes.
class Barre : public QProgressBar {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (cadre_.size() != size() * devicePixelRatioF()) dessinerCadre();
        p.drawPixmap(0, 0, cadre_);
        const QRect dedans = rect().adjusted(2, 2, -2, -2);
        if (dedans.isEmpty()) return;
        const QColor couleur = palette().color(QPalette::Highlight);
        if (maximum() > minimum()) {
            const double part = double(value() - minimum()) / double(maximum() - minimum());
            p.fillRect(QRect(dedans.topLeft(), QSize(int(dedans.width() * std::clamp(part, 0.0, 1.0)), dedans.height())),
                       couleur);
            return;
        }
        // Busy: slanted stripes that move with the time, whoever asks for the repaint.
        if (!horloge_.isValid()) horloge_.start();
        constexpr int kPas = 16;
        const int decalage = int(horloge_.elapsed() / 25 % kPas);
        p.setClipRect(dedans);
        p.fillRect(dedans, couleur.lighter(140));
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        const int h = dedans.height();
        for (int x = dedans.left() - h - kPas + decalage; x < dedans.right(); x += kPas) {
            const QPoint bande[4] = {{x, dedans.bottom() + 1}, {x + kPas / 2, dedans.bottom() + 1},
                                     {x + kPas / 2 + h, dedans.top()}, {x + h, dedans.top()}};
            p.drawPolygon(bande, 4);
        }
    }
public:
    // The stripes move only while the bar is busy and shown: a bar that shows a value wakes nobody.
    void suivreEtat()
    {
        if (isVisible() && maximum() == minimum()) {
            if (!animation_.isActive()) animation_.start(40, this);
        } else {
            animation_.stop();
        }
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QProgressBar::showEvent(e);
        suivreEtat();
    }
    void hideEvent(QHideEvent* e) override
    {
        animation_.stop();
        QProgressBar::hideEvent(e);
    }
    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() == animation_.timerId()) {
            update();
            return;
        }
        QProgressBar::timerEvent(e);
    }

private:
    void dessinerCadre()
    {
        const qreal ratio = devicePixelRatioF();
        cadre_ = QPixmap(size() * ratio);
        cadre_.setDevicePixelRatio(ratio);
        cadre_.fill(Qt::transparent);
        QPainter p(&cadre_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(palette().color(QPalette::Base));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }

    QPixmap cadre_;
    QElapsedTimer horloge_;
    QBasicTimer animation_;
};

}  // namespace

ProgressBar::ProgressBar(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new Barre();
    b->setTextVisible(false);
    setWidget(b);
    apply();
}

QProgressBar* ProgressBar::bar() const
{
    return static_cast<QProgressBar*>(widget());
}

void ProgressBar::setMaximum(int v)
{
    maximum_ = std::max(0, v);
    if (maximum_ > 0) value_ = std::clamp(value_, 0, maximum_);
    apply();
}

void ProgressBar::setValue(int v)
{
    value_ = maximum_ > 0 ? std::clamp(v, 0, maximum_) : v;
    apply();
}

void ProgressBar::setValuePaced(int v)
{
    value_ = maximum_ > 0 ? std::clamp(v, 0, maximum_) : v;
    if ((maximum_ > 0 && value_ == maximum_) || !shown_.isValid() || shown_.elapsed() >= kPaceMs) {
        apply();
        return;
    }
    if (!pending_) {
        pending_ = new QTimer(bar());
        pending_->setSingleShot(true);
        QObject::connect(pending_, &QTimer::timeout, bar(), [this] { apply(); });
    }
    if (!pending_->isActive()) pending_->start(int(std::max<qint64>(1, kPaceMs - shown_.elapsed())));
}

void ProgressBar::apply()
{
    if (pending_) pending_->stop();
    shown_.start();
    // Qt shows a busy bar when minimum and maximum are both 0.
    bar()->setRange(0, maximum_);
    if (maximum_ > 0) bar()->setValue(value_);
    else bar()->reset();
    static_cast<Barre*>(bar())->suivreEtat();
}

}  // namespace fw
