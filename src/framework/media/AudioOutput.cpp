#include "framework/media/AudioOutput.h"
#include "framework/media/AudioDevice.h"
#include "framework/media/SoundThreads.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace fw {

namespace {

// Outputs whose stream is open on the device, all clocks together.
std::atomic<int> gLiveOutputs{0};
std::atomic<bool> gDeviceLost{false};

QString fileLabel(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// AudioRender

std::unique_ptr<AudioRender> AudioRender::open(const QString& path, QString* error) {
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return std::unique_ptr<AudioRender>();
    };
    int code = 0;
    av::InputFormatPtr format = av::openInput(path, &code);
    if (!format) return fail(QStringLiteral("Cannot read \"%1\": %2").arg(fileLabel(path), averrorText(code)));
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0) return fail(QStringLiteral("\"%1\" holds no sound.").arg(fileLabel(path)));
    av::CodecContextPtr codec = av::openDecoder(format.get(), stream, &code);
    if (!codec) return fail(QStringLiteral("Cannot decode the sound of \"%1\": %2").arg(fileLabel(path), averrorText(code)));
    if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
        return fail(QStringLiteral("The sound of \"%1\" has no valid format.").arg(fileLabel(path)));

    std::unique_ptr<AudioRender> r(new AudioRender());
    r->format_ = std::move(format);
    r->codec_ = std::move(codec);
    r->stream_ = stream;
    r->sourceRate_ = r->codec_->sample_rate;
    r->sourceChannels_ = r->codec_->ch_layout.nb_channels;
    r->packet_ = av::makePacket();
    r->decoded_ = av::makeFrame();
    r->filtered_ = av::makeFrame();
    if (!r->packet_ || !r->decoded_ || !r->filtered_) return fail(QStringLiteral("Out of memory."));
    return r;
}

AudioRender::~AudioRender() = default;

bool AudioRender::start(double seconds, double rate, bool preservePitch, int outRate, int outChannels,
                        QString* error) {
    if (!(rate > 0.0) || !std::isfinite(rate) || outRate <= 0 || outChannels < 1 || outChannels > 2) {
        if (error) *error = QStringLiteral("Invalid playback settings.");
        return false;
    }
    seconds = std::max(0.0, seconds);
    seekSource(seconds);
    av_frame_unref(filtered_.get());
    haveFiltered_ = false;
    filteredOffset_ = 0;
    inputEnded_ = false;
    finished_ = false;
    runSamples_ = 0;
    passFrom_ = seconds;
    passSamples_ = 0;
    passIsTurn_ = false;
    boundReached_ = false;
    turns_.clear();
    turnsTaken_ = 0;
    computeLimit();
    outChannels_ = outChannels;
    return buildGraph(rate, preservePitch, outRate, outChannels, error);
}

