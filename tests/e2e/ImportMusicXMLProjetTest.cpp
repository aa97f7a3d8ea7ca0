// The MusicXML import as a user meets it: the File menu's item asks for a score, the import window asks how
// score time meets the recording, and "Importer" reads it. A score that the project cannot place ("Temps"
// without cursors) or that is not XML is refused with a message, the stores and the package as they were; a
// score read whole shows its notes in the time line's score lane at once, is kept in the package byte for
// byte, and shows again when the project is opened again. With ORV_SCREENSHOT_MUSICXML naming a file, a
// picture of the main window with the score lane is written there.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "import/musicxml/WinMusicXML.h"
#include "mainwindow/WinGen.h"
#include "model/MusicXML.h"
#include "model/dict.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QFile>
#include <QPixmap>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ImportMusicXMLProjet : public orvtest::ProgrammeTest {};

// Two measures of a melody over a held chord: eight notes in all, a tie over the bar line.
const char* const kPartition =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
    "</part-list><part id=\"P1\">"
    "<measure number=\"1\"><attributes><divisions>1</divisions></attributes>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice></note>"
    "<note><pitch><step>G</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice></note>"
    "<note><pitch><step>C</step><octave>6</octave></pitch><duration>1</duration><voice>1</voice>"
    "<notations><tied type=\"start\"/></notations></note>"
    "<backup><duration>4</duration></backup>"
    "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><voice>2</voice></note>"
    "<note><chord/><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><voice>2</voice></note>"
    "</measure><measure number=\"2\">"
    "<note><pitch><step>C</step><octave>6</octave></pitch><duration>2</duration><voice>1</voice>"
    "<notations><tied type=\"stop\"/></notations></note>"
    "<note><pitch><step>B</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice></note>"
    "<backup><duration>4</duration></backup>"
    "<note><pitch><step>D</step><octave>4</octave></pitch><duration>4</duration><voice>2</voice></note>"
    "</measure></part></score-partwise>\n";

