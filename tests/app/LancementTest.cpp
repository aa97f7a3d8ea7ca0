// A test's child runs as main runs the program: the settings main makes hold in it, and it ends by the
// program's own quit, as the program does.

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"
#include "support/programme/CommeMain.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "startwindow/WinOpen.h"
#include "texts/Texts.h"

#include "framework/core/Heap.h"
#include "framework/ui/Menu.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>

namespace {

using namespace std::chrono_literals;

// The start as main's loop makes it, then what the run holds, one "key=value" a line, then Fichier ▸ Quitter
// from the loop. Exits 2 when the start window did not come, else with the loop's status.
ORVTEST_ENFANT(reglagesDuLancement)
{
    orvtest::sansSonNiBoites();
    orvtest::demarrerCommeMain();
    if (!orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, 30s)) return 2;
    struct sigaction terme {};
    ::sigaction(SIGTERM, nullptr, &terme);
    const std::map<QString, QString> lus{
        {"nom", QCoreApplication::applicationName()},
        {"organisation", QCoreApplication::organizationName()},
        {"bureau", QGuiApplication::desktopFileName()},
        {"finAvecLaDerniereFenetre", QString::number(QGuiApplication::quitOnLastWindowClosed())},
        {"tas", QString::number(fw::heapsGrowInLargeSteps())},
        {"SIGTERM", QString::number(terme.sa_handler != SIG_DFL)},
        {"formes", QLocale().name() == QLocale(texts::currentLanguage()).name() ? "langue" : QLocale().name()},
        {"boutons", QCoreApplication::translate("QPlatformTheme", "Cancel")},
    };
    for (const auto& [cle, valeur] : lus) std::printf("%s=%s\n", qPrintable(cle), qPrintable(valeur));
    std::fflush(stdout);
    QTimer::singleShot(0, [] { app().menuBar().Child(QStringLiteral("FileQuit"))->choose(); });
    return QCoreApplication::exec();
}

class EnfantCommeMain : public orvtest::TempHomeTest {};

TEST_F(EnfantCommeMain, AChildHoldsMainsSettingsAndEndsByTheProgramsQuit)
{
    const orvtest::FinEnfant fin = orvtest::lancerEnfant("reglagesDuLancement", {}, 120s);
    ASSERT_TRUE(fin.fini && !fin.crash) << fin.erreurs.toStdString();
    EXPECT_EQ(fin.code, 0) << fin.erreurs.toStdString();
    std::map<QString, QString> lus;
    for (const QByteArray& ligne : fin.sortie.split('\n'))
        if (const qsizetype egal = ligne.indexOf('='); egal > 0)
            lus[QString::fromUtf8(ligne.left(egal))] = QString::fromUtf8(ligne.mid(egal + 1));
    const std::map<QString, QString> attendus{
        {"nom", "Orvalune"},
        {"organisation", "Orvalune"},
        {"bureau", "orvalune"},
        {"finAvecLaDerniereFenetre", "0"},
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's allocator takes no setting of its heaps' steps.
        {"tas", "0"},
#else
        {"tas", "1"},
#endif
        {"SIGTERM", "1"},
        {"formes", "langue"},
        // The toolkit's own texts in the program's language (the tests' language is French).
        {"boutons", "Annuler"},
    };
    EXPECT_EQ(lus, attendus);
}

}  // namespace
