#pragma once
// A list of rows in one or several columns, with the old framework's model:
// - rows and columns count from 0; ListIndex is the first selected row, -1 with none;
// - a folder row (AddFolder) shows a disclosure triangle; expanding it (by a click or Expanded(row) = true)
//   fires ExpandRow, in which AddRow adds the folder's children under it; collapsing removes them again and
//   fires CollapseRow. Row numbers count the rows shown, children included;
// - cell types: 0 default (the column's type), 1 normal, 2 check box, 3 editable, 4 editable on several
//   lines; a cell's type overrides its column's;
// - Change fires whenever the selection changes, by the user or by code; CellAction when the user toggles a
//   check box or finishes editing a cell; CellClick first on every press in a cell (true: handled, no
//   selection or editing follows);
// - CellBackgroundPaint and CellTextPaint let the owner draw a cell (a Graphics the size of the cell, origin
//   at its top left); returning true replaces the default drawing. The background hook is also asked for
//   the empty rows under the last one (row >= ListCount), so stripes can fill the list.
// - ColumnWidths in the old syntax: "50,*,30%" (pixels, shares of what is left, "2*" for a double share,
//   percents of the list's width); columns without an entry share the rest like "*".
// Sorting compares cell texts without regard to case, within each folder, unless CompareRows decides.

#include <QWidget>  // complete type for Control.h

#include "framework/core/Variant.h"
#include "framework/ui/Control.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace fw {

class Graphics;
class ListBoxView;
class ListRow;

class ListBox : public Control {
public:
    enum CellTypes { TypeDefault = 0, TypeNormal = 1, TypeCheckbox = 2, TypeEditable = 3, TypeEditableMultiline = 4 };
    enum SelectionTypes { SelectionSingle = 0, SelectionMultiple = 1 };
    enum SortDirections { SortDescending = -1, SortNone = 0, SortAscending = 1 };

    ListBox(fw::Window& window, const QString& name, int index = -1);
    ~ListBox() override;

    // ---- rows
    // Adds a row (one text per column); inside ExpandRow the row becomes a child of the folder expanding.
    void AddRow(const QString& text);
    void AddRow(const QStringList& cells);
    void AddFolder(const QString& text);
    void AddFolder(const QStringList& cells);
    // Inserts before `row`, at the same level; a row at or past the end appends.
    void InsertRow(int row, const QString& text);
    void InsertFolder(int row, const QString& text);
    void RemoveRow(int row);  // with its children
    void DeleteAllRows();
    // Design-time rows: lines (CR, LF or CR LF) of cells separated by tabs; with HasHeading the first line
    // gives the headings.
    void setInitialValue(const QString& text);
    int ListCount() const;
    int LastIndex() const;  // the row added last, -1 before any (or once it is removed)
    bool RowIsFolder(int row) const;
    int RowDepth(int row) const;  // 0 for top-level rows

    QString List(int row) const { return Cell(row, 0); }
    // Out-of-range rows or columns read "" and ignore writes. Column -1 reads or writes the whole row as
    // texts separated by tabs.
    QString Cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    Variant RowTag(int row) const;
    void setRowTag(int row, const Variant& tag);
    Variant CellTag(int row, int col) const;
    void setCellTag(int row, int col, const Variant& tag);

    bool Expanded(int row) const;
    void setExpanded(int row, bool expanded);

    // ---- columns
    int ColumnCount() const;
    void setColumnCount(int n);  // at least 1
    QString ColumnWidths() const { return columnWidths_; }
    void setColumnWidths(const QString& widths);
    int ColumnWidth(int col) const;  // the width in pixels now
    bool HasHeading() const { return hasHeading_; }
    void setHasHeading(bool v);
    // Whether columns wider than the list may be scrolled to (true, as needed) or are cut at its edge (false).
    bool ScrollBarHorizontal() const { return scrollBarHorizontal_; }
    void setScrollBarHorizontal(bool v);
    QString Heading(int col) const;
    void setHeading(int col, const QString& text);  // col -1: all, separated by tabs
    int ColumnType(int col) const;
    void setColumnType(int col, int type);
    int ColumnAlignment(int col) const;  // 0 default, 1 left, 2 centre, 3 right
    void setColumnAlignment(int col, int align);

