#pragma once
// The hidden temporary files ".<name>-XXXXXX.part" that a movie or sound writer keeps beside its destination
// while it writes (OutputFile); a writer that was killed leaves its own behind.

#include <QString>

namespace fw {

// The temporary files of killed writers in `folder` removed: those of this user, named as a writer names them
// and no longer locked by one (a writer holds its file's lock while it writes, another program's included).
// Every export into a folder calls it, so that a killed export's leftover goes at the next export there.
void removeLeftoverParts(const QString& folder);

}  // namespace fw
