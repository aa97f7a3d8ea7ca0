/*
 * Keeps the preferences and swatch colours in a database file and mirrors them in the application
 * state. ouvrir comes first: it sets the connection, completes the tables and loads both sets of
 * values. After that ecrire and ecrireCouleur change the memory before the database, so a new
 * value holds for the run even when the file refuses it. lire asks the database instead, so
 * without a connection it gives an empty text while the memory still holds the defaults. Rows
 * count from 1 and memory entries from 0, hence the id - 1.
 */
#include "stores/PrefsStore.h"

#include "stores/AppState.h"
#include "stores/StoreTables.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"

#include <set>

namespace PrefsStore {

namespace {

const QString kFichier = QStringLiteral("preferences");

// Builds default colours with the same ToText that saved colours go through, so both are spelt
// alike.
QString c(int r, int g, int b) { return fw::Color(r, g, b).ToText(); }

// Reads couleurs by id into the palette; a file without the table keeps the palette as it is.
void chargerCouleurs(AppState& state)
{
    auto rs = state.dbPref->SQLSelect(QStringLiteral("select id,valeur from couleurs order by id"));
    if (!rs) return;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int id = rs->IdxField(1).IntegerValue();
        // An id below 1 would give a negative index and is skipped. When two rows share an id the
        // later one read wins, whereas charger keeps the first.
        if (id >= 1) state.paletteCouleur.set(id - 1, fw::Color::FromText(rs->IdxField(2).StringValue()));
    }
}

// Does not commit: the caller does, so that several rows can share one commit.
bool insererPref(fw::Database& db, int id, const QString& valeur)
{
    fw::DatabaseRecord rec;
    rec.IntegerColumn(QStringLiteral("id")) = id;
    rec.Column(QStringLiteral("valeur")) = valeur;
    return db.InsertRecord(QStringLiteral("pref"), rec);
}

// Fallback for a file that cannot be opened or whose pref table cannot be read. It touches the
// memory only.
void defautsEnMemoire(AppState& state)
{
    for (const PrefDefault& d : defautsPref()) state.preferences.set(d.id - 1, d.valeur);
    const auto& couleurs = defautsCouleurs();
    for (int i = 0; i < int(couleurs.size()); ++i) state.paletteCouleur.set(i, couleurs[std::size_t(i)]);
}

// The tables with the rows a new file holds.
const std::vector<StoreTables::Table>& tables()
{
    // The column order matters: ecrire, ecrireCouleur and lire select every column and take field
    // 2 as the value, so valeur must stay second in pref and couleurs. The last member fills a new
    // table and gives false at the first refused row; where it is empty, the table starts without
    // rows.
    static const std::vector<StoreTables::Table> t = {
        {QStringLiteral("pref"), QStringLiteral("create table pref (id integer,valeur varchar)"),
         [](fw::Database& db) {
             for (const PrefDefault& d : defautsPref())
                 if (!insererPref(db, d.id, d.valeur)) return false;
             return true;
         }},
        {QStringLiteral("fichiers"), QStringLiteral("create table fichiers (id integer,chemin varchar,nom varchar)"),
         {}},
        // The packages this account opened, each once: with those it made, where the start looks for what
        // another account's stopped import left beside them.
        {QStringLiteral("ouverts"), QStringLiteral("create table ouverts (chemin varchar)"), {}},
        {QStringLiteral("couleurs"), QStringLiteral("create table couleurs (id integer,valeur varchar)"),
         [](fw::Database& db) {
             const auto& couleurs = defautsCouleurs();
             for (int i = 0; i < int(couleurs.size()); ++i) {
                 fw::DatabaseRecord rec;
                 // Row ids are the list index plus 1, which chargerCouleurs takes off again when
                 // loading.
                 rec.IntegerColumn(QStringLiteral("id")) = i + 1;
                 rec.Column(QStringLiteral("valeur")) = couleurs[std::size_t(i)].ToText();
                 if (!db.InsertRecord(QStringLiteral("couleurs"), rec)) return false;
             }
             return true;
         }},
    };
    return t;
}

void charger(AppState& state)
{
    fw::Database& db = *state.dbPref;
    // The ids met so far serve twice: to skip a repeated row, and below to find the defaults the
    // file lacks.
    std::set<int> presents;
    auto rs = db.SQLSelect(QStringLiteral("select id,valeur from pref order by id"));
    if (!rs) {
        // Not even mended: the run goes on with the defaults.
        defautsEnMemoire(state);
        return;
    }
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int id = rs->IdxField(1).IntegerValue();
        if (id < 1 || presents.count(id)) continue;  // the first row of an id wins
        presents.insert(id);
        state.preferences.set(id - 1, rs->IdxField(2).StringValue());
    }
    // Upgrade: every default row the file lacks, whatever the number of rows it holds.
    bool ajoute = false;
    // A file that holds rows 1 to 28, for example, gets 29 and 30 here and keeps its other values.
    for (const PrefDefault& d : defautsPref()) {
        if (presents.count(d.id)) continue;
        insererPref(db, d.id, d.valeur);
        // Set whatever the insert gave, so the run has a value for each default id.
        state.preferences.set(d.id - 1, d.valeur);
        ajoute = true;
    }
    // One commit covers all the added rows, and a complete file costs none.
    if (ajoute) db.Commit();
    chargerCouleurs(state);
}

}  // namespace

