/*
 * Presents a tree view as a flat list addressed by row number, with folders that fill when opened
 * and cells that may be edited or checked. Calls by row go through rowAt, which rebuilds the
 * number table if the tree's structure has changed since. The view's signals come back through the
 * handlers connected in the constructor and end in the program's callbacks, such as Change,
 * CellAction and ExpandRow. Code that alters items itself raises updating_ first, so that those
 * handlers do not take its work for the user's. A folder's children exist while it is open:
 * collapsing deletes them and expanding asks for them again.
 */
#include "framework/ui/ListBox.h"

#include "framework/ui/ControlSignals.h"

#include "framework/graphics/Fonts.h"
#include "framework/ui/ListBoxPrivate.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>

namespace fw {

ListBox::ListBox(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    view_ = new ListBoxView(this);
    QObject::connect(view_, &QTreeWidget::itemSelectionChanged, [this] { selectionChanged(); });
    QObject::connect(view_, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* it, int col) { itemChanged(it, col); });
    // Expand and collapse signals count while updating_ is zero; otherwise they echo a setExpanded
    // made by expandItem or collapseItem to bring the view into step.
    QObject::connect(view_, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* it) {
        if (!updating_) expandItem(static_cast<ListRow*>(it));
    });
    QObject::connect(view_, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* it) {
        if (!updating_) collapseItem(static_cast<ListRow*>(it));
    });
    QObject::connect(view_, &QTreeWidget::itemDoubleClicked, [this](QTreeWidgetItem*, int) {
        if (DoubleClick) DoubleClick();
    });
    // One click opens the editor in an editable cell. The type asked is the effective one, so a
    // cell without its own type follows its column.
    QObject::connect(view_, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* it, int col) {
        const int row = rowOf(it);
        const int type = effectiveCellType(row, col);
        if (type == TypeEditable || type == TypeEditableMultiline) EditCell(row, col);
    });
    QObject::connect(view_->header(), &QHeaderView::sectionClicked, [this](int col) { headerClicked(col); });
    setWidget(view_);
    setColumnCount(1);
    setTextSize(0);
}

ListBox::~ListBox()
{
    silenceWidget(widget());
}

QTreeWidget* ListBox::tree() const
{
    return view_;
}

// ---------------------------------------------------------------------------------------------------------
// Rows

void ListBox::rebuildRows() const
{
    if (!rowsDirty_) return;
    rows_.clear();
    std::vector<QTreeWidgetItem*> stack;
    for (int i = view_->topLevelItemCount() - 1; i >= 0; --i) stack.push_back(view_->topLevelItem(i));
    while (!stack.empty()) {
        auto* r = static_cast<ListRow*>(stack.back());
        stack.pop_back();
        r->row = int(rows_.size());
        rows_.push_back(r);
        for (int i = r->childCount() - 1; i >= 0; --i) stack.push_back(r->child(i));
    }
    rowsDirty_ = false;
}

// Marks the numbers stale without renumbering, so a run of removals costs one walk at the next
// lookup. Until then rows_ may still point to deleted rows: call rebuildRows before reading it.
void ListBox::structureChanged()
{
    rowsDirty_ = true;
    view_->viewport()->update();
}

// The common gate from a row number to its item. A number outside the list, -1 included, gives
// null, which callers turn into an empty answer or no action.
ListRow* ListBox::rowAt(int row) const
{
    rebuildRows();
    if (row < 0 || row >= int(rows_.size())) return nullptr;
    return rows_[std::size_t(row)];
}

// The item must be a ListRow of this list, as the cast is unchecked. Its stored number holds good
// once rebuildRows has run.
int ListBox::rowOf(const QTreeWidgetItem* item) const
{
    if (!item) return -1;
    rebuildRows();
    return static_cast<const ListRow*>(item)->row;
}

int ListBox::ListCount() const
{
    rebuildRows();
    return int(rows_.size());
}

ListRow* ListBox::makeRow(const QStringList& cells, bool folder)
{
    auto* r = new ListRow();
    r->folder = folder;
    r->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    // A folder has no children until it is opened, so the view must be told to draw its indicator
    // anyway.
    if (folder) r->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // Texts beyond the last column are dropped: three texts in a list of two columns keep the
    // first two.
    for (int c = 0; c < cells.size() && c < ColumnCount(); ++c) r->setText(c, cells[c]);
    return r;
}

