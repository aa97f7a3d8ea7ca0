#pragma once
// Sound conversion: the sound of any sound or movie file decoded into a fixed sample format, and written out
// as an AIFF file. Work goes in large blocks with a progress callback between them, so a cooperative thread
// can yield (and cancel) inside the callback.

#include "framework/media/FFmpegCommon.h"
#include "framework/threads/WorkerPool.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct AVAudioFifo;

namespace fw {

struct SoundFormat {
    int sampleRate = 44100;
    int channels = 2;
    int sampleSize = 16;  // bits: 8, 16, 24 or 32
};

// Decodes the main sound stream of a file, resampled and remixed to one rate, channel count and sample
// format, optionally limited to a time range of the source.
class SoundDecoder {
public:
    // The sample rates a source may have; others are refused by open (MediaError::SampleRate).
    static constexpr int kMinimumSourceRate = 8000;
    static constexpr int kMaximumSourceRate = 384000;

    SoundDecoder();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    MediaResult open(const QString& path, int sampleRate, int channels, AVSampleFormat format);
    // Decodes packets [from, to) of a stream already split into `packets` (timed in `timeBase`), giving the
    // samples of [keepFrom, to) only: the packets before keepFrom set the decoder's state up. `packets` must
    // outlive the decoder and stay unchanged; several decoders may share them from several threads. The
    // decoder is opened from `parameters` (the stream's, or a copy taken while nothing reads them), so that it
    // may be opened on any thread while the source is still being read.
    MediaResult openPackets(AVRational timeBase, const std::vector<AVPacket*>& packets, std::size_t from,
                            std::size_t keepFrom, std::size_t to, int sampleRate, int channels,
                            AVSampleFormat format, const AVCodecParameters* parameters);
    // Limits the output to [start, start + duration) seconds of the source; a negative duration reads to
    // the end. Call after `open` and before the first `read`.
    MediaResult setRange(double start, double duration = -1.0);

    // Fills up to `frames` frames (one buffer per channel for a planar format, else one interleaved buffer).
    // Returns the frames given, 0 at the end, -1 on failure (see `error`).
    int read(std::uint8_t* const* data, int frames);

    MediaResult error() const { return error_; }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    // Length of what `read` will give in seconds, from the container (0 when it does not say).
    double expectedDuration() const;
    // Share of the source range consumed so far (0..1).
    double progress() const;
    // Frame size of a packed output buffer in bytes.
    int bytesPerFrame() const;

private:
    bool fill(int wanted);
    // The next packet of the sound stream (from the file or the list); nullptr at the end; false on failure.
    bool nextPacket(const AVPacket*& packet);
    bool decodePacket(const AVPacket* packet, bool keep = true);
    bool pushFrame(const AVFrame* frame);
    bool fail(MediaError e, const QString& text, int code = 0);

    // The time base of the packets: the stream's, or the one given with them.
    AVRational timeBase() const;

    QString path_;
    av::InputFormatPtr in_;
    AVRational timeBase_{1, 1};  // packet mode
    av::CodecContextPtr dec_;
    av::SwrPtr swr_;
    av::PacketPtr packet_;
    const std::vector<AVPacket*>* packets_ = nullptr;  // packet mode: the list, and where we are in it
    std::size_t nextIndex_ = 0, keepFrom_ = 0, endIndex_ = 0;
    av::FramePtr frame_;
    AVAudioFifo* fifo_ = nullptr;
    std::uint8_t** convBuf_ = nullptr;  // converted samples of one decoded frame
    int convCapacity_ = 0;
    int stream_ = -1;
    int rate_ = 0;
    int channels_ = 0;
    AVSampleFormat format_ = AV_SAMPLE_FMT_NONE;
    int swrInRate_ = 0;
    int swrInFormat_ = -1;
    AVChannelLayout swrInLayout_{};
    double start_ = 0;
    double duration_ = -1;
    double streamStart_ = 0;  // seconds of the stream's first timestamp
    double lastTime_ = 0;     // seconds (from the range start) of the last packet read
    bool firstFrame_ = true;
    std::int64_t toDrop_ = 0;      // output frames before the range start still to drop
    std::int64_t remaining_ = -1;  // output frames left in the range (-1: unlimited)
    bool eof_ = false;    // demuxer finished
    bool drained_ = false;  // decoder and resampler flushed
    MediaResult error_;
};

// Each block of frames as the conversion writes it, in order, interleaved 16-bit: whoever needs the samples
// too (the waveform of a new project) takes them here instead of reading the file back. One block at a time,
// but for a sound converted in pieces on a worker, while the caller's thread writes the next: it touches
// nothing but its own data.
using SoundSamples = std::function<void(const std::int16_t* frames, std::int64_t count)>;

// A conversion of the whole sound of `source` to an AIFF file at `destination` whose reading begins before its
// writing: begin() starts demuxing the source and decoding its first pieces on the worker pool (when it lends
// itself to pieces) and returns at once, so that the caller's thread can do other work meanwhile; finish()
// then writes the file as convertSoundToAiff does, giving way while it waits. Destroying it unfinished stops
// the work begun (and waits for what runs); nothing is left written before finish() has ended.
class SoundConversion {
public:
    SoundConversion(const QString& source, const QString& destination, const SoundFormat& format = {});
    ~SoundConversion();
    SoundConversion(const SoundConversion&) = delete;
    SoundConversion& operator=(const SoundConversion&) = delete;

    void begin();
    // The writing of the pieces begins as soon as the first is decoded, without waiting for finish(), whose
    // thread may be busy meanwhile: `samples` is then given the blocks (finish's own is not used). A source
    // that makes no pieces is still converted by finish(). Begins first when begin() was not called.
    void beginWriting(const SoundSamples& samples = {});
    // The sound's length in seconds, as its reading found it before the decoding ends: 0 until then, and for a
    // source converted in one go.
    double secondsAhead() const;
    // The pieces written to the file so far, in order (what the progress given to finish counts).
    std::size_t piecesWritten() const;
    // Once only (begins first when begin() was not called).
    MediaResult finish(const MediaProgress& progress = {}, const SoundSamples& samples = {});

    // Test hook: the pieces a sound is decoded in hold `frames` of its frames (0: the usual, some five seconds);
    // as many as the whole sound makes a plain MP3's decoding from the start in one go.
    static void setPieceFramesForTest(std::size_t frames);
    // Test hook: a plain MP3's second piece foretold a frame longer than it comes out, and the places of those
    // after it a frame further on (as a damaged frame would make them).
    static void setForetellingOffForTest(bool off);

private:
    struct Ahead;
    QString destination_;
    std::unique_ptr<Ahead> ahead_;
    bool started_ = false;
    bool done_ = false;
};

// Converts the sound of `source` (a sound or a movie) to an AIFF file at `destination`. The destination is
// replaced only on success; on any failure or cancel no file is left behind. `start` and `duration`
// (seconds, negative duration: to the end) choose a range of the source. `samples` is given every frame
// written, for a 16-bit format only.
MediaResult convertSoundToAiff(const QString& source, const QString& destination, const SoundFormat& format = {},
                               const MediaProgress& progress = {}, double start = 0.0, double duration = -1.0,
                               const SoundSamples& samples = {});

}  // namespace fw
