#include "framework/media/MovieExport.h"

#include "framework/graphics/Picture.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/media/MovieUserData.h"
#include "framework/threads/WorkerPool.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace fw {

namespace {
MovieExporter::FrameTap& frameTap()
{
    static MovieExporter::FrameTap tap;
    return tap;
}
}  // namespace

void MovieExporter::setFrameTap(FrameTap tap) { frameTap() = std::move(tap); }

// In background mode this many pictures are in flight: their conversions run side by side, each into a frame
// of its own, and the encoder takes them in order. The caller's drawing then never waits for the turn-around
// of a single hand-over, and the encoder never for the caller's next picture.
constexpr int kInFlight = 4;

struct MovieExporter::State {
    // A frame of the movie's own format with the scaler that fills it from a picture.
    struct Slot {
        av::FramePtr frame;
        SwsContext* sws = nullptr;
        QImage scratch;           // opaque copy of pictures with transparency, reused
        QImage tapped;            // the picture for the frame tap
    };

    MovieExportSettings settings;
    QString destination;
    av::OutputFile file;          // declared before `out`, so the muxer is gone before the file
    av::OutputFormatPtr out;
    av::CodecContextPtr venc;
    AVStream* vstream = nullptr;
    std::vector<Slot> frames;     // one, or kInFlight in background mode
    int current = -1;             // the slot of the last frame encoded
    av::PacketPtr packet;
    QImage tapped;                // the last picture handed to the frame tap, for its repeats
    std::unique_ptr<SoundDecoder> sound;
    AacTrack aac;
    std::int64_t next = 0;        // index of the next frame encoded
    std::int64_t appended = 0;    // frames appended by the caller, encoded or in flight
    bool failed = false;
    QString encoder;
    // Background mode: the pictures handed over so far, and the encoder's turn (the index of the picture it
    // takes next); a failure or the end stops the ones still waiting for their turn.
    std::int64_t handedOver = 0;
    std::mutex turnMutex;
    std::condition_variable turnChanged;
    std::int64_t turn = 0;
    bool stopped = false;
    // The frames' and the pictures' in flight share of the run's picture budget.
    PictureBudget::Account account{"export frames"};
    // The encodings in flight, oldest first; last, so that they are waited for before the rest goes.
    std::deque<Task<MediaResult>> pending;

    ~State()
    {
        {
            std::lock_guard lock(turnMutex);
            stopped = true;
        }
        turnChanged.notify_all();
        // The work in flight dropped or waited for before what it uses goes.
        while (!pending.empty())
            pending.pop_front();
        for (Slot& slot : frames)
            if (slot.sws)
                sws_freeContext(slot.sws);
    }

    bool haveFrame() const { return current >= 0; }

    // The oldest encoding in flight, waited for; success when none.
    MediaResult waitOldest()
    {
        if (pending.empty())
            return MediaResult::success();
        MediaResult r = await(pending.front());
        pending.pop_front();
        if (!r)
            failed = true;
        return r;
    }

    // Every encoding in flight, in order; the first failure.
    MediaResult waitPending()
    {
        while (!pending.empty())
            if (MediaResult r = waitOldest(); !r)
                return r;
        return MediaResult::success();
    }

