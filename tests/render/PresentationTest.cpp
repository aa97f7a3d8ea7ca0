// The presentation window on an open project played in virtual time: its page fitted to screens, the time bar's
// arithmetic and its click, the fade-out's ticks, the players following the transport, the keys, and what the
// opening switches to the presentation's canvas and leaving gives back.

#include "mainwindow/playback/LectureFixture.h"

#include "mainwindow/playback/MyAppleRemote.h"
#include "render/WinPE.h"
#include "support/Souris.h"

#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;
using namespace std::chrono_literals;

TEST(PresentationMiseEnPage, ThePageFitsEachScreenAboveTheTimeBar)
{
    // An empty film means a project without a movie, and hauteurFilm is then 0. Otherwise that
    // height is the movie's own at a width of 300: 600 x 450 gives 225, and 640 x 360 gives
    // 168.75, cut to 168.
    struct Cas {
        const char* nom;
        QSize ecran;
        std::optional<QSize> film;
        double echelle;
        QRect canvas;
        int hauteurFilm;
    };
    const Cas cas[] = {
        {"1280 x 790, no movie", {1280, 790}, std::nullopt, 1.0, {128, 1, 1024, 768}, 0},
        // Centred and moved 162 right would end 6 pixels past the screen: kept on it.
        {"1024 x 768 beside a 600 x 450 movie", {1024, 768}, QSize(600, 450), 0.6953125, {312, 107, 712, 534}, 225},
        {"1024 x 768 beside a 300 x 200 movie", {1024, 768}, QSize(300, 200), 0.6953125, {312, 107, 712, 534}, 200},
        {"1920 x 1080 beside a movie, the height limits", {1920, 1080}, QSize(640, 360), 1058 / 768.0,
         {162 + (1920 - 1410) / 2, 1, 1410, 1058}, 168},
        {"a movie of no width goes without it", {1280, 790}, QSize(0, 0), 1.0, {128, 1, 1024, 768}, 0},
    };
    for (const Cas& c : cas) {
        const WinPE::MiseEnPage m = WinPE::miseEnPage(c.ecran, c.film);
        EXPECT_DOUBLE_EQ(m.echelle, c.echelle) << c.nom;
        EXPECT_EQ(m.canvas, c.canvas) << c.nom;
        // QRect::right() is left + width - 1, so the last column allowed is the screen's width
        // less one.
        EXPECT_LE(m.canvas.right(), c.ecran.width() - 1) << c.nom;
        EXPECT_EQ(m.hauteurFilm, c.hauteurFilm) << c.nom;
        EXPECT_EQ(m.barre, QRect(0, c.ecran.height() - 20, c.ecran.width(), 20)) << c.nom;
    }
}

TEST(PresentationBarre, TimesColumnsPagesAndClicks)
{
    EXPECT_EQ(barreTemps::colonne(0.0, 1280, 60.0), 0);
    EXPECT_EQ(barreTemps::colonne(30.0, 1280, 60.0), 640);
    EXPECT_EQ(barreTemps::colonne(60.0, 1280, 60.0), 1280);
    // A time past the duration isn't held to the bar: 10 s of 3 s over 1000 pixels is column 3333.
    EXPECT_EQ(barreTemps::colonne(10.0, 1000, 3.0), 3333);
    // Pages of 20 s at 20 pixels a second start every 400 pixels. The bar's end, 1200, starts no
    // page here, while 65 s leaves a last page of 5 s, which does get its mark at 1200.
    EXPECT_EQ(barreTemps::debutsPages(60.0, 20, 1200), (std::vector<int>{0, 400, 800}));
    EXPECT_EQ(barreTemps::debutsPages(65.0, 20, 1300), (std::vector<int>{0, 400, 800, 1200}));
    // Column 0 must give an engaged optional holding 0.0, which differs from the empty one
    // returned when there is nothing to divide by.
    EXPECT_EQ(barreTemps::tempsClic(0, 1280, 60.0), 0.0);
    EXPECT_DOUBLE_EQ(*barreTemps::tempsClic(320, 1280, 60.0), 15.0);
    // Nothing to divide by: no mark and no jump.
    EXPECT_FALSE(barreTemps::colonne(1.0, 1280, 0.0));
    EXPECT_FALSE(barreTemps::colonne(1.0, 0, 60.0));
    EXPECT_TRUE(barreTemps::debutsPages(60.0, 0, 1200).empty());
    EXPECT_TRUE(barreTemps::debutsPages(0.0, 20, 1200).empty());
    EXPECT_FALSE(barreTemps::tempsClic(10, 0, 60.0));
    EXPECT_FALSE(barreTemps::tempsClic(10, 1280, 0.0));
}

