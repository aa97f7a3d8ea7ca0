#pragma once
// The sound path of playback: AudioRender decodes a file's sound from a time on, at a rate (tempo through
// `atempo` when the pitch is kept, resampled otherwise) and delivers interleaved float frames;
// AudioOutput decodes those frames ahead on a background thread and hands them to the default audio device,
// whose stream takes them from a thread of its own.

#include "framework/media/FFmpegCommon.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fw {

class AudioStream;

class AudioRender {
public:
    // Opens the best sound stream of `path`; nullptr with a message when there is none or it cannot be
    // decoded.
    static std::unique_ptr<AudioRender> open(const QString& path, QString* error = nullptr);
    ~AudioRender();

    int sourceRate() const { return sourceRate_; }
    int sourceChannels() const { return sourceChannels_; }

    // Positions the stream at `seconds` (sample-exact where the file allows it) and prepares the output:
    // `rate` times normal speed (> 0), keeping the pitch through atempo or letting it follow the speed,
    // as `outChannels` (1 or 2) interleaved floats at `outRate`. False with a message on failure.
    bool start(double seconds, double rate, bool preservePitch, int outRate, int outChannels,
               QString* error = nullptr);

    // Whether the sound, just opened, decodes: samples come out of its decoder from its start. Nothing of the
    // output is prepared (the filter library is not needed), and the stream is to be started before reading.
    bool decodesSamples();

    // Writes up to `frames` frames into `dst` (frames × outChannels floats); returns the frames written,
    // fewer only at the end of the sound (0 once it is over) or after a decoding failure.
    int read(float* dst, int frames);
    bool atEnd() const { return finished_; }
    // A loop, kept through later starts: on reaching `hi` of the source, at that sample, the sound goes on from
    // `lo`'s sample into the same tempo step, so that a turn lasts the loop's length at the rate however the
    // step works in windows (started afresh at each turn, it would lose part of a window at either end).
    // `lo` negative: the sound ends at `hi`; `hi` negative: neither. A start at or after `hi` plays on past it.
    void setLoop(double lo, double hi);
    // Where the turns made since the last start begin in the output, in frames from that start (where the
    // sound goes on from `from` at the rate), taken one by one in order.
    struct Turn {
        int64_t frame = 0;
        double from = 0.0;
    };
    bool takeTurn(Turn* turn);

private:
    AudioRender() = default;
    bool buildGraph(double rate, bool preservePitch, int outRate, int outChannels, QString* error);
    // Feeds the graph until it has output or the input ends; false when nothing more will come.
    bool pump();
    bool feedDecodedFrame();
    // Hands the decoder the next packet of the sound's stream (others are skipped), or the end of the file.
    void feedDecoder();
    // The decoder moved to `seconds`, what it decodes before that dropped.
    void seekSource(double seconds);
    // At the end of a pass: the loop's turn, the source going on from its start; false when there is none
    // (no loop, or a turn that gave nothing).
    bool turnAgain();
    void computeLimit();

    av::InputFormatPtr format_;
    av::CodecContextPtr codec_;
    av::FilterGraphPtr graph_;
    av::PacketPtr packet_;
    av::FramePtr decoded_;
    av::FramePtr filtered_;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    int stream_ = -1;
    int sourceRate_ = 0;
    int sourceChannels_ = 0;
    int outChannels_ = 2;
    int filteredOffset_ = 0;      // frames of `filtered_` already delivered
    bool haveFiltered_ = false;
    bool inputEnded_ = false;     // the graph has been flushed
    bool decoderDrained_ = false;
    bool finished_ = false;
    double trimUntil_ = 0.0;      // decoded samples before this time are dropped (after a seek)
    double outPerIn_ = 1.0;       // output frames a source sample gives, at the run's rate
    // The run: from a start, its passes through the source one after the other (the start's, each turn's).
    int64_t runSamples_ = 0;      // source samples handed to the graph since the start (their timestamps)
    double passFrom_ = 0.0;       // where the pass began
    int64_t passSamples_ = 0;     // source samples of the pass handed to the graph
    bool passIsTurn_ = false;
    double loopLo_ = -1.0, loopHi_ = -1.0;
    int64_t limit_ = -1;          // samples of the pass before loopHi_; -1: none
    bool boundReached_ = false;
    std::vector<Turn> turns_;
    size_t turnsTaken_ = 0;
};

