#include "framework/ui/Accessible.h"

#include "framework/ui/Control.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/InputHold.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QChildEvent>
#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <map>
#include <memory>

namespace fw::accessibility {

namespace {

// The object whose toolkit item is being made now, under the rule's own: the factory lets the toolkit make it.
QObject* enFabrication = nullptr;


bool plain(const QWidget* w)
{
    return w->metaObject() == &QWidget::staticMetaObject;
}

// Whether `w` is one of a window's holders of controls: a plain widget, no control's, with only such widgets
// between it and the window's top level.
bool holder(const QWidget* w)
{
    if (!plain(w) || Control::fromWidget(w))
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->isWindow()) {
            const Window* win = Window::fromWidget(p);
            return win && win->widget() == p;
        }
        if (!plain(p) || Control::fromWidget(p))
            return false;
    }
    return false;
}

// Whether a modal window keeps the user's clicks from `w`'s window (the toolkit's dialogs, the program's modal
// windows): a reader's press there is refused as a click is.
bool bloquee(const QWidget* w)
{
    QWidget* modale = QApplication::activeModalWidget();
    if (!modale || !w) return false;
    const QWidget* haut = w->window();
    if (QWindow* h = haut->windowHandle()) return QGuiApplicationPrivate::instance()->isWindowBlocked(h);
    return haut != modale && !modale->isAncestorOf(haut);
}

// Whether a modal window keeps the user's clicks from the item of `menu`, the bar or menu it is read in: a menu
// shows in front of every window; a closed one is reached, as the mouse reaches it, from a bar or a menu it hangs
// from that a click reaches (the menus are shared by every window's bar: the start window's open them while the
// main window's, which a modal window blocks, cannot).
bool menuBloque(const QWidget* menu, int profondeur = 0)
{
    const auto* m = qobject_cast<const QMenu*>(menu);
    if (!m) return bloquee(menu);
    if (m->isVisible()) return false;
    if (profondeur > 8) return true;
    for (QObject* o : m->menuAction()->associatedObjects()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != m && (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) && !menuBloque(w, profondeur + 1))
            return false;
    }
    return true;
}

// A reader's press is carried out once its call is answered: a press that opens a dialog runs the dialog's loop
// inside the call, which would keep the reader waiting (and every other reader's call behind it) until it closed.
// Left undone when `objet` goes meanwhile. The user's keys and clicks that come meanwhile wait for it: they
// were made after it, and go to the window it leaves in front (a key typed at once never answers the box whose
// button the reader pressed). They are let go as the press begins: a dialog it opens has them. Like a click, the
// press ends the keys' holds first (a held arrow moves nothing the press shows).
void apresReponse(QObject* objet, std::function<void()> faire)
{
    auto garde = std::make_shared<std::unique_ptr<InputHold>>(std::make_unique<InputHold>());
    QTimer::singleShot(0, objet, [garde, faire = std::move(faire)] {
        garde->reset();
        Keyboard::endHolds();
        faire();
    });
}

// Counts the changes of the tree's shape: a widget that comes, goes, moves among its siblings, shows or hides (a
// label that shows names what lies beside it), an action a bar gains or loses. The lists of children read
// between two changes are kept: a reader asks for them item after item, and a window's list read anew costs
// milliseconds.
quint64 generation = 1;

void reprendreBouton(QWidget* w);

class Veilleur : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType())
            return false;
        switch (e->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            if (static_cast<QChildEvent*>(e)->child()->isWidgetType())
                ++generation;
            break;
        case QEvent::ParentChange:
            reprendreBouton(static_cast<QWidget*>(o));
            ++generation;
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ActionAdded:  // a bar's items are its actions
        case QEvent::ActionRemoved:
            ++generation;
            break;
        default:
            break;
        }
        return false;
    }
};

enum class Sorte { Fenetre, Support, Controle, Partie, Autre, Donnees, Bouton, Application };

// A click on `index`'s cell, made as the mouse makes it, at the middle of what shows of it: the view's own
// handling (its selection mode: a chosen row of a single-choice list stays chosen; the current row) and what the
// list does at a click. Refused where the mouse could not click it (hidden, disabled, scrolled out, under a modal
// window).
void cliquer(QAbstractItemView* vue, const QModelIndex& index)
{
    if (!vue || !index.isValid() || index.model() != vue->model() || !vue->isVisible() || !vue->isEnabled() ||
        bloquee(vue))
        return;
    QPointer<QWidget> zone = vue->viewport();
    const QRect r = vue->visualRect(index) & zone->rect();
    if (r.isEmpty()) return;
    // The keyboard goes where a click sends it (the toolkit gives it only at the window system's clicks).
    for (QWidget* w = zone; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow()) break;
    }
    const QPointF ici = r.center(), global = zone->mapToGlobal(ici);
    QMouseEvent appui(QEvent::MouseButtonPress, ici, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &appui);
    if (!zone) return;
    QMouseEvent relache(QEvent::MouseButtonRelease, ici, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &relache);
}

// A row's cell in a list, a tree or a table of a window's: the toolkit's own, whose action (its toggle) by a
// reader is a click on it, carried out once the reader has its answer. The toolkit's toggle flips the cell's
// selection alone: a single-choice list's chosen row unchosen where a click keeps it, the current row left where
// it was, nothing the list does at a click.
class Cellule : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // `nous`: the toolkit's cell is this one's to let go (a tree's, which the toolkit forgets).
    Cellule(QAccessibleInterface* inner, QAbstractItemView* vue, const QModelIndex& index, bool nous)
        : inner_(inner), innerId_(QAccessible::uniqueId(inner)), vue_(vue), index_(index), nous_(nous)
    {
    }
    ~Cellule() override
    {
        if (nous_ && QAccessible::accessibleInterface(innerId_) == inner_) QAccessible::deleteAccessibleInterface(innerId_);
    }

    bool isValid() const override
    {
        return vue_ && index_.isValid() && QAccessible::accessibleInterface(innerId_) == inner_ && inner_->isValid();
    }
    // A cell has no object of its own; asked too while the toolkit lets its items go.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return ici() ? inner_->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return ici() ? inner_->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* focusChild() const override { return ici() ? inner_->focusChild() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override { return ici() ? inner_->childAt(x, y) : nullptr; }
    QAccessibleInterface* parent() const override { return ici() ? inner_->parent() : nullptr; }
    QAccessibleInterface* child(int index) const override { return ici() ? inner_->child(index) : nullptr; }
    int childCount() const override { return ici() ? inner_->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* c) const override { return ici() ? inner_->indexOfChild(c) : -1; }
    QString text(QAccessible::Text t) const override { return ici() ? inner_->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& texte) override
    {
        if (ici()) inner_->setText(t, texte);
    }
    QRect rect() const override { return ici() ? inner_->rect() : QRect(); }
    QAccessible::Role role() const override { return ici() ? inner_->role() : QAccessible::NoRole; }
    QAccessible::State state() const override { return ici() ? inner_->state() : QAccessible::State(); }
    QColor foregroundColor() const override { return ici() ? inner_->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return ici() ? inner_->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (!ici()) return nullptr;
        if (t == QAccessible::ActionInterface)
            return inner_->actionInterface() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
        return inner_->interface_cast(t);
    }
    void virtual_hook(int id, void* data) override
    {
        if (ici()) inner_->virtual_hook(id, data);
    }

    QStringList actionNames() const override
    {
        QAccessibleActionInterface* a = ici() ? inner_->actionInterface() : nullptr;
        QStringList l = a ? a->actionNames() : QStringList();
        return l;
    }
    QString localizedActionName(const QString& nom) const override
    {
        QAccessibleActionInterface* a = ici() ? inner_->actionInterface() : nullptr;
        return a ? a->localizedActionName(nom) : QAccessibleActionInterface::localizedActionName(nom);
    }
    QString localizedActionDescription(const QString& nom) const override
    {
        QAccessibleActionInterface* a = ici() ? inner_->actionInterface() : nullptr;
        return a ? a->localizedActionDescription(nom) : QAccessibleActionInterface::localizedActionDescription(nom);
    }
    QStringList keyBindingsForAction(const QString& nom) const override
    {
        QAccessibleActionInterface* a = ici() ? inner_->actionInterface() : nullptr;
        return a ? a->keyBindingsForAction(nom) : QStringList();
    }
    void doAction(const QString& nom) override
    {
        if (!isValid() || !actionNames().contains(nom) || bloquee(vue_)) return;
        apresReponse(vue_, [vue = vue_, index = index_] { cliquer(vue, index); });
    }

    QAccessibleInterface* interieur() const { return inner_; }

