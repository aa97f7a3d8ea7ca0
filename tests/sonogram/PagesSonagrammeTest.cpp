// The sonogram's tiles and page backgrounds read when needed: a few kept, the rest on disk; a background made
// at the canvas's size, ahead for the next page, and none for a page without a tile.

#include "support/ProjectFixtures.h"

#include "app/App.h"
#include "sonogram/PagesSonagramme.h"

#include "framework/graphics/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class PagesSonagrammeTest : public orvtest::AppDemarreeTest {
protected:
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        fs::create_directories(scratch() / "P" / "SONS" / "1");
        app().CheminProjet = fw::FolderItem(scratch() / "P");
    }
    // Page n's tile: grey n * 20 over its left half, white on the right.
    void tuile(int n)
    {
        QImage img(1024, 768, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 512; ++x) img.setPixel(x, y, qRgb(n * 20, n * 20, n * 20));
        const fs::path f = scratch() / "P" / "SONS" / "1" / (std::to_string(n) + ".jpg");
        ASSERT_TRUE(img.save(orvtest::q(f), "JPG", 95));
    }
    void sonogramme(int pages, double duree, int taillePage)
    {
        for (int n = 1; n <= pages; ++n) tuile(n);
        App& a = app();
        a.imageSonagramme.setNombre(pages);
        a.SonnaDisponible = true;
        a.dureeMax = duree;
        a.SonnaTaillePage = taillePage;
    }
};

TEST_F(PagesSonagrammeTest, OnlyTheLastTilesReadStayInMemory)
{
    sonogramme(8, 80, 10);
    TuilesSonagramme& t = app().imageSonagramme;
    for (int n = 1; n <= 8; ++n) {
        const auto p = t[n];
        ASSERT_TRUE(p) << n;
        EXPECT_NEAR(qRed(p->image().pixel(10, 10)), n * 20, 4);
    }
    EXPECT_EQ(t.gardees(), TuilesSonagramme::kGardees);
    EXPECT_TRUE(t.has(8));
    EXPECT_FALSE(t.has(1));
    EXPECT_FALSE(t[0]);
    EXPECT_FALSE(t[9]);
    // A tile whose file went is not held, and reads as none.
    fs::remove(scratch() / "P" / "SONS" / "1" / "2.jpg");
    EXPECT_FALSE(t[2]);
}

TEST_F(PagesSonagrammeTest, BackgroundsAreTheTilesStretchedToTheCanvas)
{
    sonogramme(3, 25, 10);
    FondsSonagramme& f = app().sonaFond;
    f.construire(800, 600);
    EXPECT_EQ(f.nombre(), 3);
    const auto fond = f[2];
    ASSERT_TRUE(fond);
    EXPECT_EQ(fond->Width(), 800);
    EXPECT_EQ(fond->Height(), 600);
    // The tile's left half covers the background's left half.
    EXPECT_NEAR(qRed(fond->image().pixel(390, 300)), 40, 6);
    EXPECT_GT(qRed(fond->image().pixel(410, 300)), 240);
    EXPECT_FALSE(f[4]);

    // Made ahead on the worker pool, then taken when read.
    f.prevoir(3);
    EXPECT_TRUE(f.has(3));
    ASSERT_TRUE(f[3]);
    EXPECT_EQ(f[3]->Width(), 800);
    EXPECT_LE(f.gardes(), FondsSonagramme::kGardes);

    // Another size: every background is made again at it.
    f.construire(400, 300);
    EXPECT_FALSE(f.has(2));
    ASSERT_TRUE(f[2]);
    EXPECT_EQ(f[2]->Width(), 400);
}

TEST_F(PagesSonagrammeTest, APageWithoutATileHasNoBackground)
{
    // The view counts ceil(30.5 / 10) = 4 pages; the run left 3 tiles.
    sonogramme(3, 30.5, 10);
    FondsSonagramme& f = app().sonaFond;
    f.construire(1024, 768);
    EXPECT_EQ(f.nombre(), 4);
    EXPECT_TRUE(f[3]);
    EXPECT_FALSE(f[4]);
    f.prevoir(4);
    EXPECT_FALSE(f[4]);
}

TEST_F(PagesSonagrammeTest, WithoutAnAvailableSonogramTheBackgroundsStayAsTheyWere)
{
    sonogramme(2, 20, 10);
    FondsSonagramme& f = app().sonaFond;
    f.construire(800, 600);
    ASSERT_TRUE(f[1]);
    app().SonnaDisponible = false;
    f.construire(400, 300);
    EXPECT_EQ(f.taille(), QSize(800, 600));
    // A page length of zero with a sonogram marked available counts no page.
    app().SonnaDisponible = true;
    app().SonnaTaillePage = 0;
    f.construire(400, 300);
    EXPECT_EQ(f.nombre(), 0);
    EXPECT_FALSE(f[1]);
}

}  // namespace