// Lock-free ring of floats for one writer thread and one reader thread.
class FloatRing {
public:
    explicit FloatRing(size_t capacity);
    size_t capacity() const { return mask_ + 1; }
    size_t available() const;  // floats ready to read
    size_t space() const { return capacity() - available(); }
    size_t push(const float* src, size_t count);
    size_t pop(float* dst, size_t count);
    void clear();  // only while neither side runs

private:
    std::vector<float> data_;
    size_t mask_;
    std::atomic<size_t> read_{0}, write_{0};
};

class AudioOutput {
public:
    // Whether a default audio output device exists.
    static bool deviceAvailable();
    // How many outputs have their stream open on the device now.
    static int liveOutputs();

    explicit AudioOutput(const QString& path);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Makes ready what a start needs (the device module, the sound's decoder, the device's stream), so that
    // the first start sounds at once. False when the sound or the device cannot be used.
    bool prepare();
    // Plays from `seconds` at `rate`; false when the sound or the device cannot be used (the caller then
    // runs its wall clock). An output that plays goes on without a break: its stream keeps running on the
    // device and the samples of the new place follow what the device already holds, so that neither the
    // sound nor the server's sink ever stops (a stream started afresh waits for an idle sink to wake).
    bool start(double seconds, double rate, bool preservePitch);
    void stop();
    // Holds the sound where the device has got to: the stream stays on the device, held (corked) with what it
    // holds, and the decoder with what it has made, so that the server's sink never stands without a stream
    // (an idle sink sleeps for up to its longest latency). A start from that place at the same rate goes on
    // with that sound at once; a start anywhere else goes on as a seek does.
    void pause();
    bool paused() const { return paused_; }
    // The time moved while held (a seek, a stop that rewinds): the next start sounds nothing of what the held
    // stream holds. That start gets a stream of its own, opened now and held ready on the output the held one
    // plays on (where the user may have moved it); the old one stays on the server until the new one plays,
    // so that the server's sink is not left without a stream meanwhile. A move to where the output is held
    // changes nothing. So does a start from the held place at another rate.
    void moveHeld(double seconds);
    // Makes ready a start from `seconds` at `rate` while the output does not play (the user set the rate while
    // paused, say): a stream of its own held ready on the output and that place decoded at that rate ahead, so
    // that the start only lets the stream go, as a resume does. Nothing when the held stream already holds that
    // place at that rate. A start with other values goes its usual way.
    void cue(double seconds, double rate, bool preservePitch);
    // Playing on the device (not held by a pause).
    bool active() const { return sinkLive_; }

    // A loop: from `lo` up to `hi` seconds of the sound, the sound going on from `lo`'s sample once `hi`'s is
    // reached, in the samples handed to the device (none when hi − lo is under 1 ms or lo is negative). Set
    // while playing it takes effect from what the device has been handed, which plays as it is. A start from
    // `hi` or later plays on past it.
    void setLoop(double lo, double hi);
    // Where the device's playing stands in the sound (its loop's turns included), and how many times it went
    // on from another place than the one before within this start (turns, changes of the loop).
    struct Place {
        double seconds = 0.0;
        int segment = 0;
    };
    Place playedPlace() const;

    // Seconds of output the device has played of the sound of the last start; never decreases, and holds its
    // last value once the device stops or fails. While the device waits for sound (an underrun) it stands
    // still, and so it does after a start on a running output until the device has played what it held.
    double playedSeconds() const;
    // The sound ran out and the device has played everything.
    bool finished() const;
    // The device is lost: its stream reported an error or was ended by its backend. An underrun is not a
    // loss: the stream is fed again as soon as sound is there.
    bool failed() const;

    void setGain(float gain) { gain_.store(gain); }

    // Tests: the device gets no sound for `span` from now on, as when the decoding falls behind.
    void starveFor(std::chrono::milliseconds span);
    // Tests: while on, every output behaves as when the sound server has gone away (its stream fails, a
    // start is refused).
    static void simulateDeviceLoss(bool lost);