private:
    // The toolkit's cell while it lives (its list's item lets it go first as the list goes).
    QAccessibleInterface* ici() const { return QAccessible::accessibleInterface(innerId_) == inner_ ? inner_ : nullptr; }

    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
    QPointer<QAbstractItemView> vue_;
    QPersistentModelIndex index_;
    bool nous_;
};

// What a list, a tree or a table shows of its rows: the cells of the rows in its viewport (a closed pop-up's list,
// its current row), kept by their model index while they show and let go once they no longer do, once the model
// changes and with the view. The toolkit's own item lists a cell for every row behind the view (a project's
// thousands of pictures), and its tree's makes each cell anew whenever it is asked for one.
class Lignes : public QObject {
public:
    explicit Lignes(QAbstractItemView* vue) : vue_(vue), nos_(qobject_cast<QTreeView*>(vue) != nullptr)
    {
        connect(vue, &QObject::destroyed, this, [this] { lacher(); });
        if (QScrollBar* b = vue->verticalScrollBar()) connect(b, &QScrollBar::valueChanged, this, [this] { ++etat_; });
        if (QScrollBar* b = vue->horizontalScrollBar()) connect(b, &QScrollBar::valueChanged, this, [this] { ++etat_; });
        if (auto* arbre = qobject_cast<QTreeView*>(vue)) {
            connect(arbre, &QTreeView::expanded, this, [this] { ++etat_; });
            connect(arbre, &QTreeView::collapsed, this, [this] { ++etat_; });
        }
        vue->installEventFilter(this);
        if (vue->viewport()) vue->viewport()->installEventFilter(this);
        suivreModele();
    }
    ~Lignes() override { lacher(); }

    // The cells shown now (the inner item's, `inner` the toolkit's item of the view).
    const QList<QAccessible::Id>& ids(QAccessibleInterface* inner)
    {
        if (modele_ != (vue_ ? vue_->model() : nullptr)) {
            lacher();
            suivreModele();
        }
        if (lu_ != etat_) {
            lire(inner);
            lu_ = etat_;
        }
        return ids_;
    }

    // The cell shown of `index`'s row and column, if any.
    QAccessibleInterface* cellule(const QModelIndex& index) const
    {
        auto it = cellules_.find(QPersistentModelIndex(index));
        return it == cellules_.end() ? nullptr : QAccessible::accessibleInterface(it->second);
    }

    // The toolkit's cell `c` (its table's, asked by its row and column) as it is read among the list's children,
    // where it shows.
    QAccessibleInterface* lue(QAccessibleInterface* c, QAccessibleInterface* inner)
    {
        QAccessibleTableCellInterface* t = c ? c->tableCellInterface() : nullptr;
        if (!t) return c;
        ids(inner);
        for (const auto& [index, id] : cellules_) {
            auto* l = dynamic_cast<Cellule*>(QAccessible::accessibleInterface(id));
            QAccessibleTableCellInterface* u = l && l->isValid() ? l->interieur()->tableCellInterface() : nullptr;
            if (u && u->rowIndex() == t->rowIndex() && u->columnIndex() == t->columnIndex()) return l;
        }
        return c;
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) lacher();
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::Hide) ++etat_;
        return false;
    }

