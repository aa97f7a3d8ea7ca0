// The list box's view: cell painting with the owner's hooks, editors, clicks, column widths and sorting.

#include "framework/graphics/Graphics.h"
#include "framework/ui/FieldMenuKeys.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/ListBoxPrivate.h"
#include "framework/ui/TextPaste.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace fw {

// ---------------------------------------------------------------------------------------------------------
// View

ListBoxView::ListBoxView(ListBox* list) : list_(list)
{
    // The view doesn't own its delegate, so the delegate is given the view as parent and goes away
    // with it.
    setItemDelegate(new ListBoxDelegate(list, this));
    setRootIsDecorated(false);
    // A level of the old framework's hierarchical lists: its disclosure triangle's 16 pixels (the style's 20
    // leave no room for a check box in the narrow first column of a child row).
    setIndentation(16);
    // The tree measures one row and uses that height for all, so DefaultRowHeight acts on the
    // whole list. A sizeHint that varied from row to row would not show.
    setUniformRowHeights(true);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // No click or key opens an editor by the tree's own rules; the list has to open one
    // explicitly, and createEditor still asks editAllowed first.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setExpandsOnDoubleClick(false);
    // With Qt's own sorting on, the tree would reorder rows by itself, past SortColumn and
    // CompareRows. Ordering belongs to headerClicked and Sort.
    setSortingEnabled(false);
    setAllColumnsShowFocus(true);
    // A stretched last section would override the width that applyColumnWidths gives the last
    // column.
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionResizeMode(QHeaderView::Interactive);
}

// The hook draws from (0, 0) wherever the cell lies: for a 100 by 20 cell at (50, 40), its point
// (0, 0) lands at (50, 40) on replay. What it drew is replayed even when it answers false, so
// callers paint their default over it.
template <class Fn> bool ListBoxView::paintHook(QPainter* painter, const QRect& cell, Fn&& fn)
{
    // The recording is a member shared by all cells; without this reset the previous cell's size
    // and drawing could carry over.
    recording_ = QPicture();
    recording_.setBoundingRect(QRect(0, 0, cell.width(), cell.height()));
    bool handled = false;
    {
        // The inner block ends the Graphics before the replay, because a picture must be finished
        // by its painter before it can be played.
        Graphics g(static_cast<QPaintDevice*>(&recording_));
        handled = fn(g);
    }
    painter->save();
    // Intersecting keeps the clip the painter already had and also cuts off what the hook draws
    // beyond its cell.
    painter->setClipRect(cell, Qt::IntersectClip);
    painter->drawPicture(cell.topLeft(), recording_);
    painter->restore();
    return handled;
}

void ListBoxView::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    if (!list_->CellBackgroundPaint) return;
    // The rows under the last one, for the owner's stripes.
    const int n = list_->ListCount();
    // With no rows the stripes start at the top of the viewport. Otherwise they start just under
    // the last row: QRect's bottom is its last pixel line, so a row at 40 of height 20 has bottom
    // 59 and the next one starts at 60.
    int y = 0;
    if (n > 0) {
        const QRect last = visualItemRect(list_->rowAt(n - 1));
        if (!last.isValid()) return;  // scrolled away: no room below
        y = last.bottom() + 1;
    }
    // At least 1, since a height of 0 would keep y in place and the loop below would never end.
    const int h = std::max(1, list_->paintRowHeight());
    QPainter painter(viewport());
    // Numbers run on from ListCount: with 3 rows of 20 pixels in a viewport 100 high, rows 3 and 4
    // are asked for at 60 and 80. The hook's answer is ignored here, as there is no default
    // drawing to replace.
    for (int row = n; y < viewport()->height(); ++row, y += h) {
        for (int col = 0; col < list_->ColumnCount(); ++col) {
            const QRect cell(header()->sectionViewportPosition(col), y, header()->sectionSize(col), h);
            if (cell.width() <= 0) continue;
            paintHook(&painter, cell, [&](Graphics& g) { return list_->CellBackgroundPaint(g, row, col); });
        }
    }
}