void AudioRender::seekSource(double seconds) {
    const AVStream* st = format_->streams[stream_];
    const int64_t ts = av_rescale_q(static_cast<int64_t>(seconds * AV_TIME_BASE), AV_TIME_BASE_Q, st->time_base) +
                       (st->start_time != AV_NOPTS_VALUE ? st->start_time : 0);
    if (av_seek_frame(format_.get(), stream_, ts, AVSEEK_FLAG_BACKWARD) < 0) {
        // A stream that cannot seek to the time: start over from the beginning and drop what lies before.
        if (avformat_seek_file(format_.get(), -1, INT64_MIN, 0, 0, 0) < 0)
            av_seek_frame(format_.get(), -1, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    }
    avcodec_flush_buffers(codec_.get());
    av_frame_unref(decoded_.get());
    decoderDrained_ = false;
    trimUntil_ = seconds;
}

void AudioRender::setLoop(double lo, double hi) {
    loopLo_ = hi >= 0.0 && lo >= 0.0 && lo < hi ? lo : -1.0;
    loopHi_ = hi;
    computeLimit();
}

bool AudioRender::takeTurn(Turn* turn) {
    if (turnsTaken_ >= turns_.size()) return false;
    *turn = turns_[turnsTaken_++];
    if (turnsTaken_ == turns_.size()) {
        turns_.clear();
        turnsTaken_ = 0;
    }
    return true;
}

void AudioRender::computeLimit() {
    // Counted in whole samples from the same rounding as the pass's trim, so that a turn from `hi` back to
    // `lo` is hi − lo samples long, whatever the two times' fractions.
    if (loopHi_ < 0.0 || loopHi_ <= passFrom_ || sourceRate_ <= 0) {
        limit_ = -1;
        return;
    }
    limit_ = std::llround(loopHi_ * sourceRate_) - std::llround(passFrom_ * sourceRate_);
}

bool AudioRender::turnAgain() {
    // Only a pass bounded by the loop's end turns, and not once more after a turn that gave nothing (a loop
    // whose start lies past the sound's end).
    if (loopLo_ < 0.0 || limit_ < 0 || (passIsTurn_ && passSamples_ == 0)) return false;
    // The graph goes on: the turn is heard where the output reaches what went in before it, at the rate.
    turns_.push_back(Turn{std::llround(double(runSamples_) * outPerIn_), loopLo_});
    seekSource(loopLo_);
    passFrom_ = loopLo_;
    passSamples_ = 0;
    passIsTurn_ = true;
    boundReached_ = false;
    computeLimit();
    return true;
}

bool AudioRender::buildGraph(double rate, bool preservePitch, int outRate, int outChannels, QString* error) {
    auto fail = [&](const QString& what, int code) {
        if (error) *error = QStringLiteral("Cannot prepare the sound (%1): %2").arg(what, averrorText(code));
        graph_.reset();
        source_ = sink_ = nullptr;
        return false;
    };
    graph_.reset(avfilter_graph_alloc());
    if (!graph_) return fail(QStringLiteral("graph"), AVERROR(ENOMEM));
    // No step of an audio graph works in slices: on one thread, the graph starts none of the filter library's
    // own (one for each core, made with each graph and joined when it goes).
    graph_->nb_threads = 1;

    AVChannelLayout layout;
    if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, codec_->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&layout, &codec_->ch_layout);
    char layoutText[128] = {};
    av_channel_layout_describe(&layout, layoutText, sizeof layoutText);
    av_channel_layout_uninit(&layout);
    const QByteArray args = QStringLiteral("time_base=1/%1:sample_rate=%1:sample_fmt=%2:channel_layout=%3")
                                .arg(sourceRate_)
                                .arg(QString::fromLatin1(av_get_sample_fmt_name(codec_->sample_fmt)),
                                     QString::fromLatin1(layoutText))
                                .toUtf8();
    int r = avfilter_graph_create_filter(&source_, avfilter_get_by_name("abuffer"), "in", args.constData(), nullptr,
                                         graph_.get());
    if (r < 0) return fail(QStringLiteral("source"), r);
    r = avfilter_graph_create_filter(&sink_, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr, graph_.get());
    if (r < 0) return fail(QStringLiteral("sink"), r);

    // The tempo or resampling step, then the device's format. QString::number writes "." always.
    QStringList steps;
    outPerIn_ = double(outRate) / (double(sourceRate_) * rate);
    if (std::fabs(rate - 1.0) < 1e-9) {
        steps << QStringLiteral("anull");
        outPerIn_ = double(outRate) / double(sourceRate_);
    } else if (preservePitch) {
        double rest = rate;  // one atempo stage covers 0.5 .. 100
        while (rest < 0.5) {
            steps << QStringLiteral("atempo=0.5");
            rest /= 0.5;
        }
        while (rest > 100.0) {
            steps << QStringLiteral("atempo=100");
            rest /= 100.0;
        }
        steps << QStringLiteral("atempo=%1").arg(QString::number(rest, 'g', 12));
    } else {
        // Played as if recorded at another rate: speed and pitch change together.
        const long long asRate = std::max(1LL, std::llround(sourceRate_ * rate));
        steps << QStringLiteral("asetrate=%1").arg(asRate);
        outPerIn_ = double(outRate) / double(asRate);
    }
    // A mono sound plays at full level on both sides (the default upmix lowers each by 3 dB).
    if (sourceChannels_ == 1 && outChannels == 2) steps << QStringLiteral("pan=stereo|c0=c0|c1=c0");
    steps << QStringLiteral("aresample=%1").arg(outRate)
          << QStringLiteral("aformat=sample_fmts=flt:channel_layouts=%1")
                 .arg(outChannels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo"));
    const QByteArray chain = steps.join(QLatin1Char(',')).toUtf8();

    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!outputs || !inputs) {
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        return fail(QStringLiteral("links"), AVERROR(ENOMEM));
    }
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source_;
    outputs->pad_idx = 0;
    outputs->next = nullptr;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink_;
    inputs->pad_idx = 0;
    inputs->next = nullptr;
    r = avfilter_graph_parse_ptr(graph_.get(), chain.constData(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&outputs);
    avfilter_inout_free(&inputs);
    if (r < 0) return fail(QString::fromUtf8(chain), r);
    r = avfilter_graph_config(graph_.get(), nullptr);
    if (r < 0) return fail(QStringLiteral("configuration"), r);
    return true;
}

bool AudioRender::feedDecodedFrame() {
    AVFrame* f = decoded_.get();
    const int sr = sourceRate_;
    const AVRational tb = format_->streams[stream_]->time_base;
    const int64_t startTs = format_->streams[stream_]->start_time;
    // A frame without a timestamp is taken to begin where the decoder was sought (only the trim needs it).
    double t0 = trimUntil_;
    if (f->best_effort_timestamp != AV_NOPTS_VALUE)
        t0 = double(f->best_effort_timestamp - (startTs != AV_NOPTS_VALUE ? startTs : 0)) * av_q2d(tb);
    const int count = f->nb_samples;

    int drop = 0;
    if (trimUntil_ >= 0.0 && t0 < trimUntil_) {
        drop = static_cast<int>(std::llround((trimUntil_ - t0) * sr));
        if (drop >= count) {
            av_frame_unref(f);
            return true;
        }
    }
    if (drop > 0) {
        // Skip the first samples in place: the frame keeps its buffers, only the views move.
        const AVSampleFormat fmt = static_cast<AVSampleFormat>(f->format);
        const int bps = av_get_bytes_per_sample(fmt);
        const int channels = f->ch_layout.nb_channels;
        const bool planar = av_sample_fmt_is_planar(fmt);
        const int planes = planar ? channels : 1;
        const int step = drop * bps * (planar ? 1 : channels);
        for (int p = 0; p < planes; ++p) {
            if (p < AV_NUM_DATA_POINTERS && f->data[p] != f->extended_data[p]) f->data[p] += step;
            f->extended_data[p] += step;
        }
        f->linesize[0] -= step;
        f->nb_samples = count - drop;
    }
    trimUntil_ = -1.0;  // trim only at the start of a pass
    if (limit_ >= 0 && passSamples_ + f->nb_samples >= limit_) {
        // The loop's end: the frame is cut at its sample and nothing after it goes in.
        boundReached_ = true;
        f->nb_samples = int(std::max<int64_t>(0, limit_ - passSamples_));
        if (f->nb_samples == 0) {
            av_frame_unref(f);
            return true;
        }
    }
    // Timestamps run on through the turns: the graph sees one unbroken sound.
    f->pts = runSamples_;
    runSamples_ += f->nb_samples;
    passSamples_ += f->nb_samples;
    const int r = av_buffersrc_add_frame(source_, f);
    av_frame_unref(f);
    return r >= 0;
}

bool AudioRender::pump() {
    if (!graph_ || finished_) return false;
    for (;;) {
        int r = av_buffersink_get_frame(sink_, filtered_.get());
        if (r >= 0) {
            haveFiltered_ = filtered_->nb_samples > 0;
            filteredOffset_ = 0;
            if (haveFiltered_) return true;
            av_frame_unref(filtered_.get());
            continue;
        }
        if (r != AVERROR(EAGAIN) || inputEnded_) {
            finished_ = true;
            return false;
        }
        if (boundReached_) {
            if (turnAgain()) continue;
            // Past the loop's end: what the graph holds comes out, then the end.
            if (av_buffersrc_add_frame(source_, nullptr) < 0) finished_ = true;
            inputEnded_ = true;
            continue;
        }
        // The graph wants input: a decoded frame, or a packet for the decoder, or the end.
        r = avcodec_receive_frame(codec_.get(), decoded_.get());
        if (r >= 0) {
            if (!feedDecodedFrame()) {
                finished_ = true;
                return false;
            }
            continue;
        }
        if (r != AVERROR(EAGAIN) || decoderDrained_) {
            // The sound ended (or its decoding failed) before the loop's end: the loop turns there.
            if (turnAgain()) continue;
            // Decoder finished (or failed): flush the graph; what it still holds comes out next.
            if (av_buffersrc_add_frame(source_, nullptr) < 0) finished_ = true;
            inputEnded_ = true;
            continue;
        }
        feedDecoder();
    }
}

void AudioRender::feedDecoder() {
    if (av_read_frame(format_.get(), packet_.get()) < 0) {
        // The end of the file: what the decoder holds comes out, then the end.
        avcodec_send_packet(codec_.get(), nullptr);
        decoderDrained_ = true;
        return;
    }
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_.get(), packet_.get());  // bad packets are skipped
    av_packet_unref(packet_.get());
}