    // The picture into a slot's frame, in the movie's size and pixel format.
    MediaResult convert(const QImage& picture, Slot& slot)
    {
        const QImage* src = &picture;
        if (picture.hasAlphaChannel()) {
            // Transparent parts show the white of a page.
            if (slot.scratch.size() != picture.size())
                slot.scratch = QImage(picture.size(), QImage::Format_RGB32);
            slot.scratch.fill(Qt::white);
            QPainter p(&slot.scratch);
            p.drawImage(0, 0, picture);
            p.end();
            src = &slot.scratch;
        } else if (picture.format() != QImage::Format_RGB32) {
            slot.scratch = picture.convertToFormat(QImage::Format_RGB32);
            src = &slot.scratch;
        }
        if (frameTap())
            slot.tapped = src->copy();
        AVFrame* frame = slot.frame.get();
        slot.sws = sws_getCachedContext(slot.sws, src->width(), src->height(), AV_PIX_FMT_RGB32, settings.width,
                                        settings.height, AVPixelFormat(frame->format), SWS_BICUBIC, nullptr,
                                        nullptr, nullptr);
        if (!slot.sws)
            return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Cannot scale the picture"));
        int r = av_frame_make_writable(frame);
        if (r < 0)
            return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), r);
        const std::uint8_t* planes[1] = {src->constBits()};
        const int strides[1] = {int(src->bytesPerLine())};
        sws_scale(slot.sws, planes, strides, 0, src->height(), frame->data, frame->linesize);
        return MediaResult::success();
    }

    // The frame of slot `index` through the encoder as the next frame.
    MediaResult encodeSlot(int index)
    {
        current = index;
        if (frameTap())
            tapped = frames[std::size_t(index)].tapped;
        return encodeCurrent();
    }

    // Background mode: picture `n` converted into its slot beside the others in flight, then encoded in its
    // turn.
    MediaResult convertAndEncodeInTurn(const QImage& picture, std::int64_t n)
    {
        const int index = int(n % std::int64_t(frames.size()));
        MediaResult r = convert(picture, frames[std::size_t(index)]);
        std::unique_lock lock(turnMutex);
        turnChanged.wait(lock, [&] { return turn == n || stopped; });
        if (stopped)
            return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Export cancelled"));
        if (r)
            r = encodeSlot(index);
        if (!r)
            stopped = true;
        ++turn;
        lock.unlock();
        turnChanged.notify_all();
        return r;
    }

    MediaResult fromWrite(const MediaResult& other) const { return file.errorCode() ? file.writeError() : other; }

    MediaResult writePackets()
    {
        for (;;) {
            const int r = avcodec_receive_packet(venc.get(), packet.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return MediaResult::success();
            if (r < 0)
                return MediaResult::failure(MediaError::ConversionFailed,
                                            QStringLiteral("Video encoding failed (%1)").arg(averrorText(r)), r);
            av_packet_rescale_ts(packet.get(), venc->time_base, vstream->time_base);
            packet->stream_index = vstream->index;
            const int w = av_interleaved_write_frame(out.get(), packet.get());
            if (w < 0)
                return fromWrite(MediaResult::failure(MediaError::WriteFailed,
                                                      QStringLiteral("Cannot write %1 (%2)")
                                                          .arg(destination, averrorText(w)),
                                                      w));
        }
    }

    MediaResult encodeCurrent()
    {
        if (const FrameTap& tap = frameTap(); tap && !tapped.isNull())
            tap(tapped);
        AVFrame* frame = frames[std::size_t(current)].frame.get();
        frame->pts = next++;
        const int r = avcodec_send_frame(venc.get(), frame);
        if (r < 0)
            return MediaResult::failure(MediaError::ConversionFailed,
                                        QStringLiteral("Video encoding failed (%1)").arg(averrorText(r)), r);
        if (MediaResult e = writePackets(); !e)
            return e;
        if (sound)
            if (MediaResult e = aac.encodeUntil(*sound, double(next) / settings.frameRate); !e)
                return fromWrite(e);
        return MediaResult::success();
    }
};

