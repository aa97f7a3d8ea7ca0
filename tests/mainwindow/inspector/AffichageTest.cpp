// The display options of inspector pages 1, 10 and 11 on an open project: each control writes its own info
// row as it changes, nothing while the window fills them, and the views and tools follow.

#include "app/MenuFixture.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

class Affichage : public orvtest::MenuProjetTest {
protected:
    WinGen& w() { return WinGen::instance(); }
    WinGenInspecteur& i() { return WinGen::instance().inspecteur; }
};

TEST_F(Affichage, EachBoxWritesItsOwnRowAndNothingWhileTheWindowFillsIt)
{
    struct Cas {
        fw::CheckBox* boite;
        int ligne;
    };
    WinGenInspecteur& p = i();
    const Cas cas[] = {
        {&p.CheckBox51, 11}, {&p.CheckBox17, 16}, {&p.CheckBox12, 17}, {&p.CheckBox33, 25}, {&p.CheckBox26, 26},
        {&p.CheckBox27, 27}, {&p.CheckBox28, 28}, {&p.CheckBox29, 29}, {&p.CheckBox34, 30}, {&p.CheckBox31, 31},
        {&p.CheckBox32, 32}, {&p.CheckBox40, 43}, {&p.CheckBox41, 45}, {&p.CheckBox38, 47}, {&p.CheckBox42, 49},
        {&p.CheckBox43, 50}, {&p.CheckBox13, 74}, {&p.CheckBox48, 75}, {&p.CheckBox49, 76}, {&p.CheckBox52, 88},
        {&p.CheckBox39, 101}, {&p.CheckBox62, 108},
    };
    // The play head's box takes clicks in sonogram mode only.
    p.CheckBox62.setEnabled(true);
    // The sonogram row's boxes store nothing: the other view's annotation modes, the sonogram's folder and the
    // rows once kept for them stay as they are.
    const QString avant104 = info(104), avant105 = info(105), avant106 = info(106), avant111 = info(111),
                  avant112 = info(112);
    for (fw::CheckBox* b : {&p.CheckBox61, &p.CheckBox50}) {
        b->setEnabled(true);
        b->Push();
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        const QString avant = info(c.ligne);
        w().affBlock = true;
        c.boite->Push();
        EXPECT_EQ(info(c.ligne), avant);
        w().affBlock = false;
        c.boite->Push();
        EXPECT_EQ(info(c.ligne), c.boite->Value() ? QStringLiteral("true") : QStringLiteral("false"));
    }
    EXPECT_EQ(info(104), avant104);
    EXPECT_EQ(info(105), avant105);
    EXPECT_EQ(info(106), avant106);
    EXPECT_EQ(info(111), avant111);
    EXPECT_EQ(info(112), avant112);
}

TEST_F(Affichage, TheTimeLineWithoutTheWaveformHasNoBackdrop)
{
    w().cScenario.setBackdrop(std::make_shared<fw::Picture>(10, 10));
    i().PopupMenu5.setListIndex(1);
    EXPECT_NE(w().cScenario.Backdrop(), nullptr);
    i().PopupMenu5.setListIndex(2);
    EXPECT_EQ(w().cScenario.Backdrop(), nullptr);
}

TEST_F(Affichage, InterpolationSwitchesItsButtonAndItsBoxesAndGuidesTheirTools)
{
    WinGenInspecteur& p = i();
    const auto bouton = [this] {
        return w().palette.tbWinGen1.Item(tbWinGen::kPositionInterpolation)->Tag.StringValue();
    };
    ASSERT_TRUE(p.CheckBox33.Value());
    p.CheckBox33.Push();
    EXPECT_EQ(bouton(), QStringLiteral("interpo3"));
    for (fw::CheckBox* b : {&p.CheckBox26, &p.CheckBox27, &p.CheckBox28, &p.CheckBox29, &p.CheckBox34, &p.CheckBox31,
                            &p.CheckBox32})
        EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
    p.CheckBox33.Push();
    EXPECT_EQ(bouton(), QStringLiteral("interpo2"));
    EXPECT_TRUE(p.CheckBox26.Enabled());
    EXPECT_EQ(w().palette.tbWinGen1.Item(tbWinGen::kPositionInterpolation)->Name(), QStringLiteral("ToolItem19"));

    ASSERT_TRUE(p.CheckBox38.Value());
    p.CheckBox38.Push();
    EXPECT_FALSE(w().palette.BevelButton89.Enabled() || w().palette.BevelButton90.Enabled());
    p.CheckBox38.Push();
    EXPECT_TRUE(w().palette.BevelButton89.Enabled() && w().palette.BevelButton90.Enabled());
}

TEST_F(Affichage, MaskColourTransparencyKindsAndTheOtherViewsDisplay)
{
    WinGenInspecteur& p = i();
    p.SmartColorWell10.setColor(fw::Color(0x12, 0xAB, 0x34));
    EXPECT_EQ(fw::Color::FromText(info(44)), fw::Color(0x12, 0xAB, 0x34));
    p.SuperSlider10.SetValue(35);
    EXPECT_EQ(info(46), QStringLiteral("35"));

    // The kinds' list: the row of kind 12 is the third; its box writes that kind, in the file and the model.
    ASSERT_EQ(p.ListBox4.ListCount(), 17);
    ASSERT_EQ(p.ListBox4.Cell(2, 2), QStringLiteral("12"));
    p.ListBox4.setCellCheck(2, 0, false);
    p.ListBox4.CellAction(2, 0);
    EXPECT_EQ(valeur("select visible from fctVisible where id=12"), QStringLiteral("0"));
    EXPECT_FALSE(dict::fFctVisible[12].boolean(2));
    EXPECT_EQ(valeur("select visible from fctVisible where id=3"), QStringLiteral("1"));
    w().affBlock = true;
    p.ListBox4.setCellCheck(2, 0, true);
    p.ListBox4.CellAction(2, 0);
    EXPECT_EQ(valeur("select visible from fctVisible where id=12"), QStringLiteral("0")) << "no edit while filling";
    w().affBlock = false;

    // The display of the view not shown: from the slides' view the sonogram's annotations (element 1, row 105),
    // from the sonogram's view the slides' (element 0, row 104), as the time line reads them.
    p.PopupMenu13.setListIndex(2);
    EXPECT_EQ(info(105), QStringLiteral("2"));
    EXPECT_EQ(app().sonnaAffAnnoFct[1], 2);
    app().sonnaAffichage = true;
    p.PopupMenu13.setListIndex(1);
    EXPECT_EQ(info(104), QStringLiteral("1"));
    EXPECT_EQ(info(105), QStringLiteral("2"));
    EXPECT_EQ(app().sonnaAffAnnoFct[0], 1);
    app().sonnaAffichage = false;
}

}  // namespace
