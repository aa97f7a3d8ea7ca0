// The SQLite files the program opens besides a project's base, over files no start-up would write: the global
// stores (preferences, functions, library) as the start opens them, and the library of another project as the
// library import reads it into the open project. Each input is a store (its first byte) and either raw bytes
// or a run of edits of the file as the store makes it (rows deleted, values of every kind, tables and columns
// dropped, odd ids, bytes changed). Nothing may crash, read out of bounds or hang; failures are answers.

#include "FuzzSupport.h"

#include "app/App.h"
#include "library/OperationsBiblio.h"
#include "model/ProjectDefaultRows.h"
#include "model/ProjectSchema.h"
#include "stores/FunctionsStore.h"
#include "stores/LibraryStore.h"
#include "stores/PrefsStore.h"

#include "framework/db/Database.h"
#include "framework/db/PreparedStatement.h"
#include "framework/db/RecordSet.h"
#include "framework/ui/Dialogs.h"

#include <QImage>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path stores() { return fuzz::dossier() / "stores"; }
fs::path autre() { return fuzz::dossier() / "Autre.orvalune"; }
// The project open during a library import. Its base is put back from baseOuverte before each
// import and its IMAGES folder emptied afterwards, so one input leaves nothing there for the next.
fs::path ouvert() { return fuzz::dossier() / "Ouvert.orvalune"; }

// The files as the stores and a project make them: preferences, fonctions, biblio, another project's base.
QByteArray modeles[4];
QByteArray baseOuverte;

// For building the templates only, where a refused statement means the target itself is broken and
// stops it. The edits in editer call SQLExecute directly and ignore its result, since a refusal is
// expected there.
void executer(fw::Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql)) qFatal("template: %s: %s", qUtf8Printable(sql), qUtf8Printable(db.ErrorMessage()));
}

// Makes a project folder with its base and one picture, and gives back the bytes of the base. The
// inner block ends the connection before the file is read.
QByteArray baseDeProjet(const fs::path& p, bool avecBibliotheque)
{
    fs::create_directories(p / "IMAGES");
    {
        fw::Database db(p / "base");
        if (!db.CreateDatabaseFile()) qFatal("template base");
        projet::InfoContexte ctx;
        ctx.utilisateur = QStringLiteral("fuzz");
        ctx.numFichier = QStringLiteral("2026010101010101");
        if (!projet::creerTables(db) || !projet::insererInfo(db, ctx) || !projet::insererLignesParDefaut(db))
            qFatal("template tables: %s", qUtf8Printable(db.ErrorMessage()));
        // One row of each of four types. Only row 2 names a picture, number 3, which is the 3.pct
        // written below.
        if (avecBibliotheque)
            executer(db, QStringLiteral(
                             "insert into library (id,nom,type,x,y,w,h,debut,fin,texte,image,couleurFond) values "
                             "(1,'Cadre','rectangle',10,10,50,40,0,1,'',0,'&hFF0000'),"
                             "(2,'Motif','image',0,0,4,4,0,1,'',3,'&h00FF00'),"
                             "(3,'Voix','polygone',0,0,30,30,0,1,'1,2;30,4;5,30',0,''),"
                             "(4,'Titre','texte',5,5,80,20,0,1,'Sonate',0,'')"));
        if (!db.Commit()) qFatal("template commit");
        db.Close();
    }
    QImage i(4, 4, QImage::Format_RGB32);
    i.fill(Qt::red);
    if (!i.save(fuzz::q(p / "IMAGES" / "3.pct"), "PNG")) qFatal("template picture");
    return fuzz::lire(p / "base");
}

