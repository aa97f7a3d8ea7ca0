#include "framework/media/SoundConversion.h"

#include "framework/media/AiffWriter.h"
#include "framework/media/FFmpegLibraries.h"
#include "framework/media/Mp3Frames.h"
#include "framework/io/Mapping.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <chrono>
#include <mutex>
#include <thread>

#define MPG123_NO_LARGENAME  // off_t is 64 bits here: the library's plain names
#include <mpg123.h>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
}

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <cmath>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

SoundDecoder::SoundDecoder() = default;

SoundDecoder::~SoundDecoder()
{
    if (fifo_)
        av_audio_fifo_free(fifo_);
    if (convBuf_) {
        av_freep(&convBuf_[0]);
        av_freep(&convBuf_);
    }
    av_channel_layout_uninit(&swrInLayout_);
}

bool SoundDecoder::fail(MediaError e, const QString& text, int code)
{
    error_ = MediaResult::failure(e, text, code);
    return false;
}

MediaResult SoundDecoder::open(const QString& path, int sampleRate, int channels, AVSampleFormat format)
{
    path_ = path;
    if (sampleRate < 1000 || sampleRate > 768000 || channels < 1 || channels > 64 || format == AV_SAMPLE_FMT_NONE)
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Unsupported sound format"));
    rate_ = sampleRate;
    channels_ = channels;
    format_ = format;
    const QFileInfo info(path);
    if (!info.exists())
        return MediaResult::failure(MediaError::Unreadable, QStringLiteral("%1 does not exist").arg(path),
                                    AVERROR(ENOENT));
    if (info.isFile() && info.size() == 0)
        return MediaResult::failure(MediaError::Unreadable, QStringLiteral("%1 is empty").arg(path),
                                    AVERROR_INVALIDDATA);
    int code = 0;
    in_ = av::openInput(path, &code);
    if (!in_)
        return MediaResult::failure(MediaError::Unreadable,
                                    QStringLiteral("%1 cannot be read as a sound or movie (%2)")
                                        .arg(path, averrorText(code)),
                                    code);
    stream_ = av_find_best_stream(in_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream_ < 0) {
        // A movie without a sound track has no sound; a file that shows no picture either (bytes of no format
        // that a demuxer took for its own by the name's ending) is no sound or movie at all.
        bool film = false;
        for (unsigned i = 0; i < in_->nb_streams; ++i) {
            const AVStream* st = in_->streams[i];
            film = film || (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                            !(st->disposition & AV_DISPOSITION_ATTACHED_PIC) && st->codecpar->width > 0);
        }
        if (!film)
            return MediaResult::failure(MediaError::Unreadable,
                                        QStringLiteral("%1 holds neither a readable sound nor a movie").arg(path),
                                        AVERROR_INVALIDDATA);
        return MediaResult::failure(MediaError::NoSound, QStringLiteral("%1 holds no sound").arg(path), stream_);
    }
    for (unsigned i = 0; i < in_->nb_streams; ++i)
        if (int(i) != stream_)
            in_->streams[i]->discard = AVDISCARD_ALL;  // a movie's pictures are never demuxed for nothing
    dec_ = av::openDecoder(in_.get(), stream_, &code);
    if (!dec_)
        return MediaResult::failure(MediaError::Unreadable,
                                    QStringLiteral("The sound of %1 cannot be decoded (%2)").arg(path, averrorText(code)),
                                    code);
    const AVStream* st = in_->streams[stream_];
    // A header claiming 1 Hz would make days of sound out of seconds, and as many gigabytes of output.
    const int rateSource = st->codecpar->sample_rate;
    if (rateSource < kMinimumSourceRate || rateSource > kMaximumSourceRate)
        return MediaResult::failure(MediaError::SampleRate,
                                    QStringLiteral("%1: sample rate %2 Hz outside %3..%4 Hz")
                                        .arg(path)
                                        .arg(rateSource)
                                        .arg(kMinimumSourceRate)
                                        .arg(kMaximumSourceRate),
                                    rateSource);
    streamStart_ = st->start_time != AV_NOPTS_VALUE ? double(st->start_time) * av_q2d(st->time_base) : 0.0;
    packet_ = av::makePacket();
    frame_ = av::makeFrame();
    fifo_ = av_audio_fifo_alloc(format_, channels_, 1 << 16);
    if (!packet_ || !frame_ || !fifo_)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    error_ = {};
    return MediaResult::success();
}

MediaResult SoundDecoder::openPackets(AVRational timeBase, const std::vector<AVPacket*>& packets, std::size_t from,
                                      std::size_t keepFrom, std::size_t to, int sampleRate, int channels,
                                      AVSampleFormat format, const AVCodecParameters* parameters)
{
    if (!parameters || timeBase.num <= 0 || timeBase.den <= 0 || from > keepFrom || keepFrom > to ||
        to > packets.size() || sampleRate < 1000 || channels < 1 || channels > 64 || format == AV_SAMPLE_FMT_NONE)
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Unsupported sound format"));
    rate_ = sampleRate;
    channels_ = channels;
    format_ = format;
    timeBase_ = timeBase;
    packets_ = &packets;
    nextIndex_ = from;
    keepFrom_ = keepFrom;
    endIndex_ = to;
    int code = 0;
    dec_ = av::openDecoder(parameters, timeBase, &code);
    if (!dec_)
        return MediaResult::failure(MediaError::Unreadable,
                                    QStringLiteral("The sound cannot be decoded (%1)").arg(averrorText(code)), code);
    frame_ = av::makeFrame();
    fifo_ = av_audio_fifo_alloc(format_, channels_, 1 << 16);
    if (!frame_ || !fifo_)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    error_ = {};
    return MediaResult::success();
}

MediaResult SoundDecoder::setRange(double start, double duration)
{
    if (!in_)
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Sound decoder is not open"));
    if (!std::isfinite(start) || start < 0 || !std::isfinite(duration))
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Invalid time range"));
    start_ = start;
    duration_ = duration;
    remaining_ = duration >= 0 ? std::llround(duration * rate_) : -1;
    if (start > 0) {
        const AVStream* st = in_->streams[stream_];
        const std::int64_t ts = std::llround((streamStart_ + start) / av_q2d(st->time_base));
        // When seeking fails the decoder reads from the top and drops what lies before the start.
        if (av_seek_frame(in_.get(), stream_, ts, AVSEEK_FLAG_BACKWARD) >= 0)
            avcodec_flush_buffers(dec_.get());
    }
    firstFrame_ = true;
    return MediaResult::success();
}

AVRational SoundDecoder::timeBase() const { return in_ ? in_->streams[stream_]->time_base : timeBase_; }

double SoundDecoder::expectedDuration() const
{
    if (!in_)
        return 0;
    const AVStream* st = in_->streams[stream_];
    double total = 0;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        total = double(st->duration) * av_q2d(st->time_base);
    else if (in_->duration != AV_NOPTS_VALUE && in_->duration > 0)
        total = double(in_->duration) / AV_TIME_BASE;
    total = std::max(0.0, total - start_);
    if (duration_ >= 0)
        total = total > 0 ? std::min(total, duration_) : duration_;
    return total;
}

double SoundDecoder::progress() const
{
    if (drained_)
        return 1.0;
    const double total = expectedDuration();
    if (total <= 0)
        return 0.0;
    return std::clamp(lastTime_ / total, 0.0, 1.0);
}

int SoundDecoder::bytesPerFrame() const { return av_get_bytes_per_sample(format_) * channels_; }

