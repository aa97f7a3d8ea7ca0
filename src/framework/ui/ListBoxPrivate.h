#pragma once
// Inside of ListBox: its rows, its view and the delegate that paints and edits cells.

#include "framework/core/Variant.h"
#include "framework/ui/ListBox.h"

#include <QPicture>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <vector>

namespace fw {

class ListRow : public QTreeWidgetItem {
public:
    ListRow() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}

    bool folder = false;
    bool expanded = false;  // the old model's state (children exist only while expanded)
    int row = -1;           // place among the rows shown, kept by ListBox::rebuildRows
    Variant tag;
    std::vector<Variant> cellTags;
    std::vector<int> cellTypes;   // 0: the column's type
    std::vector<char> checks;     // what the check boxes showed last, to tell a user toggle

    int cellType(int col) const { return col >= 0 && col < int(cellTypes.size()) ? cellTypes[col] : 0; }
};

class ListBoxDelegate : public QStyledItemDelegate {
public:
    // Owned by the view it draws for.
    ListBoxDelegate(ListBox* list, QObject* view) : QStyledItemDelegate(view), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    ListBox* list_;
};

class ListBoxView : public QTreeWidget {
public:
    explicit ListBoxView(ListBox* list);

    ListRow* rowItem(const QModelIndex& index) const { return static_cast<ListRow*>(itemFromIndex(index)); }
    QModelIndex indexOf(QTreeWidgetItem* item, int col) const { return indexFromItem(item, col); }
    bool editing() const { return state() == QAbstractItemView::EditingState; }

    // Runs a cell hook on a recording the size of the cell, and replays it into the painter; returns the hook's
    // answer.
    template <class Fn> bool paintHook(QPainter* painter, const QRect& cell, Fn&& fn);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ListBox* list_;
    QPicture recording_;  // reused for every hooked cell
};

// Collects the selection changes of one programmatic operation into at most one Change.
class ListBox::SelectionBatch {
public:
    explicit SelectionBatch(ListBox& list) : list_(list), before_(list.tree()->selectedItems())
    {
        ++list_.quiet_;
        ++list_.updating_;
    }
    ~SelectionBatch()
    {
        --list_.updating_;
        --list_.quiet_;
        if (list_.quiet_ == 0 && list_.tree()->selectedItems() != before_ && list_.Change) list_.Change();
    }

private:
    ListBox& list_;
    QList<QTreeWidgetItem*> before_;
};

}  // namespace fw
