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

// What copyLastVideoAndSound found in its source.
struct MediaCopyInfo {
    bool video = false;  // a picture stream (movie or still picture) was copied
    bool sound = false;
    int width = 0, height = 0;  // of that picture stream
    double duration = 0.0;      // of the source, seconds (0 when it tells none, as a still picture)
};

// Copies the last picture stream and the last sound stream of `source` (a movie, a sound or a still picture,
// which becomes a one-frame movie) into the QuickTime file `destination`, packet for packet. A source with
// neither gives a file without tracks; a stream QuickTime cannot hold fails with ConversionFailed.
MediaResult copyLastVideoAndSound(const QString& source, const QString& destination, MediaCopyInfo* info = nullptr,
                                  const MediaProgress& progress = {});

}  // namespace fw
