// The export threads on an open project, started by the window's buttons: the movie's track size, strip and
// pages by the page's choices, the sound kept or made AAC; the picture files of the slides and of the sonogram
// pages; a failure told with the display given back; the window closed while a movie is written; the
// remaining-time estimate.

#include "app/MenuFixture.h"

#include "export/FilsExport.h"
#include "export/WinExporter.h"
#include "mainwindow/EtatGen.h"
#include "model/dict.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/io/SpecialFolder.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"
#include "support/Tours.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Blocks the test until the program ends, for at most 60 s. A timeout or a non-zero exit code is
// recorded with ADD_FAILURE, which does not stop the test. The caller then gets a null string,
// which flux turns into an empty object.
QString lancer(const QString& programme, const QStringList& args)
{
    QProcess p;
    p.start(programme, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << programme.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Describes the first stream of the given type in a media file, as ffprobe reports it. With no
// such stream, or when ffprobe fails, the object is empty, so a width reads as 0 and a codec name
// as an empty string, and the caller's comparison fails instead of crashing.
QJsonObject flux(const fs::path& f, const char* type)
{
    const QJsonObject p = QJsonDocument::fromJson(lancer(QStringLiteral("ffprobe"),
                                                         {"-v", "error", "-show_streams", "-of", "json",
                                                          QString::fromStdString(f.string())})
                                                      .toUtf8())
                              .object();
    for (const auto& s : p["streams"].toArray())
        if (s.toObject()["codec_type"].toString() == QLatin1String(type)) return s.toObject();
    return {};
}

class FilsExport : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        App& a = app();
        const fs::path ton = scratch() / "ton.wav";
        // The sound lasts 20 s so that it covers the longest duration a test here sets in
        // dureeMax; most tests export far less of it.
        orvtest::writeWavTone(ton, {.seconds = 20.0});
        a.m = fw::Movie::Open(QString::fromStdString(ton.string()));
        ASSERT_TRUE(a.m);
        a.dureeMax = 0.5;
        // An export sets eyeFct to 1 while it runs, as the closing test checks. Starting from 2
        // lets affichageRendu tell a value given back from one that never changed.
        a.eyeFct = 2;
        WinGen& g = WinGen::instance();
        g.affBlock = true;
        // Checked for the same reason: the exports turn this box off while they draw, so only a
        // box that starts on can show that it was restored. affBlock is raised just for this
        // change and lowered before the test body runs.
        g.inspecteur.CheckBox38.setValue(true);
        g.affBlock = false;
        bureau = fw::SpecialFolder::Desktop().path();
        fs::create_directories(bureau);
    }
    void TearDown() override
    {
        // A test stopped by an ASSERT can leave the export window open; it is closed before the
        // base class takes the project down.
        if (WinExporter::isOpen()) WinExporter::instance().Close();
        MenuProjetTest::TearDown();
    }
    WinExporter& w() { return WinExporter::instance(); }
    // The window closes itself when an export ends, whether it succeeded or failed, so its absence
    // is the end signal the tests wait for.
    bool fini() { return !WinExporter::isOpen(); }
    // The display as it was: guides, function mode, preferences.
    void affichageRendu()
    {
        EXPECT_TRUE(gen::checkBox38());
        EXPECT_EQ(info(47), "true");
        EXPECT_EQ(app().eyeFct, 2);
    }
    fs::path bureau;
};

