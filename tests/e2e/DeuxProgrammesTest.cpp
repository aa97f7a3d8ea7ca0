// One project, two programs: while the program that made a project holds it open, a second program started as
// main starts it and asked by the desktop to open the same package is refused with a message naming the holder,
// opens nothing, is asked about no crash, and its quit leaves the first one's undo history alone; every edit of
// the first is in base afterwards (read by the sqlite3 program). A lock left by a program that is gone is taken.

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "support/programme/CommeMain.h"
#include "app/App.h"
#include "app/StartupHooks.h"
#include "mainwindow/WinGen.h"
#include "model/Historique.h"
#include "startwindow/WinOpen.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSysInfo>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <thread>

#include <pwd.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The second program: started as main starts it, it is asked by the desktop to open ORVTEST_PAQUET, answers
// the one message it may get, and quits from the File menu's way (having opened it, once the file ORVTEST_FIN
// exists, when that is given). It prints what it met, one item a line.
ORVTEST_ENFANT(ouvrirPaquet)
{
    orvtest::sansSonNiBoites();
    App& a = orvtest::demarrerCommeMain();
    const bool crash = a.dernierLancementInterrompu();
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    a.Event_OpenDocument(fw::FolderItem(qEnvironmentVariable("ORVTEST_PAQUET")));
    // Until the main window has fully appeared (its crash question would come in that same tick), or a message
    // came instead.
    orvtest::runUntil(
        [] {
            return fw::DialogService::lastRecord() || (WinGen::isOpen() && WinGen::instance().Visible() &&
                                                       WinGen::instance().Opacity() >= 1.0 && !WinOpen::isOpen());
        },
        30s);
    const bool ouvert = WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen();
    const fw::DialogRecord* r = fw::DialogService::lastRecord();
    QString message = r ? r->text : QString();
    message.replace(QChar(13), QLatin1Char('|'));
    std::printf("crash=%d\nouvert=%d\nsans reponse=%d\nmessage=%s\n", int(crash), int(ouvert),
                fw::DialogService::unansweredCount(), message.toUtf8().constData());
    std::fflush(stdout);
    if (const QString fin = qEnvironmentVariable("ORVTEST_FIN"); ouvert && !fin.isEmpty())
        orvtest::runUntil([&] { return fs::exists(fin.toStdString()); }, 120s);
    a.Quit(true);
    App::destroy();
    return 0;
}

class DeuxProgrammes : public orvtest::ProgrammeTest {
protected:
    static QByteArray lire(const fs::path& f)
    {
        std::ifstream in(f, std::ios::binary);
        return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static QString sqlite(const fs::path& base, const QString& sql)
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {orvtest::q(base), sql});
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static int instantanes(const fs::path& temp)
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(temp)) n += e.is_regular_file();
        return n;
    }
    static void deposerRectangle(WinGen& g, int x, int y)
    {
        const double z = g.facteurZoom();
        fw::DragItem outil;
        outil.setRawData("creationAnno", "2");
        ASSERT_GE(fw::deliverDrop(g.cPlan, outil, int(std::ceil(x * z)), int(std::ceil(y * z))), 0);
    }
};

TEST_F(DeuxProgrammes, LeSecondEstRefuseEtRienDuPremierNeSePerd)
{
    const fs::path paquet = scratch() / "Partagé";
    int premier = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(paquet, premier));
    WinGen& g = WinGen::instance();
    const QByteArray verrou = lire(paquet / ".verrou");
    EXPECT_TRUE(verrou.startsWith(QByteArray::number(qint64(::getpid())) + '\n')) << verrou.toStdString();
    const int historique = instantanes(paquet / "TEMP");
    ASSERT_GE(historique, 1);

    const orvtest::FinEnfant second = orvtest::lancerEnfant(
        "ouvrirPaquet", {{QStringLiteral("ORVTEST_PAQUET"), orvtest::q(paquet)}});
    ASSERT_TRUE(second.fini && !second.crash && second.code == 0) << second.erreurs.toStdString();
    const QString sortie = QString::fromUtf8(second.sortie);
    EXPECT_TRUE(sortie.contains("crash=0")) << "the first program's run is no crash";
    EXPECT_TRUE(sortie.contains("ouvert=0"));
    EXPECT_TRUE(sortie.contains("sans reponse=0")) << sortie.toStdString();
    const QString attendu = QStringLiteral("message=Le projet ne peut être ouvert.||") + orvtest::q(paquet) +
                            QStringLiteral("|Il est déjà ouvert dans Orvalune par « ");
    EXPECT_TRUE(sortie.contains(attendu)) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("» sur l'ordinateur « %1 » (processus %2)")
                                    .arg(QSysInfo::machineHostName())
                                    .arg(::getpid())))
        << sortie.toStdString();

    // The first program goes on: its history is whole, a new edit is stored and undone.
    EXPECT_EQ(instantanes(paquet / "TEMP"), historique) << "the second one's quit emptied no history";
    EXPECT_EQ(lire(paquet / ".verrou"), verrou);
    ASSERT_NO_FATAL_FAILURE(deposerRectangle(g, 300, 200));
    ASSERT_NO_FATAL_FAILURE(deposerRectangle(g, 400, 260));
    EXPECT_EQ(sqlite(paquet / "base", "select count(*) from d1"), "3");
    ASSERT_TRUE(historique::historiqueRetour());
    EXPECT_EQ(sqlite(paquet / "base", "select count(*) from d1"), "2");

    app().Quit(true);
    EXPECT_EQ(sqlite(paquet / "base", "select count(*) from d1"), "2");
    EXPECT_EQ(sqlite(paquet / "base", QStringLiteral("select count(*) from d1 where id=%1").arg(premier)), "1");
    EXPECT_FALSE(fs::exists(paquet / ".verrou")) << "the close lets the package go";
}

