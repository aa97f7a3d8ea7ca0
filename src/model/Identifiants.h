#pragma once
// The ids new objects of a project take. Each kind counts its ids by one row of `info`, which holds the last id
// given; a project whose row lies behind its tables (an older copy of the base, a base edited elsewhere) would
// hand out an id an object already holds, and the new object would share its row's fate (not drawn, deleted
// with the other). So every new id is past both the row and every id the tables of its kind hold.
//
// The tables are read once for a counter and a connection; then, while the row still reads what was found or
// written there, the ids given since are known without reading them again. Every writer of new ids goes
// through idSuivant or writes the counter row past them; one that changes the tables otherwise (a command
// typed in the base's browser) calls oublierIds.

#include "stores/EcrituresRefusees.h"

#include <QString>

#include <optional>

namespace fw {
class Database;
}

namespace projet {

// What a kind's ids are counted by: the `info` row of its counter (the value is the row's number); post-its and
// media items have none, their ids coming from their tables alone.
enum class Compteur : int {
    Diapositives = 1,
    Marqueurs = 6,
    Images = 9,
    Fonctions = 20,
    Annotations = 21,  // one for every annotation table: the slides' d<id>, the sonogram's, their motion paths
    Calques = 22,
    Curseurs = 24,
    Guides = 38,
    Bibliotheque = 72,
    Rapports = 87,
    Masques = 89,  // the picture numbers of picture masks (annotations of kind "note")
    PostIts = -1,
    Medias = -2,
};

// The last id taken for `c`: the greater of its counter row and of every id its tables hold (0 for none).
// Nothing is written. nullopt when the counter row is missing or a table that exists cannot be read.
std::optional<int> dernierId(fw::Database& db, Compteur c);

// The first of `n` new ids for `c`, dernierId plus one; the counter row is written with the last of them,
// inside the database's open transaction (the caller commits it with the object, or rolls both back). 0 when
// there is no dernierId, the ids would pass the largest int, or the row could not be written.
int idSuivant(fw::Database& db, Compteur c, int n = 1);

// Why idSuivant gave no `n` ids for `c`, to tell as its failure: the base's (a rule that refused or dropped the
// counter row's write, taken before anything else is read), or the program's own reason when there is one: the
// counter row gone, or an id of its tables or of the row at or past the largest int the program gives, or too
// near it for `n` more.
erreurs::EchecBase echecSansId(fw::Database& db, Compteur c, int n = 1);

// What was learnt of the tables is read again at the next id of every counter.
void oublierIds();

}  // namespace projet
