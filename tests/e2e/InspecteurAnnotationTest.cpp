// The annotation inspector, end to end: the program starts, a project is made from a tone through the start
// window, a rectangle tool is dropped on the slide; typing its name key by key in the inspector stores each
// keystroke, the name typed being one undo step taken on Return, a new fill colour shows on the slide at once, the rotation slider turns it
// with one undo step for the gesture, undo brings the previous name back, and a locked project takes no edit.

#include "support/ControlHost.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/ui/DragDrop.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

using InspecteurAnnotation = orvtest::ProgrammeTest;

TEST_F(InspecteurAnnotation, NameTypedColourAndRotationShownUndoneAndTheLockRefusingMore)
{
    int id = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(scratch() / "Inspecteur.orvalune", id));
    App& a = app();
    WinGen& g = WinGen::instance();
    const double z = g.facteurZoom();
    const auto px = [z](int u) { return int(std::ceil(u * z)); };
    const QString sql = QStringLiteral("select nom from d1 where id=%1").arg(id);

    // The name typed key by key: each keystroke reaches the row and the model; the name typed is one undo step,
    // taken as Return is pressed.
    QWidget* champ = g.inspecteur.EditField1.widget();
    ASSERT_TRUE(champ);
    const QString nomAvant = orvtest::valeurProjet(sql);
    g.inspecteur.EditField1.SetFocus();
    g.inspecteur.EditField1.setText(QString());
    const int depart = a.historiquePosition;
    for (const QChar c : QStringLiteral("Motif")) orvtest::taper(champ, c);
    EXPECT_EQ(orvtest::valeurProjet(sql), "Motif");
    EXPECT_EQ(dict::aProprietes[id].text(2), "Motif");
    EXPECT_EQ(a.historiquePosition, depart) << "nothing taken while typing";
    orvtest::touche(champ, Qt::Key_Return);
    EXPECT_EQ(a.historiquePosition, depart + 1);
    // The user goes on elsewhere: the keyboard leaves the field.
    g.SetFocus();

    // A new fill colour shows on the slide at once, in the rectangle's middle.
    const fw::Color bleu(20, 40, 230);
    // Half transparent over the white slide.
    const auto estBleu = [](QRgb p) { return qBlue(p) - qRed(p) > 60 && qBlue(p) - qGreen(p) > 60; };
    ASSERT_TRUE(orvtest::runUntil([&] { return !orvtest::vueDe(g.cPlan).isNull(); }, 5s));
    ASSERT_FALSE(estBleu(orvtest::vueDe(g.cPlan).pixel(px(175), px(130))));
    g.inspecteur.SmartColorWell1.setColor(bleu);
    EXPECT_TRUE(orvtest::runUntil([&] {
        const QImage i = orvtest::vueDe(g.cPlan);
        return !i.isNull() && estBleu(i.pixel(px(175), px(130)));
    }, 5s));
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select couleurFond from d1 where id=%1").arg(id)), bleu.ToText());

    // The rotation slider dragged through values: every value stored, one undo step for the gesture, the angle
    // in its label.
    auto& rotation = *dynamic_cast<SuperSlider*>(g.control("SuperSlider8"));
    const int avantGeste = a.historiquePosition;
    for (int v : {5, 10, 25}) rotation.SetValue(v);
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select rotation from d1 where id=%1").arg(id)), "25");
    ASSERT_TRUE(orvtest::runUntil([&] { return g.palette.tHistoAnno.mode() == 0; }));
    EXPECT_EQ(a.historiquePosition, avantGeste + 1);
    EXPECT_EQ(g.inspecteur.StaticText6.Text(), "Rotation : 90°");

    // Undo, twice: the rotation goes, then the colour.
    ASSERT_TRUE(a.historiqueRetour());
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select rotation from d1 where id=%1").arg(id)), "0");
    ASSERT_TRUE(a.historiqueRetour());
    EXPECT_EQ(orvtest::valeurProjet(sql), "Motif");
    EXPECT_NE(orvtest::valeurProjet(QStringLiteral("select couleurFond from d1 where id=%1").arg(id)), bleu.ToText());
    ASSERT_TRUE(a.historiqueRetour());
    EXPECT_EQ(orvtest::valeurProjet(sql), nomAvant) << "one undo for the five keys";

    // Locked with its password: the inspector writes nothing more.
    g.inspecteur.EditField49.setText("s3cret");
    g.inspecteur.EditField50.setText("s3cret");
    orvtest::cliquerSur(g.inspecteur.Canvas44.widget(), QPoint(5, 5));
    ASSERT_TRUE(a.Verouillage);
    g.annoSelect = id;
    const int verrou = a.historiquePosition;
    g.inspecteur.EditField1.setText("Verrou");
    rotation.SetValue(40);
    EXPECT_EQ(orvtest::valeurProjet(sql), nomAvant);
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select rotation from d1 where id=%1").arg(id)), "0");
    EXPECT_EQ(a.historiquePosition, verrou);
}

}  // namespace
