#pragma once
// The time line of an open project for the editing tests: a 60-second sound on a canvas of 600 by 150 pixels at
// zoom 1 (10 pixels a second, a pixel a tenth), and a project of two slides (0 s and 30 s), a marker at 10 s, two
// cursor keyframes (5 s, 20 s), annotation 9 of slide 1 from 2 s to 8 s and function 5 from 12 s to 18 s, put in
// by their rows and read into the model, with an undo snapshot of that state. The mouse is driven by real
// events sent to the canvas, so the button state the commit timers ask for follows them.

#include "app/MenuFixture.h"
#include "support/ControlHost.h"

#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/media/Movie.h"
#include "framework/ui/Keyboard.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <chrono>

namespace orvtest {

class EditionScenarioTest : public MenuProjetTest {
protected:
    void SetUp() override
    {
        qputenv("ORV_NO_AUDIO", "1");
        MenuProjetTest::SetUp();
        fw::Keyboard::reset();
        const auto son = scratch() / "ton.wav";
        ToneSpec spec;
        spec.seconds = 60.0;
        spec.sampleRate = 8000;
        writeWavTone(son, spec);
        App& a = app();
        a.m = fw::Movie::Open(q(son));
        ASSERT_TRUE(a.m);
        a.dureeMax = 60.0;
        a.chargement = true;
        a.eyeScenario = {true, true, true, true, true, true};
        a.lockScenario = {};
        a.eyeAnno = 1;
        a.debutFinActive = false;
        a.boucle = {};
        WinGen& w = g();
        w.cScenario.setBounds(0, 0, 600, 150);
        w.zoomScenario.value = 1;
        w.ScrollBar1.setValue(0);
        w.PagePanel4.setValue(0);

        executer("update diapositives set debut=0 where id=1");
        executer("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) values "
                 "(2,'d2','&hFFFFFF','false',0,30,50)");
        ASSERT_TRUE(projet::addDbAnnotation(db(), 2));
        executer("insert into marqueurs (id,nom,date,couleur,type,visible) values (1,'m',10,'&hFF0000',1,'true')");
        executer("insert into curseur (id,date,x,y,largeur,hauteur,couleur,visible) values "
                 "(1,5,10,10,50,50,'&h000000','true')");
        executer("insert into curseur (id,date,x,y,largeur,hauteur,couleur,visible) values "
                 "(2,20,10,10,50,50,'&h000000','true')");
        executer("insert into d1 (id,nom,type,debut,fin,zoom,fonction) values (9,'a','rectangle',2,8,0,0)");
        executer("insert into fonctions (id,nom,fonction,debut,fin,diapositive,annotation,x,y,w,h) values "
                 "(5,'f',13,12,18,1,-1,10,10,40,20)");
        recharger();
        a.addHistorique();
    }
    void TearDown() override
    {
        fw::Keyboard::reset();
        if (App::exists()) {
            app().chargement = false;
            if (app().m) app().m->StopMBS();
        }
        MenuProjetTest::TearDown();
    }

    WinGen& g() { return WinGen::instance(); }
    QWidget* ligne() { return g().cScenario.widget(); }

    // The main window shown and active with the time line at its place, where nothing lies over it, and no
    // repaint pending (the activation repaints the whole time line).
    void montrerALaPlace()
    {
        WinGen& w = g();
        w.cScenario.setBounds(66, 506, 600, 150);
        w.Show();
        ASSERT_TRUE(runUntil([&] {
            return ligne()->isVisible() && ligne()->window()->isActiveWindow() && !w.cScenario.refreshPending();
        }));
    }
    // The time line as the window holds it on screen (the play line over it).
    QImage ecranDeLaLigne()
    {
        QWidget* fenetre = ligne()->window();
        const QPoint coin = ligne()->mapTo(fenetre, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(fenetre->winId())
            .toImage()
            .copy(QRect(coin, ligne()->size()))
            .convertToFormat(QImage::Format_RGB32);
    }

    // The model read again from the tables, at play time 0 on slide 1.
    void recharger()
    {
        dict::suppressionDict();
        dict::chargementDict();
        WinGen& w = g();
        w.aDiapoMAJ();
        w.diapoFonction = true;
        w.MdiapoEnCours();
        dict::curseurActuelSuivant(0.0);
        dict::listeAnno(0.0, w.diapo, -1);
        dict::listeFonctions(w.diapo);
    }

    // The mouse on the time line, in its pixels.
    void appuyer(int x, int y) { sendMouse(ligne(), QEvent::MouseButtonPress, x, y); }
    void glisser(int x, int y) { sendMouse(ligne(), QEvent::MouseMove, x, y); }
    void relacher(int x, int y) { sendMouse(ligne(), QEvent::MouseButtonRelease, x, y); }
    void survoler(int x, int y) { sendMouse(ligne(), QEvent::MouseMove, x, y, {}, true); }
    // A whole gesture: press, the moves, release where the last move ended.
    void geste(int x, int y, std::initializer_list<int> xs)
    {
        appuyer(x, y);
        int fin = x;
        for (const int xi : xs) glisser(fin = xi, y);
        relacher(fin, y);
    }

    double reel(const QString& sql) { return valeur(sql).toDouble(); }
    int instantanes() const { return app().historiquePosition; }
    // Every commit timer of the time line idle.
    bool commitsFaits()
    {
        WinGenPalette& p = g().palette;
        return runUntil([&p] {
            for (fw::WindowTimer* t : {&p.tEnrDiapoRedim, &p.tMarqueurDepla, &p.tCurseurDepla, &p.TdebutFin,
                                       &p.tannoScenarioDepla, &p.tannoScenarioRedim, &p.tfonctionScenarioDepla,
                                       &p.tfonctionScenarioRedim})
                if (t->mode() != 0) return false;
            return true;
        }, std::chrono::seconds(5));
    }
};

}  // namespace orvtest
