// Creations the program did not survive, as a kill leaves them: before the first commit, a half-made folder
// that the next start removes; during the waveform steps, a listed project with a short waveform file, no
// waveform picture and its placeholder rows, which opening from the recent-projects menu finishes; of an ML
// Annotation import, whatever state the kill left the package and the item it replaces in, which the next start
// puts right.

#include "support/ProjectFixtures.h"
#include "support/Enfants.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "support/programme/CommeMain.h"
#include "app/App.h"
#include "app/SignauxArret.h"
#include "app/StartupHooks.h"
#include "stores/CreationInterrompue.h"
#include "stores/DataFolders.h"
#include "stores/Erreurs.h"
#include "mainwindow/WinGen.h"
#include "model/Waveform.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FileLock.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using orvtest::info;
using orvtest::q;

// The single record an older version kept, judged by the id it holds when no lock is beside it.
fs::path ancienRecord() { return DataFolders::dossierDonnees().path() / "creation-en-cours"; }

class CreationInterrompueTest : public orvtest::ProgrammeTest {
protected:
    static App& demarrer() { return demarrerProgramme(); }
};

TEST_F(CreationInterrompueTest, TheNextStartRemovesAFolderLeftBeforeTheFirstCommit)
{
    // Killed while the tables were written: the folders, an uncommitted base and its journal, the record.
    const fs::path coupe = scratch() / "Coupe.orvalune";
    for (const char* d : {"Contents", "SONS/1", "IMAGES", "TEMP", "VIDEO", "MEDIAS", "Quicklook"})
        fs::create_directories(coupe / d);
    std::ofstream(coupe / "Contents" / "PkgInfo") << "????????";
    std::ofstream(coupe / "base");
    std::ofstream(coupe / "base-journal") << "journal";
    CreationInterrompue::marquer(fw::FolderItem(coupe));
    ASSERT_TRUE(fs::exists(CreationInterrompue::fichier().path()));

    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    demarrer();
    ASSERT_TRUE(WinOpen::isOpen() && WinOpen::instance().Visible());
    EXPECT_FALSE(fs::exists(coupe));
    EXPECT_TRUE(CreationInterrompue::enregistrements().empty());
    ASSERT_EQ(fw::DialogService::history().size(), 1u) << "said once";
    EXPECT_EQ(fw::DialogService::history()[0].text,
              erreurs::message(tradErreurs::TcreationInterrompue(), q(coupe), tradErreurs::TcreationRetiree()));
    App::destroy();
    fw::DialogService::reset();

    // A recorded folder that holds anything else, or a committed project, is left as it is.
    const fs::path autre = scratch() / "Autre.orvalune";
    fs::create_directories(autre / "SONS");
    std::ofstream(autre / "mes notes.txt") << "a moi";
    const fs::path engage = scratch() / "Engage.orvalune";
    fs::create_directories(engage);
    {
        fw::Database db(engage / "base");
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.SQLExecute("create table info (id integer, valeur varchar); insert into info values (1, '1')"));
        db.Commit();
    }
    for (const fs::path& p : {autre, engage}) {
        CreationInterrompue::marquer(fw::FolderItem(p));
        demarrer();
        EXPECT_TRUE(fs::exists(p)) << p;
        EXPECT_TRUE(CreationInterrompue::enregistrements().empty());
        App::destroy();
    }

    // A creation another run of the program is making now (its process alive) is left alone, record and all.
    fs::create_directories(coupe / "SONS");
    std::ofstream(ancienRecord()) << "1\n" << coupe.string();
    demarrer();
    EXPECT_TRUE(fs::exists(coupe));
    EXPECT_TRUE(fs::exists(ancienRecord()));
}

