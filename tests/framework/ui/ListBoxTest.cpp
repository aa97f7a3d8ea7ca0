/*
 * Drives a list box the way an application and its user would: rows go in through its own calls,
 * and clicks, keys, sorts and paints are sent to the Qt tree view behind it. Each test gets a
 * fresh three-column list from the fixture, then compares what the list reports with what was
 * written or done. Hooks assigned as lambdas (Change, CellAction, ExpandRow and others) record
 * their calls in local variables, so the tests check how often they run as well as the state left
 * behind. The hooks capture those locals by reference, so they must not run once the test body has
 * returned. Painting is checked by rendering the view into an image and reading pixels.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/ListBox.h"

#include "ControlTestKit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QImage>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

namespace {

// Adds a list to the window that the base fixture provides. The list lives in that window, which
// fixes the order of both SetUp and TearDown.
class ListBoxTest : public uitest::UiControls {
protected:
    void SetUp() override
    {
        // The base goes first because the list is constructed on `*window`.
        UiControls::SetUp();
        list = std::make_unique<fw::ListBox>(*window, "ListBox1");
        list->setBounds(10, 10, 300, 200);
        list->setColumnCount(3);
    }
    void TearDown() override
    {
        // The list goes before the base tears down, so it never outlives the window it was built
        // on. A test that has already reset it is fine, since resetting an empty unique_ptr does
        // nothing.
        list.reset();
        UiControls::TearDown();
    }
    // Appends one row per inner list. A row may have fewer texts than the list has columns.
    void fill(std::initializer_list<QStringList> rows)
    {
        for (const QStringList& r : rows) list->AddRow(r);
    }
    // Walks the rows by ListCount, so children of an expanded folder appear in their displayed
    // order along with the top-level rows.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 0; r < list->ListCount(); ++r) out << list->Cell(r, col);
        return out;
    }
    // The point is in the viewport's coordinates, so clicks using it must be sent to the viewport
    // and not to the tree itself.
    QPoint cellCentre(int row, int col) const { return list->cellRect(row, col).center(); }

    std::unique_ptr<fw::ListBox> list;
};

TEST_F(ListBoxTest, EmptyListHasNoSelectionAndOutOfRangeReadsNothing)
{
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(list->LastIndex(), -1);
    EXPECT_EQ(list->Cell(0, 0), "");
    EXPECT_TRUE(list->RowTag(0).IsNull());
    list->setCell(5, 0, "x");  // ignored, no crash
    list->RemoveRow(0);
    // Selecting a row that does not exist leaves the list without a selection instead of storing
    // 3.
    list->setListIndex(3);
    EXPECT_EQ(list->ListIndex(), -1);
}

// A window opened again and again (the export window's three lists each time) leaves nothing of its lists.
TEST_F(ListBoxTest, TheCellsDelegateGoesWithTheList)
{
    // A QPointer turns null when its object is destroyed, which lets the test watch the delegate
    // without owning it. The assertion after it matters: a pointer that was null from the start
    // would make the final check pass for nothing.
    const QPointer<QAbstractItemDelegate> delegate = list->tree()->itemDelegate();
    ASSERT_TRUE(delegate);
    list.reset();
    EXPECT_TRUE(delegate.isNull());
}

TEST_F(ListBoxTest, ColumnsWiderThanTheListScrollOnlyWhileTheHorizontalBarIsAllowed)
{
    // Three columns of 200 make 600 pixels in a list 300 wide, so there is something to scroll.
    list->setColumnWidths("200,200,200");
    fill({{"a", "b", "c"}});
    auto* vue = list->tree();
    ASSERT_NE(vue, nullptr);
    EXPECT_TRUE(list->ScrollBarHorizontal());
    EXPECT_EQ(vue->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    list->setScrollBarHorizontal(false);
    EXPECT_FALSE(list->ScrollBarHorizontal());
    EXPECT_EQ(vue->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Forbidding the bar must not squeeze the columns to fit: the first one keeps its 200 pixels.
    EXPECT_EQ(list->ColumnWidth(0), 200);
}

TEST_F(ListBoxTest, CellsTagsAndRowsReadBackWhatWasWritten)
{
    fill({{"a", "1", "x"}, {"b", "2"}});
    list->InsertRow(1, "between");
    EXPECT_EQ(column(0), QStringList({"a", "between", "b"}));
    // LastIndex is the row most recently added, here the inserted row 1, and not the last row of
    // the list, which is 2.
    EXPECT_EQ(list->LastIndex(), 1);
    list->setCell(2, 2, "z");
    // Column -1 stands for the whole row, its cells joined by tabs. Writing through it splits the
    // text at the tabs again, so "p\tq\tr" puts "q" in column 1.
    EXPECT_EQ(list->Cell(2, -1), "b\t2\tz");
    list->setCell(1, -1, "p\tq\tr");
    EXPECT_EQ(list->Cell(1, 1), "q");
    EXPECT_EQ(list->Cell(1, 3), "");  // no such column

    list->setRowTag(0, fw::Variant(7));
    // This tag is set on row 2 and read back from row 1 after the row between is removed: tags
    // belong to the row, not to its number.
    list->setCellTag(2, 1, fw::Variant("tag"));
    list->RemoveRow(1);
    EXPECT_EQ(list->RowTag(0).IntegerValue(), 7);
    EXPECT_EQ(list->CellTag(1, 1).StringValue(), "tag");  // moved up with its row
    EXPECT_TRUE(list->CellTag(1, 0).IsNull());
    EXPECT_EQ(list->ListCount(), 2);
}

TEST_F(ListBoxTest, SelectionSingleAndMultiple)
{
    fill({{"a"}, {"b"}, {"c"}, {"d"}});
    int changes = 0;
    list->Change = [&] { ++changes; };
    list->setListIndex(2);
    EXPECT_EQ(list->ListIndex(), 2);
    list->setSelected(1, true);  // single: moves the selection
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(list->ListIndex(), 1);
    // One Change for selecting row 2 and one for the move to row 1. Deselecting the old row does
    // not count as a change of its own.
    EXPECT_EQ(changes, 2);

    // Row 1 stays selected through the switch of type, so adding 3 and 0 makes three selected
    // rows.
    list->setSelectionType(fw::ListBox::SelectionMultiple);
    list->setSelected(3, true);
    list->setSelected(0, true);
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_EQ(list->ListIndex(), 0);  // the first selected row
    EXPECT_TRUE(list->Selected(3));
    EXPECT_FALSE(list->Selected(2));
    // The selected rows were 0, 1 and 3. With row 0 gone, the other two become 0 and 2, hence a
    // count of 2 and a first index of 0.
    list->RemoveRow(0);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_EQ(list->ListIndex(), 0);

    changes = 0;
    list->DeleteAllRows();
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(changes, 1);  // one Change for the whole operation
    // The list is already empty and nothing is selected, so a second deletion raises no Change.
    list->DeleteAllRows();
    EXPECT_EQ(changes, 1);
}

TEST_F(ListBoxTest, ClickSelectsAndCellClickCanTakeThePress)
{
    fill({{"a"}, {"b"}, {"c"}});
    int changes = 0;
    list->Change = [&] { ++changes; };
    uitest::click(list->tree()->viewport(), cellCentre(1, 0));
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(changes, 1);

    std::vector<std::pair<int, int>> clicks;
    // The return value tells the list whether the owner took the press. True for row 2 leaves the
    // selection on row 1; false for row 0 lets the click select as usual. The hook is called in
    // both cases, so both cells are recorded.
    list->CellClick = [&](int row, int col, int x, int y) {
        clicks.push_back({row, col});
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        return row == 2;  // the owner handles row 2 itself
    };
    uitest::click(list->tree()->viewport(), cellCentre(2, 1));
    EXPECT_EQ(list->ListIndex(), 1);
    uitest::click(list->tree()->viewport(), cellCentre(0, 2));
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 1}, {0, 2}}));

    int doubles = 0;
    list->DoubleClick = [&] { ++doubles; };
    uitest::doubleClick(list->tree()->viewport(), cellCentre(0, 0));
    EXPECT_EQ(doubles, 1);
}

TEST_F(ListBoxTest, CheckBoxCellsToggleOnClickAndReportCellAction)
{
    fill({{"a"}, {"b"}});
    list->setColumnType(0, fw::ListBox::TypeCheckbox);
    // Row 1 overrides the column's type, so the same column holds one check box and one plain
    // cell.
    list->setCellType(1, 0, fw::ListBox::TypeNormal);  // the cell's own type wins
    list->setCellCheck(0, 0, true);
    EXPECT_TRUE(list->CellCheck(0, 0));
    std::vector<std::pair<int, int>> actions;
    list->CellAction = [&](int row, int col) { actions.push_back({row, col}); };

    // The check box is at the left of the cell.
    const QRect cell = list->cellRect(0, 0);
    // The item is kept so that its check state role can be read after the column's type changes.
    QTreeWidgetItem* item = list->tree()->topLevelItem(0);
    uitest::click(list->tree()->viewport(), QPoint(cell.left() + 10, cell.center().y()));
    EXPECT_FALSE(list->CellCheck(0, 0));
    EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_TRUE(cell.isValid());
    EXPECT_EQ(list->effectiveCellType(1, 0), fw::ListBox::TypeNormal);
    // Qt draws a check box for an item when this role holds a value, so an invalid value means the
    // plain cell shows no box.
    EXPECT_FALSE(list->tree()->topLevelItem(1)->data(0, Qt::CheckStateRole).isValid());

    list->setCellCheck(0, 0, true);  // by code: no CellAction
    EXPECT_EQ(actions.size(), 1u);
    list->setColumnType(0, fw::ListBox::TypeNormal);  // the box goes, its state stays
    // The view's role is cleared while CellCheck still answers true, so the list's check state
    // does not depend on the role being there.
    EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(list->CellCheck(0, 0));
}

TEST_F(ListBoxTest, EditableCellsOpenAnEditorAndCommitWithCellAction)
{
    fill({{"a", "1"}, {"b", "2"}});
    list->setColumnType(1, fw::ListBox::TypeEditable);
    std::vector<std::pair<int, int>> actions;
    list->CellAction = [&](int row, int col) { actions.push_back({row, col}); };

    uitest::click(list->tree()->viewport(), cellCentre(0, 0));
    EXPECT_FALSE(list->isEditing());  // a normal cell
    uitest::click(list->tree()->viewport(), cellCentre(1, 1));
    ASSERT_TRUE(list->isEditing());
    // Qt's item views create their editors as children of the viewport, which is why the search
    // starts there.
    auto* line = list->tree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText("22");
    uitest::key(line, Qt::Key_Return, "\r");
    EXPECT_TRUE(orvtest::runUntil([&] { return !list->isEditing(); }));  // the view commits on its next turn
    EXPECT_EQ(list->Cell(1, 1), "22");
    EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{1, 1}}));

    // Several lines: a text area; EditCell opens any cell.
    window->activate();
    list->setCellType(0, 1, fw::ListBox::TypeEditableMultiline);
    list->EditCell(0, 1);
    ASSERT_TRUE(list->isEditing());
    auto* area = list->tree()->viewport()->findChild<QPlainTextEdit*>();
    ASSERT_NE(area, nullptr);
    area->setPlainText("un\ndeux");
    // The window's content owns this widget through Qt's parent link, so the test does not delete
    // it. It exists to take the focus away from the text area.
    QWidget* elsewhere = new QWidget(window->content());  // leaving the editor commits it
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    elsewhere->show();
    elsewhere->setFocus();
    EXPECT_TRUE(orvtest::runUntil([&] { return !list->isEditing(); }));
    EXPECT_EQ(list->Cell(0, 1), "un\ndeux");
    // The commit by loss of focus reports CellAction just as the one by Return did.
    EXPECT_EQ(actions.back(), std::make_pair(0, 1));
    list->EditCell(1, 0);  // a normal cell, by code
    EXPECT_TRUE(list->isEditing());
}

TEST_F(ListBoxTest, SortByColumnBothWaysIgnoringCase)
{
    fill({{"b", "2"}, {"C", "10"}, {"a", "3"}});
    // "C" starts at row 1 and ends at row 2 once the order is a, b, C. A comparison by character
    // code would put the capital first and give C, a, b.
    list->setListIndex(1);  // "C"
    list->setSortedColumn(0);
    list->setColumnSortDirection(0, fw::ListBox::SortAscending);
    list->Sort();
    EXPECT_EQ(column(0), QStringList({"a", "b", "C"}));
    EXPECT_EQ(list->ListIndex(), 2);  // the selection follows its row
    list->setColumnSortDirection(0, fw::ListBox::SortDescending);
    list->Sort();
    EXPECT_EQ(column(0), QStringList({"C", "b", "a"}));

    // Texts compare as texts unless CompareRows decides.
    list->setSortedColumn(1);
    list->setColumnSortDirection(1, fw::ListBox::SortAscending);
    list->Sort();
    EXPECT_EQ(column(1), QStringList({"10", "2", "3"}));
    // The hook receives two row numbers and writes a negative, zero or positive result; returning
    // true says that it decided. For "2" against "10" it gives 2 - 10 = -8, so 2 comes first,
    // where the text comparison put "10" ahead because '1' sorts before '2'.
    list->CompareRows = [&](int r1, int r2, int col, int& result) {
        result = list->Cell(r1, col).toInt() - list->Cell(r2, col).toInt();
        return true;
    };
    list->Sort();
    EXPECT_EQ(column(1), QStringList({"2", "3", "10"}));

    // A click on a heading sorts by it; a second click turns the direction round.
    list->CompareRows = nullptr;
    list->setHasHeading(true);
    list->headerClicked(0);
    EXPECT_EQ(list->SortedColumn(), 0);
    // The direction of the first click is not assumed: the test keeps whatever order it gave and
    // expects the exact reverse after the second. This works because the three texts differ, so
    // there are no ties whose order could stay put.
    const QStringList first = column(0);
    list->headerClicked(0);
    QStringList reversed = first;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(column(0), reversed);
}

TEST_F(ListBoxTest, FoldersAddChildrenInExpandRowAndDropThemOnCollapse)
{
    list->AddRow("top");
    list->AddFolder("dossier");
    list->AddRow("bottom");
    std::vector<int> expanded, collapsed;
    // Rows added while this hook runs become children of the row being expanded, which is why
    // "child 1" and "sub" land above "bottom" instead of at the end.
    list->ExpandRow = [&](int row) {
        expanded.push_back(row);
        list->AddRow("child 1");
        list->AddFolder("sub");
    };
    list->CollapseRow = [&](int row) { collapsed.push_back(row); };

    list->setExpanded(1, true);
    EXPECT_EQ(column(0), QStringList({"top", "dossier", "child 1", "sub", "bottom"}));
    EXPECT_TRUE(list->Expanded(1));
    EXPECT_EQ(list->RowDepth(2), 1);
    EXPECT_TRUE(list->RowIsFolder(3));
    list->setListIndex(2);
    list->setExpanded(1, false);
    EXPECT_EQ(column(0), QStringList({"top", "dossier", "bottom"}));
    // The selection is cleared and does not pass to the folder or to the row that moves up into
    // index 2.
    EXPECT_EQ(list->ListIndex(), -1);  // the selected child went with its folder
    EXPECT_EQ(expanded, std::vector<int>{1});
    EXPECT_EQ(collapsed, std::vector<int>{1});

    // The disclosure triangle of the view does the same.
    list->tree()->topLevelItem(1)->setExpanded(true);
    // Collapsing dropped the children, so opening the folder again calls ExpandRow a second time:
    // three rows plus two new ones make 5.
    EXPECT_EQ(list->ListCount(), 5);
    EXPECT_EQ(expanded.size(), 2u);
}

TEST_F(ListBoxTest, BoldCellsKeepTheListFontAndOutliveACollapse)
{
    list->setTextFont("System");
    list->setTextSize(11);
    list->AddFolder(QStringList{"", "DOSSIER"});
    list->ExpandRow = [&](int) { list->AddRow(QStringList{"", "enfant"}); };
    // Bold is set on the folder's second cell alone. The checks below make sure that it spreads
    // neither to the cell beside it nor to the child row.
    list->setCellBold(0, 1, true);
    list->setCellBold(9, 1, true);  // ignored
    list->setExpanded(0, true);
    EXPECT_TRUE(list->CellBold(0, 1));
    EXPECT_FALSE(list->CellBold(0, 0));
    EXPECT_FALSE(list->CellBold(1, 1));
    EXPECT_FALSE(list->CellBold(7, 1));
    // A bold cell has a font of its own on the item, so its size must still match the size set for
    // the list.
    EXPECT_EQ(list->tree()->topLevelItem(0)->font(1).pointSizeF(), list->tree()->font().pointSizeF());
    list->setExpanded(0, false);
    // The child row is created anew by the hook, while the folder's row lives through the collapse
    // and keeps its bold cell.
    list->setExpanded(0, true);
    EXPECT_TRUE(list->CellBold(0, 1));
}

// A check box in the 50-pixel first column of a folder's child row shows whole (the export field chooser's
// rows): the style's own box, all of it inside the column, drawn there.
TEST_F(ListBoxTest, ACheckBoxOfAChildRowShowsWholeInANarrowFirstColumn)
{
    list->setColumnCount(2);
    list->setColumnWidths(QStringLiteral("50"));
    list->AddFolder(QStringList{QString(), QStringLiteral("SECTION")});
    list->setCellType(0, 0, fw::ListBox::TypeCheckbox);
    list->ExpandRow = [&](int) {
        list->AddRow(QStringList{QString(), QStringLiteral("champ")});
        // LastIndex gives the child just added, so the hook needs no row arithmetic to reach it.
        list->setCellType(list->LastIndex(), 0, fw::ListBox::TypeCheckbox);
        list->setCellCheck(list->LastIndex(), 0, true);
    };
    list->setExpanded(0, true);
    ASSERT_EQ(list->ListCount(), 2);
    QTreeWidget* t = list->tree();
    t->show();
    QTreeWidgetItem* enfant = t->topLevelItem(0)->child(0);
    ASSERT_TRUE(enfant);
    // Rebuilds by hand the option that a view passes to its style, so the style can say where it
    // would put the box. The HasCheckIndicator feature has to be set, since the box's rectangle
    // depends on it.
    QStyleOptionViewItem o;
    o.initFrom(t->viewport());
    o.rect = t->visualItemRect(enfant);
    o.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect boite = t->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, t);
    EXPECT_GE(boite.width(), t->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, t) - 1);
    EXPECT_LE(boite.right(), t->header()->sectionSize(0)) << "the box inside the first column";
    // Drawn: the box's border darker than the row's background on both its sides.
    const QImage vue = t->viewport()->grab().toImage();
    const int y = boite.center().y();
    const auto sombre = [&](int x) { return qGray(vue.pixel(x, y)) < qGray(vue.pixel(boite.right() + 3, y)) - 40; };
    // Both ends walk inward until they meet a dark pixel or the centre. If no border was drawn
    // they meet in the middle, the distance is about 0 and the check below fails.
    int gauche = boite.left(), droite = boite.right();
    while (gauche < boite.center().x() && !sombre(gauche)) ++gauche;
    while (droite > boite.center().x() && !sombre(droite)) --droite;
    EXPECT_GE(droite - gauche, boite.width() / 2) << "a box, not a sliver";
}

TEST_F(ListBoxTest, ColumnWidthsInTheOldSyntax)
{
    struct Case {
        const char* text;
        std::vector<int> widths;  // in pixels, of the list's width
    };
    // Measured from the viewport, since the frame takes part of the width given to the list. With
    // a total of 300, "50,*,30%" gives 50, 160 and 90, "100,2*,*" gives 100, 133 and 66, and "60"
    // leaves 120 for each column without a width.
    const int total = list->tree()->viewport()->width();
    const Case cases[] = {
        {"50,*,30%", {50, total - 50 - total * 30 / 100, total * 30 / 100}},
        {"100,2*,*", {100, (total - 100) * 2 / 3, (total - 100) / 3}},
        {"60", {60, (total - 60) / 2, (total - 60) / 2}},
        {"", {total / 3, total / 3, total / 3}},
    };
    for (const Case& c : cases) {
        list->setColumnWidths(c.text);
        // The one-pixel tolerance absorbs integer division: 133 and 66 add up to 199, not 200, so
        // one column may get the spare pixel.
        for (int col = 0; col < 3; ++col) EXPECT_NEAR(list->ColumnWidth(col), c.widths[col], 1) << c.text << col;
    }
    EXPECT_EQ(list->ColumnWidths(), "");
}

TEST_F(ListBoxTest, HeadingsAndScrollPosition)
{
    // Must come before the initial value: with a heading, the first line of that text fills the
    // headings and not a row. Lines end at "\r" and cells at tabs, so three lines leave two rows.
    list->setHasHeading(true);
    list->setInitialValue("Nom\tDébut\tFin\ra\t1\t2\rb\t3");
    EXPECT_EQ(list->Heading(1), "Début");
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->Cell(1, 1), "3");
    list->DeleteAllRows();
    // Deleting the rows leaves the heading showing.
    EXPECT_FALSE(list->tree()->isHeaderHidden());
    for (int i = 0; i < 100; ++i) list->AddRow(QString::number(i));
    list->setScrollPosition(40);
    EXPECT_EQ(list->ScrollPosition(), 40);
}

// The owner paints cells (and the empty rows below the last) through Graphics the size of a cell.
TEST_F(ListBoxTest, PaintHooksDrawCellsAndEmptyRows)
{
    fill({{"a"}, {"b"}});
    list->setColumnWidths("100,100,*");
    int maxRow = -1;
    QSize cellSize;
    list->CellBackgroundPaint = [&](fw::Graphics& g, int row, int col) {
        maxRow = std::max(maxRow, row);
        // The size is taken from one known cell, whose column was set to 100 pixels.
        if (row == 0 && col == 0) cellSize = QSize(g.Width(), g.Height());
        // Even rows are red and odd rows blue, so the pixels read below also show that the row
        // number passed matches the row painted.
        g.ForeColor = row % 2 ? fw::Color(0, 0, 255) : fw::Color(255, 0, 0);
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    };
    // Takes over the text and draws none, so no letter can cover a pixel that is read back.
    list->CellTextPaint = [&](fw::Graphics&, int, int, int, int) { return true; };
    // The image has the viewport's size, so a point from cellRect can be used directly as a pixel
    // position.
    QImage img(list->tree()->viewport()->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    list->tree()->viewport()->render(&img);
    EXPECT_GT(maxRow, 2);  // rows under the last one were offered too
    EXPECT_EQ(cellSize.width(), 100);
    const QRect r0 = list->cellRect(0, 0);
    EXPECT_EQ(QColor(img.pixel(r0.center())), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(list->cellRect(1, 1).center())), QColor(0, 0, 255));
}

// Without a focus ring the row that has the keyboard focus shows the owner's background like the others.
TEST_F(ListBoxTest, WithoutAFocusRingTheFocusedRowKeepsItsBackground)
{
    fill({{"a"}, {"b"}});
    list->CellBackgroundPaint = [](fw::Graphics& g, int, int) {
        g.ForeColor = fw::Color(255, 0, 0);
        g.FillRect(0, 0, g.Width(), g.Height());
        return false;
    };
    list->setUseFocusRing(false);
    EXPECT_FALSE(list->UseFocusRing());
    // A widget gets the keyboard focus while its window is active, so the window is activated
    // first.
    window->activate();
    list->tree()->setFocus();
    ASSERT_TRUE(list->tree()->hasFocus());
    list->tree()->setCurrentItem(list->tree()->topLevelItem(0));
    ASSERT_EQ(list->ListIndex(), 0);
    // Clears the selection but leaves the view's current item on row 0. The row then has the focus
    // without being selected, so no selection colour can hide the background being checked.
    list->setListIndex(-1);
    ASSERT_EQ(list->tree()->currentIndex().row(), 0);
    QImage img(list->tree()->viewport()->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    list->tree()->viewport()->render(&img);
    for (int col = 0; col < 2; ++col) {
        const QRect r = list->cellRect(0, col);
        // Reads close to the top right corner, clear of the short text at the left, where a focus
        // frame or highlight over the cell would show.
        EXPECT_EQ(QColor(img.pixel(r.right() - 2, r.top() + 1)), QColor(255, 0, 0)) << col;
    }
}

}  // namespace
