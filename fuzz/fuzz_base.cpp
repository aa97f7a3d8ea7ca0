// The opening of a project database over bases no creation would write: a file of any bytes, or a whole project
// base changed by a run of edits an older version, another program or a damaged disk could leave (rows
// deleted, values of every kind, odd ids, tables dropped, columns dropped, bytes of the file changed). Each
// goes through what the opening does with the base: the checks that name a damaged base, the upgrade, the slide
// rows left out, the settings rows, the finishing of an unfinished project, the model load. Nothing may crash,
// read out of bounds or hang; failures are answers.

#include "FuzzSupport.h"

#include "app/App.h"
#include "stores/Erreurs.h"
#include "model/ProjectDefaultRows.h"
#include "model/ProjectSchema.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/ProjetInacheve.h"
#include "model/Waveform.h"
#include "model/WaveformPicture.h"
#include "model/dict.h"
#include "model/upgrade/Upgrade.h"
#include "startwindow/ouverture/ReglagesProjet.h"

#include "framework/db/Database.h"
#include "framework/db/PreparedStatement.h"
#include "framework/db/RecordSet.h"
#include "framework/media/AiffWriter.h"

#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The same path serves for the template and then for each input, so what one input leaves there
// has to be cleared before the next.
fs::path paquet() { return fuzz::dossier() / "Projet.orvalune"; }

// The template: a project as creation leaves it, with a few rows of every kind so that the edits find work.
QByteArray modele;
// Filled once by construireModele and only read afterwards: inputs start from these bytes in
// memory, not from files an earlier input may have changed.
QByteArray sonModele, formeModele, imageModele;

// Stops the run on a failed statement, unlike editer, which ignores failures: a template missing
// some rows would quietly leave the edits with less to work on.
void executer(fw::Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql)) qFatal("template: %s: %s", qUtf8Printable(sql), qUtf8Printable(db.ErrorMessage()));
}