bool AudioRender::decodesSamples() {
    for (;;) {
        const int r = avcodec_receive_frame(codec_.get(), decoded_.get());
        if (r >= 0) {
            const bool samples = decoded_->nb_samples > 0;
            av_frame_unref(decoded_.get());
            if (samples) return true;
            continue;
        }
        if (r != AVERROR(EAGAIN) || decoderDrained_) return false;
        feedDecoder();
    }
}

int AudioRender::read(float* dst, int frames) {
    int done = 0;
    while (done < frames) {
        if (!haveFiltered_ && !pump()) break;
        const int avail = filtered_->nb_samples - filteredOffset_;
        const int n = std::min(avail, frames - done);
        const float* src = reinterpret_cast<const float*>(filtered_->data[0]) + size_t(filteredOffset_) * size_t(outChannels_);
        std::memcpy(dst + size_t(done) * size_t(outChannels_), src, sizeof(float) * size_t(n) * size_t(outChannels_));
        done += n;
        filteredOffset_ += n;
        if (filteredOffset_ >= filtered_->nb_samples) {
            av_frame_unref(filtered_.get());
            haveFiltered_ = false;
        }
    }
    return done;
}

// ---------------------------------------------------------------------------------------------------------
// FloatRing

FloatRing::FloatRing(size_t capacity) {
    size_t size = 1;
    while (size < capacity) size <<= 1;
    data_.assign(size, 0.0f);
    mask_ = size - 1;
}

