// A project with markers, slides, a cursor, an annotation, a function and a duration ratio, opened as a user
// opens it: the main window's time line shows each of them in its track, and the names and dates boxes keep
// their choices, each in its own row, over a close and a reopening. With ORV_SCREENSHOT_SCENARIO naming a file,
// a picture of the window after the opening is written there.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "model/ProjectSettingsDefaults.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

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

bool proche(QRgb a, QRgb b) { return orvtest::procheRgb(a, b, 24); }

class ScenarioProjet : public orvtest::ProgrammeTest {
protected:
    // What the window shows of the time line.
    static QImage scenario() { return orvtest::vueDe(WinGen::instance().cScenario); }
    // The canvas x of a time at the window's own size and zoom.
    static int x(double t)
    {
        const WinGen& g = WinGen::instance();
        return scenario::px(scenario::Geometrie::calculer(g.cScenario.Width(), g.cScenario.Height(),
                                                          g.zoomScenario.value, g.ScrollBar1.Value(), app().dureeMax)
                                .x(t));
    }
    static bool colonne(const QImage& i, int x, int y0, int y1, QRgb c)
    {
        for (int y = y0; y <= y1; ++y)
            if (proche(i.pixel(x, y), c)) return true;
        return false;
    }
    // The program started as main starts it, and a project of a 20-second tone made through the start window.
    App& nouveauProjet(const char* nom)
    {
        App& a = App::create();
        a.Event_Open();
        const fs::path ton = scratch() / (std::string(nom) + ".wav");
        orvtest::writeWavTone(ton, {.seconds = 20.0});
        const fs::path paquet = scratch() / (std::string(nom) + ".orvalune");
        EXPECT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(paquet, ton));
        return a;
    }
};

TEST_F(ScenarioProjet, TheTimeLineShowsEveryTrackAfterOpeningAndItsBoxesKeepTheirRows)
{
    App& a = nouveauProjet("Sonate");
    ASSERT_FALSE(HasFatalFailure());

    fw::Database& db = *a.dbProjet;
    const auto sql = [&](const QString& s) { ASSERT_TRUE(db.SQLExecute(s)) << db.ErrorMessage().toStdString(); };
    sql("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom,verouillage,commentaire,contraste) values (2,'Développement','&hFFFFFF',0,0,10.0,0,0,0,0,0,0,"
        "50,0,'',100)");
    ASSERT_TRUE(projet::addDbAnnotation(db, 2));
    sql("insert into marqueurs (id,nom,date,couleur,commentaire,type,position,url,file,son,debutSon,finSon,dureeAc,"
        "duree,visible,automatique,video) values (1,'Thème',5.0,'&hFF0000','',1,0,'','','',0,0,0,0,1,0,'')");
    sql("insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement)"
        " values (1,2.0,10,10,0,0,50,50,'&h0000FF',1,0,100,0)");
    sql("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,fondTransp,visible,calque,"
        "niveau,zoom,texte) values (1,'a',100,100,50,50,1.0,8.0,'rectangle','&h00A000','&h00A000',0,0,1,1,1,0,'')");
    sql("insert into fonctions (id,nom,fonction,debut,fin,annotation,couleurT,couleurAc,idfonction,diapositive) "
        "values (1,'I',1,12.0,16.0,-1,'&hFF8000',1,1,2)");
    sql("insert into rapports (id,valeur,couleur) values (1,'3/4','&hC000C0')");
    ASSERT_TRUE(db.Commit());

    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Sonate")));
    WinGen& g = WinGen::instance();

    const auto montre = [&](int px, int y0, int y1, QRgb c) {
        const QImage i = scenario();
        return !i.isNull() && colonne(i, px, y0, y1, c);
    };
    EXPECT_TRUE(orvtest::runUntil([&] { return montre(x(5) + 11, 35, 39, qRgb(255, 0, 0)); }, 5s)) << "the marker";
    EXPECT_TRUE(montre(x(4), 110, 112, qRgb(0, 0, 255))) << "the cursor";
    EXPECT_TRUE(montre(x(4), 74, 100, qRgb(0, 160, 0))) << "the annotation";
    EXPECT_TRUE(montre(x(14), 49, 75, qRgb(255, 128, 0))) << "the function";
    // The slide colour (preference row 3) at 70 % over white.
    EXPECT_TRUE(montre(x(17), 129, 131, qRgb(0xB8, 0x94, 0xFF))) << "the second slide's box";
    EXPECT_TRUE(montre(x(15), 30, 120, qRgb(0xE0, 0x80, 0xE0))) << "the ratio mark at three quarters";

    if (qEnvironmentVariableIsSet("ORV_SCREENSHOT_SCENARIO")) {
        QPixmap image;
        if (QScreen* ecran = QGuiApplication::primaryScreen()) image = ecran->grabWindow(0);
        if (image.isNull()) image = g.widget()->window()->grab();
        ASSERT_TRUE(image.save(qEnvironmentVariable("ORV_SCREENSHOT_SCENARIO"), "PNG"));
    }

    // The marker dates shown, written to their row; the sonogram page labels hidden, which no row keeps.
    const QString avant105 = orvtest::info(*a.dbProjet, 105), avant106 = orvtest::info(*a.dbProjet, 106),
                  avant111 = orvtest::info(*a.dbProjet, projet::kInfoNomsPagesSona);
    g.inspecteur.CheckBox12.setValue(true);
    g.inspecteur.CheckBox61.setValue(false);
    EXPECT_EQ(orvtest::info(*a.dbProjet, 17), "true");
    EXPECT_EQ(orvtest::info(*a.dbProjet, projet::kInfoNomsPagesSona), avant111);

    // Closed and opened again: the boxes read their rows back, the rows of the annotation mode and of the
    // sonogram folder are as they were.
    g.Close();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinGen::isOpen() && WinOpen::isOpen(); }, 10s));
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Sonate")));
    ASSERT_TRUE(orvtest::runUntil([] { return app().chargement && !WinOpen::isOpen() && WinGen::isOpen(); }, 20s));
    WinGen& g2 = WinGen::instance();
    EXPECT_TRUE(g2.inspecteur.CheckBox12.Value());
    EXPECT_TRUE(g2.inspecteur.CheckBox61.Value()) << "back to its design value";
    EXPECT_EQ(orvtest::info(*app().dbProjet, 105), avant105);
    EXPECT_EQ(orvtest::info(*app().dbProjet, 106), avant106);
    EXPECT_TRUE(orvtest::runUntil([&] { return g2.Visible() && g2.Opacity() >= 1.0; }, 10s));
}

