// Toolbar: items by position, replacement in place, clicks by name, drop-down menus and the search field.

#include "framework/ui/Menu.h"
#include "framework/ui/Toolbar.h"
#include "framework/ui/Window.h"

#include "WinTestEvents.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QImage icon(QColor c)
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QStringList names(const fw::Toolbar& t)
{
    QStringList out;
    for (int i = 0; i < t.Count(); ++i)
        out << (t.Item(i)->Style() == fw::ToolStyleSeparator ? QString("|") : t.Item(i)->Name());
    return out;
}

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tb.Append(fw::Toolbar::makeButton("ToolItem1", "Nouveau/Ouvrir", icon(Qt::red)));
        tb.Append(fw::Toolbar::makeSeparator());
        tb.Append(fw::Toolbar::makeButton("ToolItem2", "Marqueur", icon(Qt::gray)));
        tb.Append(fw::Toolbar::makeButton("ToolItem5", "Navigation"));
        tb.Append(fw::Toolbar::makeFlexibleSpace()).setName("ToolItem9");
        tb.Action = [this](fw::ToolItem& item) { clicked.push_back(item.Name().toStdString()); };
        win.setSize(800, 400);
        win.setToolbar(&tb);
        win.Show();
    }
    void TearDown() override { win.Close(); }

    fw::Window win;
    fw::Toolbar tb;
    std::vector<std::string> clicked;
};

TEST_F(ToolbarTest, PositionsCountFromZeroWithSeparators)
{
    EXPECT_EQ(names(tb), (QStringList{"ToolItem1", "|", "ToolItem2", "ToolItem5", "ToolItem9"}));
    tb.Insert(3, fw::Toolbar::makeButton("ToolItem21", "Plan graphique", icon(Qt::blue), fw::ToolStyleDropDown));
    EXPECT_EQ(names(tb), (QStringList{"ToolItem1", "|", "ToolItem2", "ToolItem21", "ToolItem5", "ToolItem9"}));
    // The Qt toolbar shows the same order.
    const QList<QAction*> actions = tb.widget()->actions();
    ASSERT_EQ(actions.size(), tb.Count());
    for (int i = 0; i < tb.Count(); ++i)
        EXPECT_EQ(actions[i], tb.Item(i)->action()) << i;

    tb.Remove(1);
    EXPECT_EQ(names(tb), (QStringList{"ToolItem1", "ToolItem2", "ToolItem21", "ToolItem5", "ToolItem9"}));
    tb.Remove(42);
    tb.Remove(-1);
    EXPECT_EQ(tb.Count(), 5);
    tb.Insert(99, fw::Toolbar::makeSeparator());
    EXPECT_EQ(names(tb).last(), "|") << "past the end appends";
    EXPECT_EQ(tb.positionOf(tb.item("ToolItem5")), 3);
    EXPECT_GT(win.barsHeight(), 0) << "the toolbar sits above the content";
}

TEST_F(ToolbarTest, ReplacingAButtonKeepsItsPlaceAndItsName)
{
    fw::ToolItem& fresh = tb.Replace(2, fw::Toolbar::makeButton("ToolItem2", "Marqueur", icon(Qt::green)));
    EXPECT_EQ(names(tb), (QStringList{"ToolItem1", "|", "ToolItem2", "ToolItem5", "ToolItem9"}));
    EXPECT_EQ(tb.Item(2), &fresh);
    EXPECT_EQ(QColor(fresh.Icon().pixel(0, 0)), QColor(Qt::green));
    auto* button = qobject_cast<QToolButton*>(fresh.itemWidget());
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"ToolItem2"})) << "a click on the new button is recognised";
}

TEST_F(ToolbarTest, PicturesShowAtTheirSizeInUnitsWhateverTheirDensity)
{
    QImage dense(64, 64, QImage::Format_ARGB32_Premultiplied);
    dense.fill(Qt::blue);
    dense.setDevicePixelRatio(2.0);
    QImage simple(32, 32, QImage::Format_ARGB32_Premultiplied);
    simple.fill(Qt::blue);
    for (const QImage& im : {dense, simple}) {
        fw::ToolItem& b = tb.Replace(0, fw::Toolbar::makeButton("ToolItem1", "Nouveau/Ouvrir", im));
        auto* button = qobject_cast<QToolButton*>(b.itemWidget());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->iconSize(), QSize(32, 32)) << im.devicePixelRatio();
    }
    EXPECT_EQ(tb.widget()->iconSize(), QSize(32, 32));
}

