#include "framework/ui/ComboBox.h"
#include "framework/ui/PopupMenu.h"

#include "ControlTestKit.h"

#include <QComboBox>
#include <QRect>

#include <functional>

namespace {

using uitest::UiControls;

TEST_F(UiControls, PopupMenuRowsIndexesAndTags)
{
    fw::PopupMenu m(*window, "PopupMenu13");
    EXPECT_EQ(m.ListIndex(), -1);
    EXPECT_EQ(m.Text(), "");
    m.AddRows({"un", "deux", "trois"});
    EXPECT_EQ(m.ListIndex(), -1);  // adding never chooses
    EXPECT_EQ(m.combo()->currentIndex(), -1);
    EXPECT_EQ(m.ListCount(), 3);
    m.setRowTag(1, fw::Variant(42));
    m.setRowTag(2, fw::Variant("t"));
    EXPECT_EQ(m.RowTag(1).IntegerValue(), 42);
    EXPECT_EQ(m.RowTag(2).StringValue(), "t");
    EXPECT_TRUE(m.RowTag(0).IsNull());
    EXPECT_TRUE(m.RowTag(9).IsNull());
    EXPECT_EQ(m.List(9), "");

    m.setListIndex(2);
    m.InsertRow(0, "zéro");  // the chosen row stays chosen
    EXPECT_EQ(m.ListIndex(), 3);
    EXPECT_EQ(m.Text(), "trois");
    EXPECT_EQ(m.RowTag(3).StringValue(), "t");
    m.RemoveRow(0);
    EXPECT_EQ(m.ListIndex(), 2);
    m.setListIndex(7);
    EXPECT_EQ(m.ListIndex(), -1);
}

TEST_F(UiControls, PopupMenuChangeFiresWhenListIndexChanges)
{
    fw::PopupMenu m(*window, "m");
    m.AddRows({"a", "b", "c"});
    std::vector<int> seen;
    m.Change = [&] { seen.push_back(m.ListIndex()); };
    m.setListIndex(1);
    m.setListIndex(1);  // same row: no change
    m.combo()->activated(2);  // the user's choice
    m.RemoveRow(2);           // the chosen row goes
    m.setListIndex(0);
    m.DeleteAllRows();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -1, 0, -1}));
    EXPECT_EQ(m.ListCount(), 0);
}

TEST_F(UiControls, PopupMenuInitialValueGivesOneRowPerLine)
{
    fw::PopupMenu m(*window, "PopupMenu11");
    m.AddRow("old");
    m.setInitialValue("Do\rRé\r\nMi\nFa");
    EXPECT_EQ(m.ListCount(), 4);
    EXPECT_EQ(m.List(1), "Ré");
    EXPECT_EQ(m.List(3), "Fa");
    m.setListIndex(0);
    EXPECT_EQ(m.Text(), "Do");
}

// Rows added together are fitted once, after the last: the field ends with the font rows added one by one give,
// smaller or narrower for a row too wide for it, back to its own once the wide row goes.
TEST_F(UiControls, PopupMenuRowsAddedTogetherFitAsRowsAddedOneByOne)
{
    const QStringList lignes{"un", "Une ligne bien trop large pour ce champ", "trois"};
    fw::PopupMenu ensemble(*window, "ensemble"), uneParUne(*window, "uneParUne");
    for (fw::PopupMenu* m : {&ensemble, &uneParUne}) m->setBounds(10, 10, 90, 22);
    const QFont propre = ensemble.combo()->font();
    ensemble.AddRows(lignes);
    for (const QString& l : lignes) uneParUne.AddRow(l);
    EXPECT_NE(ensemble.combo()->font(), propre);
    EXPECT_EQ(ensemble.combo()->font(), uneParUne.combo()->font());
    ensemble.RemoveRow(1);
    EXPECT_EQ(ensemble.combo()->font(), propre);
}

// The fit follows the field's width through every change of its bounds: a move keeps it, a wider field takes
// its own font back, a narrower one fits again, as a field fitted anew at those bounds.
TEST_F(UiControls, PopupMenuFitFollowsTheWidthThroughMovesAndResizes)
{
    const QStringList lignes{"un", "Une ligne bien trop large pour ce champ", "trois"};
    fw::PopupMenu m(*window, "m");
    m.setBounds(10, 10, 90, 22);
    const QFont propre = m.combo()->font();
    m.AddRows(lignes);
    const QFont ajuste = m.combo()->font();
    ASSERT_NE(ajuste, propre);
    for (const QRect& b : {QRect(40, 30, 90, 22), QRect(40, 30, 600, 22), QRect(5, 5, 600, 30), QRect(5, 5, 90, 30),
                           QRect(60, 5, 90, 22), QRect(60, 5, 120, 22)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height()).toStdString());
        m.setBounds(b.x(), b.y(), b.width(), b.height());
        fw::PopupMenu neuf(*window, "neuf");
        neuf.setBounds(b.x(), b.y(), b.width(), b.height());
        neuf.AddRows(lignes);
        EXPECT_EQ(m.combo()->font(), neuf.combo()->font());
    }
}

