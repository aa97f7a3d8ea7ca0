// The creation chain of a new project on the start window: convertSon then creationProjet, driven the way the
// sound-choice page drives them, up to the point where the waveform step starts.

#include "support/DisquePlein.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/DataFolders.h"
#include "stores/PrefsStore.h"
#include "model/NomProjet.h"
#include "model/ProjectSchema.h"
#include "startwindow/WinOpen.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/media/AiffReader.h"
#include "framework/media/Movie.h"
#include "framework/media/SoundConversion.h"
#include "framework/ui/Dialogs.h"

#include <QSet>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using orvtest::info;
using orvtest::q;

class Creation : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::demarrerApp(scratch(), false));
        ton = scratch() / "ton.wav";
        orvtest::ToneSpec tonalite;
        tonalite.seconds = 3.0;
        tonalite.sampleRate = 22050;  // the conversion must bring it to 44.1 kHz stereo
        tonalite.channels = 1;
        orvtest::writeWavTone(ton, tonalite);
        package = scratch() / "Essai.orvalune";
    }
    void TearDown() override
    {
        orvtest::fermerApp();
        TempHomeTest::TearDown();
    }

    // The window as the sound-choice page leaves it before starting the chain; the waveform step is replaced
    // by a marker so that the test sees the chain arrive there.
    WinOpen& preparer(const fs::path& son, bool importer)
    {
        WinOpen& w = orvtest::choisirSon(package, son, importer);
        w.PagePanel1.setValue(3);
        w.PlasticButtonClass1.setEnabled(false);
        w.creationWF.Event_Run = [this] { atteint = true; };
        return w;
    }
    // Runs a thread of the chain until it has ended (and the chain with it).
    bool lancer(WinOpen& w, const char* thread)
    {
        EXPECT_TRUE(w.demarrerThread(QString::fromLatin1(thread)));
        return orvtest::runUntil(
            [&] {
                return w.convertSon.State() == fw::Thread::NotRunning &&
                       w.creationProjet.State() == fw::Thread::NotRunning &&
                       w.creationWF.State() == fw::Thread::NotRunning;
            },
            20s);
    }
    static QString dernierMessage()
    {
        const fw::DialogRecord* r = fw::DialogService::lastRecord();
        return r ? r->text : QString();
    }
    fs::path tempAiff() const { return fs::path(DataFolders::dossierTemporaire().path()) / "projetSon.aif"; }

    fs::path ton;
    fs::path package;
    bool atteint = false;
};

// ---- A project made from a tone, its sound imported or read where it lies.

class CreationReussie : public Creation, public ::testing::WithParamInterface<bool> {};

