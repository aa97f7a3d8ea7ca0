// What the user is told when the program cannot do what was asked, one cause a row, each through the road the
// user takes (the desktop opening a project, the sound-choice page making one) and the box it shows, answered
// as the user does: the message says what happened and the system's reason, never another cause's words.
// The openings that the files' rights refuse run in a program of an ordinary user (root passes every right),
// the child "ouvrirPaquet" of this test program (DeuxProgrammesTest.cpp), which prints the message it met.

#include "support/DisquePlein.h"
#include "support/Enfants.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using orvtest::q;

enum class Route {
    OuvertureParUnUtilisateur,  // the desktop hands the package to a program of an ordinary user
    Ouverture,                  // the desktop hands the package to this program
    Creation,                   // the sound-choice page makes the package from the file prepared
};

// A small file system of its own, mounted read-only once filled; unmounted when it goes.
class DisqueEnLecture {
public:
    explicit DisqueEnLecture(fs::path point) : point_(std::move(point)) {}
    ~DisqueEnLecture()
    {
        if (monte_) QProcess::execute(QStringLiteral("umount"), {q(point_)});
    }
    DisqueEnLecture(const DisqueEnLecture&) = delete;
    DisqueEnLecture& operator=(const DisqueEnLecture&) = delete;
    bool monter()
    {
        fs::create_directories(point_);
        monte_ = QProcess::execute(QStringLiteral("mount"),
                                   {"-t", "tmpfs", "-o", "size=8m", "tmpfs", q(point_)}) == 0;
        return monte_;
    }
    bool fermer()
    {
        return QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", q(point_)}) == 0;
    }

private:
    fs::path point_;
    bool monte_ = false;
};

class MessagesRefus : public orvtest::ProgrammeTest {};