// Records of several runs at once, each dealt with on its own: the one whose run is alive (its lock held) stays
// with its folder; the one of a run that is gone has its half-made folder removed, said once; a lock or a record
// half written that a run killed left without its record goes, unless a live run holds it.
TEST_F(CreationInterrompueTest, EachRunsRecordIsDealtWithOnItsOwn)
{
    const fs::path donnees = DataFolders::dossierDonnees().path();
    fs::create_directories(donnees);
    const auto dossierCoupe = [&](const char* nom) {
        const fs::path p = scratch() / nom;
        fs::create_directories(p / "SONS");
        std::ofstream(p / "base");
        return p;
    };
    const fs::path vivant = dossierCoupe("Vivant.orvalune"), parti = dossierCoupe("Parti.orvalune");
    std::ofstream(donnees / "creation-en-cours-4242-1") << "4242\n" << vivant.string();
    const auto tenu = fw::FileLock::tryLock(donnees / "creation-en-cours-4242-1.verrou");
    ASSERT_TRUE(tenu);
    std::ofstream(donnees / "creation-en-cours-4243-1") << "4243\n" << parti.string();
    { const auto lache = fw::FileLock::tryLock(donnees / "creation-en-cours-4243-1.verrou"); }
    // Left by runs killed between their lock and their record: one gone, one alive.
    { const auto lache = fw::FileLock::tryLock(donnees / "creation-en-cours-4244-1.verrou"); }
    std::ofstream(donnees / "creation-en-cours-4244-1.neuf") << "4244\n";
    const auto tenuSansRecord = fw::FileLock::tryLock(donnees / "creation-en-cours-4245-1.verrou");
    ASSERT_TRUE(tenuSansRecord);

    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    demarrer();
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_EQ(fw::DialogService::history()[0].text,
              erreurs::message(tradErreurs::TcreationInterrompue(), q(parti), tradErreurs::TcreationRetiree()));
    EXPECT_FALSE(fs::exists(parti));
    EXPECT_TRUE(fs::exists(vivant / "base"));
    const std::vector<fw::FolderItem> restent = CreationInterrompue::enregistrements();
    ASSERT_EQ(restent.size(), 1u);
    EXPECT_EQ(restent[0].path(), donnees / "creation-en-cours-4242-1");
    EXPECT_TRUE(fs::exists(donnees / "creation-en-cours-4242-1.verrou"));
    EXPECT_FALSE(fs::exists(donnees / "creation-en-cours-4243-1.verrou"));
    EXPECT_FALSE(fs::exists(donnees / "creation-en-cours-4244-1.verrou"));
    EXPECT_FALSE(fs::exists(donnees / "creation-en-cours-4244-1.neuf"));
    EXPECT_TRUE(fs::exists(donnees / "creation-en-cours-4245-1.verrou"));

    // This run's own creations meanwhile have records of their own, beside the live one.
    CreationInterrompue::marquer(fw::FolderItem(scratch() / "Neuf.orvalune"));
    EXPECT_EQ(CreationInterrompue::enregistrements().size(), 2u);
    CreationInterrompue::effacer();
    ASSERT_EQ(CreationInterrompue::enregistrements().size(), 1u);
    EXPECT_EQ(CreationInterrompue::enregistrements()[0].path(), donnees / "creation-en-cours-4242-1");
}

// Two programs at once the other way round: while this one has a creation under way (its record held), a second
// one's creation is killed before its commit. Each kept its record: this one's end takes only its own away, and
// the next start removes the second one's half-made folder and says so.
TEST_F(CreationInterrompueTest, ACreationKilledWhileAnotherProgramCreatesIsFoundAtTheNextStart)
{
    demarrer();
    App::destroy();
    const fs::path ici = scratch() / "Ici.orvalune";
    CreationInterrompue::marquer(fw::FolderItem(ici));
    const fs::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton, {.seconds = 2.0});
    const fs::path coupe = scratch() / "Coupe.orvalune";
    const orvtest::FinEnfant tue = orvtest::lancerEnfant(
        "creationTueeAvantSonCommit", {{QStringLiteral("ORVTEST_PAQUET"), q(coupe)}, {QStringLiteral("ORVTEST_SON"), q(ton)}});
    ASSERT_TRUE(tue.fini && tue.crash) << tue.code << tue.erreurs.toStdString();
    ASSERT_TRUE(fs::exists(coupe / "base")) << tue.erreurs.toStdString();
    ASSERT_EQ(CreationInterrompue::enregistrements().size(), 2u);
    CreationInterrompue::effacer();
    ASSERT_EQ(CreationInterrompue::enregistrements().size(), 1u) << "the second program's record stays";

    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    demarrer();
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_EQ(fw::DialogService::history()[0].text,
              erreurs::message(tradErreurs::TcreationInterrompue(), q(coupe), tradErreurs::TcreationRetiree()));
    EXPECT_FALSE(fs::exists(coupe));
    EXPECT_TRUE(CreationInterrompue::enregistrements().empty());
}