// Two programs asked to open one package at nearly the same time, whichever starts first: one opens it, and the
// other, wherever its start meets the first one's (its lock just made, its words being written), says who holds
// it, by name, computer and process, every time.
TEST_F(DeuxProgrammes, DeuxOuverturesPresqueEnsembleLaSecondeDitToujoursQuiTient)
{
    const fs::path paquet = scratch() / "Ensemble";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    app().Quit(true);
    App::destroy();
    const fs::path fin = scratch() / "fin";
    const passwd* moi = ::getpwuid(::getuid());
    ASSERT_TRUE(moi);
    const std::map<QString, QString> env{{QStringLiteral("ORVTEST_PAQUET"), orvtest::q(paquet)},
                                         {QStringLiteral("ORVTEST_FIN"), orvtest::q(fin)}};
    for (const int ecart : {0, 0, 20, 50, 50, 50, 100}) {
        SCOPED_TRACE("started " + std::to_string(ecart) + " ms apart");
        fs::remove(fin);
        const std::unique_ptr<QProcess> premier = orvtest::demarrerEnfant("ouvrirPaquet", env);
        ASSERT_TRUE(premier);
        // The time between the two starts is what is tried, not a wait for something.
        std::this_thread::sleep_for(std::chrono::milliseconds(ecart));
        const std::unique_ptr<QProcess> second = orvtest::demarrerEnfant("ouvrirPaquet", env);
        ASSERT_TRUE(second);
        // The one refused ends of itself; the other holds the project until told.
        const auto fini = [](QProcess& p) { return p.state() == QProcess::NotRunning; };
        const auto limite = std::chrono::steady_clock::now() + 120s;
        while (!fini(*premier) && !fini(*second) && std::chrono::steady_clock::now() < limite) {
            premier->waitForFinished(20);
            second->waitForFinished(20);
        }
        QProcess& refuse = fini(*premier) ? *premier : *second;
        QProcess& tient = &refuse == premier.get() ? *second : *premier;
        const qint64 pidTient = tient.processId();
        const orvtest::FinEnfant r = orvtest::attendreEnfant(refuse);
        std::ofstream(fin) << "fin";
        const orvtest::FinEnfant t = orvtest::attendreEnfant(tient);
        ASSERT_TRUE(r.fini && !r.crash && r.code == 0) << r.code << r.erreurs.toStdString();
        ASSERT_TRUE(t.fini && !t.crash && t.code == 0) << t.code << t.erreurs.toStdString();
        const QString sortie = QString::fromUtf8(r.sortie);
        EXPECT_TRUE(QString::fromUtf8(t.sortie).contains("ouvert=1")) << t.sortie.toStdString();
        EXPECT_TRUE(sortie.contains("ouvert=0")) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains("sans reponse=0")) << sortie.toStdString();
        QString attendu = erreurs::message(tradErreurs::TouvertureImpossible(), orvtest::q(paquet),
                                           tradErreurs::TdejaOuvert().arg(QString::fromLocal8Bit(moi->pw_name),
                                                                          QSysInfo::machineHostName(),
                                                                          QString::number(pidTient)));
        attendu.replace(QChar(13), QLatin1Char('|'));
        EXPECT_TRUE(sortie.contains(QStringLiteral("message=") + attendu + QLatin1Char('\n')))
            << sortie.toStdString() << r.erreurs.toStdString();
        EXPECT_FALSE(fs::exists(paquet / ".verrou")) << "the holder's close let it go";
    }
}