bool SoundDecoder::pushFrame(const AVFrame* frame)
{
    // (Re)build the resampler for the frame's real format: codec parameters may only be known once decoding.
    AVChannelLayout inLayout{};
    if (frame && frame->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && frame->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&inLayout, &frame->ch_layout);
    else if (frame)
        av_channel_layout_default(&inLayout, frame->ch_layout.nb_channels > 0 ? frame->ch_layout.nb_channels
                                                                               : dec_->ch_layout.nb_channels);
    if (frame && (!swr_ || frame->sample_rate != swrInRate_ || frame->format != swrInFormat_ ||
                  av_channel_layout_compare(&inLayout, &swrInLayout_) != 0)) {
        if (swr_) {
            // A format change mid-stream: drain what the old resampler holds first.
            if (!pushFrame(nullptr)) {
                av_channel_layout_uninit(&inLayout);
                return false;
            }
        }
        AVChannelLayout outLayout{};
        av_channel_layout_default(&outLayout, channels_);
        SwrContext* raw = nullptr;
        int r = swr_alloc_set_opts2(&raw, &outLayout, format_, rate_, &inLayout, AVSampleFormat(frame->format),
                                    frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&outLayout);
        swr_.reset(raw);
        if (r >= 0 && inLayout.nb_channels == 1 && channels_ > 1) {
            // A mono sound goes to every channel at its own level (the default upmix lowers it by 3 dB).
            double ones[64];
            std::fill_n(ones, channels_, 1.0);
            r = swr_set_matrix(swr_.get(), ones, 1);
        }
        if (r >= 0)
            r = swr_init(swr_.get());
        if (r < 0) {
            av_channel_layout_uninit(&inLayout);
            return fail(MediaError::ConversionFailed,
                        QStringLiteral("Cannot resample the sound of %1 (%2)").arg(path_, averrorText(r)), r);
        }
        swrInRate_ = frame->sample_rate;
        swrInFormat_ = frame->format;
        av_channel_layout_uninit(&swrInLayout_);
        av_channel_layout_copy(&swrInLayout_, &inLayout);
    }
    av_channel_layout_uninit(&inLayout);
    if (!swr_)
        return true;  // flush with nothing decoded

    const int inSamples = frame ? frame->nb_samples : 0;
    const int capacity = swr_get_out_samples(swr_.get(), inSamples);
    if (capacity <= 0)
        return true;
    if (capacity > convCapacity_) {
        if (convBuf_) {
            av_freep(&convBuf_[0]);
            av_freep(&convBuf_);
        }
        int linesize = 0;
        if (av_samples_alloc_array_and_samples(&convBuf_, &linesize, channels_, capacity, format_, 0) < 0) {
            convCapacity_ = 0;
            return fail(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        }
        convCapacity_ = capacity;
    }
    const int got = swr_convert(swr_.get(), convBuf_, capacity,
                                frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, inSamples);
    if (got < 0)
        return fail(MediaError::ConversionFailed,
                    QStringLiteral("Cannot resample the sound of %1 (%2)").arg(path_, averrorText(got)), got);
    int offset = 0;
    int count = got;
    if (toDrop_ > 0) {
        const int drop = int(std::min<std::int64_t>(toDrop_, count));
        toDrop_ -= drop;
        offset = drop;
        count -= drop;
    }
    if (count <= 0)
        return true;
    const int bps = av_get_bytes_per_sample(format_);
    const bool planar = av_sample_fmt_is_planar(format_);
    std::uint8_t* planes[64];
    for (int c = 0; c < (planar ? channels_ : 1); ++c)
        planes[c] = convBuf_[c] + std::size_t(offset) * bps * (planar ? 1 : channels_);
    if (av_audio_fifo_write(fifo_, reinterpret_cast<void**>(planes), count) < count)
        return fail(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    return true;
}

bool SoundDecoder::decodePacket(const AVPacket* packet, bool keep)
{
    int r = avcodec_send_packet(dec_.get(), packet);
    if (r == AVERROR_INVALIDDATA)
        return true;  // a damaged packet is skipped, as players do
    if (r < 0 && r != AVERROR_EOF)
        return fail(MediaError::ConversionFailed,
                    QStringLiteral("Cannot decode the sound of %1 (%2)").arg(path_, averrorText(r)), r);
    for (;;) {
        r = avcodec_receive_frame(dec_.get(), frame_.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r == AVERROR_INVALIDDATA)
            continue;
        if (r < 0)
            return fail(MediaError::ConversionFailed,
                        QStringLiteral("Cannot decode the sound of %1 (%2)").arg(path_, averrorText(r)), r);
        if (!keep) {
            // A packet that only sets the decoder up: its samples are not part of what is asked.
            av_frame_unref(frame_.get());
            continue;
        }
        if (firstFrame_) {
            // The first frame after the (seek to the) range start tells how much lies before the start.
            firstFrame_ = false;
            const std::int64_t pts = frame_->best_effort_timestamp;
            if (start_ > 0 && pts != AV_NOPTS_VALUE) {
                const double t = double(pts) * av_q2d(timeBase()) - streamStart_;
                toDrop_ = std::max<std::int64_t>(0, std::llround((start_ - t) * rate_));
            } else if (start_ > 0) {
                toDrop_ = std::llround(start_ * rate_);
            }
        }
        const bool ok = pushFrame(frame_.get());
        av_frame_unref(frame_.get());
        if (!ok)
            return false;
    }
}

bool SoundDecoder::nextPacket(const AVPacket*& packet)
{
    packet = nullptr;
    if (packets_) {
        if (nextIndex_ < endIndex_)
            packet = (*packets_)[nextIndex_++];
        return true;
    }
    for (;;) {
        av_packet_unref(packet_.get());
        const int r = av_read_frame(in_.get(), packet_.get());
        if (r == AVERROR_EOF)
            return true;
        if (r < 0)
            return fail(MediaError::ConversionFailed, QStringLiteral("Cannot read %1 (%2)").arg(path_, averrorText(r)),
                        r);
        if (packet_->stream_index == stream_) {
            packet = packet_.get();
            return true;
        }
    }
}

bool SoundDecoder::fill(int wanted)
{
    while (av_audio_fifo_size(fifo_) < wanted && !drained_) {
        if (!eof_) {
            const bool keep = !packets_ || nextIndex_ >= keepFrom_;
            const AVPacket* packet = nullptr;
            if (!nextPacket(packet))
                return false;
            if (!packet) {
                eof_ = true;
                continue;
            }
            if (packet->pts != AV_NOPTS_VALUE)
                lastTime_ = double(packet->pts) * av_q2d(timeBase()) - streamStart_ - start_;
            if (!decodePacket(packet, keep))
                return false;
            // Stop decoding once the range is covered.
            if (remaining_ >= 0 && av_audio_fifo_size(fifo_) >= remaining_)
                eof_ = true;
            continue;
        }
        if (!decodePacket(nullptr) || !pushFrame(nullptr))
            return false;
        drained_ = true;
    }
    return true;
}

int SoundDecoder::read(std::uint8_t* const* data, int frames)
{
    if (!dec_ || !error_.ok())
        return -1;
    if (remaining_ >= 0)
        frames = int(std::min<std::int64_t>(frames, remaining_));
    if (frames <= 0)
        return 0;
    if (!fill(frames))
        return -1;
    const int n = av_audio_fifo_read(fifo_, reinterpret_cast<void**>(const_cast<std::uint8_t**>(data)), frames);
    if (n < 0) {
        fail(MediaError::ConversionFailed, QStringLiteral("Cannot read converted samples"), n);
        return -1;
    }
    if (remaining_ >= 0)
        remaining_ -= n;
    return n;
}

namespace {

// An MP3 decoder (FFmpeg's, and libmpg123 for MPEG-1) forgets what lies more than a few frames back (the bit
// reservoir reaches back 511 bytes, the filter banks a frame), so a piece decoded alone from a few frames before
// it gives exactly the samples the whole decoding gives there. Pieces are then decoded side by side on the worker pool. (Layer II does not
// come out the same way from a fresh decoder: it is decoded in one go, as everything else.)
bool decodesInPieces(AVCodecID id)
{
    return id == AV_CODEC_ID_MP3;
}

constexpr std::size_t kPiecePackets = 192;     // about five seconds of 1152-sample frames
constexpr std::size_t kWarmupPackets = 4;      // at least, before a piece
constexpr std::int64_t kWarmupBytes = 4096;    // and at least this much of the stream (eight reservoirs)
// How long a thread waits for a demuxing no worker has taken before it does it itself: a time slice, as fw::await
// waits in a cooperative thread.
constexpr std::chrono::milliseconds kSliceBeforeDoingIt{5};
constexpr std::size_t kFewestPieces = 3;       // shorter sounds are decoded in one go (on the demuxer's road)

// The demuxer's time base for MPEG audio: a tick divides every frame of every rate.
constexpr int kFrameTicks = 14112000;

std::atomic<std::size_t> gPiecePacketsForTest{0};
std::atomic<bool> gForetellingOffForTest{false};

std::size_t piecePackets()
{
    const std::size_t n = gPiecePacketsForTest.load();
    return n > 0 ? n : kPiecePackets;
}

// The whole range in one go, on the caller's thread: any source, any range and sample size.
MediaResult convertInOneGo(const QString& source, AiffWriter& out, const QString& destination,
                           const SoundFormat& format, const MediaProgress& progress, double start, double duration,
                           const SoundSamples& samples)
{
    const bool wide = format.sampleSize > 16;
    SoundDecoder dec;
    if (MediaResult r = dec.open(source, format.sampleRate, format.channels, wide ? AV_SAMPLE_FMT_S32 : AV_SAMPLE_FMT_S16);
        !r)
        return r;
    if (MediaResult r = dec.setRange(start, duration); !r)
        return r;
    if (MediaResult r = out.open(destination, format.channels, format.sampleRate, format.sampleSize); !r)
        return r;

    constexpr int kBlock = 1 << 16;  // frames per block: large writes, few callbacks
    std::vector<std::uint8_t> buffer(std::size_t(kBlock) * dec.bytesPerFrame());
    std::uint8_t* planes[1] = {buffer.data()};
    for (;;) {
        const int n = dec.read(planes, kBlock);
        if (n < 0)
            return dec.error();
        if (n == 0)
            break;
        MediaResult w = wide ? out.write(reinterpret_cast<const std::int32_t*>(buffer.data()), n)
                             : out.write(reinterpret_cast<const std::int16_t*>(buffer.data()), n);
        if (!w)
            return w;
        if (samples && format.sampleSize == 16)
            samples(reinterpret_cast<const std::int16_t*>(buffer.data()), n);
        if (progress && !progress(dec.progress()))
            return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Conversion cancelled"));
    }
    return MediaResult::success();
}

MediaResult finishAiff(AiffWriter& out, const QString& source, const MediaProgress& progress)
{
    if (out.framesWritten() == 0) {
        out.discard();
        return MediaResult::failure(MediaError::NoSound, QStringLiteral("%1 holds no sound samples").arg(source));
    }
    if (MediaResult r = out.finish(); !r)
        return r;
    if (progress)
        progress(1.0);
    return MediaResult::success();
}

}  // namespace

// What the workers read and write while the caller's thread goes on: the stream demuxed on one worker, each
// piece handed to the others to decode as soon as its packets are in, and written by finish() as soon as it is
// decoded, so that neither the decoding nor the writing waits for the whole file to be read. At most `window`
// pieces are started and not yet written at once: memory stays there whatever the length. What the demuxing
// and the writing share is under `lock`; the demuxing's own lists are its alone.
struct SoundConversion::Ahead {
    struct Piece {
        // Its own packets, preceded by those that set its decoder up: the list the demuxing grows is never
        // shared with a decoding.
        std::vector<AVPacket*> packets;
        std::size_t keepFrom = 0;
        // A plain MP3's piece: its frames [first, end) of the stream (`keepFrom` of them set the decoder up),
        // decoded by libmpg123; packets are made for FFmpeg only where libmpg123 does not take them.
        std::size_t first = 0, end = 0;
        std::vector<av::PacketPtr> ownPackets;
        std::unique_ptr<SoundDecoder> decoder;  // FFmpeg's, while it decodes
        std::vector<std::int16_t> samples;
        std::vector<unsigned char> bytes;  // the samples as the file holds them, made on the worker
        MediaResult result;
        Task<void> task;
        bool started = false;  // under the lock: its task may have been taken by the writing since
        bool decoded = false;  // under the lock: its decoding has ended (or stopped)
        bool ecrit = false;    // under the lock: written to the file
        // A plain MP3's piece: where its frames go in the sound and how many they are, as its frames foretell
        // them (-1: not foretold); once decoded, whether its worker put them there (see place).
        std::int64_t frameAt = -1, framesForetold = 0;
        bool placed = false;
    };

    QString source;
    SoundFormat format;
    std::atomic<bool> stop{false};
    av::InputFormatPtr in;
    int stream = -1;
    AVRational timeBase{1, 1};  // the packets
    // The stream's parameters as they were when its first piece formed: every piece's decoder is opened from
    // them, on its worker, while the demuxing goes on reading (and may touch the stream's own).
    struct ParametersDeleter {
        void operator()(AVCodecParameters* p) const { avcodec_parameters_free(&p); }
    };
    std::unique_ptr<AVCodecParameters, ParametersDeleter> parameters;
    std::vector<av::PacketPtr> owned;
    std::vector<AVPacket*> packets;
    // The packets' bytes, copied in as they are read: one allocation for many packets, the packets pointing
    // into it unreferenced (a decoder takes its own padded copy), where each would hold buffers of its own.
    // The first store is the source's size, made on another worker as the reading begins (`prepareStore`) and
    // filled with the whole source by readers side by side (`framePieces`), whose copies fault its pages in
    // together; the demuxer then copies its packets over them. The others come as needed.
    using Store = fw::AnonymousMapping;
    std::unique_ptr<Store> firstStore;
    Task<void> storeMade;
    std::vector<std::unique_ptr<Store>> stores;
    std::size_t storeUsed = 0;
    // And those light packets themselves, made by the thousand (nothing of theirs is freed one by one).
    std::vector<std::unique_ptr<AVPacket[]>> legers;
    std::size_t legersUsed = 0;
    std::size_t window = 2;  // pieces started and not yet written, at most
    const std::size_t perPiece = piecePackets();
    // A plain MP3 read whole into the first store: its frames, decoded in pieces without FFmpeg (decodeMpg123);
    // FFmpeg's decoder parameters are made only for a piece that libmpg123 does not take.
    std::optional<mp3::Stream> flux;
    std::once_flag parametersMade;
    // Its bytes: its file mapped (`fichier`), or read into the first store. Only read: FFmpeg's decoder copies
    // the packets it is given.
    const std::uint8_t* octetsFlux = nullptr;
    std::unique_ptr<fw::FileMapping> fichier;
    std::int64_t tailleSource = 0;  // as prepareStore found it
    // The demuxing's own: the frames foretold for the pieces formed so far, and the start's skip after them.
    std::int64_t foretold = 0, foretoldSkip = 0;

    // Each piece foretold goes to its place in the file from its worker, as soon as it is decoded (place); the
    // writing in order only takes it in, and writes itself only what was not put in place. Under `placeLock`:
    // the file while the writing lets the workers write into it, and whether a piece came out otherwise than
    // foretold (the places of those after it are then wrong: none is put in place any more). The kernel writes
    // into one file one write at a time: the lock costs the workers nothing more, and once the writing has
    // taken the file back no worker writes into it.
    std::mutex placeLock;
    const AiffWriter* placing = nullptr;
    bool placesOff = false;
    std::vector<std::vector<unsigned char>> spareBytes;  // buffers of pieces put in place, for the next ones

    std::mutex lock;
    // The demuxing (begin()), on a worker; done by the first that waits for a piece when no worker has taken it.
    Task<void> demuxing;
    std::condition_variable changed;             // a piece formed, or the demuxing ended
    std::vector<std::unique_ptr<Piece>> formed;  // the pieces whose packets are all in, in order
    std::size_t written = 0;                      // of those, written and let go
    bool ended = false;                           // the demuxing is over
    std::size_t pieces = 0;                       // once it is: how many, or 0 for a conversion in one go
    double seconds = 0;                           // and the length of those pieces' packets
    std::optional<MediaResult> failure;           // the demuxing failed
    bool writingOver = false;                     // the writing has ended, done or not
    std::vector<std::vector<std::int16_t>> spareSamples;  // the samples' room of pieces let go, for the next ones

    // The writing begun before finish (SoundConversion::beginWriting): the file, the pieces written, what the
    // samples go to, and its end: nothing when the source makes no pieces (finish then converts it in one
    // go), else the writing's outcome.
    AiffWriter sortie;
    std::atomic<std::size_t> ecrits{0};
    SoundSamples echantillons;
    std::future<std::optional<MediaResult>> ecritureAvance;
    // Raised as the writing's threads end: the caller's thread, following them, goes on at once.
    fw::Flag fini;

    // The source demuxed whole (a few megabytes a minute), with the side data the demuxer gives (the encoder's
    // delay on the first packets, its padding on the last), when it lends itself to pieces; else nothing. A
    // plain MP3 is split into its frames here, without the demuxer, and decoded without FFmpeg: its pieces begin
    // decoding at once, whatever its length.
    void demux()
    {
        std::size_t n = 0;
        std::optional<MediaResult> echec;
        const bool trames = framePieces();
        if (!trames)
            fw::ffmpeg::loadDecoders();
        // A plain MP3 is decoded in pieces whatever its length: its decoder needs no demuxer to load.
        const std::size_t fewest = trames ? 1 : kFewestPieces;
        if (trames || demuxPieces(echec)) {
            const std::size_t total = trames ? flux->frames.size() : packets.size();
            const std::vector<std::size_t> bornes = piecesOf(total, trames);
            n = bornes.size() - 1;
            if (n >= fewest && !echec)
                while (!stop.load() && formedCount() < n)
                    form(bornes[formedCount()], bornes[formedCount() + 1]);
        }
        double duree = 0;
        if (n >= fewest && !echec) {
            if (trames) {
                duree = double(flux->frames.size()) * flux->samplesPerFrame / flux->sampleRate;
            } else {
                std::int64_t ticks = 0;
                for (const AVPacket* p : packets) ticks += std::max<std::int64_t>(p->duration, 0);
                duree = double(ticks) * av_q2d(timeBase);
            }
        }
        {
            const std::lock_guard<std::mutex> g(lock);
            failure = echec;
            pieces = n >= fewest && formed.size() == n ? n : 0;
            seconds = pieces > 0 ? duree : 0;
            ended = true;
        }
        changed.notify_all();
    }

    // Where the pieces of `total` packets begin, and the end: `perPiece` packets each (the demuxing forms them so as
    // they come in). A plain MP3's last ones, half a piece for each worker, are a quarter as long, so that the
    // workers end near together rather than waiting for the last whole piece to be begun.
    std::vector<std::size_t> piecesOf(std::size_t total, bool trames) const
    {
        const std::size_t queue =
            trames ? std::min(total, std::size_t(std::max(fw::WorkerPool::instance().size(), 1)) * perPiece / 2) : 0;
        const std::size_t court = std::max<std::size_t>(perPiece / 4, std::min<std::size_t>(perPiece, 16));
        std::vector<std::size_t> bornes{0};
        while (bornes.back() < total) {
            const std::size_t b = bornes.back();
            bornes.push_back(std::min(total, b + (b < total - queue ? perPiece : court)));
        }
        return bornes;
    }

    // False when the source does not lend itself to pieces.
    bool demuxPieces(std::optional<MediaResult>& echec)
    {
        fw::WorkerPool& pool = fw::WorkerPool::instance();
        if (pool.size() < 2 || format.sampleSize != 16 || format.channels > 2)
            return false;
        int code = 0;
        in = av::openInput(source, &code);
        if (!in)
            return false;
        stream = av_find_best_stream(in.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (stream < 0)
            return false;
        timeBase = in->streams[stream]->time_base;
        const AVCodecParameters* par = in->streams[stream]->codecpar;
        // The same rate in and out: no resampler, whose filter would carry state from one piece into the next.
        if (!decodesInPieces(par->codec_id) || par->sample_rate != format.sampleRate ||
            par->ch_layout.nb_channels < 1 || par->ch_layout.nb_channels > 2)
            return false;
        for (unsigned i = 0; i < in->nb_streams; ++i)
            if (int(i) != stream)
                in->streams[i]->discard = AVDISCARD_ALL;
        window = windowFor(pool, false);
        // One packet read into again and again: what is kept of it is copied out (see `keep`).
        av::PacketPtr lu = av::makePacket();
        while (!stop.load(std::memory_order_relaxed)) {
            if (!lu) {
                echec = MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"),
                                             AVERROR(ENOMEM));
                return true;
            }
            av_packet_unref(lu.get());
            const int r = av_read_frame(in.get(), lu.get());
            if (r == AVERROR_EOF)
                break;
            if (r < 0) {
                echec = MediaResult::failure(MediaError::ConversionFailed,
                                             QStringLiteral("Cannot read %1 (%2)").arg(source, averrorText(r)), r);
                return true;
            }
            if (lu->stream_index != stream)
                continue;
            if (!keep(lu)) {
                echec = MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"),
                                             AVERROR(ENOMEM));
                return true;
            }
            // A sound of fewer pieces is decoded in one go: pieces start once there are enough for it.
            if (packets.size() % perPiece == 0 && packets.size() >= kFewestPieces * perPiece)
                while (formedCount() < packets.size() / perPiece)
                    form(formedCount() * perPiece, (formedCount() + 1) * perPiece);
        }
        return true;
    }

    // As many pieces at once as there are workers (up to a few, the writing being one stream), twice over: while
    // the written ones go out in order, the next ones decode. Four times over for pieces put in place by their
    // workers, which keep only their samples meanwhile: the workers do not wait for a slow piece before them.
    static std::size_t windowFor(const fw::WorkerPool& pool, bool placed)
    {
        return (placed ? 4 : 2) * std::min<std::size_t>(std::size_t(pool.size()), 8);
    }

    // The frames of a plain MP3 (fw::mp3::scan), the file read whole into the first store; false when the source
    // is no such stream or does not lend itself to pieces. Nothing of FFmpeg is called here.
    bool framePieces()
    {
        fw::WorkerPool& pool = fw::WorkerPool::instance();
        if (pool.size() < 2 || format.sampleSize != 16 || format.channels > 2 || !storeMade.valid())
            return false;
        if (mappedFrames(pool))
            return true;
        fw::await(storeMade);
        if (!firstStore || !firstStore->data())
            return false;
        const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct Fermer {
            int fd;
            ~Fermer() { ::close(fd); }
        } fermer{fd};
        // Read in parts side by side, straight into the store's pages, which each reader's copy faults in: on one
        // thread the faults alone cost more than the copy. The workers have nothing else to do yet.
        const std::size_t taille = firstStore->size();
        constexpr std::size_t kPart = std::size_t(1) << 21;
        const std::size_t parts = std::clamp<std::size_t>(taille / kPart, 1, std::size_t(std::max(pool.size(), 1)));
        std::atomic<bool> court{false};
        fw::await(pool.parallelFor(parts, [&](std::size_t i) {
            const std::size_t debut = taille / parts * i, fin = i + 1 == parts ? taille : taille / parts * (i + 1);
            for (std::size_t at = debut; at < fin;) {
                const ssize_t n = ::pread(fd, firstStore->data() + at, fin - at, off_t(at));
                if (n <= 0) {
                    court.store(true);
                    return;
                }
                at += std::size_t(n);
            }
        }));
        // The file changed since its size was taken (shorter, or longer): the demuxer reads it as it is now.
        unsigned char plus = 0;
        if (court.load() || ::pread(fd, &plus, 1, off_t(taille)) != 0)
            return false;
        std::optional<mp3::Stream> stream = framesOf(pool, firstStore->data(), taille);
        if (!stream)
            return false;
        window = windowFor(pool, true);
        timeBase = AVRational{1, kFrameTicks};
        flux = std::move(stream);
        octetsFlux = firstStore->data();
        stores.push_back(std::move(firstStore));
        return true;
    }

    // The stream of the source's `taille` bytes at `octets` when it is a plain MP3 that suits the format, its frames
    // found side by side, in parts joined after (the same frames as one walk finds).
    std::optional<mp3::Stream> framesOf(fw::WorkerPool& pool, const std::uint8_t* octets, std::size_t taille)
    {
        const std::size_t morceaux =
            std::clamp<std::size_t>(taille / (std::size_t(1) << 18), 1, std::size_t(std::max(pool.size(), 1)));
        std::vector<mp3::Part> enParties(morceaux);
        fw::await(pool.parallelFor(morceaux, [&](std::size_t i) {
            enParties[i] =
                mp3::walkPart(octets, taille, taille / morceaux * i, i + 1 == morceaux ? taille : taille / morceaux * (i + 1));
        }));
        std::optional<mp3::Stream> stream = mp3::scan(octets, taille, enParties);
        if (!stream || stream->sampleRate != format.sampleRate || stream->channels > 2)
            return std::nullopt;
        return stream;
    }

    // A plain MP3's frames found in its file mapped, read nowhere first: the walk faults the file's pages in side
    // by side, and the decoders read them in place. False when it is no such file, or the mapping is refused
    // (it is then read into the store). A file cut short under the mapping reads as zeros from then on
    // (fw::FileMapping): once its frames are found, its writing then fails (see writePieces).
    bool mappedFrames(fw::WorkerPool& pool)
    {
        const std::int64_t taille = tailleSource;
        if (taille <= 0)
            return false;
        auto carte = std::make_unique<fw::FileMapping>(QFile::encodeName(source).toStdString(), taille);
        if (!carte->data())
            return false;
        std::optional<mp3::Stream> stream = framesOf(pool, carte->data(), std::size_t(taille));
        // Longer than its size said, or cut already: read as it is now.
        struct stat apres {};
        if (!stream || carte->truncated() || ::stat(QFile::encodeName(source).constData(), &apres) != 0 ||
            apres.st_size != taille)
            return false;
        window = windowFor(pool, true);
        timeBase = AVRational{1, kFrameTicks};
        flux = std::move(stream);
        octetsFlux = carte->data();
        fichier = std::move(carte);
        return true;
    }

    // The packets of `piece` as the demuxer gives them (the trims in their skip side data), its bytes where they
    // lie in the store, and the decoder's parameters made once: for FFmpeg to decode a piece libmpg123 did not
    // take. False when out of memory.
    bool framePackets(Piece& piece)
    {
        const mp3::Stream& st = *flux;
        std::call_once(parametersMade, [&] {
            AVCodecParameters* p = avcodec_parameters_alloc();
            if (!p) return;
            p->codec_type = AVMEDIA_TYPE_AUDIO;
            p->codec_id = AV_CODEC_ID_MP3;
            p->sample_rate = st.sampleRate;
            p->frame_size = st.samplesPerFrame;
            av_channel_layout_default(&p->ch_layout, st.channels);
            parameters.reset(p);
        });
        if (!parameters) return false;
        const std::int64_t pas = std::int64_t(st.samplesPerFrame) * (kFrameTicks / st.sampleRate);
        piece.packets.clear();
        piece.ownPackets.clear();
        for (std::size_t k = piece.first; k < piece.end; ++k) {
            av::PacketPtr p = av::makePacket();
            if (!p) return false;
            const std::int64_t saut = k == 0 ? st.startSkip : 0;
            const std::int64_t fin = st.discardAfter(k);
            if (saut > 0 || fin > 0) {
                std::uint8_t* d = av_packet_new_side_data(p.get(), AV_PKT_DATA_SKIP_SAMPLES, 10);
                if (!d) return false;
                for (int i = 0; i < 4; ++i) {
                    d[i] = std::uint8_t(std::uint32_t(saut) >> (8 * i));
                    d[4 + i] = std::uint8_t(std::uint32_t(fin) >> (8 * i));
                }
                d[8] = d[9] = 0;
            }
            // Unreferenced: a decoder takes its own padded copy.
            const mp3::Frame& t = st.frames[k];
            p->data = const_cast<std::uint8_t*>(octetsFlux) + t.offset;
            p->size = t.size;
            p->pts = p->dts = std::int64_t(k) * pas;
            p->duration = pas;
            p->pos = std::int64_t(t.offset);
            p->flags = AV_PKT_FLAG_KEY;
            p->stream_index = 0;
            p->time_base = timeBase;
            piece.packets.push_back(p.get());
            piece.ownPackets.push_back(std::move(p));
        }
        return true;
    }

    // Keeps the packet just read. One that carries side data (the encoder's delay on the first, its padding
    // on the last) is kept whole, and `lu` made anew; any other becomes a light packet (no buffer of its own,
    // no side data: nothing to free) whose bytes are copied into the current store. False when out of memory.
    bool keep(av::PacketPtr& lu)
    {
        if (lu->side_data_elems > 0 || lu->size <= 0) {
            packets.push_back(lu.get());
            owned.push_back(std::move(lu));
            lu = av::makePacket();
            return true;
        }
        const std::size_t size = std::size_t(lu->size);
        if (stores.empty() || stores.back()->size() - storeUsed < size) {
            if (stores.empty() && (storeMade.valid() || firstStore)) {
                if (storeMade.valid())
                    fw::await(storeMade);
                if (firstStore && firstStore->data())
                    stores.push_back(std::move(firstStore));
            }
            if (stores.empty() || stores.back()->size() - storeUsed < size) {
                constexpr std::size_t kStore = std::size_t(1) << 22;  // some four minutes of a 128 kbit/s sound
                stores.push_back(std::make_unique<Store>(std::max(kStore, size)));
                if (!stores.back()->data())
                    return false;
            }
            storeUsed = 0;
        }
        AVPacket* leger = nouveauLeger();
        if (!leger)
            return false;
        std::uint8_t* at = stores.back()->data() + storeUsed;
        std::memcpy(at, lu->data, size);
        storeUsed += size;
        leger->data = at;
        leger->size = lu->size;
        leger->pts = lu->pts;
        leger->dts = lu->dts;
        leger->duration = lu->duration;
        leger->pos = lu->pos;
        leger->flags = lu->flags;
        leger->stream_index = lu->stream_index;
        leger->time_base = lu->time_base;
        packets.push_back(leger);
        return true;
    }

    // A light packet, blank; null when out of memory.
    AVPacket* nouveauLeger()
    {
        constexpr std::size_t kLegers = 4096;
        if (legers.empty() || legersUsed == kLegers) {
            legers.emplace_back(new (std::nothrow) AVPacket[kLegers]());
            legersUsed = 0;
            if (!legers.back())
                return nullptr;
        }
        return &legers.back()[legersUsed++];
    }

    // The first store, for a source that may be a sound in pieces: of a size such a sound has.
    void prepareStore()
    {
        constexpr std::int64_t kLargest = std::int64_t(1) << 28;
        const std::int64_t size = QFileInfo(source).size();
        if (size <= 0 || size > kLargest || format.sampleSize != 16 || format.channels > 2)
            return;
        // An MP3 stream begins with its tags or a frame's sync.
        QFile f(source);
        unsigned char b[3] = {};
        if (!f.open(QIODevice::ReadOnly) || f.read(reinterpret_cast<char*>(b), 3) != 3 ||
            !((b[0] == 'I' && b[1] == 'D' && b[2] == '3') || (b[0] == 0xff && (b[1] & 0xe0) == 0xe0)))
            return;
        tailleSource = size;
        storeMade = fw::WorkerPool::instance().submit(
            [this, size] { firstStore = std::make_unique<Store>(std::size_t(size), false); });
    }

    // The frames the pieces give at most, once the first piece is formed: a plain MP3's every frame whole (the
    // trims take a few off); 0 when not known ahead.
    std::int64_t framesAtMost() const
    {
        return flux ? std::int64_t(flux->frames.size()) * flux->samplesPerFrame : 0;
    }

    std::size_t formedCount()
    {
        const std::lock_guard<std::mutex> g(lock);
        return formed.size();
    }

    // The piece of packets [begin, end), with the few before it that set its decoder up, started when it is
    // within the window; its decoder is opened there, from `parameters`, taken here at the first piece on the
    // demuxing's thread, which alone touches the stream's context while it reads.
    void form(std::size_t begin, std::size_t end)
    {
        if (!flux && !parameters) {
            parameters.reset(avcodec_parameters_alloc());
            if (parameters && avcodec_parameters_copy(parameters.get(), in->streams[stream]->codecpar) < 0)
                parameters.reset();
        }
        auto piece = std::make_unique<Piece>();
        std::size_t from = begin;
        std::int64_t bytes = 0;
        while (from > 0 && (begin - from < kWarmupPackets || bytes < kWarmupBytes))
            bytes += flux ? flux->frames[--from].size : packets[--from]->size;
        if (flux) {
            piece->first = from;
            piece->end = end;
            // Every frame gives its samples, trimmed as the demuxer trims them (see decodeMpg123).
            piece->frameAt = foretold;
            for (std::size_t k = begin; k < end; ++k) piece->framesForetold += trims(k, foretoldSkip).second;
            if (gForetellingOffForTest.load() && begin == perPiece) ++piece->framesForetold;
            foretold += piece->framesForetold;
        } else {
            piece->packets.assign(packets.begin() + std::ptrdiff_t(from), packets.begin() + std::ptrdiff_t(end));
        }
        piece->keepFrom = begin - from;
        if (!flux && !parameters)
            piece->result = MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"),
                                                 AVERROR(ENOMEM));
        {
            const std::lock_guard<std::mutex> g(lock);
            formed.push_back(std::move(piece));
            startWithinWindow();
        }
        changed.notify_all();
    }

    // Under the lock: starts every formed piece not started, below those written + window.
    void startWithinWindow()
    {
        for (std::size_t k = written; k < formed.size() && k < written + window; ++k) {
            Piece& piece = *formed[k];
            if (piece.started || !piece.result)
                continue;
            piece.started = true;
            piece.task = fw::WorkerPool::instance().submit([this, &piece] { decode(piece); });
        }
    }

    // Piece k once it is formed (its decoding then started, or its failure known); null once the demuxing has
    // ended without it, or the work is stopped. The caller's thread gives way meanwhile. A demuxing no worker
    // has taken in a time slice it does itself: the first piece then waits for the whole reading, which a
    // worker would have formed it in the course of.
    Piece* awaitFormed(std::size_t k)
    {
        Thread* t = Thread::Current();
        const auto from = std::chrono::steady_clock::now();
        const auto pret = [&] { return k < formed.size() || ended || stop.load(); };
        for (;;) {
            std::unique_lock<std::mutex> g(lock);
            if (k < formed.size())
                return formed[k].get();
            // Stopped: the demuxing may never have begun.
            if (ended || stop.load())
                return nullptr;
            if (std::chrono::steady_clock::now() - from >= kSliceBeforeDoingIt) {
                g.unlock();
                demuxing.runIfUntaken();
                g.lock();
                if (pret())
                    continue;
            }
            if (t) {
                g.unlock();
                t->Sleep(1);
            } else {
                changed.wait_for(g, kSliceBeforeDoingIt, pret);
            }
        }
    }

    // The decoding of a formed piece, taken out under the lock (the demuxing may start another meanwhile).
    Task<void> takeTask(Piece& piece)
    {
        const std::lock_guard<std::mutex> g(lock);
        return std::move(piece.task);
    }

    void release(Piece& piece)
    {
        std::vector<unsigned char>().swap(piece.bytes);
        std::vector<std::vector<std::int16_t>> reste;
        bool dernier = false;
        {
            const std::lock_guard<std::mutex> g(lock);
            ++written;
            // Its samples' room, its pages in already, goes to a piece to come; with the last piece, all of it goes.
            dernier = ended && written == formed.size();
            if (dernier)
                reste.swap(spareSamples);
            else if (spareSamples.size() < window)
                spareSamples.push_back(std::move(piece.samples));
            startWithinWindow();
        }
        changed.notify_all();  // the writing may wait for a piece just started
        std::vector<std::int16_t>().swap(piece.samples);
        if (dernier) {
            std::vector<std::vector<unsigned char>> octets;
            const std::lock_guard<std::mutex> g(placeLock);
            octets.swap(spareBytes);
        }
    }

    void decode(Piece& piece)
    {
        {
            const std::lock_guard<std::mutex> g(lock);
            if (!spareSamples.empty()) {
                piece.samples.swap(spareSamples.back());
                spareSamples.pop_back();
            }
        }
        struct Fin {
            Ahead& a;
            Piece& piece;
            ~Fin()
            {
                {
                    const std::lock_guard<std::mutex> g(a.lock);
                    piece.decoded = true;
                }
                a.changed.notify_all();
            }
        } fin{*this, piece};
        if (flux) {
            switch (decodeMpg123(piece)) {
            case Mpg123::Decoded:
                encode(piece);
                place(piece);
                return;
            case Mpg123::Stopped:
                piece.result = MediaResult::failure(MediaError::Cancelled, QStringLiteral("Conversion cancelled"));
                return;
            case Mpg123::Unfit:
                break;
            }
            // FFmpeg decodes it, as the demuxer would have given it.
            if (!framePackets(piece)) {
                piece.result = MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"),
                                                    AVERROR(ENOMEM));
                return;
            }
        }
        // The decoder goes with its decoding: the piece waits for its writing without it.
        piece.decoder = std::make_unique<SoundDecoder>();
        struct Sans {
            Piece& piece;
            ~Sans() { piece.decoder.reset(); }
        } sans{piece};
        SoundDecoder& decoder = *piece.decoder;
        piece.result = decoder.openPackets(timeBase, piece.packets, 0, piece.keepFrom, piece.packets.size(),
                                           format.sampleRate, format.channels, AV_SAMPLE_FMT_S16, parameters.get());
        if (!piece.result)
            return;
        constexpr int kBlock = 1 << 15;
        // Room for the whole piece at once: grown block by block, its samples would be copied each time it grew.
        const int parTrame = parameters->frame_size > 0 ? parameters->frame_size : 1152;
        piece.samples.clear();
        piece.samples.reserve(((piece.packets.size() - piece.keepFrom) * std::size_t(parTrame) + kBlock) *
                              std::size_t(format.channels));
        while (!stop.load(std::memory_order_relaxed)) {
            const std::size_t at = piece.samples.size();
            piece.samples.resize(at + std::size_t(kBlock) * format.channels);
            std::uint8_t* planes[1] = {reinterpret_cast<std::uint8_t*>(piece.samples.data() + at)};
            const int got = decoder.read(planes, kBlock);
            piece.samples.resize(at + std::size_t(std::max(got, 0)) * format.channels);
            if (got < 0) {
                piece.result = decoder.error();
                return;
            }
            if (got == 0) {
                encode(piece);
                place(piece);
                return;
            }
        }
        piece.result = MediaResult::failure(MediaError::Cancelled, QStringLiteral("Conversion cancelled"));
    }

    // The writing, one piece after the other, only copies these bytes out (or finds them in place).
    void encode(Piece& piece)
    {
        {
            const std::lock_guard<std::mutex> g(placeLock);
            if (!spareBytes.empty()) {
                piece.bytes.swap(spareBytes.back());
                spareBytes.pop_back();
            }
        }
        piece.bytes.resize(piece.samples.size() * 2);
        AiffWriter::encode16(piece.samples.data(), std::int64_t(piece.samples.size()), piece.bytes.data());
    }

    // A piece decoded as many frames as foretold, written into its place in the file on its worker while the
    // writing is open; its bytes are not kept then.
    void place(Piece& piece)
    {
        if (piece.frameAt < 0)
            return;
        const std::int64_t frames = std::int64_t(piece.samples.size()) / format.channels;
        const std::lock_guard<std::mutex> g(placeLock);
        if (frames != piece.framesForetold)
            placesOff = true;
        if (placesOff || !placing || !placing->placeEncoded(piece.frameAt, piece.bytes.data(), frames))
            return;
        piece.placed = true;
        spareBytes.push_back(std::move(piece.bytes));
        piece.bytes = {};
    }

    // The samples of frame k that the demuxer's trims keep, as FFmpeg's decoder applies them (its skip side
    // data): `skip` is the decoder's count of samples still to drop at the start, set by a frame that carries
    // trims and spent frame after frame; then the padding at the end of the frame, unless it is more than is
    // left of it. Gives the first sample kept and how many.
    std::pair<std::int64_t, std::int64_t> trims(std::size_t k, std::int64_t& skip) const
    {
        const mp3::Stream& st = *flux;
        const std::int64_t saut = k == 0 ? st.startSkip : 0;
        const std::int64_t padding = st.discardAfter(k);
        if (saut > 0 || padding > 0)
            skip = saut;
        std::int64_t first = 0, n = st.samplesPerFrame;
        if (skip > 0) {
            if (n <= skip) {
                skip -= n;
                return {0, 0};
            }
            first = skip;
            n -= skip;
            skip = 0;
        }
        if (padding > 0 && padding <= n)
            n -= padding;
        return {first, n};
    }

    enum class Mpg123 { Decoded, Stopped, Unfit };

    // A plain MP3's piece decoded by libmpg123, some quarter faster than FFmpeg's decoder and loaded in a
    // fraction of a millisecond, where FFmpeg's libraries take tens: from the frames before the piece (which set
    // its state up, as they do FFmpeg's), every frame one frame of samples, in order, trimmed as the demuxer
    // trims them. Unfit when libmpg123 gives anything else (a damaged frame, a format it would change): FFmpeg
    // decodes the piece then. A mono sound goes to both channels of a stereo one, as FFmpeg's road puts it.
    // MPEG-1 only: a piece of an MPEG-2 stream (half rates, 576-sample frames) decoded alone by libmpg123 may
    // differ from the whole decoding in a last bit here and there, far into the piece.
    Mpg123 decodeMpg123(Piece& piece)
    {
        const mp3::Stream& st = *flux;
        const int channels = format.channels;
        if (st.samplesPerFrame != 1152 || (channels != st.channels && !(channels == 2 && st.channels == 1)))
            return Mpg123::Unfit;
        struct Fermer {
            void operator()(mpg123_handle* h) const { mpg123_delete(h); }
        };
        int code = 0;
        const std::unique_ptr<mpg123_handle, Fermer> h(mpg123_new(nullptr, &code));
        if (!h)
            return Mpg123::Unfit;
        // No gapless trims of its own (the demuxer's are applied below), no resync over a damaged frame, no
        // waiting for the next frame's header: whole frames are given.
        const long drapeaux = MPG123_QUIET | MPG123_NO_READAHEAD | MPG123_IGNORE_INFOFRAME | MPG123_SKIP_ID3V2 |
                              MPG123_NO_RESYNC | MPG123_NO_FRANKENSTEIN |
                              (channels > st.channels ? MPG123_FORCE_STEREO : 0);
        if (mpg123_param(h.get(), MPG123_FLAGS, drapeaux, 0) != MPG123_OK || mpg123_format_none(h.get()) != MPG123_OK ||
            mpg123_format(h.get(), st.sampleRate, channels == 2 ? MPG123_STEREO : MPG123_MONO, MPG123_ENC_SIGNED_16) !=
                MPG123_OK ||
            mpg123_open_feed(h.get()) != MPG123_OK)
            return Mpg123::Unfit;
        const std::size_t garde = piece.first + piece.keepFrom;
        const std::size_t parTrame = std::size_t(st.samplesPerFrame) * std::size_t(channels);
        // The start's skip as the decoder holds it at the first frame kept (it lasts a few frames at most).
        std::int64_t skip = 0;
        for (std::size_t k = 0; k < garde && (k == 0 || skip > 0); ++k)
            (void)trims(k, skip);
        // Each frame is decoded straight into the piece's samples after the last one kept (a frame that sets the
        // decoder up, or a frame's trimmed start, is written over), not copied out of the library's buffer: room
        // for the frames kept, and for one frame more as the library counts it.
        const std::size_t tour = std::max(parTrame, (mpg123_outblock(h.get()) + 1) / sizeof(std::int16_t));
        const std::size_t place = (piece.end - garde) * parTrame + tour;
        if (piece.samples.size() < place)
            piece.samples.resize(place);
        std::size_t gardes = 0;  // samples kept
        const std::uint8_t* octets = octetsFlux;
        constexpr std::size_t kFramesFed = 16;
        std::size_t fed = piece.first, expected = piece.first;
        for (;;) {
            if (stop.load(std::memory_order_relaxed))
                return Mpg123::Stopped;
            off_t num = 0;
            unsigned char* audio = nullptr;
            std::size_t bytes = 0;
            if (mpg123_replace_buffer(h.get(), piece.samples.data() + gardes,
                                      (piece.samples.size() - gardes) * sizeof(std::int16_t)) != MPG123_OK)
                return Mpg123::Unfit;
            const int r = mpg123_decode_frame(h.get(), &num, &audio, &bytes);
            if (r == MPG123_NEW_FORMAT) {
                long rate = 0;
                int ch = 0, encoding = 0;
                if (mpg123_getformat(h.get(), &rate, &ch, &encoding) != MPG123_OK || rate != st.sampleRate ||
                    ch != channels || encoding != MPG123_ENC_SIGNED_16)
                    return Mpg123::Unfit;
                continue;
            }
            if (r == MPG123_NEED_MORE) {
                if (fed == piece.end)
                    break;
                const std::size_t jusqua = std::min(piece.end, fed + kFramesFed);
                const mp3::Frame& dernier = st.frames[jusqua - 1];
                if (mpg123_feed(h.get(), octets + st.frames[fed].offset,
                                dernier.offset + std::size_t(dernier.size) - st.frames[fed].offset) != MPG123_OK)
                    return Mpg123::Unfit;
                fed = jusqua;
                continue;
            }
            if (r != MPG123_OK || num < 0 || piece.first + std::size_t(num) != expected || expected >= piece.end ||
                bytes != parTrame * sizeof(std::int16_t) || !audio) {
                return Mpg123::Unfit;
            }
            const std::size_t k = expected++;
            if (k < garde)
                continue;
            const auto [first, n] = trims(k, skip);
            const auto* p = reinterpret_cast<const std::int16_t*>(audio) + first * channels;
            std::int16_t* ici = piece.samples.data() + gardes;
            if (p != ici)
                std::memmove(ici, p, std::size_t(n) * channels * sizeof(std::int16_t));
            gardes += std::size_t(n) * channels;
        }
        piece.samples.resize(gardes);
        return expected == piece.end ? Mpg123::Decoded : Mpg123::Unfit;
    }

    // On a worker: every piece from `piece` (the first) on, written in order once decoded; `ecrits` counts
    // those written. A piece goes once written, or, when its samples are handed on (`handOver`), once they are.
    MediaResult writePieces(AiffWriter& out, Piece* piece, bool handedOn, std::atomic<std::size_t>& ecrits)
    {
        {
            const std::lock_guard<std::mutex> g(placeLock);
            placing = &out;
        }
        struct Fin {
            Ahead& a;
            ~Fin()
            {
                {
                    // Whatever the end, no worker writes into the file any more: it may go now.
                    const std::lock_guard<std::mutex> g(a.placeLock);
                    a.placing = nullptr;
                }
                {
                    const std::lock_guard<std::mutex> g(a.lock);
                    a.writingOver = true;
                }
                a.changed.notify_all();
            }
        } fin{*this};
        for (std::size_t k = 0; piece; piece = awaitFormed(++k)) {
            if (stop.load())
                return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Conversion cancelled"));
            // Waited for, not helped with: this thread takes no other piece's decoding from the queue, which
            // would hold the writing up for as long; its own it does itself when no worker has taken it. A piece
            // past the window is started once the hand-over lets the ones before it go (the hand-over may lag the
            // writing by a whole window).
            {
                std::unique_lock<std::mutex> g(lock);
                const auto pret = [&] { return piece->decoded || stop.load() || (!piece->started && !piece->result); };
                bool essaye = false;
                while (!pret()) {
                    if (piece->started && !essaye) {
                        // Started, its task stays where it is until this thread takes it (takeTask).
                        essaye = true;
                        Task<void>& decodage = piece->task;
                        g.unlock();
                        decodage.runIfUntaken();
                        g.lock();
                        continue;
                    }
                    changed.wait(g);  // its decoding done, or the piece started (release, form)
                }
            }
            if (stop.load())
                return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Conversion cancelled"));
            takeTask(*piece);
            if (!piece->result)
                return piece->result;
            const std::int64_t frames = std::int64_t(piece->samples.size()) / format.channels;
            // In place already, unless a piece before it came out otherwise than foretold; then written again
            // where it goes (its bytes went with its placing: made again from its samples).
            MediaResult w = piece->placed && piece->frameAt == out.framesWritten() ? out.adoptPlaced(frames)
                            : piece->placed ? out.write(piece->samples.data(), frames)
                                            : out.writeEncoded(piece->bytes.data(), frames);
            if (!w)
                return w;
            std::vector<unsigned char>().swap(piece->bytes);
            if (handedOn) {
                {
                    const std::lock_guard<std::mutex> g(lock);
                    piece->ecrit = true;
                }
                changed.notify_all();
            } else {
                release(*piece);
            }
            ecrits.store(k + 1);
        }
        if (stop.load())
            return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Conversion cancelled"));
        // The source mapped was cut short while it was decoded: what was decoded of it is not its sound.
        if (fichier && fichier->truncated())
            return MediaResult::failure(MediaError::ConversionFailed,
                                        QStringLiteral("%1 was cut short while it was converted").arg(source),
                                        AVERROR_INVALIDDATA);
        return MediaResult::success();
    }

    // On another worker, beside the writing: each piece's samples given to `samples` once it is written, in
    // order; then the piece goes. Ends with the writing.
    void handOver(const SoundSamples& samples)
    {
        for (std::size_t k = 0;; ++k) {
            Piece* piece = awaitFormed(k);
            if (!piece)
                return;
            {
                std::unique_lock<std::mutex> g(lock);
                changed.wait(g, [&] { return piece->ecrit || writingOver; });
                if (!piece->ecrit)
                    return;
            }
            samples(piece->samples.data(), std::int64_t(piece->samples.size()) / format.channels);
            release(*piece);
        }
    }

    // Every piece's decoding ends (the ones not begun are dropped) before the data goes; the demuxing has ended.
    ~Ahead()
    {
        {
            const std::lock_guard<std::mutex> g(lock);
            stop.store(true);
            writingOver = true;
        }
        changed.notify_all();
        // A writing begun ahead ends first: it reads the pieces (and may do the demuxing); then the demuxing.
        if (ecritureAvance.valid())
            ecritureAvance.wait();
        demuxing = Task<void>();
        std::vector<Task<void>> tasks;
        {
            const std::lock_guard<std::mutex> g(lock);
            for (auto& piece : formed)
                tasks.push_back(std::move(piece->task));
        }
    }
};

