// Save As: a self-contained copy of the open package.

#include "HistoriqueFixture.h"

#include "model/SaveAs.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"

namespace fs = std::filesystem;
using fw::DialogAnswer;
using fw::DialogButton;
using fw::DialogService;

namespace {

// Each test prepares files in the open package (paquet) or outside it (dehors), points rows of the
// base at them, has the package copied to copie, then reads both the copied files and the copied
// base. The open project's own rows are checked as well where the copy's are rewritten, because a
// copy must leave the original as it was.
class SaveAsTest : public orvtest::ProjetOuvertTest {
protected:
    void SetUp() override
    {
        ProjetOuvertTest::SetUp();
        dehors = scratch() / "dehors";
        copie = scratch() / "Copie.orvalune";
        fs::create_directories(dehors);
    }

    // Adds a marker row. The ASSERTs return from this helper alone, not from the calling test; a
    // caller that must stop on failure wraps the call in ASSERT_NO_FATAL_FAILURE.
    void marqueur(int id, int type, const QString& file, const QString& son = {}, const QString& video = {})
    {
        auto st = app().dbProjet->Prepare("insert into marqueurs (id,nom,type,file,son,video) values (?,'m',?,?,?,?)");
        ASSERT_TRUE(st->SQLExecute(id, type, file, son, video));
        // Committed so that the row is in the base on disk when the package is copied.
        ASSERT_TRUE(app().dbProjet->Commit());
    }
    // Sets one info row, whether or not the id exists already: delete then insert leaves exactly
    // one row, so a loop can call it again with the same id.
    void info(int id, const QString& v)
    {
        // Row 98 is not written at creation: the row is made afresh.
        ASSERT_TRUE(app().dbProjet->SQLExecute("delete from info where id=" + QString::number(id)));
        ASSERT_TRUE(app().dbProjet->Prepare("insert into info (id,valeur) values (?,?)")->SQLExecute(id, v));
        ASSERT_TRUE(app().dbProjet->Commit());
    }
    static QString p(const fs::path& f) { return QString::fromStdString(f.string()); }
    fw::Database copieDb()
    {
        fw::Database db(copie / "base");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a Database.
        EXPECT_TRUE(db.Connect());
        return db;
    }
    // The format a converted sound must have in the copy: 16 bits, 44100 Hz, stereo. The length
    // suits the one-second tones written by the tests, with 0.01 s of margin, about 441 frames,
    // for resampling.
    static void attendreSonDuProjet(const fs::path& aif)
    {
        fw::AiffReader r;
        ASSERT_TRUE(r.open(p(aif))) << r.errorText().toStdString();
        EXPECT_EQ(r.sampleSize(), 16);
        EXPECT_EQ(r.sampleRate(), 44100.0);
        EXPECT_EQ(r.channels(), 2);
        EXPECT_NEAR(r.duration(), 1.0, 0.01);
    }