TEST_F(CreationInterrompueTest, AProjectStoppedInItsWaveformStepsIsFinishedWhenOpened)
{
    demarrer();
    const fs::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton, {.seconds = 3.0});
    const fs::path package = scratch() / "Coupure.orvalune";

    // The creation as the sound-choice page starts it, stopped after a third of its waveform file (written
    // ahead, with the small picture, as the sound was converted).
    WinOpen& w = orvtest::choisirSon(package, ton, true);
    bool arrete = false;
    w.creationWF.Event_Run = [&] {
        ASSERT_TRUE(w.fichierWFAvance.valid() && w.imagesAvance.valid());
        ASSERT_TRUE(fw::await(w.fichierWFAvance).ok);
        fw::await(w.imagesAvance);
        fs::resize_file(package / "SONS" / "projetSon.wf", fs::file_size(package / "SONS" / "projetSon.wf") / 3 + 5);
        arrete = true;
    };
    ASSERT_NO_FATAL_FAILURE(orvtest::lancerCreation(w));
    ASSERT_TRUE(orvtest::runUntil([&] { return arrete; }, 30s));
    ASSERT_TRUE(orvtest::runUntil([&] { return w.creationWF.State() == fw::Thread::NotRunning; }, 5s));
    {
        fw::Database base(package / "base");
        ASSERT_TRUE(base.Connect());
        EXPECT_EQ(info(base, 3), QStringLiteral("false"));
        EXPECT_EQ(info(base, 40), QStringLiteral("0"));
        EXPECT_EQ(info(base, 98), QStringLiteral("<none>"));
    }
    // The small picture, saved ahead, does not make it complete.
    EXPECT_TRUE(fs::exists(package / "SONS" / "projetSon.pct"));
    // What the kill leaves of the run: nothing of it in memory, the package on disk, listed.
    App::destroy();
    EXPECT_TRUE(orvtest::runPosted());

    App& b = demarrer();
    fw::MenuItem menu;
    ASSERT_TRUE(projet::construireMenuRecents(menu));
    ASSERT_EQ(menu.Count(), 1);
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Coupure")));
    ASSERT_TRUE(orvtest::runUntil([&] { return b.chargement && !WinOpen::isOpen(); }, 30s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    EXPECT_TRUE(fw::DialogService::history().empty());
    ASSERT_TRUE(WinGen::isOpen());

    fw::Database& db = *b.dbProjet;
    EXPECT_EQ(info(db, 3), QStringLiteral("true"));
    EXPECT_NEAR(fw::Val(info(db, 2)), 3.0, 0.05);
    EXPECT_EQ(info(db, 4), info(db, 2));
    EXPECT_EQ(info(db, 98), QString());
    const int dernier = fw::toInt(fw::Val(info(db, 40)));
    EXPECT_EQ(dernier, 3 * 44100 / 36 - 1);
    EXPECT_EQ(b.longueurMax, dernier);
    EXPECT_EQ(fs::file_size(package / "SONS" / "projetSon.wf"), std::uintmax_t(dernier + 1) * 12);
    ASSERT_TRUE(b.mPictureSimple);
    EXPECT_EQ(b.mPictureSimple->Width(), 1773);
}

// The program as main starts it makes the project ORVTEST_PAQUET from the sound ORVTEST_SON through the
// sound-choice page and is killed while its tables are written, before their commit.
ORVTEST_ENFANT(creationTueeAvantSonCommit)
{
    orvtest::sansSonNiBoites();
    orvtest::demarrerCommeMain();
    const fs::path paquet = qEnvironmentVariable("ORVTEST_PAQUET").toStdString();
    WinOpen& w = orvtest::choisirSon(paquet, qEnvironmentVariable("ORVTEST_SON").toStdString(), true);
    // Killed inside the creation's own step, where its bar reaches its end among the tables, before their
    // commit: a check between the step's slices could come only after the commit (a busy machine's slices).
    QObject::connect(w.ProgressBar1.bar(), &QProgressBar::valueChanged, [&](int v) {
        if (v == w.ProgressBar1.Maximum() && v > 0 && fs::exists(paquet / "base") && CreationInterrompue::fichier().Exists())
            std::raise(SIGKILL);
    });
    orvtest::lancerCreation(w);
    // Not killed: the step ended (or never began) first; the test then fails at once, not at its limit.
    bool commencee = false;
    const auto finie = [&] {
        commencee = commencee || w.creationProjet.State() != fw::Thread::NotRunning;
        return (commencee && w.creationProjet.State() == fw::Thread::NotRunning) || WinGen::isOpen();
    };
    orvtest::runUntil(finie, 60s);
    return 3;
}

// The program as main starts it makes a project from the movie ORVTEST_FILM through the movie page (its sound
// kept, the movie copied into the package) and is killed while the copy grows in VIDEO.
ORVTEST_ENFANT(filmTueDansSaCopie)
{
    orvtest::sansSonNiBoites();
    orvtest::demarrerCommeMain();
    WinOpen& w = WinOpen::instance();
    const fs::path paquet = qEnvironmentVariable("ORVTEST_PAQUET").toStdString();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(paquet));
    orvtest::cliquerSur(w.BevelButton18.widget());
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(qEnvironmentVariable("ORVTEST_FILM").toStdString()));
    orvtest::cliquerSur(w.BevelButton15.widget());
    if (!w.BevelButton17.Enabled()) return 2;
    orvtest::cliquerSur(w.BevelButton17.widget());
    const auto copieEnCours = [&] {
        std::error_code ec;
        if (w.video.State() == fw::Thread::NotRunning) return false;
        for (fs::directory_iterator it(paquet / "VIDEO", ec), fin; !ec && it != fin; it.increment(ec))
            if (it->is_regular_file(ec) && it->file_size(ec) > 0) return true;
        return false;
    };
    // Caught under way, or the step seen over (the test then fails at once, not at its limit).
    const auto fini = [] { return WinGen::isOpen() && WinGen::instance().Visible(); };
    if (!orvtest::runUntil([&] { return copieEnCours() || fini(); }, 60s) || !copieEnCours()) return 3;
    std::raise(SIGKILL);
    return 4;
}