// Builds the package on disk in the order its parts depend on each other: the sound, the base, the
// waveform computed from the sound, then the picture drawn from the waveform. The results are then
// read into memory. It needs the application object, so it runs after creerApp.
void construireModele()
{
    const fs::path p = paquet();
    fs::create_directories(p / "SONS");
    fs::create_directories(p / "IMAGES");
    {
        // A tenth of a second of sound, the project's format.
        fw::AiffWriter w;
        if (!w.open(fuzz::q(p / "SONS" / "projetSon.aif"), 2, 44100, 16)) qFatal("template sound");
        // Two channels of 4410 frames, 8820 interleaved samples; at 44100 frames a second that is
        // 0.1 s, the end time given to the annotations below.
        std::vector<std::int16_t> s(2 * 4410);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::int16_t(std::lround(8000 * std::sin(double(i) / 9)));
        if (!w.write(s.data(), 4410) || !w.finish()) qFatal("template sound");
    }
    fw::Database db(p / "base");
    if (!db.CreateDatabaseFile()) qFatal("template base");
    projet::InfoContexte ctx;
    ctx.utilisateur = QStringLiteral("fuzz");
    ctx.numFichier = QStringLiteral("2026010101010101");
    if (!projet::creerTables(db) || !projet::insererInfo(db, ctx) || !projet::insererLignesParDefaut(db) ||
        !projet::addDbAnnotation(db, 1) || !projet::addDbSonagramme(db) || !projet::addDbAnnotation(db, 2))
        qFatal("template tables: %s", qUtf8Printable(db.ErrorMessage()));
    executer(db, QStringLiteral("insert into info (id, valeur) values (70, '0'); insert into info (id, valeur) "
                                "values (71, '0.1'); insert into info (id, valeur) values (98, '')"));
    // The slide points at image 3, the row inserted next, and begins at 0.05 s, inside the 0.1 s
    // of sound.
    executer(db, QStringLiteral("insert into diapositives (id, debut, couleurFond, zoom, image, imageVisible, "
                                "contraste) values (2, 0.05, '&hFF0000', 50, 3, 1, 100)"));
    executer(db, QStringLiteral("insert into images (id, largeur, hauteur) values (3, 4, 4)"));
    executer(db, QStringLiteral("insert into d1 (id, type, x, y, w, h, x2, y2, debut, fin, texte) values "
                                "(1, 'rectangle', 10, 10, 50, 40, 60, 50, 0, 0.1, ''), "
                                "(2, 'polygone', 0, 0, 30, 30, 30, 30, 0, 0.1, '1,2;30,4;5,30'), "
                                "(3, 'texte', 5, 5, 80, 20, 85, 25, 0, 0.1, 'Sonate')"));
    executer(db, QStringLiteral("insert into sonagramme (id, type, x, y, w, h, debut, fin) values "
                                "(4, 'oval', 1, 1, 9, 9, 0, 0.1)"));
    executer(db, QStringLiteral("insert into curseur (id) values (1); insert into marqueurs (id, type) values (1, 4); "
                                "insert into fonctions (id) values (1); insert into calques (id, nom) values (1, 'c')"));
    executer(db, QStringLiteral("update info set valeur='true' where id=3"));
    const projet::WaveformResult w =
        projet::ecrireWaveform(fuzz::q(p / "SONS" / "projetSon.aif"), fuzz::q(p / "SONS" / "projetSon.wf"));
    if (!w.ok) qFatal("template waveform");
    // The same maximum is stored in row 40 and handed to the picture drawing below, so that the
    // base, the waveform file and the picture agree.
    executer(db, QStringLiteral("update info set valeur='%1' where id=40").arg(w.longueurMax));
    if (!db.Commit()) qFatal("template commit");
    // Committed and closed before the file is read back as plain bytes, so that the copy holds the
    // finished base.
    db.Close();
    if (!projet::dessinerPictures(fw::FolderItem(p / "SONS" / "projetSon.wf"), fw::FolderItem(p / "SONS" / "projetSon.pct"),
                                  w.longueurMax)
             .ok)
        qFatal("template waveform picture");
    modele = fuzz::lire(p / "base");
    sonModele = fuzz::lire(p / "SONS" / "projetSon.aif");
    formeModele = fuzz::lire(p / "SONS" / "projetSon.wf");
    imageModele = fuzz::lire(p / "SONS" / "projetSon.pct");
}

// Texts that are hard on number, colour and list parsing: past the range of a double (1e309) or of
// a 32-bit integer (2147483648), 400 digits, separators with nothing between them, a combining
// accent. There are 23 of them, and callers index them modulo the size.
const QStringList& textesRetors()
{
    static const QStringList t{
        QString(), QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("1e309"), QStringLiteral("-1e309"),
        QStringLiteral("nan"), QStringLiteral("true"), QStringLiteral("TRUE"), QStringLiteral("abc"),
        QString(400, QLatin1Char('9')), QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
        QStringLiteral("&hZZZZZZ"), QStringLiteral("1,2;3,4;"), QStringLiteral("@@;;,"), QStringLiteral("é\u0301"),
        QStringLiteral("0.5"), QStringLiteral(" 12 "), QStringLiteral("/etc/passwd"), QStringLiteral("../../x"),
        QStringLiteral("1;2;3;4;5;6;7;8;9"), QStringLiteral("12@-3@x@"), QStringLiteral("-0")};
    return t;
}

// Table names come from here and never from the input, which is why editer can join them into its
// SQL text.
QStringList tables()
{
    QStringList t = projet::tablesDuProjet();
    t << QStringLiteral("d1") << QStringLiteral("d2") << QStringLiteral("sonagramme");
    return t;
}

