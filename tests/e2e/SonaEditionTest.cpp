// Editing on the sonogram, end to end: the program starts, a project is made from a tone through the start
// window, its sonogram is computed from the settings dialog and shown from the menu; a rectangle tool dropped
// on the sonogram canvas becomes a sonogram annotation at the drop point in page units, the pointer reads out
// time and frequency, the rectangle is dragged by the mouse with its times following and stored once after the
// release, and a locked project takes no more presses or drops.

#include "support/Souris.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/dict.h"

#include "framework/core/Variant.h"
#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/ui/DragDrop.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>

using namespace std::chrono_literals;

namespace {

class SonaEdition : public orvtest::ProgrammeTest {
protected:
    // A step of the pointer at (x, y) of the sonogram, handed to the main window there; a move between a press
    // and its release drags, any other move hovers.
    static void souris(QEvent::Type type, int x, int y)
    {
        orvtest::pointeur(WinGen::instance().cSonagramme.widget(), type, QPoint(x, y));
    }
    static QString valeur(const QString& sql)
    {
        auto rs = app().dbProjet->SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
};

TEST_F(SonaEdition, ARectangleDroppedOnTheSonogramDraggedStoredOnceAndTheLockRefusingMore)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Sona.orvalune"));
    App& a = app();
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));

    // Pages of 10 s, computed in the background, then the sonogram view from the menu.
    a._mEditSona_Action();
    ASSERT_TRUE(WinSona::isOpen());
    WinSona::instance().StaticText29.setText(QStringLiteral("10"));
    WinSona::instance().PushButton2.Action();
    ASSERT_TRUE(orvtest::runUntil([&] { return a.SonnaDisponible && !g.dessinSonaEnCours; }, 60s));
    a.m->Time(0.0);
    a._mSonagram_Action();
    ASSERT_TRUE(a.sonnaAffichage);
    ASSERT_EQ(g.SonagrammeEnCours, 1);
    const double z = g.facteurZoom();
    const int W = g.cSonagramme.Width();
    ASSERT_DOUBLE_EQ(z, std::min(W / 1024.0, g.cSonagramme.Height() / 768.0));
    // The pixel whose page unit is u, whatever the scale.
    const auto px = [z](int u) { return int(std::ceil(u * z)); };
    const int depart = a.historiquePosition;

    // The pointer's read-out at the top left: the page's start and the frequency limit.
    souris(QEvent::MouseMove, 0, 0);
    EXPECT_EQ(g.palette.coordonnees.Text(), "00:00:00 | " + QString::number(a.SonnaLimite * 1000) + "Hz | " +
                                                g.affichageHauteur(a.SonnaLimite * 1000));

    // The rectangle tool of the palette, dropped on the sonogram.
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    ASSERT_GE(fw::deliverDrop(g.cSonagramme, outil, px(100), px(80)), 0);
    ASSERT_EQ(valeur("select count(*) from sonagramme"), "1");
    ASSERT_EQ(valeur("select count(*) from d1"), "0");
    const int id = valeur("select id from sonagramme").toInt();
    EXPECT_EQ(valeur("select type||','||x||','||y from sonagramme"), "rectangle,100,80");
    EXPECT_EQ(g.annoSelect, id);
    EXPECT_EQ(a.historiquePosition, depart + 1);
    ASSERT_NE(std::find(dict::aAffichSona.begin(), dict::aAffichSona.end(), id), dict::aAffichSona.end());
    const int largeur = dict::aProprietes[id].integer(6);

    // Pressed and dragged by the mouse: the model and its times follow at once, the table after the release.
    souris(QEvent::MouseButtonPress, px(150), px(120));
    ASSERT_EQ(g.annoSelect, id);
    souris(QEvent::MouseMove, px(170), px(150));
    const dict::Record& r = dict::aProprietes[id];
    EXPECT_EQ(r.integer(4), 120);
    EXPECT_EQ(r.integer(5), 110);
    const double debut = (120 * z * 10) / W;
    EXPECT_DOUBLE_EQ(r.real(8), debut);
    EXPECT_DOUBLE_EQ(r.real(9), ((120 + largeur) * z * 10) / W);
    EXPECT_EQ(g.palette.coordonnees.Text(), "120x110 | " + WinGen::timeDoubleString(debut) + " - " +
                                                WinGen::timeDoubleString(r.real(9)));
    EXPECT_EQ(valeur(QStringLiteral("select x from sonagramme where id=%1").arg(id)), "100");
    souris(QEvent::MouseButtonRelease, px(170), px(150));
    ASSERT_TRUE(orvtest::runUntil([&] { return g.palette.tenrAnno.mode() == 0; }));
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y from sonagramme where id=%1").arg(id)), "120,110");
    EXPECT_EQ(a.historiquePosition, depart + 2) << "one gesture, one undo step";

    // What the user sees: the rectangle's fill, half transparent over the page, at its new place and no longer
    // at its old one.
    const QColor fond(fw::Variant(valeur(QStringLiteral("select couleurFond from sonagramme where id=%1").arg(id)))
                          .ColorValue().ToArgb32());
    const auto vert = [&fond](QRgb p) {
        return qGreen(p) - qRed(p) > (fond.green() - fond.red()) / 4 && qGreen(p) - qBlue(p) > (fond.green() - fond.blue()) / 4;
    };
    EXPECT_TRUE(orvtest::runUntil([&] {
        const QImage i = orvtest::vueDe(g.cSonagramme);
        return !i.isNull() && vert(i.pixel(px(120 + largeur / 2), px(150))) && !vert(i.pixel(px(108), px(90)));
    }, 5s));

    // Locked with its password: no press, no drop.
    g.inspecteur.EditField49.setText("s3cret");
    g.inspecteur.EditField50.setText("s3cret");
    g.inspecteur.Canvas44.MouseDown(5, 5);
    ASSERT_TRUE(a.Verouillage);
    EXPECT_LT(fw::deliverDrop(g.cSonagramme, outil, px(300), px(300)), 0);
    souris(QEvent::MouseButtonPress, px(150), px(120));
    souris(QEvent::MouseMove, px(300), px(300));
    souris(QEvent::MouseButtonRelease, px(300), px(300));
    EXPECT_EQ(g.palette.tenrAnno.mode(), 0);
    EXPECT_EQ(r.integer(4), 120);
    EXPECT_EQ(valeur("select count(*) from sonagramme"), "1");
}

}  // namespace