bool ListBoxView::viewportEvent(QEvent* event)
{
    // Presses are caught before the tree sees them, so that a swallowed one neither selects nor
    // edits. A double click goes straight on to the tree; CellClick was already asked on the first
    // press.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        const QModelIndex idx = indexAt(p);
        if (idx.isValid() && event->type() == QEvent::MouseButtonPress) {
            const QRect r = visualRect(idx);
            bool swallow = false;
            // The point is passed relative to the cell's rectangle. The index is not used after
            // this call, because the owner's CellClick may add or remove rows.
            list_->viewportPressed(rowItem(idx), idx.column(), p - r.topLeft(), &swallow);
            if (swallow) return true;
        }
    }
    return QTreeWidget::viewportEvent(event);
}

void ListBoxView::resizeEvent(QResizeEvent* event)
{
    // Shares and percents depend on the viewport's width, so they are worked out again after the
    // tree has laid itself out.
    QTreeWidget::resizeEvent(event);
    list_->applyColumnWidths();
}

void ListBox::viewportPressed(QTreeWidgetItem* item, int col, QPoint cellPoint, bool* swallow)
{
    if (!CellClick) return;
    *swallow = CellClick(rowOf(item), col, cellPoint.x(), cellPoint.y());
}

// ---------------------------------------------------------------------------------------------------------
// Delegate

void ListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* view = static_cast<ListBoxView*>(list_->tree());
    const int row = list_->rowOf(view->rowItem(index));
    const int col = index.column();
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!list_->UseFocusRing()) opt.state &= ~QStyle::State_HasFocus;
    const int align = list_->ColumnAlignment(col);
    // Only 2 and 3 override the alignment; 0 and 1 keep what initStyleOption filled in.
    if (align == 2) opt.displayAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    else if (align == 3) opt.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;

    const QRect cell = option.rect;
    bool background = false;
    if (list_->CellBackgroundPaint)
        background = view->paintHook(painter, cell, [&](Graphics& g) { return list_->CellBackgroundPaint(g, row, col); });
    // The owner's background is already on the painter. The selection highlight and the background
    // brush are taken out, or the style would paint over it.
    if (background) {
        opt.state &= ~QStyle::State_Selected;
        opt.backgroundBrush = Qt::NoBrush;
    }
    bool text = false;
    if (list_->CellTextPaint) {
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        const QFontMetrics fm(opt.font);
        // x and y are where the default text would begin, relative to the cell, with y on the
        // baseline. A text rectangle 20 high at the cell's top, with a font of height 14 and
        // ascent 11, gives y = (20 - 14) / 2 + 11 = 14. A check box moves x to the right through
        // the text rectangle.
        const int x = textRect.left() - cell.left() + 2;
        const int y = (textRect.top() - cell.top()) + (textRect.height() - fm.height()) / 2 + fm.ascent();
        // Drawn after the default background and check box: the hook draws over them.
        QStyleOptionViewItem bare = opt;
        bare.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &bare, painter, opt.widget);
        text = view->paintHook(painter, cell, [&](Graphics& g) { return list_->CellTextPaint(g, row, col, x, y); });
        if (text) return;
        // Not handled: the default text over what the hook drew.
        opt.state &= ~QStyle::State_HasFocus;
        bare = opt;
        bare.backgroundBrush = Qt::NoBrush;
        bare.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        bare.state &= ~QStyle::State_Selected;
        painter->save();
        // This tests the original option, as opt may have lost its selected state above. The
        // highlighted colour is used only where the highlight was really drawn, not over an
        // owner's background.
        painter->setPen(opt.palette.color(option.state & QStyle::State_Selected && !background
                                              ? QPalette::HighlightedText
                                              : QPalette::Text));
        const QRect tr = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        painter->setFont(opt.font);
        painter->drawText(tr.adjusted(2, 0, -2, 0), int(opt.displayAlignment),
                          opt.fontMetrics.elidedText(opt.text, opt.textElideMode, tr.width() - 4));
        painter->restore();
        return;
    }
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