TEST_F(ToolbarTest, ClicksEnablingAndToggles)
{
    tb.item("ToolItem5")->setEnabled(false);
    tb.item("ToolItem5")->push();
    tb.item("ToolItem1")->push();
    tb.item("ToolItem9")->push();  // a space does nothing
    EXPECT_EQ(clicked, (std::vector<std::string>{"ToolItem1"}));
    EXPECT_FALSE(tb.item("ToolItem5")->itemWidget()->isEnabled());

    fw::ToolItem& toggle = tb.Append(fw::Toolbar::makeButton("ToolItem7", "Affichage", {}, fw::ToolStyleToggleButton));
    EXPECT_FALSE(toggle.Pushed());
    qobject_cast<QToolButton*>(toggle.itemWidget())->click();
    EXPECT_TRUE(toggle.Pushed());
    toggle.push();
    EXPECT_FALSE(toggle.Pushed());
    EXPECT_FALSE(qobject_cast<QToolButton*>(toggle.itemWidget())->isChecked());
    EXPECT_EQ(clicked.back(), "ToolItem7");

    tb.item("ToolItem1")->setCaption("Ouvrir");
    EXPECT_EQ(qobject_cast<QToolButton*>(tb.item("ToolItem1")->itemWidget())->text(), "Ouvrir");
}

TEST_F(ToolbarTest, DropDownMenuReportsTheChosenItem)
{
    fw::ToolItem& dd = tb.Insert(3, fw::Toolbar::makeButton("ToolItem21", "Plan", {}, fw::ToolStyleDropDown));
    auto menu = std::make_unique<fw::MenuItem>("Vues", "vues");
    menu->Append("Plan graphique", "vuePlan");
    menu->Append("Sonagramme", "vueSona");
    dd.setDropDownMenu(std::move(menu));
    QString chosen;
    tb.DropDownMenuAction = [&](fw::ToolItem& item, fw::MenuItem& m) {
        chosen = item.Name() + ":" + m.Name();
    };
    auto* button = qobject_cast<QToolButton*>(dd.itemWidget());
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->menu(), dd.DropDownMenu()->menu());
    dd.DropDownMenu()->Child("vueSona")->action()->trigger();
    EXPECT_EQ(chosen, "ToolItem21:vueSona");
}

TEST_F(ToolbarTest, SearchFieldRaisesItsEvents)
{
    auto field = std::make_unique<fw::SearchFieldItem>("SearchFieldToolbarItem1");
    field->setMinWidth(85);
    field->setMaxWidth(240);
    field->setDescriptiveText("Recherche");
    fw::SearchFieldItem& sf = static_cast<fw::SearchFieldItem&>(tb.Append(std::move(field)));
    std::vector<std::string> log;
    sf.TextChanged = [&] { log.push_back("changed " + sf.Text().toStdString()); };
    sf.TextAccepted = [&] { log.push_back("accepted " + sf.Text().toStdString()); };
    sf.Cancel = [&] { log.push_back("cancel"); };
    tb.SearchTextChanged = [&](fw::SearchFieldItem& i) { log.push_back("tb changed " + i.Name().toStdString()); };
    tb.SearchAction = [&](fw::SearchFieldItem&) { log.push_back("tb action"); };

    QLineEdit* edit = sf.lineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholderText(), "Recherche");
    EXPECT_EQ(edit->minimumWidth(), 85);
    EXPECT_EQ(edit->maximumWidth(), 240);
    EXPECT_TRUE(edit->isClearButtonEnabled());
    EXPECT_EQ(tb.positionOf(&sf), 5) << "appended after the flexible space, at the right end";

    sf.SetFocus();
    wintest::typeKey(edit, Qt::Key_D, Qt::NoModifier, "d");
    wintest::typeKey(edit, Qt::Key_O, Qt::NoModifier, "o");
    wintest::typeKey(edit, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(log, (std::vector<std::string>{"changed d", "tb changed SearchFieldToolbarItem1", "changed do",
                                             "tb changed SearchFieldToolbarItem1", "accepted do", "tb action"}));

    // The clear button empties the field and cancels.
    log.clear();
    QAction* clear = nullptr;
    for (QAction* a : edit->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("_q_qlineeditclearaction"))
            clear = a;
    ASSERT_NE(clear, nullptr);
    clear->trigger();
    EXPECT_EQ(sf.Text(), "");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "cancel");
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("cancel")), 1) << "one cancel per clear";

    log.clear();
    sf.setText("abc");
    EXPECT_EQ(sf.Text(), "abc");
    EXPECT_EQ(log.front(), "changed abc");
}

}  // namespace