SoundConversion::SoundConversion(const QString& source, const QString& destination, const SoundFormat& format)
    : destination_(destination), ahead_(std::make_unique<Ahead>())
{
    ahead_->source = source;
    ahead_->format = format;
}

SoundConversion::~SoundConversion()
{
    // The work begun stops at its next block; the tasks wait for what runs before the data goes (~Ahead).
    ahead_->stop.store(true);
}

void SoundConversion::setPieceFramesForTest(std::size_t frames) { gPiecePacketsForTest.store(frames); }

void SoundConversion::setForetellingOffForTest(bool off) { gForetellingOffForTest.store(off); }

double SoundConversion::secondsAhead() const
{
    const std::lock_guard<std::mutex> g(ahead_->lock);
    return ahead_->ended ? ahead_->seconds : 0;
}

std::size_t SoundConversion::piecesWritten() const { return ahead_->ecrits.load(); }

void SoundConversion::begin()
{
    if (started_)
        return;
    started_ = true;
    Ahead* a = ahead_.get();
    a->demuxing = fw::WorkerPool::instance().submit([a] {
        // The libraries load here, off the caller's thread, also for a source converted in one go on it
        // afterwards; a plain MP3's frames are found meanwhile (demux).
        a->prepareStore();
        a->demux();
    });
}