// Needs the App to exist already. The index of each template is the store number that the first
// byte of an input chooses, so the two orders must stay the same.
void construireModeles()
{
    fs::create_directories(stores());
    AppState& a = app();
    const fw::FolderItem d(stores());
    PrefsStore::ouvrir(a, d);
    a.dbFonctions = FunctionsStore::ouvrir(d);
    LibraryStore::ouvrir(a, d);
    for (auto* db : {&a.dbPref, &a.dbFonctions, &a.dbLibrary})
        if (!*db || !(*db)->IsConnected()) qFatal("template store");
    // Closed before their files are read back, so that the templates are taken with no connection
    // open on them.
    a.dbPref->Close();
    a.dbFonctions->Close();
    a.dbLibrary->Close();
    modeles[0] = fuzz::lire(stores() / "preferences");
    modeles[1] = fuzz::lire(stores() / "fonctions");
    modeles[2] = fuzz::lire(stores() / "biblio");
    modeles[3] = baseDeProjet(autre(), true);
    baseOuverte = baseDeProjet(ouvert(), false);
    for (const QByteArray& m : modeles)
        if (m.isEmpty()) qFatal("template file");
}

// Texts that are awkward to convert or to use: 1e309 is beyond a double, 2147483648 is one past
// the largest signed 32-bit integer, and others climb out of a folder or break off in the middle
// of a list.
const QStringList& textesRetors()
{
    static const QStringList t{QString(), QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("1e309"),
                               QStringLiteral("nan"), QStringLiteral("true"), QStringLiteral("abc"),
                               QString(300, QLatin1Char('9')), QStringLiteral("2147483648"), QStringLiteral("&hZZZZZZ"),
                               QStringLiteral("1,2;3,4;"), QStringLiteral("@@;;,"), QStringLiteral("../../x"),
                               QStringLiteral("/etc/passwd"), QStringLiteral("image"), QStringLiteral("12-3")};
    return t;
}

