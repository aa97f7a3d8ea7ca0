#pragma once
// The XML data export: the open project's slides, sonogram pages, slide and sonogram annotations, cursor
// positions and musical functions as one UTF-8 document, each section and attribute written only while its
// export field key is ticked. Every entry is one line, written as soon as it is built, and the thread gives way
// after each; keys are read when they are tested, so a tick changed during the run applies to the entries
// after it. The export only reads the project.

#include <QString>

#include <functional>

namespace fw {
class Database;
class TextOutputStream;
}  // namespace fw

namespace exportXML {

struct Sources {
    fw::Database& db;
    // Whether export field key 0..79 is ticked, asked at each test.
    std::function<bool(int cle)> cle;
    // The sound's duration in seconds and the sonogram page length in whole seconds (0: no page entries).
    double dureeMax = 0;
    int taillePage = 0;
    // Asked after every entry: true stops the document there (the window it was started from has closed).
    std::function<bool()> annule = {};
};

// Why the document stopped before its end.
struct Resultat {
    enum Arret { Aucun, Ecriture, Lecture, Annule } arret = Aucun;
    int erreur = 0;  // errno of the failed write
    QString table;   // the table of the failed select
    bool ok() const { return arret == Aucun; }
};

// Writes the whole document into `out`, byte-order mark first, and stops at the first line that cannot be
// written, the first section whose select fails, or when asked to; what was written stays. A function's lookups in the table of
// a deleted slide are no failure: their attributes are left out, and a slide name not found is written empty.
Resultat ecrire(fw::TextOutputStream& out, const Sources& s);

// The name of a musical function's kind code in the document; "" for a code without one.
QString nomCategorie(int code);

}  // namespace exportXML