// One edit of four bytes: what, which, and a signed 16-bit number. Names come from fixed lists, values bound.
void editer(fw::Database& db, std::uint8_t op, std::uint8_t a, std::int16_t v, std::vector<std::pair<int, char>>& octets)
{
    // Statement results are ignored throughout: an earlier edit may have dropped the table or
    // column, and the later edit then simply does nothing. An edit with op 0 and v 40 deletes the
    // info row that holds the waveform maximum.
    const QStringList t = tables();
    const QString table = t[a % t.size()];
    switch (op % 12) {
    case 0: db.SQLExecute(QStringLiteral("delete from info where id=%1").arg(v)); break;
    case 1: {
        // The id runs from 0 to 111. The unsigned cast keeps the text index from going negative: v
        // = -1 becomes 65535, and 65535 % 23 = 8 picks "abc".
        auto st = db.Prepare(QStringLiteral("update info set valeur=? where id=%1").arg(a % 112));
        if (st) st->SQLExecute(fw::Variant(textesRetors()[std::uint16_t(v) % textesRetors().size()]));
        break;
    }
    case 2:
        db.SQLExecute(QStringLiteral("insert into diapositives (id, debut, zoom, image, imageVisible) values "
                                     "(%1, %2, %3, %4, 1)")
                          .arg(v)
                          .arg(a / 8.0)
                          .arg(int(a) - 100)
                          .arg(v % 5));
        break;
    // Two op values lead here, so changing a column is twice as likely as the other edits. The
    // column list is read afresh because earlier edits may have altered the table; it is empty
    // once the table is dropped.
    case 3:
    case 4: {
        const QStringList c = fuzz::colonnes(db, table);
        if (c.isEmpty()) break;
        auto st = db.Prepare(QStringLiteral("update ") + table + QStringLiteral(" set ") + c[std::uint16_t(v) % c.size()] +
                             QStringLiteral("=?"));
        if (st) st->SQLExecute(fuzz::valeur(a, v, textesRetors()));
        break;
    }
    case 5: db.SQLExecute(QStringLiteral("drop table ") + table); break;
    case 6: {
        const QStringList c = fuzz::colonnes(db, table);
        // SQLite refuses to drop a table's sole column, hence the size test. Repeated edits remove
        // the columns from the last one backwards.
        if (c.size() > 1) db.SQLExecute(QStringLiteral("alter table ") + table + QStringLiteral(" drop column ") + c.last());
        break;
    }
    case 7: {
        static const char* kinds[] = {"rectangle", "oval", "texte", "polygone", "dessin", "bezier", "ligne",
                                      "liaison",   "bulle", "image", "note",    "tableau", "masque", "inconnu"};
        // Geometry creation would not give: x can be negative, the height lies between -3 and 3,
        // and the width can reach three times the 16-bit range. The products are computed as int,
        // so they do not overflow.
        auto st = db.Prepare(QStringLiteral("insert into d1 (id, type, x, y, w, h, x2, y2, debut, fin, texte, calque) "
                                            "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0.1, ?, ?)"));
        if (st)
            st->SQLExecute(fw::Variant(int(v)), fw::Variant(QString::fromLatin1(kinds[a % std::size(kinds)])),
                           fw::Variant(v % 300), fw::Variant(int(a)), fw::Variant(int(v) * 3), fw::Variant(a % 7 - 3),
                           fw::Variant(int(v) + a), fw::Variant(a * 2),
                           fw::Variant(textesRetors()[a % textesRetors().size()]), fw::Variant(v % 4));
        break;
    }
    case 8: db.SQLExecute(QStringLiteral("delete from ") + table + QStringLiteral(" where rowid % 2 = %1").arg(a % 2)); break;
    case 9: db.SQLExecute(QStringLiteral("update ") + table + QStringLiteral(" set id=%1 where rowid=%2").arg(v).arg(a % 4)); break;
    case 10:
        db.SQLExecute(QStringLiteral("insert into %1 (id) values (%2)").arg(table).arg(v));
        break;
    // Byte changes are only collected here, since the base is still open; preparerPaquet applies
    // them once it is closed.
    default: octets.emplace_back(std::uint16_t(v), char(a)); break;
    }
}

