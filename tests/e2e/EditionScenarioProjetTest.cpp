// The time line edited as a user edits it, in a project made by the creation chain and opened again: a marker
// dragged with the mouse shows at its new time and is written once, the Undo command puts it back; the Delete
// command removes the selected function and its annotation's link, so that the project opened again finds no
// link to a function that is gone.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"
#include "startwindow/WinOpen.h"

#include "framework/core/ColorQt.h"
#include "framework/db/Database.h"
#include "framework/ui/Menu.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class EditionScenarioProjet : public orvtest::ProgrammeTest {
protected:
    static int x(double t)
    {
        const WinGen& g = WinGen::instance();
        return scenario::px(scenario::Geometrie::calculer(g.cScenario.Width(), g.cScenario.Height(),
                                                          g.zoomScenario.value, g.ScrollBar1.Value(), app().dureeMax)
                                .x(t));
    }
    // Whether the window shows the marker's flag just right of the time's x: in its red, or in the selection
    // colour while it is the marker pressed last.
    static bool marqueurA(double t)
    {
        const QImage i = orvtest::vueDe(WinGen::instance().cScenario);
        if (i.isNull()) return false;
        const QRgb selection = fw::toQColor(dict::couleurSelection()).rgb();
        for (int y = 35; y <= 39; ++y)
            for (const QRgb c : {qRgb(255, 0, 0), selection})
                if (orvtest::procheRgb(i.pixel(x(t) + 11, y), c, 24)) return true;
        return false;
    }
    static QString valeur(const QString& sql)
    {
        auto rs = app().dbProjet->SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
};

TEST_F(EditionScenarioProjet, AMarkerDraggedIsWrittenOnceAndUndoneAndADeletedFunctionTakesItsLink)
{
    App& a = demarrerProgramme();
    const fs::path ton = scratch() / "Sonate.wav";
    orvtest::writeWavTone(ton, {.seconds = 20.0});
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(paquet, ton));
    fw::Database& db = *a.dbProjet;
    const auto sql = [&](const QString& s) { ASSERT_TRUE(db.SQLExecute(s)) << db.ErrorMessage().toStdString(); };
    sql("insert into marqueurs (id,nom,date,couleur,commentaire,type,position,url,file,son,debutSon,finSon,dureeAc,"
        "duree,visible,automatique,video) values (1,'Thème',5.0,'&hFF0000','',1,0,'','','',0,0,0,0,1,0,'')");
    sql("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,fondTransp,visible,calque,"
        "niveau,zoom,texte,fonction) values (1,'a',100,100,50,50,1.0,8.0,'rectangle','&h00A000','&h00A000',0,0,1,1,"
        "1,0,'',1)");
    sql("insert into fonctions (id,nom,fonction,debut,fin,annotation,couleurT,couleurAc,idfonction,diapositive) "
        "values (1,'I',13,12.0,16.0,1,'&hFF8000',1,35,1)");
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Sonate")));
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([] { return marqueurA(5.0); }, 5s));

    // The marker taken 5 pixels right of its x and carried 5 seconds later.
    const int pas = app().historiquePosition;
    QWidget* ligne = g.cScenario.widget();
    const int depart = x(5.0) + 5, arrivee = depart + (x(10.0) - x(5.0));
    QWidget* fenetre = ligne->window();
    orvtest::bouger(fenetre, orvtest::dansFenetre(ligne, QPoint(depart, 37)));
    orvtest::presser(fenetre, orvtest::dansFenetre(ligne, QPoint(depart, 37)));
    orvtest::bouger(fenetre, orvtest::dansFenetre(ligne, QPoint((depart + arrivee) / 2, 37)));
    orvtest::bouger(fenetre, orvtest::dansFenetre(ligne, QPoint(arrivee, 37)));
    EXPECT_EQ(valeur("select date from marqueurs where id=1").toDouble(), 5.0) << "nothing written while held";
    orvtest::relacher(fenetre, orvtest::dansFenetre(ligne, QPoint(arrivee, 37)));
    const double date = valeur("select date from marqueurs where id=1").toDouble();
    EXPECT_NEAR(date, 10.0, 0.15);
    EXPECT_EQ(app().historiquePosition, pas + 1);
    EXPECT_TRUE(orvtest::runUntil([&] { return marqueurA(date); }, 5s));
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 6) << "the marker's page";

    // Undo: the row, the model and the view as before the gesture.
    fw::MenuHandlers::invoke(QStringLiteral("Mannuler"));
    EXPECT_EQ(valeur("select date from marqueurs where id=1").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(dict::mProprietes[1].real(3), 5.0);
    EXPECT_TRUE(orvtest::runUntil([] { return marqueurA(5.0); }, 5s));

    // The selected function deleted by the menu: its row and the annotation's link go, in one undo step.
    WinGen::instance().fonctionSelect = 1;
    fw::MenuHandlers::invoke(QStringLiteral("Msupprimer"));
    EXPECT_EQ(valeur("select count(*) from fonctions where id=1"), "0");
    EXPECT_EQ(valeur("select fonction from d1 where id=1"), "0");
    ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Sonate")));
    EXPECT_EQ(dict::aProprietes[1].integer(42), 0) << "the project read again links nothing that is gone";
    EXPECT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible(); }, 10s));
}

}  // namespace
