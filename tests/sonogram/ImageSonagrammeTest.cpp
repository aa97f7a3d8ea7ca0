// The window-free parts of a sonogram page picture: the tile stretched over any size, a page without a tile on
// white, and the play head's x by page, page length and width.

#include "support/ProjectFixtures.h"

#include "app/App.h"
#include "sonogram/ImageSonagramme.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

TEST(TeteLectureSona, StandsAtItsTimeOnThePageAndNowhereWithoutAPageLength)
{
    struct Cas {
        double t;
        int page, taille, largeur;
        std::optional<int> x;
    } const cas[] = {
        {25.0, 3, 10, 800, 400},   // (25 - 20) 800 / 10
        {0.0, 1, 60, 800, 0},      // the preview: page 1 at time 0
        {40.0, 3, 10, 800, 1600},  // a time of a later page: past the right edge
        {15.0, 3, 10, 800, -400},  // of an earlier one: left of the picture
        {12.5, 2, 10, 1024, 256},
        {25.0, 3, 0, 800, std::nullopt},
        {25.0, 3, -5, 800, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.t << " s, page " << c.page << " of " << c.taille << " s");
        EXPECT_EQ(sonagramme::xTeteLecture(c.t, c.page, c.taille, c.largeur), c.x);
    }
}

class ImagePageSona : public orvtest::AppDemarreeTest {};

TEST_F(ImagePageSona, TheTileFillsThePictureWhateverItsRatioAndAMissingOneLeavesItWhite)
{
    // Red left half, blue right half.
    auto tuile = std::make_shared<fw::Picture>(1024, 768);
    tuile->Graphics().ForeColor = fw::Color::RGB(255, 0, 0);
    tuile->Graphics().FillRect(0, 0, 512, 768);
    tuile->Graphics().ForeColor = fw::Color::RGB(0, 0, 255);
    tuile->Graphics().FillRect(512, 0, 512, 768);
    tuile->Graphics().end();
    app().imageSonagramme.set(2, tuile);

    const auto image = sonagramme::imagePage(2, 1024, 600);
    ASSERT_EQ(image->Width(), 1024);
    ASSERT_EQ(image->Height(), 600);
    EXPECT_EQ(image->RGBSurface().Pixel(200, 599), fw::Color::RGB(255, 0, 0));
    EXPECT_EQ(image->RGBSurface().Pixel(900, 0), fw::Color::RGB(0, 0, 255));

    const auto petite = sonagramme::imagePage(2, 320, 240);
    EXPECT_EQ(petite->RGBSurface().Pixel(150, 120), fw::Color::RGB(255, 0, 0));
    EXPECT_EQ(petite->RGBSurface().Pixel(170, 120), fw::Color::RGB(0, 0, 255));

    const auto sansTuile = sonagramme::imagePage(5, 320, 240);
    EXPECT_EQ(sansTuile->Width(), 320);
    EXPECT_EQ(sansTuile->RGBSurface().Pixel(160, 120), fw::Color::RGB(255, 255, 255));
    EXPECT_EQ(sonagramme::imagePage(1, 0, -3)->Width(), 1) << "a size of nothing still gives a picture";
}

}  // namespace
