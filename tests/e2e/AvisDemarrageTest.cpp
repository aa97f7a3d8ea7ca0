// What the next start tells of what a stop left: a start killed once it had put away a creation the run before
// did not survive, before its notice showed, leaves that notice to the start after it, which says it once; a
// package given as the program's argument that does not exist is named as the package. Each run is the program
// started as main starts it, in a child process, printing the boxes it met.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "support/MLAFixture.h"

#include "stores/Erreurs.h"
#include "support/ArretDisque.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"

#include <QMessageBox>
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

// The program started as main starts it under X, with ORVTEST_PAQUET as its argument when set; a box of its start
// answered with Return through the X server once it has the keyboard. It prints the boxes it met, one a line.
ORVTEST_ENFANT(avisSousX)
{
    const orvtest::EnfantProgramme programme;
    const QString paquet = qEnvironmentVariable("ORVTEST_PAQUET");
    const auto demarrer = [&] { orvtest::demarrerCommeMain(paquet.isEmpty() ? QStringList() : QStringList{paquet}); };
    if (qEnvironmentVariable("ORVTEST_BOITE") == QLatin1String("1")) {
        // Gone once the start window, modal itself, is all that is left.
        if (!orvtest::x::uneBoiteX(demarrer, [] { return WinOpen::isOpen() && WinOpen::instance().Visible() &&
                                                         !orvtest::x::dialogueMontre<QMessageBox>(); }))
            return orvtest::x::echec(3, QStringLiteral("the start's box did not come, or stayed"));
    } else {
        // None is awaited: one that comes all the same is answered, and printed.
        orvtest::quand([] { return orvtest::x::dialogueMontre<QMessageBox>(true) != nullptr; },
                       [] { orvtest::x::toucheX("Return"); }, 30s);
        demarrer();
    }
    if (!orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible() &&
                                       !orvtest::x::dialogueMontre<QMessageBox>(); },
                           30s))
        return orvtest::x::echec(2, QStringLiteral("the start window did not come"));
    for (const fw::DialogRecord& r : fw::DialogService::history()) {
        QString t = r.text;
        t.replace(QChar(13), QLatin1Char('|'));
        std::printf("%s\n", t.toUtf8().constData());
    }
    std::fflush(stdout);
    return orvtest::jusquALaFin([] { app().Quit(true); });
}

class AvisDemarrageSousX : public AvisDemarrage {
protected:
    void SetUp() override
    {
        AvisDemarrage::SetUp();
        if (HasFatalFailure()) return;
        if (!orvtest::x::sousX() || !orvtest::x::outil("xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    }
    QStringList boitesX(bool boite, const QString& paquet = {})
    {
        std::map<QString, QString> env{{"ORVTEST_BOITE", boite ? "1" : "0"}};
        if (!paquet.isEmpty()) env["ORVTEST_PAQUET"] = paquet;
        const orvtest::FinEnfant fin = orvtest::lancerEnfant("avisSousX", env, 120s);
        EXPECT_TRUE(fin.fini && !fin.crash && fin.code == 0) << fin.erreurs.right(3000).toStdString();
        return QString::fromUtf8(fin.sortie).split('\n', Qt::SkipEmptyParts);
    }
};

// Each of the three notices a stop leaves to the next start comes in a box really shown, answered with Return;
// the start after it shows none.
TEST_F(AvisDemarrageSousX, EachNoticeOfWhatAStopLeftIsShownOnceAndAnsweredWithAKey)
{
    // A replacing import stopped by SIGTERM half-way: the project it was to replace is back under its name.
    const fs::path doc = orvtest::ecrireProjetMLA(scratch() / "Analyses", "Messe.xml", 240.0);
    const fs::path messe = scratch() / "Analyses" / "Messe";
    fs::create_directories(messe / "IMAGES");
    {
        fw::Database db(messe / "base");
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.SQLExecute("create table info (id integer, valeur varchar); insert into info values (3, 'true');"
                                  "create table diapositives (id integer, nom varchar); insert into diapositives values (4, 'Kyrie')"));
        ASSERT_TRUE(db.Commit());
    }
    const orvtest::FinEnfant arrete = orvtest::lancerEnfant(
        "importArrete", {{"ORVTEST_DOC", orvtest::q(doc)}, {"ORVTEST_ETAPE", "import"}, {"ORVTEST_FIN", "sigterm"}}, 120s);
    ASSERT_TRUE(arrete.fini && !arrete.crash && arrete.code == 0) << arrete.erreurs.right(3000).toStdString();
    ASSERT_TRUE(fs::exists(messe / "base"));
    EXPECT_EQ(boitesX(true), QStringList{enLigne(erreurs::message(tradErreurs::TmlaInterrompue(), orvtest::q(messe),
                                                                  tradErreurs::TmlaRemis()))});
    EXPECT_EQ(boitesX(false), QStringList()) << "said once";

    // A start killed once it had put away a creation the run before did not survive.
    QProcess fini;
    fini.start(QStringLiteral("true"), {});
    ASSERT_TRUE(fini.waitForFinished(10000));
    const qint64 mort = fini.processId() > 0 ? fini.processId() : 999999;
    const fs::path neuf = scratch() / "Neuf.orvalune";
    fs::create_directories(neuf / "SONS");
    std::ofstream(dataHome() / "Orvalune" / ("creation-en-cours-" + std::to_string(mort) + "-1")) << mort << '\n' << neuf.string();
    const orvtest::FinEnfant tue = orvtest::lancerEnfant("demarrageAvis", {{"ORVTEST_TUER_A", "1"}}, 120s);
    ASSERT_TRUE(tue.fini && tue.crash) << tue.erreurs.right(3000).toStdString();
    EXPECT_EQ(boitesX(true), QStringList{enLigne(erreurs::message(tradErreurs::TcreationInterrompue(), orvtest::q(neuf),
                                                                  tradErreurs::TcreationRetiree()))});
    EXPECT_EQ(boitesX(false), QStringList()) << "said once";

    // A package that does not exist, given as the argument.
    EXPECT_EQ(boitesX(true, orvtest::q(neuf)),
              QStringList{enLigne(erreurs::message(tradErreurs::TouvertureImpossible(), orvtest::q(neuf),
                                                   tradErreurs::Tintrouvable()))});
}

}  // namespace
