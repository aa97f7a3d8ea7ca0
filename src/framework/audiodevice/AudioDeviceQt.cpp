// The sound device module: the toolkit's audio output behind the interface of AudioDevice.h. Built as a
// library of its own, loaded when playback first needs a device.
//
// Each stream lives on a thread of its own with its own event loop: the sink, its timers and the writes
// that feed it. A program thread that is busy (a project opening, a long paint) then never starves the
// device; the program only reads what the stream's thread last saw.

#include "framework/media/AudioDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

namespace {

QAudioFormat floatFormat(int rate, int channels)
{
    QAudioFormat f;
    f.setSampleFormat(QAudioFormat::Float);
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    return f;
}

// How often the stream's thread tops the device up and reads its position.
constexpr int kFeedMs = 5;

class QtStream final : public fw::AudioStream {
public:
    QtStream(const QAudioDevice& device, const QAudioFormat& format) : format_(format)
    {
        thread_.setObjectName(QStringLiteral("orv-audio"));
        thread_.start(QThread::TimeCriticalPriority);
        context_.moveToThread(&thread_);
        onThread([&] {
            sink_ = std::make_unique<QAudioSink>(device, format);
            timer_ = std::make_unique<QTimer>();
            timer_->setTimerType(Qt::PreciseTimer);
            timer_->setInterval(kFeedMs);
            QObject::connect(timer_.get(), &QTimer::timeout, &context_, [this] { feed(); });
        });
    }
    ~QtStream() override
    {
        onThread([&] {
            stopHere();
            timer_.reset();
            sink_.reset();  // some backends run the loop while they close: here, on the stream's thread
        });
        thread_.quit();
        thread_.wait();
    }

    int sampleRate() const override { return format_.sampleRate(); }
    int channels() const override { return format_.channelCount(); }
    bool fatal() const override { return fatal_; }
    bool stoppedOrFailed() const override { return stoppedOrFailed_; }
    void setBufferBytes(qint64 bytes) override
    {
        onThread([&] { sink_->setBufferSize(qsizetype(bytes)); });
    }
    void standby() override
    {
        onThread([&] {
            stopHere();
            if (!open()) return;
            sink_->suspend();
            corked_ = sink_->state() == QAudio::SuspendedState;
            fresh_ = corked_;
        });
    }
    void pause() override
    {
        onThread([&] {
            if (!io_ || corked_) return;
            timer_->stop();
            pull_ = nullptr;
            sink_->suspend();
            corked_ = sink_->state() == QAudio::SuspendedState;
            sample();
        });
    }
    void start(fw::AudioPull pull) override
    {
        onThread([&] {
            if (!corked_) {
                stopHere();
                if (!open()) return;
            }
            pull_ = std::move(pull);
            // A held stream is let go and given its first sound at once.
            if (corked_) sink_->resume();
            corked_ = false;
            fresh_ = false;
            feed();
            timer_->start();
        });
    }
    void stop() override
    {
        onThread([&] { stopHere(); });
    }
    qint64 processedUSecs() const override { return processed_; }

private:
    // Runs `f` on the stream's thread and waits for it.
    template <class F>
    void onThread(F&& f)
    {
        if (QThread::currentThread() == &thread_) {
            f();
            return;
        }
        QMetaObject::invokeMethod(&context_, [&] { f(); }, Qt::BlockingQueuedConnection);
    }

    // The sink's stream opened (not yet fed); false when the device refused it.
    bool open()
    {
        processed_ = 0;
        io_ = sink_->start();
        if (io_) buffer_.assign(size_t(std::max<qsizetype>(sink_->bufferSize(), 4096)) / sizeof(float) + 16, 0.0f);
        sample();
        return io_ != nullptr;
    }

    void stopHere()
    {
        if (timer_) timer_->stop();
        if (sink_ && io_) sink_->stop();
        io_ = nullptr;
        pull_ = nullptr;
        corked_ = false;
        fresh_ = false;
        sample();
    }

    // What the program reads, as the stream's thread sees it now.
    void sample()
    {
        if (!sink_) return;
        const QAudio::State s = sink_->state();
        const QAudio::Error e = sink_->error();
        fatal_ = e == QAudio::FatalError;
        stoppedOrFailed_ = s == QAudio::StoppedState || (e != QAudio::NoError && e != QAudio::UnderrunError);
        if (io_ && !fresh_) processed_ = sink_->processedUSecs();
    }

    // Gives the device all it has room for, in whole frames.
    void feed()
    {
        if (!io_ || !pull_) return;
        const size_t frame = size_t(format_.channelCount());
        const qsizetype room = sink_->bytesFree();
        size_t floats = size_t(std::max<qsizetype>(room, 0)) / sizeof(float);
        floats = std::min(floats, buffer_.size()) / frame * frame;
        if (floats > 0) {
            const size_t got = pull_(buffer_.data(), floats) / frame * frame;
            if (got > 0) io_->write(reinterpret_cast<const char*>(buffer_.data()), qint64(got * sizeof(float)));
        }
        sample();
    }

    QAudioFormat format_;
    QThread thread_;
    QObject context_;  // lives on the stream's thread: the target of the calls made there
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QTimer> timer_;
    QIODevice* io_ = nullptr;
    bool corked_ = false;  // held: opened by standby, or paused, until start
    bool fresh_ = false;   // opened by standby and not started yet: its count means nothing
    fw::AudioPull pull_;
    std::vector<float> buffer_;
    std::atomic<qint64> processed_{0};
    std::atomic<bool> fatal_{false}, stoppedOrFailed_{true};
};

bool available() { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool chooseFormat(int rate, int channels, int* outRate, int* outChannels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    QAudioFormat format = floatFormat(rate, channels);
    if (!device.isFormatSupported(format)) {
        format.setSampleRate(device.preferredFormat().sampleRate());
        if (!device.isFormatSupported(format)) format.setChannelCount(2);
        if (!device.isFormatSupported(format)) return false;
    }
    *outRate = format.sampleRate();
    *outChannels = format.channelCount();
    return true;
}

fw::AudioStream* open(int rate, int channels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;
    return new QtStream(device, floatFormat(rate, channels));
}

const fw::AudioDeviceModule kModule{&available, &chooseFormat, &open};

}  // namespace

extern "C" Q_DECL_EXPORT const fw::AudioDeviceModule* orv_audio_device_module() { return &kModule; }
