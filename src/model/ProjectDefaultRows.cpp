/*
 * Fills the tables of a new project with their starting rows. insererLignesParDefaut walks the
 * project's table names and insererLignesDe sends each one to the function that knows its rows. A
 * false result stops the chain at the first refused insert; rows inserted before it are neither
 * committed nor undone here, which leaves the transaction to the caller.
 */
#include "model/ProjectDefaultRows.h"

#include "model/ProjectSchema.h"

#include "framework/core/Color.h"
#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

namespace projet {

namespace {

// The literals are read as UTF-8, which the degree sign in the default names depends on.
QString S(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Uses the fixed id 1.
bool insererDiapositive1(fw::Database& db) {
    fw::DatabaseRecord r;
    r.IntegerColumn(S("id")) = 1;
    // A fixed name, not a looked-up text: the degree sign stays whatever the language.
    r.Column(S("nom")) = S("Diapositive n\u00B01");
    r.Column(S("couleurFond")) = fw::Color::RGB(255, 255, 255).ToText();
    r.BooleanColumn(S("imageVisible")) = false;
    r.IntegerColumn(S("image")) = 0;
    r.DoubleColumn(S("debut")) = 0.0;
    for (const char* c : {"imageX", "imageY", "imageW", "imageH", "imageWo", "imageHo"}) r.IntegerColumn(S(c)) = 0;
    r.IntegerColumn(S("zoom")) = 50;
    r.BooleanColumn(S("verouillage")) = false;
    r.Column(S("commentaire")) = QString();
    // contraste stays without a value: readers take it as 0.
    return db.InsertRecord(S("diapositives"), r);
}

// Makes a new record for each layer, so no value can pass from one row to the next. The names run
// from "Calque n°1" to "Calque n°5".
bool insererCalques(fw::Database& db) {
    for (int k = 1; k <= 5; ++k) {
        fw::DatabaseRecord r;
        r.IntegerColumn(S("id")) = k;
        r.Column(S("nom")) = S("Calque n\u00B0") + QString::number(k);
        r.BooleanColumn(S("visible")) = true;
        if (!db.InsertRecord(S("calques"), r)) return false;
    }
    return true;
}

bool insererFonctionGlobale(fw::Database& db) {
    const QString rouge = fw::Color::RGB(255, 0, 0).ToText();
    const QString gris = fw::Color::RGB(220, 220, 220).ToText();
    fw::DatabaseRecord r;
    for (int k = 1; k <= 50; ++k) {
        // The record is reused for all 50 rows and emptied first, so a row holds only what is set
        // below.
        r.Clear();
        r.IntegerColumn(S("id")) = k;
        r.Column(S("couleurT")) = rouge;
        r.BooleanColumn(S("fondAc")) = false;
        r.Column(S("couleurF")) = gris;
        // True for 25 and 31, false from 26 to 30 inclusive.
        r.BooleanColumn(S("formeAc")) = !(k >= 26 && k <= 30);
        r.IntegerColumn(S("forme")) = 1;
        r.IntegerColumn(S("taille")) = 50;
        r.IntegerColumn(S("transparence")) = 100;
        r.IntegerColumn(S("tailleSona")) = 50;
        if (!db.InsertRecord(S("fonctionGlobale"), r)) return false;
        // Yields after each row, not once at the end, so that the run of inserts is broken up.
        fw::loopYield();
    }
    return true;
}

// Ids 1 to 50 match those of insererFonctionGlobale, so a change to one range calls for the same
// change in the other.
bool insererFctVisible(fw::Database& db) {
    fw::DatabaseRecord r;
    for (int k = 1; k <= 50; ++k) {
        r.Clear();
        r.IntegerColumn(S("id")) = k;
        r.BooleanColumn(S("visible")) = true;
        if (!db.InsertRecord(S("fctVisible"), r)) return false;
        fw::loopYield();
    }
    return true;
}

// The nine rows differ by id alone. The colour is converted to text once, before the loop.
bool insererGraphiques(fw::Database& db) {
    const QString rouge = fw::Color::RGB(255, 0, 0).ToText();
    fw::DatabaseRecord r;
    for (int k = 1; k <= 9; ++k) {
        r.Clear();
        r.IntegerColumn(S("id")) = k;
        r.BooleanColumn(S("curseur")) = true;
        r.Column(S("couleur")) = rouge;
        r.IntegerColumn(S("transparence")) = 100;
        r.IntegerColumn(S("graphique")) = 1;
        r.BooleanColumn(S("afficher")) = false;
        r.IntegerColumn(S("axeY")) = 0;
        r.IntegerColumn(S("forme")) = 2;
        r.BooleanColumn(S("trait")) = true;
        r.BooleanColumn(S("nom")) = true;
        r.BooleanColumn(S("thematique")) = true;
        r.IntegerColumn(S("sensibilite")) = 0;
        r.Column(S("optionA")) = S("tout");
        r.Column(S("optionB")) = QString();
        if (!db.InsertRecord(S("graphiques"), r)) return false;
        fw::loopYield();
    }
    return true;
}

bool insererFctAvancees(fw::Database& db) {
    fw::DatabaseRecord r;
    r.IntegerColumn(S("id")) = 0;
    // Paired with noms by position: index 3 sets varD to true. The two arrays and the loop bound
    // of 10 must change together.
    const bool valeurs[] = {true, false, false, true, true, false, false, true, false, false};
    const char* noms[] = {"varA", "varB", "varC", "varD", "varE", "varF", "varG", "varH", "varI", "varJ"};
    for (int i = 0; i < 10; ++i) r.BooleanColumn(S(noms[i])) = valeurs[i];
    return db.InsertRecord(S("fctAvancees"), r);
}

// This one-argument form is also what the table in insererLignesDe stores, since its function
// pointers take only the database; it fixes the colour scheme at 0.
bool insererSonaListe(fw::Database& db) { return insererSonaListe(db, 0); }

bool insererSonaListe(fw::Database& db, int couleur) {
    fw::DatabaseRecord r;
    r.IntegerColumn(S("id")) = 1;
    r.Column(S("nom")) = S("Sonagramme 1");
    r.IntegerColumn(S("fenetrage")) = 0;
    r.IntegerColumn(S("taille")) = 1;
    r.IntegerColumn(S("gain")) = 10;
    r.IntegerColumn(S("limite")) = 15;
    r.IntegerColumn(S("taillepage")) = 60;
    r.IntegerColumn(S("couleur")) = couleur;
    // Marks the sonogram as still to be computed.
    r.BooleanColumn(S("termine")) = false;
    return db.InsertRecord(S("sonaListe"), r);
}

// A new table with starting rows needs an entry in kEntrees. A name that is not listed returns
// true, so a misspelt entry would silently leave its table empty.
bool insererLignesDe(fw::Database& db, const QString& table) {
    struct Entree {
        const char* table;
        bool (*inserer)(fw::Database&);
    };
    static const Entree kEntrees[] = {
        {"diapositives", insererDiapositive1}, {"calques", insererCalques},
        {"fonctionGlobale", insererFonctionGlobale}, {"fctVisible", insererFctVisible},
        {"graphiques", insererGraphiques}, {"fctAvancees", insererFctAvancees},
        {"sonaListe", insererSonaListe},
    };
    for (const Entree& e : kEntrees) {
        if (table.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0) return e.inserer(db);
    }
    return true;
}

bool insererLignesParDefaut(fw::Database& db) {
    // The order of the inserts is the order in which tablesDuProjet lists the tables, which must
    // already exist.
    for (const QString& t : tablesDuProjet()) {
        if (!insererLignesDe(db, t)) return false;
    }
    return true;
}

}  // namespace projet
