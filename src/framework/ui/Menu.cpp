/*
 * Builds a tree of menu items and keeps Qt's QAction and QMenu objects in step with it, so that
 * several windows can show the same menus. Edits to the tree store the value, push it to the
 * item's current action and, where the shape changes, refill the menus unless a batch is open. A
 * click, a Qt shortcut or a key event ends in choose(), which tries the item's Action and then the
 * handler registered under its name. Enabled states are recomputed by a pass that runs before a
 * menu opens and, merged into one deferred call, after user events. Commands may destroy the bar,
 * so code that goes on afterwards first checks the bar's alive token.
 */
#include "framework/ui/Menu.h"

#include "framework/core/ReleaseLater.h"
#include "framework/ui/Window.h"
#include "framework/graphics/Fonts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace fw {

namespace {

// Qt takes a single & as a mnemonic mark; doubling it makes "Cut & Paste" show its ampersand
// instead of underlining a letter.
QString displayText(const QString& t)
{
    QString s = t;
    s.replace(QLatin1Char('&'), QLatin1String("&&"));
    return s;
}

// A function-local static exists from its first use, so a name can be bound from another file's
// static initialisation.
QHash<QString, MenuHandlers::Handler>& handlers()
{
    static QHash<QString, MenuHandlers::Handler> h;
    return h;
}

std::function<void()>& appEnabler()
{
    static std::function<void()> f;
    return f;
}

}  // namespace

// "Cmd+Shift+S" splits into Cmd, Shift and S: the last part is the key and the rest become
// modifiers, giving Ctrl+Shift+S in Qt's terms.
QKeySequence shortcutFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Split on + or -, but a trailing "-" or "+" is the key itself ("Cmd--").
    QStringList parts;
    QString cur;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A sign separates only when some text has been collected before it. In "Cmd--" the first
        // dash closes "Cmd"; the second finds cur empty and becomes the key.
        if ((c == u'+' || c == u'-') && !cur.isEmpty()) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty())
        parts << cur;
    if (parts.isEmpty())
        return {};
    QString key = parts.takeLast().trimmed();
    Qt::KeyboardModifiers mods;
    // One unknown modifier voids the whole shortcut, rather than leaving the item with a key that
    // lacks it.
    for (const QString& p : parts) {
        const QString m = p.trimmed().toLower();
        if (m == u"cmd" || m == u"command" || m == u"ctrl")
            mods |= Qt::ControlModifier;
        else if (m == u"shift")
            mods |= Qt::ShiftModifier;
        else if (m == u"option" || m == u"opt" || m == u"alt")
            mods |= Qt::AltModifier;
        else if (m == u"control")
            mods |= Qt::MetaModifier;
        else
            return {};
    }
    // This holds for single characters only: "S" becomes Ctrl+S, while "F5" stays a plain F5.
    if (parts.isEmpty() && key.size() == 1)
        mods |= Qt::ControlModifier;  // a bare key means Cmd+key
    QKeySequence k(key.size() == 1 ? key.toUpper() : key);
    // Text that Qt cannot read, or that it reads as several chords, gives no shortcut; below, k[0]
    // relies on there being exactly one.
    if (k.isEmpty() || k.count() != 1)
        return {};
    return QKeySequence(QKeyCombination(mods, k[0].key()));
}

// ---- MenuItem ----

MenuItem::MenuItem(const QString& text, const QString& name) : text_(text), name_(name)
{
    // The action gets no Qt parent: the item owns it and deletes it in its destructor.
    action_ = new QAction();
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        // A Qt shortcut or a click: the item obeys only if the enabling pass leaves it enabled.
        MenuBar* bar = ownerBar();
        // An item of a contextual menu has no bar, so it goes straight to choose() without a pass.
        if (bar) {
            bar->runEnablingPass();
            for (MenuItem* p = this; p; p = p->parent_)
                if (!p->enabled_ || !p->visible_)
                    return;
        }
        // The command may destroy the bar, and this item with it. After choose() only these locals
        // are read; with no bar the token is empty, counts as expired, and the request is skipped.
        const std::weak_ptr<void> vivant = bar ? bar->alive() : std::weak_ptr<void>();
        choose();
        // What the command changed shows in the other items.
        if (!vivant.expired())
            bar->requestEnablingPass();
    });
    syncAction();
}

