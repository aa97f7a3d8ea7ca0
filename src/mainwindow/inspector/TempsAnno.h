#pragma once
// The selected annotation's times set without typing: snapped back or forward to the nearest slide, cursor,
// marker or annotation, given the span of its slide or of the sonogram page shown, or set to the play position.
//
// The searches only compute (stored times, as the annotation's table keeps them); every write goes through the
// annotation's edit cycle, refused while the annotations' track is locked or when the start would not come
// before the end. On the sonogram the box's x and w follow the times, in page units.

#include <QString>

#include <optional>
#include <utility>

class WinGen;
namespace fw {
class Database;
}

namespace tempsAnno {

// Where the annotation's times are counted from and what bounds the searches.
struct Repere {
    bool sonagramme = false;
    int diapo = 0;            // table d<diapo> on the slide view
    int id = 0;               // the annotation
    double debutDiapo = 0;    // start of the current slide, from the recording's start
    double dureeMax = 0;      // length of the sound
    int page = 1;             // sonogram page shown, from 1
    int taillePage = 0;       // its length in whole seconds
    QString table() const;
    double base() const { return sonagramme ? 0.0 : debutDiapo; }
};

// The margin by which an annotation's neighbour or a mark just before the end still counts.
inline constexpr double marge = 0.1;

// The start menu's rows: previous slide, cursor, marker, end of the previous annotation. The new stored start,
// or nothing (no such mark, a cursor or marker at or before the current slide's start, a failed select).
std::optional<double> debutPrecedent(fw::Database& db, const Repere& r, int ligne);
// The end menu's rows: next slide, cursor, marker, start of the next annotation; a cursor or marker must come
// before the end of the current slide.
std::optional<double> finSuivante(fw::Database& db, const Repere& r, int ligne);
// The span of the slide the start lies in (slide view) or of the page shown (sonogram), as stored times.
std::optional<std::pair<double, double>> etendue(fw::Database& db, const Repere& r);

// What the view shown makes of the selected annotation; false when no time may change now.
bool repere(const WinGen& w, Repere& r);

// Stores new times (either may stay as it is) through the edit cycle, then fills the inspector anew.
bool ecrire(WinGen& w, std::optional<double> debut, std::optional<double> fin);

// Handlers.
void BevelButton56_Action(WinGen& w);
void BevelButton107_Action(WinGen& w);
void BevelButton57_Action(WinGen& w);
void BevelButton113_Action(WinGen& w);
void BevelButton114_Action(WinGen& w);

}  // namespace tempsAnno
