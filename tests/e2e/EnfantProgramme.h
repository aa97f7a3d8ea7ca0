#pragma once
// What a child process of a test needs beyond what main sets up (support/Enfants.h runs the child as main runs
// the program): its own settings, its end, and the main window it waits for; and the test's side: the child
// run, the base it left read back.

#include "support/EcranX.h"
#include "support/Enfants.h"
#include "support/ProjectFixtures.h"

#include "app/App.h"
#include "support/programme/CommeMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace orvtest {

// What a child takes of its own over main's settings: no sound device, no box of the desktop, the tests'
// screen.
struct EnfantProgramme {
    EnfantProgramme() { sansSonNiBoites(); }
};

// The event loop until the run's end, which `fin` brings (Fichier ▸ Quitter, or SIGTERM raised), as main runs
// it; 4 when it has not come within a minute.
inline int jusquALaFin(std::function<void()> fin)
{
    QTimer::singleShot(0, std::move(fin));
    const QObject filet;
    QTimer::singleShot(60000, &filet, [] { QCoreApplication::exit(4); });
    const int code = QCoreApplication::exec();
    App::destroy();
    return code;
}

// A project made from a tone of `secondes` through the start window, as main starts the program, its sonogram
// question answered by its button.
inline bool projetCommeMain(const std::filesystem::path& paquet, double secondes = 10.0)
{
    using namespace std::chrono_literals;
    demarrerCommeMain();
    const std::filesystem::path ton = paquet.parent_path() / "ton.wav";
    writeWavTone(ton, {.seconds = secondes});
    WinOpen& w = choisirSon(paquet, ton, true);
    w.PagePanel1.setValue(3);
    if (!w.demarrerThread(QStringLiteral("convertSon"))) return false;
    if (!runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 60s))
        return false;
    if (!runUntil([] { return WinSona::isOpen() && WinSona::instance().Visible(); }, 20s)) return false;
    QWidget* bouton = WinSona::instance().PushButton3.widget();
    cliquer(bouton->window(), dansFenetre(bouton));
    return runUntil([] { return !WinSona::isOpen() || !WinSona::instance().Visible(); }, 20s);
}

// The main window up with the project, on the screen as the X server shows it.
inline bool genPreteX()
{
    using namespace std::chrono_literals;
    return runUntil([] {
        return !WinOpen::isOpen() && WinGen::isOpen() && WinGen::instance().Visible() &&
               WinGen::instance().apparition.mode() == 0 && app().chargement && x::montreeX(WinGen::instance());
    }, 60s);
}

// The package opened as the program's argument is, after the start, until the main window holds it.
inline bool ouvrirPaquetX(const std::filesystem::path& paquet)
{
    orvtest::demarrerCommeMain({q(paquet)});
    return genPreteX();
}

// Child `nom` of this test program run with ORVTEST_DOSSIER naming `dossier`: a success when it exited 0 within
// `attente`, else how it ended and the end of what it said.
inline ::testing::AssertionResult partieReussie(const char* nom, const std::filesystem::path& dossier,
                                                std::chrono::milliseconds attente)
{
    const FinEnfant fin = lancerEnfant(nom, {{"ORVTEST_DOSSIER", q(dossier)}}, attente);
    if (fin.fini && !fin.crash && fin.code == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << nom << (fin.crash ? " crashed" : fin.fini ? " exited " + std::to_string(fin.code) : " did not end")
           << "\n" << fin.erreurs.right(6000).toStdString();
}

// What the sqlite3 program prints for a query on the base file `base`, trimmed; empty when it did not end.
inline QString sqlite3(const std::filesystem::path& base, const QString& requete)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {q(base), requete});
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace orvtest
