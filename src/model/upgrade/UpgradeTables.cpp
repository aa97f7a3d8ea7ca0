#include "model/upgrade/UpgradeTables.h"

#include "model/ProjectDefaultRows.h"
#include "model/ProjectSchema.h"
#include "model/upgrade/UpgradeCommon.h"

#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace projet {

namespace {

QString S(const char* t) { return QString::fromLatin1(t); }

bool creerDossier(const fw::FolderItem& parent, const QString& nom) {
    if (!parent.IsValid() || !parent.Directory()) return false;
    const fw::FolderItem d = parent.Child(nom);
    return d.Directory() || d.CreateAsFolder();
}

// The names of the base's tables, without case (as the database compares them), read in one statement.
bool lireTables(fw::Database& db, QSet<QString>& tables) {
    auto rs = db.SQLSelectReadOnly(S("select name from main.sqlite_master where type='table'"));
    if (!rs) return false;
    for (; !rs->EOF_(); rs->MoveNext()) tables.insert(rs->IdxField(1).StringValue().toLower());
    return true;
}

// A create statement from the table's name on: the database keeps the text it was given, its first two
// words and the spaces after them aside.
QStringView apresMotsCles(QStringView sql) {
    sql = sql.trimmed();
    for (int mot = 0; mot < 2; ++mot) {
        qsizetype i = 0;
        while (i < sql.size() && !sql[i].isSpace()) ++i;
        while (i < sql.size() && sql[i].isSpace()) ++i;
        sql = sql.mid(i);
    }
    return sql;
}

// The statement this version makes the table with: the project's tables by name, and d<N> and sonagramme
// with the annotation's columns. Empty for another table.
QString instructionActuelle(const QString& table) {
    const bool diapo = table.size() > 1 && table[0] == QLatin1Char('d') &&
                       std::all_of(table.begin() + 1, table.end(), [](QChar c) { return c.isDigit(); });
    if (diapo || table == S("sonagramme")) return S("create table ") + table + colonnesAnnotation();
    return instructionCreation(table);
}

// Every table, without case: the columns of those read from the schema, and apart those whose stored statement
// is the one this version makes them with, which have every column it names (the schema of a project saved by
// this version is read without listing each table's columns, 46 a slide).
bool lireColonnes(fw::Database& db, QHash<QString, QSet<QString>>& colonnes, QSet<QString>& completes) {
    auto rs = db.SQLSelectReadOnly(S("select name, sql from main.sqlite_master where type='table'"));
    if (!rs) return false;
    QStringList aLire;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString nom = rs->IdxField(1).StringValue();
        const QString actuelle = instructionActuelle(nom);
        if (!actuelle.isEmpty() && apresMotsCles(rs->IdxField(2).StringValue()) == apresMotsCles(actuelle))
            completes.insert(nom.toLower());
        else
            aLire << nom;
    }
    if (aLire.isEmpty()) return true;
    for (const QString& nom : aLire) {
        // The pragma statement, which no object named like its function turns.
        auto c = db.FieldSchema(nom);
        if (!c) return false;
        QSet<QString>& dans = colonnes[nom.toLower()];
        for (; !c->EOF_(); c->MoveNext()) dans.insert(c->IdxField(1).StringValue().toLower());
    }
    return true;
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

// Only the columns the table lacks are altered in; presentes (without case) follows.
bool completerColonnes(fw::Database& db, const QString& table,
                       const std::vector<std::pair<QString, QString>>& instruction, QSet<QString>& presentes) {
    for (const auto& [nom, type] : instruction) {
        if (presentes.contains(nom.toLower())) continue;
        if (!db.SQLExecute(S("Alter table ") + table + S(" add column ") + nom + QLatin1Char(' ') + type))
            return false;
        presentes.insert(nom.toLower());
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
    const std::vector<int> ids = idsDiapositives(db, ok);
    QSet<QString> tables;
    if (!ok || !lireTables(db, tables)) return false;
    for (int id : ids) {
        const QString t = S("d") + QString::number(id);
        if (tables.contains(t)) continue;
        if (!addDbAnnotation(db, id)) return false;
        tables.insert(t);
    }
    return true;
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
    // The schema read once; each table is then completed from it, its entry following what is done to it.
    QHash<QString, QSet<QString>> colonnes;
    QSet<QString> completes;
    if (!lireColonnes(db, colonnes, completes)) return false;
    for (const QString& table : tablesDuProjet()) {
        if (completes.contains(table.toLower())) continue;
        const auto it = colonnes.find(table.toLower());
        if (it == colonnes.end()) {
            if (!creerTable(db, table) || !insererLignesDe(db, table)) return false;
        } else if (!completerColonnes(db, table, colonnesDeInstruction(instructionCreation(table)), *it)) {
            return false;
        }
    }
    const std::vector<std::pair<QString, QString>> annotation = colonnesDeInstruction(colonnesAnnotation());
    auto completer = [&](const QString& t, const std::function<bool()>& creer) {
        if (completes.contains(t)) return true;
        const auto it = colonnes.find(t);
        if (it == colonnes.end()) {
            if (!creer()) return false;
            // Made whole: a second listing of the same slide finds nothing to add.
            completes.insert(t);
            return true;
        }
        return completerColonnes(db, t, annotation, *it);
    };
    bool ok = true;
    std::vector<int> ids = idsDiapositives(db, ok);
    if (!ok) return false;
    for (int id : ids) {
        if (!completer(S("d") + QString::number(id), [&] { return addDbAnnotation(db, id); })) return false;
    }
    return completer(S("sonagramme"), [&] { return addDbSonagramme(db); });
}

}  // namespace projet