TEST_P(CreationReussie, BuildsThePackageItsBaseAndOpensTheSound)
{
    const bool importer = GetParam();
    WinOpen& w = preparer(ton, importer);
    ASSERT_TRUE(lancer(w, "convertSon"));
    ASSERT_TRUE(atteint) << dernierMessage().toStdString();
    EXPECT_TRUE(fw::DialogService::history().empty()) << dernierMessage().toStdString();

    // The package tree.
    for (const char* dossier : {"Contents", "SONS", "SONS/1", "IMAGES", "TEMP", "VIDEO", "MEDIAS", "Quicklook"})
        EXPECT_TRUE(fs::is_directory(package / dossier)) << dossier;
    std::ifstream pkg(package / "Contents/PkgInfo", std::ios::binary);
    const std::string pkgInfo((std::istreambuf_iterator<char>(pkg)), {});
    EXPECT_EQ(pkgInfo, "????????");
    auto vignette = fw::Picture::Open(q(package / "Quicklook/Thumbnail.jpg"));
    ASSERT_TRUE(vignette);
    EXPECT_GT(vignette->Width(), 0);
    EXPECT_TRUE(fs::is_regular_file(package / "base"));
    EXPECT_EQ(fs::exists(package / "SONS/projetSon.aif"), importer);

    // The working AIFF, and the one the project reads: 16-bit, 44.1 kHz, stereo, the tone's length.
    const fs::path aiff = importer ? package / "SONS/projetSon.aif" : tempAiff();
    fw::AiffReader r;
    ASSERT_TRUE(r.open(q(aiff))) << r.errorText().toStdString();
    EXPECT_EQ(r.sampleSize(), 16);
    EXPECT_DOUBLE_EQ(r.sampleRate(), 44100.0);
    EXPECT_EQ(r.channels(), 2);
    EXPECT_NEAR(double(r.frameCount()), 3.0 * 44100, 0.01 * 44100);
    // An imported sound is moved into the package, never copied: the disk holds it once.
    EXPECT_EQ(w.ftemp, fw::FolderItem(aiff));
    EXPECT_EQ(fs::exists(tempAiff()), !importer);

    // Every table, opened afresh from the file (so it was committed).
    App& a = app();
    fw::Database base(package / "base");
    ASSERT_TRUE(base.Connect());
    QSet<QString> tables;
    auto schema = base.TableSchema();
    ASSERT_TRUE(schema);
    for (; !schema->EOF_(); schema->MoveNext()) tables.insert(schema->IdxField(1).StringValue().toLower());
    QStringList attendues = projet::tablesDuProjet();
    attendues << QStringLiteral("d1") << QStringLiteral("sonagramme");
    for (const QString& t : attendues) EXPECT_TRUE(tables.contains(t.toLower())) << t.toStdString();

    // The time selection rows and the sound's name.
    ASSERT_TRUE(a.m);
    EXPECT_NEAR(a.m->Duration(), 3.0, 0.05);
    EXPECT_EQ(info(base, 70), QStringLiteral("0"));
    EXPECT_EQ(info(base, 71), fw::Str(a.m->Duration()));
    EXPECT_EQ(info(base, 5), QStringLiteral("projetSon.aif"));
    EXPECT_DOUBLE_EQ(a.dureeMax, a.m->Duration());
    EXPECT_DOUBLE_EQ(a.debutFin[1], a.dureeMax);
    EXPECT_EQ(fs::path(a.m->Path().toStdString()), importer ? package / "SONS/projetSon.aif" : ton);

    // State handed to the waveform step.
    EXPECT_TRUE(a.dbProjet && a.dbProjet->IsConnected());
    EXPECT_EQ(a.CheminProjet, fw::FolderItem(package));
    ASSERT_TRUE(w.readFile);
    EXPECT_EQ(w.readFile->Length(), std::int64_t(fs::file_size(aiff)));
    EXPECT_EQ(w.ProgressBar1.Maximum(), 0);
    EXPECT_EQ(w.PagePanel1.Value(), 1);
    EXPECT_EQ(w.positionBulle, 3);
    EXPECT_FALSE(w.PlasticButtonClass1.Enabled());

    // The recent-projects row.
    auto rs = a.dbPref->SQLSelect(QStringLiteral("select id, chemin, nom from fichiers"));
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 1);
    EXPECT_EQ(rs->IdxField(2).StringValue(), q(package));
    EXPECT_EQ(rs->IdxField(3).StringValue(), QStringLiteral("Essai"));
}

INSTANTIATE_TEST_SUITE_P(ImportOuLecture, CreationReussie, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "importe" : "luSurPlace"; });

// ---- The sound conversion refuses files that hold no sound: the user is back on the choice page.

TEST_F(Creation, UnreadableSoundReturnsToTheChoicePage)
{
    struct Cas {
        const char* nom;
        std::string contenu;
    };
    const Cas cas[] = {{"texte.wav", "Ceci n'est pas un son.\n"}, {"vide.wav", ""}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::DialogService::reset();
        atteint = false;
        const fs::path faux = scratch() / c.nom;
        std::ofstream(faux, std::ios::binary) << c.contenu;
        WinOpen& w = preparer(faux, true);
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        ASSERT_TRUE(lancer(w, "convertSon"));
        EXPECT_FALSE(atteint);
        // The file and what is wrong with it, in the interface's words; no library text, no code.
        EXPECT_EQ(dernierMessage(),
                  erreurs::message(tradErreurs::TconversionImpossible(), q(fs::absolute(faux)), tradErreurs::TpasUnSon()));
        EXPECT_FALSE(fs::exists(package));
        EXPECT_FALSE(fs::exists(tempAiff()));
        EXPECT_EQ(w.ftemp, fw::FolderItem(tempAiff()));
        EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
        EXPECT_EQ(w.PagePanel1.Value(), 3);
        EXPECT_EQ(w.creationProjet.State(), fw::Thread::NotRunning);
        EXPECT_FALSE(app().dbProjet);
    }
}

