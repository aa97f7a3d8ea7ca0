// Playback, the steps through slides and sonogram pages, insertions at the play time, chart printing and the
// library command, on an open project with a short sound.
#include "MenuFixture.h"

#include "dialogs/WinDb.h"
#include "dialogs/WinStat.h"
#include "export/WinExporter.h"
#include "import/WinEspace.h"
#include "import/WinImage.h"
#include "mainwindow/objects/WinCalque.h"
#include "mainwindow/playback/WinVideo.h"
#include "render/WinPE.h"
#include "mainwindow/objects/ObjetsTemps.h"

#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"

#include <gtest/gtest.h>

namespace {

// Opens a project and gives it a two-second tone as its movie, so the tests can place the play
// head with placer and read it back with t.
class CommandesNavigation : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that the variable is already there for whatever the
        // project opening starts.
        qputenv("ORV_NO_AUDIO", "1");
        MenuProjetTest::SetUp();
        const auto son = scratch() / "ton.wav";
        orvtest::ToneSpec spec;
        // Two seconds make exactly two sonogram pages of one second, which the page-step test
        // relies on.
        spec.seconds = 2.0;
        orvtest::writeWavTone(son, spec);
        app().m = fw::Movie::Open(QString::fromStdString(son.string()));
        ASSERT_TRUE(app().m);
        // The application's duration must match the movie, as it bounds the steps near the end.
        app().dureeMax = app().m->Duration();
        son_ = son;
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at its assertion, in which case there is no movie
        // to stop.
        if (app().m) app().m->StopMBS();
        MenuProjetTest::TearDown();
    }
    double t() const { return app().m->Time(); }
    std::filesystem::path son_;
    void placer(double s) { app().m->Time(s); }
};

TEST_F(CommandesNavigation, PlayPausesAndStopGoesBackToZero)
{
    choisir("Mlecture");
    EXPECT_TRUE(WinGen::instance().lecture);
    EXPECT_TRUE(app().m->IsPlaying());
    choisir("Mlecture");
    EXPECT_FALSE(WinGen::instance().lecture);
    EXPECT_FALSE(app().m->IsPlaying());
    // Moving away from the start first makes the return to zero by Mstop visible.
    placer(1.2);
    choisir("Mstop");
    EXPECT_DOUBLE_EQ(t(), 0.0);
    EXPECT_FALSE(WinGen::instance().lecture);
}

TEST_F(CommandesNavigation, SlideStepsMoveBetweenSlidesOrSonogramPages)
{
    // The new slide takes its start from the play time: 1.0 is stored as "1". It gets id 2 after
    // the project's first slide.
    placer(1.0);
    const int depart = app().historiquePosition;
    choisir("MdiapoAdd");
    EXPECT_EQ(compte("diapositives"), 2);
    EXPECT_EQ(valeur("select debut from diapositives where id=2"), "1");
    EXPECT_EQ(valeur("select image from diapositives where id=2"), "0");
    EXPECT_EQ(app().historiquePosition, depart + 1);

    // With slides at 0 and 1.0, a forward step from 0.3 reaches 1.0, a second finds nothing later,
    // and a backward step reaches 0.
    placer(0.3);
    choisir("MdiapoSuivante");
    EXPECT_DOUBLE_EQ(t(), 1.0);
    choisir("MdiapoSuivante");
    EXPECT_DOUBLE_EQ(t(), 1.0) << "no slide after: the play head stays";
    choisir("MdiapoPrec");
    EXPECT_DOUBLE_EQ(t(), 0.0);

    // Sonogram pages of one second over a two-second sound: onto the second page's first instant.
    app().sonnaAffichage = true;
    app().SonnaTaillePage = 1;
    placer(0.3);
    choisir("MdiapoSuivante");
    // The play head must land strictly past 1.0, by less than a thousandth, so that the time
    // belongs to page 2 and not to the boundary with page 1.
    EXPECT_GT(t(), 1.0);
    EXPECT_NEAR(t(), 1.0, 1e-3);
    EXPECT_EQ(WinGen::instance().SonagrammeEnCours, 2);
    // Two further steps from the last page must neither pass the end of the sound nor raise the
    // page number.
    choisir("MdiapoSuivante");
    choisir("MdiapoSuivante");
    EXPECT_LE(t(), app().dureeMax);
    EXPECT_EQ(WinGen::instance().SonagrammeEnCours, 2) << "no third page";
    placer(0.5);
    choisir("MdiapoPrec");
    EXPECT_DOUBLE_EQ(t(), 0.0) << "back to the start of the first page";
    choisir("MdiapoPrec");
    EXPECT_DOUBLE_EQ(t(), 0.0) << "no page before the first";
}