namespace {

const AVCodec* encoderFor(const MovieExportSettings& s, int attempt)
{
    if (!s.encoder.isEmpty())
        return attempt == 0 ? avcodec_find_encoder_by_name(s.encoder.constData()) : nullptr;
    switch (s.codec) {
    case MovieCodec::H264: {
        if (attempt == 0)
            return avcodec_find_encoder_by_name("libx264");
        // Other H.264 encoders (hardware ones may fail to open here), then MPEG-4 Part 2.
        void* it = nullptr;
        int n = 0;
        while (const AVCodec* c = av_codec_iterate(&it)) {
            if (!av_codec_is_encoder(c) || c->id != AV_CODEC_ID_H264 || qstrcmp(c->name, "libx264") == 0 ||
                qstrcmp(c->name, "libx264rgb") == 0)
                continue;
            if (++n == attempt)
                return c;
        }
        return attempt == n + 1 ? avcodec_find_encoder(AV_CODEC_ID_MPEG4) : nullptr;
    }
    case MovieCodec::Mpeg4:
        return attempt == 0 ? avcodec_find_encoder(AV_CODEC_ID_MPEG4) : nullptr;
    case MovieCodec::MotionJpeg:
        return attempt == 0 ? avcodec_find_encoder(AV_CODEC_ID_MJPEG) : nullptr;
    case MovieCodec::Png:
        return attempt == 0 ? avcodec_find_encoder(AV_CODEC_ID_PNG) : nullptr;
    }
    return nullptr;
}

// What the encoder's threads may keep of frames together, and what one thread keeps a pixel (its frame and those
// it looks ahead at and refers to, in the encoder's format, some 12 bytes a pixel measured with libx264).
constexpr std::size_t kEncoderShare = std::size_t(32) << 20;
constexpr std::size_t kEncoderBytesPerPixel = 12;

int encoderThreads(int width, int height)
{
    const std::size_t perThread = std::max<std::size_t>(1, std::size_t(width) * std::size_t(height) * kEncoderBytesPerPixel);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(int(kEncoderShare / perThread), 1, cores);
}

av::CodecContextPtr openVideoEncoder(const AVCodec* codec, const MovieExportSettings& s, bool globalHeader)
{
    av::CodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        return {};
    ctx->width = s.width;
    ctx->height = s.height;
    const AVRational rate = av_d2q(s.frameRate, 1001000);
    ctx->framerate = rate;
    ctx->time_base = av_inv_q(rate);
    ctx->sample_aspect_ratio = AVRational{1, 1};
    // A key frame every few seconds keeps scrubbing in the video window quick.
    ctx->gop_size = std::max(1, int(s.frameRate * 5));
    if (globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int q = std::clamp(s.quality, 0, 100);
    AVDictionary* opts = nullptr;
    // Encoders that can, on several cores (libx264 alone would take one), as many as the encoder's share of the
    // picture budget holds frames for: each thread keeps frames of its own in flight, and on every core of a large
    // machine they took hundreds of MB beside the pictures drawn.
    ctx->thread_count = encoderThreads(s.width, s.height);
    if (!s.encoder.isEmpty() && !s.qualityOption.isEmpty()) {
        switch (codec->id) {
        case AV_CODEC_ID_H264:
            ctx->pix_fmt = AV_PIX_FMT_YUV420P;
            av_dict_set(&opts, "preset", "fast", 0);
            if (s.iPod) {
                av_dict_set(&opts, "profile", "baseline", 0);
                av_dict_set(&opts, "level", "3.0", 0);
            }
            break;
        case AV_CODEC_ID_RPZA:
            ctx->pix_fmt = AV_PIX_FMT_RGB555;
            break;
        default:
            ctx->pix_fmt = AV_PIX_FMT_YUV420P;
            ctx->max_b_frames = 0;
            break;
        }
        if (s.qualityOption == "qscale") {
            ctx->flags |= AV_CODEC_FLAG_QSCALE;
            ctx->global_quality = FF_QP2LAMBDA * s.qualityValue;
        } else {
            av_dict_set(&opts, s.qualityOption.constData(), QByteArray::number(s.qualityValue).constData(), 0);
        }
        const int r = avcodec_open2(ctx.get(), codec, &opts);
        av_dict_free(&opts);
        return r < 0 ? av::CodecContextPtr{} : std::move(ctx);
    }
    switch (codec->id) {
    case AV_CODEC_ID_H264:
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
        if (qstrcmp(codec->name, "libx264") == 0) {
            av_dict_set(&opts, "crf", QByteArray::number(40.0 - q * 0.23, 'f', 2).constData(), 0);
            av_dict_set(&opts, "preset", "fast", 0);
            if (s.iPod) {
                av_dict_set(&opts, "profile", "baseline", 0);
                av_dict_set(&opts, "level", "3.0", 0);
            }
        } else {
            ctx->bit_rate = std::int64_t(s.width) * s.height * s.frameRate * (0.05 + q * 0.002);
            if (s.iPod)
                ctx->profile = FF_PROFILE_H264_CONSTRAINED_BASELINE;
        }
        break;
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_MJPEG:
        ctx->pix_fmt = codec->id == AV_CODEC_ID_MJPEG ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
        ctx->flags |= AV_CODEC_FLAG_QSCALE;
        ctx->global_quality = FF_QP2LAMBDA * (2 + (100 - q) * 29 / 100);
        if (codec->id == AV_CODEC_ID_MPEG4)
            ctx->max_b_frames = 0;
        break;
    case AV_CODEC_ID_PNG:
        ctx->pix_fmt = AV_PIX_FMT_RGB24;
        break;
    default:
        break;
    }
    const int r = avcodec_open2(ctx.get(), codec, &opts);
    av_dict_free(&opts);
    if (r < 0)
        return {};
    return ctx;
}

}  // namespace

MovieExporter::MovieExporter() = default;
MovieExporter::~MovieExporter() = default;

bool MovieExporter::isOpen() const { return d && d->out && !d->failed; }
int MovieExporter::width() const { return d ? d->settings.width : 0; }
int MovieExporter::height() const { return d ? d->settings.height : 0; }
double MovieExporter::frameRate() const { return d ? d->settings.frameRate : 0.0; }
std::int64_t MovieExporter::framesWritten() const { return d ? d->appended : 0; }
double MovieExporter::duration() const
{
    return d && d->settings.frameRate > 0 ? d->appended / d->settings.frameRate : 0.0;
}
QString MovieExporter::encoderName() const { return d ? d->encoder : QString(); }

void MovieExporter::cancel() { d.reset(); }

MediaResult MovieExporter::open(const QString& destination, const MovieExportSettings& settings)
{
    d.reset();
    auto st = std::make_unique<State>();
    MovieExportSettings s = settings;
    if (s.width < 2 || s.height < 2 || s.width > 8192 || s.height > 8192 || !(s.frameRate >= 1.0) ||
        s.frameRate > 240.0)
        return MediaResult::failure(MediaError::InvalidArgument,
                                    QStringLiteral("Unsupported movie format: %1 x %2 at %3 frames per second")
                                        .arg(s.width)
                                        .arg(s.height)
                                        .arg(s.frameRate));
    if (s.iPod) {
        s.codec = MovieCodec::H264;
        s.frameRate = std::min(s.frameRate, 30.0);
        if (s.width > 640 || s.height > 480) {
            const double k = std::min(640.0 / s.width, 480.0 / s.height);
            s.width = std::max(2, int(s.width * k));
            s.height = std::max(2, int(s.height * k));
        }
    }
    if (s.codec != MovieCodec::Png) {
        s.width &= ~1;  // 4:2:0 pictures need even sizes
        s.height &= ~1;
    }
    st->settings = s;
    st->destination = destination;

    if (!s.soundFile.isEmpty()) {
        st->sound = std::make_unique<SoundDecoder>();
        if (MediaResult r = st->sound->open(s.soundFile, s.sound.sampleRate, s.sound.channels,
                                                  s.sound.pcm ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP); !r)
            return r;
        if (MediaResult r = st->sound->setRange(s.soundStart, s.soundDuration); !r)
            return r;
    }

    const AVOutputFormat* of = nullptr;
    if (!s.container.isEmpty()) {
        of = av_guess_format(s.container.constData(), nullptr, nullptr);
        if (!of)
            return MediaResult::failure(MediaError::InvalidArgument,
                                        QStringLiteral("Unknown movie container %1").arg(QString::fromLatin1(s.container)));
    } else if (s.iPod) {
        of = muxerByName(destination, {"ipod", "mp4", "mov"});
    } else {
        of = muxerByName(destination, {"mov", "mp4", "ipod", "matroska", "avi"});
    }

    // The first encoder that opens and that the container stores; QuickTime stores all of them.
    for (int pass = 0; pass < 2 && !st->venc; ++pass) {
        if (pass == 1) {
            if (qstrcmp(of->name, "mov") == 0)
                break;
            of = av_guess_format("mov", nullptr, nullptr);
        }
        for (int attempt = 0; attempt < 16 && !st->venc; ++attempt) {
            const AVCodec* codec = encoderFor(s, attempt);
            if (!codec) {
                if (attempt > 0)
                    break;
                continue;
            }
            if (avformat_query_codec(of, codec->id, FF_COMPLIANCE_NORMAL) == 0)
                continue;
            st->venc = openVideoEncoder(codec, s, of->flags & AVFMT_GLOBALHEADER);
            if (st->venc)
                st->encoder = QString::fromLatin1(codec->name);
        }
    }
    if (!st->venc)
        return MediaResult::failure(MediaError::EncoderMissing, QStringLiteral("No video encoder for this movie format"));

    if (MediaResult r = st->file.open(destination); !r)
        return r;
    AVFormatContext* raw = nullptr;
    int code = avformat_alloc_output_context2(&raw, of, nullptr, nullptr);
    st->out.reset(raw);
    if (code < 0 || !st->out || !st->file.attach(st->out.get()))
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Cannot prepare %1").arg(destination),
                                    code);
    st->vstream = avformat_new_stream(st->out.get(), nullptr);
    if (!st->vstream)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    st->vstream->time_base = st->venc->time_base;
    st->vstream->avg_frame_rate = st->venc->framerate;
    st->vstream->sample_aspect_ratio = st->venc->sample_aspect_ratio;
    avcodec_parameters_from_context(st->vstream->codecpar, st->venc.get());
    if (st->sound)
        if (MediaResult r = st->aac.open(st->out.get(), s.sound); !r)
            return r;
    for (const auto& [key, value] : s.metadata)
        av_dict_set(&st->out->metadata, key.constData(), value.toUtf8().constData(), 0);

