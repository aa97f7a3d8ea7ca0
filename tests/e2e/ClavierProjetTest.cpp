// The keyboard of the project window, end to end: the program starts as main starts it, a project is made
// through the start window, a rectangle is dropped from the palette, and keys are typed on the main window as
// the window system delivers them: Space plays and pauses, a held Right arrow moves the rectangle at each
// repeat with one undo step at the release, Delete removes it, a key typed into a text field stays there, and a
// locked project takes no editing key while Space still plays.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "framework/core/QtPrinters.h"

#include "support/ControlHost.h"

#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/PopupMenu.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

namespace {

using namespace orvtest;

class ClavierProjet : public Parcours {
protected:
    void TearDown() override
    {
        fw::DragItem::setDragHook(nullptr);
        fw::Keyboard::reset();
        Parcours::TearDown();
    }
    static void cle(QWidget* w, QEvent::Type type, int k, const QString& texte = QString(), bool repetition = false)
    {
        orvtest::cle(w, type, k, Qt::NoModifier, texte, repetition);
    }
    static void frapper(int k, const QString& texte = QString())
    {
        QWidget* w = WinGen::instance().widget();
        cle(w, QEvent::KeyPress, k, texte);
        cle(w, QEvent::KeyRelease, k, texte);
    }
    static QString valeur(const QString& sql)
    {
        auto rs = base().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
};

TEST_F(ClavierProjet, KeysTypedOnTheMainWindowPlayMoveAndDeleteAndALockedProjectRefusesTheEdits)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Clavier.orvalune", ton("ton.wav", 4.0)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    fw::Keyboard::reset();

    // The rectangle tool dropped on the slide: the new rectangle is selected.
    fw::DragItem::setDragHook([&g](fw::DragItem& item) { return fw::deliverDrop(g.cPlan, item, 200, 150); });
    orvtest::cliquerSur(g.palette.BevelButton71.widget(), QPoint(5, 5));
    fw::DragItem::setDragHook(nullptr);
    const int id = g.annoSelect;
    ASSERT_GT(id, 0);
    const QString table = QStringLiteral("d%1").arg(g.diapo);
    const QString x = valeur(QStringLiteral("select x from %1 where id=%2").arg(table).arg(id));

