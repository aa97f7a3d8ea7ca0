#include "framework/media/AudioDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStringList>

#include <cstdio>
#include <mutex>

namespace fw {

namespace {

// Fixed places only, never one taken from the environment: beside the program as installed, the install
// folder it was built for, and the build folder (tests and the program run from the build).
QStringList places()
{
    QStringList out;
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath();
        out << bin + QStringLiteral("/../lib/orvalune") << bin;
    }
    out << QStringLiteral(ORV_MODULE_INSTALL_DIR) << QStringLiteral(ORV_MODULE_BUILD_DIR);
    return out;
}

const AudioDeviceModule* load()
{
    for (const QString& dir : places()) {
        const QString file = QDir(dir).filePath(QStringLiteral("liborv_audiodevice.so"));
        if (!QFile::exists(file)) continue;
        QLibrary lib(file);
        lib.setLoadHints(QLibrary::PreventUnloadHint);
        if (!lib.load()) {
            std::fprintf(stderr, "orvalune: the sound device module could not be loaded: %s\n",
                         qPrintable(lib.errorString()));
            continue;
        }
        if (auto entry = reinterpret_cast<OrvAudioDeviceEntry>(lib.resolve(ORV_AUDIO_DEVICE_ENTRY)))
            return entry();
    }
    std::fputs("orvalune: no sound device module; playback runs without sound\n", stderr);
    return nullptr;
}

}  // namespace

const AudioDeviceModule* audioDevice()
{
    static std::once_flag once;
    static const AudioDeviceModule* module = nullptr;
    std::call_once(once, [] { module = load(); });
    return module;
}

}  // namespace fw