MenuItem::~MenuItem()
{
    // Children go first, while the QMenu listing their actions still exists; each deletes its own
    // QMenu and QAction.
    children_.clear();
    delete menu_;
    delete action_;
}

// Only a top-level item carries bar_, so the walk goes to the root. The result is null for a
// contextual menu and for a tree not yet inserted in a bar.
MenuBar* MenuItem::ownerBar() const
{
    const MenuItem* p = this;
    while (p->parent_)
        p = p->parent_;
    return p->bar_;
}

namespace {

QAction::MenuRole roleOf(MenuKind kind)
{
    switch (kind) {
    case MenuKind::Quit: return QAction::QuitRole;
    case MenuKind::Preferences: return QAction::PreferencesRole;
    case MenuKind::About: return QAction::AboutRole;
    case MenuKind::ApplicationMenu: return QAction::ApplicationSpecificRole;
    case MenuKind::Plain: break;
    }
    // Qt's default guesses a role from the caption; only the items said to be of a kind move.
    return QAction::NoRole;
}

}  // namespace

// Copies the stored state to whichever action stands for the item now. It has to run again when
// that action changes, as in ensureMenu().
void MenuItem::syncAction()
{
    QAction* a = action();
    // Some styles draw the text of a separator (as a section title): a separator's "-" is only its mark.
    a->setText(isSeparator() ? QString() : displayText(text_));
    a->setSeparator(isSeparator());
    a->setObjectName(name_);
    a->setEnabled(enabled_);
    a->setVisible(visible_);
    // Checkable follows checked_, so Qt does not toggle an unchecked item on a click. It is set
    // before setChecked, which shows an effect only on a checkable action.
    a->setCheckable(checked_);
    a->setChecked(checked_);
    // The shortcut is registered on the plain action only; a submenu parent carries none.
    a->setMenuRole(roleOf(kind_));
    if (!menu_) {
        // The first is the one the menu shows.
        QList<QKeySequence> toutes;
        if (!keys_.isEmpty())
            toutes << keys_;
        toutes << otherKeys_;
        a->setShortcuts(toutes);
        a->setAutoRepeat(keyRepeat_ == KeyRepeat::Steps);
    }
    if (menu_)
        menu_->setTitle(displayText(text_));
}

void MenuItem::setKind(MenuKind kind)
{
    kind_ = kind;
    syncAction();
    // A new kind can move the item to the end of another menu or back to its place, so refilling
    // its parent alone would not be enough.
    if (MenuBar* bar = ownerBar())
        bar->rebuildMenus();
}

void MenuItem::setText(const QString& text)
{
    const bool wasSep = isSeparator();
    text_ = text;
    syncAction();
    // Changing "Undo" to "Undo Typing" needs just the action updated; only a change to or from "-"
    // refills the parent.
    if (wasSep != isSeparator() && parent_)
        parent_->rebuild();
}

void MenuItem::setName(const QString& name)
{
    name_ = name;
    syncAction();
}

void MenuItem::setKeyboardShortcut(const QString& shortcut)
{
    shortcut_ = shortcut;
    keys_ = shortcutFromText(shortcut);
    syncAction();
}

void MenuItem::setOtherShortcuts(const QStringList& shortcuts)
{
    otherKeys_.clear();
    for (const QString& t : shortcuts) {
        const QKeySequence k = shortcutFromText(t);
        // Duplicates are judged against keys_ as it stands at this call, so set the main shortcut
        // first.
        if (!k.isEmpty() && k != keys_ && !otherKeys_.contains(k))
            otherKeys_ << k;
    }
    syncAction();
}

