#include "framework/ui/PagePanel.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/TabPanel.h"

#include "ControlTestKit.h"

#include <QTabWidget>

namespace {

using uitest::UiControls;

TEST_F(UiControls, PagePanelShowsOnlyTheControlsOfItsPage)
{
    fw::PagePanel panel(*window, "PagePanel4");
    panel.setPageCount(3);
    fw::PushButton p1(*window, "cPlan"), p2(*window, "cGraphique"), p3(*window, "cSonagramme");
    fw::PushButton nested(*window, "nested"), any(*window, "any");
    p1.setParent(&panel, 0);
    p2.setParent(&panel, 1);
    p3.setParent(&panel, 2);
    nested.setParent(&p3, -1);  // hidden with its container
    any.setParent(&panel, -1);  // on no page: always shown with the panel
    std::vector<int> changes;
    panel.Change = [&] { changes.push_back(panel.Value()); };

    struct Case {
        int page;
        bool s1, s2, s3;
    };
    const Case cases[] = {{0, true, false, false}, {2, false, false, true}, {1, false, true, false}, {7, false, true, false}};
    for (const Case& c : cases) {
        panel.setValue(c.page);
        EXPECT_EQ(p1.isShown(), c.s1) << c.page;
        EXPECT_EQ(p2.isShown(), c.s2) << c.page;
        EXPECT_EQ(p3.isShown(), c.s3) << c.page;
        // The widgets themselves, those of the page left and of the page shown as well as the others.
        EXPECT_EQ(p1.widget()->isVisible(), c.s1) << c.page;
        EXPECT_EQ(p2.widget()->isVisible(), c.s2) << c.page;
        EXPECT_EQ(p3.widget()->isVisible(), c.s3) << c.page;
        EXPECT_EQ(nested.isShown(), c.s3);
        EXPECT_EQ(nested.widget()->isVisible(), c.s3) << c.page;
        EXPECT_TRUE(any.isShown());
        EXPECT_TRUE(any.widget()->isVisible());
    }
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));  // page 0 was shown from the start; 7 does not exist

    panel.setVisible(false);
    EXPECT_FALSE(p2.isShown());
    EXPECT_FALSE(any.isShown());
}

TEST_F(UiControls, PagePanelInsertAndRemoveMovePagesWithTheirControls)
{
    fw::PagePanel panel(*window, "p");
    panel.setPageCount(2);
    fw::PushButton a(*window, "a"), b(*window, "b");
    a.setParent(&panel, 0);
    b.setParent(&panel, 1);
    panel.setValue(1);
    panel.Insert(0);
    EXPECT_EQ(panel.PageCount(), 3);
    EXPECT_EQ(panel.Value(), 2);  // still b's page
    EXPECT_EQ(b.PanelIndex(), 2);
    EXPECT_TRUE(b.isShown());
    panel.Remove(2);
    EXPECT_FALSE(b.isShown());
    EXPECT_EQ(panel.Value(), 1);
    EXPECT_TRUE(a.isShown());
}

TEST_F(UiControls, TabPanelShowsTheControlsOfTheChosenTab)
{
    fw::TabPanel tabs(*window, "TabPanel1");
    tabs.setBounds(16, 14, 574, 375);
    for (const char* t : {"Affichage", "Diapositives", "Annotations"}) tabs.Append(t);
    EXPECT_EQ(tabs.Value(), 0);
    fw::PushButton onFirst(*window, "x"), onThird(*window, "y");
    onFirst.setParent(&tabs, 0);
    onThird.setParent(&tabs, 2);
    int changes = 0;
    tabs.Change = [&] { ++changes; };

    tabs.tabs()->setCurrentIndex(2);  // as a click on the tab
    EXPECT_EQ(tabs.Value(), 2);
    EXPECT_FALSE(onFirst.isShown());
    EXPECT_TRUE(onThird.isShown());
    tabs.setValue(0);
    tabs.setValue(9);
    EXPECT_EQ(tabs.Value(), 0);
    EXPECT_TRUE(onFirst.isShown());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(tabs.Caption(1), "Diapositives");
    tabs.setCaption(1, "Slides");
    EXPECT_EQ(tabs.tabs()->tabText(1), "Slides");
}

}  // namespace