TEST_F(DeuxProgrammes, LeVerrouDUnProgrammeDisparuEstRepris)
{
    const fs::path paquet = scratch() / "Repris";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    app().Quit(true);
    App::destroy();
    // What a program killed with the project open leaves: its words, and no lock held.
    std::ofstream(paquet / ".verrou") << "999999\nailleurs\nquelqu'un\n";

    const orvtest::FinEnfant autre =
        orvtest::lancerEnfant("ouvrirPaquet", {{QStringLiteral("ORVTEST_PAQUET"), orvtest::q(paquet)}});
    ASSERT_TRUE(autre.fini && !autre.crash && autre.code == 0) << autre.erreurs.toStdString();
    const QString sortie = QString::fromUtf8(autre.sortie);
    EXPECT_TRUE(sortie.contains("ouvert=1")) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains("crash=0"));
    EXPECT_TRUE(sortie.contains("sans reponse=0")) << sortie.toStdString();
    EXPECT_FALSE(fs::exists(paquet / ".verrou"));
}

// A package the user may not write (a folder without the right, a read-only medium): the program asked by the
// desktop to open it says so once, naming it and why, opens nothing and leaves it as it was, no lock placed.
TEST_F(DeuxProgrammes, UnPaquetQueLUtilisateurNePeutEcrireEstRefuseAvantToutChangement)
{
    if (const QString pourquoi = orvtest::pourquoiImpossible(orvtest::Droits::DUnUtilisateur); !pourquoi.isEmpty())
        GTEST_SKIP() << pourquoi.toStdString();
    const fs::path paquet = scratch() / "Lecture";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    app().Quit(true);
    App::destroy();
    const QByteArray base = lire(paquet / "base");
    // The package without the right to write, opened by a program of an ordinary user (as root too).
    fs::permissions(paquet, fs::perms(0555));
    struct Retour {
        fs::path p;
        ~Retour() { fs::permissions(p, fs::perms::owner_all); }
    } retour{paquet};

    const orvtest::FinEnfant autre = orvtest::lancerEnfant(
        "ouvrirPaquet", {{QStringLiteral("ORVTEST_PAQUET"), orvtest::q(paquet)}}, std::chrono::seconds(60),
        orvtest::Droits::DUnUtilisateur);
    ASSERT_TRUE(autre.fini && !autre.crash && autre.code == 0) << autre.erreurs.toStdString();
    const QString sortie = QString::fromUtf8(autre.sortie);
    EXPECT_TRUE(sortie.contains("ouvert=0")) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains("sans reponse=0")) << sortie.toStdString();
    QString attendu = erreurs::message(tradErreurs::TouvertureImpossible(), orvtest::q(paquet),
                                       tradErreurs::TprojetNonEcrivable().arg(tradErreurs::TaccesRefuse()));
    attendu.replace(QChar(13), QLatin1Char('|'));
    EXPECT_TRUE(sortie.contains(QStringLiteral("message=") + attendu + QLatin1Char('\n'))) << sortie.toStdString();
    EXPECT_FALSE(fs::exists(paquet / ".verrou"));
    EXPECT_EQ(lire(paquet / "base"), base);
}

// A link where the lock file goes (to a file of the user's outside the package): the first program replaces the
// link itself, never writing through it, and holds the lock, so a second program is refused with a word.
TEST_F(DeuxProgrammes, UnLienALaPlaceDuVerrouEstRemplaceEtLeSecondEstRefuse)
{
    const fs::path paquet = scratch() / "Lien";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    app().Quit(true);
    App::destroy();
    const fs::path dehors = scratch() / "notes.txt";
    std::ofstream(dehors) << "à garder";
    fs::create_symlink(dehors, paquet / ".verrou");

    App& a = App::create();
    a.Event_Open();
    a.Event_OpenDocument(fw::FolderItem(orvtest::q(paquet)));
    ASSERT_TRUE(orvtest::runUntil(
        [] { return WinGen::isOpen() && WinGen::instance().Visible() && WinGen::instance().Opacity() >= 1.0 && !WinOpen::isOpen(); },
        30s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    EXPECT_FALSE(fs::is_symlink(paquet / ".verrou"));
    EXPECT_TRUE(lire(paquet / ".verrou").startsWith(QByteArray::number(qint64(::getpid())) + '\n'));
    EXPECT_EQ(lire(dehors), QByteArray("à garder"));

    const orvtest::FinEnfant second =
        orvtest::lancerEnfant("ouvrirPaquet", {{QStringLiteral("ORVTEST_PAQUET"), orvtest::q(paquet)}});
    ASSERT_TRUE(second.fini && !second.crash && second.code == 0) << second.erreurs.toStdString();
    const QString sortie = QString::fromUtf8(second.sortie);
    EXPECT_TRUE(sortie.contains("ouvert=0")) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("Il est déjà ouvert dans Orvalune par « "))) << sortie.toStdString();
    app().Quit(true);
    EXPECT_FALSE(fs::exists(fs::symlink_status(paquet / ".verrou")));
    EXPECT_EQ(lire(dehors), QByteArray("à garder"));
}

