// The media item player: its size and place for each kind of item on the main screen, the item's file taken
// inside the package's MEDIAS folder only (a missing, refused or unplayable file said, the window left with its
// title and an empty player), the project's playback paused by its opening, and App.AffWinMedia.

#include "app/MenuFixture.h"

#include "app/StartupHooks.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/objects/WinMulti.h"

#include "texts/tradErreurs.h"

#include "framework/media/PlayClock.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(WinMultiTaille, EachKindOnA1024By768Screen)
{
    const QSize ecran(1024, 768);
    struct Cas {
        int type, w, h;
        QSize taille;
        QPoint coin;
    };
    const Cas cas[] = {
        {1, 640, 480, {300, 35}, {362, 366}},    // a sound, whatever its record's size
        {2, 640, 480, {640, 517}, {192, 125}},   // fits: its size and the panel's 37 rows
        {2, 1280, 720, {1024, 605}, {0, 81}},    // too wide: r = 1.25
        {3, 1000, 686, {1000, 723}, {12, 22}},   // 723 is not below 768 - 45: shrunk by r = 1
        {3, 1023, 685, {1023, 722}, {0, 23}},    // just fits
        {3, 4000, 3000, {952, 723}, {36, 22}},   // the height bounds it: r = 3037 / 723
        {0, 640, 480, {300, 37}, {362, 365}},    // another kind keeps the design size
        {7, 10, 10, {300, 37}, {362, 365}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        const QSize t = WinMulti::taillePour(c.type, c.w, c.h, ecran);
        EXPECT_EQ(t, c.taille);
        EXPECT_EQ(WinMulti::centrePour(t, ecran), c.coin);
    }
}

class WinMultiProjet : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        fw::PlayClock::setForceWallClock(true);
        MenuProjetTest::SetUp();
        StartupHooks::simulerTailleEcran(QSize(1024, 768));
    }
    void TearDown() override
    {
        if (WinMulti::isOpen()) WinMulti::instance().Close();
        EXPECT_TRUE(orvtest::runPosted());
        StartupHooks::simulerTailleEcran(std::nullopt);
        app().m.reset();
        MenuProjetTest::TearDown();
        fw::PlayClock::setForceWallClock(false);
    }
    // Item `id` of kind `type` on slide 1, its file named `chemin` in MEDIAS, read into the model.
    void item(int id, int type, const QString& chemin, int w = 0, int h = 0)
    {
        executer(QStringLiteral("insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,diapo,titre,calque,"
                                "titreVisible,taille) values (%1,100,100,0,'&h808080',%2,'%3',%4,%5,1,'article %1',1,"
                                "'false',30)")
                     .arg(id)
                     .arg(type)
                     .arg(chemin)
                     .arg(w)
                     .arg(h));
        ASSERT_TRUE(lignes::charger(QStringLiteral("multimedia"), id, dict::multiProprietes));
        WinGen::instance().multiSelect[0] = id;
    }
    static WinMulti& ouvrir()
    {
        WinMulti& w = WinMulti::instance();
        w.Show();
        return w;
    }
};

TEST_F(WinMultiProjet, ASoundPlaysAtOnceAndTheProjectPausesAndStaysPaused)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirSon(10.0));
    orvtest::writeWavTone(paquet / "MEDIAS" / "4.mov", {.seconds = 3.0, .sampleRate = 8000});
    ASSERT_NO_FATAL_FAILURE(item(4, 1, "4.mov", 640, 480));
    objetsTemps::controleLecture(QStringLiteral("play"));
    ASSERT_TRUE(gen::lecture());

    WinMulti& w = ouvrir();
    EXPECT_TRUE(app().AffWinMedia);
    EXPECT_FALSE(gen::lecture()) << "the project pauses";
    EXPECT_EQ(w.item(), 4);
    EXPECT_EQ(w.Title(), "article 4");
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(300, 35));
    EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(362, 366));
    ASSERT_TRUE(w.MoviePlayer1.Movie());
    EXPECT_TRUE(w.MoviePlayer1.IsPlaying());
    EXPECT_TRUE(w.MoviePlayer1.ControllerVisible());
    EXPECT_EQ(w.MoviePlayer1.Height(), 35 - 21) << "the player follows the window's four edges";

    // The close box: the flag goes, the project stays paused.
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }));
    w.Canvas1_MouseDown(5, 5);
    EXPECT_FALSE(app().AffWinMedia);
    EXPECT_FALSE(gen::lecture());
    EXPECT_FALSE(WinMulti::isOpen());
}

TEST_F(WinMultiProjet, AMissingRefusedOrUnplayableFileIsSaidAndLeavesAnEmptyPlayer)
{
    fs::create_directories(paquet.parent_path() / "dehors");
    orvtest::writeWavTone(paquet.parent_path() / "dehors" / "son.wav", {.seconds = 1.0, .sampleRate = 8000});
    {
        std::ofstream f(paquet / "MEDIAS" / "9.mov");
        f << "pas un film";
    }
    fs::create_directory_symlink(paquet.parent_path() / "dehors", paquet / "MEDIAS" / "lien");
    // A picture whose pixels index past its palette: the media libraries' decoder would show it as it finds it.
    ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(paquet / "MEDIAS" / "page.png", 8, 2));
    const struct {
        const char* chemin;
        QString raison;
    } cas[] = {
        {"7.mov", tradErreurs::Tintrouvable()},
        {"../../dehors/son.wav", tradErreurs::ThorsDuProjet()},
        {"lien/son.wav", tradErreurs::ThorsDuProjet()},
        {"9.mov", tradErreurs::TpasUnSon()},
        {"page.png", tradErreurs::TpasUneImage()},
    };
    int id = 10;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        ASSERT_NO_FATAL_FAILURE(item(++id, 2, QString::fromLatin1(c.chemin), 320, 240));
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        WinMulti& w = ouvrir();
        const fw::DialogRecord* m = fw::DialogService::lastRecord();
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->text.contains(tradErreurs::TmediaIlisible())) << m->text.toStdString();
        EXPECT_TRUE(m->text.contains(c.raison)) << m->text.toStdString();
        EXPECT_TRUE(m->text.contains(QString::fromLatin1(c.chemin))) << "the file is named";
        EXPECT_FALSE(w.MoviePlayer1.Movie());
        EXPECT_EQ(w.Title(), QStringLiteral("article %1").arg(id));
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(320, 277)) << "sized from the record all the same";
        EXPECT_TRUE(app().AffWinMedia);
        w.Close();
        EXPECT_TRUE(orvtest::runPosted());
    }
}

// A picture item plays as a still; the same picture indexing past its palette does not (above).
TEST_F(WinMultiProjet, APictureWhosePixelsAreWithinItsPalettePlays)
{
    ASSERT_NO_FATAL_FAILURE(
        orvtest::writePngPastItsPalette(paquet / "MEDIAS" / "page.png", 8, 2, orvtest::PngEnPlus::Rien, false));
    ASSERT_NO_FATAL_FAILURE(item(5, 2, "page.png", 8, 2));
    WinMulti& w = ouvrir();
    ASSERT_TRUE(w.MoviePlayer1.Movie());
    EXPECT_TRUE(w.MoviePlayer1.Movie()->HasVideo());
}

}  // namespace
