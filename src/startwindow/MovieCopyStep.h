#pragma once
// The video step of a project made from a movie: with the media imported, the movie is copied into the
// package folder VIDEO under its own name without its sound tracks (a remux: every other track is kept as it
// is); read in place, the movie is left untouched. Either way `info` row 98 records where the movie is: the
// bare file name of the copy (readers look it up in VIDEO), or the absolute path of the movie read in place.

#include "framework/io/FolderItem.h"
#include "framework/media/FFmpegCommon.h"
#include "framework/media/MovieRemux.h"

#include <QString>

namespace fw {
class Database;
}

namespace projet {

struct VideoResult {
    bool ok = false;           // the movie is in place and row 98 was inserted
    bool importe = false;      // the copy in VIDEO is the project's movie
    fw::FolderItem cheminVideo;  // the project's movie (App.cheminVideo)
    QString valeur98;          // what row 98 holds
    QString errorText;         // what went wrong; see ok and importe
    fw::MediaResult copie;     // the copy's own result (its kind tells the user why it failed)
    fw::RemuxInfo remux;       // what the copy kept and dropped
};

// Puts the movie `fvideo` into the package `package` and inserts row 98 into `db` (not committed: the last
// creation step commits). When the copy cannot be made (unreadable, disk full...), nothing is left in VIDEO
// and the movie is read in place instead, with the reason in errorText, so the project still has its movie.
VideoResult copieVideo(const fw::FolderItem& fvideo, bool importSon, const fw::FolderItem& package, fw::Database& db,
                       const fw::MediaProgress& progress = {});

// The creation step over the application state: copieVideo into etat().CheminProjet and etat().dbProjet, then
// etat().cheminVideo := the movie and etat().video := true.
VideoResult video(const fw::FolderItem& fvideo, bool importSon, const fw::MediaProgress& progress = {});

}  // namespace projet