bool MenuItem::takesKeys(const QKeySequence& keys) const
{
    // Without the empty test, an item with no shortcut would match an empty sequence, since its
    // keys_ is empty too.
    return !keys.isEmpty() && (keys_ == keys || otherKeys_.contains(keys));
}

void MenuItem::setKeyRepeat(KeyRepeat kind)
{
    keyRepeat_ = kind;
    syncAction();
}

void MenuItem::setEnabled(bool v)
{
    enabled_ = v;
    // A menu's flag is not copied to its children: an item can be enabled under a disabled menu,
    // which is why usable() checks the whole chain.
    action()->setEnabled(v);
}

void MenuItem::setChecked(bool v)
{
    checked_ = v;
    action()->setCheckable(v || checked_);
    action()->setChecked(v);
}

void MenuItem::setVisible(bool v)
{
    visible_ = v;
    action()->setVisible(v);
}

// Once the QMenu exists its own action replaces action_ as the one shown, so a pointer fetched
// before the first child was inserted no longer stands for the item.
QAction* MenuItem::action() const
{
    return menu_ ? menu_->menuAction() : action_;
}

void MenuItem::setTextSize(double pixels)
{
    textSize_ = pixels;
    // Zero or less puts back a default QFont, undoing an earlier size.
    if (menu_)
        menu_->setFont(pixels > 0 ? makeFont(QStringLiteral("System"), pixels, false, false, false, menu_) : QFont());
}

// Turns a plain item into a menu, once. The QMenu then stays until the item is destroyed, even if
// all children are taken out.
void MenuItem::ensureMenu()
{
    if (menu_)
        return;
    menu_ = new QMenu();
    menu_->setObjectName(name_);
    if (textSize_ > 0)
        menu_->setFont(makeFont(QStringLiteral("System"), textSize_, false, false, false, menu_));
    // Runs before the menu is drawn, so that it opens with current states; a contextual menu has
    // no bar and runs no pass.
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] {
        if (MenuBar* bar = ownerBar())
            bar->runEnablingPass();
    });
    // action() now returns the new menu's action, which has none of the item's state yet. The
    // parent or the bar is then refilled, because it still lists the old action.
    syncAction();
    if (parent_)
        parent_->rebuild();
    else if (MenuBar* bar = ownerBar())
        bar->rebuild();
}

void MenuItem::rebuild()
{
    // Moved items join menus other than their parent: then every menu of the bar is filled again.
    MenuBar* bar = ownerBar();
    if (bar && bar->deferred())
        return;
    if (bar && bar->anyMoved())
        bar->rebuildMenus();
    else
        fillMenu();
}

void MenuItem::fillMenu()
{
    if (!menu_)
        return;
    // clear() deletes only actions whose Qt parent is this menu. The items' actions and the bar's
    // separators have other owners or none, so they survive to be added again.
    menu_->clear();
    MenuBar* bar = ownerBar();
    for (auto& c : children_)
        if (!bar || !bar->shownAtEndOf(*c))
            menu_->addAction(c->action());
    // Moved items always go to a top-level menu, so a submenu has nothing to append.
    if (bar && !parent_)
        bar->appendMovedItems(*this);
}

MenuItem& MenuItem::Append(std::unique_ptr<MenuItem> item)
{
    return Insert(Count(), std::move(item));
}

MenuItem& MenuItem::Append(const QString& text, const QString& name)
{
    return Append(std::make_unique<MenuItem>(text, name));
}

MenuItem& MenuItem::AppendSeparator()
{
    return Append(std::make_unique<MenuItem>(QStringLiteral("-")));
}

MenuItem& MenuItem::Insert(int index, std::unique_ptr<MenuItem> item)
{
    // An index out of range is clamped, not refused: -3 inserts first and 99 inserts last.
    index = std::clamp(index, 0, Count());
    MenuItem& ref = *item;
    // The parent link is set and any bar link dropped before the refill, because ownerBar() relies
    // on both.
    item->parent_ = this;
    item->bar_ = nullptr;
    children_.insert(children_.begin() + index, std::move(item));
    if (!menu_)
        ensureMenu();  // rebuilds
    rebuild();
    return ref;
}

