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

namespace {

// The time within a loop stays below its end by less than a sample: read in whole units it is never the end's.
constexpr double kBelowLoopEnd = 1e-5;

}  // namespace

double PlayClock::rawPosition(int* segment) const {
    *segment = 0;
    if (audioLive_) {
        // The device's place, its loop's turns included.
        const AudioOutput::Place place = audio_->playedPlace();
        *segment = place.segment;
        double p = place.seconds;
        // A turn's place in the output is rounded to a frame: the count may put the time a hair past the end.
        if (loopHi_ > loopLo_ && (place.segment > 0 || segStart_ < loopHi_) && p >= loopHi_ && p < loopHi_ + 0.05)
            p = loopHi_ - kBelowLoopEnd;
        return p;
    }
    const double elapsed = std::chrono::duration<double>(now() - segWall_).count();
    double p = segStart_ + rate_ * elapsed;
    // The end reached within the sum's rounding is reached: a hair below it, the time would read its unit.
    if (rate_ > 0.0 && looping() && p >= loopHi_ - kReached) {
        const double turn = loopHi_ - loopLo_;
        const double past = std::max(0.0, p - loopHi_);
        const double turns = std::floor(past / turn);
        *segment = int(std::min(turns + 1.0, 1e9));
        p = std::min(loopLo_ + (past - turns * turn), loopHi_ - kBelowLoopEnd);
    }
    return p;
}

double PlayClock::position() const {
    if (rate_ == 0.0) return lastPosition_;
    int segment = 0;
    double p = std::clamp(rawPosition(&segment), 0.0, duration_);
    // The device's count can jitter by a buffer; time never runs against the rate within a segment (a loop's
    // turn begins another).
    if (segment == lastSegment_) {
        if (rate_ > 0.0) p = std::max(p, lastPosition_);
        else p = std::min(p, lastPosition_);
    }
    lastSegment_ = segment;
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
    else if (audio_) audio_->moveHeld(seconds);  // the held sound is of the old place
    aimCallAt();
}

void PlayClock::setRate(double rate) {
    if (!std::isfinite(rate)) rate = 0.0;
    if (rate == rate_) return;
    if (rate == 0.0 && audioLive_) {
        // Held on the device: the time stands where its sound stopped, and a start from there goes on with it.
        audio_->pause();
    }
    const double p = position();
    rate_ = rate;
    lastPosition_ = p;
    if (rate_ == 0.0) {
        watch_.stop();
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

void PlayClock::setLoop(double lo, double hi) {
    // Under a millisecond there is no loop: the output would hand over next to nothing at each turn.
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo < 0.0 || hi - lo < 1e-3) lo = hi = 0.0;
    if (lo == loopLo_ && hi == loopHi_) return;
    // The wall clock goes on from where it stands under the new loop.
    if (rate_ != 0.0 && !audioLive_) {
        segStart_ = position();
        segWall_ = now();
        lastSegment_ = 0;
    }
    loopLo_ = lo;
    loopHi_ = hi;
    if (audio_) audio_->setLoop(hi > lo ? lo : -1.0, hi > lo ? hi : -1.0);
    aimCallAt();
}

void PlayClock::restartSegment(double from) {
    segStart_ = from;
    lastPosition_ = from;
    lastSegment_ = 0;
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

void PlayClock::prepareRate(double rate) {
    if (rate_ != 0.0 || !(rate > 0.0) || !std::isfinite(rate) || soundPath_.isEmpty() || lastPosition_ >= duration_ ||
        wallClockForced())
        return;
    makeAudio();
    if (!audio_) return;
    audio_->setGain(float(gain_));
    audio_->setLoop(loopHi_ > loopLo_ ? loopLo_ : -1.0, loopHi_ > loopLo_ ? loopHi_ : -1.0);
    audio_->cue(lastPosition_, rate, preservePitch_);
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
    audio_->setLoop(loopHi_ > loopLo_ ? loopLo_ : -1.0, loopHi_ > loopLo_ ? loopHi_ : -1.0);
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
