#pragma once
// Paints and page preparations of the sonogram canvas from a small model put straight into the module's
// stores, on the main window made as the program makes it: its sonogram canvas at 1024 by 768 (scale 1),
// sonogram mode, pages of 10 s with page 2 (10 to 20 s) shown, a 40-second sound as the clock at 15 s, layer 1
// shown and layer 2 hidden (the plan fixture's).

#include "mainwindow/plan/PlanFixture.h"
#include "support/ProjectFixtures.h"

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"

#include <QImage>

namespace sonatest {

using namespace plantest;

class SonaTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        WinGen& w = fenetre();
        w.cSonagramme.setBounds(0, 0, 1024, 768);
        App& a = app();
        a.sonnaAffichage = true;
        a.SonnaTaillePage = 10;
        a.dureeMax = 40.0;
        page(2);
        dict::aShape.ref(0);
        dict::aShapeMasque.ref(0);
        const auto son = scratch() / "son.wav";
        orvtest::writeWavTone(son, {.seconds = 40.0, .sampleRate = 8000});
        a.m = fw::Movie::Open(orvtest::q(son));
        ASSERT_TRUE(a.m);
        temps(15.0);
    }
    void TearDown() override
    {
        if (App::exists()) app().m.reset();
        PlanTest::TearDown();
    }

    // The page shown, as the page preparation leaves it.
    static void page(int p)
    {
        WinGen& w = fenetre();
        w.SonagrammeEnCours = p;
        w.datesSonaEnCours[0] = (p - 1) * 10.0;
        w.datesSonaEnCours[1] = p * 10.0;
    }
    static void temps(double t) { app().m->Time(t); }

    // A sonogram annotation shown on the page (10 to 20 s by default), solid in its colour, its plain shape and its
    // mask shape (in the mask colour, black here) built as the program builds them.
    static dict::Record& annoSona(int id, const QString& type, int x, int y, int w, int h, const fw::Color& couleur,
                                  std::initializer_list<Col> cols = {})
    {
        dict::Record& r = fiche(dict::aProprietes, id,
                                {{0, 0}, {2, QStringLiteral("a%1").arg(id)}, {3, 0}, {4, x}, {5, y}, {6, w}, {7, h},
                                 {8, 10.0}, {9, 20.0}, {10, type}, {11, couleur}, {12, couleur}, {13, 0}, {14, 0},
                                 {15, 0}, {16, 100}, {22, false}, {23, true}, {24, 1}, {25, 1}, {26, -1.0}, {40, 0}});
        for (const Col& c : cols) r.setValue(c.first, c.second);
        dict::annoListe.push_back(id);
        dict::aAffichSona.push_back(id);
        dict::createAnno(0, id, 50, false, false, -1, -1, -1);
        dict::createAnno(0, id, 50, true, false, -1, -1, -1);
        return r;
    }

    // A free function of kind 1 with its sonogram box, a square of `cote` in a colour as its symbol.
    static dict::Record& fonctionSona(int id, int xS, int yS, int wS, int hS, double debut, double fin,
                                      int annotation = -1, double cote = 10, const fw::Color& couleur = kRouge)
    {
        dict::fFctVisible.fresh(1).setValue(2, true);
        dict::fFctVisible.fresh(2).setValue(2, false);
        dict::fShape.setValue(id, carre(cote, couleur));
        dict::fAffich.push_back(id);
        dict::fonctionListe.push_back(id);
        return fiche(dict::fProprietes, id,
                     {{3, 1}, {18, debut}, {19, fin}, {22, 20}, {23, 20}, {27, annotation}, {33, xS}, {34, yS},
                      {35, wS}, {36, hS}});
    }

    // The sonogram canvas painted as the screen shows it.
    static std::shared_ptr<fw::Picture> peindreSona() { return peindre(fenetre().cSonagramme); }

    // A tile of one colour for page p, held in memory as the program's would be after a read.
    static std::shared_ptr<fw::Picture> tuile(int p, const fw::Color& couleur)
    {
        auto t = std::make_shared<fw::Picture>(1024, 768);
        t->Graphics().ForeColor = couleur;
        t->Graphics().FillRect(0, 0, 1024, 768);
        t->Graphics().end();
        app().imageSonagramme.set(p, t);
        return t;
    }
};

}  // namespace sonatest