    // Space plays, Space again pauses.
    frapper(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(g.lecture);
    frapper(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(g.lecture);

    // Right held for three events: written at each, one undo step once let go.
    const int avant = app().historiquePosition;
    QWidget* fenetre = g.widget();
    cle(fenetre, QEvent::KeyPress, Qt::Key_Right);
    cle(fenetre, QEvent::KeyRelease, Qt::Key_Right, {}, true);
    cle(fenetre, QEvent::KeyPress, Qt::Key_Right, {}, true);
    cle(fenetre, QEvent::KeyRelease, Qt::Key_Right, {}, true);
    cle(fenetre, QEvent::KeyPress, Qt::Key_Right, {}, true);
    EXPECT_EQ(valeur(QStringLiteral("select x from %1 where id=%2").arg(table).arg(id)), QString::number(x.toInt() + 6));
    EXPECT_EQ(app().historiquePosition, avant);
    cle(fenetre, QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(app().historiquePosition, avant + 1);

    // Keys typed in a text field with the focus are its own, also those it lets through (Up, Delete).
    // The first text field the inspector shows now (the annotation's own page).
    QWidget* w = nullptr;
    for (int i = 0; i < g.ControlCount() && !w; ++i)
        if (auto* champ = dynamic_cast<fw::EditField*>(g.Control(i)); champ && champ->widget() &&
                                                                     champ->widget()->isVisible() &&
                                                                     champ->widget()->isEnabled())
            w = champ->widget();
    ASSERT_TRUE(w) << "a text field is shown";
    const QString y = valeur(QStringLiteral("select y from %1 where id=%2").arg(table).arg(id));
    g.activate();
    QApplication::setActiveWindow(g.widget());
    w->setFocus();
    if (fw::Keyboard::textInputHasFocus()) {
        for (int k : {int(Qt::Key_Up), int(Qt::Key_Backspace)}) {
            orvtest::frapper(w, k);
        }
        EXPECT_EQ(valeur(QStringLiteral("select y from %1 where id=%2").arg(table).arg(id)), y);
        EXPECT_EQ(valeur(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)), "1");
    } else {
        ADD_FAILURE() << "the field took no focus";
    }
    g.SetFocus();

    // Locked: no arrow, no Delete; playback still answers.
    app().Verouillage = true;
    g.VerrouillageFenetre(true);
    frapper(Qt::Key_Right);
    frapper(Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(valeur(QStringLiteral("select x from %1 where id=%2").arg(table).arg(id)), QString::number(x.toInt() + 6));
    frapper(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(g.lecture);
    frapper(Qt::Key_Space, QStringLiteral(" "));
    app().Verouillage = false;
    g.VerrouillageFenetre(false);

    // Unlocked, Delete removes it with one undo step.
    const int avantSuppression = app().historiquePosition;
    frapper(Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(valeur(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)), "0");
    EXPECT_EQ(g.annoSelect, 0);
    EXPECT_EQ(app().historiquePosition, avantSuppression + 1);
}

// Delete deletes as BackSpace does. A pop-up of the inspector opened and closed with the mouse gives the keys
// back to the window: typed where the window system sends them (the widget with the focus), Down changes no
// pop-up and BackSpace deletes the selection; the pop-up shows what is stored.
TEST_F(ClavierProjet, DeleteDeletesAndAPopupClosedByTheMouseGivesTheKeysBack)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Touches.orvalune", ton("ton.wav", 2.0)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    fw::Keyboard::reset();
    g.activate();
    QApplication::setActiveWindow(g.widget());
    const QString table = QStringLiteral("d%1").arg(g.diapo);
    const auto poser = [&] {
        fw::DragItem::setDragHook([&g](fw::DragItem& item) { return fw::deliverDrop(g.cPlan, item, 200, 150); });
        orvtest::cliquerSur(g.palette.BevelButton71.widget(), QPoint(5, 5));
        fw::DragItem::setDragHook(nullptr);
        return g.annoSelect;
    };
    const auto compte = [&](int id) { return valeur(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)); };
    // A key where the window system sends it: the focused widget, else the window.
    const auto taper = [&](int k, const QString& texte = QString()) {
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : g.widget();
        cle(w, QEvent::KeyPress, k, texte);
        cle(w, QEvent::KeyRelease, k, texte);
    };

    const int premier = poser();
    ASSERT_GT(premier, 0);
    taper(Qt::Key_Delete, QString(QChar(127)));
    EXPECT_EQ(compte(premier), "0") << "Delete deletes";
    EXPECT_EQ(g.annoSelect, 0);

    const int second = poser();
    ASSERT_GT(second, 0);
    auto* taille = dynamic_cast<fw::PopupMenu*>(g.control(QStringLiteral("PopupMenu7")));
    ASSERT_TRUE(taille && taille->widget());
    ASSERT_TRUE(taille->widget()->isVisible() && taille->widget()->isEnabled()) << "the annotation page shows it";
    const int rang = taille->ListIndex();
    const QString stocke = valeur(QStringLiteral("select affichNom from %1 where id=%2").arg(table).arg(second));
    // A press as the window system delivers it, in the front window: the widget takes the focus as its policy
    // says, then the press.
    g.activate();
    QApplication::setActiveWindow(g.widget());
    QWidget* fenetre = taille->widget()->window();
    orvtest::cliquerSur(taille->widget(), QPoint(5, 5));  // opens its list
    QComboBox* combo = taille->combo();
    ASSERT_TRUE(orvtest::runUntil([&] { return combo->view()->isVisible(); })) << "the list opened";
    // Closed by a click beside it, on the inspector's background below the pop-up.
    orvtest::cliquer(fenetre, orvtest::dansFenetre(taille->widget(), QPoint(taille->Width() / 2, taille->Height() + 3)));
    ASSERT_TRUE(orvtest::runUntil([&] { return !combo->view()->isVisible(); }));
    QApplication::setActiveWindow(g.widget());  // the window is the front one again
    taper(Qt::Key_Down);
    EXPECT_EQ(taille->ListIndex(), rang) << "Down reached the pop-up";
    EXPECT_EQ(combo->currentText(), taille->List(rang)) << "the pop-up shows what is stored";
    EXPECT_EQ(valeur(QStringLiteral("select affichNom from %1 where id=%2").arg(table).arg(second)), stocke);
    taper(Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(compte(second), "0") << "BackSpace reached the window and deleted";
}

}  // namespace