namespace {

// `work` on an idle thread of Qt's pool when one is free, else on a thread of its own. The media libraries'
// loader may still be loading the filters as the writing begins, and a new thread waits for the loader (its
// thread-local storage is set up under the loader's lock): the writing would wait for libraries it never calls.
// The pool's threads were started before that loading began.
// `fini`, when given, is raised as the work ends (just before its result is there: whoever wakes too soon looks
// again a moment later); it must outlive the wait for the result.
template <typename F>
auto surFilLibre(F work, fw::Flag* fini = nullptr) -> std::future<decltype(work())>
{
    using R = decltype(work());
    auto tache = std::make_shared<std::packaged_task<R()>>([work = std::move(work), fini]() mutable -> R {
        struct Lever {
            fw::Flag* f;
            ~Lever()
            {
                if (f) f->raise();
            }
        } lever{fini};
        return work();
    });
    std::future<R> fin = tache->get_future();
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool || !pool->tryStart([tache] { (*tache)(); }))
        std::thread([tache] { (*tache)(); }).detach();
    return fin;
}

// The AIFF writer takes 1 to 64 channels, 1 to 768 kHz, 8 to 32 bits in whole bytes.
MediaResult aiffFormatTaken(const SoundFormat& format)
{
    if (format.channels < 1 || format.channels > 64 || format.sampleRate < 1000 || format.sampleRate > 768000 ||
        (format.sampleSize != 8 && format.sampleSize != 16 && format.sampleSize != 24 && format.sampleSize != 32))
        return MediaResult::failure(MediaError::InvalidArgument,
                                    QStringLiteral("Unsupported AIFF format: %1 channels, %2 Hz, %3 bits")
                                        .arg(format.channels)
                                        .arg(format.sampleRate)
                                        .arg(format.sampleSize));
    return MediaResult::success();
}

}  // namespace