namespace {

std::string contenu(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A project folder whose base has row 3 at `ligne3` (a committed project), with a mark file of its own.
void projet(const fs::path& p, const char* ligne3, const char* marque)
{
    fs::create_directories(p / "SONS");
    fw::Database db(p / "base");
    ASSERT_TRUE(db.CreateDatabaseFile());
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("create table info (id integer, valeur varchar); insert into info values "
                                             "(3, '%1')").arg(QLatin1String(ligne3))));
    db.Commit();
    std::ofstream(p / "SONS" / "marque") << marque;
}

}  // namespace

// What a kill leaves of a replacing import, and what the next start makes of it: the old project ("ancien")
// back under its name whenever it was moved aside, what held the name in its place kept beside it unless it
// was only the creation's empty start, the old one gone only once the import was whole, and never left hidden
// (kept in sight beside the name that something else holds); told once.
TEST_F(CreationInterrompueTest, TheNextStartPutsBackWhatAReplacingImportMovedAside)
{
    const fs::path dossier = scratch() / "Analyses";
    const fs::path nom = dossier / "Messe";
    const fs::path cote = dossier / ".Messe.remplace-1";
    const fs::path inacheve = dossier / "Messe.inacheve-1";
    const fs::path ancien = dossier / "Messe.ancien-1";
    struct Cas {
        const char* etat;
        std::function<void()> laisser;  // the files as the kill left them
        bool remplace;                  // the record names the item moved aside
        const char* sousLeNom;          // the mark of what the name holds after the start ("" nothing)
        const char* aCote;              // of what stays at .Messe.inacheve-1 ("" nothing)
        bool remplaceReste;             // .Messe.remplace-1 is still there
        QString dit;                    // in the message ("" no message)
        bool demiRetire = false;        // the half-import removed once the old project is back, and said
    };
    const QString remis = tradErreurs::TmlaRemis();
    const QString misDeCote = tradErreurs::TmlaMisDeCote().arg(QStringLiteral("Messe.inacheve-1"));
    const Cas cas[] = {
        // Killed before the move: the name holds the user's project, which an older version left with row 3
        // "false"; it is no half-made one.
        {"before the move", [&] { projet(nom, "false", "ancien"); }, true, "ancien", "", false, QString()},
        {"after the move", [&] { projet(cote, "true", "ancien"); }, true, "ancien", "", false, remis},
        {"the package begun",
         [&] {
             projet(cote, "true", "ancien");
             fs::create_directories(nom / "SONS");
             std::ofstream(nom / "base");
         },
         true, "ancien", "", false, remis},
        {"half imported",
         [&] {
             projet(cote, "true", "ancien");
             projet(nom, "importation", "nouveau");
         },
         true, "ancien", "", false, remis, true},
        {"made, not imported",
         [&] {
             projet(cote, "true", "ancien");
             projet(nom, "false", "nouveau");
         },
         true, "ancien", "", false, remis, true},
        {"imported whole",
         [&] {
             projet(cote, "true", "ancien");
             projet(nom, "true", "nouveau");
         },
         true, "nouveau", "", false, QString()},
        {"half imported, nothing replaced", [&] { projet(nom, "importation", "nouveau"); }, false, "", "nouveau", false,
         misDeCote},
        {"the name taken by a file",
         [&] {
             projet(cote, "true", "ancien");
             std::ofstream(nom) << "autre";
         },
         true, "", "", false, tradErreurs::TmlaNonRemis().arg(QStringLiteral("Messe.ancien-1"))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.etat);
        for (const fs::path& p : {nom, cote, inacheve, ancien}) fs::remove_all(p);
        fs::create_directories(dossier);
        c.laisser();
        CreationInterrompue::marquer(fw::FolderItem(nom), true, c.remplace ? fw::FolderItem(cote) : fw::FolderItem());

        fw::DialogService::reset();
        if (!c.dit.isEmpty()) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        demarrer();
        ASSERT_EQ(fw::DialogService::history().size(), c.dit.isEmpty() ? 0u : 1u);
        if (!c.dit.isEmpty()) {
            const QString avis = fw::DialogService::history()[0].text;
            EXPECT_TRUE(avis.startsWith(tradErreurs::TmlaInterrompue()) && avis.contains(c.dit)) << avis.toStdString();
            if (*c.aCote) {
                EXPECT_TRUE(avis.contains(misDeCote)) << avis.toStdString();
            }
            EXPECT_EQ(avis.contains(tradErreurs::TmlaDemiRetire()), c.demiRetire) << avis.toStdString();
        }
        EXPECT_EQ(contenu(nom / "SONS" / "marque"), std::string(c.sousLeNom));
        EXPECT_EQ(contenu(inacheve / "SONS" / "marque"), std::string(c.aCote));
        EXPECT_EQ(fs::exists(cote), c.remplaceReste);
        EXPECT_TRUE(CreationInterrompue::enregistrements().empty());
        App::destroy();
    }
    EXPECT_EQ(contenu(nom), "autre") << "the file that took the name (the last case) is left as it is";
    EXPECT_EQ(contenu(ancien / "SONS" / "marque"), "ancien") << "and the old project kept in sight beside it";

    // A record whose item moved aside is not beside the package, nor under the name an import gives, moves
    // nothing.
    for (const fs::path& p : {nom, cote, inacheve, ancien}) fs::remove_all(p);
    const fs::path ailleurs = scratch() / "Ailleurs";
    projet(ailleurs, "true", "ailleurs");
    CreationInterrompue::marquer(fw::FolderItem(nom), true, fw::FolderItem(ailleurs));
    fw::DialogService::reset();
    demarrer();
    EXPECT_TRUE(fw::DialogService::history().empty());
    EXPECT_EQ(contenu(ailleurs / "SONS" / "marque"), "ailleurs");
    EXPECT_FALSE(fs::exists(nom));
    App::destroy();

    // The recorded id taken by a live process (pid 1, as after a restart of the computer): while another run
    // holds the record's lock the record stays; once nothing holds it, the run is known gone and the old
    // project comes back, said once.
    projet(cote, "true", "ancien");
    const auto ecrireRecord = [&] {
        std::ofstream(ancienRecord())
            << "1\n" << nom.string() << "\nimportation\nremplace:" << cote.string();
    };
    ecrireRecord();
    {
        const auto tenu = fw::FileLock::tryLock(CreationInterrompue::verrouDe(ancienRecord()).path());
        ASSERT_TRUE(tenu);
        fw::DialogService::reset();
        demarrer();
        EXPECT_TRUE(fw::DialogService::history().empty());
        EXPECT_TRUE(fs::exists(cote));
        EXPECT_TRUE(fs::exists(ancienRecord()));
        App::destroy();
    }
    ASSERT_TRUE(fs::exists(CreationInterrompue::verrouDe(ancienRecord()).path())) << "left as a killed run leaves it";
    fw::DialogService::reset();
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    demarrer();
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_TRUE(fw::DialogService::history()[0].text.contains(remis)) << fw::DialogService::history()[0].text.toStdString();
    EXPECT_EQ(contenu(nom / "SONS" / "marque"), "ancien");
    EXPECT_FALSE(fs::exists(cote));
    EXPECT_TRUE(CreationInterrompue::enregistrements().empty());
    EXPECT_FALSE(fs::exists(CreationInterrompue::verrouDe(ancienRecord()).path()));
}

