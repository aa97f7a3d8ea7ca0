#pragma once
// The sonogram canvas of an open project for the editing tests: the slide editing fixture switched to the
// sonogram (its canvas at 1024 by 768, scale 1, pages of 10 s with page 2, 10 to 20 s, shown, 15 kHz at the
// top), a 40-second sound as the clock, objects put on the sonogram by their rows and the model reloaded, and
// the mouse and the drops going to the sonogram's canvas.

#include "mainwindow/plan/PlanEditionFixture.h"
#include "support/ProjectFixtures.h"

#include "app/App.h"

#include "framework/media/Movie.h"

namespace orvtest {

class SonaEditionTest : public PlanEditionTest {
protected:
    void SetUp() override
    {
        PlanEditionTest::SetUp();
        App& a = app();
        const auto son = scratch() / "son.wav";
        writeWavTone(son, {.seconds = 40.0, .sampleRate = 8000});
        a.m = fw::Movie::Open(q(son));
        ASSERT_TRUE(a.m);
        a.m->Time(15.0);
        a.sonnaAffichage = true;
        a.SonnaTaillePage = 10;
        a.SonnaLimite = 15;
        a.eyeAnno = 3;  // every annotation of the page
        toile(1024, 768);
        page(2);
        rechargerSona();
    }
    void TearDown() override
    {
        if (App::exists()) app().m.reset();
        PlanEditionTest::TearDown();
    }

    void toile(int w, int h) { g().cSonagramme.setBounds(0, 0, w, h); }
    void page(int p)
    {
        WinGen& w = g();
        w.SonagrammeEnCours = p;
        w.datesSonaEnCours[0] = (p - 1) * double(app().SonnaTaillePage);
        w.datesSonaEnCours[1] = p * double(app().SonnaTaillePage);
    }
    // The model read again, with the sonogram's annotations of the page shown and their shapes.
    void rechargerSona()
    {
        recharger();
        dict::listeAnno(app().m->Time(), 0, -1);
        dict::listeFonctions(0);
        for (int id : dict::aAffichSona) dict::createAnno(0, id, 50, false, false, -1, -1, -1);
    }
    // An annotation of the sonogram over the page shown, by its row; returns its id.
    int annoSona(const QString& type, int x, int y, int w, int h, const QString& texte = QString(), int niveau = 3)
    {
        const int id = ++dernierSona_;
        executer(QStringLiteral("insert into sonagramme (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,"
                                "tailleBord,visible,calque,niveau,zoom,image,imageW,imageH,texte,x2,y2,transparence) "
                                "values (%1,'s',%2,%3,%4,%5,%13,%14,'%6','&h00FF00','&h000000',1,'true',1,%7,-1,0,%8,"
                                "%9,'%10',%11,%12,0)")
                     .arg(id).arg(x).arg(y).arg(w).arg(h).arg(type).arg(niveau).arg(x + 20).arg(y + h + 30)
                     .arg(texte).arg(x + w).arg(y + h).arg(g().datesSonaEnCours[0]).arg(g().datesSonaEnCours[1]));
        executer(QStringLiteral("update info set valeur='%1' where id=21").arg(id));
        rechargerSona();
        return id;
    }
    QString colonneSona(int id, const char* col)
    {
        return valeur(QStringLiteral("select %1 from sonagramme where id=%2").arg(QLatin1String(col)).arg(id));
    }

    fw::Canvas& toileEssai() override { return g().cSonagramme; }
    QString lecture() { return g().palette.coordonnees.Text(); }

private:
    int dernierSona_ = 100;
};

}  // namespace orvtest
