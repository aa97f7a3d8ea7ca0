#pragma once
// A window toolbar with items addressed by position, counted from 0 as the old toolbar did (including
// separators and spaces). Items are push buttons, toggle buttons, drop-down buttons (a menu), separators,
// spaces and a search field. The toolbar owns its items; the window handles `Action` and identifies the item
// by its Name.

#include <QImage>
#include <QPointer>
#include <QString>
#include "framework/core/Variant.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QToolBar;
class QToolButton;
class QWidget;

namespace fw {

class MenuItem;
class Toolbar;

// The old toolbar item styles.
enum ToolStyle {
    ToolStyleButton = 0,
    ToolStyleSeparator = 1,
    ToolStyleToggleButton = 2,
    ToolStyleDropDown = 3,
    ToolStyleSpace = 4,
    ToolStyleFlexibleSpace = 5,
    ToolStyleSearchField = 6,  // our own: the search field item
};

class ToolItem {
public:
    explicit ToolItem(int style = ToolStyleButton, const QString& name = QString());
    virtual ~ToolItem();

    ToolItem(const ToolItem&) = delete;
    ToolItem& operator=(const ToolItem&) = delete;

    int Style() const { return style_; }
    const QString& Name() const { return name_; }
    void setName(const QString& n) { name_ = n; }
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& c);
    QImage Icon() const { return icon_; }
    void setIcon(const QImage& icon);
    const QString& HelpTag() const { return helpTag_; }
    void setHelpTag(const QString& t);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool Pushed() const { return pushed_; }
    void setPushed(bool v);
    fw::Variant Tag;

    // Drop-down buttons: the menu shown under the button (the item keeps it).
    MenuItem* DropDownMenu() const { return menu_.get(); }
    void setDropDownMenu(std::unique_ptr<MenuItem> menu);

    Toolbar* toolbar() const { return toolbar_; }
    // The Qt action that places the item in the QToolBar.
    QAction* action() const;
    // The widget shown for the item (button, line edit, spacer); nullptr for a separator.
    QWidget* itemWidget() const;

    // Clicks the item as the user would (tests and keyboard equivalents).
    void push();

protected:
    friend class Toolbar;
    virtual QWidget* makeWidget();
    void attach(Toolbar* bar, QAction* a);
    void detach();
    void sync();

    int style_;
    QString name_, caption_, helpTag_;
    QImage icon_;
    bool enabled_ = true, pushed_ = false;
    std::unique_ptr<MenuItem> menu_;
    Toolbar* toolbar_ = nullptr;
    QPointer<QAction> action_;
    QPointer<QWidget> widget_;
};

// The search field item: a line edit with a clear button.
class SearchFieldItem : public ToolItem {
public:
    explicit SearchFieldItem(const QString& name = QString());

    QString Text() const;
    void setText(const QString& t);
    // Grey text shown while the field is empty.
    QString DescriptiveText() const { return placeholder_; }
    void setDescriptiveText(const QString& t);
    bool CancelButton() const { return cancelButton_; }
    void setCancelButton(bool v);
    int MinWidth() const { return minWidth_; }
    int MaxWidth() const { return maxWidth_; }
    void setMinWidth(int v);
    void setMaxWidth(int v);
    void SetFocus();
    QLineEdit* lineEdit() const;

    // Events.
    std::function<void()> TextChanged;
    std::function<void()> TextAccepted;  // Return pressed
    std::function<void()> Cancel;        // cleared with the clear button
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

protected:
    QWidget* makeWidget() override;

private:
    void applyWidth();
    void connectClearButton();
    QString text_, placeholder_;
    bool cancelButton_ = true;
    int minWidth_ = 100, maxWidth_ = 100;
};

class Toolbar {
public:
    Toolbar();
    virtual ~Toolbar();

    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    QToolBar* widget() const;

    // Creates an item of the given style.
    static std::unique_ptr<ToolItem> makeButton(const QString& name, const QString& caption,
                                                const QImage& icon = QImage(), int style = ToolStyleButton);
    static std::unique_ptr<ToolItem> makeSeparator();
    static std::unique_ptr<ToolItem> makeFlexibleSpace();

    ToolItem& Append(std::unique_ptr<ToolItem> item);
    // Inserts at position (0-based; past the end appends).
    ToolItem& Insert(int position, std::unique_ptr<ToolItem> item);
    // Removes and destroys the item at position; out of range does nothing.
    void Remove(int position);
    std::unique_ptr<ToolItem> Take(int position);
    // Replaces the item at position with `item` (the old one is destroyed); returns the new one.
    ToolItem& Replace(int position, std::unique_ptr<ToolItem> item);
    int Count() const { return int(items_.size()); }
    ToolItem* Item(int position) const;
    int positionOf(const ToolItem* item) const;
    // First item of that name (exact comparison).
    ToolItem* item(const QString& name) const;

    // Events.
    std::function<void()> Open;
    std::function<void(ToolItem& item)> Action;
    std::function<void(ToolItem& item, MenuItem& chosen)> DropDownMenuAction;
    std::function<void(SearchFieldItem& item)> SearchTextChanged;
    std::function<void(SearchFieldItem& item)> SearchAction;

    // Fires Open once.
    void runOpen();

private:
    friend class ToolItem;
    friend class SearchFieldItem;
    QPointer<QToolBar> bar_;
    std::vector<std::unique_ptr<ToolItem>> items_;
    bool opened_ = false;
};

}  // namespace fw