void MenuItem::Remove(int index)
{
    // The returned pointer is dropped here, so the child is destroyed after its parent has been
    // refilled.
    Take(index);
}

std::unique_ptr<MenuItem> MenuItem::Take(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    std::unique_ptr<MenuItem> out = std::move(children_[size_t(index)]);
    children_.erase(children_.begin() + index);
    // The item leaves as the root of its own tree, so ownerBar() no longer finds the bar it came
    // from.
    out->parent_ = nullptr;
    rebuild();
    return out;
}

MenuItem* MenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return children_[size_t(index)].get();
}

MenuItem* MenuItem::Child(const QString& name) const
{
    // Direct children are compared before any deeper level, so a near item wins over a nested one
    // of the same name.
    for (auto& c : children_)
        if (c->name_ == name)
            return c.get();
    for (auto& c : children_)
        if (MenuItem* m = c->Child(name))
            return m;
    return nullptr;
}

int MenuItem::indexOf(const MenuItem* child) const
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child)
            return int(i);
    return -1;
}

bool MenuItem::choose()
{
    // An Action that returns false passes the command on to the handler bound to the name. It must
    // leave the item alive, since name_ is read next.
    if (Action && Action())
        return true;
    // Commands bound by name belong to menu bars; a contextual menu answers through its owner's event.
    if (name_.isEmpty() || !ownerBar())
        return false;
    return MenuHandlers::invoke(name_);
}

void MenuItem::forEach(const std::function<void(MenuItem&)>& fn)
{
    fn(*this);
    // Indexing with the size read again at each step lets fn append children, which are then
    // visited too; held iterators would be invalidated.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->forEach(fn);
}

// ---- MenuBar ----

MenuBar::MenuBar() = default;

MenuBar::~MenuBar()
{
    // Deleting a QMenuBar emits destroyed, whose handler would erase from hosts_ during the loop
    // below; with the token expired it returns at once.
    alive_.reset();  // the bars deleted below leave the list as it is
    for (Host& h : hosts_)
        if (h.bar) {
            h.bar->clear();
            delete h.bar.data();
        }
    menus_.clear();
    for (auto& s : separators_)
        delete s.second;
}

MenuItem& MenuBar::Append(std::unique_ptr<MenuItem> menu)
{
    return Insert(Count(), std::move(menu));
}

MenuItem& MenuBar::Append(const QString& text, const QString& name)
{
    return Append(std::make_unique<MenuItem>(text, name));
}

MenuItem& MenuBar::Insert(int index, std::unique_ptr<MenuItem> menu)
{
    index = std::clamp(index, 0, Count());
    MenuItem& ref = *menu;
    menu->parent_ = nullptr;
    menu->bar_ = this;
    // bar_ is already set but the menu is not yet in menus_, so a refill started from here does
    // not show it; the one after the insertion does.
    menu->ensureMenu();
    menus_.insert(menus_.begin() + index, std::move(menu));
    if (anyMoved())
        rebuildMenus();  // the last menu, where some items go, may be another now
    else
        rebuild();
    return ref;
}

void MenuBar::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Separators are found by the menu's address. The entry has to go with the menu, or a later
    // menu allocated at the same address would pick it up.
    const MenuItem* gone = menus_[size_t(index)].get();
    for (auto it = separators_.begin(); it != separators_.end(); ++it)
        if (it->first == gone) {
            delete it->second;
            separators_.erase(it);
            break;
        }
    menus_.erase(menus_.begin() + index);
    if (anyMoved())
        rebuildMenus();
    else
        rebuild();
}

bool MenuBar::hasApplicationMenu()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