// Rows of which one is too wide for a field of 90 pixels.
QStringList lignesLarges() { return {"un", "Une ligne bien trop large pour ce champ", "trois"}; }

// `lignes` in `cache`, hidden, and in `montre`, shown, both fields of 90 pixels.
void remplirCacheEtMontre(fw::PopupMenu& cache, fw::PopupMenu& montre, const QStringList& lignes)
{
    cache.setVisible(false);
    for (fw::PopupMenu* m : {&cache, &montre}) {
        m->setBounds(10, 10, 90, 22);
        m->AddRows(lignes);
    }
}

// A pop-up that is not shown (a hidden page's, a window not yet shown) takes its rows' fit as it is shown,
// before its first paint: then it holds the font of one fitted while shown, and follows its width again.
TEST_F(UiControls, PopupMenuNotShownIsFittedAsItIsShown)
{
    const QStringList lignes = lignesLarges();
    fw::PopupMenu cache(*window, "cache"), montre(*window, "montre");
    remplirCacheEtMontre(cache, montre, lignes);
    ASSERT_NE(montre.combo()->font(), cache.combo()->font()) << "the shown one is fitted at once";
    QFont vuAuPremierPaint;
    bool peint = false;
    struct Peinture : QObject {
        std::function<void()> f;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) f();
            return false;
        }
    } espion;
    espion.f = [&] {
        if (!peint) vuAuPremierPaint = cache.combo()->font();
        peint = true;
    };
    cache.combo()->installEventFilter(&espion);
    cache.setVisible(true);
    EXPECT_EQ(cache.combo()->font(), montre.combo()->font());
    ASSERT_TRUE(orvtest::runUntil([&] { return peint; }));
    EXPECT_EQ(vuAuPremierPaint, montre.combo()->font());
    cache.combo()->removeEventFilter(&espion);
    // Shown, a wider field takes its own font back as before.
    cache.setBounds(10, 10, 600, 22);
    fw::PopupMenu large(*window, "large");
    large.setBounds(10, 10, 600, 22);
    large.AddRows(lignes);
    EXPECT_EQ(cache.combo()->font(), large.combo()->font());
}

// On a hidden page, the rows are fitted once the events of the moment are over in a window shown, or when the
// window shows, before the page does: showing it (a press selecting what the page edits) measures none of its
// rows, thousands as they may be.
TEST_F(UiControls, PopupMenuOnAHiddenPageOfAShownWindowIsFittedAhead)
{
    const QStringList lignes = lignesLarges();
    fw::PopupMenu cache(*window, "cache"), montre(*window, "montre");
    remplirCacheEtMontre(cache, montre, lignes);
    ASSERT_TRUE(orvtest::runUntil([&] { return cache.combo()->font() == montre.combo()->font(); }));
    EXPECT_FALSE(cache.combo()->isVisible());
    // New rows, hidden still: fitted ahead again, to their own width.
    cache.DeleteAllRows();
    montre.DeleteAllRows();
    cache.AddRows({"un", "deux"});
    montre.AddRows({"un", "deux"});
    EXPECT_TRUE(orvtest::runUntil([&] { return cache.combo()->font() == montre.combo()->font(); }));

    // Filled before its window shows (a project's lists at its opening): fitted once the window shows.
    fw::Window autre;
    autre.setSize(600, 400);
    fw::PopupMenu ailleurs(autre, "ailleurs");
    ailleurs.setVisible(false);
    ailleurs.setBounds(10, 10, 90, 22);
    ailleurs.AddRows(lignes);
    montre.DeleteAllRows();
    montre.AddRows(lignes);
    autre.Show();
    EXPECT_TRUE(orvtest::runUntil([&] { return ailleurs.combo()->font() == montre.combo()->font(); }));
    EXPECT_FALSE(ailleurs.combo()->isVisible());
}

TEST_F(UiControls, ComboBoxTextIsEditableAndFollowsChoices)
{
    fw::ComboBox c(*window, "c");
    c.AddRows({"10", "20"});
    int textChanges = 0, changes = 0;
    c.TextChange = [&] { ++textChanges; };
    c.Change = [&] { ++changes; };
    c.setText("15");
    EXPECT_EQ(c.Text(), "15");
    EXPECT_EQ(c.ListIndex(), -1);
    c.setListIndex(1);
    EXPECT_EQ(c.Text(), "20");
    c.AddRow("30");  // adding keeps the text
    EXPECT_EQ(c.Text(), "20");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(textChanges, 2);
}

}  // namespace
