#include "framework/ui/GroupBox.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"

#include "ControlTestKit.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace {

using uitest::UiControls;

TEST_F(UiControls, StaticTextShowsItsTextInItsStyle)
{
    fw::StaticText t(*window, "StaticText10");
    t.setBounds(29, 62, 189, 20);
    t.setText("Plan\rgraphique");
    t.setTextSize(11);
    t.setBold(true);
    t.setTextColor(fw::Color(200, 0, 0));
    EXPECT_EQ(t.Text(), "Plan\rgraphique");
    EXPECT_EQ(t.label()->text(), "Plan\ngraphique");
    EXPECT_TRUE(t.label()->font().bold());
    // Sizes are pixels on screen, as on the old Mac.
    EXPECT_NEAR(t.label()->font().pointSizeF() * t.label()->logicalDpiY() / 72.0, 11.0, 0.01);
    EXPECT_EQ(t.label()->palette().color(QPalette::WindowText), QColor(200, 0, 0));

    struct Case {
        int align;
        Qt::Alignment h;
    };
    for (const Case& c : {Case{0, Qt::AlignLeft}, Case{1, Qt::AlignLeft}, Case{2, Qt::AlignHCenter}, Case{3, Qt::AlignRight}}) {
        t.setTextAlign(c.align);
        EXPECT_EQ(t.label()->alignment() & Qt::AlignHorizontal_Mask, c.h) << c.align;
    }
    EXPECT_FALSE(t.label()->wordWrap());
    t.setMultiline(true);
    EXPECT_TRUE(t.label()->wordWrap());
}

TEST_F(UiControls, StaticTextClickAnywhereReachesMouseDown)
{
    fw::StaticText link(*window, "lien");
    link.setBounds(10, 10, 200, 20);
    link.setText("x");
    int downs = 0, ups = 0;
    link.MouseDown = [&](int, int) {
        ++downs;
        return true;
    };
    link.MouseUp = [&](int, int) { ++ups; };
    uitest::click(link.label(), QPoint(190, 10));  // far right of the text
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(UiControls, GroupBoxAndSeparator)
{
    fw::GroupBox g(*window, "g");
    g.setCaption("Options");
    EXPECT_EQ(g.box()->title(), "Options");
    fw::Separator s(*window, "s");
    s.setBounds(0, 500, 400, 2);
    EXPECT_EQ(s.frame()->frameShape(), QFrame::HLine);
    s.setBounds(0, 0, 2, 100);
    EXPECT_EQ(s.frame()->frameShape(), QFrame::VLine);
}

}  // namespace
