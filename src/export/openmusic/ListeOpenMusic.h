#pragma once
// The OpenMusic list: the project's slides, sonogram pages, slide and sonogram annotations, cursors and musical
// functions as one nested, parenthesised list of blank-separated values, one line per opening, item and
// closing, each section and each value group written only when its key is ticked in the OpenMusic page's field
// chooser. Read from the project database alone; nothing of the project changes.

#include <QString>

#include <functional>

class WinExporter;

namespace fw {
class Database;
class TextOutputStream;
}  // namespace fw

namespace openmusic {

struct Sources {
    fw::Database* db = nullptr;
    std::function<bool(int)> cle;   // export field key ticked
    double dureeMax = 0;            // seconds of sound
    int taillePage = 60;            // seconds of one sonogram page; below 1: no page item
    std::function<void()> ceder;    // the thread's turn, after every item
};

// A text value of the list: as stored when it reads as one value, else between double quotes with `"` and `\`
// escaped (blanks, parentheses, quotes, semicolons, line breaks, or nothing at all would break the list).
QString valeurTexte(const QString& texte);

// The kind name of a stored function kind code; the code itself for a code without a name.
QString nomGenre(int code);

// The whole list into `out`, byte-order mark first.
void ecrireListe(fw::TextOutputStream& out, const Sources& s);

// WinExporter.exportOpenMusic_Run: the list into the window's `f`, then the window's end. A file that cannot
// be made is told to the user; the window still ends.
void exportOpenMusicRun(WinExporter& w);

}  // namespace openmusic
