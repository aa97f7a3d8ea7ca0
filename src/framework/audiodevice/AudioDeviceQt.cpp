// The sound device module: the toolkit's audio output behind the interface of AudioDevice.h. Built as a
// library of its own, loaded when playback first needs a device.

#include "framework/media/AudioDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <memory>

namespace {

QAudioFormat floatFormat(int rate, int channels)
{
    QAudioFormat f;
    f.setSampleFormat(QAudioFormat::Float);
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    return f;
}

class QtStream final : public fw::AudioStream {
public:
    QtStream(const QAudioDevice& device, const QAudioFormat& format)
        : sink_(std::make_unique<QAudioSink>(device, format))
    {
    }
    int sampleRate() const override { return sink_->format().sampleRate(); }
    int channels() const override { return sink_->format().channelCount(); }
    bool fatal() const override { return sink_->error() == QAudio::FatalError; }
    bool stoppedOrFailed() const override
    {
        const QAudio::Error e = sink_->error();
        return sink_->state() == QAudio::StoppedState || (e != QAudio::NoError && e != QAudio::UnderrunError);
    }
    void setBufferBytes(qint64 bytes) override { sink_->setBufferSize(qsizetype(bytes)); }
    void start(QIODevice* source) override { sink_->start(source); }
    void stop() override { sink_->stop(); }
    qint64 processedUSecs() const override { return sink_->processedUSecs(); }
    void destroyLater() override
    {
        sink_.release()->deleteLater();
        delete this;
    }

private:
    std::unique_ptr<QAudioSink> sink_;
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
