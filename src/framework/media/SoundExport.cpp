/*
 * Encodes sound pulled from a SoundDecoder and hands the packets to a muxer, either as one stream
 * of a caller's container or as a whole file. The decoder fills one reused frame, encodeFrame
 * sends it to the encoder, and finished packets go into the container. The running sample count
 * serves as timestamp, position and progress measure. A track's stream must be added before the
 * container header is written, encoding comes after the header, and the final flush comes before
 * the output is finished.
 */
#include "framework/media/SoundExport.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace fw {

// Only the last path component goes to FFmpeg's guess, and the guess counts only if its muxer name
// is in `allowed`. With the list used by exportSoundAac, "a.m4a" gives "ipod", while "a.wav"
// guesses a muxer outside the list and falls back to "mp4". `allowed` must not be empty, as its
// first entry is read unconditionally.
const AVOutputFormat* muxerByName(const QString& fileName, std::initializer_list<const char*> allowed)
{
    const QByteArray name = QFile::encodeName(QFileInfo(fileName).fileName());
    if (const AVOutputFormat* f = av_guess_format(nullptr, name.constData(), nullptr))
        for (const char* a : allowed)
            if (qstrcmp(f->name, a) == 0)
                return f;
    return av_guess_format(*allowed.begin(), nullptr, nullptr);
}

MediaResult AacTrack::open(AVFormatContext* out, const AacSettings& settings)
{
    settings_ = settings;
    out_ = out;
    if (settings.channels < 1 || settings.channels > 8 || settings.sampleRate < 8000 || settings.sampleRate > 96000 ||
        settings.bitRate < 8000)
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Unsupported AAC settings"));
    const AVCodec* codec = avcodec_find_encoder(settings.pcm ? AV_CODEC_ID_PCM_S16BE : AV_CODEC_ID_AAC);
    if (!codec)
        return MediaResult::failure(MediaError::EncoderMissing, QStringLiteral("No AAC encoder in this FFmpeg"));
    const AVSampleFormat format = settings.pcm ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
    enc_.reset(avcodec_alloc_context3(codec));
    frame_ = av::makeFrame();
    packet_ = av::makePacket();
    if (!enc_ || !frame_ || !packet_)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    enc_->sample_fmt = format;
    enc_->sample_rate = settings.sampleRate;
    av_channel_layout_default(&enc_->ch_layout, settings.channels);
    if (!settings.pcm)
        enc_->bit_rate = settings.bitRate;
    // One tick is one sample, so encodeUntil can use its sample count directly as the pts.
    enc_->time_base = AVRational{1, settings.sampleRate};
    // Containers with this flag keep the codec setup in their header instead of in the packets.
    // The encoder must know before avcodec_open2, and the parameters are copied to the stream
    // after it so that they include that setup.
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        enc_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int r = avcodec_open2(enc_.get(), codec, nullptr);
    if (r < 0)
        return MediaResult::failure(MediaError::EncoderMissing,
                                    QStringLiteral("Cannot open the AAC encoder (%1)").arg(averrorText(r)), r);
    stream_ = avformat_new_stream(out, nullptr);
    if (!stream_)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    stream_->time_base = enc_->time_base;
    r = avcodec_parameters_from_context(stream_->codecpar, enc_.get());
    if (r < 0)
        return MediaResult::failure(MediaError::ConversionFailed, averrorText(r), r);
    frame_->format = format;
    frame_->sample_rate = settings.sampleRate;
    av_channel_layout_copy(&frame_->ch_layout, &enc_->ch_layout);
    // PCM encoders report a frame size of 0 because they take any length; 1024 is then just the
    // block size.
    frame_->nb_samples = enc_->frame_size > 0 ? enc_->frame_size : 1024;
    r = av_frame_get_buffer(frame_.get(), 0);
    if (r < 0)
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), r);
    return MediaResult::success();
}

