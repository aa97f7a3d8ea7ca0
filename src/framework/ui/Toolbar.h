#pragma once
// A window toolbar with items addressed by position, counted from 0 as the old toolbar did (including
// separators and spaces). Items are push buttons, toggle buttons, drop-down buttons (a menu), separators,
// spaces and a search field. The toolbar owns its items; the window handles `Action` and identifies the item
// by its Name.

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include "framework/core/Variant.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace fw {

class MacMenu;
class MenuItem;
class Toolbar;
class Window;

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
    // The item's entry in the toolbar's overflow menu (the items the window is too narrow to show) was
    // chosen: a button acts as when clicked.
    virtual void overflowChosen() { push(); }
    virtual bool overflowEnabled() const { return enabled_; }
    void attach(Toolbar* bar, QAction* a);
    // Takes the item out of its toolbar. Its widget may be handling an event now (a button replaced by its own
    // click), which the toolkit goes on reading once the handler returns: the widget is hidden and cut from the
    // item at once, and deleted once that event is over.
    void detach();
    void sync();
    // What ties the widget to the item: the context of the widget's connections to the item and the parent of
    // its watchers, cut when the item lets the widget go, so that the widget's last moments reach no item.
    QObject* liens();

    int style_;
    QString name_, caption_, helpTag_;
    QImage icon_;
    bool enabled_ = true, pushed_ = false;
    std::unique_ptr<MenuItem> menu_;
    Toolbar* toolbar_ = nullptr;
    QPointer<QAction> action_;
    QPointer<QWidget> widget_;
    std::unique_ptr<QObject> liens_;
};

// The search field item: a line edit with a clear button, an optional leading search icon and search menu.
// Events with no handler attached are skipped.
class SearchFieldItem : public ToolItem {
public:
    explicit SearchFieldItem(const QString& name = QString());
    ~SearchFieldItem() override;

    QString Text() const;
    void setText(const QString& t);
    // Grey text shown while the field is empty.
    QString DescriptiveText() const { return placeholder_; }
    void setDescriptiveText(const QString& t);
    // The clear button over the field's text (the line edit makes it once the field first holds text).
    bool CancelButton() const { return cancelButton_; }
    void setCancelButton(bool v);
    // The magnifier at the field's left end.
    bool SearchIcon() const { return searchIcon_; }
    void setSearchIcon(bool v);
    // Whether the item's entry in the toolbar's overflow menu raises OverflowMenuItemSelected.
    bool OverflowMenuItemEnabled() const { return overflowEnabled_; }
    void setOverflowMenuItemEnabled(bool v) { overflowEnabled_ = v; }
    int MinWidth() const { return minWidth_; }
    int MaxWidth() const { return maxWidth_; }
    void setMinWidth(int v);
    void setMaxWidth(int v);
    // Selection in the field's text; 0 before the field exists.
    int SelStart() const;
    void setSelStart(int v);
    int SelLength() const;
    void setSelLength(int v);
    // Place and width of the field in its toolbar; 0 until it is in one.
    int Left() const;
    int Width() const;
    void SetFocus();
    QLineEdit* lineEdit() const;
    // The field when the toolbar has no room for it: a small pop-up under the toolbar's overflow button
    // holding a field of its own, with the keyboard. What is typed there is the item's text (TextChanged);
    // Return raises TextAccepted and closes it, Escape closes it. Null when the item is in no toolbar.
    QWidget* PopUpField();

    // The search menu, popped from the field's leading button: a new wrapper on it, an empty wrapper when
    // none is attached. Assigning nullptr (or an empty wrapper) removes it; the field keeps its own hold.
    std::unique_ptr<MacMenu> Menu() const;
    void setMenu(MacMenu* menu);
    // The button that pops the search menu (shown with the search icon or a menu).
    QAction* menuAction() const;

    // Puts the item into the window's toolbar at index (Append: at its end); the toolbar then owns it and
    // `item` is left empty. Nothing happens, and the caller keeps the item, when the window is nothing or
    // has no toolbar. Returns the placed item or nullptr.
    static SearchFieldItem* Insert(std::unique_ptr<SearchFieldItem>& item, Window* window, int index);
    static SearchFieldItem* Append(std::unique_ptr<SearchFieldItem>& item, Window* window);

    // Events.
    std::function<void()> TextChanged;
    std::function<void()> TextAccepted;  // Return pressed
    std::function<void()> Cancel;        // cleared with the clear button
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    // The search menu is about to show: enable or disable its items.
    std::function<void()> EnableMenuItems;
    // An item of the search menu was chosen: the menu that holds it and its number, counted from 1.
    std::function<void(MacMenu& menu, int item)> MenuItemSelected;
    // The item's entry in the toolbar's overflow menu was chosen.
    std::function<void()> OverflowMenuItemSelected;

protected:
    QWidget* makeWidget() override;
    void overflowChosen() override;
    bool overflowEnabled() const override { return enabled_ && overflowEnabled_; }

private:
    void applyWidth();
    void connectClearButton();
    // The field's clear button, made once the field first holds text: it shows only over text, and its
    // picture's look-up in the icon theme would otherwise fall in the building of every window with a field.
    void syncClearButton();
    void syncLeadingButton();
    void connectMenu();
    void popMenu();
    QString text_, placeholder_;
    bool cancelButton_ = true, searchIcon_ = false, overflowEnabled_ = false;
    int minWidth_ = 100, maxWidth_ = 100;
    std::unique_ptr<MacMenu> searchMenu_;
    QPointer<QAction> lead_;
    QMetaObject::Connection menuShow_, menuChoice_;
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

    // The toggle buttons form one choice: pressing one (by a click or setPushed(true)) releases the others.
    bool ExclusiveToggles() const { return exclusiveToggles_; }
    void setExclusiveToggles(bool v);
    // Every item stays in the bar, none behind the overflow button: when their captions are too wide together
    // for the bar's width, they are drawn smaller (down to kSmallestCaptionPixels).
    void setKeepsItemsShown(bool v);
    static constexpr int kSmallestCaptionPixels = 9;
    // The width the items take side by side as they are drawn now.
    int itemsWidth() const;
    void fitItems();

    // Fills the overflow menu with an entry for each item the toolbar is too narrow to show (done as the
    // menu is about to open; the button that opens it is Qt's extension button).
    void fillOverflowMenu(QMenu* menu);

private:
    friend class ToolItem;
    friend class SearchFieldItem;
    QPointer<QToolBar> bar_;
    std::vector<std::unique_ptr<ToolItem>> items_;
    bool opened_ = false;
    bool exclusiveToggles_ = false, keepsItemsShown_ = false;
};

}  // namespace fw
