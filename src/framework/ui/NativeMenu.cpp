/*
 * Edits, searches and pops up a QMenu through counted wrappers. The count, the menu id and the
 * indent levels live as dynamic properties on the Qt objects themselves, so all wrappers of one
 * menu see the same values, while event handlers and the submenu counter belong to a single
 * wrapper. Most item operations go through item(), which checks the menu and the number and
 * reports failures by erreur(); the mark and style operations check for themselves and stay
 * silent. Show() pops the menu up, locates the chosen action and raises Action.
 */
#include "framework/ui/NativeMenu.h"

#include <QAction>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSet>
#include <QWidget>

namespace fw {

namespace {

const char* const kRetain = "fwMacMenuRetain";
const char* const kMenuID = "fwMacMenuID";
const char* const kIndent = "fwMacMenuIndent";

// Bits that style() combines and setStyle() takes apart: bold and italic together give 3.
enum : int { kBold = 1, kItalic = 2, kUnderline = 4 };

// A menu never wrapped has no such property; it reads as 0, so its first holder brings the count
// to 1.
int retainCount(QMenu* m) { return m->property(kRetain).toInt(); }

// The last count given up on a menu no parent holds frees it.
void release(QMenu* m)
{
    const int n = retainCount(m) - 1;
    m->setProperty(kRetain, n);
    // A menu with a parent stays even at count 0, since Qt deletes it along with that parent.
    if (n <= 0 && !m->parent()) delete m;
}

}  // namespace

std::function<QAction*(QMenu&, const QPoint&)> MacMenu::PopUpMenuSelect = [](QMenu& menu, const QPoint& at) -> QAction* {
    // Nobody can choose on a headless screen: the menu counts as dismissed instead of waiting forever.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return nullptr;
    QList<QAction*> items = menu.actions();
    // Naming the first action makes Qt place that item, not the menu's corner, at the point.
    return menu.exec(at, items.isEmpty() ? nullptr : items.first());
};

MacMenu::MacMenu()
{
    auto* m = new QMenu;
    m->setProperty(kMenuID, static_cast<int>(kMenuIDNouveau));
    retain(m);
}

MacMenu::MacMenu(QMenu* native)
{
    if (native) retain(native);
}

MacMenu::MacMenu(const MacMenu& source, Duplicate)
{
    QMenu* s = source.ref_;
    // Returning before retain() leaves the copy empty, both for an empty source and for one whose
    // menu has been destroyed.
    if (!source.held_ || !s) return;
    auto* m = new QMenu;
    m->setFont(s->font());
    m->setProperty(kMenuID, s->property(kMenuID));
    for (QAction* a : s->actions()) {
        // Parented to the new menu, the copied items are freed with it.
        auto* b = new QAction(a->text(), m);
        b->setCheckable(a->isCheckable());
        b->setChecked(a->isChecked());
        b->setEnabled(a->isEnabled());
        b->setFont(a->font());
        b->setIcon(a->icon());
        b->setProperty(kIndent, a->property(kIndent));
        if (a->menu()) b->setMenu(a->menu());  // the copy shares the submenus, as a native duplicate does
        m->addAction(b);
    }
    retain(m);
}

MacMenu::~MacMenu()
{
    // ref_ turns null by itself when the menu is destroyed elsewhere, and then there is no count
    // left to give back.
    if (held_ && ref_) release(ref_);
}

// Called only from the constructors with a non-null menu: it does not release a menu held earlier.
void MacMenu::retain(QMenu* m)
{
    m->setProperty(kRetain, retainCount(m) + 1);
    ref_ = m;
    held_ = true;
}

void MacMenu::erreur(const char* op, const char* fn, int status)
{
    // The handler is called through a local copy, so it may replace or clear MacOSError while it
    // runs. Without a handler the failure is dropped.
    if (auto e = MacOSError) e(QString::fromLatin1(op), QString::fromLatin1(fn), status);
}

// Fails for an empty wrapper as well as for one whose menu is gone, with the same status.
bool MacMenu::alive(const char* op, const char* fn)
{
    if (ref_) return true;
    erreur(op, fn, kParamErr);
    return false;
}

// Turns a number counted from 1 into its action. With 3 items, 1 to 3 give indexes 0 to 2, while 0
// and 4 report kMenuItemNotFound. Callers only need to test for nullptr, as the error has already
// been raised.
QAction* MacMenu::item(int n, const char* op, const char* fn)
{
    if (!alive(op, fn)) return nullptr;
    const QList<QAction*> items = ref_->actions();
    if (n < 1 || n > items.size()) {
        erreur(op, fn, kMenuItemNotFound);
        return nullptr;
    }
    return items[n - 1];
}

// Ids are read as signed 16-bit values, here as in FindMenu() and Show(), so that comparisons
// agree: a stored 65535 reads as -1.
int MacMenu::MenuID() const { return ref_ ? static_cast<qint16>(ref_->property(kMenuID).toInt()) : 0; }

int MacMenu::Count() { return ref_ ? static_cast<int>(ref_->actions().size()) : 0; }

QString MacMenu::Text(int n)
{
    QAction* a = item(n, "GetText", "CopyMenuItemTextAsCFString");
    return a ? a->text() : QString();
}

void MacMenu::Text(int n, const QString& text)
{
    if (QAction* a = item(n, "SetText", "SetMenuItemTextWithCFString")) a->setText(text);
}

void MacMenu::Append(const QString& text)
{
    // held_ is tested first so that an empty wrapper does nothing silently, whereas a destroyed
    // menu raises the error.
    if (!held_ || !alive("Append", "AppendMenuItemTextWithCFString")) return;
    ref_->addAction(new QAction(text, ref_));
}

void MacMenu::Insert(int n, const QString& text)
{
    if (!held_ || !alive("Insert", "InsertMenuItemTextWithCFString")) return;
    const QList<QAction*> items = ref_->actions();
    if (n < 1 || n > items.size() + 1) {
        erreur("Insert", "InsertMenuItemTextWithCFString", kMenuItemNotFound);
        return;
    }
    auto* a = new QAction(text, ref_);
    // Inserting before nullptr appends. With 3 items, 2 goes before index 1 and 4 goes to the end.
    ref_->insertAction(n <= items.size() ? items[n - 1] : nullptr, a);
}

void MacMenu::Remove(int n)
{
    if (!held_ || !ref_) return;
    const QList<QAction*> items = ref_->actions();
    if (n < 1 || n > items.size()) return;
    ref_->removeAction(items[n - 1]);
    // The list is a copy, so the pointer is still valid after removeAction(). Only an action this
    // menu owns is deleted; one owned elsewhere is just detached.
    if (items[n - 1]->parent() == ref_) delete items[n - 1];
}

QString MacMenu::TextFont()
{
    if (!alive("GetTextFont", "GetMenuFont")) return {};
    return ref_->font().family();
}

void MacMenu::TextFont(const QString& name)
{
    if (!alive("SetTextFont", "SetMenuFont")) return;
    QFont f = ref_->font();
    // An empty name stands for the system font, at the current size.
    f.setFamily(name.isEmpty() ? QFont().family() : name);
    ref_->setFont(f);
}

int MacMenu::TextSize()
{
    if (!alive("GetTextSize", "GetMenuFont")) return 0;
    const int p = ref_->font().pointSize();
    // Qt gives -1 for a font sized in pixels, which is returned as 0.
    return p > 0 ? p : 0;
}

void MacMenu::TextSize(int size)
{
    if (!alive("SetTextSize", "GetMenuFont")) return;
    if (size <= 0 || size > 0xFFFF) {
        erreur("SetTextSize", "SetMenuFont", kParamErr);
        return;
    }
    QFont f = ref_->font();
    f.setPointSize(size);
    ref_->setFont(f);
}

std::unique_ptr<MacMenu> MacMenu::Submenu(int n)
{
    QAction* a = item(n, "GetSubmenu", "GetMenuItemHierarchicalMenu");
    if (!a || !a->menu()) return nullptr;
    // Each call makes a wrapper with its own count on the submenu, no handlers, and a counter
    // starting again from 0.
    return std::make_unique<MacMenu>(a->menu());
}

void MacMenu::Submenu(int n, MacMenu* submenu)
{
    // An empty submenu is ignored silently; one whose menu was destroyed still has held_ set and
    // is reported further down, once the item is known to exist.
    if (!submenu || !submenu->held_) return;
    QMenu* sub = submenu->ref_;
    QAction* a = item(n, "SetSubmenu", "SetMenuItemHierarchicalMenu");
    if (!a) return;
    if (!sub) {
        erreur("SetSubmenu", "SetMenuItemHierarchicalMenu", kParamErr);
        return;
    }
    // A menu that holds this one (or is it) would make a cycle.
    for (QObject* p = ref_; p; p = p->parent())
        if (p == sub) {
            erreur("SetSubmenu", "SetMenuItemHierarchicalMenu", kParamErr);
            return;
        }
    // Handing the window flags to setParent() below keeps the submenu a popup; with the parent
    // alone, Qt would make it an embedded child widget.
    a->setMenu(sub);
    // The parent menu now keeps the submenu alive too.
    if (!sub->parent()) sub->setParent(ref_, sub->windowFlags());
    // The counter moves only after a successful attachment, so refused calls use up no id. The new
    // id replaces the one the submenu had.
    ++lastMenuID_;
    sub->setProperty(kMenuID, lastMenuID_);
}

bool MacMenu::Checked(int n)
{
    if (!held_ || !ref_) return false;
    const QList<QAction*> items = ref_->actions();
    return n >= 1 && n <= items.size() && items[n - 1]->isChecked();
}

void MacMenu::Checked(int n, bool on)
{
    if (!held_ || !ref_) return;
    const QList<QAction*> items = ref_->actions();
    if (n < 1 || n > items.size()) return;
    // An item must be checkable to show a mark, so setting one makes it checkable first. Clearing
    // never takes that away, and leaves a plain item plain.
    items[n - 1]->setCheckable(on || items[n - 1]->isCheckable());
    items[n - 1]->setChecked(on);
}

bool MacMenu::Enabled(int n)
{
    QAction* a = item(n, "GetEnabled", "GetMenuItemAttributes");
    return a && a->isEnabled();
}

void MacMenu::Enabled(int n, bool on)
{
    if (QAction* a = item(n, "SetEnabled", "ChangeMenuItemAttributes")) a->setEnabled(on);
}

int MacMenu::style(int n)
{
    if (!held_ || !ref_) return 0;
    const QList<QAction*> items = ref_->actions();
    if (n < 1 || n > items.size()) return 0;
    const QFont f = items[n - 1]->font();
    return (f.bold() ? kBold : 0) | (f.italic() ? kItalic : 0) | (f.underline() ? kUnderline : 0);
}

// Rewrites all three style flags from one mask, changing only the given bit: from 5 (bold,
// underline), italic on gives 7, then underline off gives 3.
void MacMenu::setStyle(int n, int bit, bool on)
{
    if (!held_ || !ref_) return;
    const QList<QAction*> items = ref_->actions();
    if (n < 1 || n > items.size()) return;
    const int s = on ? style(n) | bit : style(n) & ~bit;
    QFont f = items[n - 1]->font();
    f.setBold(s & kBold);
    f.setItalic(s & kItalic);
    f.setUnderline(s & kUnderline);
    items[n - 1]->setFont(f);
}

bool MacMenu::Bold(int n) { return (style(n) & kBold) == kBold; }
void MacMenu::Bold(int n, bool on) { setStyle(n, kBold, on); }
bool MacMenu::Italic(int n) { return (style(n) & kItalic) == kItalic; }
void MacMenu::Italic(int n, bool on) { setStyle(n, kItalic, on); }
bool MacMenu::Underline(int n) { return (style(n) & kUnderline) == kUnderline; }
void MacMenu::Underline(int n, bool on) { setStyle(n, kUnderline, on); }

int MacMenu::Indent(int n)
{
    QAction* a = item(n, "GetIndent", "GetMenuItemIndent");
    return a ? a->property(kIndent).toInt() : 0;
}

void MacMenu::Indent(int n, int level)
{
    if (!held_) return;
    QAction* a = item(n, "SetIndent", "SetMenuItemIndent");
    if (!a) return;
    if (level < 0) {
        erreur("SetIndent", "SetMenuItemIndent", kParamErr);
        return;
    }
    // Qt menus have no indentation: the level leads the text as blanks, kept apart from the item's text.
    const int avant = a->property(kIndent).toInt();
    QString t = a->text();
    // Drops the blanks of the old level before adding the new: going from 2 to 1 removes four
    // characters and puts two in front.
    t.remove(0, std::min<qsizetype>(avant * 2, t.size()));
    a->setText(QString(level * 2, QLatin1Char(' ')) + t);
    a->setProperty(kIndent, level);
}

void MacMenu::Icon(int n, const QString& iconType)
{
    QAction* a = item(n, "SetIcon", "SetMenuItemIconHandle");
    if (!a) return;
    if (iconType.size() != 4) {
        erreur("SetIcon", "SetMenuItemIconHandle", kParamErr);
        return;
    }
    // Shorter names padded with blanks to four characters are looked up without them; the property
    // keeps the type as given.
    a->setIcon(QIcon::fromTheme(iconType.trimmed()));
    a->setProperty("fwMacMenuIcon", iconType);
}

std::unique_ptr<MacMenu> MacMenu::FindMenu(QMenu* menu, int id)
{
    // Menus already seen are skipped, so that a tree that loops back on itself still ends.
    QSet<QMenu*> vus;
    std::function<std::unique_ptr<MacMenu>(QMenu*)> chercher = [&](QMenu* m) -> std::unique_ptr<MacMenu> {
        if (!m || vus.contains(m)) return nullptr;
        vus.insert(m);
        // The wrapper returned holds its own count on the menu found.
        if (static_cast<qint16>(m->property(kMenuID).toInt()) == id) return std::make_unique<MacMenu>(m);
        for (QAction* a : m->actions())
            if (auto found = chercher(a->menu())) return found;
        return nullptr;
    };
    return chercher(menu);
}

void MacMenu::Show(int x, int y, QWidget* relativeTo)
{
    if (!ref_) return;
    const QPoint global = relativeTo ? relativeTo->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    QAction* choisi = PopUpMenuSelect ? PopUpMenuSelect(*ref_, global) : nullptr;
    // The menu may have been destroyed while it was open; ref_ is then null and no event is
    // raised.
    if (!choisi || !ref_) return;
    // The chosen item's menu: the first menu holding it, depth first from this one.
    QMenu* tenant = nullptr;
    QSet<QMenu*> vus;
    std::function<void(QMenu*)> chercher = [&](QMenu* m) {
        if (tenant || !m || vus.contains(m)) return;
        vus.insert(m);
        if (m->actions().contains(choisi)) {
            tenant = m;
            return;
        }
        for (QAction* a : m->actions()) chercher(a->menu());
    };
    chercher(ref_);
    if (!tenant) return;
    const int item = static_cast<int>(tenant->actions().indexOf(choisi)) + 1;
    const int id = static_cast<qint16>(tenant->property(kMenuID).toInt());
    // A copy again, so that the handler may reassign Action during the call.
    auto action = Action;
    if (!action) return;
    if (static_cast<qint16>(ref_->property(kMenuID).toInt()) == id) {
        // A choice in the shown menu hands over this very wrapper, with its handlers and counter.
        action(*this, item);
        return;
    }
    // For a submenu the handler gets a temporary wrapper destroyed right after the call, so it
    // must not keep the reference.
    if (auto found = FindMenu(ref_, id)) action(*found, item);
}

}  // namespace fw