// Puts a new row in the tree and gives each cell the check box its type calls for. updating_
// covers both steps because the row has no valid number yet, should itemChanged ask for one.
void ListBox::attach(ListRow* item, QTreeWidgetItem* parent, int position)
{
    {
        ++updating_;
        if (parent) parent->insertChild(position, item);
        else view_->insertTopLevelItem(position, item);
        for (int c = 0; c < ColumnCount(); ++c) applyCellType(item, c);
        --updating_;
    }
    if (item->folder) view_->setRootIsDecorated(true);
    // The count already includes the new row, so a match means it went in last. With rows 0 to 3
    // in a current table it simply becomes row 4, even if the row before it is the child of an
    // open folder. A stale table must not be extended, since its size could be wrong.
    if (!parent && position == view_->topLevelItemCount() - 1 && !rowsDirty_) {
        // Appending at the end (filling a list) keeps the row table: no walk over every row.
        item->row = int(rows_.size());
        rows_.push_back(item);
        view_->viewport()->update();
    } else {
        structureChanged();
    }
    lastItem_ = item;
}

// The row last attached, by whatever call, at its present number. It is -1 when there is none or
// that row has been removed, since releaseSubtree and DeleteAllRows clear the pointer.
int ListBox::LastIndex() const
{
    return lastItem_ ? rowOf(lastItem_) : -1;
}

void ListBox::AddRow(const QString& text)
{
    AddRow(QStringList{text});
}

// While an ExpandRow handler runs, the new row becomes the last child of the folder being opened,
// the innermost one if openings are nested. At other times it goes to the end of the top level.
void ListBox::AddRow(const QStringList& cells)
{
    ListRow* parent = expanding_.empty() ? nullptr : expanding_.back();
    const int pos = parent ? parent->childCount() : view_->topLevelItemCount();
    attach(makeRow(cells, false), parent, pos);
}

void ListBox::AddFolder(const QString& text)
{
    AddFolder(QStringList{text});
}

void ListBox::AddFolder(const QStringList& cells)
{
    ListRow* parent = expanding_.empty() ? nullptr : expanding_.back();
    const int pos = parent ? parent->childCount() : view_->topLevelItemCount();
    attach(makeRow(cells, true), parent, pos);
}

// The new row takes the place of the one at that number and shares its parent, so inserting at a
// folder's first child stays inside the folder. A number outside the list appends instead.
void ListBox::InsertRow(int row, const QString& text)
{
    ListRow* at = rowAt(row);
    if (!at) {
        AddRow(text);
        return;
    }
    QTreeWidgetItem* parent = at->parent();
    const int pos = parent ? parent->indexOfChild(at) : view_->indexOfTopLevelItem(at);
    attach(makeRow({text}, false), parent, pos);
}

void ListBox::InsertFolder(int row, const QString& text)
{
    ListRow* at = rowAt(row);
    if (!at) {
        AddFolder(text);
        return;
    }
    QTreeWidgetItem* parent = at->parent();
    const int pos = parent ? parent->indexOfChild(at) : view_->indexOfTopLevelItem(at);
    attach(makeRow({text}, true), parent, pos);
}

