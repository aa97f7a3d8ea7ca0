/*
 * Paints a movie's current frame, fitted into black, with an optional controller bar below it, and
 * turns clicks on that bar into play, stop and seek. The widget reads the player's private state
 * directly and hands bar clicks back to it. Play starts a timer whose ticks repaint the picture
 * and notice when the movie has ended by itself. Whether the movie runs is asked of the movie;
 * playing_ only marks a start made through this player, and the difference between the two is how
 * an end is detected.
 */
#include "framework/media/MoviePlayer.h"

#include "framework/media/Movie.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace fw {

class MoviePlayerWidget : public QWidget {
public:
    // The widget may claim to be opaque because paintEvent covers every pixel: black above, the
    // bar's fill below. A change that leaves a gap there would show stale pixels.
    explicit MoviePlayerWidget(MoviePlayer* p) : player(p) { setAttribute(Qt::WA_OpaquePaintEvent); }
    MoviePlayer* player;

    // The position strip inside the controller bar.
    static QRect stripRect(const QRect& bar) {
        // Leaves 18 pixels on the left for the play button and 6 on the right: a bar 200 wide
        // gives a strip of 176. A bar narrower than 24 gives width 0, not a negative one.
        return QRect(bar.left() + 18, bar.top() + bar.height() / 2 - 2, std::max(0, bar.width() - 24), 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int barH = player->controller_ ? std::min(height(), MoviePlayer::kControllerHeight) : 0;
        const QRect area(0, 0, width(), height() - barH);
        p.fillRect(area, Qt::black);
        if (player->movie_ && area.height() > 0) {
            const QImage& frame = player->movie_->FrameImageAt(player->movie_->Time());
            if (!frame.isNull()) {
                // Fit inside, keeping the picture's proportions.
                QSize s = frame.size().scaled(area.size(), Qt::KeepAspectRatio);
                // Centres the picture: a 320x240 frame in a 640x360 area scales to 480x360 and
                // starts at x = 80.
                const QRect target(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2,
                                   s.width(), s.height());
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(target, frame);
            }
        }
        if (barH > 0) paintController(p, QRect(0, height() - barH, width(), barH));
    }

    void paintController(QPainter& p, const QRect& bar) {
        p.fillRect(bar, QColor(215, 215, 215));
        p.setPen(QColor(120, 120, 120));
        p.drawLine(bar.topLeft(), bar.topRight());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        const int h = bar.height();
        const int cy = bar.top() + h / 2;
        if (player->IsPlaying()) {
            p.drawRect(5, cy - h / 4, 2, h / 2);
            p.drawRect(9, cy - h / 4, 2, h / 2);
        } else {
            p.drawPolygon(QPolygon({QPoint(5, cy - h / 4), QPoint(12, cy), QPoint(5, cy + h / 4)}));
        }
        const QRect strip = stripRect(bar);
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(strip);
        if (player->movie_ && player->movie_->Duration() > 0.0) {
            const double f = std::clamp(player->movie_->Time() / player->movie_->Duration(), 0.0, 1.0);
            p.setBrush(QColor(70, 110, 200));
            p.drawRect(QRect(strip.left(), strip.top(), int(f * strip.width()), strip.height()));
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        const QPoint pos = e->position().toPoint();
        if (e->button() != Qt::LeftButton || !player->controller_ || pos.y() < height() - MoviePlayer::kControllerHeight) {
            e->ignore();
            return;
        }
        player->controllerClick(pos.x());
    }
};

MoviePlayer::MoviePlayer(fw::Window& window, const QString& name, int index)
    : Control(window, name, index), w_(new MoviePlayerWidget(this)) {
    setWidget(w_);
    QObject::connect(&refresh_, &QTimer::timeout, [this] { tick(); });
}

MoviePlayer::~MoviePlayer() {
    refresh_.stop();
    // The movie is shared and may live on, so one started here is stopped; one started elsewhere
    // keeps running.
    if (movie_ && playing_) movie_->StopMBS();
}

void MoviePlayer::setMovie(std::shared_ptr<fw::Movie> movie) {
    if (movie_ == movie) return;
    if (movie_ && playing_) movie_->StopMBS();
    refresh_.stop();
    // Cleared before the new movie is in place, or a tick could take that idle movie for one that
    // has just ended.
    playing_ = false;
    movie_ = std::move(movie);
    Refresh();
}

double MoviePlayer::Position() const { return movie_ ? movie_->Time() : 0.0; }

void MoviePlayer::setPosition(double seconds) {
    if (!movie_) return;
    movie_->Time(seconds);
    Refresh();
}

bool MoviePlayer::IsPlaying() const { return movie_ && movie_->IsPlaying(); }

int MoviePlayer::Volume() const { return movie_ ? movie_->VolumeMBS() : 0; }

void MoviePlayer::setVolume(int volume) {
    if (movie_) movie_->VolumeMBS(volume);
}

void MoviePlayer::setControllerVisible(bool v) {
    controller_ = v;
    Refresh();
}

void MoviePlayer::startRefresh() {
    // 24 frames a second give 41 ms; 60 are capped to 30, which gives 33 ms, as does a movie
    // without a rate.
    const double fps = movie_ && movie_->FrameRate() > 0.0 ? std::min(30.0, movie_->FrameRate()) : 30.0;
    refresh_.setInterval(std::max(1, int(1000.0 / fps)));
    refresh_.start();
}

void MoviePlayer::Play() {
    if (!movie_) return;
    movie_->PlayMBS();
    playing_ = true;
    startRefresh();
    Refresh();
    // Called last, with flag and timer set, so that a handler calling Stop finds a complete state
    // to undo.
    if (Event_Play) Event_Play();
}

void MoviePlayer::Stop() {
    if (!movie_) return;
    movie_->StopMBS();
    stopped();
}

void MoviePlayer::stopped() {
    // The state is settled before Event_Stop, so a handler can call Play without the timer being
    // stopped after it. Clearing the flag also keeps later ticks from reporting the same end
    // again.
    playing_ = false;
    refresh_.stop();
    Refresh();
    if (Event_Stop) Event_Stop();
}

void MoviePlayer::tick() {
    if (!movie_) {
        refresh_.stop();
        return;
    }
    if (playing_ && !movie_->IsPlaying()) {
        stopped();  // ran to its end, or was stopped by its owner
        return;
    }
    w_->update();
}

void MoviePlayer::controllerClick(int x) {
    if (!movie_) return;
    if (x < 16) {
        if (IsPlaying()) Stop();
        else Play();
        return;
    }
    const QRect strip = MoviePlayerWidget::stripRect(QRect(0, Height() - kControllerHeight, Width(), kControllerHeight));
    if (strip.width() <= 0) return;
    // With a width of 200, a click at x = 106 is 88 of 176 pixels into the strip, so it seeks to
    // half the duration. Clicks at 16 and 17, just before the strip, clamp to the start.
    const double f = std::clamp(double(x - strip.left()) / strip.width(), 0.0, 1.0);
    setPosition(f * movie_->Duration());
}

}  // namespace fw