// Rebuilds the package from nothing, then lets the first byte choose the kind of base: a multiple
// of 4 makes the remaining bytes the whole file, anything else applies them as edits to the
// template. Empty input leaves the package with no base, and a single zero byte gives a base file
// of zero length.
void preparerPaquet(const std::uint8_t* data, std::size_t size)
{
    const fs::path p = paquet();
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p / "SONS");
    fs::create_directories(p / "IMAGES");
    fuzz::ecrire(p / "SONS" / "projetSon.aif", sonModele);
    fuzz::ecrire(p / "SONS" / "projetSon.wf", formeModele);
    fuzz::ecrire(p / "SONS" / "projetSon.pct", imageModele);
    if (size == 0) return;
    if (data[0] % 4 == 0) {
        fuzz::ecrire(p / "base", data + 1, size - 1);
        return;
    }
    fuzz::ecrire(p / "base", modele);
    std::vector<std::pair<int, char>> octets;
    {
        fw::Database db(p / "base");
        if (!db.Connect()) qFatal("template reopen");
        // Four bytes to an edit after the first byte, an incomplete last group being ignored: 9
        // bytes give two edits, 8 give one.
        for (std::size_t i = 1; i + 4 <= size; i += 4) {
            // High byte first, then read as signed: 00 28 is 40 and FF FF is -1.
            std::int16_t v = std::int16_t((data[i + 2] << 8) | data[i + 3]);
            editer(db, data[i], data[i + 1], v, octets);
        }
        db.Commit();
    }
    // Done after the block above has ended the connection, so the bytes read include the committed
    // edits and nothing rewrites the file afterwards. Positions wrap round the file's size.
    if (!octets.empty()) {
        QByteArray b = fuzz::lire(p / "base");
        for (const auto& [pos, c] : octets)
            if (!b.isEmpty()) b[pos % b.size()] = c;
        fuzz::ecrire(p / "base", b);
    }
}

}  // namespace

// The template is built once per process, since doing it for every input would slow the run; it
// comes last because it needs both the scratch folder and the application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    fuzz::creerApp();
    construireModele();
    return 0;
}

// Follows the opening step by step, and a step that refuses the base ends the input with a normal
// return. The application's project fields are set only after the last of these returns, so an
// early exit has none of them to undo.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    preparerPaquet(data, size);
    const fw::FolderItem package(paquet());
    const fw::FolderItem base = package.Child(QStringLiteral("base"));
    App& a = app();
    auto db = std::make_shared<fw::Database>(base.path());
    // Connecting is tried only when the file exists. The outcome is passed on rather than tested
    // here, because raisonBase turns it into the reason for refusing.
    const bool connectee = base.RegularFile() && db->Connect();
    if (!erreurs::raisonBase(base, *db, connectee).isEmpty()) return 0;

    projet::OptionsMiseAJour options;
    options.dossierProjet = package;
    options.avis = [](const QString&) {};
    options.sonnaAffAnnoFct = &a.sonnaAffAnnoFct;
    if (!projet::mettreAJourBase(*db, options).ok) return 0;
    projet::diapositivesIgnorees(*db);
    if (projet::chargerReglagesProjet(*db, a) != 0) return 0;

    const projet::Achevement fin = projet::acheverProjet(*db, package, package.Child(QStringLiteral("SONS")).Child(
                                                                            QStringLiteral("projetSon.aif")),
                                                         0.1);
    // A refusal is a valid answer provided it carries a reason. The run then goes on to the model
    // load either way.
    if (!fin.ok && fin.raison.isEmpty()) qFatal("an unfinished project refused without a reason");

    // The dict calls take no database argument, so the application has to hold this base and
    // package before they run.
    a.dbProjet = db;
    a.CheminProjet = package;
    dict::chargementDict();
    dict::listeAnno(0.05, 1, -1);
    dict::listeFonctions(1);
    dict::suppressionDict();
    // The application lives on through all the inputs: dropping its reference lets the base close
    // when this function returns, before the next input deletes and rebuilds the package.
    a.dbProjet.reset();
    a.CheminProjet = fw::FolderItem();
    return 0;
}