// ---- Failures of creationProjet: nothing of a package is left, except one the user already had.

TEST_F(Creation, ExistingPackageIsRefusedAndLeftUntouched)
{
    fs::create_directories(package);
    std::ofstream(package / "garde.txt") << "a moi";
    WinOpen& w = preparer(ton, true);
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    ASSERT_TRUE(lancer(w, "convertSon"));
    EXPECT_FALSE(atteint);
    EXPECT_EQ(dernierMessage(), erreurs::message(tradErreurs::TcreationImpossible(), q(package), tradErreurs::TnomPris()));
    ASSERT_TRUE(fs::is_regular_file(package / "garde.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(package), fs::directory_iterator()), 1);
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
    EXPECT_FALSE(fs::exists(tempAiff()));
}

// The package and its base are made while the sound converts: a creation stopped then (the window going away)
// leaves neither of them, nor the working sound, and the next creation under the name goes through.
TEST_F(Creation, StoppedWhileTheSoundConvertsLeavesNoPackage)
{
    // Long enough that its conversion (resampled, in one go on the thread) is still under way once the package
    // is made.
    const fs::path longSon = scratch() / "long.wav";
    orvtest::ToneSpec tonalite;
    tonalite.seconds = 240.0;
    tonalite.sampleRate = 22050;
    orvtest::writeWavTone(longSon, tonalite);
    WinOpen& w = preparer(longSon, true);
    ASSERT_TRUE(w.demarrerThread(QStringLiteral("convertSon")));
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return w.paquetPrepare && w.convertSon.State() != fw::Thread::NotRunning; }, 20s));
    EXPECT_TRUE(fs::is_regular_file(package / "base"));
    EXPECT_TRUE(fs::is_regular_file(package / "Quicklook/Thumbnail.jpg"));
    w.convertSon.Kill();
    EXPECT_FALSE(w.paquetPrepare);
    EXPECT_FALSE(fs::exists(package));
    EXPECT_FALSE(fs::exists(tempAiff()));
    EXPECT_FALSE(atteint);
    EXPECT_EQ(w.creationProjet.State(), fw::Thread::NotRunning);

    // The name is free again and its lock let go: the same package is made from the short tone.
    WinOpen& w2 = preparer(ton, true);
    ASSERT_TRUE(lancer(w2, "convertSon"));
    EXPECT_TRUE(atteint) << dernierMessage().toStdString();
    EXPECT_TRUE(fs::is_regular_file(package / "SONS/projetSon.aif"));
}