private:
    void suivreModele()
    {
        if (modele_) modele_->disconnect(this);
        modele_ = vue_ ? vue_->model() : nullptr;
        if (!modele_) return;
        // Any change of the rows lets every cell go (theirs may have gone or moved).
        const auto change = [this] {
            lacher();
            ++etat_;
        };
        auto* m = modele_.data();
        connect(m, &QAbstractItemModel::rowsInserted, this, change);
        connect(m, &QAbstractItemModel::rowsRemoved, this, change);
        connect(m, &QAbstractItemModel::rowsMoved, this, change);
        connect(m, &QAbstractItemModel::columnsInserted, this, change);
        connect(m, &QAbstractItemModel::columnsRemoved, this, change);
        connect(m, &QAbstractItemModel::columnsMoved, this, change);
        connect(m, &QAbstractItemModel::modelReset, this, change);
        connect(m, &QAbstractItemModel::layoutChanged, this, change);
        connect(m, &QObject::destroyed, this, change);
    }

    void lacher()
    {
        // The cells are ours (each lets the toolkit's go where that is ours); the headers, where the toolkit's
        // are ours.
        for (const auto& [index, id] : cellules_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        if (nos_) {
            for (const auto& [col, id] : entetes_)
                if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        }
        cellules_.clear();
        entetes_.clear();
        ids_.clear();
        lu_ = 0;
    }

    // The rows shown: those whose place meets the viewport, from the first; the current one alone where the view
    // does not show (a closed pop-up). Each with its visual row (a tree's, counting the rows shown above).
    std::vector<std::pair<QModelIndex, int>> rangees() const
    {
        std::vector<std::pair<QModelIndex, int>> l;
        QAbstractItemModel* m = vue_->model();
        if (!m) return l;
        const QRect cadre = vue_->viewport()->rect();
        auto* arbre = qobject_cast<QTreeView*>(vue_.data());
        const auto suivante = [&](const QModelIndex& i) {
            return arbre ? arbre->indexBelow(i) : m->index(i.row() + 1, 0, vue_->rootIndex());
        };
        if (!vue_->isVisible() || cadre.isEmpty()) {
            const QModelIndex c = vue_->currentIndex();
            if (c.isValid() && !arbre) l.emplace_back(c.siblingAtColumn(0), c.row());
            return l;
        }
        int rang = 0;
        QModelIndex i = m->index(0, 0, vue_->rootIndex());
        const QModelIndex premiere = vue_->indexAt(QPoint(cadre.left() + 1, cadre.top() + 1)).siblingAtColumn(0);
        if (premiere.isValid() && !arbre) {
            i = premiere;
            rang = premiere.row();
        }
        // A tree's rows above the first shown are counted (their place is the tree's own).
        for (; i.isValid() && vue_->visualRect(i).bottom() < cadre.top() && !(premiere.isValid() && i == premiere);
             i = suivante(i))
            ++rang;
        for (; i.isValid(); i = suivante(i), ++rang) {
            const QRect r = vue_->visualRect(i);
            if (r.top() > cadre.bottom()) break;
            l.emplace_back(i, rang);
        }
        return l;
    }

    void lire(QAccessibleInterface* inner)
    {
        ids_.clear();
        if (!vue_ || !vue_->model()) return;
        QAbstractItemModel* m = vue_->model();
        const int colonnes = m->columnCount(vue_->rootIndex());
        // The toolkit's numbering of its children: a header row first (a tree's always, a table's when it has
        // one), then each row's cells; a table's rows each begin with their vertical header.
        int enTete = 0, aGauche = 0;
        QHeaderView* entete = nullptr;
        if (auto* arbre = qobject_cast<QTreeView*>(vue_.data())) {
            entete = arbre->isHeaderHidden() ? nullptr : arbre->header();
            enTete = 1;
        } else if (auto* table = qobject_cast<QTableView*>(vue_.data())) {
            entete = table->horizontalHeader()->isVisible() ? table->horizontalHeader() : nullptr;
            enTete = 1;
            aGauche = 1;
        }
        const int largeur = colonnes + aGauche;
        const auto prendre = [&](int logique) -> QAccessible::Id {
            QAccessibleInterface* c = inner->child(logique);
            return c ? QAccessible::uniqueId(c) : 0;
        };
        if (entete && vue_->isVisible()) {
            for (int col = 0; col < colonnes; ++col) {
                if (entete->isSectionHidden(col)) continue;
                auto it = entetes_.find(col);
                if (it == entetes_.end() || !QAccessible::accessibleInterface(it->second))
                    it = entetes_.insert_or_assign(col, prendre(col + aGauche)).first;
                if (it->second) ids_.push_back(it->second);
            }
        }
        std::map<QPersistentModelIndex, QAccessible::Id> gardees;
        for (const auto& [rangee, rang] : rangees()) {
            for (int col = 0; col < colonnes; ++col) {
                const QModelIndex index = rangee.siblingAtColumn(col);
                if (!index.isValid()) continue;
                if (auto* arbre = qobject_cast<QTreeView*>(vue_.data()); arbre && arbre->isColumnHidden(col)) continue;
                const QPersistentModelIndex cle(index);
                QAccessible::Id id = 0;
                if (auto it = cellules_.find(cle); it != cellules_.end()) {
                    if (QAccessibleInterface* c = QAccessible::accessibleInterface(it->second); c && c->isValid())
                        id = it->second;
                    else if (c)
                        QAccessible::deleteAccessibleInterface(it->second);
                    cellules_.erase(it);
                }
                if (!id)
                    if (QAccessibleInterface* c = inner->child((rang + enTete) * largeur + col + aGauche))
                        id = QAccessible::registerAccessibleInterface(new Cellule(c, vue_, index, nos_));
                if (!id) continue;
                gardees.emplace(cle, id);
                ids_.push_back(id);
            }
        }
        // The cells no longer shown go.
        for (const auto& [index, id] : cellules_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        cellules_ = std::move(gardees);
    }

    QPointer<QAbstractItemView> vue_;
    // The toolkit's tree makes its cells anew at each asking and forgets them: those are ours to let go. Its
    // list's and table's are kept in its own cache, which lets them go.
    bool nos_;
    QPointer<QAbstractItemModel> modele_;
    std::map<QPersistentModelIndex, QAccessible::Id> cellules_;
    std::map<int, QAccessible::Id> entetes_;
    QList<QAccessible::Id> ids_;
    quint64 etat_ = 1, lu_ = 0;
};

// A row a control draws as a list of its own (`Control::accessibleRowText`), or a button it draws in itself
// (`Control::accessibleButtons`): an item of the control's, no widget's.
class Piece : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    enum class Genre { Rangee, Bouton };
    Piece(QAccessible::Id parent, QPointer<QObject> objet, Genre genre, int rang)
        : parent_(parent), objet_(objet), genre_(genre), rang_(rang)
    {
    }

    bool isValid() const override
    {
        const Control* c = controle();
        if (!c) return false;
        return genre_ == Genre::Rangee ? rang_ < c->accessibleRowCount() : rang_ < int(c->accessibleButtons().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QAccessibleInterface* l = QAccessible::accessibleInterface(parent_);
        return l ? l->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(parent_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const Control* c = controle();
        if (!c || t != QAccessible::Name) return {};
        if (genre_ == Genre::Rangee) return c->accessibleRowText(rang_);
        return bouton().name;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const Control* c = controle();
        const QWidget* w = c ? c->widget() : nullptr;
        if (!w) return {};
        const QRect r = genre_ == Genre::Rangee ? c->accessibleRowRect(rang_) : bouton().place;
        return QRect(w->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return genre_ == Genre::Rangee ? QAccessible::ListItem : QAccessible::PushButton;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const Control* c = controle();
        if (!c) return s;
        if (genre_ == Genre::Rangee) {
            s.selectable = true;
            s.selected = c->accessibleChosenRow() == rang_;
            s.focusable = true;
            s.focused = c->hasFocus() && c->accessibleOutlinedRow() == rang_;
        } else if (!bouton().enabled) {
            s.disabled = true;
        }
        if (!c->isEffectivelyEnabled()) s.disabled = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface && genre_ == Genre::Bouton ? static_cast<QAccessibleActionInterface*>(this)
                                                                             : nullptr;
    }

    // A button's press, as a click on it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& nom) override
    {
        const Control* c = controle();
        if (!c || nom != pressAction() || !bouton().enabled || !c->isEffectivelyEnabled() || bloquee(c->widget())) return;
        apresReponse(objet_, [objet = objet_, rang = rang_] {
            Control* ici = objet && objet->isWidgetType() ? Control::fromWidget(static_cast<QWidget*>(objet.data())) : nullptr;
            if (ici && ici->isEffectivelyEnabled() && !bloquee(ici->widget())) ici->accessiblePress(rang);
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int rang() const { return rang_; }
    // Whether it shows in its control now.
    bool montree() const
    {
        const Control* c = controle();
        const QWidget* w = c ? c->widget() : nullptr;
        return w && w->rect().intersects(genre_ == Genre::Rangee ? c->accessibleRowRect(rang_) : bouton().place);
    }

private:
    const Control* controle() const
    {
        return objet_ && objet_->isWidgetType() ? Control::fromWidget(static_cast<QWidget*>(objet_.data())) : nullptr;
    }
    Control::AccessibleButton bouton() const
    {
        const Control* c = controle();
        const std::vector<Control::AccessibleButton> l = c ? c->accessibleButtons() : std::vector<Control::AccessibleButton>{};
        return rang_ < int(l.size()) ? l[std::size_t(rang_)] : Control::AccessibleButton{};
    }

    QAccessible::Id parent_;
    QPointer<QObject> objet_;
    Genre genre_;
    int rang_;
};

// The toolkit's own item, with the rule laid over it: the names, the roles of bare client areas, the children
// with the holders left out, the parent past them.
class Item : public QAccessibleInterface,
             public QAccessibleValueInterface,
             public QAccessibleTextInterface,
             public QAccessibleEditableTextInterface,
             public QAccessibleActionInterface,
             public QAccessibleTableInterface {
public:
    Item(QAccessibleInterface* inner, Sorte sorte)
        : inner_(inner), innerId_(QAccessible::uniqueId(inner)), objet_(inner->object()), sorte_(sorte)
    {
        const QAccessible::Role r = inner->role();
        if (auto* vue = qobject_cast<QAbstractItemView*>(inner->object());
            vue && (r == QAccessible::List || r == QAccessible::Tree || r == QAccessible::Table))
            lignes_ = std::make_unique<Lignes>(vue);
    }

    ~Item() override
    {
        for (const auto& [rang, garde] : rangees_)
            if (QAccessible::accessibleInterface(garde.second)) QAccessible::deleteAccessibleInterface(garde.second);
        for (QAccessible::Id id : boutons_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        // The toolkit's item is kept in its cache beside this one, which stands for the object now.
        if (QAccessible::accessibleInterface(innerId_) == inner_)
            QAccessible::deleteAccessibleInterface(innerId_);
    }

    // The toolkit's item may go first when the toolkit empties its cache (the application's end).
    bool isValid() const override { return QAccessible::accessibleInterface(innerId_) == inner_ && inner_->isValid(); }
    QObject* object() const override { return objet_; }
    QWindow* window() const override { return inner_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return inner_->relations(match);
    }
    QAccessibleInterface* focusChild() const override
    {
        // A list's current cell as it is read among the list's children.
        if (QAccessibleInterface* c = celluleCourante()) return c;
        return inner_->focusChild();
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // A list's cell among those it shows (the toolkit's tree would make one more at each asking).
        if (lignes_) {
            for (QAccessible::Id id : ids())
                if (QAccessibleInterface* c = QAccessible::accessibleInterface(id); c && c->rect().contains(x, y))
                    return c;
            return nullptr;
        }
        QAccessibleInterface* c = inner_->childAt(x, y);
        while (c && isFiller(c))
            c = c->childAt(x, y);
        return c;
    }

    QAccessibleInterface* parent() const override
    {
        QAccessibleInterface* p = inner_->parent();
        while (p && isFiller(p))
            p = p->parent();
        return p;
    }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessible::Id>& l = ids();
        if (index < 0 || index >= l.size())
            return nullptr;
        if (QAccessibleInterface* c = QAccessible::accessibleInterface(l[index]))
            return c;
        // Gone since the list was read: read it again.
        generationLue_ = 0;
        const QList<QAccessible::Id>& l2 = ids();
        return l2.size() > index ? QAccessible::accessibleInterface(l2[index]) : nullptr;
    }
    int childCount() const override { return int(ids().size()); }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return c ? ids().indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface*>(c))) : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && sorte_ == Sorte::Fenetre) {
            if (const Window* win = Window::fromWidget(widget())) {
                const QString n = win->accessibleTitle();
                if (!n.isEmpty()) return n;
            }
        }
        // A field's value is its text, as the field gives it.
        if (t == QAccessible::Value && texteTenu()) return texteLu();
        if (t == QAccessible::Value)
            if (const QString v = valeurChoisie(); !v.isNull()) return v;
        if (t == QAccessible::Name && sorte_ == Sorte::Autre)
            if (QString n = inner_->text(t); n.isEmpty()) return nomDePiece();
        if (t == QAccessible::Name) {
            if (const Control* c = controle()) {
                QString n = sorte_ == Sorte::Partie ? c->accessiblePartName(widget()) : c->accessibleName();
                // A pop-up's own item gives its value as its name: its name is its label's, or none.
                if (!n.isEmpty() || inner_->role() == QAccessible::ComboBox)
                    return n;
            }
        }
        return inner_->text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override { inner_->setText(t, text); }
    QRect rect() const override { return inner_->rect(); }

    QAccessible::Role role() const override
    {
        const QAccessible::Role r = inner_->role();
        // A window of ours is a window to the reader (the toolkit sees a bare widget).
        if (sorte_ == Sorte::Fenetre && r == QAccessible::Client) {
            const QWidget* w = widget();
            return w && w->isModal() ? QAccessible::Dialog : QAccessible::Window;
        }
        if (const Control* c = controle(); c && sorte_ == Sorte::Controle) {
            switch (c->accessibleRole()) {
            case Control::AccessibleRole::Widget: break;
            case Control::AccessibleRole::PushButton: return QAccessible::PushButton;
            case Control::AccessibleRole::Switch: return QAccessible::CheckBox;
            case Control::AccessibleRole::RadioButton: return QAccessible::RadioButton;
            case Control::AccessibleRole::PageTab: return QAccessible::PageTab;
            case Control::AccessibleRole::Slider: return QAccessible::Slider;
            case Control::AccessibleRole::PopUp: return QAccessible::ComboBox;
            case Control::AccessibleRole::List: return QAccessible::List;
            }
            if (!c->accessibleButtons().empty()) return QAccessible::Grouping;
        }
        // A radio button whose group the program keeps itself is one still (the toolkit sees a check box).
        if (r == QAccessible::CheckBox && qobject_cast<const QRadioButton*>(objet_.data()))
            return QAccessible::RadioButton;
        if (sorte_ == Sorte::Controle && r == QAccessible::Client) {
            // A bare client area that is a control: a group of the buttons it holds, a drawing area, or a picture
            // where the user acts on nothing.
            const QWidget* w = widget();
            if (w && w->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                return QAccessible::Grouping;
            const Control* c = controle();
            return c && !c->takesInput() ? QAccessible::Graphic : QAccessible::Canvas;
        }
        return r;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = inner_->state();
        // A widget lying wholly outside its window (a holder of data placed beyond its edge) draws nothing there.
        if (const QWidget* w = widget(); w && !w->isWindow() && !s.invisible) {
            const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
            if (!r.intersects(w->window()->rect()))
                s.invisible = s.offscreen = true;
        }
        if (const Control* c = controle(); c && sorte_ == Sorte::Controle) {
            if (const std::optional<bool> ouvert = c->accessibleExpanded()) {
                s.expandable = true;
                s.expanded = *ouvert;
                s.collapsed = !*ouvert;
            }
            const std::optional<bool> on = c->accessibleOn();
            switch (c->accessibleRole()) {
            case Control::AccessibleRole::Switch:
            case Control::AccessibleRole::RadioButton:
                s.checkable = true;
                s.checked = on.value_or(false);
                break;
            case Control::AccessibleRole::PageTab:
                s.selectable = true;
                s.selected = on.value_or(false);
                break;
            default:
                break;
            }
        }
        return s;
    }
    QColor foregroundColor() const override { return inner_->foregroundColor(); }
    QColor backgroundColor() const override { return inner_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // A drawn slider's value, a pop-up's chosen one as its text (the toolkit's gives none when it is closed).
        if (t == QAccessible::ValueInterface && plage())
            return static_cast<QAccessibleValueInterface*>(this);
        // The toolkit's own actions too: a reader's press is ours to refuse or to carry out after its answer.
        if (t == QAccessible::ActionInterface && (plage() || clicDessine() || inner_->interface_cast(t)))
            return static_cast<QAccessibleActionInterface*>(this);
        // A list's table gives its cells as they are read among its children.
        if (t == QAccessible::TableInterface && lignes_ && inner_->tableInterface())
            return static_cast<QAccessibleTableInterface*>(this);
        if (t == QAccessible::TextInterface && !inner_->interface_cast(t) &&
            (role() == QAccessible::ComboBox || !valeurChoisie().isNull()))
            return static_cast<QAccessibleTextInterface*>(this);
        // A control's text as the control gives it, where its widget's counts other characters.
        if (texteTenu() && inner_->interface_cast(t)) {
            if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
            if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return inner_->interface_cast(t);
    }

    // The value of a drawn slider.
    QVariant currentValue() const override { return plage() ? plage()->value : QVariant(); }
    void setCurrentValue(const QVariant& v) override
    {
        const std::optional<Control::AccessibleRange> p = plage();
        if (!p || !v.canConvert<double>()) return;
        if (Control* c = const_cast<Control*>(controle()))
            c->accessibleSetValue(std::clamp(v.toDouble(), p->minimum, p->maximum));
    }
    QVariant maximumValue() const override { return plage() ? plage()->maximum : QVariant(); }
    QVariant minimumValue() const override { return plage() ? plage()->minimum : QVariant(); }
    QVariant minimumStepSize() const override { return plage() ? plage()->step : 1; }

    // A drawn slider's actions: a step up or down, as its arrow keys move it, named in the program's words.
    QStringList actionNames() const override
    {
        QStringList l;
        if (plage()) l << increaseAction() << decreaseAction();
        if (clicDessine()) l << pressAction();
        if (QAccessibleActionInterface* a = inner_->actionInterface())
            for (const QString& n : a->actionNames())
                if (!l.contains(n)) l << n;
        return l;
    }
    QString localizedActionName(const QString& nom) const override
    {
        if (nom == increaseAction()) return actionName(Action::Increase);
        if (nom == decreaseAction()) return actionName(Action::Decrease);
        QAccessibleActionInterface* a = inner_->actionInterface();
        return a ? a->localizedActionName(nom) : QAccessibleActionInterface::localizedActionName(nom);
    }
    QString localizedActionDescription(const QString& nom) const override
    {
        if (nom == increaseAction() || nom == decreaseAction()) return localizedActionName(nom);
        QAccessibleActionInterface* a = inner_->actionInterface();
        return a ? a->localizedActionDescription(nom) : QAccessibleActionInterface::localizedActionDescription(nom);
    }
    void doAction(const QString& nom) override
    {
        if (bloquee(widget())) return;
        const std::optional<Control::AccessibleRange> p = plage();
        if (p && (nom == increaseAction() || nom == decreaseAction())) {
            setCurrentValue(p->value + (nom == increaseAction() ? p->step : -p->step));
            return;
        }
        apresReponse(objet_, [objet = objet_, nom] {
            if (auto* ici = dynamic_cast<Item*>(QAccessible::queryAccessibleInterface(objet)); ici && ici->isValid())
                ici->agir(nom);
        });
    }
    // The press itself, once the reader has its answer.
    void agir(const QString& nom)
    {
        if (bloquee(widget())) return;
        if (nom == pressAction() && clicDessine())
            const_cast<Control*>(controle())->accessibleClick();
        else if (QAbstractButton* b = cliquable(nom))
            b->click();
        else if (QAccessibleActionInterface* a = inner_->actionInterface())
            a->doAction(nom);
    }
    QStringList keyBindingsForAction(const QString& nom) const override
    {
        QAccessibleActionInterface* a = inner_->actionInterface();
        return a ? a->keyBindingsForAction(nom) : QStringList();
    }

    // A pop-up's chosen value, read only; or the text of a control whose widget counts other characters (texteTenu),
    // the widget's own text item's with its positions mapped.
    void selection(int i, int* debut, int* fin) const override
    {
        *debut = *fin = 0;
        if (const Control* c = texteTenu()) {
            texteInterieur()->selection(i, debut, fin);
            *debut = c->accessibleTextPosition(*debut);
            *fin = c->accessibleTextPosition(*fin);
        }
    }
    int selectionCount() const override { return texteTenu() ? texteInterieur()->selectionCount() : 0; }
    void addSelection(int debut, int fin) override
    {
        if (const Control* c = texteTenu())
            texteInterieur()->addSelection(c->accessibleWidgetPosition(debut), c->accessibleWidgetPosition(fin));
    }
    void removeSelection(int i) override
    {
        if (texteTenu()) texteInterieur()->removeSelection(i);
    }
    void setSelection(int i, int debut, int fin) override
    {
        if (const Control* c = texteTenu())
            texteInterieur()->setSelection(i, c->accessibleWidgetPosition(debut), c->accessibleWidgetPosition(fin));
    }
    int cursorPosition() const override
    {
        const Control* c = texteTenu();
        return c ? c->accessibleTextPosition(texteInterieur()->cursorPosition()) : 0;
    }
    void setCursorPosition(int p) override
    {
        if (const Control* c = texteTenu()) texteInterieur()->setCursorPosition(c->accessibleWidgetPosition(p));
    }
    QString text(int debut, int fin) const override
    {
        const QString t = texteLu();
        debut = std::clamp(debut, 0, int(t.size()));
        return t.mid(debut, fin < 0 ? -1 : std::max(0, fin - debut));
    }
    int characterCount() const override { return int(texteLu().size()); }
    QRect characterRect(int o) const override
    {
        const Control* c = texteTenu();
        return c ? texteInterieur()->characterRect(c->accessibleWidgetPosition(o)) : QRect();
    }
    int offsetAtPoint(const QPoint& p) const override
    {
        const Control* c = texteTenu();
        const int o = c ? texteInterieur()->offsetAtPoint(p) : -1;
        return o < 0 ? o : c->accessibleTextPosition(o);
    }
    void scrollToSubstring(int debut, int fin) override
    {
        if (const Control* c = texteTenu())
            texteInterieur()->scrollToSubstring(c->accessibleWidgetPosition(debut), c->accessibleWidgetPosition(fin));
    }
    QString attributes(int o, int* debut, int* fin) const override
    {
        if (const Control* c = texteTenu()) {
            const QString a = texteInterieur()->attributes(c->accessibleWidgetPosition(o), debut, fin);
            *debut = c->accessibleTextPosition(*debut);
            *fin = c->accessibleTextPosition(*fin);
            return a;
        }
        *debut = 0;
        *fin = characterCount();
        return {};
    }
    // Lines as the widget shows them; characters, words and sentences of the text.
    QString textBeforeOffset(int o, QAccessible::TextBoundaryType b, int* debut, int* fin) const override
    {
        if (b != QAccessible::LineBoundary || !texteTenu()) return QAccessibleTextInterface::textBeforeOffset(o, b, debut, fin);
        return ligne(texteTenu()->accessibleWidgetPosition(o), b, debut, fin, &QAccessibleTextInterface::textBeforeOffset);
    }
    QString textAfterOffset(int o, QAccessible::TextBoundaryType b, int* debut, int* fin) const override
    {
        if (b != QAccessible::LineBoundary || !texteTenu()) return QAccessibleTextInterface::textAfterOffset(o, b, debut, fin);
        return ligne(texteTenu()->accessibleWidgetPosition(o), b, debut, fin, &QAccessibleTextInterface::textAfterOffset);
    }
    QString textAtOffset(int o, QAccessible::TextBoundaryType b, int* debut, int* fin) const override
    {
        if (b != QAccessible::LineBoundary || !texteTenu()) return QAccessibleTextInterface::textAtOffset(o, b, debut, fin);
        return ligne(texteTenu()->accessibleWidgetPosition(o), b, debut, fin, &QAccessibleTextInterface::textAtOffset);
    }
    void deleteText(int debut, int fin) override
    {
        if (const Control* c = texteTenu())
            texteEditable()->deleteText(c->accessibleWidgetPosition(debut), c->accessibleWidgetPosition(fin));
    }
    void insertText(int o, const QString& t) override
    {
        if (const Control* c = texteTenu()) texteEditable()->insertText(c->accessibleWidgetPosition(o), t);
    }
    void replaceText(int debut, int fin, const QString& t) override
    {
        if (const Control* c = texteTenu())
            texteEditable()->replaceText(c->accessibleWidgetPosition(debut), c->accessibleWidgetPosition(fin), t);
    }
    void virtual_hook(int id, void* data) override { inner_->virtual_hook(id, data); }

    // A list's table: the toolkit's, its cells those read among the list's children where they show.
    QAccessibleInterface* caption() const override { return inner_->tableInterface()->caption(); }
    QAccessibleInterface* summary() const override { return inner_->tableInterface()->summary(); }
    QAccessibleInterface* cellAt(int rang, int col) const override
    {
        return lignes_->lue(inner_->tableInterface()->cellAt(rang, col), inner_);
    }
    int selectedCellCount() const override { return inner_->tableInterface()->selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> l = inner_->tableInterface()->selectedCells();
        for (QAccessibleInterface*& c : l) c = lignes_->lue(c, inner_);
        return l;
    }
    QString columnDescription(int col) const override { return inner_->tableInterface()->columnDescription(col); }
    QString rowDescription(int rang) const override { return inner_->tableInterface()->rowDescription(rang); }
    int selectedColumnCount() const override { return inner_->tableInterface()->selectedColumnCount(); }
    int selectedRowCount() const override { return inner_->tableInterface()->selectedRowCount(); }
    int columnCount() const override { return inner_->tableInterface()->columnCount(); }
    int rowCount() const override { return inner_->tableInterface()->rowCount(); }
    QList<int> selectedColumns() const override { return inner_->tableInterface()->selectedColumns(); }
    QList<int> selectedRows() const override { return inner_->tableInterface()->selectedRows(); }
    bool isColumnSelected(int col) const override { return inner_->tableInterface()->isColumnSelected(col); }
    bool isRowSelected(int rang) const override { return inner_->tableInterface()->isRowSelected(rang); }
    bool selectRow(int rang) override { return inner_->tableInterface()->selectRow(rang); }
    bool selectColumn(int col) override { return inner_->tableInterface()->selectColumn(col); }
    bool unselectRow(int rang) override { return inner_->tableInterface()->unselectRow(rang); }
    bool unselectColumn(int col) override { return inner_->tableInterface()->unselectColumn(col); }
    void modelChange(QAccessibleTableModelChangeEvent* e) override { inner_->tableInterface()->modelChange(e); }

    // Left out of the tree: a holder, an ornament, or an unnamed control that only holds others (a page panel).
    bool filler() const
    {
        if (sorte_ == Sorte::Support)
            return true;
        if (const Control* c = controle(); c && sorte_ == Sorte::Controle && c->accessibleOrnament())
            return true;
        // A bare area of the toolkit's own inside a window (a text field's viewport, a toolbar's holder).
        if (sorte_ == Sorte::Autre)
            return inner_->role() == QAccessible::Client && inner_->text(QAccessible::Name).isEmpty();
        if (sorte_ != Sorte::Controle || inner_->role() != QAccessible::Client)
            return false;
        const Control* c = controle();
        return c && !c->children().empty() && c->accessibleName().isEmpty();
    }

    // A list's cell shown for its current row, if any.
    QAccessibleInterface* celluleCourante() const
    {
        if (!lignes_) return nullptr;
        lignes_->ids(inner_);
        auto* vue = qobject_cast<QAbstractItemView*>(objet_.data());
        return vue ? lignes_->cellule(vue->currentIndex()) : nullptr;
    }
    bool donnees() const { return lignes_ != nullptr; }
    bool horsFenetre() const { return sorte_ == Sorte::Donnees || sorte_ == Sorte::Bouton; }
    QAccessibleInterface* interieur() const { return inner_; }

private:
    // The control whose text a reader is given as the control gives it, if this item is of one.
    const Control* texteTenu() const
    {
        const Control* c = sorte_ == Sorte::Controle ? controle() : nullptr;
        return c && c->accessibleTextMapped() && inner_->interface_cast(QAccessible::TextInterface) ? c : nullptr;
    }
    QAccessibleTextInterface* texteInterieur() const { return inner_->textInterface(); }
    QAccessibleEditableTextInterface* texteEditable() const { return inner_->editableTextInterface(); }
    QString texteLu() const
    {
        const Control* c = texteTenu();
        return c ? c->accessibleText() : valeurChoisie();
    }
    using Limites = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    // The widget's line about its position `o`, the bounds mapped to the text's.
    QString ligne(int o, QAccessible::TextBoundaryType b, int* debut, int* fin, Limites limites) const
    {
        const Control* c = texteTenu();
        (texteInterieur()->*limites)(o, b, debut, fin);
        if (*debut < 0 || *fin < 0) return {};
        *debut = c->accessibleTextPosition(*debut);
        *fin = c->accessibleTextPosition(*fin);
        return text(*debut, *fin);
    }

    QWidget* widget() const
    {
        QObject* o = inner_->object();
        return o && o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
    }

    // A piece of the toolkit's inside a window of the program's that has no name of its own: a scroll bar by
    // what it scrolls (the control it lies in), the tool bar's button for the items it has no room for.
    QString nomDePiece() const
    {
        const QWidget* w = widget();
        if (const auto* barre = qobject_cast<const QScrollBar*>(w)) {
            for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
                if (const Control* c = Control::fromWidget(p)) return scrollBarName(barre->orientation(), c->accessibleName());
            return {};
        }
        if (w && w->objectName() == QLatin1String("qt_toolbar_ext_button")) return partName(Part::ToolBarMore);
        return {};
    }

    // The toolkit's button whose press or toggle by a reader is its click, now: the toolkit toggles a checkable
    // one without its click (the program's handler never runs, and the next click undoes the toggle) and clicks
    // one pressed a moment later (past the keys typed since). Null where its press opens a menu, the toolkit's
    // own to do.
    QAbstractButton* cliquable(const QString& nom) const
    {
        if (nom != pressAction() && nom != toggleAction()) return nullptr;
        auto* b = qobject_cast<QAbstractButton*>(objet_.data());
        if (!b || !b->isEnabled()) return nullptr;
        if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) return nullptr;
        if (auto* t = qobject_cast<QToolButton*>(b); t && t->menu()) return nullptr;
        return b;
    }

    // Whether it is a button or a switch the control draws itself, which a reader presses as a click on it (the
    // toolkit's buttons have a press of their own).
    bool clicDessine() const
    {
        const Control* c = sorte_ == Sorte::Controle ? controle() : nullptr;
        if (!c) return false;
        const Control::AccessibleRole r = c->accessibleRole();
        if (r != Control::AccessibleRole::PushButton && r != Control::AccessibleRole::Switch) return false;
        QAccessibleActionInterface* a = inner_->actionInterface();
        return !a || !a->actionNames().contains(pressAction());
    }

    std::optional<Control::AccessibleRange> plage() const
    {
        const Control* c = sorte_ == Sorte::Controle ? controle() : nullptr;
        return c ? c->accessibleRange() : std::nullopt;
    }

    // A pop-up's chosen value (null for what is no pop-up).
    QString valeurChoisie() const
    {
        const Control* c = sorte_ == Sorte::Controle ? controle() : nullptr;
        if (c && c->accessibleRole() == Control::AccessibleRole::PopUp) return c->accessibleValue();
        // A switch of more faces than on and off: the face it shows.
        if (c && c->accessibleRole() == Control::AccessibleRole::Switch)
            if (QString face = c->accessibleValue(); !face.isEmpty()) return face;
        if (inner_->role() == QAccessible::ComboBox) {
            // A row shown as a glyph is read by the words its pop-up gives it.
            if (c)
                if (QString mots = c->accessibleValue(); !mots.isEmpty()) return mots;
            const QString v = inner_->text(QAccessible::Value);
            return v.isNull() ? QStringLiteral("") : v;
        }
        return {};
    }

    const Control* controle() const
    {
        const QWidget* w = widget();
        if (!w)
            return nullptr;
        if (sorte_ == Sorte::Controle)
            return Control::fromWidget(w);
        if (sorte_ == Sorte::Partie)
            return Control::fromWidget(w->parentWidget());
        return nullptr;
    }

    // The children's ids, read again once the widgets moved (the toolkit's own items read every child widget
    // for each child asked for: a reader's walk of a window child by child would read them all many times).
    const QList<QAccessible::Id>& ids() const
    {
        if (lignes_) return lignes_->ids(inner_);
        const Control* c = sorte_ == Sorte::Controle ? controle() : nullptr;
        auto* soi = const_cast<Item*>(this);
        if (c && c->accessibleRole() == Control::AccessibleRole::List) {
            // The rows shown, each kept while it shows the same row, let go once it no longer does: a list of
            // thousands of rows has items for the few in sight. A reader is told of those that come and go after
            // its first reading (the toolkit's bridge tells it nothing of a list's rows read anew).
            const QRect cadre = c->widget() ? c->widget()->rect() : QRect();
            std::map<int, std::pair<QString, QAccessible::Id>> gardees;
            std::vector<QAccessible::Id> venues;
            ids_.clear();
            for (int k = 0, n = c->accessibleRowCount(); k < n; ++k) {
                if (!cadre.intersects(c->accessibleRowRect(k))) continue;
                const QString texte = c->accessibleRowText(k);
                QAccessible::Id id = 0;
                if (auto it = rangees_.find(k); it != rangees_.end() && it->second.first == texte &&
                                                QAccessible::accessibleInterface(it->second.second)) {
                    id = it->second.second;
                    rangees_.erase(it);
                } else {
                    id = QAccessible::registerAccessibleInterface(
                        new Piece(QAccessible::uniqueId(soi), objet_, Piece::Genre::Rangee, k));
                    venues.push_back(id);
                }
                gardees.emplace(k, std::pair(texte, id));
                ids_.push_back(id);
            }
            std::vector<QAccessible::Id> parties;
            for (const auto& [rang, garde] : rangees_)
                if (QAccessible::accessibleInterface(garde.second)) parties.push_back(garde.second);
            rangees_ = std::move(gardees);
            const bool dire = rangeesLues_ && QAccessible::isActive();
            rangeesLues_ = true;
            // Told once the list is read, which the bridge reads again for each.
            const QList<QAccessible::Id> lues = ids_;
            for (QAccessible::Id id : parties) {
                if (dire) {
                    QAccessibleEvent e(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
                    QAccessible::updateAccessibility(&e);
                }
                if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
            }
            for (QAccessible::Id id : venues)
                if (QAccessibleInterface* i = dire ? QAccessible::accessibleInterface(id) : nullptr) {
                    QAccessibleEvent e(i, QAccessible::ObjectCreated);
                    QAccessible::updateAccessibility(&e);
                }
            ids_ = lues;
            return ids_;
        }
        if (const int n = c ? int(c->accessibleButtons().size()) : 0; n > 0) {
            while (int(boutons_.size()) < n)
                boutons_.push_back(QAccessible::registerAccessibleInterface(
                    new Piece(QAccessible::uniqueId(soi), objet_, Piece::Genre::Bouton, int(boutons_.size()))));
            ids_ = QList<QAccessible::Id>(boutons_.begin(), boutons_.begin() + n);
            return ids_;
        }
        if (generationLue_ != generation || sorte_ == Sorte::Application) {
            ids_.clear();
            for (QAccessibleInterface* c : enfants())
                ids_.push_back(QAccessible::uniqueId(c));
            generationLue_ = generation;
        }
        return ids_;
    }

    QList<QAccessibleInterface*> enfants() const
    {
        QList<QAccessibleInterface*> l;
        const int n = inner_->childCount();
        for (int i = 0; i < n; ++i) {
            QAccessibleInterface* c = inner_->child(i);
            if (!c)
                continue;
            if (auto* item = dynamic_cast<Item*>(c); item && item->filler()) {
                // Its children listed at once (child by child, each would list them all again).
                l += item->enfants();
            } else {
                l.push_back(c);
            }
        }
        if (sorte_ == Sorte::Application)
            l += menusAuPointeur();
        return l;
    }

    // The menus shown at the pointer: those reached through no bar or menu shown.
    static QList<QAccessibleInterface*> menusAuPointeur()
    {
        QList<QAccessibleInterface*> l;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* m = qobject_cast<QMenu*>(w);
            if (!m || !m->isVisible())
                continue;
            bool atteint = false;
            for (QObject* o : m->menuAction()->associatedObjects())
                if ((qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) && static_cast<QWidget*>(o)->isVisible())
                    atteint = true;
            if (!atteint)
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(m))
                    l.push_back(i);
        }
        return l;
    }

    mutable QList<QAccessible::Id> ids_;
    mutable std::map<int, std::pair<QString, QAccessible::Id>> rangees_;  // by row: its text, its item
    mutable bool rangeesLues_ = false;
    mutable std::vector<QAccessible::Id> boutons_;
    mutable quint64 generationLue_ = 0;
    std::unique_ptr<Lignes> lignes_;
    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
    QPointer<QObject> objet_;
    Sorte sorte_;
};

// A button made alone, then put into one of the toolkit's dialogs (a message box makes its buttons so): the item
// the toolkit made of it while it was a window of its own goes, and the rule's is made when next asked.
void reprendreBouton(QWidget* w)
{
    if (!qobject_cast<QAbstractButton*>(w) || w->isWindow() || Window::fromWidget(w->window()) || Control::fromWidget(w))
        return;
    QObject* avant = enFabrication;
    enFabrication = w;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    enFabrication = avant;
    if (i && !dynamic_cast<Item*>(i)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

// The program's menu item `a` stands for, in the program's bar (null for a menu of the toolkit's own).
MenuItem* elementDe(const QAction* a)
{
    MenuBar* barre = Window::programMenuBar();
    MenuItem* trouve = nullptr;
    if (barre)
        barre->forEach([&](MenuItem& m) {
            if (!trouve && m.action() == a) trouve = &m;
        });
    return trouve;
}

// A menu item, the toolkit's, whose press by a reader does what the item's key does: once the reader has its
// answer (the command may ask its own questions); while a modal window is up, refused as a click is, but for the
// items whose key is heard over every window (the quit, the project's close), which close the toolkit's dialogs
// up and run once their loops have returned.
class Entree : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Entree(QAccessibleInterface* inner, QAction* action, QWidget* menu)
        : inner_(inner), innerId_(QAccessible::uniqueId(inner)), action_(action), menu_(menu)
    {
    }
    ~Entree() override
    {
        if (QAccessible::accessibleInterface(innerId_) == inner_) QAccessible::deleteAccessibleInterface(innerId_);
    }

    bool isValid() const override { return action_ && QAccessible::accessibleInterface(innerId_) == inner_ && inner_->isValid(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return inner_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return inner_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return inner_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return inner_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return inner_->parent(); }
    QAccessibleInterface* child(int index) const override { return inner_->child(index); }
    int childCount() const override { return inner_->childCount(); }
    int indexOfChild(const QAccessibleInterface* c) const override { return inner_->indexOfChild(c); }
    QString text(QAccessible::Text t) const override { return inner_->text(t); }
    void setText(QAccessible::Text t, const QString& texte) override { inner_->setText(t, texte); }
    QRect rect() const override { return inner_->rect(); }
    QAccessible::Role role() const override { return inner_->role(); }
    QAccessible::State state() const override { return inner_->state(); }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : inner_->interface_cast(t);
    }

    QStringList actionNames() const override
    {
        QAccessibleActionInterface* a = inner_->actionInterface();
        return a ? a->actionNames() : QStringList();
    }
    QString localizedActionName(const QString& nom) const override
    {
        QAccessibleActionInterface* a = inner_->actionInterface();
        return a ? a->localizedActionName(nom) : QAccessibleActionInterface::localizedActionName(nom);
    }
    QString localizedActionDescription(const QString& nom) const override
    {
        QAccessibleActionInterface* a = inner_->actionInterface();
        return a ? a->localizedActionDescription(nom) : QAccessibleActionInterface::localizedActionDescription(nom);
    }
    QStringList keyBindingsForAction(const QString& nom) const override
    {
        QAccessibleActionInterface* a = inner_->actionInterface();
        return a ? a->keyBindingsForAction(nom) : QStringList();
    }
    void doAction(const QString& nom) override
    {
        if (!action_ || !action_->isEnabled()) return;
        if (menuBloque(menu_)) {
            const MenuItem* m = nom == pressAction() ? elementDe(action_) : nullptr;
            if (!m || !m->OverEveryWindow() || !MenuBar::usable(*m)) return;
            // As its key over a dialog: the dialogs go, then the item is chosen (looked up again then).
            const auto choisir = [action = action_] {
                Keyboard::endHolds();
                if (action && action->isEnabled()) action->trigger();
            };
            if (!closeDialogsThen(choisir)) apresReponse(action_, choisir);
            return;
        }
        apresReponse(action_, [objet = action_, nom] {
            auto* ici = dynamic_cast<Entree*>(QAccessible::queryAccessibleInterface(objet));
            if (!ici || !ici->isValid() || menuBloque(ici->menu_)) return;
            if (QAccessibleActionInterface* a = ici->inner_->actionInterface()) a->doAction(nom);
        });
    }

private:
    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
    QPointer<QAction> action_;
    QPointer<QWidget> menu_;
};

// A menu item's: the toolkit's own made by the menu it is read in (the first that holds it, one that shows
// first), with the reader's press laid over it.
QAccessibleInterface* entree(QAction* action)
{
    QWidget* menu = nullptr;
    for (QObject* o : action->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o); w && (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)))
            if (!menu || (!menu->isVisible() && w->isVisible())) menu = w;
    const int rang = menu ? int(menu->actions().indexOf(action)) : -1;
    if (rang < 0) return nullptr;
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(menu);
    if (auto* item = dynamic_cast<Item*>(parent)) parent = item->interieur();
    if (!parent) return nullptr;
    QObject* avant = enFabrication;
    enFabrication = action;
    QAccessibleInterface* inner = parent->child(rang);
    enFabrication = avant;
    if (!inner || inner->object() != action) return nullptr;
    return new Entree(inner, action, menu);
}

QAccessibleInterface* fabrique(const QString&, QObject* o)
{
    if (!o || o == enFabrication)
        return nullptr;
    Sorte sorte;
    if (o == qApp) {
        sorte = Sorte::Application;
    } else if (auto* action = qobject_cast<QAction*>(o)) {
        return entree(action);
    } else if (!o->isWidgetType()) {
        return nullptr;
    } else {
        auto* w = static_cast<QWidget*>(o);
        if (Control::fromWidget(w))
            sorte = Sorte::Controle;
        else if (const Control* c = Control::fromWidget(w->parentWidget()); c && !c->accessiblePartName(w).isEmpty())
            sorte = Sorte::Partie;
        else if (qobject_cast<QAbstractItemView*>(w) && !Window::fromWidget(w->window()))
            sorte = Sorte::Donnees;  // a pop-up's list, in the toolkit's own window
        else if (qobject_cast<QAbstractButton*>(w) && !w->isWindow() && !Window::fromWidget(w->window()))
            sorte = Sorte::Bouton;  // a button of the toolkit's own dialog: a reader's press of it is a click too
        else if (w->isWindow()) {
            const Window* win = Window::fromWidget(w);
            if (!win || win->widget() != w)
                return nullptr;  // the toolkit's: a widget not yet in a window of ours keeps it until `adopt`
            sorte = Sorte::Fenetre;
        } else if (holder(w))
            sorte = Sorte::Support;
        else if (const Window* win = Window::fromWidget(w->window()); win && win->widget() == w->window())
            sorte = Sorte::Autre;
        else
            return nullptr;  // the toolkit's: a widget not yet in a window of ours keeps it until `adopt`
    }
    QObject* avant = enFabrication;
    enFabrication = o;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(o);
    enFabrication = avant;
    if (!inner)
        return nullptr;
    return new Item(inner, sorte);
}

// The toolkit's lists tell of their current and chosen cells by the place of each among all their rows: told
// here of the cell shown (or of the list, its row not shown), as its item numbers them.
// A control opened or closed (a disclosure triangle) told to the desktop's bus: the toolkit's bridge sends no
// state change but the checked, active, enabled and focused ones, so a reader would never hear the flip. Sent as
// the bridge sends its own, from the item's object on the bus.
void direOuverture(QPlatformAccessibility* plateforme, QAccessibleInterface* i)
{
    auto* pont = dynamic_cast<QSpiAccessibleBridge*>(plateforme);
    if (!pont || !i || !i->isValid()) return;
    QDBusMessage m = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(i)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    m.setArguments({QStringLiteral("expanded"), i->state().expanded ? 1 : 0, 0,
                    QVariant::fromValue(QDBusVariant(QVariant(0))), QVariant::fromValue(QVariantMap())});
    pont->dBusConnection().send(m);
}

bool textEvent(QAccessible::Event t)
{
    return t == QAccessible::TextCaretMoved || t == QAccessible::TextSelectionChanged || t == QAccessible::TextInserted ||
           t == QAccessible::TextRemoved || t == QAccessible::TextUpdated;
}

// A change of the text of a control whose widget counts other characters, told with the text's positions and
// characters. Told as it happens, the widget's positions before the change are mapped as they stood.
void ditTexte(QPlatformAccessibility* plateforme, const Control& c, QAccessibleEvent* e)
{
    QObject* o = e->object();
    const auto texte = [&](int p) { return c.accessibleTextPosition(p); };
    // As many characters of the text as the widget had from `p`, `n` of its own.
    const auto otes = [&](int p, qsizetype n) { return QString(texte(p + int(n)) - texte(p), QLatin1Char(' ')); };
    switch (e->type()) {
    case QAccessible::TextCaretMoved: {
        QAccessibleTextCursorEvent dit(o, texte(static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition()));
        plateforme->notifyAccessibilityUpdate(&dit);
        return;
    }
    case QAccessible::TextSelectionChanged: {
        auto* s = static_cast<QAccessibleTextSelectionEvent*>(e);
        QAccessibleTextSelectionEvent dit(o, texte(s->selectionStart()), texte(s->selectionEnd()));
        dit.setCursorPosition(texte(s->cursorPosition()));
        plateforme->notifyAccessibilityUpdate(&dit);
        return;
    }
    case QAccessible::TextInserted: {
        auto* i = static_cast<QAccessibleTextInsertEvent*>(e);
        QAccessibleTextInsertEvent dit(o, texte(i->changePosition()),
                                       c.accessibleWidgetText(i->changePosition(), i->textInserted()));
        plateforme->notifyAccessibilityUpdate(&dit);
        return;
    }
    case QAccessible::TextRemoved: {
        auto* r = static_cast<QAccessibleTextRemoveEvent*>(e);
        QAccessibleTextRemoveEvent dit(o, texte(r->changePosition()), otes(r->changePosition(), r->textRemoved().size()));
        plateforme->notifyAccessibilityUpdate(&dit);
        return;
    }
    case QAccessible::TextUpdated: {
        auto* u = static_cast<QAccessibleTextUpdateEvent*>(e);
        QAccessibleTextUpdateEvent dit(o, texte(u->changePosition()), otes(u->changePosition(), u->textRemoved().size()),
                                       c.accessibleWidgetText(u->changePosition(), u->textInserted()));
        plateforme->notifyAccessibilityUpdate(&dit);
        return;
    }
    default:
        plateforme->notifyAccessibilityUpdate(e);
    }
}

void miseAJour(QAccessibleEvent* e)
{
    if (!QAccessible::isActive()) return;
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* plateforme = integration ? integration->accessibility() : nullptr;
    if (!plateforme) return;
    const QAccessible::Event t = e->type();
    if (const Control* c = textEvent(t) ? Control::fromWidget(qobject_cast<QWidget*>(e->object())) : nullptr;
        c && c->accessibleTextMapped()) {
        ditTexte(plateforme, *c, e);
        return;
    }
    if (t == QAccessible::StateChanged) {
        const QAccessible::State change = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates();
        if (change.expanded || change.collapsed) direOuverture(plateforme, e->accessibleInterface());
    }
    if (auto* vue = qobject_cast<QAbstractItemView*>(e->object());
        vue && e->child() >= 0 &&
        (t == QAccessible::Focus || t == QAccessible::Selection || t == QAccessible::SelectionAdd ||
         t == QAccessible::SelectionRemove)) {
        if (auto* item = dynamic_cast<Item*>(QAccessible::queryAccessibleInterface(vue)); item && item->donnees()) {
            QAccessibleInterface* cellule = t == QAccessible::Focus ? item->celluleCourante() : nullptr;
            QAccessibleEvent dit(cellule ? cellule : item, t);
            plateforme->notifyAccessibilityUpdate(&dit);
            return;
        }
    }
    plateforme->notifyAccessibilityUpdate(e);
}

}  // namespace

std::function<QString(Action)> ActionName;
std::function<QString(Part)> PartName;

QString partName(Part p)
{
    if (PartName)
        if (QString n = PartName(p); !n.isEmpty()) return n;
    switch (p) {
    case Part::VerticalScrollBar: return QStringLiteral("%1 (vertical scroll)");
    case Part::HorizontalScrollBar: return QStringLiteral("%1 (horizontal scroll)");
    case Part::ToolBarMore: return QStringLiteral("More tools");
    case Part::BoxAnswers: return QStringLiteral("Answers");
    }
    return {};
}

QString scrollBarName(Qt::Orientation bar, const QString& scrolled)
{
    if (scrolled.isEmpty()) return {};
    return partName(bar == Qt::Vertical ? Part::VerticalScrollBar : Part::HorizontalScrollBar).arg(scrolled);
}

QString actionName(Action a)
{
    if (ActionName)
        if (QString n = ActionName(a); !n.isEmpty()) return n;
    return a == Action::Increase ? QCoreApplication::translate("QAccessibleActionInterface", "Increase")
                                 : QCoreApplication::translate("QAccessibleActionInterface", "Decrease");
}

void install()
{
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    QAccessible::installFactory(fabrique);
    QAccessible::installUpdateHandler(miseAJour);
    if (qApp)
        qApp->installEventFilter(new Veilleur(qApp));
}

void adopt(QWidget* w)
{
    if (!w)
        return;
    QList<QWidget*> l = w->findChildren<QWidget*>();
    l.prepend(w);
    QObject* avant = enFabrication;
    for (QWidget* c : l) {
        // Asked with the rule standing aside: what is there is the toolkit's (made now where there was none),
        // and goes; the widget's kind is read when a reader first asks, once the window is built.
        enFabrication = c;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c);
        enFabrication = avant;
        // A list's made before it was in the window (as a pop-up's list) goes too: it is its control's now.
        if (auto* item = dynamic_cast<Item*>(i); i && (!item || item->horsFenetre()))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    }
}

