// The movie page's codecs as FFmpeg encoders, and the quality on each encoder's scale.

#include "export/CodecsFilm.h"

#include <gtest/gtest.h>

namespace {

TEST(CodecsFilm, EachItemItsEncoderAndItsQualityScale)
{
    // item, type, encoder, option, at 0, 50, 75, 100 (and beyond the slider's ends, held at them)
    const struct {
        int item;
        const char *type, *encodeur, *option;
        int q0, q50, q75, q100;
    } cas[] = {
        {0, "avc1", "libx264", "crf", 51, 25, 12, 0},
        {1, "SVQ3", "mpeg4", "qscale", 31, 16, 8, 1},
        {2, "rpza", "rpza", "sixteen_color_thresh", 24, 12, 6, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.item);
        const auto k = exportFilm::codecFilm(c.item);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->type, c.type);
        EXPECT_EQ(k->encodeur, c.encodeur);
        EXPECT_EQ(k->option, c.option);
        EXPECT_EQ(k->reglage(0), c.q0);
        EXPECT_EQ(k->reglage(50), c.q50);
        EXPECT_EQ(k->reglage(75), c.q75);
        EXPECT_EQ(k->reglage(100), c.q100);
        EXPECT_EQ(k->reglage(-5), c.q0);
        EXPECT_EQ(k->reglage(140), c.q100);
    }
    EXPECT_FALSE(exportFilm::codecFilm(3));
    EXPECT_FALSE(exportFilm::codecFilm(-1));
}

}  // namespace