    // ---- cells
    int CellType(int row, int col) const;  // as set (0: follows the column)
    void setCellType(int row, int col, int type);
    int effectiveCellType(int row, int col) const;
    bool CellCheck(int row, int col) const;
    void setCellCheck(int row, int col, bool checked);
    // A cell's text in bold (the list's font otherwise); out-of-range cells read false and ignore writes.
    bool CellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    // Opens the cell's editor (any cell).
    void EditCell(int row, int col);
    bool isEditing() const;

    // ---- selection
    int SelectionType() const { return selectionType_; }
    void setSelectionType(int t);
    int ListIndex() const;
    void setListIndex(int row);  // -1 or out of range: nothing selected
    bool Selected(int row) const;
    void setSelected(int row, bool selected);  // in single selection, selecting a row deselects the others
    int SelCount() const;

    // ---- scrolling and sorting
    int ScrollPosition() const;  // the top row shown
    void setScrollPosition(int row);
    int SortedColumn() const { return sortedColumn_; }
    void setSortedColumn(int col);  // -1: none
    int ColumnSortDirection(int col) const;
    void setColumnSortDirection(int col, int direction);
    void Sort();

    // ---- look
    QString TextFont() const { return font_; }
    void setTextFont(const QString& name);
    double TextSize() const { return size_; }
    void setTextSize(double size);
    int DefaultRowHeight() const;
    void setDefaultRowHeight(int h);  // -1: from the font
    // false: the row that has the keyboard focus is drawn like the others.
    bool UseFocusRing() const { return useFocusRing_; }
    void setUseFocusRing(bool v);

    // ---- events
    std::function<void()> Change;
    std::function<void(int row, int col)> CellAction;
    std::function<bool(int row, int col, int x, int y)> CellClick;
    std::function<void()> DoubleClick;
    std::function<void(int row)> ExpandRow;
    std::function<void(int row)> CollapseRow;
    std::function<bool(int col)> SortColumn;  // true: keep the order as it is
    // true when it decided: result < 0 when row1 comes first, 0 equal, > 0 after.
    std::function<bool(int row1, int row2, int col, int& result)> CompareRows;
    std::function<bool(Graphics& g, int row, int col)> CellBackgroundPaint;
    std::function<bool(Graphics& g, int row, int col, int x, int y)> CellTextPaint;

    QTreeWidget* tree() const;
    // Repaints the rows (the owner's paint hooks run again).
    void Refresh() override;
    // The rectangle of a cell in the tree's viewport coordinates (empty when not shown).
    QRect cellRect(int row, int col) const;

    // Internal: used by the view and its delegate.
    ListRow* rowAt(int row) const;
    int rowOf(const QTreeWidgetItem* item) const;
    void applyColumnWidths();
    void viewportPressed(QTreeWidgetItem* item, int col, QPoint cellPoint, bool* swallow);
    void headerClicked(int col);
    bool editAllowed(int row, int col) const;
    void editCommitted(int row, int col);
    int paintRowHeight() const;

protected:
    void geometryChanged() override;

private:
    friend class ListBoxView;
    class SelectionBatch;

    ListRow* makeRow(const QStringList& cells, bool folder);
    void attach(ListRow* item, QTreeWidgetItem* parent, int position);
    void rebuildRows() const;
    void structureChanged();
    void expandItem(ListRow* item);
    void collapseItem(ListRow* item);
    void itemChanged(QTreeWidgetItem* item, int col);
    void selectionChanged();
    void applyCellType(ListRow* item, int col);
    void releaseSubtree(QTreeWidgetItem* root, bool includeRoot);
    void sortLevel(QTreeWidgetItem* parent, int col, int direction,
                   const std::vector<int>& rowIndex);

    ListBoxView* view_ = nullptr;
    mutable std::vector<ListRow*> rows_;
    mutable bool rowsDirty_ = true;
    std::vector<ListRow*> expanding_;  // folders whose ExpandRow is running
    ListRow* lastItem_ = nullptr;
    QString columnWidths_;
    bool hasHeading_ = false;
    bool scrollBarHorizontal_ = true;
    std::vector<int> columnTypes_;
    std::vector<int> columnAligns_;
    std::vector<int> sortDirections_;
    int sortedColumn_ = -1;
    int selectionType_ = SelectionSingle;
    QString font_ = "System";
    double size_ = 0;
    int rowHeight_ = -1;
    int updating_ = 0;     // programmatic changes of items: no CellAction, no expand handling
    int quiet_ = 0;        // selection changes collected by a batch
    bool forcedEdit_ = false;
    bool useFocusRing_ = true;
};

}  // namespace fw
