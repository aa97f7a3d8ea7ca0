#pragma once
// The time of a playing movie. With an audio device the time is what the device has played of the sound,
// so that pictures follow the sound (while the device waits for sound after an underrun the time waits with
// it); without one a monotonic wall clock advances the time at the rate instead, so the clock behaves the
// same either way. A device lost while playing is started again once from where the time stands; when that
// fails too the clock stops there and raises DeviceLost: it never runs on in silence.
//
// Rate: 1 is normal speed, 0 holds the time where it is; a negative rate runs the time backwards, silently,
// down to 0. Reaching the end (or 0 backwards) holds the time there, sets the rate to 0 and raises End.
// Lives on the thread that made it (the GUI thread); End is raised from its event loop.

#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace fw {

class AudioOutput;

class PlayClock {
public:
    // `soundPath` empty: a clock without sound.
    PlayClock(const QString& soundPath, double duration);
    ~PlayClock();
    PlayClock(const PlayClock&) = delete;
    PlayClock& operator=(const PlayClock&) = delete;

    double duration() const { return duration_; }
    // Seconds from the start, within 0 .. duration.
    double position() const;
    // Moves the time; a running clock goes on from there.
    void seek(double seconds);

    // The rate in force; 0 once the end has been reached.
    double rate() const { return running() ? rate_ : 0.0; }
    void setRate(double rate);
    bool running() const;

    // A loop from `lo` to `hi` seconds (hi <= lo: none): running forwards from before `hi`, the time goes on
    // from `lo` on reaching `hi`, and so does the sound, at the sample. A run from `hi` or later passes it.
    void setLoop(double lo, double hi);

    // 1 full, 0 silent (values above 1 amplify, clipped at full scale).
    void setGain(double gain);
    bool preservePitch() const { return preservePitch_; }
    void setPreservePitch(bool keep);

    // Whether the time currently comes from an audio device.
    bool usingDevice() const;
    // Makes the audio device ready (the device module, the decoder, the stream) so that the first run sounds
    // at once; nothing without a sound or a device.
    void prepareDevice();
    // While the clock stands: makes ready a run from where it stands at `rate` (the user set the rate while
    // paused), so that setRate(rate) sounds at once; nothing while it runs, or without a sound or a device.
    void prepareRate(double rate);
    // Tests: the device's output (nullptr before the device was first used).
    AudioOutput* deviceOutput() const { return audio_.get(); }

    // Calls `action` once, as soon as the time reaches `seconds` while running forwards: a precise single-shot
    // timer aimed at the instant the rate puts it at, aimed again after a seek or a rate change and when it
    // comes before the time (a device's count moves by its buffer). In virtual time it runs within the advance
    // that reaches it. A new call replaces the one waiting; the action may call again.
    void callAt(double seconds, std::function<void()> action);
    void cancelCallAt();
    // The time the waiting call is aimed at; -1 with none.
    double callAtTime() const { return atAction_ ? atTime_ : -1.0; }

    // The end (or the start, backwards) was reached while running.
    std::function<void()> End;
    // The audio device was lost while playing and could not be started again: the clock stopped.
    std::function<void()> DeviceLost;

    // Forces the wall clock for every clock made afterwards (tests; also when ORV_NO_AUDIO is set to a
    // non-empty value other than "0").
    static void setForceWallClock(bool force);
    static bool wallClockForced();

    // Virtual time for tests: while on, every clock runs on a time that moves only by advanceVirtualTime (no
    // audio device is used), so a test can play minutes in an instant and land on exact instants.
    static void setVirtualTime(bool on);
    static bool virtualTime();
    static void advanceVirtualTime(double seconds);

private:
    using Clock = std::chrono::steady_clock;
    static Clock::time_point now();
    void restartSegment(double from);
    void startAudio();
    void makeAudio();
    // The time the clock reads now, and the stretch it lies in (a loop's turn starts another).
    double rawPosition(int* segment) const;
    bool looping() const { return loopHi_ > loopLo_ && segStart_ < loopHi_; }
    void tick();
    void aimCallAt();
    // Runs the waiting call when the time has reached it; true when it ran.
    bool callAtIfDue();

    QString soundPath_;
    double duration_;
    double rate_ = 0.0;
    bool preservePitch_ = true;
    double gain_ = 1.0;
    // The running segment: from `segStart_` seconds, begun at `segWall_`.
    double segStart_ = 0.0;
    Clock::time_point segWall_;
    mutable double lastPosition_ = 0.0;
    mutable int lastSegment_ = 0;
    double loopLo_ = 0.0, loopHi_ = 0.0;
    std::unique_ptr<AudioOutput> audio_;
    bool audioTried_ = false;
    bool audioLive_ = false;
    bool recovered_ = false;  // the device was started again once in this run
    QTimer watch_;
    double atTime_ = -1.0;
    std::function<void()> atAction_;
    QTimer atTimer_;
};

}  // namespace fw