QSize ListBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // A height of 0 or less leaves the delegate's own hint in force.
    if (list_->DefaultRowHeight() > 0) s.setHeight(list_->DefaultRowHeight());
    return s;
}

QWidget* ListBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    auto* view = static_cast<ListBoxView*>(list_->tree());
    const int row = list_->rowOf(view->rowItem(index));
    // Without an editor widget the view does not start editing, so this check covers every way an
    // edit could begin.
    if (!list_->editAllowed(row, index.column())) return nullptr;
    QWidget* editor = nullptr;
    if (list_->effectiveCellType(row, index.column()) == ListBox::TypeEditableMultiline) {
        auto* e = new PlainTextField(parent);
        e->setFrameStyle(QFrame::NoFrame);
        editor = e;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) takesAnyLength(*line);
    // A cell's field is a field of the window: the menu's keys as from every other.
    takeMenuKeys(editor);
    return editor;
}

void ListBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) {
        e->setPlainText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ListBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* view = static_cast<ListBoxView*>(list_->tree());
    const int row = list_->rowOf(view->rowItem(index));
    const int col = index.column();
    QString text;
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) text = e->toPlainText();
    else if (auto* l = qobject_cast<QLineEdit*>(editor)) text = l->text();
    else {
        QStyledItemDelegate::setModelData(editor, model, index);
        list_->editCommitted(row, col);
        return;
    }
    // The text is stored before editCommitted runs, so whatever that call sets off reads the new
    // text.
    list_->setCell(row, col, text);
    list_->editCommitted(row, col);
}

// ---------------------------------------------------------------------------------------------------------
// Column widths

void ListBox::setColumnWidths(const QString& widths)
{
    columnWidths_ = widths;
    applyColumnWidths();
}

// Pixel and percent columns are sized first, then the star columns divide what is left. At 400
// pixels, "50,*,30%" gives 50 and 120, leaving 230 for the star. Unreadable numbers count as width
// 0, or as a single share before a star.
void ListBox::applyColumnWidths()
{
    if (!view_) return;
    const int n = ColumnCount();
    const int total = std::max(0, view_->viewport()->width());
    const QStringList parts = columnWidths_.split(',', Qt::KeepEmptyParts);
    std::vector<double> width(std::size_t(n), 0);
    std::vector<double> share(std::size_t(n), 0);
    double used = 0, shares = 0;
    for (int c = 0; c < n; ++c) {
        QString p = c < parts.size() ? parts[c].trimmed() : QString();
        if (p.isEmpty()) p = "*";
        bool ok = false;
        if (p.endsWith('%')) {
            const double v = p.chopped(1).trimmed().toDouble(&ok);
            width[c] = ok ? std::max(0.0, total * v / 100.0) : 0;
        } else if (p.endsWith('*')) {
            const QString w = p.chopped(1).trimmed();
            const double v = w.isEmpty() ? 1.0 : w.toDouble(&ok);
            share[c] = (w.isEmpty() || ok) ? std::max(0.0, v) : 1.0;
            shares += share[c];
            continue;
        } else {
            const double v = p.toDouble(&ok);
            width[c] = ok ? std::max(0.0, v) : 0;
        }
        used += width[c];
    }
    // When the fixed columns already fill the list, star columns get width 0 rather than a
    // negative one.
    const double rest = std::max(0.0, total - used);
    for (int c = 0; c < n; ++c)
        if (share[c] > 0) width[c] = rest * share[c] / shares;
    // Fractions are dropped: three equal shares of 400 become 133 each, leaving one pixel free.
    for (int c = 0; c < n; ++c) view_->header()->resizeSection(c, int(width[c]));
}

// ---------------------------------------------------------------------------------------------------------
// Sorting

void ListBox::setSortedColumn(int col)
{
    sortedColumn_ = (col >= 0 && col < ColumnCount()) ? col : -1;
}

