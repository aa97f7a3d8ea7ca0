// The rest of the annotation inspector, end to end: the program starts, a project is made from a tone through
// the start window and a rectangle is dropped on the slide; its x typed key by key moves it on the slide with one
// undo step a key, the end-time menu shows its rows and a choice with no next mark changes nothing, the span
// button gives it its slide's whole span, and undo takes the span back.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/ui/BevelButton.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

class ProprietesAnnotation : public orvtest::ProgrammeTest {
protected:
    static void cliquer(fw::Control& c)
    {
        QWidget* w = c.widget();
        ASSERT_TRUE(w);
        orvtest::cliquerSur(w, QPoint(5, 5));
    }
};

TEST_F(ProprietesAnnotation, TypedPositionEndSnapAndSpanShownAndUndone)
{
    int id = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(scratch() / "Proprietes.orvalune", id));
    App& a = app();
    WinGen& g = WinGen::instance();
    const double z = g.facteurZoom();
    const auto px = [z](int u) { return int(std::ceil(u * z)); };
    const QString geometrie = QStringLiteral("select x||','||typeof(x) from d1 where id=%1").arg(id);
    const int w0 = orvtest::valeurProjet(QStringLiteral("select w from d1 where id=%1").arg(id)).toInt();
    const int y0 = orvtest::valeurProjet(QStringLiteral("select y from d1 where id=%1").arg(id)).toInt();
    const int h0 = orvtest::valeurProjet(QStringLiteral("select h from d1 where id=%1").arg(id)).toInt();

    // x typed key by key: an integer each time, one undo step for the value on Return, the rectangle drawn at its
    // new place.
    auto& champX = *dynamic_cast<fw::EditField*>(g.control("EditField10"));
    ASSERT_TRUE(champX.Visible());
    champX.SetFocus();
    g.affBlock = true;
    champX.setText(QString());
    g.affBlock = false;
    // The user's click into the emptied field puts the caret at its start.
    champX.setSelStart(0);
    ASSERT_TRUE(orvtest::runUntil([&] { return !orvtest::vueDe(g.cPlan).isNull(); }, 5s));
    const QRgb fond = orvtest::vueDe(g.cPlan).pixel(px(700 + w0 / 2), px(y0 + h0 / 2));
    const int depart = a.historiquePosition;
    orvtest::taper(champX.lineEdit(), QStringLiteral("700"));
    EXPECT_EQ(champX.Text(), "700");
    EXPECT_EQ(orvtest::valeurProjet(geometrie), "700,integer");
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(4), 700.0);
    EXPECT_EQ(a.historiquePosition, depart);
    orvtest::touche(champX.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(a.historiquePosition, depart + 1);
    // The user goes on elsewhere: the keyboard leaves the field.
    g.SetFocus();
    EXPECT_TRUE(orvtest::runUntil([&] {
        const QImage i = orvtest::vueDe(g.cPlan);
        return !i.isNull() && i.pixel(px(700 + w0 / 2), px(y0 + h0 / 2)) != fond;
    }, 5s)) << "the rectangle shows at x 700";

    // The end-time menu: its rows in the language; the next slide, with one slide only, changes nothing.
    auto& fin = *dynamic_cast<fw::BevelButton*>(g.control("BevelButton107"));
    const QString avantTemps = orvtest::valeurProjet(QStringLiteral("select debut||'/'||fin from d1 where id=%1").arg(id));
    const int avantMenu = a.historiquePosition;
    // The button opens its menu at the click's release, without a loop of its own; its row is then clicked.
    QWidget* bouton = fin.widget();
    orvtest::cliquerSur(bouton, QPoint(5, 5));
    QMenu* menu = nullptr;
    ASSERT_TRUE(orvtest::runUntil([&] { return (menu = qobject_cast<QMenu*>(orvtest::menuOuvert())); }, 5s));
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("Diapositive suivante"));
    EXPECT_EQ(menu->actions()[3]->text(), QString::fromUtf8("Début de l'annotation suivante"));
    const QPoint rangee = orvtest::ligneMenu(bouton->window(), QString::fromUtf8("Diapositive suivante"));
    ASSERT_NE(rangee, QPoint(-1, -1));
    orvtest::cliquer(bouton->window(), rangee);
    ASSERT_TRUE(orvtest::runUntil([&] { return !menu->isVisible(); }, 5s));
    EXPECT_EQ(fin.MenuValue(), 0) << "the row clicked is the one chosen";
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select debut||'/'||fin from d1 where id=%1").arg(id)), avantTemps);
    EXPECT_EQ(a.historiquePosition, avantMenu);

    // The span: the whole of the only slide, to the sound's end; one undo step; undo brings the times back.
    cliquer(*g.control("BevelButton57"));
    EXPECT_DOUBLE_EQ(orvtest::valeurProjet(QStringLiteral("select debut from d1 where id=%1").arg(id)).toDouble(), 0.0);
    const double debutDiapo = orvtest::valeurProjet("select debut from diapositives where id=1").toDouble();
    EXPECT_NEAR(orvtest::valeurProjet(QStringLiteral("select fin from d1 where id=%1").arg(id)).toDouble(), a.dureeMax - debutDiapo, 1e-9);
    EXPECT_NEAR(dict::aProprietes[id].real(9), a.dureeMax - debutDiapo, 1e-9);
    EXPECT_EQ(a.historiquePosition, avantMenu + 1);
    ASSERT_TRUE(a.historiqueRetour());
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select debut||'/'||fin from d1 where id=%1").arg(id)), avantTemps);
    EXPECT_EQ(orvtest::valeurProjet(geometrie), "700,integer");
}

}  // namespace