const MenuItem* MenuBar::shownAtEndOf(const MenuItem& item) const
{
    // With no menus there is no last one, and back() below needs one.
    if (item.kind_ == MenuKind::Plain || hasApplicationMenu() || menus_.empty())
        return nullptr;
    // With menus File, EditMenu and Help, and all the special items under File, Quit resolves to
    // File itself, Preferences to EditMenu and About to Help.
    const MenuItem* own = &item;
    while (own->parent_)
        own = own->parent_;
    switch (item.kind_) {
    case MenuKind::Quit:
        return own;
    case MenuKind::Preferences:
        for (auto& m : menus_)
            if (m->Name() == QLatin1String("EditMenu"))
                return m.get();
        return nullptr;
    default:
        return menus_.back().get();
    }
}

// True as soon as one item is not plain, even a Preferences item that stays in place for want of
// an "EditMenu"; the cost is then just a wider refill.
bool MenuBar::anyMoved() const
{
    if (hasApplicationMenu())
        return false;
    bool found = false;
    for (auto& m : menus_)
        m->forEach([&](MenuItem& i) { found = found || i.kind_ != MenuKind::Plain; });
    return found;
}

// Made on first need and reused at later refills; the bar owns it and deletes it in Remove() or
// its destructor.
QAction* MenuBar::separatorBefore(const MenuItem& menu)
{
    for (auto& s : separators_)
        if (s.first == &menu)
            return s.second;
    auto* a = new QAction();
    a->setSeparator(true);
    separators_.emplace_back(&menu, a);
    return a;
}

void MenuBar::appendMovedItems(const MenuItem& menu)
{
    bool first = true;
    for (auto& m : menus_)
        m->forEach([&](MenuItem& i) {
            if (shownAtEndOf(i) != &menu)
                return;
            // The separator comes before the first moved item, and only if something stands above
            // it. Help with "Manual" shows Manual, separator, About; an empty Help shows About
            // alone.
            if (first && !menu.menu_->actions().isEmpty())
                menu.menu_->addAction(separatorBefore(menu));
            first = false;
            menu.menu_->addAction(i.action());
        });
}

// Asking has a side effect: it records the refill owed. Batches nest by count, and the last one to
// close brings the count to 0 before it calls rebuildMenus(), so this then answers false.
bool MenuBar::deferred()
{
    if (batches_ == 0)
        return false;
    pending_ = true;
    return true;
}

void MenuBar::rebuildMenus()
{
    if (deferred())
        return;
    // Calls fillMenu() and not the item's rebuild(), which would call back here whenever an item
    // is moved.
    forEach([](MenuItem& m) { m.fillMenu(); });
    rebuild();
}

MenuItem* MenuBar::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return menus_[size_t(index)].get();
}

MenuItem* MenuBar::Child(const QString& name) const
{
    for (auto& m : menus_)
        if (m->Name() == name)
            return m.get();
    for (auto& m : menus_)
        if (MenuItem* c = m->Child(name))
            return c;
    return nullptr;
}

void MenuBar::forEach(const std::function<void(MenuItem&)>& fn)
{
    for (size_t i = 0; i < menus_.size(); ++i)
        menus_[i]->forEach(fn);
}

void MenuBar::rebuild()
{
    if (deferred())
        return;
    for (Host& h : hosts_) {
        // The QPointer is null once a window has destroyed its bar.
        if (!h.bar)
            continue;
        h.bar->clear();
        // The same QAction is added to each window's bar, so a change of state shows in all of
        // them.
        for (auto& m : menus_)
            h.bar->addAction(m->action());
    }
}

namespace {

// What a user does may change what the menus allow; the items follow it at once (one pass after it), so that
// what a screen reader reads of a menu never opened is what the menu shows when it opens.
class SuiviMenus : public QObject {
public:
    SuiviMenus(MenuBar* bar, std::weak_ptr<void> vivant) : QObject(qApp), bar_(bar), vivant_(std::move(vivant)) {}

