#pragma once
// Copy of a movie without its sound: every other stream (pictures, text, timecode...) is copied packet for
// packet with its timestamps, into the container family of the source. The destination appears only when the
// copy is complete.

#include "framework/media/FFmpegCommon.h"

#include <QString>

namespace fw {

struct RemuxInfo {
    int streamsKept = 0;     // streams copied into the destination
    int soundsRemoved = 0;   // sound streams left out
    int streamsDropped = 0;  // other streams the destination's muxer cannot store
    QString muxer;           // name of the muxer used
};

// Copies `source` to `destination` without its sound streams. Fails with NoVideo when nothing but sound
// would remain. `info`, when given, tells what was kept.
MediaResult copyMovieWithoutSound(const QString& source, const QString& destination,
                                  const MediaProgress& progress = {}, RemuxInfo* info = nullptr);

}  // namespace fw
