#pragma once
// The sound device, reached through a module of its own that is loaded at its first use: the toolkit's
// multimedia library and the sound server's libraries it pulls in are many, and the start of the program
// does not wait for them (framework/core/RuntimeModule.h).

#include <QtGlobal>

#include <cstddef>
#include <functional>

namespace fw {

// What a stream asks for, on its own thread, whenever the device has room: up to `floats` floats (whole
// frames) written into `dst`; returns how many were written (0 when there is nothing now).
using AudioPull = std::function<size_t(float* dst, size_t floats)>;

// One output stream of float samples. It feeds the device from a thread of its own, so that a busy program
// thread never starves it; its state and position are what that thread saw last (a few ms old at most).
class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // The stream reported an error it cannot come back from (the sound server went away).
    virtual bool fatal() const = 0;
    // Stopped (by us or by its backend) or in an error other than an underrun.
    virtual bool stoppedOrFailed() const = 0;
    virtual void setBufferBytes(qint64 bytes) = 0;
    // Opens the stream on the device and holds it, so that a start only lets it run: the server has the
    // stream before the first sound (an idle sound server otherwise takes its time to wake for it).
    virtual void standby() = 0;
    // Starts the device (the held stream when there is one) and calls `pull` from the stream's thread until
    // stop or pause.
    virtual void start(AudioPull pull) = 0;
    // Holds the running stream (corked) with what the device holds, `pull` no longer called: the server keeps
    // the stream, and a start lets it go on with that sound. Its count of what was played stands meanwhile.
    virtual void pause() = 0;
    // Returns once `pull` will not be called again.
    virtual void stop() = 0;
    // Microseconds of sound the device has played since start.
    virtual qint64 processedUSecs() const = 0;
};

// What the module gives. Formats are float samples at a rate and channel count.
struct AudioDeviceModule {
    // Whether a default output device exists.
    bool (*available)();
    // The format the default device takes for a sound of `rate` and `channels`: that one when it can, else
    // its preferred rate, else stereo at that rate. False when it takes none of those.
    bool (*chooseFormat)(int rate, int channels, int* outRate, int* outChannels);
    // A stream on the device `beside` plays on now (the user may have moved it to another output since it
    // was opened), on the default device without `beside`; nullptr without a device. A stream that closes and
    // opens again (a stop, then a standby or a start) likewise opens where it played.
    AudioStream* (*open)(int rate, int channels, AudioStream* beside);
};

// The module, loaded once; nullptr when it cannot be found or loaded (then there is no sound device).
const AudioDeviceModule* audioDevice();

}  // namespace fw

// The module's one entry point (framework/core/RuntimeModule.h), returning its table.
#define ORV_AUDIO_DEVICE_ENTRY "orv_audio_device_module"