    static void suivre(MenuBar* bar)
    {
        static std::vector<std::weak_ptr<void>> suivies;
        // Tokens of destroyed bars are dropped first, so the list holds live bars only and each
        // has one filter.
        std::erase_if(suivies, [](const std::weak_ptr<void>& v) { return v.expired(); });
        const std::shared_ptr<void> vivant = bar->alive().lock();
        for (const std::weak_ptr<void>& v : suivies)
            if (v.lock() == vivant)
                return;
        // Returns before the bar is recorded, so a later attachTo() tries again once an
        // application exists.
        if (!qApp)
            return;
        suivies.push_back(vivant);
        qApp->installEventFilter(new SuiviMenus(bar, vivant));
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::WindowActivate:
        case QEvent::Drop:
            // bar_ is a raw pointer, read only while the token lives; the first such event after
            // the bar's end removes the filter.
            if (vivant_.expired())
                deleteLater();
            else
                bar_->requestEnablingPass();
            break;
        default:
            break;
        }
        // The filter only watches: returning true would keep the event from its receiver.
        return false;
    }

private:
    MenuBar* bar_;
    std::weak_ptr<void> vivant_;
};

}  // namespace

QMenuBar* MenuBar::attachTo(fw::Window* w)
{
    // A second call for the same window adds neither a bar nor a host entry.
    if (QMenuBar* existing = widgetFor(w))
        return existing;
    // The items take the state now, not at the first opening of a menu.
    SuiviMenus::suivre(this);
    requestEnablingPass();
    auto* bar = new QMenuBar(w ? w->widget() : nullptr);
    bar->setNativeMenuBar(false);
    hosts_.push_back({w, bar, bar});
    for (auto& m : menus_)
        bar->addAction(m->action());
    // A menu's accessible item, once asked for, is kept with the bar it was asked of; when that bar goes with
    // its window (the start window, whose menus the main window shows next), its items go too, so that a screen
    // reader finds the menus again, named, in the bar that shows them now.
    QObject::connect(bar, &QObject::destroyed, [this, alive = std::weak_ptr<void>(alive_), bar = static_cast<const QObject*>(bar)] {
        if (alive.expired())
            return;
        hosts_.erase(std::remove_if(hosts_.begin(), hosts_.end(),
                                    [bar](const Host& h) { return h.bar.isNull() || h.id == bar; }),
                     hosts_.end());
        forgetAccessibleMenus();
    });
    return bar;
}

void MenuBar::forgetAccessibleMenus()
{
    for (auto& m : menus_)
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(m->action()))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

void MenuBar::detachFrom(fw::Window* w)
{
    for (auto it = hosts_.begin(); it != hosts_.end(); ++it)
        if (it->window == w) {
            QMenuBar* bar = it->bar.data();
            // The entry goes before the bar is deleted, because the destroyed handler edits hosts_
            // during that delete. The pointer is copied out first, as erasing destroys the Host.
            hosts_.erase(it);
            if (bar) {
                bar->clear();
                delete bar;
            }
            return;
        }
}

QMenuBar* MenuBar::widgetFor(const fw::Window* w) const
{
    for (const Host& h : hosts_)
        if (h.window == w)
            return h.bar;
    return nullptr;
}

void MenuBar::runEnablingPass()
{
    // Every item is reset first, then the window's and the application's events adjust it, the
    // application's having the last word. An item with AutoEnable off starts disabled in each
    // pass, and a setEnabled() made elsewhere lasts until the next one.
    forEach([](MenuItem& m) { m.setEnabled(m.AutoEnable()); });
    fw::Window* front = fw::Window::fromWidget(QApplication::activeWindow());
    if (!front)
        front = fw::Window::frontmost();
    if (front && front->EnableMenuItems)
        front->EnableMenuItems();
    MenuHandlers::runEnableMenuItems();
}

