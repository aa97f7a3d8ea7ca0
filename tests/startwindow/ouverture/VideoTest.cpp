// Whether an opened project is a video project, and where its movie is.

#include "model/DictTestFixture.h"

#include "startwindow/ouverture/Video.h"

#include "framework/media/Movie.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Each test starts as a sound project without a movie path, so what app().video and
// app().cheminVideo hold afterwards was put there by the test itself or by videoProjetOuvert().
class VideoOuvertureTest : public dicttest::DictProjectTest {
protected:
    void SetUp() override
    {
        DictProjectTest::SetUp();
        qputenv("ORV_NO_AUDIO", "1");
        app().CheminProjet = fw::FolderItem(scratch());
        app().video = false;
        app().cheminVideo = fw::FolderItem();
    }
    // The delete comes first so that a table-driven test can call this again for the same id and
    // still leave a single row for the opening to read.
    void ligne(int id, const QString& valeur)
    {
        exec(QStringLiteral("delete from info where id=%1").arg(id));
        auto st = db->Prepare(QStringLiteral("insert into info (id,valeur) values (?,?)"));
        ASSERT_TRUE(st->SQLExecute(id, valeur));
    }
    std::filesystem::path dansVideo(const char* nom) const { return scratch() / "VIDEO" / nom; }
};

// Row 98 names the movie, and a text in row 23 makes a full path count as it stands. Otherwise
// just the last part of the name is kept and placed under VIDEO: "../../../etc/passwd" gives
// VIDEO/passwd, and "sub/clip.mp4" gives VIDEO/clip.mp4 even with row 23 filled.
TEST_F(VideoOuvertureTest, RowsNameTheMovie)
{
    std::filesystem::create_directories(scratch() / "VIDEO");
    // No case creates its movie file, so the path must be settled from the stored text alone.
    const std::filesystem::path ailleurs = home() / "films" / "film.mov";
    struct Cas {
        const char* nom;
        QString ligne98, ligne23;
        std::filesystem::path attendu;
    };
    const Cas cas[] = {
        {"a name in VIDEO, whether or not it exists", "film.mov", "", dansVideo("film.mov")},
        {"a full path read in place", QString::fromStdString(ailleurs.string()), "/sons/son.aif", ailleurs},
        {"a full path of an imported movie: its name in VIDEO", QString::fromStdString(ailleurs.string()), "",
         dansVideo("film.mov")},
        {"a stored name never leaves the package", "../../../etc/passwd", "", dansVideo("passwd")},
        {"a relative name read in place stays in VIDEO", "sub/clip.mp4", "/sons/son.aif", dansVideo("clip.mp4")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The previous case left this true; without the reset the check on app().video below would
        // pass on an old value.
        app().video = false;
        ligne(98, c.ligne98);
        ligne(23, c.ligne23);
        EXPECT_TRUE(projet::videoProjetOuvert());
        EXPECT_TRUE(app().video);
        // Normalising by text works for files that do not exist, and keeps a different spelling of
        // the same path from failing the case.
        EXPECT_EQ(app().cheminVideo.path().lexically_normal(), c.attendu.lexically_normal());
    }
}

// The path set beforehand stands for a previous project's movie: a negative answer must neither
// clear nor replace it.
TEST_F(VideoOuvertureTest, SoundProjectLeavesTheStateAlone)
{
    const fw::FolderItem avant(home() / "precedent.mov");
    app().cheminVideo = avant;
    ligne(98, QString());
    EXPECT_FALSE(projet::videoProjetOuvert());
    EXPECT_FALSE(app().video);
    EXPECT_EQ(app().cheminVideo.path(), avant.path());
    // No row 98 at all (or no info table): still a sound project, the opening goes on.
    exec(QStringLiteral("drop table info"));
    EXPECT_FALSE(projet::videoProjetOuvert());
    EXPECT_EQ(app().cheminVideo.path(), avant.path());
}

TEST_F(VideoOuvertureTest, MovieOfTheProjectOpensFromItsPackage)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg program not installed";
    std::filesystem::create_directories(scratch() / "VIDEO");
    QProcess p;
    // Half a second at 10 images per second makes a 5-frame film; yuv420p halves the colour
    // planes, so width and height have to stay even.
    p.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=64x48:rate=10:duration=0.5"), QStringLiteral("-pix_fmt"),
                     QStringLiteral("yuv420p"), QString::fromStdString(dansVideo("film.mp4").string())});
    // False when ffmpeg did not start or ran past 20 seconds; the exit code means something only
    // once the process has ended.
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    ligne(98, QStringLiteral("film.mp4"));
    ligne(23, QString());
    ASSERT_TRUE(projet::videoProjetOuvert());
    ASSERT_TRUE(app().cheminVideo.Exists());
    const auto film = fw::Movie::Open(QString::fromStdString(app().cheminVideo.path().string()));
    ASSERT_TRUE(film);
    // The bound sits below the 0.5 s asked for, since a container may round the length or leave
    // out the last frame's time.
    EXPECT_GT(film->Duration(), 0.3);
}

}  // namespace