// Sorted by name, so that the same byte picks the same table at each replay of an input. Empty
// when the query gives no record set.
QStringList tables(fw::Database& db)
{
    QStringList t;
    auto rs = db.SQLSelect(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    for (; rs && !rs->EOF_(); rs->MoveNext()) t << rs->IdxField(1).StringValue();
    return t;
}

// One edit of four bytes: what, which, and a signed 16-bit number. Names come from the file's own lists
// (quoted), values are bound.
void editer(fw::Database& db, std::uint8_t op, std::uint8_t a, std::int16_t v, std::vector<std::pair<int, char>>& octets)
{
    // Listed again for each edit, because an earlier one may have dropped a table.
    const QStringList t = tables(db);
    // With no table left the modulo below would divide by zero. Only the byte change, which needs
    // no table, goes on.
    if (t.isEmpty() && op % 8 != 7) return;
    const QString table = t.isEmpty() ? QString() : QLatin1Char('"') + t[a % t.size()] + QLatin1Char('"');
    switch (op % 8) {
    // With a = 4 the remainder is 1, so rows 1, 4, 7 and so on go.
    case 0: db.SQLExecute(QStringLiteral("delete from ") + table + QStringLiteral(" where rowid % 3 = %1").arg(a % 3)); break;
    case 1:
    case 2: {
        const QStringList c = fuzz::colonnes(db, t[a % t.size()]);
        if (c.isEmpty()) break;
        // The cast keeps the index from being negative: v = -1 becomes 65535, which among 5
        // columns picks column 0.
        auto st = db.Prepare(QStringLiteral("update ") + table + QStringLiteral(" set \"") + c[std::uint16_t(v) % c.size()] +
                             QStringLiteral("\"=? where rowid % 2 = ") + QString::number(a % 2));
        if (st) st->SQLExecute(fuzz::valeur(a, v, textesRetors()));
        break;
    }
    case 3: db.SQLExecute(QStringLiteral("drop table ") + table); break;
    case 4: {
        const QStringList c = fuzz::colonnes(db, t[a % t.size()]);
        // SQLite refuses to drop the only column of a table.
        if (c.size() > 1)
            db.SQLExecute(QStringLiteral("alter table ") + table + QStringLiteral(" drop column \"") + c.last() +
                          QLatin1Char('"'));
        break;
    }
    case 5: db.SQLExecute(QStringLiteral("insert into ") + table + QStringLiteral(" (rowid) values (%1)").arg(v)); break;
    // With a = 6 and v = -5, row 2 becomes row -5. A number already taken makes SQLite refuse the
    // update.
    case 6: db.SQLExecute(QStringLiteral("update ") + table + QStringLiteral(" set rowid=%1 where rowid=%2").arg(v).arg(a % 4)); break;
    // Only noted here, as the database is still open on the file; preparer writes the bytes once
    // it is closed. The position is between 0 and 65535.
    default: octets.emplace_back(std::uint16_t(v), char(a)); break;
    }
}

// Writes the file an input describes. Byte 0 has already chosen the store, byte 1 chooses between
// raw bytes and edits, and the rest is the content. An input of fewer than two bytes gives the
// template unchanged.
void preparer(const fs::path& fichier, int modele, const std::uint8_t* data, std::size_t size)
{
    if (size >= 2 && data[1] % 4 == 0) {
        fuzz::ecrire(fichier, data + 2, size - 2);
        return;
    }
    fuzz::ecrire(fichier, modeles[modele]);
    std::vector<std::pair<int, char>> octets;
    {
        fw::Database db(fichier);
        if (!db.Connect()) qFatal("template reopen");
        // Whole groups of four only; one to three bytes left at the end are ignored. The number is
        // big-endian: FF FE gives -2.
        for (std::size_t i = 2; i + 4 <= size; i += 4)
            editer(db, data[i], data[i + 1], std::int16_t((data[i + 2] << 8) | data[i + 3]), octets);
        db.Commit();
    }
    if (!octets.empty()) {
        QByteArray b = fuzz::lire(fichier);
        for (const auto& [pos, c] : octets)
            if (!b.isEmpty()) b[pos % b.size()] = c;
        fuzz::ecrire(fichier, b);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    fuzz::creerApp();
    construireModeles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input takes store 0, with its template as it is.
    const int store = size > 0 ? data[0] % 4 : 0;
    App& a = app();
    const fw::FolderItem d(stores());
    // The messages an import may give are answered; what is left unanswered is dropped after the input.
    for (int i = 0; i < 8; ++i) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    switch (store) {
    case 0:
        preparer(stores() / "preferences", 0, data, size);
        PrefsStore::ouvrir(a, d);
        for (int id : {1, 5, 16, 24, 30, 41, 999}) PrefsStore::lire(a, id);
        // The pointer is tested because opening a damaged store may leave none.
        if (a.dbPref) a.dbPref->Close();
        break;
    case 1:
        preparer(stores() / "fonctions", 1, data, size);
        a.dbFonctions = FunctionsStore::ouvrir(d);
        if (a.dbFonctions) a.dbFonctions->Close();
        break;
    case 2:
        preparer(stores() / "biblio", 2, data, size);
        LibraryStore::ouvrir(a, d);
        // This key is also one of textesRetors, so an edit can have put it in a row.
        LibraryStore::imageParCle(a, QStringLiteral("12-3"));
        if (a.dbLibrary) a.dbLibrary->Close();
        break;
    default: {
        preparer(autre() / "base", 3, data, size);
        fuzz::ecrire(ouvert() / "base", baseOuverte);
        auto db = std::make_shared<fw::Database>(ouvert() / "base");
        // This base is the unedited template, so a failure to connect is no answer to the input
        // and stops the run.
        if (!db->Connect()) qFatal("open project");
        a.dbProjet = db;
        a.CheminProjet = fw::FolderItem(ouvert());
        biblio::importBiblio(fuzz::q(autre()));
        a.dbProjet->Close();
        a.dbProjet.reset();
        a.CheminProjet = fw::FolderItem();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(ouvert() / "IMAGES", ec)) fs::remove(e.path(), ec);
        break;
    }
    }
    fw::DialogService::reset();
    return 0;
}
