#pragma once
// The slide canvas of an open project for the editing tests: objects put on slide 1 by their rows and the model
// reloaded, the plan scale and picture offset chosen, and the mouse driven by real events sent to the canvas
// (so that the keyboard and button state the handlers ask for follows them, Alt standing for Option).

#include "app/MenuFixture.h"
#include "support/ControlHost.h"
#include "support/Souris.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/ui/DragDrop.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Keyboard.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <chrono>
#include <filesystem>

namespace orvtest {

class PlanEditionTest : public MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        fw::Keyboard::reset();
        // Black swatches are hard to tell from no colour: give the palette distinct ones.
        for (int i = 0; i < 8; ++i) app().paletteCouleur.set(i, fw::Color(10 * i + 5, 100, 200));
        // The canvas at the design size of a slide, so that the plan scale is the slide's zoom factor alone.
        g().cPlan.setBounds(0, 0, 1024, 768);
        echelle(50);
        recharger();
    }
    void TearDown() override
    {
        fw::Keyboard::reset();
        MenuProjetTest::TearDown();
    }

    WinGen& g() { return WinGen::instance(); }
    QWidget* plan() { return g().cPlan.widget(); }
    // The canvas the mouse and the drops go to: the slide's here, the sonogram's in its own fixture.
    virtual fw::Canvas& toileEssai() { return g().cPlan; }
    WinGen& e() { return WinGen::instance(); }
    // The rubber band's corners (x1, y1, x2, y2).
    std::array<int, 4> bande()
    {
        const auto& s = e().outilsSelection;
        return {s[0], s[1], s[2], s[3]};
    }

    // The model read again from the tables, as shown at time 0 on slide 1.
    void recharger()
    {
        dict::suppressionDict();
        dict::chargementDict();
        dict::curseurActuelSuivant(0.0);
        dict::listeAnno(0.0, 1, -1);
        dict::listeFonctions(1);
    }
    // The plan scale through slide 1's zoom (50: 1, 55: 1.5, 60: 2, kept by the slide and shown by the slider)
    // and its picture's offset.
    void echelle(int zoom)
    {
        executer(QStringLiteral("update diapositives set zoom=%1 where id=1").arg(zoom));
        dict::dProprietes.ref(1).setValue(13, fw::Variant(zoom));
        g().zoomDiapo.value = zoom;
    }
    void decalage(int ix, int iy)
    {
        executer(QStringLiteral("update diapositives set imageX=%1,imageY=%2 where id=1").arg(ix).arg(iy));
        dict::dProprietes.ref(1).setValue(7, fw::Variant(ix));
        dict::dProprietes.ref(1).setValue(8, fw::Variant(iy));
    }

    // Slide 1 shows picture 1, a red w x h file of the package, at its own size; the model is reloaded.
    void imageDiapo(int w, int h)
    {
        QImage rouge(w, h, QImage::Format_RGB32);
        rouge.fill(QColor(200, 30, 30));
        ASSERT_TRUE(rouge.save(q(paquet / "IMAGES" / "1.pct"), "PNG"));
        app().image.set(1, std::make_shared<fw::Picture>(rouge));
        executer(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (1,'rouge',%1,%2,'true')")
                     .arg(w).arg(h));
        executer(QStringLiteral("update diapositives set image=1,imageVisible='true',imageW=%1,imageH=%2,"
                                "imageWo=%1,imageHo=%2 where id=1").arg(w).arg(h));
        app().imageFond.remove(1);
        recharger();
    }

    // An annotation of slide 1 shown from time 0, by its row; the model is reloaded. Returns its id.
    int anno(const QString& type, int x, int y, int w, int h, const QString& texte = QString(), int niveau = 3,
             int calque = 1)
    {
        const int id = ++dernierId_;
        executer(QStringLiteral("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,"
                                "visible,calque,niveau,zoom,image,imageW,imageH,texte,x2,y2,transparence) values "
                                "(%1,'n',%2,%3,%4,%5,0,100,'%6','&h00FF00','&h000000',1,'true',%7,%8,0,0,%9,%10,"
                                "'%11',%12,%13,0)")
                     .arg(id).arg(x).arg(y).arg(w).arg(h).arg(type).arg(calque).arg(niveau)
                     .arg(x + 20).arg(y + h + 30).arg(texte).arg(x + w).arg(y + h));
        executer(QStringLiteral("update info set valeur='%1' where id=21").arg(dernierId_));
        recharger();
        return id;
    }
    int curseur(int x, int y, int largeur, int hauteur)
    {
        executer(QStringLiteral("insert into curseur (id,date,x,y,largeur,hauteur,couleur,visible) values "
                                "(1,0,%1,%2,%3,%4,'&h000000','true')").arg(x).arg(y).arg(largeur).arg(hauteur));
        recharger();
        return 1;
    }
    int postit(int id, int x, int y, int diapo = 1)
    {
        executer(QStringLiteral("insert into postit (id,diapo,x,y,texte,sona,date) values (%1,%2,%3,%4,'note %1',"
                                "'false',0)").arg(id).arg(diapo).arg(x).arg(y));
        recharger();
        return id;
    }
    int media(int id, int x, int y, int taille, int calque = 1)
    {
        executer(QStringLiteral("insert into multimedia (id,x,y,date,type,chemin,diapo,titre,calque,taille) values "
                                "(%1,%2,%3,-1,3,'x.png',1,'m',%4,%5)").arg(id).arg(x).arg(y).arg(calque).arg(taille));
        recharger();
        return id;
    }
    int fonction(int id, int x, int y, int annotation = 0, int genre = 1)
    {
        executer(QStringLiteral("insert into fonctions (id,nom,fonction,x,y,w,h,diapositive,annotation,couleurT,"
                                "couleurAc,debut,fin) values (%1,'f',%5,%2,%3,40,20,1,%4,'&h000000','false',0,100)")
                     .arg(id).arg(x).arg(y).arg(annotation).arg(genre));
        recharger();
        return id;
    }
    QString colonne(int id, const char* col) { return valeur(QStringLiteral("select %1 from d1 where id=%2").arg(QLatin1String(col)).arg(id)); }

    // The mouse on the slide canvas, in its pixels; Alt is the Option key.
    void appuyer(int x, int y, Qt::KeyboardModifiers m = {}) { souris(QEvent::MouseButtonPress, x, y, m); }
    void glisser(int x, int y, Qt::KeyboardModifiers m = {}) { souris(QEvent::MouseMove, x, y, m); }
    void relacher(int x, int y, Qt::KeyboardModifiers m = {}) { souris(QEvent::MouseButtonRelease, x, y, m); }
    void survoler(int x, int y, Qt::KeyboardModifiers m = {}) { souris(QEvent::MouseMove, x, y, m, true); }
    void souris(QEvent::Type type, int x, int y, Qt::KeyboardModifiers m, bool survol = false)
    {
        sendMouse(toileEssai().widget(), type, x, y, m, survol);
    }
    void cliquer(int x, int y, Qt::KeyboardModifiers m = {})
    {
        appuyer(x, y, m);
        relacher(x, y, m);
    }

    // A drop on the canvas of one payload, after the drag moved over (x, y).
    void deposer(const char* type, const QString& payload, int x, int y)
    {
        fw::DragItem item;
        item.setRawData(QString::fromLatin1(type), payload.toUtf8());
        fw::deliverDrop(toileEssai(), item, x, y);
    }

    // Every commit timer of the plan idle again (each writes once the button is up).
    bool commitsFaits()
    {
        WinGenPalette& p = g().palette;
        return runUntil([&p] {
            for (fw::WindowTimer* t : {&p.tenrAnno, &p.tPostitDepla, &p.tMultiDepla, &p.tFonctionDeplaPlan,
                                       &p.tCurseurDeplaPlan, &p.tCurseurDeformPlan, &p.tenrXY, &p.tenrZoom})
                if (t->mode() != 0) return false;
            return true;
        }, std::chrono::seconds(5));
    }
    int instantanes() const { return app().historiquePosition; }
    // A small blue picture file for the tools that ask for one.
    std::filesystem::path photo()
    {
        const auto fichier = scratch() / "photo.png";
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(q(fichier)));
        return fichier;
    }

private:
    int dernierId_ = 0;
};

}  // namespace orvtest
