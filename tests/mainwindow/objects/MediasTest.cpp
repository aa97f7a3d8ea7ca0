// Media items: a generated clip (and a still picture, a PICT too) made an item of the plan, its movie file read back with ffprobe; deletion and
// undo keep the file until the project closes; ids skip a file an undone addition left.

#include "mainwindow/sonogram/SonaEditionFixture.h"

#include "framework/media/ConversionTestTools.h"

#include "mainwindow/objects/PostItMedia.h"
#include "texts/tradMultimedia.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;
namespace fs = std::filesystem;

// Each test goes through medias::ajouterMedia and then checks both sides of its result: the row in
// the multimedia table and the file in the MEDIAS folder of the project package. An item's id ties
// the two together, since row 1 names 1.mov. The settings made before each test feed the expected
// values, so changing one means changing the assertions that read it back.
class Medias : public SonaEditionTest {
protected:
    void SetUp() override
    {
        SonaEditionTest::SetUp();
        app().sonnaAffichage = false;
        // The new item takes this layer: it is the 2 that follows the title in the first test's
        // row.
        app().dernierCalqueSelect = 2;
        // Records the state before any addition, which the second undo of the last test returns
        // to.
        app().addHistorique();
    }
    fs::path medias() { return paquet / "MEDIAS"; }
};

TEST_F(Medias, AClipBecomesAQuickTimeCopyOfItsLastStreams)
{
    const QString clip = mconvtest::q(scratch() / "clip de test.mp4");
    // The clip is generated with one second of picture and tone, so the probe below has a known
    // size, codecs and duration to find.
    ASSERT_TRUE(mconvtest::makeMovie(clip, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                                            "sine=frequency=440", "-c:v", "libx264", "-c:a", "aac", "-t", "1"}));
    const int id = medias::ajouterMedia(clip, 1, 40, 50, -1.0);
    ASSERT_EQ(id, 1);
    const QJsonObject p = mconvtest::probe(mconvtest::q(medias() / "1.mov"));
    EXPECT_TRUE(p["format"].toObject()["format_name"].toString().contains("mov"));
    EXPECT_EQ(mconvtest::firstStream(p, "video")["codec_name"], "h264");
    EXPECT_EQ(mconvtest::firstStream(p, "audio")["codec_name"], "aac");
    // The tolerance leaves room for audio and video frames that do not end exactly at one second.
    EXPECT_NEAR(mconvtest::formatDuration(p), 1.0, 0.1);
    // One string compares seven columns at once. In SQL, a null joined with || makes the whole
    // result null, so an unset column fails the comparison too.
    EXPECT_EQ(valeur("select type||' '||w||'x'||h||' '||chemin||' '||titre||' '||calque||' '||taille||' '||diapo "
                     "from multimedia"),
              "2 160x120 1.mov clip de test.mp4 2 30 1");
    EXPECT_EQ(valeur("select titreVisible from multimedia"), "0");
    EXPECT_EQ(g().multiSelect[0], 1);
    EXPECT_EQ(gen::pagePanel1(), 21) << "the media page shows it";
    EXPECT_EQ(g().inspecteur.EditField51.Text(), "clip de test.mp4");
    EXPECT_EQ(int(g().inspecteur.SuperSlider21.value), 30);

    // A still picture and a sound.
    const QString png = mconvtest::q(scratch() / "photo.png");
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::green);
    ASSERT_TRUE(photo.save(png));
    // The ids run on within this test, and the type follows the content: 3 for a picture, 2 for
    // the clip, 1 for the sound.
    ASSERT_EQ(medias::ajouterMedia(png, 1, 0, 0, -1.0), 2);
    EXPECT_EQ(valeur("select type||' '||w||'x'||h from multimedia where id=2"), "3 64x48");
    // A picture of the platform's old format, which only the framework's reader reads.
    const QString pict = mconvtest::q(fixturesDir() / "pict" / "page-direct.pct");
    const QImage page(mconvtest::q(fixturesDir() / "pict" / "page.png"));
    // Without this check an unreadable reference would give an expected size of 0x0.
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(medias::ajouterMedia(pict, 1, 0, 0, -1.0), 3);
    EXPECT_EQ(valeur("select type||' '||w||'x'||h from multimedia where id=3"),
              QStringLiteral("3 %1x%2").arg(page.width()).arg(page.height()));
    const QString son = mconvtest::q(scratch() / "son.m4a");
    ASSERT_TRUE(mconvtest::makeMovie(son, {"-f", "lavfi", "-i", "sine=frequency=440", "-c:a", "aac", "-t", "1"}));
    // The last argument ends up in the date column, here 12.5.
    ASSERT_EQ(medias::ajouterMedia(son, 0, 0, 0, 12.5), 4);
    EXPECT_EQ(valeur("select type||' '||w||'x'||h||' '||date from multimedia where id=4"), "1 0x0 12.5");
    EXPECT_EQ(mconvtest::countStreams(mconvtest::probe(mconvtest::q(medias() / "4.mov")), "video"), 0);
}

TEST_F(Medias, AFileThatIsNoMediaIsRefusedWithItsMessage)
{
    const fs::path texte = scratch() / "notes.txt";
    { std::FILE* f = std::fopen(texte.c_str(), "w"); std::fputs("rien", f); std::fclose(f); }
    // The answer is queued before the call, which asks its question while it runs.
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_EQ(medias::ajouterMedia(mconvtest::q(texte), 1, 0, 0, -1.0), 0);
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_EQ(fw::DialogService::history().back().text, tradMultimedia::Tm3());
    EXPECT_EQ(compte("multimedia"), 0);
    // A refusal returns 0 and leaves neither a row nor a partial file.
    EXPECT_TRUE(mconvtest::entries(medias()).isEmpty());
}

TEST_F(Medias, UndoFindsTheFileAgainAndTheCloseSweepsWhatNoRowNames)
{
    const QString png = mconvtest::q(scratch() / "photo.png");
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(png));
    ASSERT_EQ(medias::ajouterMedia(png, 1, 0, 0, -1.0), 1);
    // Read after the addition, so the deletion alone accounts for the one further step.
    const int avant = app().historiquePosition;
    g().multiSelect[0] = 1;
    choisir("Msupprimer");
    EXPECT_EQ(compte("multimedia"), 0);
    EXPECT_TRUE(dict::multiListe.empty());
    EXPECT_EQ(app().historiquePosition, avant + 1);
    EXPECT_EQ(gen::pagePanel1(), 0);
    EXPECT_TRUE(fs::exists(medias() / "1.mov")) << "kept for an undo";
    choisir("Mannuler");
    EXPECT_EQ(compte("multimedia"), 1);
    // Undoing the addition leaves its file: the next item does not overwrite it.
    choisir("Mannuler");
    EXPECT_EQ(compte("multimedia"), 0);
    // The table is empty again, so its rows alone would give id 1; 1.mov still on disk pushes the
    // new item to 2.
    ASSERT_EQ(medias::ajouterMedia(png, 1, 0, 0, -1.0), 2);
    EXPECT_EQ(mconvtest::entries(medias()), QStringList({"1.mov", "2.mov"}));
    // At close only the files the rows name stay.
    { std::FILE* f = std::fopen((medias() / "notes.txt").c_str(), "w"); std::fputs("x", f); std::fclose(f); }
    // Only row 2 exists now, so 1.mov goes. The text file stays although no row names it: the
    // sweep does not empty the folder of everything unknown.
    medias::supprimerMediasInutilises();
    EXPECT_EQ(mconvtest::entries(medias()), QStringList({"2.mov", "notes.txt"}));
}

}  // namespace
