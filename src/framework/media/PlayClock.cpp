#include "framework/media/PlayClock.h"

#include "framework/media/AudioOutput.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace fw {

namespace {

std::atomic<bool> gForceWallClock{false};
std::atomic<bool> gVirtual{false};
// The virtual time's distance from the steady clock's epoch, in nanoseconds.
std::atomic<long long> gVirtualNs{0};

// The clocks alive, for the calls that virtual time reaches (the GUI thread's alone).
std::vector<PlayClock*>& clocks() {
    static std::vector<PlayClock*> all;
    return all;
}

// A time within a nanosecond of the aim has reached it (the virtual advance sums rounded steps).
constexpr double kReached = 1e-9;

bool environmentForbidsAudio() {
    const QByteArray v = qgetenv("ORV_NO_AUDIO");
    return !v.isEmpty() && v != "0";
}

}  // namespace

void PlayClock::setForceWallClock(bool force) { gForceWallClock = force; }

bool PlayClock::wallClockForced() { return gForceWallClock || gVirtual || environmentForbidsAudio(); }

void PlayClock::setVirtualTime(bool on)
{
    if (on && !gVirtual) gVirtualNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    gVirtual = on;
}

bool PlayClock::virtualTime() { return gVirtual; }

void PlayClock::advanceVirtualTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    gVirtualNs += static_cast<long long>(std::llround(seconds * 1e9));
    // A call may destroy clocks or make new ones: each one still alive is asked in turn.
    const std::vector<PlayClock*> all = clocks();
    for (PlayClock* c : all)
        if (std::find(clocks().begin(), clocks().end(), c) != clocks().end()) c->callAtIfDue();
}

PlayClock::Clock::time_point PlayClock::now()
{
    if (!gVirtual) return Clock::now();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(gVirtualNs.load())));
}

PlayClock::PlayClock(const QString& soundPath, double duration)
    : soundPath_(soundPath), duration_(std::isfinite(duration) ? std::max(0.0, duration) : 0.0) {
    watch_.setInterval(20);
    QObject::connect(&watch_, &QTimer::timeout, [this] { tick(); });
    atTimer_.setSingleShot(true);
    atTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&atTimer_, &QTimer::timeout, [this] {
        if (!callAtIfDue()) aimCallAt();
    });
    clocks().push_back(this);
}

PlayClock::~PlayClock() {
    clocks().erase(std::remove(clocks().begin(), clocks().end(), this), clocks().end());
    atTimer_.stop();
    watch_.stop();
    audio_.reset();
}

double PlayClock::rawPosition() const {
    double elapsed;
    if (audioLive_)
        elapsed = audio_->playedSeconds();
    else
        elapsed = std::chrono::duration<double>(now() - segWall_).count();
    return segStart_ + rate_ * elapsed;
}

double PlayClock::position() const {
    if (rate_ == 0.0) return lastPosition_;
    double p = std::clamp(rawPosition(), 0.0, duration_);
    // The device's count can jitter by a buffer; time never runs against the rate within a segment.
    if (rate_ > 0.0) p = std::max(p, lastPosition_);
    else p = std::min(p, lastPosition_);
    lastPosition_ = p;
    return p;
}

bool PlayClock::running() const {
    if (rate_ == 0.0) return false;
    const double p = position();
    return rate_ > 0.0 ? p < duration_ : p > 0.0;
}

bool PlayClock::usingDevice() const { return audioLive_; }

void PlayClock::seek(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0.0;
    seconds = std::clamp(seconds, 0.0, duration_);
    lastPosition_ = seconds;
    if (rate_ != 0.0) restartSegment(seconds);
    aimCallAt();
}

void PlayClock::setRate(double rate) {
    if (!std::isfinite(rate)) rate = 0.0;
    if (rate == rate_) return;
    const double p = position();
    rate_ = rate;
    lastPosition_ = p;
    if (rate_ == 0.0) {
        watch_.stop();
        if (audio_) audio_->stop();
        audioLive_ = false;
        aimCallAt();
        return;
    }
    recovered_ = false;
    restartSegment(p);
    watch_.start();
    aimCallAt();
}