// Tests may end with the window open, fading or already gone, so the teardown closes it only if it
// is still open, and does so before the base fixture takes the project down.
class Presentation : public LectureTest {
protected:
    void TearDown() override
    {
        if (WinPE::isOpen()) WinPE::instance().Close();
        fen().PE = false;
        LectureTest::TearDown();
    }

    // Opens by the program's own full-screen command rather than building the window directly, so
    // the switch of canvas and settings happens too. The reference is to the single instance: a
    // test that opens several times waits for isOpen() to turn false and takes a new one.
    WinPE& ouvrir()
    {
        objetsTemps::pleinEcran();
        return WinPE::instance();
    }

    static void touche(WinPE& pe, int cle, const QString& texte, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        orvtest::frapper(pe.widget(), cle, texte, m);
    }
};

// After 40 steps from 1.0 the rounding still leaves a little above 0, the 41st goes below, and the
// 42nd tick finds nothing left and closes. Starting at 0.0, the first tick already closes.
TEST_F(Presentation, TheFadeOutClosesOnTheFortySecondTickFromFullOpacity)
{
    // The opacity is held in single precision: 41 steps of 0.025 take it just below 0.
    for (const auto& [depart, tics] : {std::pair{1.0, 42}, std::pair{0.0, 1}}) {
        WinPE& pe = ouvrir();
        pe.setOpacity(depart);
        int n = 0;
        // The limit of 100 makes a fade that never closes fail on the count instead of looping for
        // ever.
        while (!pe.isClosed() && n < 100) {
            ++n;
            pe.disparition_Action();
        }
        EXPECT_EQ(n, tics) << "from " << depart;
        // The closing is complete only once events have run; the next pass must not open before
        // that.
        ASSERT_TRUE(runUntil([] { return !WinPE::isOpen(); }, 5s));
        fen().PE = false;
    }
}

TEST_F(Presentation, ThePlayersFollowTheTransportSilently)
{
    WinPE& pe = ouvrir();
    const auto chemin = scratch() / "film.wav";
    writeWavTone(chemin, {.seconds = 30.0, .sampleRate = 8000});
    for (fw::MoviePlayer* p : {&pe.MoviePlayer1, &pe.MoviePlayer2}) {
        p->setMovie(fw::Movie::Open(QString::fromStdString(chemin.string())));
        // The transport is placed before Play(), since the player takes its position from there,
        // even when it is stopped at once.
        placer(4.0);
        fen().lecture = false;
        p->Play();
        EXPECT_FALSE(p->IsPlaying()) << "started while paused: stopped at once";
        EXPECT_NEAR(p->Position(), 4.0, 0.01);
        EXPECT_EQ(p->Volume(), 0);

        fen().lecture = true;
        placer(6.0);
        p->Play();
        EXPECT_TRUE(p->IsPlaying()) << "started while playing: plays on";
        // A wider tolerance than in the paused case, because the player is running while its
        // position is read.
        EXPECT_NEAR(p->Position(), 6.0, 0.05);
        EXPECT_EQ(p->Volume(), 0);
        p->Stop();
        EXPECT_TRUE(p->IsPlaying()) << "stopped while playing: started again";

        fen().lecture = false;
        p->Stop();
        EXPECT_FALSE(p->IsPlaying()) << "stopped while paused: stays stopped";
    }
}

