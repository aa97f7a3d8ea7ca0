// A project played on a sound device (the private sound server of make test serves), as a user plays it:
// Space a second after the window shows, five seconds of sound with the program's one stream on the server
// and the counter keeping with the wall clock, the play/pause button pausing where the sound stood, and the
// menus' enabling following the pause without a menu being opened (a screen reader presses items that
// way). Skipped where there is no sound device.

#include "ParcoursFixture.h"

#include "support/Ecoute.h"
#include "support/FluxTemoin.h"
#include "support/PlayClockChecks.h"
#include "support/Souris.h"
#include "texts/tradErreurs.h"
#include "texts/tradMenuWinGen.h"

#include "framework/media/AudioOutput.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"

#include <QAction>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

class LectureSonProjet : public ParcoursSonore {
protected:
    static void frapper(int k, const QString& texte)
    {
        orvtest::frapper(WinGen::instance().widget(), k, texte);
    }
    // The counter's text "mm:ss:cc" in seconds.
    static double compteur()
    {
        const QStringList p = WinGen::instance().palette.StaticText1.Text().split(QLatin1Char(':'));
        return p.size() == 3 ? p[0].toInt() * 60 + p[1].toInt() + p[2].toInt() / 100.0 : -1.0;
    }
    // What the sound server says of this program's streams: how many, and how many of them are corked.
    static std::pair<int, int> fluxDuServeur()
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(10000)) return {-1, -1};
        const QString sortie = QString::fromUtf8(pactl.readAllStandardOutput());
        int flux = 0, bouchons = 0;
        const QString pid = QString::number(QCoreApplication::applicationPid());
        for (const QString& bloc : sortie.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
            if (!bloc.contains(QStringLiteral("application.process.id = \"%1\"").arg(pid))) continue;
            ++flux;
            if (bloc.contains(QRegularExpression(QStringLiteral("Corked: yes")))) ++bouchons;
        }
        return {flux, bouchons};
    }
};

TEST_F(LectureSonProjet, SpaceSoundsAtOnceAndTheButtonPausesWhereTheSoundStood)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Son.orvalune", ton("ton.wav", 8.0)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    WinGenPalette& p = g.palette;
    runFor(1s);  // the user looks at the window a second before pressing Space
    // The counter follows the sound, which starts as late as the sink takes a stream made afresh: that time,
    // measured now on a sink of the test's own, is the sink's and not the program's (a busy machine's).
    double temoin = 0.0;
    if (Ecoute ecoute; ecoute.demarrer(nullptr)) temoin = std::max(0.0, temoinFrais(ecoute));

    frapper(Qt::Key_Space, QStringLiteral(" "));
    const auto debut = SteadyClock::now();
    ASSERT_TRUE(g.lecture);
    ASSERT_TRUE(app().m->UsesAudioDevice());
    EXPECT_NE(p.coordonnees.Text(), tradErreurs::TsansSortieAudio());
    double dernier = 0.0;
    int verifications = 0;
    while (secondsSince(debut) < 5.0) {
        runFor(100ms);
        ASSERT_TRUE(g.lecture);
        ASSERT_TRUE(app().m->UsesAudioDevice()) << "still on the device after " << secondsSince(debut) << " s";
        const double c = compteur();
        EXPECT_GE(c, dernier) << "the counter never goes back";
        dernier = c;
        EXPECT_NEAR(c, secondsSince(debut), 0.3 + temoin)
            << "the counter keeps with the wall clock (a fresh stream of the sink's own " << temoin << " s)";
        if (++verifications % 10 == 0 && !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
            const auto [flux, bouchons] = fluxDuServeur();
            EXPECT_EQ(flux, 1) << "the program's one stream is on the server";
            EXPECT_EQ(bouchons, 0) << "and it plays";
        }
    }

    // The play/pause button pauses where the sound stands, as Space does.
    const double avant = WinGen::SoundPlayerPosition(-1);
    cliquer(p.Canvas14);
    EXPECT_FALSE(g.lecture);
    const double arret = WinGen::SoundPlayerPosition(-1);
    EXPECT_GE(arret, avant - 1e-6) << "paused where it stood";
    EXPECT_LE(arret, avant + 0.1);
    ASSERT_TRUE(runTicks(20ms, 10));  // the clock's watch period
    EXPECT_DOUBLE_EQ(WinGen::SoundPlayerPosition(-1), arret) << "and stays there";

    // The enabling follows the pause without a menu opened: the insertions and Stop are on, and Stop pressed
    // as an item (the way a screen reader presses it) stops.
    for (const char* nom : {"MdiapoAdd", "MmarqueurAdd", "Mstop"})
        EXPECT_TRUE(runUntil([&] { return menu(nom)->Enabled(); }, 2s)) << nom;
    EXPECT_EQ(menu("Mlecture")->Text(), tradMenuWinGen::Tn1());
    menu("Mstop")->action()->trigger();
    EXPECT_DOUBLE_EQ(WinGen::SoundPlayerPosition(-1), 0.0);
    EXPECT_TRUE(runUntil([&] { return !menu("Mstop")->Enabled() && !menu("MdiapoAdd")->Enabled(); }, 2s))
        << "at 0 s there is nothing to stop and no slide to insert";
}

}  // namespace
