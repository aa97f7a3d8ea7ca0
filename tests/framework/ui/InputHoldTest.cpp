// A reader's press is the user's, in the order the user made it: the keys the window system delivers right after
// a reader pressed a box's button wait for the press, then reach the window the box leaves (never the box); a
// press that opens a box hands them to that box; a press refused or whose button went hands them on all the
// same, once each. And a reader's toggle of a checkable button is its click: the program's handler runs and the
// state follows, so the next click undoes it; a reader's toggle of a list's row is a click on that row.

#include "ControlTestKit.h"

#include "framework/ui/BevelButton.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/EditField.h"
#include "framework/ui/InputHold.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Toolbar.h"

#include <QAbstractButton>
#include <QDialog>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeView>
#include <QTableView>
#include <QStandardItemModel>
#include <QListView>
#include <qpa/qwindowsysteminterface.h>

#include <memory>
#include <vector>

namespace {

using uitest::UiControls;
using namespace std::chrono_literals;

// The key presses each widget receives, and the text of each, in order.
struct Frappes : QObject {
    QString suite;
    int presses = 0;
    QObject* cible;
    explicit Frappes(QObject* c) : cible(c) { qApp->installEventFilter(this); }
    ~Frappes() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == cible && e->type() == QEvent::KeyPress) {
            ++presses;
            suite += static_cast<QKeyEvent*>(e)->text();
        }
        return false;
    }
};

// A key pressed and let go as the window system delivers it, to the window it had the keyboard: taken in before
// the event loop's next turn, as the X server's input comes in before a press carried out at that turn.
void taperDeSuite(QWindow* w, int touche, const QString& texte)
{
    QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyRelease, touche, Qt::NoModifier, texte);
    QWindowSystemInterface::flushWindowSystemEvents();
}

QAccessibleActionInterface* actions(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->actionInterface() : nullptr;
}

QAbstractButton* boutonNomme(QMessageBox* b, const QString& nom)
{
    for (QAbstractButton* c : b->buttons())
        if (c->text().remove(QLatin1Char('&')) == nom) return c;
    return nullptr;
}

class ReaderPresses : public UiControls {
protected:
    void SetUp() override
    {
        // The boxes are shown and answered as the user answers them.
        fw::DialogService::setTestMode(false);
        UiControls::SetUp();
        champ = std::make_unique<fw::EditField>(*window, "Champ");
        champ->setBounds(10, 10, 200, 22);
        window->widget()->activateWindow();
        champ->widget()->setFocus();
        ASSERT_TRUE(orvtest::runUntil([&] { return champ->widget()->hasFocus(); }));
    }
    void TearDown() override
    {
        EXPECT_EQ(fw::InputHold::held(), 0) << "input left held";
        champ.reset();
        UiControls::TearDown();
        fw::DialogService::setTestMode(std::nullopt);
    }
    std::unique_ptr<fw::EditField> champ;
};