namespace {

// The shortcut a key press makes (empty for a key with no command modifier, or a modifier alone).
QKeySequence keysOf(const QKeyEvent* e)
{
    // The mask drops the keypad flag, so Ctrl+1 on the keypad matches a "Cmd+1" item.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    // Shift alone is ordinary typing: Shift+A gives an empty sequence, Ctrl+Shift+A a full one.
    if (!(mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)))
        return {};
    const int key = e->key();
    if (key == Qt::Key_unknown || key == 0 || key == Qt::Key_Control || key == Qt::Key_Shift ||
        key == Qt::Key_Alt || key == Qt::Key_Meta)
        return {};
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

}  // namespace

// The first match in tree order wins, even if it is disabled; a later item with the same shortcut
// is not reached.
MenuItem* MenuBar::itemFor(const QKeySequence& keys, bool overEveryWindowOnly)
{
    if (keys.isEmpty())
        return nullptr;
    MenuItem* found = nullptr;
    forEach([&](MenuItem& m) {
        if (!found && !m.isSeparator() && m.Count() == 0 && m.takesKeys(keys) &&
            (!overEveryWindowOnly || m.OverEveryWindow()))
            found = &m;
    });
    return found;
}

bool MenuBar::usable(const MenuItem& item)
{
    for (const MenuItem* p = &item; p; p = p->Parent())
        if (!p->Enabled() || !p->Visible())
            return false;
    return true;
}

MenuItem* MenuBar::itemOverEveryWindow(const QKeyEvent* e)
{
    return itemFor(keysOf(e), true);
}

MenuItem* MenuBar::itemForKey(const QKeyEvent* e, bool overEveryWindowOnly)
{
    return itemFor(keysOf(e), overEveryWindowOnly);
}

bool MenuBar::triggerShortcut(const QKeySequence& keys, bool repeat)
{
    return triggerShortcut(keys, false, repeat);
}

bool MenuBar::triggerShortcut(const QKeySequence& keys, bool overEveryWindowOnly, bool repeat)
{
    if (keys.isEmpty())
        return false;
    // The pass comes before the search, so the states tested below are current.
    if (!overEveryWindowOnly)
        runEnablingPass();
    MenuItem* found = itemFor(keys, overEveryWindowOnly);
    if (!found)
        return false;
    if (!usable(*found))
        return true;  // the shortcut is the item's even while it is off: nothing else gets it
    // The repeat is reported as taken, so that it does not reach another receiver.
    if (repeat && found->keyRepeat() == KeyRepeat::Once)
        return true;
    const std::weak_ptr<void> vivant = alive();
    // The result is ignored: the key counts as taken even if neither the Action nor a handler
    // dealt with it.
    found->choose();
    if (!vivant.expired() && !overEveryWindowOnly)
        requestEnablingPass();
    return true;
}

void MenuBar::requestEnablingPass()
{
    if (passRequested_)
        return;
    passRequested_ = true;
    // After a frame asked for meanwhile (a press that changes the selection repaints its view first): a menu that
    // opens, a shortcut and an item chosen each run the pass before they read the states.
    afterPendingEvents([this, vivant = alive()] {
        if (vivant.expired())
            return;
        // Cleared before the pass runs, so that a request made during the pass schedules another
        // instead of being lost.
        passRequested_ = false;
        runEnablingPass();
    });
}

bool MenuBar::handleShortcut(const QKeyEvent* e)
{
    return triggerShortcut(keysOf(e), false, Keyboard::isRepeat(e));
}

bool MenuBar::handleShortcutOverEveryWindow(const QKeyEvent* e)
{
    return triggerShortcut(keysOf(e), true, Keyboard::isRepeat(e));
}

// ---- MenuHandlers ----

void MenuHandlers::bind(const QString& itemName, Handler handler)
{
    // A second binding for a name replaces the first.
    handlers().insert(itemName, std::move(handler));
}

void MenuHandlers::unbind(const QString& itemName)
{
    handlers().remove(itemName);
}

bool MenuHandlers::isBound(const QString& itemName)
{
    return handlers().contains(itemName);
}

