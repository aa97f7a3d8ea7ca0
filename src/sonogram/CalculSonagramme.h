#pragma once
// The sonogram computation: the project's sound, block by block, into 1024 by 768 JPEG tiles, one per page of
// P seconds. The body of the main window's thread WinGen.dessinSona, usable without a window: a cooperative
// thread calls it, and it hands the spectral columns of each page to the worker pool (they are independent),
// keeping for itself the ordering of the work, the writing of the tiles and the progress.
//
// A run writes into a folder of its own (SONS/1.calcul) and puts its tiles in place of the previous ones only
// when it completes: a cancelled or failed run leaves the sonogram shown as it was.

#include "framework/io/FolderItem.h"

#include <QString>

#include <functional>

namespace sonagramme {

// The settings of a run, as preference rows 24 to 28 and 30 hold them.
struct Reglages {
    int taille = 1;       // row 24: FFT size code 0 .. 2 (512, 1024, 2048 samples)
    double gain = 3.0;    // row 25 divided by 5
    int couleur = 0;      // row 26: colour scheme 0 .. 5
    int taillePage = 60;  // row 27: page length in whole seconds
    int fenetre = 0;      // row 28: window code 0 .. 4
    int limite = 15;      // row 30: frequency limit in kilohertz at the top of a tile
};
// The rows of etat().dbPref, each read by its own select; a missing row keeps the default above.
Reglages lireReglages();

struct Suivi {
    std::function<void(int pourcent)> progression;  // after each page: (last block * 100) / N
    std::function<bool()> arret;                    // the cancel request, read between pages and reads
};

struct Resultat {
    bool termine = false;  // every tile written
    int pages = 0;         // tiles written
    QString erreur;        // why nothing was computed (unreadable sound, folder not writable); empty otherwise
};

// The tiles of an AIFF sound, 1.jpg, 2.jpg ... into `dossier`, which is made (its parent must exist) or emptied
// first. The pages are those the view counts, ceil(D / P) with D the sound's length from its header: a page
// after the last block is left white, a block at or after the last page's end is not drawn. Each drawn block
// reads n frames from frame 1024 i on (silence past the end), takes the high byte of the first channel's
// samples (Spectre.h), windows them, and becomes the column of its time. The frequency at the top of the
// spectrum is half the header's sample rate. The blocks of a page are read and transformed on the worker
// pool, each worker with its own reader of the file, and the worker that ends a page's last group encodes and
// writes its tile at once; the caller gives way between pages (call it from a thread).
Resultat calculerTuiles(const QString& son, const fw::FolderItem& dossier, const Reglages& r, const Suivi& suivi);

// A run of calculerTuiles begun now, ahead of the call that goes on with it: the sound opened, the folder made
// and the first pages handed to the worker pool, without giving way. The next calculerTuiles with the same
// arguments takes it over (its first pages computed meanwhile); one with others drops it first. GUI thread.
void commencerTuiles(const QString& son, const fw::FolderItem& dossier, const Reglages& r);
// The run begun ahead dropped: what has not begun is cancelled, what runs is waited for.
void abandonnerTuiles();

// The run for the open project: settings read (App.SonnaLimite from row 30), the tiles of etat().cheminAudio
// computed into SONS/1.calcul. Completed: its tiles replace those of SONS/1, info rows 102 (true), 103 (P) and
// 106 (App.dossierSonaCalculEnCours, also App.dossierSonaAffiche) and sonaListe row 1's termine (true) are
// written and committed, App.SonnaDisponible becomes true with App.SonnaTaillePage P, App.imageSonagramme counts
// the new tiles and the backgrounds held go. Cancelled or failed: its folder goes and App.SonnaDisponible comes
// back from info row 102 while the previous tiles are there; nothing is written. Either way, what the caller
// left uncommitted (the settings' row of sonaListe) is committed with the run's end.
Resultat dessinSona(const Suivi& suivi);
// dessinSona's run begun at once (commencerTuiles), at the settings it will read: the press that starts it does
// its other work (the settings' commit) while the first pages are computed. Call it only while no run is under way.
void commencerDessinSona();

// The transform of a run of block-size code `taille` (Reglages::taille) planned on a worker, ahead of the run
// (the settings dialog is up): its first blocks find the plan made. Returns at once; one at a time (a size
// asked for while another is planned is planned by its run). GUI thread.
void preparerTransformee(int taille);

// Folders of a run beside SONS/1: the tiles being computed, and the previous tiles while they are replaced.
fw::FolderItem dossierCalcul();
fw::FolderItem dossierAncien();

// A replacement cut short between its two renames (SONS/1 gone, SONS/1.ancien there): the previous tiles back.
// Leftovers of a run that did not end (SONS/1.calcul) are removed.
void retablirTuiles();

}  // namespace sonagramme