TEST_F(Creation, FailureInsideCreationRemovesTheHalfBuiltPackage)
{
    const fs::path texte = scratch() / "pas-un-film.mov";
    std::ofstream(texte) << "rien";
    struct Cas {
        const char* nom;
        const char* paquet;  // package name
        bool importer;
        bool aiffPret;       // the working AIFF exists
        fs::path son;        // the chosen file
        QString message;
    };
    const Cas cas[] = {
        // Read in place, the chosen file is no movie: found once the whole package was made.
        {"film illisible", "Essai.orvalune", false, true, texte,
         erreurs::message(tradErreurs::TcreationImpossible(), q(texte), tradErreurs::TpasUnSon())},
        // Imported, the working AIFF is gone: the copy into SONS fails.
        {"copie impossible", "Essai.orvalune", true, false, ton,
         erreurs::message(tradErreurs::TcreationImpossible(), q(tempAiff()), tradErreurs::Tintrouvable())},
        // A name no package may carry, refused before anything is made.
        {"nom refuse", "l'essai.orvalune", true, true, ton, tradWinOpen::TalertNom()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::DialogService::reset();
        atteint = false;
        package = scratch() / c.paquet;
        WinOpen& w = preparer(c.son, c.importer);
        w.ftemp = DataFolders::dossierTemporaire().Child(DataFolders::kSonProjet);
        if (c.aiffPret) ASSERT_TRUE(fw::convertSoundToAiff(q(ton), w.ftemp.NativePath()));
        else fs::remove(tempAiff());
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        ASSERT_TRUE(lancer(w, "creationProjet"));
        EXPECT_FALSE(atteint);
        EXPECT_EQ(dernierMessage(), c.message);
        EXPECT_FALSE(fs::exists(package));
        EXPECT_FALSE(fs::exists(tempAiff()));
        EXPECT_FALSE(app().m);
        EXPECT_FALSE(w.readFile);
        ASSERT_TRUE(app().dbProjet);
        EXPECT_FALSE(app().dbProjet->IsConnected());
        EXPECT_FALSE(app().CheminProjet.IsValid());
        EXPECT_EQ(w.PagePanel1.Value(), 0);
        EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
        auto rs = app().dbPref->SQLSelect(QStringLiteral("select count(*) from fichiers"));
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->IdxField(1).IntegerValue(), 0);
    }
}

// A disk that fills while the package is made (a file size limit stands in for it): the creation says the disk
// is full, with the file it could not write, and leaves nothing of the package.
TEST_F(Creation, AFullDiskIsSaidWithTheFileThatCouldNotBeWritten)
{
    const struct {
        const char* nom;
        rlim_t octets;
        fs::path fichier;
    } cas[] = {
        {"package info", 4, package / "Contents" / "PkgInfo"},
        {"thumbnail", 64, package / "Quicklook" / "Thumbnail.jpg"},
        {"base", 40000, package / "base"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::DialogService::reset();
        atteint = false;
        WinOpen& w = preparer(ton, true);
        w.ftemp = DataFolders::dossierTemporaire().Child(DataFolders::kSonProjet);
        ASSERT_TRUE(fw::convertSoundToAiff(q(ton), w.ftemp.NativePath()));
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        bool fini = false;
        {
            orvtest::DisquePlein plein(c.octets);
            ASSERT_TRUE(plein.ok());
            fini = lancer(w, "creationProjet");
        }
        ASSERT_TRUE(fini);
        EXPECT_FALSE(atteint);
        EXPECT_EQ(dernierMessage(), erreurs::message(tradErreurs::TcreationImpossible(), q(c.fichier), tradErreurs::TdisquePlein()));
        EXPECT_FALSE(fs::exists(package));
        EXPECT_EQ(w.PagePanel1.Value(), 0);
    }
}

// ---- The name of a package.

TEST(NomProjet, RefusesWhatAPackageNameCanNotHold)
{
    using R = NomProjet::Refus;
    const struct {
        QString nom;
        R attendu;
    } cas[] = {
        {QStringLiteral("Nouveau projet.orvalune"), R::Aucun},
        {QString::fromUtf8("Étude n°2 — Ravel.orvalune"), R::Aucun},
        {QStringLiteral(".cache"), R::Aucun},
        {QStringLiteral("l'essai"), R::Caractere},
        {QStringLiteral("a/b"), R::Caractere},
        {QStringLiteral("a\\b"), R::Caractere},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), R::Caractere},
        {QStringLiteral("."), R::Reserve},
        {QStringLiteral(".."), R::Reserve},
        {QString(), R::Vide},
    };
    for (const auto& c : cas) EXPECT_EQ(NomProjet::verifier(c.nom), c.attendu) << c.nom.toStdString();

    EXPECT_EQ(NomProjet::nomCourt(QStringLiteral("Essai.v2.orvalune")), QStringLiteral("Essai"));
    EXPECT_EQ(NomProjet::nomCourt(QStringLiteral("Essai")), QStringLiteral("Essai"));
}

}  // namespace