// Opened as a user opens it: the waveform thread draws the detailed waveform from the package and gives the
// zoom back. Its pass ends before the window fades in, and the backdrop pass is the fade-in's: once the passes
// are done, the time line the window system holds is the one a paint draws now, and the backdrop is the time
// line drawn now with its waveform. While the project plays the time line shows that backdrop, with or without
// the waveform.
TEST_F(ScenarioProjet, AfterOpeningTheWaveformIsDrawnAndPlaybackShowsTheTimeLineWithOrWithoutIt)
{
    App& a = nouveauProjet("Etude");
    ASSERT_FALSE(HasFatalFailure());
    fw::Database& db = *a.dbProjet;
    ASSERT_TRUE(db.SQLExecute(
        "insert into marqueurs (id,nom,date,couleur,commentaire,type,position,url,file,son,debutSon,finSon,dureeAc,"
        "duree,visible,automatique,video) values (1,'Coda',12.0,'&hFF0000','',1,0,'','','',0,0,0,0,1,0,'')"));
    ASSERT_TRUE(db.Commit());
    // No waveform nor time line left from the creation: the opening's own backdrop is drawn without one.
    a.mPicture.reset();
    WinGen::instance().mPictureBuffer.reset();
    WinGen::instance().cScenario.setBackdrop(nullptr);

    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Etude")));
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return !g.dessinFormeEnCours && a.mPicture && g.palette.dessinWF.State() == fw::Thread::NotRunning; },
        20s));
    EXPECT_EQ(a.mPicture->Width(), 32000);
    EXPECT_GT(a.longueurMax, 0) << "the records of the package's waveform file";
    EXPECT_TRUE(g.zoomScenario.Enabled());
    EXPECT_FALSE(g.palette.StaticText69.Visible());

    ASSERT_TRUE(orvtest::runUntil(
        [&] { return g.palette.mPictureCalcul.State() == fw::Thread::NotRunning && g.cScenario.Backdrop(); }, 20s));
    EXPECT_FALSE(g.apparitionPrevue);
    QWidget* fenetre = g.widget()->window();
    QScreen* ecran = QGuiApplication::primaryScreen();
    ASSERT_TRUE(ecran);
    const QPoint coin = g.cScenario.widget()->mapTo(fenetre, QPoint(0, 0));
    const QImage affiche = ecran->grabWindow(fenetre->winId())
                               .toImage()
                               .copy(QRect(coin, g.cScenario.widget()->size()))
                               .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(affiche, scenario().convertToFormat(QImage::Format_RGB32)) << "the time line on screen";
    EXPECT_GT(orvtest::pixelsProches(g.cScenario, qRgb(150, 150, 150), 0, 0, g.cScenario.Width(),
                                     g.cScenario.Height()),
              0)
        << "the waveform's grey";
    const std::shared_ptr<fw::Picture> maintenant = g.dessinCScenario(
        g.cScenario.Width(), g.cScenario.Height(), dict::soundPlayerPosition(-1), a.mPicture, false);
    ASSERT_TRUE(maintenant);
    EXPECT_EQ(g.cScenario.Backdrop()->image().convertToFormat(QImage::Format_RGB32),
              maintenant->image().convertToFormat(QImage::Format_RGB32))
        << "the backdrop";

    const auto marqueur = [&] {
        const QImage i = scenario();
        return !i.isNull() && colonne(i, x(12) + 11, 35, 39, qRgb(255, 0, 0));
    };
    a._Mlecture_Action();
    ASSERT_TRUE(g.lecture);
    EXPECT_TRUE(orvtest::runUntil(marqueur, 5s)) << "playing: the backdrop";
    g.inspecteur.PopupMenu5.setListIndex(2);
    EXPECT_TRUE(orvtest::runUntil([&] { return g.cScenario.Backdrop() != nullptr && marqueur(); }, 5s))
        << "playing without the waveform";
    a._Mlecture_Action();
    EXPECT_FALSE(g.lecture);
}

}  // namespace