    fs::path dehors, copie;
};

TEST_F(SaveAsTest, CopyHoldsThePackageTreeAndNothingElse)
{
    ecrire(paquet / "SONS" / "projetSon.wf", "wf");
    ecrire(paquet / "SONS" / "1" / "page1.png", "tile");
    ecrire(paquet / "IMAGES" / "2.pct", "img");
    ecrire(paquet / "MEDIAS" / "clip.txt", "media");
    ecrire(paquet / "VIDEO" / "film.mov", "movie");
    ecrire(paquet / "TEMP" / "0", "snapshot");
    ecrire(paquet / "IMPORT" / "score.xml", "xml");
    ecrire(paquet / "Contents" / "Autre", "old contents");
    ecrire(paquet / "lisezmoi.txt", "top");
    ecrire(dehors / "secret", "outside");
    // The link points at a real file, so a copy that followed it would bring in outside content
    // under the name lien; neither the link nor its target's content may appear.
    fs::create_symlink(dehors / "secret", paquet / "lien");
    // Read before the copy, to compare byte for byte afterwards: any rewrite of a row in the
    // copied base would be likely to show as a difference.
    const QByteArray baseOuverte = lire(paquet / "base");

    ASSERT_TRUE(projet::copierPaquet(copie));

    EXPECT_EQ(lire(copie / "Contents" / "PkgInfo"), "????????");
    EXPECT_FALSE(fs::exists(copie / "Contents" / "Autre"));
    for (const char* d : {"SONS", "IMAGES", "TEMP", "VIDEO", "Quicklook", "MEDIAS"}) EXPECT_TRUE(fs::is_directory(copie / d)) << d;
    EXPECT_TRUE(fs::is_empty(copie / "TEMP"));
    EXPECT_FALSE(fs::exists(copie / "IMPORT"));
    EXPECT_FALSE(fs::exists(copie / "lien"));
    EXPECT_EQ(lire(copie / "SONS" / "1" / "page1.png"), "tile");
    EXPECT_EQ(lire(copie / "SONS" / "projetSon.wf"), "wf");
    EXPECT_EQ(lire(copie / "IMAGES" / "2.pct"), "img");
    EXPECT_EQ(lire(copie / "MEDIAS" / "clip.txt"), "media");
    EXPECT_EQ(lire(copie / "VIDEO" / "film.mov"), "movie");
    EXPECT_EQ(lire(copie / "lisezmoi.txt"), "top");
    EXPECT_EQ(lire(copie / "base"), baseOuverte);  // empty rows 98, 23, no markers: nothing rewritten
    EXPECT_TRUE(fs::is_regular_file(copie / "Quicklook" / "Preview.jpg"));
    EXPECT_TRUE(fs::is_regular_file(copie / "Quicklook" / "Thumbnail.jpg"));
    EXPECT_TRUE(app().dbProjet->IsConnected());
    // The project stays open on the original package; the copy does not become the current
    // project.
    EXPECT_EQ(app().CheminProjet.path(), paquet);

    EXPECT_FALSE(projet::copierPaquet(copie));  // never into an existing item
}

// A stopped import's notice names the undo copy of the open package (its IMPORT folder, not copied): the copy
// does not say it.
TEST_F(SaveAsTest, TheCopySaysNothingOfAnImportTheProjectStopped)
{
    ASSERT_NO_FATAL_FAILURE(info(201, QStringLiteral("3/40/pages")));
    ecrire(paquet / "IMPORT" / "avant-import", "base of before");

    ASSERT_TRUE(projet::copierPaquet(copie));

    fw::Database db = copieDb();
    auto rs = db.SQLSelect(QStringLiteral("select count(*) from info where id=201"));
    ASSERT_TRUE(rs);
    // Columns are counted from 1. A count(*) returns a row even when nothing matches, so a deleted
    // notice reads as 0 and not as an empty result.
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 0);
    rs = app().dbProjet->SQLSelect(QStringLiteral("select valeur from info where id=201"));
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_EQ(rs->IdxField(1).StringValue(), QStringLiteral("3/40/pages")) << "the project keeps its own";
}

// The sound read in place becomes SONS/projetSon.aif in the project's format: converted unless it already is.
TEST_F(SaveAsTest, OutsideSoundIsConvertedUnlessAlreadyTheProjectsAiff)
{
    orvtest::ToneSpec ton;
    // A rate of 22050 differs from the project's 44100, so the WAV cannot pass the format check
    // unless it was really converted. The AIFF made from it below is the case that needs no
    // conversion.
    ton.seconds = 1.0;
    ton.sampleRate = 22050;
    orvtest::writeWavTone(dehors / "ton.wav", ton);
    ASSERT_TRUE(fw::convertSoundToAiff(p(dehors / "ton.wav"), p(dehors / "ton.aif")));

    for (const char* source : {"ton.wav", "ton.aif"}) {
        SCOPED_TRACE(source);
        // copierPaquet refuses a destination that exists, so the previous round's copy has to be
        // removed first.
        fs::remove_all(copie);
        info(23, p(dehors / source));
        ASSERT_TRUE(projet::copierPaquet(copie));
        attendreSonDuProjet(copie / "SONS" / "projetSon.aif");
        if (std::string(source) == "ton.aif") {
            EXPECT_EQ(lire(copie / "SONS" / "projetSon.aif"), lire(dehors / source));  // already right: kept as is
        }
        fw::Database db = copieDb();
        // The copy now holds its own sound, so row 23 no longer names the outside file; the
        // original row keeps the full path.
        EXPECT_EQ(valeur(db, "select valeur from info where id=23"), "");
        EXPECT_EQ(valeur("select valeur from info where id=23"), p(dehors / source));  // the open project keeps it
    }
}