    code = avformat_write_header(st->out.get(), nullptr);
    if (code < 0)
        return st->fromWrite(MediaResult::failure(MediaError::ConversionFailed,
                                                  QStringLiteral("Cannot write %1 (%2)").arg(destination, averrorText(code)),
                                                  code));
    st->packet = av::makePacket();
    if (!st->packet)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    st->frames.resize(s.background ? kInFlight : 1);
    for (State::Slot& slot : st->frames) {
        slot.frame = av::makeFrame();
        if (!slot.frame)
            return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        slot.frame->format = st->venc->pix_fmt;
        slot.frame->width = s.width;
        slot.frame->height = s.height;
        code = av_frame_get_buffer(slot.frame.get(), 0);
        if (code < 0)
            return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), code);
    }
    // Each slot: its frame in the encoder's format, its scratch copy, and the caller's picture it converts; and
    // the encoder's threads' frames.
    const std::size_t pixels = std::size_t(s.width) * std::size_t(s.height);
    st->account.setBytes(st->frames.size() * (pixels * 8 + pixels * 3 / 2) +
                         std::size_t(std::max(1, st->venc->thread_count)) * pixels * kEncoderBytesPerPixel);
    d = std::move(st);
    return MediaResult::success();
}

MediaResult MovieExporter::appendPicture(const QImage& picture)
{
    if (!isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("The movie is not open"));
    if (picture.isNull())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Empty picture"));
    State& s = *d;
    if (s.settings.background) {
        // A failure is told as soon as it is known; room is made by waiting for the oldest in flight.
        while (!s.pending.empty() && (s.pending.front().ready() || s.pending.size() >= s.frames.size()))
            if (MediaResult e = s.waitOldest(); !e)
                return e;
        // The copy shares the pixels; the caller's next drawing goes to a picture of its own.
        s.pending.push_back(WorkerPool::instance().submit(
            [st = &s, img = picture, n = s.handedOver] { return st->convertAndEncodeInTurn(img, n); }));
        ++s.handedOver;
        ++s.appended;
        return MediaResult::success();
    }
    MediaResult e = s.convert(picture, s.frames.front());
    if (e)
        e = s.encodeSlot(0);
    if (!e)
        s.failed = true;
    else
        ++s.appended;
    return e;
}