const std::vector<PrefDefault>& defautsPref()
{
    // Built once, at the first call. Row 22 has an empty default, so defaut gives the same text
    // for it as for an unknown id.
    static const std::vector<PrefDefault> rows = {
        {1, c(79, 128, 255)},  {2, c(0, 255, 0)},     {3, c(153, 102, 255)}, {4, "true"},
        {5, "true"},           {6, "true"},           {7, "true"},           {8, "5.0"},
        {9, c(0, 204, 0)},     {10, c(0, 0, 0)},      {11, c(150, 150, 150)}, {12, "50"},
        {13, "true"},          {14, c(0, 255, 0)},    {15, "true"},          {16, "true"},
        {17, "false"},         {18, c(255, 255, 255)}, {19, c(255, 0, 0)},   {20, "100"},
        {21, c(255, 153, 0)},  {22, ""},              {23, "true"},          {24, "1"},
        {25, "15"},            {26, "0"},             {27, "60"},            {28, "0"},
        {29, "true"},          {30, "15"},
    };
    return rows;
}

const std::vector<fw::Color>& defautsCouleurs()
{
    // The position decides the row: the first colour is row 1. Reordering the list would give new
    // files other colours under the same ids.
    static const std::vector<fw::Color> colours = {
        {255, 0, 0},   {0, 0, 255},   {0, 153, 0},  {255, 255, 0},  {153, 51, 51},   {255, 152, 0},
        {204, 255, 0}, {51, 255, 255}, {0, 255, 0}, {153, 100, 0},  {255, 255, 255}, {0, 0, 0},
    };
    return colours;
}

QString defaut(int id)
{
    for (const PrefDefault& d : defautsPref())
        if (d.id == id) return d.valeur;
    return {};
}

void ouvrir(AppState& state, const fw::FolderItem& dossier)
{
    const fw::FolderItem fichier = dossier.Child(kFichier);
    // Set before the connection is tried, so after a failure the pointer is not null but
    // unconnected. This is why the functions below test both.
    state.dbPref = std::make_shared<fw::Database>(fichier.path());
    fw::Database& db = *state.dbPref;
    if (!(fichier.Exists() ? db.Connect() : db.CreateDatabaseFile())) {
        defautsEnMemoire(state);
        return;
    }
    // A new file and one a kill left without some table are made whole the same way.
    StoreTables::completer(db, tables());
    // Comes after the tables are completed, so that its selects find them in a new file too.
    charger(state);
}

bool ecrire(AppState& state, int id, const QString& valeur) { return ecrire(state, {{id, valeur}}); }