TEST_F(SaveAsTest, MovieGoesIntoVideoUnderItsBareName)
{
    orvtest::ToneSpec ton;
    ton.seconds = 1.0;
    // The "movie" is a WAV tone: it has a sound track that can be converted, and its bytes can be
    // compared with the copy's.
    orvtest::writeWavTone(dehors / "film.wav", ton);
    struct Cas {
        const char* nom;
        bool video;
        QString ligne98, ligne23;
        bool sonConverti;
    };
    const QString film = p(dehors / "film.wav");
    const std::vector<Cas> cas = {
        {"sound read from the movie", true, film, film, true},
        {"movie read in place, sound imported", true, film, "", false},
        {"bare name of the package's copy", true, "film.wav", "", false},
    };
    // The package holds film.wav in all three cases. With an outside path in row 98 the name is
    // thus already taken in VIDEO, by a file with the same bytes, and the copy must still end up
    // with plain film.wav, without a number.
    fs::copy_file(dehors / "film.wav", paquet / "VIDEO" / "film.wav");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(copie);
        app().video = c.video;
        info(98, c.ligne98);
        info(23, c.ligne23);
        ASSERT_TRUE(projet::copierPaquet(copie));
        EXPECT_EQ(lire(copie / "VIDEO" / "film.wav"), lire(dehors / "film.wav"));
        // A sound file is expected just where row 23 names a source: in the first case it is the
        // movie itself, in the other two the row is empty and nothing is to be converted.
        EXPECT_EQ(fs::exists(copie / "SONS" / "projetSon.aif"), c.sonConverti);
        if (c.sonConverti) attendreSonDuProjet(copie / "SONS" / "projetSon.aif");
        fw::Database db = copieDb();
        EXPECT_EQ(valeur(db, "select valeur from info where id=98"), "film.wav");
        EXPECT_EQ(valeur(db, "select valeur from info where id=23"), "");
    }
}