MediaResult MovieExporter::appendPicture(const Picture& picture) { return appendPicture(picture.composite()); }

MediaResult MovieExporter::pushPicture(const Picture& picture, double time)
{
    return pushPicture(picture.composite(), time);
}

MediaResult MovieExporter::repeatLast(int count)
{
    if (!isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("The movie is not open"));
    if (MediaResult e = d->waitPending(); !e)
        return e;
    if (!d->haveFrame())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("No picture to repeat"));
    for (int i = 0; i < count; ++i) {
        MediaResult e = d->encodeCurrent();
        if (!e) {
            d->failed = true;
            return e;
        }
        ++d->appended;
    }
    return MediaResult::success();
}

MediaResult MovieExporter::pushPicture(const QImage& picture, double time)
{
    if (!isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("The movie is not open"));
    if (!std::isfinite(time) || time < 0)
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Invalid picture time"));
    // Whole frames by truncation; the small allowance absorbs the error of times summed in steps.
    const std::int64_t index = std::int64_t(time * d->settings.frameRate + 1e-6);
    if (index > 0 && d->appended == 0) {
        QImage black(d->settings.width, d->settings.height, QImage::Format_RGB32);
        black.fill(Qt::black);
        if (MediaResult e = appendPicture(black); !e)
            return e;
    }
    if (index > d->appended)
        if (MediaResult e = repeatLast(int(index - d->appended)); !e)
            return e;
    return appendPicture(picture);
}

