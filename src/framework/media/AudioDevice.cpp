/*
 * Gets the sound device's function table by library and entry name; AudioOutput checks it for null
 * and then refuses to start.
 */
#include "framework/media/AudioDevice.h"

#include "framework/core/RuntimeModule.h"

namespace fw {

const AudioDeviceModule* audioDevice()
{
    return runtimeModule<AudioDeviceModule>("liborv_audiodevice.so", ORV_AUDIO_DEVICE_ENTRY,
                                            "no sound device module; playback runs without sound");
}

}  // namespace fw