TEST_F(MessagesRefus, ChaqueCauseDitCeQuiEstArrive)
{
    // The project every row starts from, made and closed once.
    const fs::path modele = scratch() / "Modele";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(modele));
    app().Quit(true);
    App::destroy();
    const auto taille = fs::file_size(modele / "base");
    DisqueEnLecture lecture(scratch() / "lecture");

    struct Cas {
        const char* cause;
        Route route;
        // Makes what the row needs under `dossier` and gives the item the road takes; nullopt when the machine
        // cannot make it (the row is then left out, and said).
        std::function<std::optional<fs::path>(const fs::path& dossier)> preparer;
        std::function<QString(const fs::path& item)> attendu;
        bool ouvert;  // the project opens after the message
    };
    const auto copie = [&](const fs::path& vers) {
        fs::create_directories(vers.parent_path());
        fs::copy(modele, vers, fs::copy_options::recursive);
        return vers;
    };
    const Cas cas[] = {
        {"a base the user may not write, in a folder the user may",
         Route::OuvertureParUnUtilisateur,
         [&](const fs::path& d) -> std::optional<fs::path> {
             const fs::path p = copie(d / "Messe");
             fs::permissions(p / "base", fs::perms(0444));
             return p;
         },
         [](const fs::path& p) {
             return erreurs::message(tradErreurs::TouvertureImpossible(), q(p / "base"),
                                     tradErreurs::TelementNonModifiable().arg(tradErreurs::TaccesRefuse()));
         },
         false},
        {"an undo folder the user may not write",
         Route::OuvertureParUnUtilisateur,
         [&](const fs::path& d) -> std::optional<fs::path> {
             const fs::path p = copie(d / "Messe");
             fs::permissions(p / "TEMP", fs::perms(0555));
             return p;
         },
         [](const fs::path& p) {
             return erreurs::message(tradErreurs::TouvertureImpossible(), q(p / "TEMP"),
                                     tradErreurs::TelementNonModifiable().arg(tradErreurs::TaccesRefuse()));
         },
         false},
        {"a package on a read-only file system",
         Route::OuvertureParUnUtilisateur,
         [&](const fs::path&) -> std::optional<fs::path> {
             if (!lecture.monter()) return std::nullopt;
             const fs::path p = copie(scratch() / "lecture" / "Messe");
             if (!lecture.fermer()) return std::nullopt;
             return p;
         },
         [](const fs::path& p) {
             return erreurs::message(tradErreurs::TouvertureImpossible(), q(p),
                                     tradErreurs::TprojetNonEcrivable().arg(tradErreurs::TdisqueLectureSeule()));
         },
         false},
        {"a full disk at the opening",
         Route::Ouverture,
         [&](const fs::path& d) -> std::optional<fs::path> { return copie(d / "Messe"); },
         [](const fs::path& p) {
             return erreurs::message(tradErreurs::ThistoriqueNonCommence(), q(p / "TEMP" / "0"),
                                     tradErreurs::TdisquePlein());
         },
         true},
        {"bytes of no format named as an MP3",
         Route::Creation,
         [](const fs::path& d) -> std::optional<fs::path> {
             fs::create_directories(d);
             std::mt19937 bruit(7);
             std::string octets(1 << 20, '\0');
             for (char& c : octets) c = char(bruit() & 0xff);
             std::ofstream(d / "bruit.mp3", std::ios::binary) << octets;
             return d / "bruit.mp3";
         },
         [](const fs::path& son) {
             return erreurs::message(tradErreurs::TconversionImpossible(), q(son), tradErreurs::TpasUnSon());
         },
         false},
    };

    int rang = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cause);
        if (const QString pourquoi = orvtest::pourquoiImpossible(orvtest::Droits::DUnUtilisateur);
            c.route == Route::OuvertureParUnUtilisateur && !pourquoi.isEmpty()) {
            std::printf("left out, %s: %s\n", qPrintable(pourquoi), c.cause);
            continue;
        }
        const fs::path dossier = scratch() / ("cas" + std::to_string(++rang));
        const std::optional<fs::path> item = c.preparer(dossier);
        if (!item) {
            std::printf("left out, the machine cannot make it: %s\n", c.cause);
            continue;
        }
        const QString attendu = c.attendu(*item);

        if (c.route == Route::OuvertureParUnUtilisateur) {
            const orvtest::FinEnfant fin =
                orvtest::lancerEnfant("ouvrirPaquet", {{QStringLiteral("ORVTEST_PAQUET"), q(*item)}}, 60s,
                                      orvtest::Droits::DUnUtilisateur);
            ASSERT_TRUE(fin.fini && !fin.crash && fin.code == 0) << fin.erreurs.toStdString();
            const QString sortie = QString::fromUtf8(fin.sortie);
            QString ligne = attendu;
            ligne.replace(QChar(13), QLatin1Char('|'));
            EXPECT_TRUE(sortie.contains(QStringLiteral("message=") + ligne + QLatin1Char('\n'))) << sortie.toStdString();
            EXPECT_TRUE(sortie.contains(QStringLiteral("ouvert=%1").arg(int(c.ouvert)))) << sortie.toStdString();
            EXPECT_TRUE(sortie.contains("sans reponse=0")) << sortie.toStdString();
            EXPECT_FALSE(fs::exists(*item / ".verrou"));
            continue;
        }

        fw::DialogService::reset();
        App& a = demarrerProgramme();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        if (c.route == Route::Ouverture) {
            orvtest::DisquePlein plein(taille / 2);
            ASSERT_TRUE(plein.ok());
            a.Event_OpenDocument(fw::FolderItem(q(*item)));
            ASSERT_TRUE(orvtest::runUntil([] { return !fw::DialogService::history().empty(); }, 30s));
        } else {
            WinOpen& w = orvtest::choisirSon(dossier / "Projet", *item, true);
            ASSERT_NO_FATAL_FAILURE(orvtest::lancerCreation(w));
            ASSERT_TRUE(orvtest::runUntil(
                [&] { return !fw::DialogService::history().empty() && w.convertSon.State() == fw::Thread::NotRunning; },
                30s));
            EXPECT_FALSE(fs::exists(dossier / "Projet"));
        }
        ASSERT_EQ(fw::DialogService::history().size(), 1u);
        EXPECT_EQ(fw::DialogService::history()[0].text.toStdString(), attendu.toStdString());
        if (c.ouvert) {
            EXPECT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                          30s));
        }
        a.Quit(true);
        App::destroy();
    }
}

}  // namespace
