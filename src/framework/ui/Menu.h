#pragma once
// Menus as the old framework had them: a tree of MenuItems addressed by Name at any depth, commands bound to
// item names in one application registry, and an enabling pass (AutoEnable, then the front window's
// EnableMenuItems, then the application's) that runs before a menu shows and before a shortcut is obeyed.
//
// Shortcut texts are the old ones: modifier names and a key joined by "+" or "-" ("Cmd+Q", "Cmd+Shift+S",
// "Cmd-S"); Cmd is Ctrl here, Option is Alt, Control is Meta. A bare letter means Cmd+letter, as on the Mac.
//
// One MenuBar may serve several windows: each window it is given to gets its own QMenuBar showing the same
// menus.
//
// The Mac application menu's items (quit, preferences, about) keep their place in the tree, as the old
// framework had them. Where there is no application menu they are shown where users of the desktop look for
// them: quit at the end of its own menu, preferences at the end of the Edit menu (the one named "EditMenu",
// the old framework's name; without one they stay in place), about and the other application-menu items at the
// end of the bar's last menu (Help). Each is set apart from the items above it by a separator.

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include "framework/core/Variant.h"
#include "framework/ui/Keyboard.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

namespace fw {

class Window;
class MenuBar;

// Turns an old shortcut text into a key sequence (empty when the text is empty or not understood).
QKeySequence shortcutFromText(const QString& text);

// The kinds of item the old framework had: plain, and the three shown in the Mac application menu.
enum class MenuKind { Plain, Quit, Preferences, About, ApplicationMenu };

class MenuItem {
public:
    explicit MenuItem(const QString& text = QString(), const QString& name = QString());
    virtual ~MenuItem();

    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const QString& Text() const { return text_; }
    void setText(const QString& text);
    const QString& Name() const { return name_; }
    void setName(const QString& name);
    // A caption of exactly "-" makes a separator, which shows no text.
    bool isSeparator() const { return text_ == QLatin1String("-"); }

    MenuKind Kind() const { return kind_; }
    void setKind(MenuKind kind);

    const QString& KeyboardShortcut() const { return shortcut_; }
    void setKeyboardShortcut(const QString& shortcut);
    QKeySequence keySequence() const { return keys_; }
    // Other keys that choose the item too (the desktop's own habits beside the old key); the menu shows the
    // KeyboardShortcut alone. Texts as for setKeyboardShortcut; one not understood is left out.
    void setOtherShortcuts(const QStringList& shortcuts);
    // Whether `keys` chooses this item: its shortcut or one of the others.
    bool takesKeys(const QKeySequence& keys) const;
    // How a held shortcut chooses the item: again at each of the window system's repeats (a step: an undo, a
    // new slide; the default), or once per press (an item that opens a window, or toggles a state).
    KeyRepeat keyRepeat() const { return keyRepeat_; }
    void setKeyRepeat(KeyRepeat kind);
    // The edit of a text field the item stands for (its undo, its redo): typed in a program window's field that
    // has that edit to do, each of the item's keys does it there; with none, the item runs (FieldMenuKeys.h).
    // QKeySequence::UnknownKey: none.
    QKeySequence::StandardKey fieldEdit() const { return fieldEdit_; }
    void setFieldEdit(QKeySequence::StandardKey edit) { fieldEdit_ = edit; }

    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool AutoEnable() const { return autoEnable_; }
    void setAutoEnable(bool v) { autoEnable_ = v; }
    // An item whose shortcut stays the program's over every window, as the old menu bar stood over them all: a
    // window with no bar of its own (a modal window at work, a tool window) still obeys it (the quit, the
    // document's close). See Window::shortcutKey.
    bool OverEveryWindow() const { return overEveryWindow_; }
    void setOverEveryWindow(bool v) { overEveryWindow_ = v; }
    bool Checked() const { return checked_; }
    void setChecked(bool v);
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    // The size, in pixels, of the system font this menu's items are drawn in (0: the system's own menu font);
    // signs and symbols a menu offers are read at a larger one.
    double TextSize() const { return textSize_; }
    void setTextSize(double pixels);
    fw::Variant Tag;