size_t FloatRing::available() const { return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire); }

size_t FloatRing::push(const float* src, size_t count) {
    const size_t w = write_.load(std::memory_order_relaxed);
    const size_t r = read_.load(std::memory_order_acquire);
    count = std::min(count, capacity() - (w - r));
    const size_t at = w & mask_;
    const size_t first = std::min(count, capacity() - at);
    std::memcpy(data_.data() + at, src, first * sizeof(float));
    std::memcpy(data_.data(), src + first, (count - first) * sizeof(float));
    write_.store(w + count, std::memory_order_release);
    return count;
}

size_t FloatRing::pop(float* dst, size_t count) {
    const size_t r = read_.load(std::memory_order_relaxed);
    const size_t w = write_.load(std::memory_order_acquire);
    count = std::min(count, w - r);
    const size_t at = r & mask_;
    const size_t first = std::min(count, capacity() - at);
    std::memcpy(dst, data_.data() + at, first * sizeof(float));
    std::memcpy(dst + first, data_.data(), (count - first) * sizeof(float));
    read_.store(r + count, std::memory_order_release);
    return count;
}

void FloatRing::clear() {
    read_.store(0);
    write_.store(0);
}

// ---------------------------------------------------------------------------------------------------------
// AudioOutput

namespace {

// The device's buffer: long enough that a server under load keeps playing, short enough that a seek or a
// change of rate is heard at once: the stream goes on then, and what it holds of the old place plays first.
constexpr qint64 kDeviceBufferUSecs = 100000;

qint64 deviceBufferBytes(int rate, int channels) {
    return qint64(channels) * qint64(sizeof(float)) * (kDeviceBufferUSecs * rate / 1000000);
}

long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool AudioOutput::deviceAvailable()
{
    const AudioDeviceModule* device = audioDevice();
    return device && device->available();
}

AudioOutput::AudioOutput(const QString& path) : path_(path) {}

int AudioOutput::liveOutputs() { return gLiveOutputs; }

AudioOutput::~AudioOutput() {
    halt(false);
    sink_.reset();
    retired_.reset();
}

bool AudioOutput::feed(double seconds, double rate, bool preservePitch, int outRate, int outChannels) {
    stop();
    if (!render_) render_ = AudioRender::open(path_);
    if (!render_) return false;
    outRate_ = outRate;
    outChannels_ = outChannels;
    deliveredFloats_ = 0;
    segmentBaseFloats_ = 0;
    return beginDecoding(seconds, rate, preservePitch);
}

bool AudioOutput::beginDecoding(double seconds, double rate, bool preservePitch) {
    render_->setLoop(loopLo_, loopHi_);
    if (!render_->start(seconds, rate, preservePitch, outRate_, outChannels_)) return false;
    rate_ = rate;
    preservePitch_ = preservePitch;

    // The ring is empty here: made now, emptied by the stop before, or by the caller while the device waits.
    const size_t ringFloats = size_t(outRate_) * size_t(outChannels_) / 2;  // half a second ahead
    if (!ring_ || ring_->capacity() < ringFloats) ring_ = std::make_unique<FloatRing>(ringFloats);
    chunk_.resize(size_t(1024) * size_t(outChannels_));
    renderEnded_ = false;
    starveUntilNs_ = 0;
    pulledFloats_ = 0;
    pushedFloats_ = 0;
    renderBaseFloats_ = 0;
    padLeft_ = 0;
    {
        std::lock_guard lock(segmentsMutex_);
        segments_.assign(1, Segment{0, seconds});
        segmentsPassed_ = 0;
    }
    // The first tenth of a second is decoded here, at once: on a busy machine a thread made now may get its
    // first turn later than the device plays out what it holds, and the sound would break meanwhile.
    const size_t ahead = size_t(outRate_) * size_t(outChannels_) / 10;
    while (ring_->available() < ahead && ring_->space() >= chunk_.size() && decodeChunk()) {
    }
    runDecoding();
    return true;
}

void AudioOutput::runDecoding() {
    quit_ = false;
    thread_ = std::thread([this] {
        raiseSoundThread();
        // An exception here would end the program: the sound ends instead, as at the end of the stream.
        try {
            decodeLoop();
        } catch (const std::exception& e) {
            qWarning("fw::AudioOutput: decoding ended by an exception: %s", e.what());
            renderEnded_ = true;
        } catch (...) {
            qWarning("fw::AudioOutput: decoding ended by an unknown exception");
            renderEnded_ = true;
        }
    });
}

void AudioOutput::stopDecoding() {
    quit_ = true;
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AudioOutput::awaitDecoded() {
    // Decoding is far faster than playing, so this is a few milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    const size_t wanted = size_t(outRate_) * size_t(outChannels_) / 20;
    while (ring_->available() < wanted && !renderEnded_ && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

bool AudioOutput::openStream(int outRate, int outChannels) {
    const AudioDeviceModule* device = audioDevice();
    if (!device) return false;
    if (sink_ && sink_->sampleRate() == outRate && sink_->channels() == outChannels && !sink_->fatal()) return true;
    // A new stream plays where the one it replaces plays now: the user's choice of output stays.
    const std::unique_ptr<AudioStream> old = std::move(sink_);
    sink_.reset(device->open(outRate, outChannels, old && !old->fatal() ? old.get() : retired_.get()));
    if (!sink_) return false;
    sink_->setBufferBytes(deviceBufferBytes(outRate, outChannels));
    sink_->standby();
    return true;
}

bool AudioOutput::chooseFormat(int* outRate, int* outChannels) {
    const AudioDeviceModule* device = audioDevice();
    if (gDeviceLost || !device || !device->available()) return false;
    if (!render_) render_ = AudioRender::open(path_);
    return render_ &&
           device->chooseFormat(render_->sourceRate(), std::min(2, render_->sourceChannels()), outRate, outChannels);
}

bool AudioOutput::prepare() {
    int outRate = 0, outChannels = 0;
    return chooseFormat(&outRate, &outChannels) && openStream(outRate, outChannels);
}

void AudioOutput::simulateDeviceLoss(bool lost) { gDeviceLost = lost; }

namespace {

// Floats of silence given after the end of the sound: a device that waits for a full buffer before it starts
// then still plays the tail.
size_t silenceFloats(int rate, int channels) {
    const qint64 buffer = deviceBufferBytes(rate, channels);
    const size_t pad = size_t(std::max<qint64>(buffer, rate * channels * qint64(sizeof(float)) / 5)) / sizeof(float);
    return pad - pad % size_t(channels);
}

}  // namespace

bool AudioOutput::start(double seconds, double rate, bool preservePitch) {
    if (cued_) {
        cued_ = false;
        if (!gDeviceLost && !sinkLive_ && rate == rate_ && preservePitch == preservePitch_ &&
            std::fabs(seconds - cuedSeconds_) <= 1e-6) {
            const bool started = playPrepared();
            retired_.reset();
            return started;
        }
    }
    if (paused_ && !gDeviceLost && !sink_->stoppedOrFailed()) {
        // From where the device stopped, at the same rate: the held stream goes on with what it holds.
        if (rate == rate_ && preservePitch == preservePitch_ && std::fabs(seconds - playedPlace().seconds) <= 1e-6)
            return resume();
        // What it holds is of another rate or place, and is never heard: a stream of its own plays the start.
        retireHeld();
    }
    if (sinkLive_ && !failed()) return restartRunning(seconds, rate, preservePitch);
    const bool started = startAfresh(seconds, rate, preservePitch);
    // The stream held before a move goes once the new one plays (or could not).
    retired_.reset();
    return started;
}

void AudioOutput::moveHeld(double seconds) {
    if (!paused_ || !sink_ || std::fabs(seconds - playedPlace().seconds) <= 1e-6) return;
    retireHeld();
}

void AudioOutput::retireHeld() {
    // The held stream cannot be emptied on the server; it is kept aside, held, and a fresh one waits for the
    // start beside it. What the decoder made of the old place goes too.
    retired_ = std::move(sink_);
    paused_ = false;
    stopDecoding();
    if (ring_) ring_->clear();
    if (!openStream(outRate_, outChannels_)) retired_.reset();
}

void AudioOutput::cue(double seconds, double rate, bool preservePitch) {
    if (sinkLive_ || gDeviceLost || !(rate > 0.0)) return;
    if (cued_ && rate == rate_ && preservePitch == preservePitch_ && std::fabs(seconds - cuedSeconds_) <= 1e-6) return;
    if (paused_ && sink_ && !sink_->stoppedOrFailed()) {
        // The held stream goes on with what it holds from there at that rate: nothing to make ready.
        if (rate == rate_ && preservePitch == preservePitch_ && std::fabs(seconds - playedPlace().seconds) <= 1e-6)
            return;
        retireHeld();
    }
    cued_ = prepareAfresh(seconds, rate, preservePitch);
    cuedSeconds_ = seconds;
}

bool AudioOutput::prepareAfresh(double seconds, double rate, bool preservePitch) {
    stop();
    int outRate = 0, outChannels = 0;
    if (!chooseFormat(&outRate, &outChannels)) return false;
    if (!feed(seconds, rate, preservePitch, outRate, outChannels)) return false;
    if (!openStream(outRate, outChannels)) {
        stop();
        return false;
    }
    return true;
}

bool AudioOutput::startAfresh(double seconds, double rate, bool preservePitch) {
    return prepareAfresh(seconds, rate, preservePitch) && playPrepared();
}

bool AudioOutput::playPrepared() {
    awaitDecoded();
    padLeft_ = silenceFloats(outRate_, outChannels_);
    lastPlayed_ = 0.0;
    lastRunPlayed_ = 0.0;
    startBase_ = 0.0;
    if (!sinkLive_) ++gLiveOutputs;
    sinkLive_ = true;
    sink_->start([this](float* dst, size_t floats) { return deliver(dst, floats); });
    // Counted from here: nothing has sounded before the stream runs, whatever its count guesses.
    sinkStartWall_ = std::chrono::steady_clock::now();
    if (failed()) {
        stop();
        return false;
    }
    return true;
}

bool AudioOutput::restartRunning(double seconds, double rate, bool preservePitch) {
    stopDecoding();
    {
        // The device takes nothing while the ring is emptied; what it holds of the old place plays out first,
        // and the new sound is counted from its end.
        std::lock_guard hold(deliverMutex_);
        ring_->clear();
        renderEnded_ = false;
        padLeft_ = 0;
        pulledFloats_ = 0;
        segmentBaseFloats_ = deliveredFloats_.load();
        lastPlayed_ = 0.0;
        lastRunPlayed_ = 0.0;
        startBase_ = 0.0;
        sinkStartWall_ = std::chrono::steady_clock::now();
    }
    // The device meanwhile finds the ring empty and plays what it holds: the decoder is there again within
    // a few milliseconds, long before that runs out.
    if (!beginDecoding(seconds, rate, preservePitch)) {
        stop();
        return false;
    }
    padLeft_ = silenceFloats(outRate_, outChannels_);
    return true;
}

void AudioOutput::pause() {
    if (!sink_ || !sinkLive_) return;
    sink_->pause();
    // The place the device stopped at, read once the stream is held: a start from there goes on with it.
    runPlayedNow();
    lastPlayed_ = std::max(lastPlayed_, lastRunPlayed_ - startBase_);
    --gLiveOutputs;
    sinkLive_ = false;
    paused_ = true;
}

bool AudioOutput::resume() {
    // The held stream goes on with what it holds and the decoder with what it had made.
    paused_ = false;
    startBase_ = lastRunPlayed_;
    lastPlayed_ = 0.0;
    ++gLiveOutputs;
    sinkLive_ = true;
    sink_->start([this](float* dst, size_t floats) { return deliver(dst, floats); });
    if (failed()) {
        stop();
        return false;
    }
    return true;
}

void AudioOutput::stop() { halt(true); }

void AudioOutput::halt(bool holdReady) {
    if (sink_ && (sinkLive_ || paused_)) {
        if (sinkLive_) lastPlayed_ = playedSeconds();
        if (holdReady && !gDeviceLost && !sink_->fatal()) {
            // A stream held ready for the next start, opened before this one goes: the server's sink is never
            // left without a stream (it would sleep for its longest latency), and the new stream opens on the
            // output this one plays on. This one is held, silent, until the next start plays.
            sink_->pause();
            retired_ = std::move(sink_);
            if (!openStream(outRate_, outChannels_)) retired_.reset();
        } else {
            sink_->stop();
        }
    }
    if (sinkLive_) --gLiveOutputs;
    sinkLive_ = false;
    paused_ = false;
    cued_ = false;
    stopDecoding();
    if (ring_) ring_->clear();
}

void AudioOutput::setLoop(double lo, double hi) {
    // Shorter than a millisecond it is left to the caller: each turn would hand over next to nothing.
    if (!(hi - lo >= 1e-3) || lo < 0.0) lo = hi = -1.0;
    if (lo == loopLo_ && hi == loopHi_) return;
    if (!thread_.joinable()) {
        // Taken by the next decoding.
        loopLo_ = lo;
        loopHi_ = hi;
        return;
    }
    stopDecoding();
    loopLo_ = lo;
    loopHi_ = hi;
    const double perSecond = double(outRate_) * outChannels_;
    {
        // The device takes nothing meanwhile: what it was handed stays as it is.
        std::lock_guard hold(deliverMutex_);
        std::lock_guard lock(segmentsMutex_);
        const size_t pulled = pulledFloats_.load(), pushed = pushedFloats_.load();
        const Segment& last = segments_.back();
        const double decoded = last.from + rate_ * double(pushed - last.at) / perSecond;
        const double handed = placeAt(double(pulled));
        // The ring holds a turn of the old loop, or sound past the new loop's end that the device has not
        // reached: the decoding goes on afresh from what the device was handed, the sound unbroken.
        const bool turnAhead = last.at > pulled;
        const bool pastEnd = hi > lo && handed < hi && decoded > hi;
        if (turnAhead || pastEnd) {
            ring_->clear();
            while (segments_.size() > 1 && segments_.back().at > pulled) segments_.pop_back();
            segments_.push_back(Segment{pulled, handed});
            pushedFloats_ = pulled;
            renderBaseFloats_ = pulled;
            renderEnded_ = false;
            padLeft_ = silenceFloats(outRate_, outChannels_);
            render_->setLoop(lo, hi);
            if (!render_->start(handed, rate_, preservePitch_, outRate_, outChannels_)) renderEnded_ = true;
        } else {
            render_->setLoop(lo, hi);
        }
    }
    if (!renderEnded_) runDecoding();
}

double AudioOutput::placeAt(double floats) const {
    // Under segmentsMutex_.
    auto k = segments_.size();
    while (k > 1 && double(segments_[k - 1].at) > floats) --k;
    const Segment& s = segments_[k - 1];
    return s.from + rate_ * std::max(0.0, floats - double(s.at)) / (double(outRate_) * outChannels_);
}

AudioOutput::Place AudioOutput::playedPlace() const {
    Place p;
    if (outRate_ <= 0) return p;
    const double played = (sinkLive_ ? runPlayedNow() : lastRunPlayed_);
    const double floats = played * outRate_ * outChannels_;
    std::lock_guard lock(segmentsMutex_);
    if (segments_.empty()) return p;
    // The turns the device has played through are dropped; only their count is kept.
    while (segments_.size() > 1 && double(segments_[1].at) <= floats) {
        segments_.erase(segments_.begin());
        ++segmentsPassed_;
    }
    p.segment = segmentsPassed_;
    p.seconds = placeAt(floats);
    return p;
}

void AudioOutput::starveFor(std::chrono::milliseconds span) {
    starveUntilNs_ = steadyNs() + std::chrono::duration_cast<std::chrono::nanoseconds>(span).count();
}

bool AudioOutput::decodeChunk() {
    const int frames = int(chunk_.size()) / outChannels_;
    const int got = render_->read(chunk_.data(), frames);
    {
        // The loop's turns in what was read, known before the device can take it.
        std::lock_guard lock(segmentsMutex_);
        AudioRender::Turn turn;
        while (render_->takeTurn(&turn))
            segments_.push_back(Segment{renderBaseFloats_ + size_t(turn.frame) * size_t(outChannels_), turn.from});
    }
    if (got > 0) {
        ring_->push(chunk_.data(), size_t(got) * size_t(outChannels_));
        pushedFloats_ += size_t(got) * size_t(outChannels_);
    }
    if (got < frames) {
        renderEnded_ = true;
        return false;
    }
    return true;
}

void AudioOutput::decodeLoop() {
    while (!quit_) {
        if (ring_->space() >= chunk_.size()) {
            if (!decodeChunk()) break;
        } else {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
}

size_t AudioOutput::deliver(float* dst, size_t floats) {
    // While the decoding starts again from another place the device plays what it holds.
    std::unique_lock hold(deliverMutex_, std::try_to_lock);
    if (!hold.owns_lock()) return 0;
    if (steadyNs() < starveUntilNs_.load()) return 0;
    floats -= floats % size_t(outChannels_);
    // Read the end flag first: sound pushed before it was raised is then surely in the ring.
    const bool ended = renderEnded_.load();
    size_t got = pull(dst, floats);
    if (got < floats && ended && ringAvailable() == 0) {
        const size_t pad = std::min(floats - got, padLeft_.load());
        std::fill(dst + got, dst + got + pad, 0.0f);
        padLeft_ -= pad;
        got += pad;
    }
    deliveredFloats_ += got;
    return got;
}

size_t AudioOutput::pull(float* dst, size_t floats) {
    if (!ring_) return 0;
    const size_t got = ring_->pop(dst, floats);
    const float gain = gain_.load();
    if (gain != 1.0f)
        for (size_t i = 0; i < got; ++i) dst[i] = std::clamp(dst[i] * gain, -1.0f, 1.0f);
    pulledFloats_ += got;
    wake_.notify_one();
    return got;
}

double AudioOutput::pulledSeconds() const {
    return outRate_ > 0 ? double(pulledFloats_.load()) / (double(outRate_) * outChannels_) : 0.0;
}

double AudioOutput::runPlayedNow() const {
    if (!sink_ || outRate_ <= 0 || sink_->stoppedOrFailed()) return lastRunPlayed_;
    // The backend's count is already the played position (what the server read less the latency of its
    // sink). It extrapolates between timing updates and can run ahead: never past real time since the start
    // nor past the sound handed over (the silence after the end does not count).
    const double sinceStart = std::chrono::duration<double>(std::chrono::steady_clock::now() - sinkStartWall_).count();
    const double before = double(segmentBaseFloats_.load()) / (double(outRate_) * outChannels_);
    const double played = std::min({double(sink_->processedUSecs()) / 1e6 - before, pulledSeconds(), sinceStart});
    lastRunPlayed_ = std::max(lastRunPlayed_, played);
    return lastRunPlayed_;
}

double AudioOutput::playedSeconds() const {
    if (!sink_ || !sinkLive_ || outRate_ <= 0) return lastPlayed_;
    if (sink_->stoppedOrFailed()) return lastPlayed_;
    lastPlayed_ = std::max(lastPlayed_, runPlayedNow() - startBase_);
    return lastPlayed_;
}

bool AudioOutput::finished() const {
    if (!sink_ || !sinkLive_ || !renderEnded_ || !ring_ || ring_->available() != 0) return false;
    return runPlayedNow() >= pulledSeconds() - 1e-3;
}

bool AudioOutput::failed() const {
    return sink_ && sinkLive_ && (gDeviceLost || sink_->stoppedOrFailed());
}

}  // namespace fw