void PlayClock::callAt(double seconds, std::function<void()> action) {
    atTime_ = seconds;
    atAction_ = std::move(action);
    aimCallAt();
}

void PlayClock::cancelCallAt() {
    atAction_ = nullptr;
    atTimer_.stop();
}

void PlayClock::aimCallAt() {
    atTimer_.stop();
    if (!atAction_ || gVirtual || rate_ <= 0.0) return;
    const double avant = atTime_ - position();
    if (avant <= kReached) {
        atTimer_.start(0);
        return;
    }
    // Rounded up: a timer comes at its instant or just after, never before it.
    const double ms = std::ceil(avant / rate_ * 1000.0);
    atTimer_.start(int(std::clamp(ms, 1.0, 3.6e6)));
}

bool PlayClock::callAtIfDue() {
    if (!atAction_ || rate_ <= 0.0 || position() < atTime_ - kReached) return false;
    atTimer_.stop();
    // Taken first: the action may aim the next call, or destroy the clock.
    const std::function<void()> action = std::move(atAction_);
    atAction_ = nullptr;
    action();
    return true;
}

void PlayClock::setGain(double gain) {
    gain_ = std::max(0.0, gain);
    if (audio_) audio_->setGain(float(gain_));
}

void PlayClock::setPreservePitch(bool keep) {
    if (keep == preservePitch_) return;
    preservePitch_ = keep;
    if (audioLive_) restartSegment(position());
}

void PlayClock::restartSegment(double from) {
    segStart_ = from;
    lastPosition_ = from;
    segWall_ = now();
    startAudio();
    if (!audioLive_) segWall_ = now();  // after any failed device start
}

void PlayClock::makeAudio() {
    if (audioTried_ || soundPath_.isEmpty() || wallClockForced()) return;
    audioTried_ = true;
    if (AudioOutput::deviceAvailable()) audio_ = std::make_unique<AudioOutput>(soundPath_);
}

void PlayClock::prepareDevice() {
    makeAudio();
    if (audio_ && !audioLive_) audio_->prepare();
}

void PlayClock::startAudio() {
    if (rate_ <= 0.0 || soundPath_.isEmpty() || segStart_ >= duration_ || wallClockForced()) {
        audioLive_ = false;
        if (audio_) audio_->stop();
        return;
    }
    makeAudio();
    if (!audio_) {
        audioLive_ = false;
        return;
    }
    audio_->setGain(float(gain_));
    // A running output is not stopped: it goes on from the new place without a break.
    audioLive_ = audio_->start(segStart_, rate_, preservePitch_);
}

void PlayClock::tick() {
    if (rate_ == 0.0) {
        watch_.stop();
        return;
    }
    if (audioLive_ && audio_->failed()) {
        // The device went away (its server ended the stream, or failed): start it again once from where the
        // time stands; if that fails the clock stops there, rather than running on without the sound.
        const double p = position();
        audioLive_ = false;
        if (!recovered_) {
            recovered_ = true;
            restartSegment(p);
        }
        if (!audioLive_) {
            lastPosition_ = p;
            rate_ = 0.0;
            watch_.stop();
            if (audio_) audio_->stop();
            if (DeviceLost) DeviceLost();
            return;
        }
    }
    if (audioLive_ && audio_->finished()) {
        // The sound is over before the movie (the time ends a little past the last sample, or pictures run
        // on): carry on from here on the wall clock.
        const double p = position();
        audio_->stop();
        audioLive_ = false;
        segStart_ = p;
        segWall_ = now();
    }
    const double p = position();
    const bool atEnd = rate_ > 0.0 ? p >= duration_ : p <= 0.0;
    if (!atEnd) return;
    lastPosition_ = rate_ > 0.0 ? duration_ : 0.0;
    rate_ = 0.0;
    watch_.stop();
    if (audio_) audio_->stop();
    audioLive_ = false;
    if (End) End();
}

}  // namespace fw