void SoundConversion::beginWriting(const SoundSamples& samples)
{
    if (done_ || ahead_->ecritureAvance.valid() || !aiffFormatTaken(ahead_->format).ok())
        return;
    begin();
    Ahead* a = ahead_.get();
    a->echantillons = samples;
    // On a thread of its own: it waits for the first piece, then writes them all, the hand-over beside it.
    a->ecritureAvance = surFilLibre([a, destination = destination_]() -> std::optional<MediaResult> {
        Ahead::Piece* piece = a->awaitFormed(0);
        if (!piece)
            return a->stop.load() ? std::optional<MediaResult>(MediaResult::failure(
                                        MediaError::Cancelled, QStringLiteral("Conversion cancelled")))
                                  : std::nullopt;
        const SoundFormat& format = a->format;
        if (MediaResult r = a->sortie.open(destination, format.channels, format.sampleRate, format.sampleSize); !r)
            return r;
        // The first piece formed, the frames are all known.
        a->sortie.reserve(a->framesAtMost());
        const bool remis = bool(a->echantillons);
        std::future<void> remise;
        if (remis)
            remise = surFilLibre([a] { a->handOver(a->echantillons); });
        MediaResult r = a->writePieces(a->sortie, piece, remis, a->ecrits);
        if (remise.valid())
            remise.wait();
        return r;
    }, &a->fini);
}