// Linked files are copied beside the base under their bare names. Two different files with one
// name must both survive, the same file linked twice must be copied once, and a file that cannot
// be found keeps its path in the row.
TEST_F(SaveAsTest, MarkerFilesLandAtTopLevelWithoutOverwritingEachOther)
{
    ecrire(dehors / "a" / "notes.txt", "first");
    ecrire(dehors / "b" / "notes.txt", "second");
    ecrire(dehors / "base", "a file called base");
    marqueur(1, 4, p(dehors / "a" / "notes.txt"));
    marqueur(2, 5, "", p(dehors / "b" / "notes.txt"));
    marqueur(3, 6, "", "", p(dehors / "a" / "notes.txt"));  // the same file again
    // Its bare name is that of the project's base in the copy, so it must take another name or it
    // would replace the database.
    marqueur(4, 4, p(dehors / "base"));
    marqueur(5, 4, p(dehors / "absent.txt"));
    marqueur(6, 2, p(dehors / "a" / "notes.txt"));  // not a linked-file kind
    DialogService::answerNext(DialogAnswer::press(DialogButton::Action));

    ASSERT_TRUE(projet::copierPaquet(copie));

    // One box for six markers: the missing file is the sole thing reported, and the copy goes on
    // after it.
    ASSERT_EQ(DialogService::history().size(), 1u);
    EXPECT_EQ(DialogService::history()[0].text, "Le fichier lié absent.txt est introuvable.");
    EXPECT_TRUE(DialogService::history()[0].explanation.isEmpty()) << "the place goes to the log";
    fw::Database db = copieDb();
    auto ligne = [&db](int id) {
        // In SQLite, joining with || gives NULL as soon as one part is NULL. The full strings
        // expected below therefore also show that the unused columns hold empty text.
        return valeur(db, "select file||'|'||son||'|'||video from marqueurs where id=" + QString::number(id));
    };
    EXPECT_EQ(ligne(1), "notes.txt|notes.txt|notes.txt");
    // The number goes before the extension: b/notes.txt finds notes.txt taken by a/notes.txt and
    // becomes notes-2.txt. Marker 2 filled son alone, yet all three columns receive the new name.
    EXPECT_EQ(ligne(2), "notes-2.txt|notes-2.txt|notes-2.txt");
    EXPECT_EQ(ligne(3), "notes.txt|notes.txt|notes.txt");
    EXPECT_EQ(ligne(4), "base-2|base-2|base-2");
    EXPECT_EQ(ligne(5), p(dehors / "absent.txt") + "||");
    EXPECT_EQ(ligne(6), p(dehors / "a" / "notes.txt") + "||");
    EXPECT_EQ(lire(copie / "notes.txt"), "first");
    EXPECT_EQ(lire(copie / "notes-2.txt"), "second");
    EXPECT_EQ(lire(copie / "base-2"), "a file called base");
    EXPECT_EQ(valeur("select file from marqueurs where id=1"), p(dehors / "a" / "notes.txt"));  // open project as it was

    // A copy of the copy finds the bare names at its top level and keeps them.
    ASSERT_TRUE(app().dbProjet->IsConnected());
    app().dbProjet->Close();
    app().dbProjet = std::make_shared<fw::Database>(copie / "base");
    ASSERT_TRUE(app().dbProjet->Connect());
    // The path has to change together with the database: bare names such as notes-2.txt are looked
    // for in the open package, which is now the first copy.
    app().CheminProjet = copie;
    const fs::path seconde = scratch() / "Seconde.orvalune";
    DialogService::answerNext(DialogAnswer::press(DialogButton::Action));  // absent.txt again
    ASSERT_TRUE(projet::copierPaquet(seconde));
    fw::Database db2(seconde / "base");
    ASSERT_TRUE(db2.Connect());
    EXPECT_EQ(valeur(db2, "select file from marqueurs where id=2"), "notes-2.txt");
    EXPECT_EQ(lire(seconde / "notes-2.txt"), "second");
    // A name that already carries a number is kept as it is, not numbered again.
    EXPECT_FALSE(fs::exists(seconde / "notes-3.txt"));
}