// Rows about to go leave the selection, and the view must not pass the current row (and with it the
// selection) on to a neighbour.
void ListBox::releaseSubtree(QTreeWidgetItem* root, bool includeRoot)
{
    std::vector<QTreeWidgetItem*> stack{root};
    QTreeWidgetItem* current = view_->currentItem();
    bool holdsCurrent = false;
    while (!stack.empty()) {
        QTreeWidgetItem* it = stack.back();
        stack.pop_back();
        if (it != root || includeRoot) {
            if (it == lastItem_) lastItem_ = nullptr;
            if (it->isSelected()) it->setSelected(false);
            if (it == current) holdsCurrent = true;
        }
        for (int i = 0; i < it->childCount(); ++i) stack.push_back(it->child(i));
    }
    // NoUpdate clears the current row without touching the selection of the rows that stay.
    if (holdsCurrent) view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListBox::RemoveRow(int row)
{
    ListRow* r = rowAt(row);
    if (!r) return;
    SelectionBatch batch(*this);
    releaseSubtree(r, true);
    expanding_.erase(std::remove(expanding_.begin(), expanding_.end(), r), expanding_.end());
    delete r;  // takes it out of the tree, children too
    structureChanged();
}

void ListBox::DeleteAllRows()
{
    SelectionBatch batch(*this);
    // The current row is cleared before the items go, so that the view has none to pass on to a
    // neighbour while it empties.
    view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    view_->clear();
    expanding_.clear();
    lastItem_ = nullptr;
    structureChanged();
}

// Replaces all rows with one per line, tabs parting the cells. With a heading shown, the first
// line goes to the column titles: "Name\tSize" and then "a\t1" gives two titles and one row.
// setHasHeading must therefore come before this call.
void ListBox::setInitialValue(const QString& text)
{
    DeleteAllRows();
    // The pair comes first in the pattern so that a carriage return with its line feed counts as
    // one break, not as two with an empty row between.
    static const QRegularExpression breaks("\r\n|\r|\n");
    QStringList lines = text.split(breaks);
    if (hasHeading_ && !lines.isEmpty()) setHeading(-1, lines.takeFirst());
    for (const QString& line : lines) AddRow(line.split('\t'));
}

bool ListBox::RowIsFolder(int row) const
{
    const ListRow* r = rowAt(row);
    return r && r->folder;
}

int ListBox::RowDepth(int row) const
{
    int depth = 0;
    for (const QTreeWidgetItem* r = rowAt(row); r && r->parent(); r = r->parent()) ++depth;
    return depth;
}

QString ListBox::Cell(int row, int col) const
{
    const ListRow* r = rowAt(row);
    if (!r) return QString();
    if (col == -1) {
        QStringList all;
        for (int c = 0; c < ColumnCount(); ++c) all << r->text(c);
        return all.join('\t');
    }
    if (col < 0 || col >= ColumnCount()) return QString();
    return r->text(col);
}

// Column -1 spreads tab-parted text over the columns; with fewer parts than columns, the remaining
// cells keep their text. updating_ keeps the change from reaching itemChanged.
void ListBox::setCell(int row, int col, const QString& text)
{
    ListRow* r = rowAt(row);
    if (!r) return;
    ++updating_;
    if (col == -1) {
        const QStringList parts = text.split('\t');
        for (int c = 0; c < ColumnCount() && c < parts.size(); ++c) r->setText(c, parts[c]);
    } else if (col >= 0 && col < ColumnCount()) {
        r->setText(col, text);
    }
    --updating_;
}

Variant ListBox::RowTag(int row) const
{
    const ListRow* r = rowAt(row);
    return r ? r->tag : Variant();
}

void ListBox::setRowTag(int row, const Variant& tag)
{
    if (ListRow* r = rowAt(row)) r->tag = tag;
}

Variant ListBox::CellTag(int row, int col) const
{
    const ListRow* r = rowAt(row);
    if (!r || col < 0 || col >= int(r->cellTags.size())) return Variant();
    return r->cellTags[std::size_t(col)];
}

// The tag store grows to the highest column tagged, so CellTag answers an empty Variant for
// columns past its end.
void ListBox::setCellTag(int row, int col, const Variant& tag)
{
    ListRow* r = rowAt(row);
    if (!r || col < 0 || col >= ColumnCount()) return;
    if (int(r->cellTags.size()) <= col) r->cellTags.resize(std::size_t(col) + 1);
    r->cellTags[std::size_t(col)] = tag;
}

// ---------------------------------------------------------------------------------------------------------
// Folders

bool ListBox::Expanded(int row) const
{
    const ListRow* r = rowAt(row);
    return r && r->folder && r->expanded;
}

void ListBox::setExpanded(int row, bool expanded)
{
    ListRow* r = rowAt(row);
    if (!r || !r->folder) return;
    if (expanded) expandItem(r);
    else collapseItem(r);
}

// Opens a folder by having ExpandRow supply its children. The expanded flag is set before the
// handler runs, so Expanded already answers true there, and expanding_ directs AddRow and
// AddFolder into this folder. The view is opened afterwards, under updating_, so its signal does
// not start a second expansion.
void ListBox::expandItem(ListRow* r)
{
    if (!r->folder || r->expanded) {
        // The view may have opened it on its own; keep the two in step.
        ++updating_;
        r->setExpanded(r->expanded);
        --updating_;
        return;
    }
    r->expanded = true;
    expanding_.push_back(r);
    if (ExpandRow) ExpandRow(rowOf(r));
    expanding_.erase(std::remove(expanding_.begin(), expanding_.end(), r), expanding_.end());
    ++updating_;
    r->setExpanded(true);
    --updating_;
    structureChanged();
}

// Closes a folder and deletes its children, so the next opening calls ExpandRow afresh. The
// folder's own selection stays.
void ListBox::collapseItem(ListRow* r)
{
    if (!r->folder || !r->expanded) {
        ++updating_;
        r->setExpanded(false);
        --updating_;
        return;
    }
    {
        SelectionBatch batch(*this);
        // Cleared before the view is closed: setExpanded below may signal itemCollapsed and
        // re-enter this method, which then ends in the branch above instead of deleting the
        // children and calling CollapseRow twice.
        r->expanded = false;
        releaseSubtree(r, false);
        r->setExpanded(false);
        qDeleteAll(r->takeChildren());
        structureChanged();
    }
    // Called after the block has ended its selection batch and the children are gone, so a handler
    // finds the list already in its closed state.
    if (CollapseRow) CollapseRow(rowOf(r));
}

// ---------------------------------------------------------------------------------------------------------
// Columns and cells

int ListBox::ColumnCount() const
{
    return view_->columnCount();
}

// Keeps at least one column and sizes the per-column tables to match. Columns that remain keep
// their settings, new ones start with defaults, and the sorted column is forgotten if it was cut
// off.
void ListBox::setColumnCount(int n)
{
    n = std::max(1, n);
    ++updating_;
    view_->setColumnCount(n);
    --updating_;
    columnTypes_.resize(std::size_t(n), TypeNormal);
    columnAligns_.resize(std::size_t(n), 0);
    sortDirections_.resize(std::size_t(n), SortAscending);
    if (sortedColumn_ >= n) sortedColumn_ = -1;
    applyColumnWidths();
}

int ListBox::ColumnWidth(int col) const
{
    return col >= 0 && col < ColumnCount() ? view_->header()->sectionSize(col) : 0;
}

void ListBox::setHasHeading(bool v)
{
    hasHeading_ = v;
    view_->setHeaderHidden(!v);
}

void ListBox::setScrollBarHorizontal(bool v)
{
    scrollBarHorizontal_ = v;
    view_->setHorizontalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QString ListBox::Heading(int col) const
{
    if (col == -1) {
        QStringList all;
        for (int c = 0; c < ColumnCount(); ++c) all << view_->headerItem()->text(c);
        return all.join('\t');
    }
    if (col < 0 || col >= ColumnCount()) return QString();
    return view_->headerItem()->text(col);
}

void ListBox::setHeading(int col, const QString& text)
{
    if (col == -1) {
        const QStringList parts = text.split('\t');
        for (int c = 0; c < ColumnCount() && c < parts.size(); ++c) view_->headerItem()->setText(c, parts[c]);
        return;
    }
    if (col < 0 || col >= ColumnCount()) return;
    view_->headerItem()->setText(col, text);
}

int ListBox::ColumnType(int col) const
{
    return col >= 0 && col < int(columnTypes_.size()) ? columnTypes_[std::size_t(col)] : TypeNormal;
}

// Applies the type to every existing row. The table is rebuilt first because rows_ is read
// directly here; cells with a type of their own are unaffected, as applyCellType prefers it.
void ListBox::setColumnType(int col, int type)
{
    if (col < 0 || col >= ColumnCount() || type < TypeNormal || type > TypeEditableMultiline) return;
    columnTypes_[std::size_t(col)] = type;
    rebuildRows();
    ++updating_;
    for (ListRow* r : rows_) applyCellType(r, col);
    --updating_;
}

int ListBox::ColumnAlignment(int col) const
{
    return col >= 0 && col < int(columnAligns_.size()) ? columnAligns_[std::size_t(col)] : 0;
}

void ListBox::setColumnAlignment(int col, int align)
{
    if (col < 0 || col >= ColumnCount()) return;
    columnAligns_[std::size_t(col)] = align;
    view_->viewport()->update();
}

int ListBox::CellType(int row, int col) const
{
    const ListRow* r = rowAt(row);
    return r ? r->cellType(col) : TypeDefault;
}

void ListBox::setCellType(int row, int col, int type)
{
    ListRow* r = rowAt(row);
    if (!r || col < 0 || col >= ColumnCount() || type < TypeDefault || type > TypeEditableMultiline) return;
    if (int(r->cellTypes.size()) <= col) r->cellTypes.resize(std::size_t(col) + 1, TypeDefault);
    r->cellTypes[std::size_t(col)] = type;
    ++updating_;
    applyCellType(r, col);
    --updating_;
}

// The cell's own type wins, and TypeDefault defers to the column. In a TypeCheckbox column, a cell
// set to TypeNormal shows no box until it is set back to TypeDefault.
int ListBox::effectiveCellType(int row, int col) const
{
    const ListRow* r = rowAt(row);
    if (!r || col < 0 || col >= ColumnCount()) return TypeNormal;
    const int own = r->cellType(col);
    return own != TypeDefault ? own : ColumnType(col);
}

// A check box shows only in cells of that type; the state it had is kept while it is hidden.
void ListBox::applyCellType(ListRow* r, int col)
{
    if (int(r->checks.size()) <= col) r->checks.resize(std::size_t(col) + 1, 0);
    const int own = r->cellType(col);
    const int type = own != TypeDefault ? own : ColumnType(col);
    if (type == TypeCheckbox) r->setCheckState(col, r->checks[std::size_t(col)] ? Qt::Checked : Qt::Unchecked);
    else r->setData(col, Qt::CheckStateRole, QVariant());
}

bool ListBox::CellCheck(int row, int col) const
{
    const ListRow* r = rowAt(row);
    return r && col >= 0 && col < int(r->checks.size()) && r->checks[std::size_t(col)];
}

// Stores the state whatever the cell's type, so a check set on a plain cell appears once it
// becomes a check box. CellAction is not called for changes made here.
void ListBox::setCellCheck(int row, int col, bool checked)
{
    ListRow* r = rowAt(row);
    if (!r || col < 0 || col >= ColumnCount()) return;
    if (int(r->checks.size()) <= col) r->checks.resize(std::size_t(col) + 1, 0);
    r->checks[std::size_t(col)] = checked;
    ++updating_;
    applyCellType(r, col);
    --updating_;
}

bool ListBox::CellBold(int row, int col) const
{
    const ListRow* r = rowAt(row);
    return r && col >= 0 && col < ColumnCount() && r->data(col, Qt::FontRole).isValid() && r->font(col).bold();
}

void ListBox::setCellBold(int row, int col, bool bold)
{
    ListRow* r = rowAt(row);
    if (!r || col < 0 || col >= ColumnCount()) return;
    QFont f = tree()->font();
    f.setBold(bold);
    ++updating_;
    r->setFont(col, f);
    --updating_;
}

// The view reports every kind of item change here, so the check state is compared with the stored
// one to find a real toggle. It is stored before CellAction runs, so the handler reads the new
// state from CellCheck.
void ListBox::itemChanged(QTreeWidgetItem* item, int col)
{
    if (updating_) return;
    auto* r = static_cast<ListRow*>(item);
    const int row = rowOf(r);
    if (effectiveCellType(row, col) == TypeCheckbox) {
        if (int(r->checks.size()) <= col) r->checks.resize(std::size_t(col) + 1, 0);
        const bool now = r->checkState(col) == Qt::Checked;
        if (now != bool(r->checks[std::size_t(col)])) {
            r->checks[std::size_t(col)] = now;
            if (CellAction) CellAction(row, col);
        }
    }
}

// Opens the editor whatever the cell's type: forcedEdit_ makes editAllowed agree for the length of
// the editItem call, after which the types decide again.
void ListBox::EditCell(int row, int col)
{
    ListRow* r = rowAt(row);
    if (!r || col < 0 || col >= ColumnCount()) return;
    forcedEdit_ = true;
    view_->editItem(r, col);
    forcedEdit_ = false;
}

bool ListBox::isEditing() const
{
    return view_->editing();
}

bool ListBox::editAllowed(int row, int col) const
{
    if (forcedEdit_) return true;
    const int t = effectiveCellType(row, col);
    return t == TypeEditable || t == TypeEditableMultiline;
}

void ListBox::editCommitted(int row, int col)
{
    if (CellAction) CellAction(row, col);
}

// ---------------------------------------------------------------------------------------------------------
// Selection

void ListBox::setSelectionType(int t)
{
    selectionType_ = t == SelectionMultiple ? SelectionMultiple : SelectionSingle;
    SelectionBatch batch(*this);
    view_->setSelectionMode(selectionType_ == SelectionMultiple ? QAbstractItemView::ExtendedSelection
                                                                : QAbstractItemView::SingleSelection);
    if (selectionType_ == SelectionSingle) {
        // Read before the selection is cleared, or it would be -1. Of rows 2, 5 and 7 selected,
        // row 2 remains.
        const int keep = ListIndex();
        view_->clearSelection();
        if (ListRow* r = rowAt(keep)) r->setSelected(true);
    }
}

// The lowest selected row, or -1 for none. The view's list of selected items is not relied on to
// be in row order, so all are compared.
int ListBox::ListIndex() const
{
    int first = -1;
    for (QTreeWidgetItem* it : view_->selectedItems()) {
        const int row = rowOf(it);
        if (first < 0 || row < first) first = row;
    }
    return first;
}

// Makes the row both the current one and the sole selection; a number outside the list, such as
// -1, just clears the selection. NoUpdate leaves selecting to the explicit setSelected.
void ListBox::setListIndex(int row)
{
    SelectionBatch batch(*this);
    view_->clearSelection();
    if (ListRow* r = rowAt(row)) {
        view_->setCurrentItem(r, 0, QItemSelectionModel::NoUpdate);
        r->setSelected(true);
    }
}

bool ListBox::Selected(int row) const
{
    const ListRow* r = rowAt(row);
    return r && r->isSelected();
}

void ListBox::setSelected(int row, bool selected)
{
    ListRow* r = rowAt(row);
    if (!r) return;
    // An item's own setSelected adds to the selection even in single mode, so selecting goes
    // through setListIndex, which drops the previous row first.
    if (selected && selectionType_ == SelectionSingle) {
        setListIndex(row);
        return;
    }
    SelectionBatch batch(*this);
    r->setSelected(selected);
}

int ListBox::SelCount() const
{
    return int(view_->selectedItems().size());
}

void ListBox::selectionChanged()
{
    if (quiet_) return;
    if (Change) Change();
}

// ---------------------------------------------------------------------------------------------------------
// Scrolling and look

int ListBox::ScrollPosition() const
{
    const QModelIndex top = view_->indexAt(QPoint(1, 1));
    return top.isValid() ? rowOf(view_->rowItem(top)) : 0;
}

void ListBox::setScrollPosition(int row)
{
    // In a list of five rows, 100 becomes 4 and -3 becomes 0. The inner max keeps the upper bound
    // from falling below the lower one when the list is empty; rowAt then gives null.
    ListRow* r = rowAt(std::clamp(row, 0, std::max(0, ListCount() - 1)));
    if (!r) return;
    view_->scrollToItem(r, QAbstractItemView::PositionAtTop);
}

void ListBox::setTextFont(const QString& name)
{
    font_ = name;
    setTextSize(size_);
}

// A size of 0 or less means the default text size, though size_ keeps the value given. The layout
// is redone because rows without a fixed height take theirs from the font.
void ListBox::setTextSize(double size)
{
    size_ = size;
    view_->setFont(makeFont(font_, size_ > 0 ? size_ : kDefaultTextSize, false, false, false, view_));
    view_->doItemsLayout();
}

int ListBox::DefaultRowHeight() const
{
    return rowHeight_;
}

// Zero or a negative height is stored as -1, which hands the height back to the font in
// paintRowHeight.
void ListBox::setDefaultRowHeight(int h)
{
    rowHeight_ = h > 0 ? h : -1;
    view_->doItemsLayout();
}

void ListBox::setUseFocusRing(bool v)
{
    useFocusRing_ = v;
    // The row-wide focus frame is the view's; the cell's own one the delegate drops.
    view_->setAllColumnsShowFocus(v);
    view_->viewport()->update();
}

int ListBox::paintRowHeight() const
{
    if (rowHeight_ > 0) return rowHeight_;
    return view_->fontMetrics().height() + 4;
}

// Crosses the row's rectangle with the column's section, in viewport coordinates. A row at top 40,
// 18 high and 200 wide from 0, with a section at 80 that is 60 wide, gives a cell at 80, 40 of 60
// by 18. An unknown row or column gives an empty rectangle.
QRect ListBox::cellRect(int row, int col) const
{
    ListRow* r = rowAt(row);
    if (!r || col < 0 || col >= ColumnCount()) return QRect();
    return view_->visualItemRect(r).intersected(
        QRect(view_->header()->sectionViewportPosition(col), view_->visualItemRect(r).top(),
              view_->header()->sectionSize(col), view_->visualItemRect(r).height()));
}

void ListBox::Refresh()
{
    view_->viewport()->update();
}

void ListBox::geometryChanged()
{
    if (view_) applyColumnWidths();
}

}  // namespace fw
