#pragma once
// MacMenu: a wrapper with item-level operations over one native menu (a QMenu here), for the toolbar search
// field's menu. Items are numbered from 1. Several wrappers may hold one native menu; each holds a count on it
// and the menu lives while any holder or a parent menu keeps it. A wrapper that holds no menu is empty.
//
// Failures never throw: an operation that cannot be carried out (an item that does not exist, a menu that
// was destroyed under the wrapper) raises MacOSError with the operation's label, the native function's name
// and a non-zero status, then returns its neutral value (empty text, 0, false, nullptr).
//
// Menu ids: a menu made empty gets id 37; a submenu attached through a wrapper gets the next number of that
// wrapper's own counter (1, 2, ...). Show reports a choice by the id of the chosen item's menu, found depth
// first from the wrapper shown.

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace fw {

class MacMenu {
public:
    enum : int { kMenuIDNouveau = 37 };
    // Statuses reported through MacOSError.
    enum : int { kParamErr = -50, kMenuItemNotFound = -5620 };
    struct Duplicate {};

    // A new empty native menu (id 37) that this wrapper alone holds.
    MacMenu();
    // Wraps an existing native menu (nullptr: an empty wrapper).
    explicit MacMenu(QMenu* native);
    // A separate copy of source's menu (items, marks, styles; submenus shared); empty when source is.
    MacMenu(const MacMenu& source, Duplicate);
    ~MacMenu();
    MacMenu(const MacMenu&) = delete;
    MacMenu& operator=(const MacMenu&) = delete;

    // Operator_Convert: the native menu, nullptr for an empty wrapper.
    QMenu* native() const { return ref_; }
    bool isEmpty() const { return !held_; }

    int Count();
    QString Text(int item);
    void Text(int item, const QString& text);
    void Append(const QString& text);
    // The new item takes number item (1: at the top, Count() + 1: at the end).
    void Insert(int item, const QString& text);
    void Remove(int item);

    QString TextFont();
    void TextFont(const QString& name);
    int TextSize();
    void TextSize(int size);

    // The item's submenu, as a new wrapper; nullptr when it has none.
    std::unique_ptr<MacMenu> Submenu(int item);
    // Attaches submenu to the item and gives it this wrapper's next menu id. nullptr or empty: nothing.
    void Submenu(int item, MacMenu* submenu);

    bool Checked(int item);
    void Checked(int item, bool on);
    bool Enabled(int item);
    void Enabled(int item, bool on);
    bool Bold(int item);
    void Bold(int item, bool on);
    bool Italic(int item);
    void Italic(int item, bool on);
    bool Underline(int item);
    void Underline(int item, bool on);
    int Indent(int item);
    void Indent(int item, int level);
    // A four-character system icon type, shown with the desktop theme's icon of that name when it has one.
    void Icon(int item, const QString& iconType);

    // Pops the menu up with item 1 at (x, y) in the coordinates of relativeTo (the screen when nullptr) and
    // raises Action with the wrapper of the chosen item's menu and its number. Dismissed: no event.
    void Show(int x, int y, QWidget* relativeTo = nullptr);
    int LastMenuIDAssigned() const { return lastMenuID_; }

    // The native menu's id (0 for an empty wrapper or a menu without one).
    int MenuID() const;

    // Events.
    std::function<void(MacMenu& menu, int item)> Action;
    std::function<void(const QString& operation, const QString& function, int status)> MacOSError;

    // What Show asks the user, replaced by tests (and headless runs): returns the action chosen in the popped
    // menu or one of its submenus, nullptr when dismissed. Default: QMenu::exec.
    static std::function<QAction*(QMenu& menu, const QPoint& global)> PopUpMenuSelect;

private:
    void retain(QMenu* m);
    QAction* item(int n, const char* op, const char* fn);
    bool alive(const char* op, const char* fn);
    void erreur(const char* op, const char* fn, int status);
    int style(int item);
    void setStyle(int item, int bit, bool on);
    // Depth first, the menu before its submenus.
    static std::unique_ptr<MacMenu> FindMenu(QMenu* menu, int id);

    QPointer<QMenu> ref_;
    bool held_ = false;
    int lastMenuID_ = 0;
};

}  // namespace fw
