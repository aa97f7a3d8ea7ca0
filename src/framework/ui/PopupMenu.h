#pragma once
// A pop-up menu of text rows. Rows and ListIndex count from 0; ListIndex -1 means no row chosen (a new menu,
// after DeleteAllRows, after removing the chosen row). Adding rows never chooses one. Change fires whenever
// ListIndex changes, by the user or by code.

#include <QWidget>  // complete type for Control.h

#include "framework/core/Variant.h"
#include "framework/ui/Control.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;

namespace fw {

class PopupMenu : public Control {
public:
    PopupMenu(fw::Window& window, const QString& name, int index = -1);
    ~PopupMenu() override;

    void AddRow(const QString& text);
    // Adds each text as a row.
    void AddRows(const QStringList& texts);
    // Inserts before `row` (a row at or past the end appends).
    void InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    // Design-time rows: the texts separated by line breaks (CR, LF or CR LF), replacing the rows there were.
    void setInitialValue(const QString& rows);
    int ListCount() const { return int(tags_.size()); }

    QString List(int row) const;  // "" out of range
    void setList(int row, const QString& text);
    Variant RowTag(int row) const;  // nil out of range
    void setRowTag(int row, const Variant& tag);
    // What a screen reader says of a row whose text is a glyph or a picture (its open list's item, and the
    // pop-up's value while it is chosen); empty: its text.
    void setRowReaderName(int row, const QString& name);

    int ListIndex() const { return index_; }
    void setListIndex(int row);  // out of range: -1
    // The chosen row's text ("" with none); a combo box gives its edited text.
    virtual QString Text() const;

    std::function<void()> Change;

    QComboBox* combo() const;
    // The width the chosen row's text has in the field, in pixels. A pop-up whose rows do not all fit in it
    // draws them in a smaller, then a condensed font (down to kSmallestRowPixels), so that every row shows
    // whole when chosen.
    double rowRoom() const;
    static constexpr int kSmallestRowPixels = 9;

protected:
    PopupMenu(fw::Window& window, const QString& name, int index, bool editable);
    // Shows index_ in the widget without signals.
    void showIndex();
    virtual void afterIndexShown() {}
    // A new width fits the rows again.
    void geometryChanged() override;
    // A field shown before its fit ahead came is fitted as it is shown.
    bool widgetEvent(QEvent* event) override;
    // The chosen row's reader name, null where it has none (the toolkit's value, its text, stands).
    QString accessibleValue() const override;

private:
    void build(bool editable);
    void userChose(int row);
    void insertUnfitted(int row, const QString& text);
    void fitRows();
    // A fit asked while not shown, made before it shows: once the moment's events are over in a window shown,
    // or when its window shows.
    void fitAhead();
    // The fit itself, shown or not.
    void fitNow();

    std::vector<Variant> tags_;
    int index_ = -1;
    QFont baseFont_;
    int fittedWidth_ = -1;  // the field's width at the last fit of all its rows
    bool fitDue_ = false;   // a fit asked while the field was not shown
    bool fitAheadAsked_ = false;      // that fit asked of the event loop (the field hidden in a window shown)
    QPointer<QObject> atWindowShow_;  // or waiting for its window's show
};

}  // namespace fw
