#pragma once
// The sound device, reached through a module of its own that is loaded at its first use: the toolkit's
// multimedia library and the sound server's libraries it pulls in are many, and the start of the program
// does not wait for them (like the media libraries, see FFmpegLibraries.h).

#include <QtGlobal>

class QIODevice;

namespace fw {

// One output stream of float samples, pulling from a device of ours.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // The stream reported an error it cannot come back from.
    virtual bool fatal() const = 0;
    // Stopped (by us or by its backend) or in an error other than an underrun.
    virtual bool stoppedOrFailed() const = 0;
    virtual void setBufferBytes(qint64 bytes) = 0;
    virtual void start(QIODevice* source) = 0;
    virtual void stop() = 0;
    // Microseconds of sound the device has played since start.
    virtual qint64 processedUSecs() const = 0;
    // Destroyed by the event loop of the stream's thread (some backends run the loop while they close).
    virtual void destroyLater() = 0;
};

// What the module gives. Formats are float samples at a rate and channel count.
struct AudioDeviceModule {
    // Whether a default output device exists.
    bool (*available)();
    // The format the default device takes for a sound of `rate` and `channels`: that one when it can, else
    // its preferred rate, else stereo at that rate. False when it takes none of those.
    bool (*chooseFormat)(int rate, int channels, int* outRate, int* outChannels);
    // A stream on the default device; nullptr without one.
    AudioStream* (*open)(int rate, int channels);
};

// The module, loaded once; nullptr when it cannot be found or loaded (then there is no sound device).
const AudioDeviceModule* audioDevice();

}  // namespace fw

// The module's one entry point.
extern "C" {
using OrvAudioDeviceEntry = const fw::AudioDeviceModule* (*)();
}
#define ORV_AUDIO_DEVICE_ENTRY "orv_audio_device_module"
