#pragma once
// The hidden temporary files ".<name>-XXXXXX.part" that a movie or sound writer keeps beside its destination
// while it writes (OutputFile); a writer that was killed leaves its own behind.

#include <QString>

namespace fw {

// The temporary files of killed writers in `folder` removed: those of this user, named as a writer names them
// and no longer locked by one (a writer holds its file's lock while it writes, another program's included).
// Every export into a folder calls it, so that a killed export's leftover goes at the next export there.
void removeLeftoverParts(const QString& folder);

// A writer killed in a folder never written into again would leave its file there for good: the run lists the
// folders its writers write into in `recordFile` (one line each), set at start; empty: none listed.
void setLeftoverPartsRecord(const QString& recordFile);
// `folder` listed in the record, once (OutputFile, as it begins a file there).
void noteWritingFolder(const QString& folder);
// At start: the leftovers of every folder the record lists removed (removeLeftoverParts), then the record
// emptied. A folder a live writer writes into keeps its file, which that writer holds locked.
void removeRecordedLeftoverParts();

}  // namespace fw