int ListBox::ColumnSortDirection(int col) const
{
    return col >= 0 && col < int(sortDirections_.size()) ? sortDirections_[std::size_t(col)] : SortNone;
}

void ListBox::setColumnSortDirection(int col, int direction)
{
    if (col < 0 || col >= ColumnCount()) return;
    // The index is checked against ColumnCount only, so sortDirections_ must hold an entry for
    // each column.
    sortDirections_[std::size_t(col)] = direction > 0 ? SortAscending : direction < 0 ? SortDescending : SortNone;
}

void ListBox::headerClicked(int col)
{
    if (col < 0 || col >= ColumnCount()) return;
    // A second click on the sorted column turns its direction round.
    if (col == sortedColumn_)
        setColumnSortDirection(col, ColumnSortDirection(col) == SortDescending ? SortAscending : SortDescending);
    else if (ColumnSortDirection(col) == SortNone)
        setColumnSortDirection(col, SortAscending);
    // The direction is already updated here, so the handler reads the new one. If it answers true,
    // sortedColumn_ also stays as it was.
    if (SortColumn && SortColumn(col)) return;
    sortedColumn_ = col;
    Sort();
}

void ListBox::Sort()
{
    if (sortedColumn_ < 0 || ColumnSortDirection(sortedColumn_) == SortNone) return;
    // CompareRows receives the row numbers stored in the items, so they must be current before
    // sorting. They keep their old values throughout, and structureChanged comes only after the
    // last level is in place.
    rebuildRows();
    std::vector<int> rowIndex(rows_.size());  // place before the sort, for CompareRows
    for (std::size_t i = 0; i < rows_.size(); ++i) rowIndex[i] = rows_[i]->row;
    // Detaching rows disturbs the selection, so the batch must exist before sortLevel. It ends
    // after structureChanged, so a Change handler runs once the new order is in place.
    SelectionBatch batch(*this);
    const QList<QTreeWidgetItem*> selected = view_->selectedItems();
    QTreeWidgetItem* current = view_->currentItem();
    sortLevel(nullptr, sortedColumn_, ColumnSortDirection(sortedColumn_), rowIndex);
    for (QTreeWidgetItem* it : selected) it->setSelected(true);
    // NoUpdate moves the current row without touching the selection just restored.
    if (current) view_->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    structureChanged();
}

void ListBox::sortLevel(QTreeWidgetItem* parent, int col, int direction, const std::vector<int>& rowIndex)
{
    // Taken children are detached, not deleted; these pointers hold them until they are added back
    // below.
    QList<QTreeWidgetItem*> items = parent ? parent->takeChildren() : view_->invisibleRootItem()->takeChildren();
    std::vector<ListRow*> rows;
    rows.reserve(std::size_t(items.size()));
    for (QTreeWidgetItem* it : items) rows.push_back(static_cast<ListRow*>(it));
    auto compare = [&](ListRow* a, ListRow* b) {
        int result = 0;
        if (!(CompareRows && CompareRows(a->row, b->row, col, result)))
            result = a->text(col).compare(b->text(col), Qt::CaseInsensitive);
        // Descending swaps the test instead of reversing the list, so with the stable sort "a" and
        // "A" keep their order in both directions.
        return direction == SortDescending ? result > 0 : result < 0;
    };
    std::stable_sort(rows.begin(), rows.end(), compare);
    QList<QTreeWidgetItem*> sorted;
    for (ListRow* r : rows) sorted << r;
    if (parent) parent->addChildren(sorted);
    else view_->addTopLevelItems(sorted);
    for (ListRow* r : rows) {
        // The tree forgets an item's open state when it is detached, so it is set again from the
        // row's own flag, once the row is back in the tree. Children are sorted within their
        // folder and never leave it.
        r->setExpanded(r->expanded);
        if (r->childCount() > 0) sortLevel(r, col, direction, rowIndex);
    }
    (void)rowIndex;
}

}  // namespace fw