TEST_F(Presentation, SpacePlaysAndPausesReturnStopsEscapeLeaves)
{
    WinPE& pe = ouvrir();
    touche(pe, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(fen().lecture);
    jouerPendant(1.0);
    touche(pe, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(fen().lecture);
    EXPECT_NEAR(temps(), 1.0, 0.02);
    // Return stops, alone or with a modifier, and so does the keypad's Enter, while playing or paused.
    const struct {
        int qt;
        const char* texte;
        Qt::KeyboardModifiers modificateurs;
        bool enLecture;
    } arrets[] = {{Qt::Key_Return, "\r", Qt::NoModifier, false},
                  {Qt::Key_Return, "\r", Qt::NoModifier, true},
                  {Qt::Key_Return, "\r", Qt::ControlModifier, true},
                  {Qt::Key_Enter, "\r", Qt::KeypadModifier, true}};
    for (const auto& a : arrets) {
        SCOPED_TRACE(std::to_string(a.qt) + (a.enLecture ? " while playing" : " while paused"));
        if (a.enLecture) {
            touche(pe, Qt::Key_Space, QStringLiteral(" "));
            ASSERT_TRUE(fen().lecture);
            jouerPendant(0.5);
        }
        // Makes sure that the return to 0 below proves something: each pass gets here at 1.0 s,
        // 1.5 s or 0.5 s, never already at the start.
        ASSERT_GT(temps(), 0.4);
        touche(pe, a.qt, QString::fromLatin1(a.texte), a.modificateurs);
        EXPECT_FALSE(fen().lecture);
        EXPECT_DOUBLE_EQ(temps(), 0.0);
        // Only the paused pass needs the time moved off 0 again; the passes that play advance by
        // themselves.
        if (!a.enLecture) placer(1.0);
    }
    touche(pe, Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(fen().PE) << "other keys do nothing";
    touche(pe, Qt::Key_Escape, QStringLiteral("\x1b"));
    // Leaving takes effect at once for the rest of the program, while the window itself stays open
    // to fade. Its state is therefore read before events run and it goes away.
    EXPECT_FALSE(fen().PE);
    EXPECT_TRUE(pe.disparaitre());
    EXPECT_TRUE(runUntil([] { return !WinPE::isOpen(); }, 10s)) << "faded out and closed";
}

TEST_F(Presentation, TheOpeningMakesEverythingForTheCanvasInUse)
{
    App& a = app();
    WinGen& w = fen();
    // A known size for the main window's plan, so that the values given back after leaving can be
    // told from the presentation's: 600 / 768 is a scale of 0.78125.
    w.cPlan.setBounds(0, 0, 800, 600);
    WinPE& pe = ouvrir();
    EXPECT_EQ(pe.PagePanel1.Value(), 0);
    const QSize ecran = pe.widget()->screen()->geometry().size();
    const WinPE::MiseEnPage m = WinPE::miseEnPage(ecran, std::nullopt);
    EXPECT_EQ(pe.cPlan.bounds(), m.canvas);
    EXPECT_EQ(pe.Canvas1.bounds(), m.barre);
    EXPECT_EQ(&pe.canvasVue(), &pe.cPlan);
    EXPECT_EQ(WinPE::canvasEnUsage(), &pe.cPlan);
    EXPECT_EQ(dict::taillePlan(), m.canvas.size()) << "the shapes' and backgrounds' canvas";
    const double zoom = dict::facteurZoom(int(w.zoomDiapo.value));
    // The canvas has whole pixels, so the scale read back from it can differ slightly from the
    // exact one of the page layout.
    EXPECT_NEAR(w.facteurZoom(), m.echelle * zoom, 1e-3) << "the canvas's scale, whole pixels";
    const auto fond = a.imageFond[1];
    ASSERT_TRUE(fond);
    EXPECT_EQ(QSize(fond->Width(), fond->Height()), m.canvas.size()) << "a background covers the canvas";
    EXPECT_EQ(pe.StaticText1.Text(), WinGen::timeDoubleString(temps()));
    EXPECT_EQ(pe.StaticText2.Text(), QStringLiteral("Arrêt"));

    pe.fermeture();
    EXPECT_EQ(dict::taillePlan(), QSize(800, 600));
    EXPECT_DOUBLE_EQ(w.facteurZoom(), 600 / 768.0 * zoom);
    const auto fondGen = a.imageFond[1];
    ASSERT_TRUE(fondGen);
    // These backgrounds have a width of their own, 1040, and don't follow the 800 pixels of the
    // plan.
    EXPECT_EQ(fondGen->Width(), 1040) << "the main window's backgrounds again";
}

TEST_F(Presentation, LeavingTurnsTheTimeLineToThePlayLine)
{
    ASSERT_NO_FATAL_FAILURE(son(120.0));
    WinGen& w = fen();
    struct Cas {
        double t;
        int zoom, scroll, attendu;
    };
    // 710 wide at zoom 4: x = 1065 at 45 s, outside: the page turns to put it at the left edge. Inside, or at
    // zoom 1 (nothing to turn to), the scroll stays; near the end it stays within 0 to 100.
    for (const Cas& c : {Cas{45.0, 4, 0, 50}, Cas{5.0, 4, 0, 0}, Cas{45.0, 1, 0, 0}, Cas{119.0, 4, 0, 100}}) {
        w.cScenario.setBounds(w.cScenario.Left(), w.cScenario.Top(), 710, w.cScenario.Height());
        w.zoomScenario.value = c.zoom;
        w.ScrollBar1.setValue(c.scroll);
        WinPE& pe = ouvrir();
        placer(c.t);
        pe.fermeture();
        // At zoom 4 the 120 s take 2840 pixels, of which 2130 can be scrolled. At 45 s, 1065 /
        // 2130 gives 50; at 119 s, 2816 / 2130 would give 132 and is held to 100; 5 s is at 118,
        // already in view.
        EXPECT_EQ(w.ScrollBar1.Value(), c.attendu) << c.t << " s at zoom " << c.zoom;
        ASSERT_TRUE(runUntil([] { return !WinPE::isOpen(); }, 10s));
    }
}

TEST_F(Presentation, AClickOnTheTimeBarMovesPlaybackThereAndKeepsItsState)
{
    WinPE& pe = ouvrir();
    const int W = pe.Canvas1.Width();
    // Clicked where the person's pointer reaches the bar: under the play time's label, which spans it.
    ASSERT_TRUE(runUntil([&] { return pe.widget()->isVisible() && pe.Canvas1.widget()->isVisible(); }));
    ASSERT_TRUE(pe.StaticText1.bounds().contains(pe.Canvas1.Left() + W / 2, pe.Canvas1.Top() + 7));
    cliquer(pe.widget(), dansFenetre(pe.Canvas1.widget(), QPoint(W / 2, 7)));
    // Half the bar is 15 s, as the fixture's project lasts 30 s; a quarter is then 7.5 s.
    EXPECT_NEAR(temps(), 15.0, 0.01);
    EXPECT_FALSE(fen().lecture) << "paused, it stays paused";
    EXPECT_EQ(pe.StaticText1.Text(), WinGen::Affcompteur(temps()));
    EXPECT_EQ(fen().palette.StaticText1.Text(), WinGen::Affcompteur(temps()));
    commande("play");
    // Row 19 is the last of the bar's 20, so the click also checks its lower edge.
    cliquer(pe.widget(), dansFenetre(pe.Canvas1.widget(), QPoint(W / 4, 19)));
    EXPECT_TRUE(fen().lecture) << "playing, it plays on";
    EXPECT_NEAR(temps(), 7.5, 0.01);
    jouerPendant(0.5);
    EXPECT_NEAR(temps(), 8.0, 0.02);
    commande("pause");
}

TEST_F(Presentation, TheRemotesMenuButtonTogglesThePresentation)
{
    EXPECT_EQ(MyAppleRemote::boutonDeTouche(Qt::Key_MenuKB), int(MyAppleRemote::Menu));
    ASSERT_TRUE(MyAppleRemote::boutonPresse(MyAppleRemote::Menu));
    ASSERT_TRUE(WinPE::isOpen());
    EXPECT_TRUE(fen().PE);
    ASSERT_TRUE(MyAppleRemote::boutonPresse(MyAppleRemote::Menu));
    EXPECT_FALSE(fen().PE);
    // The second press only starts the fade, so the instance is still there to be asked.
    EXPECT_TRUE(WinPE::instance().disparaitre());
}

TEST_F(Presentation, ClosedWithTheProjectsWindowsItGivesTheSettingsBack)
{
    App& a = app();
    // These are set to true before the opening, which turns the check box off, so finding them
    // true afterwards shows that they were given back.
    fen().inspecteur.CheckBox38.setValue(true);
    a.preferences.set(4, QStringLiteral("true"));
    a.preferences.set(15, QStringLiteral("true"));
    WinPE& pe = ouvrir();
    ASSERT_FALSE(fen().inspecteur.CheckBox38.Value());
    // As the main window's closing closes the project's windows.
    pe.Close();
    // No Escape and no fade came first: closing the window directly must do the whole leaving by
    // itself.
    EXPECT_FALSE(fen().PE);
    EXPECT_TRUE(fen().inspecteur.CheckBox38.Value());
    EXPECT_EQ(info(47), QStringLiteral("true")) << "the guides stored as they were";
    EXPECT_EQ(a.preferences[4], QStringLiteral("true"));
    EXPECT_EQ(a.preferences[15], QStringLiteral("true"));
}

}  // namespace
