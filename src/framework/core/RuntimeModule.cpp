/*
 * Finds a library in an ordered list of folders, loads it and caches the address of one entry
 * point for each pair of file and entry name. One mutex covers lookup, loading and storing, so
 * concurrent first calls do not load twice, but they wait while a load runs.
 */
#include "framework/core/RuntimeModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace fw {

QStringList runtimeModuleFolders(const QString& programFolder)
{
    QStringList out;
    if (!programFolder.isEmpty()) out << QDir::cleanPath(programFolder + QStringLiteral("/../lib/orvalune")) << programFolder;
    out << QStringLiteral(ORV_MODULE_INSTALL_DIR) << QStringLiteral(ORV_MODULE_BUILD_DIR);
    return out;
}

void* runtimeModuleEntry(const char* file, const char* entry, const char* missing)
{
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;  // file + entry -> the entry, nullptr once it failed
    const std::lock_guard lock(mutex);
    // The line break keeps the two names apart, so "a" + "bc" and "ab" + "c" get different keys.
    const std::string key = std::string(file) + '\n' + entry;
    if (const auto it = loaded.find(key); it != loaded.end()) return it->second;

    void* found = nullptr;
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    for (const QString& dir : runtimeModuleFolders(folder)) {
        const QString path = QDir(dir).filePath(QString::fromUtf8(file));
        if (!QFile::exists(path)) continue;
        QLibrary lib(path);
        // The cached addresses outlive this local QLibrary, so the library has to stay mapped.
        lib.setLoadHints(QLibrary::PreventUnloadHint);
        if (!lib.load()) {
            std::fprintf(stderr, "orvalune: the module %s could not be loaded: %s\n", file, qPrintable(lib.errorString()));
            continue;
        }
        // A library that loads but lacks the entry does not end the search; the next folder is
        // tried.
        if ((found = reinterpret_cast<void*>(lib.resolve(entry)))) break;
    }
    if (!found && missing) std::fprintf(stderr, "orvalune: %s\n", missing);
    loaded[key] = found;
    return found;
}

}  // namespace fw
