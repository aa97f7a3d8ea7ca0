// A project whose first slide has a picture and an annotation, and whose second slide has another annotation,
// opened as a user opens it: the main window's plan shows the picture and the annotation at once, and after
// the command that steps to the next slide it shows that slide's annotation on its own colour. With
// ORV_SCREENSHOT_PLAN naming a file, a picture of the window after the opening is written there.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool proche(QRgb a, QRgb b) { return orvtest::procheRgb(a, b, 16); }

class PlanProjet : public orvtest::ProgrammeTest {
protected:
    // What the window shows of the plan canvas.
    static QImage plan() { return orvtest::vueDe(WinGen::instance().cPlan); }
    // The canvas pixel of a slide point, at the window's own scale.
    static QPoint point(double x, double y)
    {
        const double z = WinGen::instance().facteurZoom();
        return QPoint(int(x * z), int(y * z));
    }
};

TEST_F(PlanProjet, TheSlidePictureAndAnnotationsShowAfterOpeningAndAfterASeek)
{
    App& a = App::create();
    a.Event_Open();
    const fs::path ton = scratch() / "Etude.wav";
    orvtest::writeWavTone(ton, {.seconds = 20.0});
    const fs::path paquet = scratch() / "Etude.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(paquet, ton));

    // A score page: green with a yellow band, as slide 1's picture at (100, 50), 400 by 300 units.
    const QRgb vert = qRgb(40, 160, 60), jaune = qRgb(250, 220, 40), rouge = qRgb(255, 0, 0), bleu = qRgb(0, 0, 255);
    QImage page(200, 150, QImage::Format_RGB32);
    page.fill(vert);
    for (int y = 60; y < 90; ++y)
        for (int x = 0; x < 200; ++x) page.setPixel(x, y, jaune);
    ASSERT_TRUE(page.save(orvtest::q(paquet / "IMAGES" / "1.pct"), "PNG"));
    fw::Database& db = *a.dbProjet;
    const auto sql = [&](const QString& s) { ASSERT_TRUE(db.SQLExecute(s)) << db.ErrorMessage().toStdString(); };
    sql("insert into images (id,nom,largeur,hauteur,fond) values (1,'page',200,150,1)");
    sql("update diapositives set couleurFond='&hDDDDFF',image=1,imageVisible=1,imageX=100,imageY=50,imageW=400,"
        "imageH=300,imageWo=200,imageHo=150,contraste=0 where id=1");
    sql("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom,verouillage,commentaire,contraste) values (2,'Deux','&hFFFFFF',0,0,8.0,0,0,0,0,0,0,50,0,'',"
        "0)");
    ASSERT_TRUE(projet::addDbAnnotation(db, 2));
    const QString colonnes = QStringLiteral(
        " (id,nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,rotation,transparence,"
        "police,tailletexte,texteGras,texteItalic,texteSouligne,fondTransp,visible,calque,niveau,zoom,texte) values ");
    sql("insert into d1" + colonnes + "(1,'a',0,600,400,100,80,0,8,'rectangle','&hFF0000','&hFF0000',0,0,0,100,"
        "'Arial',3,0,0,0,0,1,1,1,0,'')");
    sql("insert into d2" + colonnes + "(2,'b',0,200,200,100,80,0,10,'rectangle','&h0000FF','&h0000FF',0,0,0,100,"
        "'Arial',3,0,0,0,0,1,1,1,0,'')");
    ASSERT_TRUE(db.Commit());

    ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Etude")));
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));
    EXPECT_EQ(g.diapo, 1);

    // Slide 1: its colour around the picture, the picture's two bands, the annotation placed from the
    // picture's corner, the slide origin.
    const QPoint fond = point(50, 500), bandeVerte = point(300, 100), bandeJaune = point(300, 210),
                 annotation = point(100 + 650, 50 + 440);
    const auto montre = [&](const QPoint& p, QRgb c) {
        const QImage i = plan();
        return !i.isNull() && proche(i.pixel(p), c);
    };
    EXPECT_TRUE(orvtest::runUntil([&] {
        return montre(fond, qRgb(0xDD, 0xDD, 0xFF)) && montre(bandeVerte, vert) && montre(bandeJaune, jaune) &&
               montre(annotation, rouge);
    }, 5s)) << "after opening";

    if (qEnvironmentVariableIsSet("ORV_SCREENSHOT_PLAN")) {
        QPixmap image;
        if (QScreen* ecran = QGuiApplication::primaryScreen()) image = ecran->grabWindow(0);
        if (image.isNull()) image = g.widget()->window()->grab();
        ASSERT_TRUE(image.save(qEnvironmentVariable("ORV_SCREENSHOT_PLAN"), "PNG"));
    }

    // The next slide, as the menu command steps to it: its own annotation on its own colour, no picture.
    a._MdiapoSuivante_Action();
    EXPECT_TRUE(orvtest::runUntil([&] {
        return montre(point(250, 240), bleu) && montre(bandeVerte, qRgb(255, 255, 255)) &&
               !montre(annotation, rouge);
    }, 5s)) << "after the seek to slide 2";
    EXPECT_EQ(g.diapo, 2);
}

}  // namespace
