// The chart view's zoom and scroll: a zoom above 1 enables the scroll bar with page step 111 - zoom and keeps its
// value; zoom 1 scrolls back to 0 and disables it.

#include "app/MenuFixture.h"

#include "mainwindow/WinGen.h"

#include <gtest/gtest.h>

namespace {

class VueGraphique : public orvtest::MenuProjetTest {};

TEST_F(VueGraphique, TheZoomEnablesTheScrollBarWithItsPageStepAndZoomOneResetsIt)
{
    WinGen& w = WinGen::instance();
    fw::ScrollBar& s = w.ScrollBar2;
    ASSERT_EQ(w.zoomGraphique.value, 1);
    EXPECT_FALSE(s.Enabled());
    EXPECT_EQ(s.PageStep(), 110);
    EXPECT_EQ(s.Value(), 0);

    w.zoomGraphique.SetValue(2);
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.PageStep(), 109);
    s.setValue(40);

    struct Cas {
        int zoom, pageStep;
    };
    for (const Cas c : {Cas{10, 101}, Cas{5, 106}, Cas{2, 109}}) {
        w.zoomGraphique.SetValue(c.zoom);
        EXPECT_TRUE(s.Enabled()) << c.zoom;
        EXPECT_EQ(s.PageStep(), c.pageStep) << c.zoom;
        EXPECT_EQ(s.Value(), 40) << "the share scrolled stays at zoom " << c.zoom;
    }

    w.zoomGraphique.SetValue(1);
    EXPECT_FALSE(s.Enabled());
    EXPECT_EQ(s.Value(), 0);
    // Zooming in again starts from the left.
    w.zoomGraphique.SetValue(3);
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.PageStep(), 108);
    EXPECT_EQ(s.Value(), 0);
}

}  // namespace
