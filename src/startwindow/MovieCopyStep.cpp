/*
 * Settles where a new project's movie lives and records it: copieVideo works only on its
 * arguments, while video feeds it from the application state and writes the resulting path back.
 */
#include "startwindow/MovieCopyStep.h"

#include "stores/AppState.h"
#include "framework/db/Database.h"
#include "model/WaveformPicture.h"

namespace projet {

VideoResult copieVideo(const fw::FolderItem& fvideo, bool importSon, const fw::FolderItem& package, fw::Database& db,
                       const fw::MediaProgress& progress)
{
    VideoResult res;
    if (importSon) {
        const fw::FolderItem dossier = package.Child(QStringLiteral("VIDEO"));
        const fw::FolderItem copie = dossier.Child(fvideo.Name());
        // Checked before the folder is made, so a refused name creates no VIDEO folder.
        if (!copie.IsValid()) {
            res.errorText = QStringLiteral("%1: not a usable file name").arg(fvideo.Name());
            res.copie = fw::MediaResult::failure(fw::MediaError::WriteFailed, res.errorText);
        } else {
            if (!dossier.Exists())
                dossier.CreateAsFolder();
            const fw::MediaResult m =
                fw::copyMovieWithoutSound(fvideo.AbsolutePath(), copie.AbsolutePath(), progress, &res.remux);
            res.copie = m;
            if (m.ok()) {
                res.importe = true;
                res.cheminVideo = copie;
                res.valeur98 = fvideo.Name();
            } else {
                res.errorText = m.text;
            }
        }
    }
    // Reached both when no import was asked and when the copy failed; errorText still tells them
    // apart.
    if (!res.importe) {
        res.cheminVideo = fvideo;
        res.valeur98 = fvideo.AbsolutePath();
    }
    const bool inserted = insererInfoFilm(db, res.valeur98);
    // The first failure wins: a copy's reason is not overwritten by the database's.
    if (!inserted && res.errorText.isEmpty())
        res.errorText = db.ErrorMessage();
    // With importSon true, a failed copy and a successful insert, ok is false although row 98
    // holds the absolute path.
    res.ok = inserted && (res.importe || !importSon);
    return res;
}

VideoResult video(const fw::FolderItem& fvideo, bool importSon, const fw::MediaProgress& progress)
{
    AppState& a = etat();
    VideoResult res;
    if (a.dbProjet) {
        res = copieVideo(fvideo, importSon, a.CheminProjet, *a.dbProjet, progress);
    } else {
        res.cheminVideo = fvideo;
        res.errorText = QStringLiteral("no project database");
    }
    a.cheminVideo = res.cheminVideo;
    a.video = true;
    return res;
}

}  // namespace projet