    // The feeding half of start, without a device: decodes from `seconds` on into the ring on the background
    // thread. `pull` is what the device reads (gain applied); `drained` tells that everything was pulled.
    bool feed(double seconds, double rate, bool preservePitch, int outRate, int outChannels);
    size_t pull(float* dst, size_t floats);
    bool drained() const { return renderEnded_ && ring_ && ring_->available() == 0; }
    size_t ringAvailable() const { return ring_ ? ring_->available() : 0; }

private:
    void decodeLoop();
    // One chunk of the render decoded into the ring, its loop's turns noted; false once the sound is over.
    bool decodeChunk();
    // The decoding thread from `seconds` on (the ring emptied first); stopDecoding ends it.
    bool beginDecoding(double seconds, double rate, bool preservePitch);
    void stopDecoding();
    // The decoding thread, going on from where the render stands.
    void runDecoding();
    // start on a held output from where it is held, at its rate.
    bool resume();
    // The held stream set aside (kept on the server until the next start plays), a fresh one held ready.
    void retireHeld();
    // start on an output with no sound of its own on the device: decoded from `seconds` on, on a new stream
    // or the one held ready.
    bool startAfresh(double seconds, double rate, bool preservePitch);
    // The stream made ready, the decoding from `seconds` begun; false when the sound or the device fails.
    bool prepareAfresh(double seconds, double rate, bool preservePitch);
    // Lets the stream made ready play what is decoded.
    bool playPrepared();
    // Seconds of output the device has played since the run began (a start on a stopped output or a seek),
    // never decreasing.
    double runPlayedNow() const;
    // The place in the sound of the sound floats handed over up to `floats` of the run (segmentsMutex_ held).
    double placeAt(double floats) const;
    // start on an output that plays: the stream goes on, what it takes next comes from the new place.
    bool restartRunning(double seconds, double rate, bool preservePitch);
    // Lets the decoder get a little ahead before the device takes sound.
    void awaitDecoded();
    // Stops the run; `holdReady`: a stream is held open on the device for the next start.
    void halt(bool holdReady);
    // What the device takes, on its stream's thread: the ring's sound, then one buffer of silence after the
    // end (a device that waits for a full buffer before it starts then still plays the tail).
    size_t deliver(float* dst, size_t floats);
    double pulledSeconds() const;  // sound frames handed to the device, as seconds of output
    // The device's format for the sound (the decoder opened on the way); false without a device or sound.
    bool chooseFormat(int* outRate, int* outChannels);
    // The stream of that format, opened and held ready on the device.
    bool openStream(int outRate, int outChannels);

    QString path_;
    std::unique_ptr<AudioRender> render_;
    std::unique_ptr<FloatRing> ring_;
    std::unique_ptr<AudioStream> sink_;
    std::unique_ptr<AudioStream> retired_;  // held through a pause, kept until the stream after a move plays
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<float> chunk_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> renderEnded_{false};
    std::atomic<float> gain_{1.0f};
    std::atomic<long long> starveUntilNs_{0};
    int outRate_ = 0;
    int outChannels_ = 2;
    std::atomic<size_t> pulledFloats_{0};  // sound of the last start handed to the device
    std::atomic<size_t> padLeft_{0};  // floats of silence still to give after the end
    // Everything handed to the device since its stream started (sound and silence), and how much of it came
    // before the sound of the last start: the device plays that first.
    std::atomic<size_t> deliveredFloats_{0};
    std::atomic<size_t> segmentBaseFloats_{0};
    // Held while the decoding starts again on a running stream: the device takes nothing meanwhile.
    std::mutex deliverMutex_;
    // The run's sound, by where each stretch of it begins: the start, each turn of the loop, each change of
    // the loop that made the decoding go on afresh. `at` counts the run's sound floats (a turn is known before
    // the ring reaches it).
    struct Segment {
        size_t at = 0;
        double from = 0.0;
    };
    mutable std::vector<Segment> segments_;
    mutable int segmentsPassed_ = 0;
    mutable std::mutex segmentsMutex_;
    std::atomic<size_t> pushedFloats_{0};  // the run's sound handed to the ring
    size_t renderBaseFloats_ = 0;  // where the render's last start falls in the run's sound
    // The loop, set only while the decoding thread does not run.
    double loopLo_ = -1.0, loopHi_ = -1.0;
    double rate_ = 1.0;
    bool preservePitch_ = true;
    // A start made ready by cue: its place (rate_ and preservePitch_ are its own).
    bool cued_ = false;
    double cuedSeconds_ = 0.0;
    // Device side (GUI thread).
    bool sinkLive_ = false;
    bool paused_ = false;
    mutable double lastPlayed_ = 0.0;
    mutable double lastRunPlayed_ = 0.0;
    double startBase_ = 0.0;  // the run's played seconds at the last start (a start where a pause held it)
    std::chrono::steady_clock::time_point sinkStartWall_;
};

}  // namespace fw
