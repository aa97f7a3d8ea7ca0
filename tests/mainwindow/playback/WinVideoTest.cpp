// The floating video window: the height its live resize ties to the width, its first and later loads (the
// natural size, then the place and size the user left, kept inside the screen's top left corner), its moves,
// and the silent player driven by the test clock with the project: started and stopped with it, held to its
// time, and left on its last picture once the project's time is past the movie's end.

#include "mainwindow/playback/LectureFixture.h"

#include "mainwindow/playback/WinVideo.h"
#include "framework/ui/WindowOwner.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(WinVideoTaille, TheHeightFollowsTheWidthInTheMoviesProportions)
{
    const struct {
        int largeur, hauteur, w, attendu;
    } cas[] = {{640, 480, 320, 240}, {640, 480, 480, 360}, {640, 480, 64, 48}, {640, 480, 640, 480},
               {100, 33, 50, 16},    {0, 0, 200, 0},       {320, 240, 0, 0}};
    for (const auto& c : cas)
        EXPECT_EQ(WinVideo::hauteurProportionnelle(c.largeur, c.hauteur, c.w), c.attendu)
            << c.largeur << "x" << c.hauteur << " at " << c.w;
}

class WinVideoProjet : public orvtest::LectureTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LectureTest::SetUp());
        film_ = scratch() / "VIDEO" / "film.mov";
        fs::create_directories(film_.parent_path());
        QProcess p;
        p.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                           "testsrc=size=320x240:rate=10", "-t", "1", "-c:v", "mpeg4",
                                           orvtest::q(film_)});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        app().video = true;
        app().cheminVideo = fw::FolderItem(film_);
        app().winVideoCoor = {};
    }
    void TearDown() override
    {
        if (WinVideo::isOpen()) WinVideo::instance().Close();
        EXPECT_TRUE(orvtest::runUntil([] { return !WinVideo::isOpen(); }));
        app().video = false;
        LectureTest::TearDown();
    }
    static std::array<int, 4> coor()
    {
        const auto& c = app().winVideoCoor;
        return {c[0], c[1], c[2], c[3]};
    }
    fs::path film_;
};

TEST_F(WinVideoProjet, LoadsResizesAndMovesAsTheUserLeftIt)
{
    WinVideo& w = WinVideo::instance();
    EXPECT_TRUE(app().videoAffichage);
    EXPECT_FALSE(w.Visible()) << "created hidden";
    w.setBounds(200, 100, 225, 154);
    w.chargementVideo(app().cheminVideo);
    ASSERT_TRUE(w.movie());
    EXPECT_EQ(w.MoviePlayer1.Volume(), 0) << "never a sound";
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(320, 240)) << "the first load: the movie's natural size";
    // The main window's own, in its middle (not at the screen's corner over its toolbar and palette).
    const WinGen& g = WinGen::instance();
    EXPECT_EQ(fw::ownerOf(w), &WinGen::instance());
    EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(g.Left() + (g.Width() - 320) / 2, g.Top() + (g.Height() - 240) / 2));
    EXPECT_EQ(w.MaxWidth(), 320);
    EXPECT_EQ(coor(), (std::array<int, 4>{0, 0, 0, 0})) << "the load itself stores nothing";
    EXPECT_FALSE(w.Visible());

    // The user's width chooses the height; the end of the resize stores the size and shows the window.
    for (const auto& [largeur, hauteur] : {std::pair{160, 120}, std::pair{64, 48}, std::pair{400, 240}}) {
        w.setWidth(largeur);
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(std::min(largeur, 320), hauteur)) << largeur;
        EXPECT_EQ(app().winVideoCoor[2], w.Width());
        EXPECT_EQ(app().winVideoCoor[3], w.Height());
    }
    EXPECT_TRUE(w.Visible());
    w.setWidth(160);
    // Hidden again, so that the places set below are read back as set (a shown window's come back from the
    // window system later).
    w.Hide();
    ASSERT_TRUE(orvtest::runPosted());

    // A move out of the corner: what the user chose is stored, the window comes back to 0, 35.
    w.setLeft(-30);
    w.setTop(20);
    w.Event_Moved();
    EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(0, 35));
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(coor(), (std::array<int, 4>{-30, 20, 160, 120})) << "the correction's own move is not stored";

    // The next load: back where the user left it, kept inside the corner.
    // The hidden window's place set, and what the user's moves and resizes stored.
    const auto laisser = [&](QPoint ici) {
        w.setLeft(ici.x());
        w.setTop(ici.y());
        app().winVideoCoor = {100, 80, 160, 120, 0};
    };
    laisser(QPoint(300, 300));
    w.chargementVideo(app().cheminVideo);
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()), QRect(100, 80, 160, 120));
    EXPECT_EQ(w.MaxWidth(), 320);
    laisser(QPoint(-5, 34));
    w.chargementVideo(app().cheminVideo);
    EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(0, 35));

    // Zeros, as leaving the project leaves them: the next load gives the natural size again.
    app().winVideoCoor = {};
    w.chargementVideo(app().cheminVideo);
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(320, 240));

    w.Close();
    EXPECT_FALSE(app().videoAffichage);
}

TEST_F(WinVideoProjet, ThePlayerFollowsTheProjectsClockAndStaysAtItsEnd)
{
    choisir("mVideo");
    ASSERT_TRUE(WinVideo::isOpen());
    WinVideo& v = WinVideo::instance();
    fw::MoviePlayer& p = v.MoviePlayer1;
    ASSERT_TRUE(p.Movie());
    EXPECT_TRUE(v.Visible());
    int departs = 0, arrets = 0;
    const auto depart = p.Event_Play;
    p.Event_Play = [&] {
        ++departs;
        depart();
    };
    const auto arret = p.Event_Stop;
    p.Event_Stop = [&] {
        ++arrets;
        arret();
    };

    commande("play");
    EXPECT_TRUE(p.IsPlaying());
    jouerPendant(0.4);
    EXPECT_NEAR(p.Position(), temps(), 0.02);

    // Stopped by itself while the project plays: it starts again, at the project's time.
    departs = 0;
    p.Stop();
    EXPECT_EQ(departs, 1);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_NEAR(p.Position(), temps(), 1e-6);

    // Paused with the project; started by itself while paused, it stops at once at the project's time.
    commande("pause");
    EXPECT_FALSE(p.IsPlaying());
    placer(0.7);
    p.Play();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_NEAR(p.Position(), 0.7, 1e-3);

    // The project plays on past the movie's one second: the movie ends and stays on its last picture.
    commande("play");
    jouerPendant(0.8);
    ASSERT_GT(temps(), 1.2);
    // The player tells of the end at its next refresh, where a restart would come from; the project's timers
    // tick on after it, and the loop turns once more.
    departs = arrets = 0;
    ASSERT_TRUE(orvtest::runUntil([&] { return arrets > 0; }, 5s));
    jouerPendant(0.3);
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(departs, 0) << "no restart at the movie's end";
    EXPECT_EQ(arrets, 1);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_NEAR(p.Position(), p.Movie()->Duration(), 0.05);
    EXPECT_TRUE(fen().lecture) << "the project itself plays on";

    // The transport's stop: the player stops and goes back to 0.
    commande("stop");
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_NEAR(p.Position(), 0.0, 1e-6);
}

}  // namespace
