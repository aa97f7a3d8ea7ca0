/*
 * Puts bevel buttons in the fixture's window and checks the control's state against the Qt tool
 * button behind it. Clicks are sent to that tool button, so the value, the checked state and
 * Action are tested along a press's path. The menu's choice is made by triggering its action or by
 * row number, so no test waits on an open popup.
 */
#include "framework/graphics/Picture.h"
#include "framework/ui/BevelButton.h"

#include "ControlTestKit.h"

#include <QMenu>
#include <QToolButton>

namespace {

using uitest::UiControls;

TEST_F(UiControls, BevelButtonTypesAndValue)
{
    struct Case {
        int type;
        std::vector<bool> valuesAfterClicks;
    };
    // The values expected after three clicks on a new button: a toggle alternates, while a sticky
    // one stays true from the first click on.
    const Case cases[] = {
        {fw::BevelButton::TypeButton, {false, false, false}},
        {fw::BevelButton::TypeToggle, {true, false, true}},
        {fw::BevelButton::TypeSticky, {true, true, true}},
    };
    for (const Case& c : cases) {
        fw::BevelButton b(*window, "BevelButton91");
        b.setBounds(0, 506, 24, 20);
        b.setButtonType(c.type);
        int actions = 0;
        b.Action = [&] { ++actions; };
        for (bool expected : c.valuesAfterClicks) {
            uitest::clickCentre(b.button());
            EXPECT_EQ(b.Value(), expected) << c.type;
            EXPECT_EQ(b.button()->isChecked(), expected) << c.type;
        }
        // Action counts clicks, not changes of value: the sticky button's second and third clicks
        // leave it true and still count.
        EXPECT_EQ(actions, 3);
        b.setValue(false);  // by code: no Action
        EXPECT_EQ(actions, 3);
    }
}

TEST_F(UiControls, BevelButtonCaptionInBoldKeepsItsSize)
{
    fw::BevelButton b(*window, "BevelButton56");
    b.setCaption(QString::fromUtf8("↵"));
    b.setTextSize(14);
    // A font sized in points reports a pixel size of -1, so the size is read in whichever unit the
    // font holds.
    const double taille = b.button()->font().pixelSize() > 0 ? b.button()->font().pixelSize() : b.button()->font().pointSizeF();
    EXPECT_FALSE(b.button()->font().bold());
    b.setBold(true);
    EXPECT_TRUE(b.Bold());
    EXPECT_TRUE(b.button()->font().bold());
    const double apres = b.button()->font().pixelSize() > 0 ? b.button()->font().pixelSize() : b.button()->font().pointSizeF();
    EXPECT_EQ(apres, taille);
}

TEST_F(UiControls, BevelButtonMenuChoiceSetsMenuValue)
{
    fw::BevelButton b(*window, "b");
    b.setHasMenu(1);
    b.AddRow("Rectangle");
    b.AddSeparator();
    b.AddRow("Ovale");
    int actions = 0;
    b.Action = [&] { ++actions; };
    EXPECT_EQ(b.MenuValue(), -1);
    b.Push();  // shows the menu, no Action yet, no modal loop
    EXPECT_EQ(actions, 0);
    ASSERT_EQ(b.menu()->actions().size(), 3);
    // Rows count from 0 and the separator takes one: Rectangle is 0, the separator 1, Ovale 2.
    b.menu()->actions()[2]->trigger();
    EXPECT_EQ(b.MenuValue(), 2);
    EXPECT_EQ(actions, 1);
    b.chooseMenuRow(1);  // the separator
    EXPECT_EQ(b.MenuValue(), 2);
    b.DeleteAllRows();
    EXPECT_EQ(b.MenuCount(), 0);
    EXPECT_EQ(b.MenuValue(), -1);
}

TEST_F(UiControls, BevelButtonShowsItsIcon)
{
    fw::BevelButton b(*window, "b");
    auto icon = std::make_shared<fw::Picture>(16, 12);
    b.setIcon(icon);
    EXPECT_EQ(b.button()->iconSize(), QSize(16, 12));
    EXPECT_EQ(b.button()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    b.setCaption("Go");
    EXPECT_EQ(b.button()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    b.setIcon(nullptr);
    EXPECT_TRUE(b.button()->icon().isNull());

    // A picture drawn for a high-density screen shows at its size in units, not in pixels.
    QImage dense(32, 24, QImage::Format_ARGB32_Premultiplied);
    // 32 by 24 pixels at a ratio of 2 make 16 by 12 units.
    dense.setDevicePixelRatio(2.0);
    b.setIcon(std::make_shared<fw::Picture>(dense));
    EXPECT_EQ(b.button()->iconSize(), QSize(16, 12));
}

}  // namespace

namespace {

using uitest::UiControls;

TEST_F(UiControls, BevelButtonMouseDownCanTakeThePress)
{
    fw::BevelButton b(*window, "BevelButton71");
    b.setBounds(0, 18, 23, 21);
    b.setButtonType(fw::BevelButton::TypeToggle);
    int actions = 0;
    b.Action = [&] { ++actions; };
    bool prendre = true;
    QPoint vu;
    // True keeps the press from becoming a click, so neither the value nor Action moves. The
    // answer is captured by reference, so one handler serves both clicks.
    b.MouseDown = [&](int x, int y) {
        vu = QPoint(x, y);
        return prendre;
    };
    uitest::clickCentre(b.button());
    // The point is in the button's own coordinates, without the control's offset of 18 down the
    // window.
    EXPECT_EQ(vu, b.button()->rect().center());
    EXPECT_EQ(actions, 0) << "a press taken is no click";
    EXPECT_FALSE(b.Value());
    prendre = false;
    uitest::clickCentre(b.button());
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(b.Value());
}

}  // namespace