QByteArray lireFichier(const fs::path& p)
{
    QFile f(QString::fromStdString(p.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The score chosen from the File menu, the mapping clicked, "Importer" pressed, up to the window's end; with
// `refus` the message that follows is answered too.
void importer(const fs::path& fichier, bool duree, bool refus)
{
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichier));
    if (refus) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    fw::MenuHandlers::invoke(QStringLiteral("mImportMusicXML"));
    ASSERT_TRUE(WinMusicXML::isOpen());
    WinMusicXML& w = WinMusicXML::instance();
    EXPECT_TRUE(w.RadioButton2.Value());
    EXPECT_TRUE(w.GroupBox2.Enabled());
    if (duree) {
        w.RadioButton1.Push();
        EXPECT_FALSE(w.GroupBox2.Enabled());
    }
    w.PushButton1.Push();
    EXPECT_EQ(w.Height(), 86);
    ASSERT_TRUE(orvtest::runUntil([] { return !WinMusicXML::isOpen(); }, 20s));
}

int noir(WinGen& g) { return orvtest::pixelsProches(g.cScenario, qRgb(0, 0, 0), 0, 26, g.cScenario.Width(), g.cScenario.Height() - 26); }

TEST_F(ImportMusicXMLProjet, AScoreShowsInTheScoreLaneAtOnceAndAfterReopeningARefusedOneChangesNothing)
{
    const fs::path paquet = scratch() / "Partition.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    WinGen& g = WinGen::instance();
    App& a = app();
    const fs::path fichier = scratch() / "melodie.musicxml";
    std::ofstream(fichier, std::ios::binary) << kPartition;
    const fs::path copie = paquet / "IMPORT" / "musicXML.xml";

    // "Temps" in a project without cursors: said, and nothing kept.
    ASSERT_NO_FATAL_FAILURE(importer(fichier, false, true));
    ASSERT_NE(fw::DialogService::lastRecord(), nullptr);
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("aucun curseur")))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_FALSE(a.MusicXMLPresent);
    EXPECT_TRUE(MusicXML::musicXMLNotes.empty());
    EXPECT_FALSE(fs::exists(copie));
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u);

    // A file that is not XML: said before the window asks anything.
    const fs::path texte = scratch() / "notes.txt";
    std::ofstream(texte) << "do ré mi";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(texte));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    fw::MenuHandlers::invoke(QStringLiteral("mImportMusicXML"));
    EXPECT_FALSE(WinMusicXML::isOpen());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("pas un document XML")));
    EXPECT_FALSE(fs::exists(copie));

    ASSERT_TRUE(orvtest::runUntil([&] { return g.cScenario.Width() > 0 && !orvtest::vueDe(g.cScenario).isNull(); }, 10s));
    const int avant = noir(g);

    // "Durée": the score over the whole sound, its notes in the lane.
    ASSERT_NO_FATAL_FAILURE(importer(fichier, true, false));
    EXPECT_TRUE(a.MusicXMLPresent);
    ASSERT_EQ(MusicXML::musicXMLNotes.size(), 8u);
    ASSERT_EQ(MusicXML::musicXMLMesure.size(), 2u);
    EXPECT_DOUBLE_EQ(MusicXML::musicXMLMesure[1].date2, a.dureeMax / 2);
    EXPECT_EQ(lireFichier(copie), QByteArray(kPartition));
    ASSERT_TRUE(orvtest::runUntil([&] { return noir(g) > avant + 200; }, 10s)) << noir(g) << " against " << avant;

    // The import is one undo step: undone, the lane is empty again; done again, the score is back.
    const int pas = a.historiquePosition;
    fw::MenuHandlers::invoke(QStringLiteral("Mannuler"));
    EXPECT_EQ(a.historiquePosition, pas - 1);
    EXPECT_FALSE(a.MusicXMLPresent);
    ASSERT_TRUE(orvtest::runUntil([&] { return noir(g) <= avant; }, 10s)) << noir(g) << " against " << avant;
    fw::MenuHandlers::invoke(QStringLiteral("Mretablir"));
    EXPECT_TRUE(a.MusicXMLPresent);
    EXPECT_EQ(MusicXML::musicXMLNotes.size(), 8u);
    ASSERT_TRUE(orvtest::runUntil([&] { return noir(g) > avant + 200; }, 10s)) << noir(g) << " against " << avant;

    if (qEnvironmentVariableIsSet("ORV_SCREENSHOT_MUSICXML")) {
        // The main window alone: the import window is gone, the sonogram question of a new project set aside.
        const QPixmap image = g.widget()->window()->grab();
        ASSERT_TRUE(image.save(qEnvironmentVariable("ORV_SCREENSHOT_MUSICXML"), "PNG"));
    }

    // A later score with an empty duration: said, and the score shown and the one kept stay as they were.
    const fs::path casse = scratch() / "casse.xml";
    std::ofstream(casse, std::ios::binary) << QByteArray(kPartition)
                                                  .replace("<duration>2</duration><voice>1</voice></note>",
                                                           "<duration/><voice>1</voice></note>")
                                                  .toStdString();
    ASSERT_NO_FATAL_FAILURE(importer(casse, true, true));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("« duration » n'a pas de valeur")))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(MusicXML::musicXMLNotes.size(), 8u);
    EXPECT_EQ(lireFichier(copie), QByteArray(kPartition));

    // A well-formed score that yields no note (written measure by measure): said why, the score shown and the one
    // kept stay as they were.
    const fs::path parMesure = scratch() / "par-mesure.xml";
    std::ofstream(parMesure, std::ios::binary)
        << "<?xml version=\"1.0\"?><score-timewise><part-list><score-part id=\"P1\"/></part-list>"
           "<measure number=\"1\"><part id=\"P1\"><attributes><divisions>1</divisions></attributes><note><pitch>"
           "<step>C</step><octave>4</octave></pitch><duration>4</duration></note></part></measure></score-timewise>";
    ASSERT_NO_FATAL_FAILURE(importer(parMesure, true, true));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("score-timewise")))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(MusicXML::musicXMLNotes.size(), 8u);
    EXPECT_EQ(lireFichier(copie), QByteArray(kPartition));

    // A rule of the base that drops the score's row: said by its name, the score shown and the one kept as they were.
    const QString ligne = orvtest::valeurProjet(QStringLiteral("select valeur from info where id=200"));
    ASSERT_TRUE(a.dbProjet->SQLExecute(QStringLiteral("create trigger garde before update on info when old.id=200 "
                                                      "begin select raise(ignore); end")) &&
                a.dbProjet->Commit());
    const fs::path orgue = scratch() / "orgue.musicxml";
    std::ofstream(orgue, std::ios::binary) << QByteArray(kPartition).replace("Piano", "Orgue").toStdString();
    ASSERT_NO_FATAL_FAILURE(importer(orgue, true, true));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(tradErreurs::TrefusIgnore().arg("garde", "info")))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(MusicXML::musicXMLNotes.size(), 8u);
    EXPECT_EQ(lireFichier(copie), QByteArray(kPartition));
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select valeur from info where id=200")), ligne);
    ASSERT_TRUE(a.dbProjet->SQLExecute(QStringLiteral("drop trigger garde")) && a.dbProjet->Commit());

    // Files the window never opens: a compressed score and a FIFO, each said at once (the FIFO not waited on).
    const fs::path mxl = scratch() / "melodie.mxl";
    std::ofstream(mxl, std::ios::binary) << std::string("PK\x03\x04\x14\x00\x00\x00", 8) << "mimetype";
    const fs::path fifo = scratch() / "tube.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const auto& [f, raison] : {std::pair{mxl, "MusicXML non compressé"}, std::pair{fifo, "pas un fichier ordinaire"}}) {
        SCOPED_TRACE(f.string());
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(f));
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        fw::MenuHandlers::invoke(QStringLiteral("mImportMusicXML"));
        EXPECT_FALSE(WinMusicXML::isOpen());
        EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QString::fromUtf8(raison)))
            << fw::DialogService::lastRecord()->text.toStdString();
    }
    EXPECT_EQ(lireFichier(copie), QByteArray(kPartition));

    // Closed (the score goes with the project) and opened again: the kept score is read back.
    MusicXML::vider();
    a.MusicXMLPresent = false;
    fw::DialogService::reset();
    ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Partition")));
    EXPECT_TRUE(app().MusicXMLPresent);
    EXPECT_EQ(MusicXML::musicXMLNotes.size(), 8u);
    WinGen& h = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return noir(h) > avant + 200; }, 10s)) << noir(h);
}