// One frame in may give no packet or several, since the encoder buffers, so packets are drained
// until it asks for more input. A null frame starts the final flush, which ends with AVERROR_EOF.
MediaResult AacTrack::encodeFrame(const AVFrame* frame)
{
    int r = avcodec_send_frame(enc_.get(), frame);
    if (r < 0 && r != AVERROR_EOF)
        return MediaResult::failure(MediaError::ConversionFailed,
                                    QStringLiteral("AAC encoding failed (%1)").arg(averrorText(r)), r);
    for (;;) {
        r = avcodec_receive_packet(enc_.get(), packet_.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return MediaResult::success();
        if (r < 0)
            return MediaResult::failure(MediaError::ConversionFailed,
                                        QStringLiteral("AAC encoding failed (%1)").arg(averrorText(r)), r);
        // Writing the header may change the stream's time base, so it is read here for each
        // packet. With 48000 Hz and a stream base of 1/90000, pts 1024 becomes 1920.
        av_packet_rescale_ts(packet_.get(), enc_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        // The muxer takes over the packet's data and leaves the packet blank, ready for the next
        // receive.
        r = av_interleaved_write_frame(out_, packet_.get());
        if (r < 0)
            return MediaResult::failure(MediaError::WriteFailed,
                                        QStringLiteral("Cannot write the sound (%1)").arg(averrorText(r)), r);
    }
}

// Works in whole frames, so it may pass the target by less than one: at 44100 Hz, 5 seconds is
// 220500 samples, reached after 216 frames of 1024, or 221184. The source must deliver the rate,
// channel count and sample format set up in open, because it writes straight into the frame's
// buffers.
MediaResult AacTrack::encodeUntil(SoundDecoder& source, double untilSeconds)
{
    const int frameSize = frame_->nb_samples;
    const std::int64_t target = std::llround(untilSeconds * settings_.sampleRate);
    while (!ended_ && samples_ < target) {
        // The encoder may still hold a reference to the previous frame's buffer; this gives a
        // fresh one in that case, so the new samples don't overwrite it.
        int r = av_frame_make_writable(frame_.get());
        if (r < 0)
            return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Out of memory"), r);
        frame_->nb_samples = frameSize;
        const int n = source.read(frame_->extended_data, frameSize);
        if (n < 0)
            return source.error();
        if (n == 0) {
            ended_ = true;
            break;
        }
        // A short read is taken as the end of the source. Padding counts as sound: with 300
        // samples left of 1024, 724 zeros are added per channel and the count grows by 1024.
        if (n < frameSize) {
            // The encoder takes a short frame only as the last one: pad the rest with silence otherwise.
            if (enc_->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) {
                frame_->nb_samples = n;
            } else {
                for (int c = 0; c < settings_.channels; ++c)
                    std::fill_n(reinterpret_cast<float*>(frame_->extended_data[c]) + n, frameSize - n, 0.0f);
            }
            ended_ = true;
        }
        frame_->pts = samples_;
        samples_ += frame_->nb_samples;
        if (MediaResult e = encodeFrame(frame_.get()); !e)
            return e;
    }
    return MediaResult::success();
}

// Each step aims ten seconds past the current position, so the loop advances until the source
// ends. The null frame then flushes the encoder, after which it accepts no more sound.
MediaResult AacTrack::finish(SoundDecoder& source)
{
    while (!ended_) {
        if (MediaResult r = encodeUntil(source, position() + 10.0); !r)
            return r;
    }
    return encodeFrame(nullptr);
}

// Opening the decoder with the export's rate and channels is the test of the source; no samples
// are read and nothing is written.
MediaResult checkAacSource(const QString& source, const AacSettings& settings)
{
    SoundDecoder dec;
    if (MediaResult r = dec.open(source, settings.sampleRate, settings.channels, AV_SAMPLE_FMT_FLTP); !r)
        return r;
    if (!avcodec_find_encoder(AV_CODEC_ID_AAC))
        return MediaResult::failure(MediaError::EncoderMissing, QStringLiteral("No AAC encoder in this FFmpeg"));
    return MediaResult::success();
}

MediaResult exportSoundAac(const QString& source, const QString& destination, double start, double duration,
                           const AacSettings& settings, const MediaProgress& progress)
{
    SoundDecoder dec;
    if (MediaResult r = dec.open(source, settings.sampleRate, settings.channels, AV_SAMPLE_FMT_FLTP); !r)
        return r;
    if (MediaResult r = dec.setRange(start, duration); !r)
        return r;
    const AVOutputFormat* of = muxerByName(destination, {"mp4", "ipod", "mov", "3gp", "adts"});
    // Declared before the muxer context, so that on an early return the context is destroyed
    // first, while the file it is attached to still exists.
    av::OutputFile file;
    if (MediaResult r = file.open(destination); !r)
        return r;
    AVFormatContext* raw = nullptr;
    int code = avformat_alloc_output_context2(&raw, of, nullptr, nullptr);
    av::OutputFormatPtr out(raw);
    if (code < 0 || !out || !file.attach(out.get()))
        return MediaResult::failure(MediaError::ConversionFailed, QStringLiteral("Cannot prepare %1").arg(destination),
                                    code);
    AacTrack track;
    if (MediaResult r = track.open(out.get(), settings); !r)
        return r;
    code = avformat_write_header(out.get(), nullptr);
    // An error recorded by the file is reported in preference to the muxer's code, here and in the
    // encoding steps below.
    if (code < 0)
        return file.errorCode() ? file.writeError()
                                : MediaResult::failure(MediaError::ConversionFailed,
                                                       QStringLiteral("Cannot write %1 (%2)")
                                                           .arg(destination, averrorText(code)),
                                                       code);
    const double total = dec.expectedDuration();
    // Five-second steps set how often progress is reported and a cancel noticed. Without a known
    // length the decoder's own share is used; otherwise the ratio is capped at 1, since whole
    // frames can run past the expected end.
    while (!track.sourceEnded()) {
        if (MediaResult r = track.encodeUntil(dec, track.position() + 5.0); !r)
            return file.errorCode() ? file.writeError() : r;
        if (progress && !progress(total > 0 ? std::min(1.0, track.position() / total) : dec.progress()))
            return MediaResult::failure(MediaError::Cancelled, QStringLiteral("Export cancelled"));
    }
    // The source has already ended here, so this only flushes the encoder.
    if (MediaResult r = track.finish(dec); !r)
        return file.errorCode() ? file.writeError() : r;
    if (track.samples() == 0)
        return MediaResult::failure(MediaError::NoSound, QStringLiteral("%1 holds no sound samples").arg(source));
    if (MediaResult r = finishOutput(out, file, destination); !r)
        return r;
    // The file is complete by now, so the callback's answer is ignored and can no longer cancel.
    if (progress)
        progress(1.0);
    return MediaResult::success();
}

}  // namespace fw