MediaResult MovieExporter::finish(const MediaProgress& progress)
{
    if (!isOpen())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("The movie is not open"));
    std::unique_ptr<State> st = std::move(d);  // whatever happens, the exporter is closed afterwards
    State& s = *st;
    if (MediaResult e = s.waitPending(); !e)
        return e;
    int r = avcodec_send_frame(s.venc.get(), nullptr);
    if (r < 0 && r != AVERROR_EOF)
        return MediaResult::failure(MediaError::ConversionFailed, averrorText(r), r);
    if (MediaResult e = s.writePackets(); !e)
        return e;
    if (s.sound) {
        const double total = s.sound->expectedDuration();
        while (!s.aac.sourceEnded()) {
            if (MediaResult e = s.aac.encodeUntil(*s.sound, s.aac.position() + 5.0); !e)
                return s.fromWrite(e);
            if (progress && !progress(total > 0 ? std::min(1.0, s.aac.position() / total) : 0.5))
                return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Export cancelled"));
        }
        if (MediaResult e = s.aac.finish(*s.sound); !e)
            return s.fromWrite(e);
    }
    if (s.settings.userData.isEmpty()) {
        if (MediaResult e = finishOutput(s.out, s.file, s.destination); !e)
            return e;
    } else {
        const int code = av_write_trailer(s.out.get());
        if (s.file.errorCode())
            return s.file.writeError();
        if (code < 0)
            return MediaResult::failure(MediaError::ConversionFailed,
                                        QStringLiteral("Cannot finish %1 (%2)").arg(s.destination, averrorText(code)),
                                        code);
        s.out.reset();
        if (MediaResult e = addQuickTimeUserData(s.file.temporaryPath(), s.settings.userData); !e)
            return e;
        if (MediaResult e = s.file.commit(); !e)
            return e;
    }
    if (progress)
        progress(1.0);
    return MediaResult::success();
}

}  // namespace fw
