#include "model/upgrade/UpgradeTables.h"

#include "model/ProjectDefaultRows.h"
#include "model/ProjectSchema.h"
#include "model/upgrade/UpgradeCommon.h"

#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

namespace projet {

namespace {

QString S(const char* t) { return QString::fromLatin1(t); }

bool creerDossier(const fw::FolderItem& parent, const QString& nom) {
    if (!parent.IsValid() || !parent.Directory()) return false;
    const fw::FolderItem d = parent.Child(nom);
    return d.Directory() || d.CreateAsFolder();
}

// Ids of the slides, in the database's order.
std::vector<int> idsDiapositives(fw::Database& db, bool& ok) {
    std::vector<int> ids;
    auto rs = db.SQLSelect(S("select id from diapositives where ") + S(kDiapositiveValide));
    ok = rs != nullptr;
    if (!rs) return ids;
    for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(rs->IdxField(1).IntegerValue());
    return ids;
}

// The table's columns read once, then only the missing ones altered in.
bool completerColonnes(fw::Database& db, const QString& table, const QString& instruction) {
    auto rs = db.FieldSchema(table);
    if (!rs) return false;
    QStringList presentes;
    for (; !rs->EOF_(); rs->MoveNext()) presentes << rs->Field(S("ColumnName")).StringValue();
    rs.reset();
    for (const auto& [nom, type] : colonnesDeInstruction(instruction)) {
        if (presentes.contains(nom, Qt::CaseInsensitive)) continue;
        if (!db.SQLExecute(S("Alter table ") + table + S(" add column ") + nom + QLatin1Char(' ') + type))
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::pair<QString, QString>> colonnesDeInstruction(const QString& instruction) {
    std::vector<std::pair<QString, QString>> colonnes;
    const int debut = instruction.indexOf(QLatin1Char('('));
    const int fin = instruction.lastIndexOf(QLatin1Char(')'));
    if (debut < 0 || fin <= debut) return colonnes;
    for (const QString& morceau : instruction.mid(debut + 1, fin - debut - 1).split(QLatin1Char(','))) {
        const QString def = morceau.trimmed();
        const int blanc = def.indexOf(QLatin1Char(' '));
        if (def.isEmpty()) continue;
        if (blanc < 0)
            colonnes.emplace_back(def, QString());
        else
            colonnes.emplace_back(def.left(blanc), def.mid(blanc + 1).trimmed());
    }
    return colonnes;
}

bool mettreAJourTables(fw::Database& db, const fw::FolderItem& dossierProjet) {
    using maj::ajouterColonne;
    using maj::tableExiste;

    if (!tableExiste(db, S("sonagramme")) && !addDbSonagramme(db)) return false;
    if (!ajouterColonne(db, S("guides"), S("sona"), S("boolean"))) return false;
    if (!ajouterColonne(db, S("postit"), S("sona"), S("boolean"))) return false;
    if (!ajouterColonne(db, S("postit"), S("date"), S("double"))) return false;

    if (!tableExiste(db, S("sonaListe"))) {
        // Colour scheme 1 for the sonogram an upgraded project gains (a new project's starts at 0).
        if (!creerTable(db, S("sonaListe")) || !insererSonaListe(db, 1)) return false;
        creerDossier(dossierProjet, S("SONS"));
        creerDossier(dossierProjet.IsValid() ? dossierProjet.Child(S("SONS")) : fw::FolderItem(), S("1"));
    }

    if (!ajouterColonne(db, S("fonctionGlobale"), S("tailleSona"), S("integer"))) return false;
    // Each sonogram column on its own: a table may have some of them.
    for (const char* c : {"xS", "yS", "wS", "hS", "x2S", "y2S"}) {
        if (!ajouterColonne(db, S("fonctions"), S(c), S("integer"))) return false;
    }
    if (!ajouterColonne(db, S("fonctions"), S("sona"), S("boolean"))) return false;

    if (!tableExiste(db, S("multimedia"))) {
        if (!creerTable(db, S("multimedia"))) return false;
        creerDossier(dossierProjet, S("MEDIAS"));
    }

    // Every reader takes d<N> of a listed slide for granted.
    bool ok = true;
    for (int id : idsDiapositives(db, ok)) {
        if (!tableExiste(db, S("d") + QString::number(id)) && !addDbAnnotation(db, id)) return false;
    }
    return ok;
}

bool deverrouillerDiapositives(fw::Database& db) {
    auto rs = db.SQLSelect(S("select verouillage from diapositives"));
    if (!rs) return false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        fw::DatabaseField f = rs->IdxField(1);
        if (f.BooleanValue()) {
            rs->Edit();
            f.SetBooleanValue(false);
            if (!rs->Update()) return false;
        }
        fw::loopYield();
    }
    return true;
}

bool completerSchema(fw::Database& db) {
    for (const QString& table : tablesDuProjet()) {
        if (!maj::tableExiste(db, table)) {
            if (!creerTable(db, table) || !insererLignesDe(db, table)) return false;
        } else if (!completerColonnes(db, table, instructionCreation(table))) {
            return false;
        }
    }
    const QString annotation = colonnesAnnotation();
    bool ok = true;
    std::vector<int> ids = idsDiapositives(db, ok);
    if (!ok) return false;
    for (int id : ids) {
        const QString t = S("d") + QString::number(id);
        if (!maj::tableExiste(db, t)) {
            if (!addDbAnnotation(db, id)) return false;
        } else if (!completerColonnes(db, t, annotation)) {
            return false;
        }
    }
    if (!maj::tableExiste(db, S("sonagramme"))) return addDbSonagramme(db);
    return completerColonnes(db, S("sonagramme"), annotation);
}

}  // namespace projet
