#include "framework/ui/CheckBox.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/RadioButton.h"

#include "ControlTestKit.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

using uitest::UiControls;

TEST_F(UiControls, CheckBoxHasThreeStatesAndClicksCheckOrUncheck)
{
    struct Case {
        int before;
        int afterClick;
    };
    const Case cases[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const Case& c : cases) {
        fw::CheckBox b(*window, "CheckBox8");
        b.setBounds(29, 126, 200, 32);
        b.setState(c.before);
        int actions = 0;
        b.Action = [&] { ++actions; };
        uitest::clickIndicator(b.box());
        EXPECT_EQ(b.State(), c.afterClick) << c.before;
        EXPECT_EQ(b.Value(), c.afterClick == 1);
        EXPECT_EQ(actions, 1);
        const Qt::CheckState shown = b.box()->checkState();
        EXPECT_EQ(shown, c.afterClick == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

TEST_F(UiControls, CheckBoxActionFollowsEveryChangeOfState)
{
    fw::CheckBox b(*window, "b");
    int actions = 0;
    b.Action = [&] { ++actions; };
    b.setValue(true);
    b.setValue(true);  // no change
    b.setState(2);
    EXPECT_EQ(b.box()->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(b.Value());
    b.setState(7);  // not a state
    EXPECT_EQ(b.State(), 2);
    b.setValue(false);
    EXPECT_EQ(actions, 3);
}

TEST_F(UiControls, ARadioButtonTwoLinesHighWrapsItsCaptionAtBlanks)
{
    fw::RadioButton r(*window, "r");
    r.setTextSize(11);
    const QString texte = QStringLiteral("Oui, à la condition que les créations dérivées soient partagées selon les mêmes "
                                         "conditions que la création initiale");
    r.setBounds(36, 290, 490, 29);
    r.setCaption(texte);
    EXPECT_EQ(r.Caption(), texte);
    const QStringList lignes = r.shownCaption().split('\n');
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes.join(' '), texte);
    EXPECT_LE(r.button()->sizeHint().width(), 490);
    // One line high: drawn as it is, clipped.
    r.setHeight(20);
    EXPECT_EQ(r.shownCaption(), texte);
    r.setBounds(0, 0, 100, 20);
    r.setCaption(QStringLiteral("Non"));
    EXPECT_EQ(r.shownCaption(), "Non");
}

TEST_F(UiControls, RadioButtonsFormOneGroupPerContainerAndPage)
{
    fw::GroupBox box(*window, "box");
    fw::RadioButton a(*window, "a"), b(*window, "b"), c(*window, "c"), d(*window, "d"), e(*window, "e");
    c.setParent(&box, 0);
    d.setParent(&box, 0);
    e.setParent(&box, 1);
    a.setBounds(10, 10, 80, 20);
    int aActions = 0, bActions = 0;
    a.Action = [&] { ++aActions; };
    b.Action = [&] { ++bActions; };

    a.setValue(true);
    c.setValue(true);
    e.setValue(true);
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(c.Value());  // another group
    EXPECT_TRUE(e.Value());  // another page of the box
    d.setValue(true);
    EXPECT_FALSE(c.Value());
    EXPECT_FALSE(c.button()->isChecked());

    uitest::clickIndicator(a.button());
    uitest::clickIndicator(a.button());  // clicking the one that is on keeps it on
    EXPECT_TRUE(a.Value());
    EXPECT_TRUE(a.button()->isChecked());
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(aActions, 2);
    EXPECT_EQ(bActions, 1);
}

}  // namespace