MediaResult SoundConversion::finish(const MediaProgress& progress, const SoundSamples& samples)
{
    const SoundFormat& format = ahead_->format;
    const QString& source = ahead_->source;
    if (done_)
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Conversion already finished"));
    done_ = true;
    if (MediaResult r = aiffFormatTaken(format); !r)
        return r;
    begin();
    Ahead& a = *ahead_;
    const auto pret = [](const auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    // The pieces written so far told to `progress`; false when it asks to stop.
    std::size_t suivis = 0;
    const auto suivre = [&] {
        if (!progress)
            return true;
        const std::size_t n = a.ecrits.load();
        std::size_t total = 0;
        {
            const std::lock_guard<std::mutex> g(a.lock);
            total = a.ended ? a.pieces : 0;
        }
        if (n == suivis || total == 0)
            return true;
        suivis = n;
        return progress(double(n) / double(total));
    };
    // Follows the writing until `fini`, giving way meanwhile, and once more at its end: a caller's thread that
    // was given no turn while every piece was written still hears of them. False when `progress` asks to stop.
    // The writing's end wakes it at once.
    const auto suivreJusqua = [&](const auto& fini) {
        while (!fini()) {
            if (!suivre())
                return false;
            a.fini.lower();
            if (!fini())
                fw::awaitRaised(a.fini, std::chrono::milliseconds(1));
        }
        return suivre();
    };
    const auto annulee = [] { return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Conversion cancelled")); };
    const auto enUnCoup = [&](const SoundSamples& echantillons) {
        fw::await(a.demuxing);
        if (a.failure)
            return *a.failure;
        a.in.reset();
        if (a.storeMade.valid())
            fw::await(a.storeMade);
        a.firstStore.reset();
        AiffWriter out;
        MediaResult r = convertInOneGo(source, out, destination_, format, progress, 0.0, -1.0, echantillons);
        return r ? finishAiff(out, source, progress) : r;
    };
    // The writing begun ahead: followed to its end, the caller's thread giving way meanwhile.
    if (a.ecritureAvance.valid()) {
        struct Fin {
            Ahead& a;
            // Whatever ends the wait early (a cancel, the thread killed), the writing stops at its next piece.
            ~Fin()
            {
                if (a.ecritureAvance.valid() &&
                    a.ecritureAvance.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                    {
                        const std::lock_guard<std::mutex> g(a.lock);
                        a.stop.store(true);
                        a.writingOver = true;
                    }
                    a.changed.notify_all();
                    a.ecritureAvance.wait();
                }
            }
        } fin{a};
        if (!suivreJusqua([&] { return pret(a.ecritureAvance); }))
            return annulee();
        const std::optional<MediaResult> ecrite = a.ecritureAvance.get();
        if (!ecrite)
            return enUnCoup(a.echantillons);
        // A failure leaves nothing, as soon as it is told (not once the conversion goes).
        if (!*ecrite) {
            a.sortie.discard();
            return *ecrite;
        }
        fw::await(a.demuxing);
        if (a.failure) {
            a.sortie.discard();
            return *a.failure;
        }
        return finishAiff(a.sortie, source, progress);
    }
    // The first piece, or the end of a demuxing that makes none: the caller's thread gives way meanwhile.
    Ahead::Piece* piece = a.awaitFormed(0);
    if (!piece)
        return enUnCoup(samples);

    AiffWriter out;
    if (MediaResult r = out.open(destination_, format.channels, format.sampleRate, format.sampleSize); !r)
        return r;
    out.reserve(a.framesAtMost());
    // The pieces are written on a thread of their own, in order as they are decoded, and their samples handed on
    // by another: the writing never waits for a turn of the caller's thread, which meanwhile only follows it (and
    // may do other work between its turns). Not on the workers: each waits for pieces the workers decode, and
    // would hold a worker from them (all of them on a machine of one or two cores); an idle thread of Qt's pool
    // when there is one (see surFilLibre).
    const bool remis = bool(samples);
    std::future<MediaResult> ecriture =
        surFilLibre([&a, &out, remis, first = piece] { return a.writePieces(out, first, remis, a.ecrits); }, &a.fini);
    std::future<void> remise;
    if (remis)
        remise = surFilLibre([&a, &samples] { a.handOver(samples); }, &a.fini);
    struct Fin {
        Ahead& a;
        std::future<MediaResult>& t;
        std::future<void>& r;
        // Whatever ends the wait (a cancel, the thread killed), the writing and the hand-over stop at their
        // next piece and are waited for before what they read goes.
        ~Fin()
        {
            const auto enCours = [](const auto& f) {
                return f.valid() && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
            };
            if (enCours(t) || enCours(r)) {
                a.stop.store(true);
                {
                    const std::lock_guard<std::mutex> g(a.lock);
                    a.writingOver = true;
                }
                a.changed.notify_all();
            }
            if (t.valid())
                t.wait();
            if (r.valid())
                r.wait();
        }
    } fin{a, ecriture, remise};
    if (!suivreJusqua([&] { return pret(ecriture) && (!remise.valid() || pret(remise)); }))
        return annulee();
    if (remise.valid())
        remise.get();
    if (MediaResult r = ecriture.get(); !r)
        return r;
    fw::await(a.demuxing);
    if (a.failure)
        return *a.failure;
    return finishAiff(out, source, progress);
}

MediaResult convertSoundToAiff(const QString& source, const QString& destination, const SoundFormat& format,
                               const MediaProgress& progress, double start, double duration,
                               const SoundSamples& samples)
{
    if (MediaResult r = aiffFormatTaken(format); !r)
        return r;
    if (start == 0.0 && duration < 0)
        return SoundConversion(source, destination, format).finish(progress, samples);
    AiffWriter out;
    MediaResult r = convertInOneGo(source, out, destination, format, progress, start, duration, samples);
    return r ? finishAiff(out, source, progress) : r;
}

}  // namespace fw