// A termination signal (a logout) while the start's notice of an interrupted creation is on screen ends the run
// at once, as a quit does, the notice going with it.
TEST_F(CreationInterrompueTest, ATerminationSignalWhileTheStartsNoticeIsUpEndsTheRun)
{
    const fs::path coupe = scratch() / "Coupe.orvalune";
    fs::create_directories(coupe / "SONS");
    CreationInterrompue::marquer(fw::FolderItem(coupe));
    fw::DialogService::setTestMode(false);
    ASSERT_TRUE(SignauxArret::installer());
    App& a = App::create();
    const QObject filet;
    bool vue = false;
    QTimer veille;
    veille.setInterval(10);
    QObject::connect(&veille, &QTimer::timeout, &filet, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (vue || !boite || !boite->isVisible() || !boite->text().contains(tradErreurs::TcreationRetiree())) return;
        vue = true;
        std::raise(SIGTERM);
    });
    veille.start();
    QTimer::singleShot(0, &filet, [&] { a.Event_Open(); });
    QTimer::singleShot(20000, &filet, [] { QCoreApplication::exit(3); });
    const int fin = QCoreApplication::exec();
    SignauxArret::retirer();
    fw::DialogService::setTestMode(std::nullopt);
    EXPECT_TRUE(vue);
    EXPECT_EQ(fin, 0) << "ended by the signal, not by the test's limit";
    EXPECT_TRUE(a.isClosed());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