    // Children (a menu's items, a submenu's items).
    MenuItem& Append(std::unique_ptr<MenuItem> item);
    MenuItem& Append(const QString& text, const QString& name = QString());
    MenuItem& AppendSeparator();
    MenuItem& Insert(int index, std::unique_ptr<MenuItem> item);
    // Removes (and destroys) the child at index; out of range does nothing.
    void Remove(int index);
    // Detaches the child at index and hands it back.
    std::unique_ptr<MenuItem> Take(int index);
    int Count() const { return int(children_.size()); }
    MenuItem* Item(int index) const;
    // The item of that name at any depth below this one (exact comparison, case included), or nullptr.
    MenuItem* Child(const QString& name) const;
    MenuItem* Parent() const { return parent_; }
    int indexOf(const MenuItem* child) const;

    // Chosen by the user: the item's own Action event, then the handler bound to its name. Returns whether
    // something handled it.
    std::function<bool()> Action;
    bool choose();

    // The Qt objects (the QMenu exists once the item has children).
    QAction* action() const;
    QMenu* menu() const { return menu_; }

    // Visits this item and every item below it, depth first.
    void forEach(const std::function<void(MenuItem&)>& fn);

protected:
    // The menu bar or contextual menu this item belongs to (found through its parents).
    virtual MenuBar* ownerBar() const;

private:
    friend class MenuBar;
    friend class ContextualMenu;
    void ensureMenu();
    void rebuild();
    void fillMenu();
    void syncAction();

    QString text_, name_, shortcut_;
    QKeySequence keys_;
    QList<QKeySequence> otherKeys_;
    bool enabled_ = true, autoEnable_ = true, checked_ = false, visible_ = true, overEveryWindow_ = false;
    double textSize_ = 0;
    MenuKind kind_ = MenuKind::Plain;
    KeyRepeat keyRepeat_ = KeyRepeat::Steps;
    QKeySequence::StandardKey fieldEdit_ = QKeySequence::UnknownKey;
    MenuItem* parent_ = nullptr;
    MenuBar* bar_ = nullptr;  // set on the root items of a bar
    std::vector<std::unique_ptr<MenuItem>> children_;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

class MenuBar {
public:
    MenuBar();
    virtual ~MenuBar();

    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Menus of the bar.
    MenuItem& Append(std::unique_ptr<MenuItem> menu);
    MenuItem& Append(const QString& text, const QString& name = QString());
    MenuItem& Insert(int index, std::unique_ptr<MenuItem> menu);
    void Remove(int index);
    int Count() const { return int(menus_.size()); }
    MenuItem* Item(int index) const;
    // Any item of the bar by name, at any depth.
    MenuItem* Child(const QString& name) const;

    // The enabling pass: every item takes its AutoEnable state, then the front window's EnableMenuItems
    // and the application's run, and the menus show the result.
    void runEnablingPass();
    // The enabling pass once, after the current event: what changes the state asks for it, so that the
    // items follow the state and not only the opening of a menu (several requests make one pass).
    void requestEnablingPass();
    // Alive as long as the bar (for work that may outlive it).
    std::weak_ptr<void> alive() const { return alive_; }
    // Obeys a shortcut: runs the enabling pass, then chooses the enabled item with that shortcut. Returns
    // whether an item took it. A held key's repeat (`repeat`) chooses only an item that steps; one that acts
    // once per press takes it and does nothing.
    bool triggerShortcut(const QKeySequence& keys, bool repeat = false);
    bool handleShortcut(const QKeyEvent* e);
    // The same for a window that is not the bar's: among the items over every window only (OverEveryWindow),
    // with no enabling pass (they keep the state of the last one: the window at hand may be in the middle of
    // work that the pass must not touch, a statement of the base under way).
    bool handleShortcutOverEveryWindow(const QKeyEvent* e);
    // The item over every window whose shortcut the key event is, enabled or not; nullptr for none. Nothing
    // is chosen (for a window that carries the choice out later: a dialog of the toolkit closed first).
    MenuItem* itemOverEveryWindow(const QKeyEvent* e);
    // The item whose shortcut the key event is, enabled or not, among the items over every window only or among
    // all; nullptr for none. Nothing is chosen.
    MenuItem* itemForKey(const QKeyEvent* e, bool overEveryWindowOnly);
    // Whether the item and every menu above it are enabled and shown: a shortcut chooses it then only.
    static bool usable(const MenuItem& item);