bool ecrire(AppState& state, const std::vector<std::pair<int, QString>>& valeurs)
{
    // A loop of its own, ahead of the connection test, so that the memory takes all the values
    // even without a database.
    for (const auto& [id, valeur] : valeurs)
        if (id >= 1) state.preferences.set(id - 1, valeur);
    if (!state.dbPref || !state.dbPref->IsConnected()) return false;
    fw::Database& db = *state.dbPref;
    bool ok = true;
    bool ecrit = false;
    for (const auto& [id, valeur] : valeurs) {
        // An id below 1 makes no query and counts as a failed row; the remaining rows are still
        // tried.
        auto rs = id >= 1 ? db.SQLSelect(QStringLiteral("select * from pref where id=") + fw::Str(id)) : nullptr;
        if (!rs) {
            ok = false;
            continue;
        }
        if (rs->EOF_()) {
            ok = insererPref(db, id, valeur) && ok;
            ecrit = true;
        } else if (rs->IdxField(2).StringValue() != valeur) {
            // Compared exactly: a row that already holds the very text costs no commit (each one syncs the disk).
            rs->Edit();
            rs->IdxField(2).SetStringValue(valeur);
            ok = rs->Update() && ok;
            ecrit = true;
        }
    }
    // The commit is evaluated before ok, so the rows that went through are kept when another one
    // failed. With nothing written it is skipped, and ok alone decides.
    return (!ecrit || db.Commit()) && ok;
}

bool ecrireCouleur(AppState& state, int id, const fw::Color& couleur)
{
    // The swatch changes in memory first and keeps the new colour even when false is returned.
    if (id >= 1) state.paletteCouleur.set(id - 1, couleur);
    if (!state.dbPref || !state.dbPref->IsConnected() || id < 1) return false;
    fw::Database& db = *state.dbPref;
    auto rs = db.SQLSelect(QStringLiteral("select * from couleurs where id=") + fw::Str(id));
    if (!rs) return false;
    bool ok;
    if (rs->EOF_()) {
        fw::DatabaseRecord rec;
        rec.IntegerColumn(QStringLiteral("id")) = id;
        rec.Column(QStringLiteral("valeur")) = couleur.ToText();
        ok = db.InsertRecord(QStringLiteral("couleurs"), rec);
    } else {
        rs->Edit();
        rs->IdxField(2).SetStringValue(couleur.ToText());
        ok = rs->Update();
    }
    // The commit stands first so that it runs whatever the write gave; both must succeed for true.
    return db.Commit() && ok;
}

bool ajouterFichier(AppState& state, const QString& chemin, const QString& nom)
{
    if (!state.dbPref || !state.dbPref->IsConnected()) return false;
    fw::DatabaseRecord rec;
    // The id is the same for each project and does not tell rows apart. No search is made for the
    // path, so recording it twice gives two rows.
    rec.IntegerColumn(QStringLiteral("id")) = 1;
    rec.Column(QStringLiteral("chemin")) = chemin;
    rec.Column(QStringLiteral("nom")) = nom;
    const bool ok = state.dbPref->InsertRecord(QStringLiteral("fichiers"), rec);
    return state.dbPref->Commit() && ok;
}

bool noterOuvert(AppState& state, const QString& chemin)
{
    if (!state.dbPref || !state.dbPref->IsConnected() || chemin.isEmpty()) return false;
    fw::Database& db = *state.dbPref;
    // The path is bound as a parameter, so a quote in it cannot break the statement.
    auto ps = db.Prepare(QStringLiteral("select count(*) from ouverts where chemin=?"));
    auto rs = ps ? ps->SQLSelect(chemin) : nullptr;
    // Without a count it cannot be known whether the path is already there, so nothing is
    // inserted.
    if (!rs || rs->EOF_()) return false;
    // A path already noted is a success and costs neither a write nor a commit.
    if (rs->IdxField(1).IntegerValue() > 0) return true;
    // The result is released before the statement it came from, and both before the insert, so the
    // read is closed when the write begins.
    rs.reset();
    ps.reset();
    fw::DatabaseRecord rec;
    rec.Column(QStringLiteral("chemin")) = chemin;
    const bool ok = db.InsertRecord(QStringLiteral("ouverts"), rec);
    return db.Commit() && ok;
}

QString lire(AppState& state, int id)
{
    if (!state.dbPref || !state.dbPref->IsConnected()) return {};
    auto rs = state.dbPref->SQLSelect(QStringLiteral("select * from pref where id=") + fw::Str(id));
    // A missing row and a failed query both give the empty text, so a caller cannot tell them from
    // a row that holds an empty value.
    if (!rs || rs->EOF_()) return {};
    return rs->IdxField(2).StringValue();
}

// Goes through Val, so a text with decimals is read as a number first and then made an integer.
int lireEntier(AppState& state, int id) { return fw::toInt(fw::Val(lire(state, id))); }

}  // namespace PrefsStore