namespace {

// A movie's project killed while its movie is copied in is no project yet: the next start removes what was made
// and says so once, as for a creation killed before its first commit (also when the start is asked to open it);
// the movie of the user's stays as it was.
TEST_F(CreationInterrompueTest, AMovieProjectKilledInItsMovieStepIsRemovedAtTheNextStart)
{
    // Many small pictures: a copy long enough, packet by packet, to be caught under way.
    const fs::path film = scratch() / "film.mp4";
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=96x64:rate=100",
                                            "-f", "lavfi", "-i", "sine=frequency=440", "-t", "60", "-c:v", "mpeg4",
                                            "-c:a", "aac", q(film)});
    ASSERT_TRUE(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    const auto taille = fs::file_size(film);
    const fs::path paquet = scratch() / "Film.orvalune";
    const orvtest::FinEnfant tue = orvtest::lancerEnfant(
        "filmTueDansSaCopie", {{QStringLiteral("ORVTEST_PAQUET"), q(paquet)}, {QStringLiteral("ORVTEST_FILM"), q(film)}});
    ASSERT_TRUE(tue.fini && tue.crash) << tue.code << tue.erreurs.toStdString();
    ASSERT_TRUE(fs::exists(paquet / "base"));
    {
        fw::Database base(paquet / "base");
        ASSERT_TRUE(base.Connect());
        EXPECT_EQ(info(base, 3), QStringLiteral("false")) << "committed, and not marked whole";
    }

    // The package given to open as the start's argument, as the desktop or a command line gives it: the start
    // says what became of it, once, and has nothing more to say of it.
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    App& a = demarrer();
    a.Event_OpenDocument(fw::FolderItem(q(paquet) + QLatin1Char('/')));
    EXPECT_TRUE(orvtest::runPosted());
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_EQ(fw::DialogService::history()[0].text,
              erreurs::message(tradErreurs::TcreationInterrompue(), q(paquet), tradErreurs::TcreationRetiree()));
    EXPECT_FALSE(fs::exists(paquet));
    EXPECT_TRUE(CreationInterrompue::enregistrements().empty());
    fw::MenuItem menu;
    EXPECT_FALSE(projet::construireMenuRecents(menu) && menu.Count() > 0) << "nothing listed to open";
    EXPECT_EQ(fs::file_size(film), taille);
    App::destroy();

    // Said once.
    fw::DialogService::reset();
    demarrer();
    EXPECT_TRUE(fw::DialogService::history().empty());
}

}  // namespace
