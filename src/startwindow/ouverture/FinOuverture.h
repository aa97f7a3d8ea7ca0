#pragma once
// Last step of the opening (the start window's OuvDessinWF): the reduced waveform picture, the library merge,
// the markers whose linked file is missing listed in WinLien, the model loaded, the undo history started
// afresh, the main window's toolbar, palette, inspector and views brought to the play time, its waveform
// thread restarted, and the hand-over from the start window to the main window.

#include "framework/io/FolderItem.h"

#include <QString>

#include <memory>
#include <vector>

class WinOpen;

namespace fw {
class BinaryStream;
class Database;
class Picture;
}  // namespace fw

namespace projet {

// A marker whose linked file, sound or movie was not found (a row of WinLien.ListBox1: name, marker id).
struct LienManquant {
    QString nom;
    int idMarqueur = 0;
    friend bool operator==(const LienManquant&, const LienManquant&) = default;
};

// A marker's stored path: an absolute path naming an existing item, else the path taken inside the package
// (fw::resolveInside: "..", absolute parts and links that leave it are refused). Invalid when neither exists.
fw::FolderItem resoudreLien(const fw::FolderItem& package, const QString& chemin);

// Markers of types 4 (file, column 9), 5 (sound, 10) and 6 (movie, 17) of "select * from marqueurs where
// type>3" whose path does not resolve; other types are passed over. Empty when the select fails.
std::vector<LienManquant> chercherLiensManquants(fw::Database& db, const fw::FolderItem& package);

// SONS/projetSon.pct of the package; null when missing or no picture.
std::shared_ptr<fw::Picture> lireFormeOndeReduite(const fw::FolderItem& package);

// The whole step, run by WinOpen::OuvDessinWF_Run. Ends with the start window's fade-out.
void finOuverture(WinOpen& w);

// The start window's fade-out (WinOpen.disparition): it closes at its end and the main window's fade-in starts.
void fonduOuverture();

}  // namespace projet
