#include "framework/media/AudioDevice.h"

#include "framework/core/RuntimeModule.h"

#include <cstdio>
#include <mutex>

namespace fw {

const AudioDeviceModule* audioDevice()
{
    static std::once_flag once;
    static const AudioDeviceModule* module = nullptr;
    std::call_once(once, [] {
        module = runtimeModule<AudioDeviceModule>("liborv_audiodevice.so", ORV_AUDIO_DEVICE_ENTRY);
        if (!module) std::fputs("orvalune: no sound device module; playback runs without sound\n", stderr);
    });
    return module;
}

}  // namespace fw
