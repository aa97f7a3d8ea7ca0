#pragma once
// Libraries of the program's own that are loaded at their first use, not at the start: each wraps a large
// library (the toolkit's multimedia, poppler, the toolkit's network) that the start would otherwise wait for
// the dynamic loader to map and relocate. A module is built beside the program (lib/orvalune) and gives one
// extern "C" entry point returning its table of functions.

#include <QString>
#include <QStringList>

namespace fw {

// The folders a module is looked for in, in order. Fixed places only, never one taken from the environment:
// beside the program as installed (<bin>/../lib/orvalune, then <bin>), the install folder it was built for,
// and the build folder (tests and the program run from the build).
QStringList runtimeModuleFolders(const QString& programFolder);

// The entry point `entry` of the module file `file` (liborv_<name>.so), loaded once and kept loaded; nullptr
// when no folder holds it or it does not load. A failed load is said on stderr, then `missing` (what the program
// does without the module), once. Tried once; thread-safe.
void* runtimeModuleEntry(const char* file, const char* entry, const char* missing);

// The entry's table: `entry` is a function without arguments returning `const T*`.
template <class T>
const T* runtimeModule(const char* file, const char* entry, const char* missing)
{
    using Entry = const T* (*)();
    void* f = runtimeModuleEntry(file, entry, missing);
    return f ? reinterpret_cast<Entry>(f)() : nullptr;
}

}  // namespace fw