bool MenuHandlers::invoke(const QString& itemName)
{
    auto it = handlers().constFind(itemName);
    // An empty function stored under the name is treated as unhandled; calling it would throw.
    if (it == handlers().constEnd() || !*it)
        return false;
    Handler h = *it;  // the handler may rebind its own name
    return h();
}

void MenuHandlers::clear()
{
    handlers().clear();
    appEnabler() = nullptr;
}

void MenuHandlers::setEnableMenuItems(std::function<void()> fn)
{
    appEnabler() = std::move(fn);
}

void MenuHandlers::runEnableMenuItems()
{
    if (appEnabler())
        appEnabler()();
}

// ---- ContextualMenu ----

namespace {

// One first-in, first-out queue serves all contextual menus, so answers must be queued in the
// order the menus will open.
std::deque<QString>& answers()
{
    static std::deque<QString> q;
    return q;
}

int& unanswered()
{
    static int n = 0;
    return n;
}

int& testModeSetting()
{
    static int m = -1;
    return m;
}

// A Name match anywhere in the tree beats a Text match found earlier. Separators and submenu
// parents are skipped, since they cannot be chosen.
MenuItem* findByNameOrText(MenuItem& root, const QString& key)
{
    MenuItem* byName = nullptr;
    MenuItem* byText = nullptr;
    root.forEach([&](MenuItem& m) {
        if (&m == &root || m.isSeparator() || m.Count() > 0)
            return;
        if (!byName && !m.Name().isEmpty() && m.Name() == key)
            byName = &m;
        if (!byText && m.Text() == key)
            byText = &m;
    });
    return byName ? byName : byText;
}

}  // namespace

ContextualMenu::ContextualMenu() : MenuItem(QString(), QString())
{
    // PopUp() uses menu() directly, so the QMenu has to exist even if no item is ever added.
    ensureMenu();
}

ContextualMenu::~ContextualMenu() = default;

void ContextualMenu::answerNext(const QString& itemNameOrText)
{
    answers().push_back(itemNameOrText);
}

int ContextualMenu::pendingAnswers()
{
    return int(answers().size());
}

int ContextualMenu::unansweredCount()
{
    return unanswered();
}

void ContextualMenu::resetAnswers()
{
    answers().clear();
    unanswered() = 0;
}

void ContextualMenu::setTestMode(int mode)
{
    testModeSetting() = mode;
}

bool ContextualMenu::testMode()
{
    // Zero or more is a forced setting, where 1 alone means on; a negative value leaves the choice
    // to the platform name.
    if (testModeSetting() >= 0)
        return testModeSetting() == 1;
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

MenuItem* ContextualMenu::PopUp()
{
    const QPoint p = QCursor::pos();
    return PopUp(p.x(), p.y());
}

MenuItem* ContextualMenu::PopUp(int screenX, int screenY)
{
    MenuItem* chosen = nullptr;
    // Queued answers come before the test-mode check, so they are used even with test mode forced
    // off. An empty, unknown or disabled answer gives nullptr, as a dismissal does.
    if (!answers().empty()) {
        const QString key = answers().front();
        answers().pop_front();
        chosen = key.isEmpty() ? nullptr : findByNameOrText(*this, key);
        if (chosen && !chosen->Enabled())
            chosen = nullptr;
    } else if (testMode()) {
        ++unanswered();
        return nullptr;
    } else {
        // Blocks until the menu closes, then the returned action is matched back to its item.
        QAction* a = menu()->exec(QPoint(screenX, screenY));
        if (a)
            forEach([&](MenuItem& m) {
                if (!chosen && m.action() == a)
                    chosen = &m;
            });
        // exec already fired the action's triggered signal, which ran choose().
        return chosen;
    }
    // Reached only with a queued answer, where no Qt signal has fired; the exec branch returns
    // earlier, or its command would run twice.
    if (chosen)
        chosen->choose();
    return chosen;
}

}  // namespace fw