TEST_F(FilsExport, MovieTrackSizeStripPagesAndSoundFollowThePages)
{
    // The strip adds 150 rows under the plan on the QuickTime page: 240 + 150 = 390, 600 + 150 =
    // 750, 768 + 150 = 918. The iPod rows keep 240 even with the strip asked for. marque defaults
    // to the QuickTime brand, padded with spaces to four characters, so only the iPod rows give
    // their own.
    const struct {
        bool quicktime;
        int taille;
        bool bande, page1, aac;
        int largeur, hauteur, images;
        const char* son;
        const char* marque = "qt  ";
    } cas[] = {
        // 11 frames for 0.5 s (ten steps of 0.05 add up to a hair under 0.5), the end page, and the first page when asked.
        {true, 0, false, false, false, 320, 240, 12, "pcm_s16be"},
        {true, 0, true, true, false, 320, 390, 13, "pcm_s16be"},
        {true, 1, true, false, true, 800, 750, 12, "aac"},
        {true, 2, true, false, false, 1024, 918, 12, "pcm_s16be"},
        // The iPod movie: the player's MPEG-4 file, 320 x 240 whatever the QuickTime page says, its sound AAC
        // even when the sound is not converted beforehand (the player reads no other).
        {false, 2, true, true, true, 320, 240, 13, "aac", "M4V "},
        {false, 0, false, false, false, 320, 240, 12, "aac", "M4V "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.quicktime << c.taille << c.bande << c.page1);
        const fs::path film = bureau / "film.mov";
        // The previous export closed the window, so each case opens it again and sets every choice
        // anew.
        fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
        w().PopupMenu6.setListIndex(c.taille);
        w().CheckBox7.setValue(c.bande);
        w().CheckBox8.setValue(c.page1);
        w().CheckBox11.setValue(c.page1);
        w().CheckBox6.setValue(c.aac);
        w().allerALaPage(c.quicktime ? QStringLiteral("ToolItem2") : QStringLiteral("ToolItem3"));
        // The answer has to be queued before the button is pushed, because the file dialog takes
        // it while the push is handled.
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
        if (c.quicktime) w().PushButton11.Push();
        else w().PushButton13.Push();
        ASSERT_TRUE(orvtest::runUntil([&] { return fini(); }, 60s));
        const QJsonObject v = flux(film, "video");
        EXPECT_EQ(v["width"].toInt(), c.largeur);
        EXPECT_EQ(v["height"].toInt(), c.hauteur);
        // ffprobe writes nb_frames as a JSON string but width and height as numbers. Calling toInt
        // directly on the string value would give 0.
        EXPECT_EQ(v["nb_frames"].toString().toInt(), c.images);
        EXPECT_EQ(v["r_frame_rate"].toString(), "20/1");
        EXPECT_EQ(flux(film, "audio")["codec_name"].toString(), c.son);
        const QJsonObject format =
            QJsonDocument::fromJson(lancer(QStringLiteral("ffprobe"), {"-v", "error", "-show_format", "-of", "json",
                                                                        QString::fromStdString(film.string())})
                                        .toUtf8())
                .object()["format"]
                .toObject();
        EXPECT_EQ(format["tags"].toObject()["major_brand"].toString(), c.marque);
        affichageRendu();
        if (c.quicktime && c.bande) {
            // The strip lies under the plan, from y = H: its grey frame shows in the lower rows.
            const fs::path png = scratch() / "image.png";
            // Frame numbers start at 0, so n = 5 is the sixth picture, well clear of the optional
            // first page and of the end page. The comma is escaped because ffmpeg would otherwise
            // take it as the separator between two filters.
            lancer(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", QString::fromStdString(film.string()), "-vf",
                                              "select=eq(n\\,5)", "-frames:v", "1", QString::fromStdString(png.string())});
            const QImage im(QString::fromStdString(png.string()));
            const int H = c.hauteur - 150;
            int sombres = 0;
            // Samples one line halfway down the strip: for a height of 390, H is 240 and the line
            // is 315. A single pixel darker than 200 is enough. If the picture could not be read
            // its width is 0, nothing is counted and the check below fails.
            for (int x = 0; x < im.width(); ++x) sombres += qGray(im.pixel(x, H + 75)) < 200;
            EXPECT_GT(sombres, 0);
        }
        // Removed so that the next case cannot measure this film if its own export writes nothing.
        fs::remove(film);
    }
}

TEST_F(FilsExport, ThePicturesOfTheSlidesAndOfTheSonogramPages)
{
    App& a = app();
    // A second slide with its annotations, committed before the export, so that two numbered
    // pictures are expected.
    ASSERT_TRUE(a.dbProjet->SQLExecute(QStringLiteral("insert into diapositives (id,nom,image,debut,zoom) values (2,'B',0,0.5,60)")));
    ASSERT_TRUE(projet::addDbAnnotation(*a.dbProjet, 2));
    a.dbProjet->Commit();
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    w().PopupMenu5.setListIndex(1);  // PNG
    w().PopupMenu4.setListIndex(0);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Plan"));
    w().PushButton9.Push();
    ASSERT_TRUE(orvtest::runUntil([&] { return fini(); }, 20s));
    // The chosen path becomes a folder holding the pictures. entryList sorts by name, so the
    // comparison also fixes the numbering.
    EXPECT_EQ(QDir(QString::fromStdString((bureau / "Plan").string())).entryList(QDir::Files),
              (QStringList{"Menus-001.png", "Menus-002.png"}));
    // ffprobe presents a still picture as a video stream, so flux can measure it too.
    EXPECT_EQ(flux(bureau / "Plan" / "Menus-002.png", "video")["width"].toInt(), 320);
    affichageRendu();

    // The sonogram: one picture per page of 1 s over 2.5 s, the play position's page current again after.
    a.sonnaAffichage = true;
    // The pages cover 0 to 1, 1 to 2 and 2 to 2.5 s: the last, half-filled page still gets its own
    // picture, at the full width of 800. The format is not chosen this time, and the expected
    // names show that the reopened window gives JPEG, not the PNG picked earlier.
    a.SonnaTaillePage = 1;
    a.dureeMax = 2.5;
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Sona"));
    w().PushButton9.Push();
    ASSERT_TRUE(orvtest::runUntil([&] { return fini(); }, 20s));
    EXPECT_EQ(QDir(QString::fromStdString((bureau / "Sona").string())).entryList(QDir::Files),
              (QStringList{"Menus-001.jpg", "Menus-002.jpg", "Menus-003.jpg"}));
    EXPECT_EQ(flux(bureau / "Sona" / "Menus-003.jpg", "video")["width"].toInt(), 800);
    EXPECT_EQ(WinGen::instance().SonagrammeEnCours, 1);
    affichageRendu();

    // The current picture is named by the play position.
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    // With this box checked a single file is expected, although the sonogram still has three
    // pages.
    w().CheckBox5.setValue(true);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Une"));
    w().PushButton9.Push();
    ASSERT_TRUE(orvtest::runUntil([&] { return fini(); }, 20s));
    EXPECT_EQ(QDir(QString::fromStdString((bureau / "Une").string())).entryList(QDir::Files),
              QStringList{"Menus-00-00-00.jpg"});
}

