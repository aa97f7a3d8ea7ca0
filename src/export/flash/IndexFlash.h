#pragma once
// The Flash index, data/orvalune.xml of the presentation folder: the picture size, the sound's length, the
// presentation's default settings, the sound file, then the markers, the sonogram pages with the sonogram
// annotations and the functions, the slides with their annotations and functions, the layers, the catalogue
// of function kinds and the cursors. Written line by line, one tab per level, each list with its count; the
// pictures it names are those the export's stages write under the same ids and numbers.

#include "framework/core/Color.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class WinExporter;

namespace fw {
class Database;
class TextOutputStream;
}  // namespace fw

namespace flash {

// What the index takes from the Flash page, the main window and the application.
struct ReglagesIndex {
    bool diapositives = true, annotationsDiapo = true, fonctionsDiapo = true, curseurs = true;  // CheckBox1, 50, 52, 55
    bool sonagramme = false, annotationsSona = false, fonctionsSona = false;                   // CheckBox2, 51, 53
    bool marqueurs = true;                                                                     // CheckBox54
    fw::Color couleurTete;      // SmartColorWell1
    int modeDiapo = 0;          // PopupMenu11's row
    int modeSona = 2;           // PopupMenu12's row
    // interpo, x, gd, y, largeur, hauteur, couleur, transparence: CheckBox33, 26, 34, 27, 28, 29, 31, 32.
    std::array<bool, 8> interpolation{};
    bool sonnaDisponible = false;
    double dureeMax = 0;
    int taillePage = 0;         // seconds; below 1: no page
    std::int64_t tailleAudio = 0;  // bytes of data/audio.mp3
};

// The settings as the window, the main window and the project stand now; the sound's size from `dossier`.
ReglagesIndex reglagesIndex(WinExporter& w, const QString& dossier);

// Sonogram pages of a sound: ceil(duree / taille), none for a length below 1.
int nombrePages(double duree, int taille);

// The kind code whose functions make catalogue item n (1-17) active.
int codeDuGenre(int item);

// The whole index, byte-order mark first; `ceder` after every item.
void ecrireIndex(fw::TextOutputStream& out, fw::Database& db, const ReglagesIndex& r, const std::function<void()>& ceder);

}  // namespace flash