    // Window side: the QMenuBar shown in `w` (made on first use).
    QMenuBar* attachTo(fw::Window* w);
    void detachFrom(fw::Window* w);
    QMenuBar* widgetFor(const fw::Window* w) const;

    void forEach(const std::function<void(MenuItem&)>& fn);
    // Called by items when the tree changed.
    void rebuild();

    // While a batch is open, changes to the tree refill no menu; closing the last batch refills every menu
    // once. Building a whole bar item by item otherwise refills each menu at each item.
    class Batch {
    public:
        explicit Batch(MenuBar& bar) : bar_(bar) { ++bar_.batches_; }
        ~Batch()
        {
            if (--bar_.batches_ == 0 && bar_.pending_) {
                bar_.pending_ = false;
                bar_.rebuildMenus();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        MenuBar& bar_;
    };

    // Whether this platform shows the application-menu items in an application menu of its own (the Mac).
    static bool hasApplicationMenu();
    // The menu of the bar that shows `item` at its end, or nullptr when the item shows in its own place.
    const MenuItem* shownAtEndOf(const MenuItem& item) const;

private:
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
    bool passRequested_ = false;
    friend class MenuItem;
    void rebuildMenus();
    bool triggerShortcut(const QKeySequence& keys, bool overEveryWindowOnly, bool repeat);
    MenuItem* itemFor(const QKeySequence& keys, bool overEveryWindowOnly);
    void appendMovedItems(const MenuItem& menu);
    QAction* separatorBefore(const MenuItem& menu);
    bool anyMoved() const;
    // Drops the accessible items of the bar's menus (made again, for the bars that show them, when next asked).
    void forgetAccessibleMenus();
    struct Host {
        fw::Window* window;
        QPointer<QMenuBar> bar;
        const QObject* id;  // the bar's address, compared while it is being destroyed (no longer a QMenuBar)
    };
    std::vector<std::unique_ptr<MenuItem>> menus_;
    std::vector<Host> hosts_;
    // The separators that set the moved items apart, one per menu that shows some.
    std::vector<std::pair<const MenuItem*, QAction*>> separators_;
    fw::Window* passWindow_ = nullptr;
    int batches_ = 0;
    bool pending_ = false;
    // Inside a batch: notes that the menus are to be refilled at its end and says so.
    bool deferred();
};

// The application's registry of menu commands by item name (exact comparison), and its enabling event.
class MenuHandlers {
public:
    using Handler = std::function<bool()>;
    static void bind(const QString& itemName, Handler handler);
    static void unbind(const QString& itemName);
    static bool isBound(const QString& itemName);
    // Runs the handler bound to the name; false when none is bound or it did not handle the command.
    static bool invoke(const QString& itemName);
    static void clear();
    // The application's enabling event, run after the front window's.
    static void setEnableMenuItems(std::function<void()> fn);
    static void runEnableMenuItems();
};

// A menu built on the fly and shown at the pointer. In tests the choice is answered in advance
// (`answerNext` with an item's Name or Text, or an empty text to dismiss); in test mode a PopUp with no
// answer queued returns nullptr at once and is counted, never waiting for a user.
class ContextualMenu : public MenuItem {
public:
    ContextualMenu();
    ~ContextualMenu() override;

    // Shows the menu at the pointer (or at the given screen point) and returns the chosen item, nullptr
    // when dismissed. The chosen item's Action event runs too.
    MenuItem* PopUp();
    MenuItem* PopUp(int screenX, int screenY);

    static void answerNext(const QString& itemNameOrText);
    static int pendingAnswers();
    static int unansweredCount();
    static void resetAnswers();
    // Test mode: automatic under the offscreen platform; can be forced either way.
    static void setTestMode(int mode);  // -1 automatic, 0 off, 1 on
    static bool testMode();
};

}  // namespace fw