// A kept score that no longer reads (cut, emptied, a FIFO in its place, deleted, or its mapping deleted) is not
// shown at the opening, and the user is told which file and why; the opening itself goes on.
TEST_F(ImportMusicXMLProjet, AKeptScoreThatNoLongerReadsIsSaidAtTheOpening)
{
    const fs::path paquet = scratch() / "Gardee.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    const fs::path fichier = scratch() / "melodie.musicxml";
    std::ofstream(fichier, std::ios::binary) << kPartition;
    ASSERT_NO_FATAL_FAILURE(importer(fichier, true, false));
    ASSERT_TRUE(app().MusicXMLPresent);
    // The copy the opening reads: the one kept under the fingerprint the base names.
    fs::path copie;
    for (const auto& e : fs::directory_iterator(paquet / "IMPORT" / "partitions"))
        if (e.path().extension() == ".xml") copie = e.path();
    ASSERT_FALSE(copie.empty());
    const QByteArray entiere = lireFichier(copie);
    const fs::path reglages = fs::path(copie).replace_extension(".ini");
    ASSERT_TRUE(fs::exists(reglages));

    const struct {
        const char* nom;
        std::function<void()> abimer;
        const char* raison;
        const fs::path& fichier;
    } cas[] = {
        {"cut", [&] { std::ofstream(copie, std::ios::binary | std::ios::trunc) << std::string(kPartition).substr(0, 300); },
         "s'arrête avant la fin d'un élément", copie},
        {"emptied", [&] { std::ofstream(copie, std::ios::binary | std::ios::trunc); }, "aucun élément XML", copie},
        {"a FIFO", [&] {
             fs::remove(copie);
             ASSERT_EQ(::mkfifo(copie.c_str(), 0644), 0);
         }, "pas un fichier ordinaire", copie},
        {"deleted", [&] { fs::remove(copie); }, "Fichier introuvable.", copie},
        {"its mapping deleted", [&] {
             std::ofstream(copie, std::ios::binary) << entiere.toStdString();
             fs::remove(reglages);
         }, "Fichier introuvable.", reglages},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.abimer();
        orvtest::mettreDeCote();
        MusicXML::vider();
        app().MusicXMLPresent = false;
        fw::DialogService::reset();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Gardee")));
        ASSERT_TRUE(orvtest::runUntil([] { return app().chargement && !WinOpen::isOpen(); }, 20s));
        ASSERT_EQ(fw::DialogService::history().size(), 1u);
        const QString message = fw::DialogService::history()[0].text;
        EXPECT_TRUE(message.contains(QStringLiteral("La partition gardée avec le projet ne peut être relue"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromStdString(c.fichier.string()))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.raison))) << message.toStdString();
        EXPECT_FALSE(app().MusicXMLPresent);
        EXPECT_TRUE(MusicXML::musicXMLNotes.empty());
        ASSERT_TRUE(WinGen::isOpen());
    }
}

}  // namespace
