#include "framework/ui/GroupBox.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"

#include "ControlTestKit.h"

#include <QFontMetrics>

#include <cstdlib>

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
    // Disabled, it reads dimmed in its own colour.
    EXPECT_EQ(t.label()->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(230, 140, 140));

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

// A label laid out for narrower fonts keeps its text whole: it takes the room it is given on its right, then
// draws smaller, and elides only when neither serves.
TEST_F(UiControls, AFittedLabelTakesItsRoomThenShrinksThenElides)
{
    fw::StaticText t(*window, "StaticText159");
    t.setBounds(787, 381, 60, 20);
    t.setTextSize(11);
    t.setBold(true);
    const QString titre = QString::fromUtf8("Verrouillage du fichier");
    t.setText(titre);
    const int besoin = QFontMetrics(t.label()->font()).horizontalAdvance(titre);
    ASSERT_GT(besoin, 60);

    const struct {
        int place;       // widest the label may be
        bool entier;     // its text shown whole
        bool petit;      // at a smaller size
    } cas[] = {{besoin + 40, true, false}, {int(besoin * 0.92), true, true}, {besoin / 2, false, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.place);
        t.setFitWithin(c.place);
        EXPECT_EQ(t.Left(), 787);
        EXPECT_EQ(t.Top(), 381);
        EXPECT_GE(t.Width(), 60);
        EXPECT_LE(t.Width(), c.place);
        EXPECT_EQ(t.Text(), titre);
        EXPECT_EQ(t.shownText() == titre, c.entier) << t.shownText().toStdString();
        EXPECT_EQ(t.shownTextSize() < 11, c.petit) << t.shownTextSize();
        EXPECT_GE(t.shownTextSize(), 9.0);
        EXPECT_LE(QFontMetrics(t.label()->font()).horizontalAdvance(t.shownText()), t.Width());
        EXPECT_EQ(t.HelpTag(), c.entier ? QString() : titre);
    }
    // A shorter text needs no more than the label's own width; turning the fit off gives everything back.
    t.setFitWithin(besoin + 40);
    t.setText("Licence");
    EXPECT_EQ(t.Width(), 60);
    EXPECT_EQ(t.shownTextSize(), 11);
    t.setText(titre);
    t.setFitWithin(0);
    EXPECT_EQ(t.Width(), 60);
    EXPECT_EQ(t.shownText(), titre);
    EXPECT_EQ(t.shownTextSize(), 11);

    // A centred label keeps its middle.
    t.setTextAlign(2);
    t.setFitWithin(besoin + 40);
    EXPECT_EQ(t.shownText(), titre);
    EXPECT_LE(std::abs(t.Left() + t.Width() / 2 - (787 + 30)), 1);
    t.setFitWithin(0);
    EXPECT_EQ(t.bounds(), QRect(787, 381, 60, 20));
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