// Each box × each of its buttons pressed by a reader × a key typed at once: the box gives the button the reader
// pressed, and the key reaches the field of the window under it.
TEST_F(ReaderPresses, TheBoxGivesTheButtonTheReaderPressedAndTheKeyReachesTheWindowItLeaves)
{
    struct Cas {
        int boutons;
        const char* presse;
        int code;
    };
    const Cas cas[] = {{1, "OK", 1}, {1, "Cancel", 2}, {3, "Yes", 6}, {3, "No", 7}, {3, "Cancel", 2}, {4, "No", 7}};
    struct Touche {
        int touche;
        const char* texte;
    };
    const Touche touches[] = {{Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}, {Qt::Key_X, "x"}};
    for (const Cas& c : cas)
        for (const Touche& t : touches) {
            SCOPED_TRACE(QStringLiteral("%1 of box %2, key %3").arg(c.presse).arg(c.boutons).arg(t.touche).toStdString());
            Frappes auChamp(champ->widget());
            auto dansLaBoite = std::make_shared<int>(0);
            orvtest::quand([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                           [&c, &t, dansLaBoite] {
                               auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               auto* frappes = new Frappes(b->focusWidget() ? b->focusWidget() : b);
                               QObject::connect(b, &QObject::destroyed, [frappes, dansLaBoite] {
                                   *dansLaBoite = frappes->presses;
                                   delete frappes;
                               });
                               QAbstractButton* bouton = boutonNomme(b, QString::fromLatin1(c.presse));
                               QAccessibleActionInterface* a = bouton ? actions(bouton) : nullptr;
                               ASSERT_TRUE(a);
                               a->doAction(QAccessibleActionInterface::pressAction());
                               taperDeSuite(b->windowHandle(), t.touche, QString::fromLatin1(t.texte));
                           });
            EXPECT_EQ(fw::MsgBox(QStringLiteral("Supprimer le calque « motifs » ?"), c.boutons, QStringLiteral("Calques")), c.code);
            EXPECT_TRUE(orvtest::runUntil([&] { return auChamp.presses == 1; }, 5s)) << auChamp.presses << " key(s) in the field";
            QCoreApplication::processEvents();
            EXPECT_EQ(auChamp.presses, 1);
            EXPECT_EQ(*dansLaBoite, 0) << "the key reached the box";
            if (t.touche != Qt::Key_Return) {
                EXPECT_EQ(champ->Text(), QString::fromLatin1(t.texte));
            }
            champ->setText(QString());
        }
}

// A click made at once after the reader pressed a box's button, where the box stood: it reaches what lies there
// once the box has gone, the window's button under it, never the box.
TEST_F(ReaderPresses, AClickMadeAtOnceAfterTheReadersPressReachesTheWindowTheBoxLeaves)
{
    fw::PushButton dessous(*window, "Dessous");
    dessous.setBounds(10, 40, 80, 22);
    int clics = 0;
    dessous.Action = [&clics] { ++clics; };
    orvtest::quand([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                   [&] {
                       auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                       // The window's button lies under the middle of the box.
                       const QPoint milieu = b->mapToGlobal(b->rect().center());
                       const QPoint ici = window->widget()->mapFromGlobal(milieu);
                       dessous.setBounds(ici.x() - 40, ici.y() - 11, 80, 22);
                       QAccessibleActionInterface* a = actions(boutonNomme(b, QStringLiteral("Cancel")));
                       ASSERT_TRUE(a);
                       a->doAction(QAccessibleActionInterface::pressAction());
                       QWindow* w = b->windowHandle();
                       const QPointF local = w->mapFromGlobal(QPointF(milieu));
                       QWindowSystemInterface::handleMouseEvent(w, local, QPointF(milieu), Qt::LeftButton, Qt::LeftButton,
                                                                QEvent::MouseButtonPress);
                       QWindowSystemInterface::handleMouseEvent(w, local, QPointF(milieu), Qt::NoButton, Qt::LeftButton,
                                                                QEvent::MouseButtonRelease);
                       QWindowSystemInterface::flushWindowSystemEvents();
                   });
    EXPECT_EQ(fw::MsgBox(QStringLiteral("Supprimer le calque « motifs » ?"), 1, QStringLiteral("Calques")), 2);
    EXPECT_TRUE(orvtest::runUntil([&] { return clics == 1; }, 5s)) << clics << " click(s) on the window's button";
}

// A reader's press that opens a box: the keys typed at once go to that box (its default answers it), none to the
// window under it.
TEST_F(ReaderPresses, AKeyTypedAtOnceAfterAPressThatOpensABoxReachesThatBox)
{
    fw::PushButton ouvre(*window, "Ouvre");
    ouvre.setBounds(10, 40, 80, 22);
    int code = 0;
    ouvre.Action = [&code] { code = fw::MsgBox(QStringLiteral("Encore ?"), 4, QString()); };
    Frappes auChamp(champ->widget());
    QAccessibleActionInterface* a = actions(ouvre.widget());
    ASSERT_TRUE(a);
    a->doAction(QAccessibleActionInterface::pressAction());
    taperDeSuite(window->widget()->windowHandle(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(orvtest::runUntil([&] { return code != 0; }, 5s));
    EXPECT_EQ(code, 6);
    EXPECT_EQ(auChamp.presses, 0);
}

// A press refused as it comes to be carried out (a modal window came over), one whose button went first, and
// several in a row: the keys held meanwhile reach the window in front once each, in the order typed.
TEST_F(ReaderPresses, TheKeysHeldForAPressRefusedGoneOrFollowedByOthersAreHandedOnOnceEachInOrder)
{
    QString journal;
    {
        // Gone before it was carried out.
        auto parti = std::make_unique<fw::PushButton>(*window, "Parti");
        parti->setBounds(10, 40, 80, 22);
        parti->Action = [&journal] { journal += QLatin1Char('P'); };
        Frappes auChamp(champ->widget());
        actions(parti->widget())->doAction(QAccessibleActionInterface::pressAction());
        taperDeSuite(window->widget()->windowHandle(), Qt::Key_A, QStringLiteral("a"));
        parti.reset();
        EXPECT_TRUE(orvtest::runUntil([&] { return auChamp.presses == 1; }, 5s));
        QCoreApplication::processEvents();
        EXPECT_EQ(auChamp.suite, QStringLiteral("a"));
        EXPECT_TRUE(journal.isEmpty());
        champ->setText(QString());
    }
    {
        // Two presses in a row, a key typed after each.
        fw::PushButton un(*window, "Un"), deux(*window, "Deux");
        un.setBounds(10, 40, 80, 22);
        deux.setBounds(100, 40, 80, 22);
        un.Action = [&journal] { journal += QLatin1Char('1'); };
        deux.Action = [&journal] { journal += QLatin1Char('2'); };
        Frappes auChamp(champ->widget());
        QWindow* fenetre = window->widget()->windowHandle();
        actions(un.widget())->doAction(QAccessibleActionInterface::pressAction());
        taperDeSuite(fenetre, Qt::Key_B, QStringLiteral("b"));
        actions(deux.widget())->doAction(QAccessibleActionInterface::pressAction());
        taperDeSuite(fenetre, Qt::Key_C, QStringLiteral("c"));
        EXPECT_TRUE(orvtest::runUntil([&] { return auChamp.presses == 2; }, 5s));
        QCoreApplication::processEvents();
        EXPECT_EQ(journal, QStringLiteral("12"));
        EXPECT_EQ(auChamp.suite, QStringLiteral("bc"));
        EXPECT_EQ(champ->Text(), QStringLiteral("bc"));
    }
    {
        // Refused: a modal window came over before the press was carried out; the key reaches that window.
        journal.clear();
        fw::PushButton refuse(*window, "Refusé");
        refuse.setBounds(10, 70, 80, 22);
        refuse.Action = [&journal] { journal += QLatin1Char('R'); };
        actions(refuse.widget())->doAction(QAccessibleActionInterface::pressAction());
        taperDeSuite(window->widget()->windowHandle(), Qt::Key_D, QStringLiteral("d"));
        QWidget modale;
        modale.setWindowModality(Qt::ApplicationModal);
        modale.resize(100, 60);
        modale.show();
        Frappes auChamp(champ->widget()), aLaModale(&modale);
        EXPECT_TRUE(orvtest::runUntil([&] { return aLaModale.presses + auChamp.presses > 0; }, 5s));
        QCoreApplication::processEvents();
        EXPECT_TRUE(journal.isEmpty()) << "carried out under a modal window";
        EXPECT_EQ(aLaModale.presses, 1);
        EXPECT_EQ(auChamp.presses, 0);
    }
}

// A reader's toggle (or press) of the toolkit's checkable buttons is their click: the handler runs once, the state
// follows, and the next click flips it back.
TEST_F(ReaderPresses, AReadersToggleOfACheckableButtonIsItsClick)
{
    fw::BevelButton bascule(*window, "Bascule");
    bascule.setBounds(10, 40, 80, 22);
    bascule.setButtonType(fw::BevelButton::TypeToggle);
    int actionsBascule = 0;
    bascule.Action = [&] { ++actionsBascule; };
    fw::CheckBox case_(*window, "Case");
    case_.setBounds(10, 70, 120, 22);
    int actionsCase = 0;
    case_.Action = [&] { ++actionsCase; };
    struct Cas {
        const char* quoi;
        QWidget* widget;
        std::function<bool()> coche;
        int* actions;
        QPoint clic;
    };
    const Cas cas[] = {
        {"a toggling bevel button", bascule.widget(), [&] { return bascule.Value(); }, &actionsBascule, QPoint(40, 11)},
        {"a check box", case_.widget(), [&] { return case_.Value(); }, &actionsCase, QPoint(7, 11)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QAccessibleActionInterface* a = actions(c.widget);
        ASSERT_TRUE(a);
        const QStringList noms = a->actionNames();
        ASSERT_FALSE(noms.isEmpty());
        for (const QString& nom : {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
            if (!noms.contains(nom)) continue;
            SCOPED_TRACE(nom.toStdString());
            const bool avant = c.coche();
            const int vues = *c.actions;
            a->doAction(nom);
            EXPECT_TRUE(orvtest::runUntil([&] { return *c.actions == vues + 1; }, 5s)) << "its handler did not run";
            EXPECT_EQ(c.coche(), !avant);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(c.widget)->state().checked, !avant);
            uitest::click(c.widget, c.clic);
            EXPECT_EQ(c.coche(), avant) << "the next click left it as the reader made it";
            EXPECT_EQ(*c.actions, vues + 2);
        }
    }
}

// A click of the window system's at `p` of `w`, each a while after the last (never a double click).
void clicSysteme(QWidget* w, QPoint p)
{
    static ulong temps = 100000;
    temps += 10000;
    QWindow* fenetre = w->window()->windowHandle();
    const QPointF local = w->mapTo(w->window(), QPointF(p)), global = w->mapToGlobal(QPointF(p));
    QWindowSystemInterface::handleMouseEvent(fenetre, temps, local, global, Qt::LeftButton, Qt::LeftButton,
                                             QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent(fenetre, temps + 50, local, global, Qt::NoButton, Qt::LeftButton,
                                             QEvent::MouseButtonRelease);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// A reader's toggle of a list's row does what the mouse's click on that row does, in each kind of choice the
// program's lists make, on a chosen row and on one not: the rows chosen, the current row, where the keyboard
// goes, the list's Change and CellClick handlers. Refused under a modal window, for a row gone before it was
// carried out, and for an action the row does not offer.
TEST_F(ReaderPresses, AReadersToggleOfAListsRowIsAClickOnIt)
{
    fw::ListBox liste(*window, "Liste");
    liste.setBounds(10, 40, 300, 200);
    liste.setColumnCount(2);
    for (int i = 0; i < 5; ++i) liste.AddRow(QStringList{QStringLiteral("r%1").arg(i), QStringLiteral("b%1").arg(i)});
    int changes = 0, clics = 0, cliquee = -1;
    liste.Change = [&] { ++changes; };
    liste.CellClick = [&](int r, int, int, int) {
        ++clics;
        cliquee = r;
        return false;
    };
    struct Etat {
        std::vector<int> choisies;
        int courante, changes, cliquee;
        bool clavier;
        bool operator==(const Etat&) const = default;
    };
    const auto lire = [&] {
        Etat e{{}, -1, changes, cliquee, liste.widget()->hasFocus()};
        for (int i = 0; i < liste.ListCount(); ++i)
            if (liste.Selected(i)) e.choisies.push_back(i);
        e.courante = liste.tree()->currentIndex().isValid() ? liste.tree()->currentIndex().row() : -1;
        return e;
    };
    const auto dire = [](const Etat& e) {
        QString t = QStringLiteral("chosen");
        for (int i : e.choisies) t += QStringLiteral(" %1").arg(i);
        return (t + QStringLiteral(", current %1, %2 change(s), clicked %3, keyboard %4")
                        .arg(e.courante).arg(e.changes).arg(e.cliquee).arg(e.clavier))
            .toStdString();
    };
    // Row 1 chosen and current (and row 3 where several may be), the keyboard in the window's field.
    const auto preparer = [&](int type) {
        liste.setSelectionType(type);
        liste.setListIndex(1);
        if (type == fw::ListBox::SelectionMultiple) liste.setSelected(3, true);
        champ->widget()->setFocus();
        ASSERT_TRUE(orvtest::runPosted());
        changes = clics = 0;
        cliquee = -1;
    };
    const auto cellule = [&](int rang) -> QAccessibleInterface* {
        QAccessibleInterface* l = QAccessible::queryAccessibleInterface(liste.widget());
        for (int i = 0; l && i < l->childCount(); ++i)
            if (QAccessibleInterface* c = l->child(i); c && c->text(QAccessible::Name) == QStringLiteral("r%1").arg(rang))
                return c;
        return nullptr;
    };
    const QString bascule = QAccessibleActionInterface::toggleAction();
    struct Cas {
        const char* quoi;
        int type;
        int rang;
    };
    const Cas cas[] = {
        {"one choice, the chosen row", fw::ListBox::SelectionSingle, 1},
        {"one choice, a row not chosen", fw::ListBox::SelectionSingle, 2},
        {"several choices, a chosen row not current", fw::ListBox::SelectionMultiple, 3},
        {"several choices, the current chosen row", fw::ListBox::SelectionMultiple, 1},
        {"several choices, a row not chosen", fw::ListBox::SelectionMultiple, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        preparer(c.type);
        const QRect r = liste.tree()->visualRect(liste.tree()->model()->index(c.rang, 0));
        clicSysteme(liste.tree()->viewport(), r.center());
        ASSERT_TRUE(orvtest::runUntil([&] { return clics == 1; }, 5s));
        ASSERT_TRUE(orvtest::runPosted());
        const Etat clic = lire();
        preparer(c.type);
        QAccessibleInterface* i = cellule(c.rang);
        ASSERT_TRUE(i);
        // The same cell through the list's table, the road a reader takes by row and column.
        QAccessibleInterface* l = QAccessible::queryAccessibleInterface(liste.widget());
        ASSERT_TRUE(l->tableInterface());
        EXPECT_EQ(l->tableInterface()->cellAt(c.rang, 0), i);
        for (QAccessibleInterface* choisie : l->tableInterface()->selectedCells())
            EXPECT_GE(l->indexOfChild(choisie), 0) << "a chosen cell not read among the list's";
        const QAccessible::Role role = i->role();
        QAccessibleActionInterface* a = i->actionInterface();
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->actionNames().contains(bascule));
        a->doAction(bascule);
        EXPECT_EQ(clics, 0) << "carried out once the reader has its answer";
        EXPECT_TRUE(orvtest::runUntil([&] { return clics == 1; }, 5s)) << "no click on the row";
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_EQ(lire(), clic) << "the reader's: " << dire(lire()) << "; the click's: " << dire(clic);
        i = cellule(c.rang);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("r%1").arg(c.rang));
        EXPECT_EQ(i->role(), role);
        EXPECT_EQ(bool(i->state().selected), liste.Selected(c.rang));
    }

    // Refused: under a modal window, a row gone before the press was carried out, an action not offered.
    liste.setSelectionType(fw::ListBox::SelectionSingle);
    struct Refus {
        const char* quoi;
        std::function<void(QAccessibleActionInterface*)> faire;
    };
    std::unique_ptr<QDialog> modale;
    const Refus refus[] = {
        {"under a modal window",
         [&](QAccessibleActionInterface* a) {
             modale = std::make_unique<QDialog>(window->widget());
             modale->setModal(true);
             modale->show();
             ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeModalWidget() == modale.get(); }));
             a->doAction(bascule);
         }},
        {"a modal window come before it was carried out",
         [&](QAccessibleActionInterface* a) {
             a->doAction(bascule);
             modale = std::make_unique<QDialog>(window->widget());
             modale->setModal(true);
             modale->show();
         }},
        {"its row gone", [&](QAccessibleActionInterface* a) {
             a->doAction(bascule);
             liste.RemoveRow(2);
         }},
        {"nothing", [&](QAccessibleActionInterface* a) { a->doAction(QString()); }},
        {"an action it does not offer", [&](QAccessibleActionInterface* a) { a->doAction(QAccessibleActionInterface::pressAction()); }},
    };
    for (const Refus& c : refus) {
        SCOPED_TRACE(c.quoi);
        preparer(fw::ListBox::SelectionSingle);
        const Etat avant = lire();
        QAccessibleInterface* i = cellule(2);
        ASSERT_TRUE(i);
        QAccessibleActionInterface* a = i->actionInterface();
        ASSERT_TRUE(a);
        c.faire(a);
        // Whatever the reader's press would do is done at the event loop's next turns.
        ASSERT_TRUE(orvtest::runPosted());
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_EQ(clics, 0);
        EXPECT_EQ(liste.ListIndex(), avant.choisies.front());
        EXPECT_EQ(changes, 0);
        if (modale) {
            modale->close();
            modale.reset();
        }
        liste.DeleteAllRows();
        for (int k = 0; k < 5; ++k) liste.AddRow(QStringList{QStringLiteral("r%1").arg(k), QStringLiteral("b%1").arg(k)});
    }
}

// The toolkit's own lists, trees and tables, in a window of the program's and in a dialog of the toolkit's: a
// reader's toggle of a row's cell chooses and makes current what the window system's click on it does; each goes,
// its cells read, with the view or its dialog, and its model emptied under them.
TEST_F(ReaderPresses, AReadersToggleOfAToolkitViewsRowIsAClickOnItAndItsCellsGoWithTheView)
{
    enum class Vue { Liste, Arbre, Table };
    enum class Fin { Vue, Dialogue, Modele };
    struct Cas {
        const char* quoi;
        Vue vue;
        bool dialogue;
        Fin fin;
    };
    const Cas cas[] = {
        {"a list in the window", Vue::Liste, false, Fin::Vue},
        {"a tree in the window", Vue::Arbre, false, Fin::Modele},
        {"a table in the window", Vue::Table, false, Fin::Vue},
        {"a list in a dialog", Vue::Liste, true, Fin::Dialogue},
        {"a tree in a dialog", Vue::Arbre, true, Fin::Dialogue},
        {"a table in a dialog", Vue::Table, true, Fin::Modele},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::unique_ptr<QDialog> dialogue;
        if (c.dialogue) {
            dialogue = std::make_unique<QDialog>();
            dialogue->resize(400, 300);
        }
        QWidget* hote = dialogue ? dialogue.get() : window->widget();
        QPointer<QAbstractItemView> vue;
        if (c.vue == Vue::Liste) vue = new QListView(hote);
        else if (c.vue == Vue::Arbre) vue = new QTreeView(hote);
        else vue = new QTableView(hote);
        auto* modele = new QStandardItemModel(0, 2, vue);
        for (int i = 0; i < 5; ++i)
            modele->appendRow({new QStandardItem(QStringLiteral("r%1").arg(i)), new QStandardItem(QStringLiteral("b%1").arg(i))});
        vue->setModel(modele);
        vue->setGeometry(10, 40, 300, 220);
        vue->show();
        if (dialogue) dialogue->show();
        ASSERT_TRUE(orvtest::runPosted());
        const auto etat = [&] {
            QStringList l;
            for (const QModelIndex& i : vue->selectionModel()->selectedIndexes())
                l << i.data().toString();
            l.sort();
            return l.join(',') + QStringLiteral(" current ") + vue->currentIndex().data().toString();
        };
        const auto preparer = [&] {
            vue->selectionModel()->clearSelection();
            vue->setCurrentIndex(modele->index(1, 0));
            ASSERT_TRUE(orvtest::runPosted());
        };
        preparer();
        const QString avant = etat();
        const QModelIndex cible = modele->index(2, 0);
        clicSysteme(vue->viewport(), vue->visualRect(cible).center());
        ASSERT_TRUE(orvtest::runUntil([&] { return etat() != avant; }, 5s));
        const QString clic = etat();
        preparer();
        ASSERT_EQ(etat(), avant);
        QAccessibleInterface* l = QAccessible::queryAccessibleInterface(vue.data());
        ASSERT_TRUE(l);
        QAccessibleInterface* cellule = nullptr;
        for (int i = 0; i < l->childCount(); ++i) {
            if (QAccessibleInterface* e = l->child(i); e && e->text(QAccessible::Name) == QStringLiteral("r2")) cellule = e;
        }
        ASSERT_TRUE(cellule);
        ASSERT_TRUE(cellule->actionInterface());
        cellule->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(orvtest::runUntil([&] { return etat() == clic; }, 5s)) << "the reader's: " << etat().toStdString()
                                                                          << "; the click's: " << clic.toStdString();
        // Its cells read, each goes with what holds it.
        for (int i = 0; i < l->childCount(); ++i) l->child(i);
        switch (c.fin) {
        case Fin::Vue: delete vue.data(); break;
        case Fin::Dialogue: dialogue.reset(); break;
        case Fin::Modele: modele->clear(); break;
        }
        ASSERT_TRUE(orvtest::runPosted());
        if (vue) {
            QAccessibleInterface* apres = QAccessible::queryAccessibleInterface(vue.data());
            ASSERT_TRUE(apres);
            for (int i = 0; i < apres->childCount(); ++i) {
                QAccessibleInterface* e = apres->child(i);
                EXPECT_FALSE(e && e->text(QAccessible::Name).startsWith('r')) << "a cell of the rows gone";
            }
            delete vue.data();
        }
        ASSERT_TRUE(orvtest::runPosted());
    }
}

}  // namespace
