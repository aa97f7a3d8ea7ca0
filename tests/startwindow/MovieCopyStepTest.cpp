// The video step: the movie copied into VIDEO without its sound tracks, or read in place, and info row 98.

#include "support/TestEnv.h"

#include "startwindow/MovieCopyStep.h"

#include "app/App.h"
#include "framework/db/Database.h"
#include "framework/media/Movie.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

namespace fs = std::filesystem;

// Small movies made once for the whole program by the ffmpeg program.
class Films {
public:
    // Built on the first call, so ffmpeg runs only if a test of this suite does, and once for them
    // all. The temporary folder goes away with the object at the program's end.
    static Films& get()
    {
        static Films f;
        return f;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Turns false at the first movie that cannot be made and stays so; SetUp() checks it before
    // each test.
    bool ok = true;

private:
    Films()
    {
        const QStringList video = {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10"};
        const QStringList sine = {"-f", "lavfi", "-i", "sine=frequency=440"};
        const QStringList sine2 = {"-f", "lavfi", "-i", "sine=frequency=660"};
        // Both generated sources are endless, so without the two-second limit ffmpeg would never
        // finish.
        const QStringList codecs = {"-t", "2", "-c:v", "mpeg4", "-c:a", "aac"};
        make(video + sine + codecs + QStringList{"picture-sound.mp4"});
        // The order of the -map options sets the order of the tracks: here the sound comes first.
        make(sine + video + QStringList{"-map", "0:a", "-map", "1:v"} + codecs + QStringList{"sound-picture.mp4"});
        // Left to itself ffmpeg would keep a single sound track, so each one is mapped by name.
        make(video + sine + sine2 + QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a"} + codecs +
             QStringList{"picture-two-sounds.mp4"});
        make(video + QStringList{"-t", "2", "-c:v", "mpeg4", "picture-only.mp4"});
    }
    // The last argument is a bare file name, which becomes a full path in the temporary folder
    // before the run.
    void make(QStringList args)
    {
        args.last() = path(args.last());
        QProcess p;
        p.start("ffmpeg", QStringList{"-y", "-loglevel", "error"} + args);
        // False as well when the program cannot start or takes over a minute. After one failure
        // the later runs are not waited for.
        ok = ok && p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QTemporaryDir dir_;
};

// The media types in track order, "vide" for picture and "soun" for sound. A file that does not
// open gives an empty list, so a comparison with the expected types fails without a crash.
QStringList types(const QString& path)
{
    QStringList out;
    auto m = fw::Movie::Open(path);
    if (m)
        for (const auto& t : m->Tracks())
            out << t.MediaType;
    return out;
}

class MovieCopyStep : public orvtest::TempHomeTest {
protected:
    // Prepares what the step relies on: a package with its VIDEO folder, and an open project
    // database holding the info table.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(Films::get().ok) << "the ffmpeg program could not make the test movies";
        App& a = App::create();
        pkg = scratch() / "p.orv";
        fs::create_directories(pkg / "VIDEO");
        a.CheminProjet = fw::FolderItem(pkg);
        a.dbProjet = std::make_shared<fw::Database>(pkg / "base");
        ASSERT_TRUE(a.dbProjet->CreateDatabaseFile());
        // The id is no key, so the table would accept a second row 98; rows98() is there to show
        // it.
        ASSERT_TRUE(a.dbProjet->SQLExecute("create table info (id integer, valeur varchar)"));
        a.dbProjet->Commit();
    }
    void TearDown() override
    {
        App::destroy();
        TempHomeTest::TearDown();
    }
    // The chosen movie, under the name the user's file has.
    fw::FolderItem choisi(const QString& fixture, const QString& name)
    {
        const QString dest = QString::fromStdString((scratch() / name.toStdString()).string());
        // QFile::copy() does not overwrite, so a file already there under that name has to go
        // first.
        QFile::remove(dest);
        EXPECT_TRUE(QFile::copy(Films::get().path(fixture), dest));
        return fw::FolderItem(dest);
    }
    // Returns every row 98, not just the first, so comparing with a one-item list also proves that
    // no double was written.
    QStringList rows98()
    {
        QStringList out;
        auto rs = app().dbProjet->SQLSelect("select valeur from info where id=98");
        EXPECT_TRUE(rs);
        // The loop tests rs again because the expectation above does not stop the test. IdxField()
        // counts columns from 1.
        for (; rs && !rs->EOF_(); rs->MoveNext())
            out << rs->IdxField(1).StringValue();
        return out;
    }
    QStringList videoFolder() const { return QDir(QString::fromStdString((pkg / "VIDEO").string())).entryList(QDir::Files); }

    fs::path pkg;
};

TEST_F(MovieCopyStep, ImportedCopyLosesEverySoundTrackAndKeepsItsName)
{
    struct Cas {
        const char* fixture;
        const char* name;
        QStringList before;
    };
    // Covers sound after and before the picture, two sound tracks, and a movie with none to
    // remove. The names bring spaces, several dots and a missing extension, all of which must come
    // through unchanged.
    const std::vector<Cas> cas = {
        {"picture-sound.mp4", "clip.mp4", {"vide", "soun"}},
        {"sound-picture.mp4", "my clip.v2.final.mp4", {"soun", "vide"}},
        {"picture-two-sounds.mp4", "two sounds.mp4", {"vide", "soun", "soun"}},
        {"picture-only.mp4", "no extension", {"vide"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.name);
        // The cases share one project, so the row and the copy of the case before are removed
        // first; otherwise both would add up.
        ASSERT_TRUE(app().dbProjet->SQLExecute("delete from info"));
        for (const QString& f : videoFolder())
            QFile::remove(QString::fromStdString((pkg / "VIDEO" / f.toStdString()).string()));
        const fw::FolderItem src = choisi(k.fixture, k.name);
        ASSERT_EQ(types(src.AbsolutePath()), k.before);
        // Cleared so that the true found afterwards can only come from this call.
        app().video = false;

        const projet::VideoResult res = projet::video(src, true);
        ASSERT_TRUE(res.ok) << res.errorText.toStdString();
        EXPECT_TRUE(res.importe);
        EXPECT_EQ(videoFolder(), QStringList{k.name});
        const fw::FolderItem copie(pkg / "VIDEO" / std::string(k.name));
        EXPECT_EQ(app().cheminVideo, copie);
        EXPECT_TRUE(app().video);
        EXPECT_EQ(types(copie.AbsolutePath()), QStringList{"vide"});
        EXPECT_EQ(types(src.AbsolutePath()), k.before);  // the chosen file keeps its sound
        // An imported movie is stored by its name alone, one read in place by its absolute path.
        EXPECT_EQ(rows98(), QStringList{k.name});
    }
}

TEST_F(MovieCopyStep, ReadInPlaceLeavesVideoEmptyAndStoresTheAbsolutePath)
{
    const fw::FolderItem src = choisi("picture-sound.mp4", "film.mp4");
    // Taken before the step, to compare with the size after it: reading in place must not alter
    // the user's file.
    const qint64 size = QFile(src.AbsolutePath()).size();
    const projet::VideoResult res = projet::video(src, false);
    ASSERT_TRUE(res.ok);
    EXPECT_FALSE(res.importe);
    EXPECT_TRUE(videoFolder().isEmpty());
    EXPECT_EQ(app().cheminVideo, src);
    EXPECT_TRUE(app().video);
    EXPECT_EQ(rows98(), QStringList{src.AbsolutePath()});
    EXPECT_EQ(QFile(src.AbsolutePath()).size(), size);
    EXPECT_EQ(types(src.AbsolutePath()), (QStringList{"vide", "soun"}));
}

TEST_F(MovieCopyStep, ACopyThatCannotBeMadeFallsBackToReadingInPlace)
{
    const QString bad = QString::fromStdString((scratch() / "broken.mov").string());
    {
        // The inner block closes the file, so that its bytes are on disk before the step reads it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4000 equal bytes form no movie, whatever the extension says.
        f.write(QByteArray(4000, '\x11'));
    }
    const projet::VideoResult res = projet::video(fw::FolderItem(bad), true);
    // ok is false and the error text is filled, yet the path and row 98 are still set, to the
    // chosen file itself, just as when no import is asked for.
    EXPECT_FALSE(res.ok);
    EXPECT_FALSE(res.importe);
    EXPECT_FALSE(res.errorText.isEmpty());
    EXPECT_TRUE(videoFolder().isEmpty());  // nothing half-written is left behind
    EXPECT_EQ(app().cheminVideo, fw::FolderItem(bad));
    EXPECT_EQ(rows98(), QStringList{fw::FolderItem(bad).AbsolutePath()});
}

}  // namespace
