#pragma once
// Save As: a complete, self-contained copy of the open project package at a place the user chooses. The
// sound read in place, the movie and the files linked from markers come into the copy, and the copy's rows
// that name them are rewritten to bare names. The open project stays open and unchanged; the copy starts
// with an empty history and is not opened.

#include "framework/io/FolderItem.h"

namespace projet {

// App.enregistrerSous: the notice, the save dialog (from the open package's parent, "Copie de <name>"), then
// copierPaquet. An existing item at the chosen place is refused with a message: nothing is written into it.
// True when the copy was made.
bool enregistrerSous();

// The copy itself into `destination`, which must not exist yet (its parent must). Items, in order:
// Contents/PkgInfo ("????????"), SONS IMAGES TEMP VIDEO Quicklook MEDIAS, the preview, the top-level files of
// the open package, the contents of SONS (with its sonogram tiles), IMAGES, VIDEO and MEDIAS; then through a
// connection of its own to the copy's base: the movie of info row 98 into VIDEO (row 98 its bare name), the
// project sound (the movie's sound converted for a video project whose sound is the movie, else the sound of
// row 23, converted unless it already is a 16-bit 44.1 kHz stereo AIFF) as SONS/projetSon.aif with row 23
// emptied, and each marker's linked file at the top level under a name no other item of the copy has, with
// its row's file, son and video set to that name. Links found in the open package are not followed. The rows
// are rewritten as one transaction: one the copy's base refuses or drops (a rule of its own) leaves them all as
// copied, is told, and the copy is not said made (false).
bool copierPaquet(const fw::FolderItem& destination);

}  // namespace projet