TEST_F(SaveAsTest, CommandAsksThenCopiesAndRefusesAnExistingFolder)
{
    ecrire(scratch() / "Existant.orvalune" / "garde", "keep");
    struct Cas {
        const char* nom;
        std::optional<fs::path> choix;  // nullopt: cancel
        bool copie;
        bool refus;
    };
    const std::vector<Cas> cas = {
        {"cancel", std::nullopt, false, false},
        {"existing folder", scratch() / "Existant.orvalune", false, true},
        {"new place", scratch() / "Nouveau.orvalune", true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DialogService::reset();
        DialogService::answerNext(DialogAnswer::pressButton(1));  // the notice
        // Answers are queued in the order the boxes appear: the notice, the choice of a place,
        // then the refusal for an existing folder. Hence two boxes in the history, or three when
        // refused.
        DialogService::answerNext(c.choix ? DialogAnswer::choosePath(*c.choix) : DialogAnswer::cancel());
        if (c.refus) DialogService::answerNext(DialogAnswer::press(DialogButton::Action));
        EXPECT_EQ(projet::enregistrerSous(), c.copie);
        const auto& h = DialogService::history();
        ASSERT_GE(h.size(), 2u);
        EXPECT_EQ(h[0].text, tradMenuWinGen::TenrSousMessage());
        EXPECT_EQ(h[1].suggestedName, "Copie de Essai.orvalune");
        EXPECT_EQ(h[1].initialDirectory, scratch());
        EXPECT_EQ(h[1].title, tradGeneral::Tcopie2());
        EXPECT_EQ(h.size(), c.refus ? 3u : 2u);
        EXPECT_TRUE(DialogService::failures().isEmpty());
    }
    EXPECT_EQ(lire(scratch() / "Existant.orvalune" / "garde"), "keep");
    // The refusal comes before anything is written: the folder keeps its file and receives no
    // base.
    EXPECT_FALSE(fs::exists(scratch() / "Existant.orvalune" / "base"));
    EXPECT_TRUE(fs::is_regular_file(scratch() / "Nouveau.orvalune" / "base"));
}

// A rule of the project's base, copied with it, that refuses or drops one of the copy's rewrites: the copy is
// not said made, the user is told the rule, and the copy's rows stay as copied, none rewritten.
TEST_F(SaveAsTest, ARuleOfTheBaseRefusingARewriteOfTheCopyIsToldAndLeavesTheRowsAsCopied)
{
    ecrire(dehors / "notes.txt", "linked");
    // The rows go in before any trigger exists. The helper info deletes before it inserts, so the
    // trigger on delete would block it.
    marqueur(1, 4, p(dehors / "notes.txt"));
    ASSERT_NO_FATAL_FAILURE(info(201, QStringLiteral("3/40/pages")));
    ASSERT_NO_FATAL_FAILURE(info(98, QStringLiteral("film.wav")));
    const struct {
        const char* regle;
        QString raison;
    } cas[] = {
        {"create trigger garde before update on marqueurs begin select raise(ignore); end",
         tradErreurs::TrefusIgnore().arg("garde", "marqueurs")},
        {"create trigger garde before update on info begin select raise(ignore); end",
         tradErreurs::TrefusIgnore().arg("garde", "info")},
        {"create trigger garde before delete on info begin select raise(abort, 'avis gardé'); end",
         tradErreurs::TrefusDeclencheur().arg("avis gardé")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.regle);
        fs::remove_all(copie);
        ASSERT_TRUE(app().dbProjet->SQLExecute(QString::fromUtf8(c.regle)));
        ASSERT_TRUE(app().dbProjet->Commit());
        // The history grows from one round to the next, as nothing resets it here, so the new box
        // is counted from this point.
        const std::size_t boites = DialogService::history().size();
        DialogService::answerNext(DialogAnswer::press(DialogButton::Action));
        EXPECT_FALSE(projet::copierPaquet(copie));
        ASSERT_EQ(DialogService::history().size(), boites + 1);
        EXPECT_TRUE(DialogService::lastRecord()->text.contains(c.raison)) << DialogService::lastRecord()->text.toStdString();
        fw::Database db = copieDb();
        // The three kinds of row are checked whichever one the trigger guards: a refusal on info
        // must also leave the marker's path unchanged, so the rewrites stand or fall together.
        EXPECT_EQ(valeur(db, "select file from marqueurs where id=1"), p(dehors / "notes.txt"));
        EXPECT_EQ(valeur(db, "select valeur from info where id=98"), "film.wav");
        EXPECT_EQ(valeur(db, "select count(*) from info where id=201"), "1");
        db.Close();
        // The next round creates a trigger under the same name, and the last copy below needs a
        // base without one.
        ASSERT_TRUE(app().dbProjet->SQLExecute("drop trigger garde"));
        ASSERT_TRUE(app().dbProjet->Commit());
    }
    // Without the rule the copy is made and its rows rewritten.
    fs::remove_all(copie);
    ASSERT_TRUE(projet::copierPaquet(copie));
    fw::Database db = copieDb();
    EXPECT_EQ(valeur(db, "select file from marqueurs where id=1"), "notes.txt");
}

}  // namespace