TEST_F(FilsExport, AMovieThatCannotBeWrittenIsToldAndTheDisplayComesBack)
{
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    w().CheckBox6.setValue(false);
    w().allerALaPage(QStringLiteral("ToolItem2"));
    // Two answers are queued and used in order: the path, whose folder does not exist, then the
    // button that dismisses the error message.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "absent" / "film.mov"));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    w().PushButton11.Push();
    ASSERT_TRUE(orvtest::runUntil([&] { return fini(); }, 20s));
    EXPECT_EQ(fw::DialogService::lastRecord()->kind, fw::DialogKind::Message);
    // The file and why, in French: the reason is not the headline again.
    EXPECT_EQ(fw::DialogService::lastRecord()->text.toStdString(),
              erreurs::message(tradErreurs::TfilmNonExporte(), QString::fromStdString((bureau / "absent" / "film.mov").string()),
                               tradErreurs::Tintrouvable())
                  .toStdString());
    EXPECT_TRUE(fw::DialogService::lastRecord()->explanation.isEmpty());
    // The failed export must not create the missing folder either.
    EXPECT_FALSE(fs::exists(bureau / "absent"));
    affichageRendu();

    // The text export says the same in French, not the system's English.
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "absent" / "donnees.txt"));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    w().PushButton18_Action();
    ASSERT_TRUE(orvtest::runUntil([&] { return fini(); }, 20s));
    // The headline differs from the movie's, but the reason given for the missing folder is the
    // same text.
    EXPECT_EQ(fw::DialogService::lastRecord()->text,
              erreurs::message(tradErreurs::TecritureImpossible(),
                               QString::fromStdString((bureau / "absent" / "donnees.txt").string()), tradErreurs::Tintrouvable()));
}

TEST_F(FilsExport, ClosingTheWindowDuringAMovieLeavesNoFileAndGivesTheDisplayBack)
{
    // 20 s at 20 frames per second is about 400 frames, which leaves time to close the window
    // while the movie is still being written.
    app().dureeMax = 20.0;
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    w().CheckBox6.setValue(false);
    w().allerALaPage(QStringLiteral("ToolItem2"));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "film.mov"));
    w().PushButton11.Push();
    ASSERT_TRUE(orvtest::runUntil([&] { return w().ProgressBar1.Value() > 10; }, 20s));
    // Checked halfway so that the final affichageRendu proves a restoration: at this point the
    // function mode and the guides really are changed.
    EXPECT_EQ(app().eyeFct, 1);
    EXPECT_FALSE(gen::checkBox38());
    w().Close();
    ASSERT_TRUE(orvtest::runUntil([&] { return fini(); }, 5s));
    // Work still queued when the window goes is run before the folder is examined, so a file
    // written late would be caught.
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_TRUE(QDir(QString::fromStdString(bureau.string())).entryList(QDir::Files).isEmpty());
    affichageRendu();
    EXPECT_EQ(app().preferences[3], app().preferencePE[0]);
}

TEST_F(FilsExport, ClosingTheWindowDuringAFlashExportGivesTheGuidesAndPreferencesBack)
{
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    w().tbExporter1.item(QStringLiteral("ToolItem5"))->push();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Flash"));
    w().PushButton20.Push();
    const fw::Thread& fil = w().threadExport(exportation::Tache::exportFlash);
    // A short export may be over before the thread is seen running, so either state ends the wait.
    // The check on the guides only makes sense while the window is still open.
    ASSERT_TRUE(orvtest::runUntil([&] { return fil.State() != fw::Thread::NotRunning || fini(); }, 20s));
    if (!fini()) {
        EXPECT_FALSE(gen::checkBox38()) << "the slide pictures are drawn without the guides";
        w().Close();
    }
    ASSERT_TRUE(orvtest::runUntil([&] { return fini(); }, 10s));
    affichageRendu();
    EXPECT_EQ(app().preferences[4], app().preferencePE[0]);
}

TEST(FilsExportTemps, TheRemainingTimeFromTheElapsedShare)
{
    // 2 s spent on 1 s of 10: 18 s left; nothing done yet or all done: nothing left.
    EXPECT_DOUBLE_EQ(exportation::secondesRestantes(2.0, 1.0, 10.0), 18.0);
    // With nothing done there is no rate to extrapolate from, and a plain division by the share
    // done would be a division by zero; the expected answer is 0.
    EXPECT_DOUBLE_EQ(exportation::secondesRestantes(2.0, 0.0, 10.0), 0.0);
    EXPECT_LE(exportation::secondesRestantes(2.0, 10.0, 10.0), 0.0);
}

}  // namespace
