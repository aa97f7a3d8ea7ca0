// What the next start tells of what a stop left: a start killed once it had put away a creation the run before
// did not survive, before its notice showed, leaves that notice to the start after it, which says it once; a
// package given as the program's argument that does not exist is named as the package. Each run is the program
// started as main starts it, in a child process, printing the boxes it met.

#include "EnfantProgramme.h"

#include "stores/Erreurs.h"
#include "support/ArretDisque.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program started as main starts it, with ORVTEST_PAQUET as its argument when set, killed just before disk
// event ORVTEST_TUER_A when set; the boxes of its start answered. It prints the boxes it met, one a line ("|"
// for a line end).
ORVTEST_ENFANT(demarrageAvis)
{
    const orvtest::EnfantProgramme programme;
    orvtest::tuerAvantEvenementDisque(qEnvironmentVariableIntValue("ORVTEST_TUER_A"));
    for (int i = 0; i < 3; ++i) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    const QString paquet = qEnvironmentVariable("ORVTEST_PAQUET");
    orvtest::demarrerCommeMain(paquet.isEmpty() ? QStringList() : QStringList{paquet});
    orvtest::runPosted();
    for (const fw::DialogRecord& r : fw::DialogService::history()) {
        QString t = r.text;
        t.replace(QChar(13), QLatin1Char('|'));
        std::printf("%s\n", t.toUtf8().constData());
    }
    std::fflush(stdout);
    return orvtest::jusquALaFin([] { app().Quit(true); });
}

class AvisDemarrage : public orvtest::ProgrammeTest {
protected:
    // The boxes a start met, as it printed them.
    QStringList boites(const std::map<QString, QString>& env = {})
    {
        const orvtest::FinEnfant fin = orvtest::lancerEnfant("demarrageAvis", env, 120s);
        EXPECT_TRUE(fin.fini && !fin.crash && fin.code == 0) << fin.erreurs.right(3000).toStdString();
        return QString::fromUtf8(fin.sortie).split('\n', Qt::SkipEmptyParts);
    }
    static QString enLigne(QString t) { return t.replace(QChar(13), QLatin1Char('|')); }
};

TEST_F(AvisDemarrage, AStartKilledBeforeItsNoticeShowedLeavesItToTheNextStartWhichSaysItOnce)
{
    // A creation the last run did not survive: its record, naming a package holding only what creation makes,
    // by a process that is gone.
    QProcess fini;
    fini.start(QStringLiteral("true"), {});
    ASSERT_TRUE(fini.waitForFinished(10000));
    const qint64 mort = fini.processId() > 0 ? fini.processId() : 999999;
    const fs::path paquet = scratch() / "Neuf.orvalune";
    fs::create_directories(paquet / "SONS");
    const fs::path donnees = dataHome() / "Orvalune";
    fs::create_directories(donnees);
    std::ofstream(donnees / ("creation-en-cours-" + std::to_string(mort) + "-1"))
        << mort << '\n' << paquet.string();

    // Killed at its first disk event, once the record is dealt with: the package is gone, nothing was said.
    const orvtest::FinEnfant tue = orvtest::lancerEnfant("demarrageAvis", {{"ORVTEST_TUER_A", "1"}}, 120s);
    ASSERT_TRUE(tue.fini && tue.crash) << tue.erreurs.right(3000).toStdString();
    ASSERT_TRUE(tue.erreurs.contains("killed before event")) << tue.erreurs.right(3000).toStdString();
    EXPECT_FALSE(fs::exists(paquet));
    EXPECT_TRUE(tue.sortie.trimmed().isEmpty());

    const QString attendu =
        enLigne(erreurs::message(tradErreurs::TcreationInterrompue(), orvtest::q(paquet), tradErreurs::TcreationRetiree()));
    EXPECT_EQ(boites(), QStringList{attendu}) << "said by the next start";
    EXPECT_EQ(boites(), QStringList()) << "said once";
}

TEST_F(AvisDemarrage, APackageThatDoesNotExistGivenAsTheArgumentIsNamedAsThePackage)
{
    const fs::path paquet = scratch() / "Neuf.orvalune";
    EXPECT_EQ(boites({{"ORVTEST_PAQUET", orvtest::q(paquet)}}),
              QStringList{enLigne(erreurs::message(tradErreurs::TouvertureImpossible(), orvtest::q(paquet),
                                                   tradErreurs::Tintrouvable()))});
}

}  // namespace