TEST_F(CommandesNavigation, MarkersAndCursorKeysAreAddedAtThePlayTimeAndSteppedThrough)
{
    // The markers get ids 1 and 2 at 0.5 and 1.5. The head rests on the second, so stepping back
    // gives 0.5 and forward 1.5 again.
    placer(0.5);
    choisir("MmarqueurAdd");
    placer(1.5);
    choisir("MmarqueurAdd");
    EXPECT_EQ(compte("marqueurs"), 2);
    EXPECT_EQ(valeur("select date from marqueurs where id=1"), "0.5");
    EXPECT_EQ(info(6), "2");
    choisir("MmarqueurPrec");
    EXPECT_DOUBLE_EQ(t(), 0.5);
    choisir("MmarqueurSuiv");
    EXPECT_DOUBLE_EQ(t(), 1.5);

    // The current marker (the latest at or before the play time) activated: a jump goes to its position.
    executer("update marqueurs set type=2, position=0.25 where id=1");
    placer(1.0);
    choisir("mMarqueurEC");
    EXPECT_NEAR(t(), 0.25, 1e-3);

    executer("update curseur set x=33, y=44");
    placer(0.8);
    choisir("mCurseurAdd");
    const int cles = compte("curseur");
    EXPECT_GE(cles, 1);
    // Taking the highest id checks the newest key, whatever the number of keys in the table.
    EXPECT_EQ(valeur("select date from curseur order by id desc limit 1"), "0.8");
    placer(0.0);
    choisir("McurseurSuiv");
    EXPECT_DOUBLE_EQ(t(), 0.8);
}

TEST_F(CommandesNavigation, PrintingInChartViewPrintsTheChartAndTheLibraryCommandAddsTheSelection)
{
    // The flag alone selects the chart view here; Mimprimer then prints the chart instead of the
    // slides.
    app().graphique = true;
    const auto pdf = scratch() / "graphique.pdf";
    // Printing raises two dialogs in turn, so both answers are queued in that order before the
    // command.
    fw::DialogService::answerNext(fw::DialogAnswer::accept());
    fw::DialogService::answerNext(fw::DialogAnswer::printTo(pdf));
    choisir("Mimprimer");
    EXPECT_TRUE(std::filesystem::exists(pdf));

    const auto png = scratch() / "graphique.png";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(png));
    choisir("mExporterG");
    EXPECT_TRUE(std::filesystem::exists(png));
    app().graphique = false;

    // No annotation selected: only the library page.
    choisir("mAjBiblio");
    EXPECT_EQ(gen::pagePanel1(), 14);
    EXPECT_EQ(compte("library"), 0);
    executer("insert into d1 (id,nom,type) values (3,'a','rectangle')");
    // The selection is what makes the same command add a row: "a" is the name of annotation 3, and
    // row 72 goes to 1.
    WinGen::instance().annoSelect = 3;
    choisir("mAjBiblio");
    EXPECT_EQ(valeur("select nom from library"), "a");
    EXPECT_EQ(info(72), "1");
}

TEST_F(CommandesNavigation, WindowCommandsShowTheirWindowAndTheVideoFollowsThePlayTime)
{
    // The tone file serves as the video, which is enough because only the position and the
    // window's state are checked.
    app().cheminVideo = fw::FolderItem(son_);
    placer(0.7);
    choisir("mVideo");
    ASSERT_TRUE(WinVideo::isOpen());
    EXPECT_TRUE(app().videoAffichage);
    ASSERT_TRUE(WinVideo::instance().movie());
    EXPECT_NEAR(WinVideo::instance().Position(), 0.7, 1e-3);
    // Closing the window must also clear the display flag that the command set.
    WinVideo::instance().Close();
    EXPECT_FALSE(app().videoAffichage);

    const struct {
        const char* commande;
        std::function<bool()> ouverte;
    } fenetres[] = {{"Mexporter", [] { return WinExporter::isOpen(); }},
                    {"addimage", [] { return WinImage::isOpen(); }},
                    {"mCalques", [] { return WinCalque::isOpen(); }},
                    {"mDebogue", [] { return WinDb::isOpen(); }},
                    {"mStatistiques", [] { return WinStat::isOpen(); }},
                    {"mOutilEspace", [] { return WinEspace::isOpen(); }},
                    {"tradMenuWinGenTaff1Espace", [] { return WinEspace::isOpen(); }}};
    for (const auto& f : fenetres) {
        EXPECT_FALSE(choisir(f.commande));
        EXPECT_TRUE(f.ouverte()) << f.commande;
    }

    // Full screen: playback paused, the presentation starts from the play time.
    choisir("Mlecture");
    placer(0.4);
    choisir("MaffversPleinEcran");
    EXPECT_FALSE(WinGen::instance().lecture);
    ASSERT_TRUE(WinPE::isOpen());
    // The sound plays on between placing the head and the command, hence a tolerance of 0.05 where
    // the paused video above allows only 0.001.
    EXPECT_NEAR(WinPE::instance().positionDepart, 0.4, 0.05);
    WinPE::instance().Close();
}

}  // namespace