// Two accounts of one shared folder (its group may read and write it all): while the first has the project
// open, the second's program, asked to open it, is refused with the name of who holds it (the lock file, the
// first one's, is read though it may not be written), and the first one's project goes on as it was. Once the
// first has let it go, as a program killed leaves it, the second's opening takes the lock left behind.
TEST_F(DeuxProgrammes, UnAutreCompteApprendQuiTientLeProjetEtReprendUnVerrouLaisse)
{
    if (const QString pourquoi = orvtest::pourquoiImpossible(orvtest::Droits::DUnAutreCompte); !pourquoi.isEmpty())
        GTEST_SKIP() << pourquoi.toStdString();
    const fs::path dossier = scratch() / "Partage";
    const fs::path paquet = dossier / "Messe";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    app().Quit(true);
    App::destroy();
    ASSERT_TRUE(orvtest::partagerAvecLeGroupe(dossier));

    App& a = App::create();
    a.Event_Open();
    a.Event_OpenDocument(fw::FolderItem(orvtest::q(paquet)));
    ASSERT_TRUE(orvtest::runUntil(
        [] { return WinGen::isOpen() && WinGen::instance().Visible() && WinGen::instance().Opacity() >= 1.0 && !WinOpen::isOpen(); },
        30s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    const QByteArray verrou = lire(paquet / ".verrou");
    ASSERT_EQ(fs::status(paquet / ".verrou").permissions() & fs::perms::group_write, fs::perms::none)
        << "the lock file is its holder's to write";
    const int historique = instantanes(paquet / "TEMP");

    const auto ouvrir = [&] {
        return orvtest::lancerEnfant("ouvrirPaquet", {{QStringLiteral("ORVTEST_PAQUET"), orvtest::q(paquet)}},
                                     std::chrono::seconds(60), orvtest::Droits::DUnAutreCompte);
    };
    const orvtest::FinEnfant second = ouvrir();
    ASSERT_TRUE(second.fini && !second.crash && second.code == 0) << second.erreurs.toStdString();
    const QString sortie = QString::fromUtf8(second.sortie);
    EXPECT_TRUE(sortie.contains("ouvert=0")) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains("sans reponse=0")) << sortie.toStdString();
    QString attendu = erreurs::message(
        tradErreurs::TouvertureImpossible(), orvtest::q(paquet),
        tradErreurs::TdejaOuvert().arg(QStringLiteral("root"), QSysInfo::machineHostName(), QString::number(::getpid())));
    attendu.replace(QChar(13), QLatin1Char('|'));
    EXPECT_TRUE(sortie.contains(QStringLiteral("message=") + attendu + QLatin1Char('\n'))) << sortie.toStdString();
    EXPECT_EQ(lire(paquet / ".verrou"), verrou);
    EXPECT_EQ(instantanes(paquet / "TEMP"), historique) << "the second one's quit emptied no history";
    a.Quit(true);
    App::destroy();
    EXPECT_FALSE(fs::exists(paquet / ".verrou"));

    // What the first account's program leaves when it is killed: its file, its words, nobody holding it.
    std::ofstream(paquet / ".verrou") << "999999\nailleurs\nroot\n";
    fs::permissions(paquet / ".verrou", fs::perms(0644));
    const orvtest::FinEnfant apres = ouvrir();
    ASSERT_TRUE(apres.fini && !apres.crash && apres.code == 0) << apres.erreurs.toStdString();
    const QString sortieApres = QString::fromUtf8(apres.sortie);
    EXPECT_TRUE(sortieApres.contains("ouvert=1")) << sortieApres.toStdString();
    EXPECT_TRUE(sortieApres.contains("sans reponse=0")) << sortieApres.toStdString();
    EXPECT_FALSE(fs::exists(paquet / ".verrou")) << "its close let the package go";
}

}  // namespace