void tellRows(QWidget* list, bool scrolled, bool chosenMoved, bool outlineMoved)
{
    QAccessibleInterface* l = list ? QAccessible::queryAccessibleInterface(list) : nullptr;
    const Control* c = Control::fromWidget(list);
    if (!l || !c) return;
    if (scrolled) {
        // Its items are read again: those scrolled in come, those scrolled out go, each told as it does.
        QAccessibleEvent e(l, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&e);
        l->childCount();
    }
    const int choisie = c->accessibleChosenRow(), soulignee = c->accessibleOutlinedRow();
    const bool clavier = c->hasFocus();
    const auto dire = [&](int rang, QAccessible::Event t) {
        for (int k = 0, n = l->childCount(); k < n; ++k) {
            auto* p = dynamic_cast<Piece*>(l->child(k));
            if (!p || p->rang() != rang) continue;
            QAccessibleEvent e(p, t);
            QAccessible::updateAccessibility(&e);
            return;
        }
    };
    const bool focus = clavier && outlineMoved;
    // The outlined row told as focused stands for the chosen one too where they are the same row.
    if (chosenMoved && !(focus && soulignee == choisie)) dire(choisie, QAccessible::Selection);
    if (focus) dire(soulignee, QAccessible::Focus);
}

bool isFiller(QAccessibleInterface* i)
{
    auto* item = dynamic_cast<Item*>(i);
    return item && item->filler();
}

}  // namespace fw::accessibility
