/*
 * Turns a time in seconds into a scaled RGB picture of a video stream. frameAt first checks
 * whether the picture it holds still covers the time; if not, it pulls frames with decodeNext,
 * after seekTo when the time lies behind or far ahead, and converts just the last one that fits. A
 * frame decoded too early waits in next_ for a later call. Times count from the stream's start,
 * and a negative currentStart_ means that no picture is held.
 */
#include "framework/media/VideoFrames.h"

#include <QFileInfo>

#include <cmath>

namespace fw {

namespace {
// Slack for times computed in floating point, so that asking for a frame's exact start does not
// give the one before.
constexpr double kEps = 1e-6;
constexpr double kForwardDecodeLimit = 2.0;  // seconds decoded forward before a seek is cheaper
}  // namespace

std::unique_ptr<VideoFrames> VideoFrames::open(const QString& path, QString* error) {
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return std::unique_ptr<VideoFrames>();
    };
    const QString label = QFileInfo(path).fileName();
    int code = 0;
    av::InputFormatPtr format = av::openInput(path, &code);
    if (!format) return fail(QStringLiteral("Cannot read \"%1\": %2").arg(label, averrorText(code)));
    int stream = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* st = format->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            stream = int(i);
            break;
        }
    }
    if (stream < 0) return fail(QStringLiteral("\"%1\" holds no video.").arg(label));
    av::CodecContextPtr codec = av::openDecoder(format.get(), stream, &code);
    if (!codec) return fail(QStringLiteral("Cannot decode the video of \"%1\": %2").arg(label, averrorText(code)));
    if (codec->width <= 0 || codec->height <= 0) return fail(QStringLiteral("The video of \"%1\" has no size.").arg(label));

    std::unique_ptr<VideoFrames> v(new VideoFrames());
    AVStream* st = format->streams[stream];
    const AVRational sar = av_guess_sample_aspect_ratio(format.get(), st, nullptr);
    int width = codec->width;
    // Pixels that are not square are evened out in the width alone: 720 by 576 at 64:45 becomes
    // 1024 by 576.
    if (sar.num > 0 && sar.den > 0 && sar.num != sar.den)
        width = std::max(1, int(std::lround(double(codec->width) * sar.num / sar.den)));
    v->size_ = QSize(width, codec->height);
    const AVRational fr = av_guess_frame_rate(format.get(), st, nullptr);
    if (fr.num > 0 && fr.den > 0) v->frameRate_ = av_q2d(fr);
    // A start of 90000 in units of 1/90000 gives 1.0 second, which frameTime subtracts and seekTo
    // adds back.
    if (st->start_time != AV_NOPTS_VALUE) v->startOffset_ = double(st->start_time) * av_q2d(st->time_base);
    v->stream_ = stream;
    v->format_ = std::move(format);
    v->codec_ = std::move(codec);
    v->packet_ = av::makePacket();
    v->next_ = av::makeFrame();
    v->candidate_ = av::makeFrame();
    if (!v->packet_ || !v->next_ || !v->candidate_) return fail(QStringLiteral("Out of memory."));
    return v;
}

VideoFrames::~VideoFrames() = default;

double VideoFrames::frameTime(const AVFrame* f) const {
    // A frame without a timestamp is placed one frame length after the previous one, 0.04 seconds
    // at 25 frames a second.
    if (f->best_effort_timestamp == AV_NOPTS_VALUE) return lastTime_ + 1.0 / frameRate_;
    return double(f->best_effort_timestamp) * av_q2d(format_->streams[stream_]->time_base) - startOffset_;
}

bool VideoFrames::decodeNext(AVFrame* into) {
    for (;;) {
        const int r = avcodec_receive_frame(codec_.get(), into);
        if (r >= 0) {
            lastTime_ = frameTime(into);
            return true;
        }
        // EAGAIN asks for more packets; another error, or EAGAIN once draining has begun, ends the
        // decoding.
        if (r != AVERROR(EAGAIN) || drained_) return false;
        if (av_read_frame(format_.get(), packet_.get()) < 0) {
            // The null packet makes the decoder hand out the frames it still holds back, so the
            // loop goes on receiving.
            avcodec_send_packet(codec_.get(), nullptr);
            drained_ = true;
            continue;
        }
        if (packet_->stream_index == stream_) avcodec_send_packet(codec_.get(), packet_.get());
        av_packet_unref(packet_.get());
    }
}

void VideoFrames::seekTo(double seconds) {
    const AVStream* st = format_->streams[stream_];
    const int64_t ts = int64_t(std::floor((seconds + startOffset_) / av_q2d(st->time_base)));
    if (av_seek_frame(format_.get(), stream_, ts, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(format_.get(), stream_, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_BYTE);
    // Frames buffered from the old position would otherwise come out first, and a drained decoder
    // would take no new packets.
    avcodec_flush_buffers(codec_.get());
    av_frame_unref(next_.get());
    nextValid_ = false;
    currentStart_ = -1.0;
    ended_ = false;
    drained_ = false;
}

void VideoFrames::convert(const AVFrame* f) {
    // sws_getCachedContext returns the same context or frees it and makes another, so ownership is
    // handed over first and taken back after.
    sws_.reset(sws_getCachedContext(sws_.release(), f->width, f->height, AVPixelFormat(f->format), size_.width(),
                                    size_.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!sws_) {
        image_ = QImage();
        return;
    }
    if (image_.size() != size_ || image_.format() != QImage::Format_RGB32) image_ = QImage(size_, QImage::Format_RGB32);
    uint8_t* dst[4] = {image_.bits(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {int(image_.bytesPerLine()), 0, 0, 0};
    sws_scale(sws_.get(), f->data, f->linesize, 0, f->height, dst, dstStride);
}

const QImage& VideoFrames::frameAt(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    // With a frame at 1.00 and the next at 1.04, asking for 1.03 returns without decoding.
    if (currentStart_ >= 0.0 && seconds + kEps >= currentStart_) {
        if (nextValid_ && nextStart_ > seconds + kEps) return image_;
        if (ended_ && !nextValid_) return image_;  // the last frame stays
    }
    // From a frame at 5.0, asking for 6.9 decodes forward, while 7.5 or 4.0 seeks.
    if (currentStart_ < 0.0 || seconds + kEps < currentStart_ || seconds > currentStart_ + kForwardDecodeLimit)
        seekTo(seconds);

    bool haveCandidate = false;
    double candidateStart = 0.0;
    for (;;) {
        if (!nextValid_) {
            if (!decodeNext(next_.get())) {
                ended_ = true;
                break;
            }
            nextValid_ = true;
            nextStart_ = lastTime_;
        }
        // Take frames up to the asked time; after a seek, the first frame also when it starts later.
        if (nextStart_ <= seconds + kEps || (currentStart_ < 0.0 && !haveCandidate)) {
            // The frame moves without a copy of its pixels and replaces an earlier candidate, so
            // frames passed over are not converted.
            av_frame_unref(candidate_.get());
            av_frame_move_ref(candidate_.get(), next_.get());
            candidateStart = nextStart_;
            haveCandidate = true;
            nextValid_ = false;
            if (candidateStart > seconds + kEps) break;
            continue;
        }
        break;
    }
    if (haveCandidate) {
        convert(candidate_.get());
        av_frame_unref(candidate_.get());
        // After a failed conversion nothing is held, so the next call seeks again.
        currentStart_ = image_.isNull() ? -1.0 : candidateStart;
    }
    return currentStart_ >= 0.0 ? image_ : none_;
}

}  // namespace fw
