// A project whose first slide has a picture and an annotation, and whose second slide has another annotation,
// opened as a user opens it: the main window's plan shows the picture and the annotation at once, and after
// the command that steps to the next slide it shows that slide's annotation on its own colour. With
// ORV_SCREENSHOT_PLAN naming a file, a picture of the window after the opening is written there. And a project
// played across a slide change: the new slide's first frame, drawn ahead while the first slide played, shows
// the pixels the plan draws when it draws that slide itself (written to ORV_SCREENSHOT_PLAN_LECTURE when set).
// And a step of the zoom slider on a slide at rest: the first frame, drawn ahead at that zoom, shows the pixels
// the plan draws at that zoom itself (written to ORV_SCREENSHOT_PLAN_ZOOM when set).

#include "../framework/shapes/ShapeTestTools.h"
#include "support/ControlHost.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"

#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/scenario/EditionScenario.h"

#include "framework/core/Heap.h"
#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/ui/Menu.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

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
    // The program started and a project made from a 20-second tone; the SQL of the test's slides and
    // annotations goes to sql() before fermerEtRouvrir opens it as a user does.
    void creer(const char* nom)
    {
        App& a = App::create();
        a.Event_Open();
        const fs::path ton = scratch() / (std::string(nom) + ".wav");
        orvtest::writeWavTone(ton, {.seconds = 20.0});
        ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(scratch() / (std::string(nom) + ".orvalune"), ton));
    }
    static void sql(const QString& s)
    {
        fw::Database& db = *app().dbProjet;
        ASSERT_TRUE(db.SQLExecute(s)) << db.ErrorMessage().toStdString();
    }
    // Slide 2 (or `id`) of a colour from a start, with its annotation table.
    static void deuxiemeDiapo(const char* couleur, double debut, int id = 2)
    {
        sql(QStringLiteral("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,"
                           "imageH,imageWo,imageHo,zoom,verouillage,commentaire,contraste) values (%3,'Deux','%1',0,0,"
                           "%2,0,0,0,0,0,0,50,0,'',0)")
                .arg(QLatin1String(couleur))
                .arg(debut)
                .arg(id));
        ASSERT_TRUE(projet::addDbAnnotation(*app().dbProjet, id));
    }
    // 36 overlapping translucent rectangles, ovals and texts of several colours on a slide, ids from 10, all
    // shown from its start.
    static void annotationsMelees(int diapo)
    {
        const char* genres[] = {"rectangle", "oval", "texte"};
        const char* couleurs[] = {"&h3366AA", "&hAA3366", "&h33AA66", "&hCC9900"};
        for (int i = 0; i < 36; ++i) {
            const int id = 10 + i;
            sql(QStringLiteral("insert into d%13%1(%2,'note %2',0,%3,%4,%5,%6,0,10,'%7','%8','&h202060',2,%9,0,%10,"
                               "'Arial',3,0,0,0,0,1,1,%11,0,'%12')")
                    .arg(colonnes)
                    .arg(id)
                    .arg(40 + (i * 89) % 800)
                    .arg(30 + (i * 53) % 560)
                    .arg(70 + i % 5 * 9)
                    .arg(36 + i % 4 * 7)
                    .arg(QLatin1String(genres[i % 3]), QLatin1String(couleurs[i % 4]))
                    .arg(i % 2 ? 6 : 0)
                    .arg(45 + i % 3 * 15)
                    .arg(1 + i % 5)
                    .arg(i % 3 == 2 ? QStringLiteral("note %1").arg(id) : QString())
                    .arg(diapo));
        }
    }
    // A frame the screen showed (on the slide colour &hF0F0E0) against the slide shown drawn now: its shapes
    // drawn straight, then by the plan's layer from nothing kept.
    static void commeDessineeAlors(const QImage& affichee)
    {
        WinGen& g = WinGen::instance();
        fw::setShapeKeeping(false);
        const QImage directe = orvtest::vueDe(g.cPlan).convertToFormat(QImage::Format_RGB32);
        fw::setShapeKeeping(true);
        const QImage alors = orvtest::vueDe(g.cPlan).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(g.memoirePlan().calqueAnnotations.last(), fw::ShapeLayer::Last::Redrawn);
        ASSERT_EQ(affichee.size(), alors.size());
        EXPECT_EQ(shapetest::largestDifference(affichee, alors), 0) << "the pixels of the layer drawing the slide then";
        EXPECT_LE(shapetest::largestDifference(affichee, directe), 3)
            << "the direct drawing's, up to the rounding of the blends";
        int peintes = 0;
        for (int y = 0; y < affichee.height(); ++y)
            for (int x = 0; x < affichee.width(); ++x) peintes += affichee.pixel(x, y) != qRgb(0xF0, 0xF0, 0xE0);
        EXPECT_GT(peintes, affichee.width() * affichee.height() / 20) << "the slide's annotations are on it";
    }
    // A project `nom` of one slide on &hF0F0E0 with mixed annotations, opened as a user opens it, at rest on its
    // first slide: both zoom levels next to the slide's drawn ahead.
    // `ensuite`, when given, adds to the project before it is saved and opened again.
    void auRepos(const char* nom, const std::function<void()>& ensuite = {})
    {
        ASSERT_NO_FATAL_FAILURE(creer(nom));
        if (ensuite) { ASSERT_NO_FATAL_FAILURE(ensuite()); }
        sql("update diapositives set couleurFond='&hF0F0E0' where id=1");
        ASSERT_NO_FATAL_FAILURE(annotationsMelees(1));
        ASSERT_TRUE(app().dbProjet->Commit());
        ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QString::fromLatin1(nom)));
        WinGen& g = WinGen::instance();
        ASSERT_EQ(g.diapo, 1);
        const plan::Memoire& m = g.memoirePlan();
        ASSERT_TRUE(orvtest::runUntil([&] {
            return std::all_of(m.zoomsVoisins.begin(), m.zoomsVoisins.end(),
                               [](const plan::Memoire::ZoomVoisin& z) { return z.calque.ready(); });
        }, 10s)) << "the zoom levels next to the slide's drawn ahead";
    }
    // Thousands of rectangles and ovals on slide 1: enough that a frame of it drawn ahead takes several steps of
    // the idle time. On another slide, of other colours and ids.
    static void beaucoupSurDiapo1(int diapo = 1)
    {
        for (int i = 0; i < 4000; ++i)
            sql(QStringLiteral("insert into d%10%1(%2,'r%2',0,%3,%4,%5,%6,0,20,'%7','&h%8','&h202060',2,%9,0,100,'Arial',"
                               "3,0,0,0,0,1,1,1,0,'')")
                    .arg(colonnes)
                    .arg(100 + i + (diapo - 1) * 5000)
                    .arg(20 + (i * 37) % 900)
                    .arg(20 + (i * 23) % 620)
                    .arg(20 + i % 7 * 5)
                    .arg(14 + i % 5 * 4)
                    .arg(QLatin1String(i % 2 ? "oval" : "rectangle"))
                    .arg(QStringLiteral("%1").arg((0x203040 * diapo + i * 0x010307) % 0xFFFFFF, 6, 16, QLatin1Char('0')))
                    .arg(i % 3 * 4)
                    .arg(diapo));
    }
    // Watches the plan's canvas between two steps of the idle time (each is an event of the canvas): the first
    // time `sousPeu` says a frame drawn ahead has recorded drawings it has not laid down yet, the kept pictures
    // go, as when their budget makes room.
    struct PerteEnCours : QObject {
        std::function<bool()> sousPeu;
        bool faite = false;
        bool eventFilter(QObject*, QEvent*) override
        {
            if (!faite && sousPeu()) {
                fw::setShapeKeeping(false);
                fw::setShapeKeeping(true);
                faite = true;
            }
            return false;
        }
    };
    // The columns of an annotation row, for "insert into d<slide>" + colonnes + "(values)".
    static inline const QString colonnes = QStringLiteral(
        " (id,nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,rotation,transparence,"
        "police,tailletexte,texteGras,texteItalic,texteSouligne,fondTransp,visible,calque,niveau,zoom,texte) values ");
};

TEST_F(PlanProjet, TheSlidePictureAndAnnotationsShowAfterOpeningAndAfterASeek)
{
    ASSERT_NO_FATAL_FAILURE(creer("Etude"));
    App& a = app();
    const fs::path paquet = scratch() / "Etude.orvalune";

    // A score page: green with a yellow band, as slide 1's picture at (100, 50), 400 by 300 units.
    const QRgb vert = qRgb(40, 160, 60), jaune = qRgb(250, 220, 40), rouge = qRgb(255, 0, 0), bleu = qRgb(0, 0, 255);
    QImage page(200, 150, QImage::Format_RGB32);
    page.fill(vert);
    for (int y = 60; y < 90; ++y)
        for (int x = 0; x < 200; ++x) page.setPixel(x, y, jaune);
    ASSERT_TRUE(page.save(orvtest::q(paquet / "IMAGES" / "1.pct"), "PNG"));
    fw::Database& db = *a.dbProjet;
    sql("insert into images (id,nom,largeur,hauteur,fond) values (1,'page',200,150,1)");
    sql("update diapositives set couleurFond='&hDDDDFF',image=1,imageVisible=1,imageX=100,imageY=50,imageW=400,"
        "imageH=300,imageWo=200,imageHo=150,contraste=0 where id=1");
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo("&hFFFFFF", 8.0));
    sql("insert into d1" + colonnes + "(1,'a',0,600,400,100,80,0,8,'rectangle','&hFF0000','&hFF0000',0,0,0,100,"
        "'Arial',3,0,0,0,0,1,1,1,0,'')");
    sql("insert into d2" + colonnes + "(2,'b',0,200,200,100,80,0,10,'rectangle','&h0000FF','&h0000FF',0,0,0,100,"
        "'Arial',3,0,0,0,0,1,1,1,0,'')");
    ASSERT_TRUE(db.Commit());

    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Etude")));
    WinGen& g = WinGen::instance();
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

// What the screen shows of the plan.
QImage planAffiche() { return orvtest::vueAffichee(WinGen::instance().cPlan); }

// The plan lays its sheet's colour itself, and on screen the window, the grey surround and the sheet leave its
// rectangle out: what the screen shows of the surround, the sheet and the plan after a repaint of the plan alone
// is what it shows when the plan shows the sheet painted under it, on a slide with its picture, zoomed, masked,
// under the search veil, on a slide without a picture and in a window made smaller.
TEST_F(PlanProjet, ThePlanOverItsSheetShowsThePixelsOfTheSheetUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(creer("Feuille"));
    const fs::path paquet = scratch() / "Feuille.orvalune";
    QImage page(200, 150, QImage::Format_RGB32);
    page.fill(qRgb(40, 160, 60));
    ASSERT_TRUE(page.save(orvtest::q(paquet / "IMAGES" / "1.pct"), "PNG"));
    sql("insert into images (id,nom,largeur,hauteur,fond) values (1,'page',200,150,1)");
    sql("update diapositives set couleurFond='&hDDDDFF',image=1,imageVisible=1,imageX=100,imageY=50,imageW=400,"
        "imageH=300,imageWo=200,imageHo=150,contraste=0 where id=1");
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo("&hF0F0E0", 8.0));
    ASSERT_NO_FATAL_FAILURE(annotationsMelees(1));
    ASSERT_NO_FATAL_FAILURE(annotationsMelees(2));
    ASSERT_TRUE(app().dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Feuille")));
    WinGen& g = WinGen::instance();
    const std::function<fw::Color()> remplissage = g.cPlan.opaqueFill();
    ASSERT_TRUE(remplissage);

    // The screen's pixels of the grey surround once the plan's frame is the exact one: after a repaint of the
    // plan alone laying its fill, or after one of the whole window with the plan showing the sheet through.
    const auto ecran = [&](bool rempli) {
        g.cPlan.setOpaqueFill(rempli ? remplissage : std::function<fw::Color()>());
        EXPECT_TRUE(orvtest::runUntil([&] { return !g.cPlan.refreshPending() && !g.memoirePlan().zoomProvisoire; }));
        if (rempli) g.cPlan.Refresh();
        else g.widget()->repaint();
        EXPECT_TRUE(orvtest::runUntil([&] { return !g.cPlan.refreshPending(); }));
        QWidget* fenetre = g.widget()->window();
        const QImage tout = QGuiApplication::primaryScreen()->grabWindow(fenetre->winId()).toImage();
        const QPoint coin = g.fondGris.widget()->mapTo(fenetre, QPoint(0, 0));
        return tout.copy(QRect(coin, g.fondGris.widget()->size())).convertToFormat(QImage::Format_RGB32);
    };
    const auto zoomer = [&] {
        SuperSlider& curseur = g.zoomDiapo;
        const int vers = std::min(curseur.Maximum, g.zoomDiapo.value + 20);
        const bool horizontal = curseur.Height() <= curseur.Width();
        const int le_long = int(curseur.thumbCentre(vers) + 0.5);
        const int travers = (horizontal ? curseur.Height() : curseur.Width()) / 2;
        orvtest::cliquerSur(curseur.widget(), horizontal ? QPoint(le_long, travers) : QPoint(travers, le_long));
        ASSERT_EQ(g.zoomDiapo.value, vers);
    };
    struct Etat {
        const char* nom;
        std::function<void()> mettre;
    };
    const Etat etats[] = {
        {"a slide with its picture", [] {}},
        {"zoomed", zoomer},
        {"masked", [&] { g.inspecteur.CheckBox41.setValue(true); }},
        {"under the search veil", [&] { g.recherche_.recherche = true; }},
        {"a slide without a picture",
         [&] {
             g.recherche_.recherche = false;
             g.inspecteur.CheckBox41.setValue(false);
             app()._MdiapoSuivante_Action();
             ASSERT_TRUE(orvtest::runUntil([&] { return g.diapo == 2; }));
         }},
        {"a window made smaller",
         [&] {
             g.setSize(g.Width() - 160, g.Height() - 90);
             ASSERT_TRUE(orvtest::runPosted());
         }},
    };
    for (const Etat& e : etats) {
        SCOPED_TRACE(e.nom);
        // Reached with the fill laid, as a user reaches it.
        ASSERT_NO_FATAL_FAILURE(e.mettre());
        const QImage rempli = ecran(true);
        EXPECT_TRUE(g.cPlan.covers()) << "the plan lies on its sheet";
        const QImage dessous = ecran(false);
        g.cPlan.setOpaqueFill(remplissage);
        ASSERT_EQ(dessous.size(), rempli.size());
        EXPECT_EQ(shapetest::largestDifference(dessous, rempli), 0);
        if (qEnvironmentVariableIsSet("ORV_SCREENSHOT_FEUILLE"))
            rempli.save(qEnvironmentVariable("ORV_SCREENSHOT_FEUILLE") + QString::fromLatin1(e.nom) + ".png");
    }
}

TEST_F(PlanProjet, TheFirstFrameOfASlideReachedByPlaybackIsTheSlideAsDrawnThen)
{
    ASSERT_NO_FATAL_FAILURE(creer("Lecture"));
    fw::Database& db = *app().dbProjet;
    // Slide 2 from 2 s with overlapping translucent rectangles, ovals and texts of several colours, all shown
    // from its start; slide 1 with one annotation of its own.
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo("&hF0F0E0", 2.0));
    sql("insert into d1" + colonnes + "(1,'a',0,300,300,100,80,0,20,'rectangle','&hFF0000','&h000000',2,0,0,100,"
        "'Arial',3,0,0,0,0,1,1,1,0,'')");
    ASSERT_NO_FATAL_FAILURE(annotationsMelees(2));
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Lecture")));
    WinGen& g = WinGen::instance();
    ASSERT_EQ(g.diapo, 1);

    // Played as the menu plays it: the first frame of slide 2 takes the slide drawn ahead. That frame is what
    // the screen shows then.
    const plan::Memoire& m = g.memoirePlan();
    const int prises = m.suivantesPrises;
    fw::MenuHandlers::invoke(QStringLiteral("Mlecture"));
    ASSERT_TRUE(g.lecture);
    QImage affichee;
    ASSERT_TRUE(orvtest::runUntil([&] {
        if (g.diapo == 2 && m.suivantesPrises > prises && affichee.isNull()) affichee = planAffiche();
        return !affichee.isNull();
    }, 10s)) << "slide 2 reached by playback, its frame drawn ahead";
    EXPECT_EQ(m.calqueAnnotations.last(), fw::ShapeLayer::Last::Kept) << "laid down whole, nothing drawn then";
    fw::MenuHandlers::invoke(QStringLiteral("Mlecture"));
    ASSERT_FALSE(g.lecture);
    ASSERT_EQ(g.diapo, 2);
    if (qEnvironmentVariableIsSet("ORV_SCREENSHOT_PLAN_LECTURE")) {
        ASSERT_TRUE(affichee.save(qEnvironmentVariable("ORV_SCREENSHOT_PLAN_LECTURE"), "PNG"));
    }

    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(affichee));
}

// A step of the zoom slider on a still slide: the slide was drawn ahead at the zoom one step up while nothing
// moved; the first frame after the click on the slider takes it, and what the screen shows then is the slide as
// the plan draws it at that zoom.
TEST_F(PlanProjet, TheFirstFrameAfterAStepOfTheZoomIsTheSlideAsDrawnThen)
{
    ASSERT_NO_FATAL_FAILURE(auRepos("Zoom"));
    WinGen& g = WinGen::instance();
    const plan::Memoire& m = g.memoirePlan();
    const int avant = g.zoomDiapo.value;

    // One step up, pressed on the slider where its thumb shows that value.
    const int prises = m.zoomsPris;
    SuperSlider& curseur = g.zoomDiapo;
    const bool horizontal = curseur.Height() <= curseur.Width();
    const int le_long = int(curseur.thumbCentre(avant + 1) + 0.5);
    const int travers = (horizontal ? curseur.Height() : curseur.Width()) / 2;
    const int x = horizontal ? le_long : travers, y = horizontal ? travers : le_long;
    orvtest::cliquerSur(curseur.widget(), QPoint(x, y));
    ASSERT_EQ(g.zoomDiapo.value, avant + 1);
    QImage affichee;
    ASSERT_TRUE(orvtest::runUntil([&] {
        if (m.zoomsPris > prises && affichee.isNull()) affichee = planAffiche();
        return !affichee.isNull();
    }, 10s)) << "the frame after the zoom took the level drawn ahead";
    EXPECT_EQ(m.calqueAnnotations.last(), fw::ShapeLayer::Last::Kept) << "laid down whole, nothing drawn then";
    if (qEnvironmentVariableIsSet("ORV_SCREENSHOT_PLAN_ZOOM")) {
        ASSERT_TRUE(affichee.save(qEnvironmentVariable("ORV_SCREENSHOT_PLAN_ZOOM"), "PNG"));
    }

    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(affichee));
}

// A wheel zoom of three steps past the levels drawn ahead, turned over the plan through the window: the first
// frame lays the kept picture down scaled to the new zoom, and the exact frame follows with no further input,
// showing the slide as the plan draws it at that zoom.
TEST_F(PlanProjet, AWheelZoomPastTheLevelsDrawnAheadShowsTheScaledPictureThenTheExactFrame)
{
    ASSERT_NO_FATAL_FAILURE(auRepos("Molette"));
    WinGen& g = WinGen::instance();
    const plan::Memoire& m = g.memoirePlan();

    // Fifteen notches away from the user at once, as a quick turn gives them: a notch is a fifth of a step.
    const int avant = g.zoomDiapo.value, provisoires = m.zoomsProvisoires;
    const dict::ShapeDict* formes = dict::aShape.at(1);
    ASSERT_TRUE(formes && formes->Count() > 0);
    const double echelleAvant = formes->entry(formes->Key(0))->echelle;
    QWidget* fenetre = g.widget()->window();
    orvtest::molette(fenetre, orvtest::dansFenetre(g.cPlan.widget()), 15);
    ASSERT_EQ(g.zoomDiapo.value, avant + 3);
    // The first step reached the level drawn ahead, the next ones passed it: no notch built the groups.
    EXPECT_TRUE(plan::zoomEnAttente());
    EXPECT_DOUBLE_EQ(formes->entry(formes->Key(0))->echelle, echelleAvant);
    ASSERT_TRUE(orvtest::runUntil([&] { return m.zoomsProvisoires > provisoires; }, 10s))
        << "the first frame stands in, scaled";
    ASSERT_TRUE(orvtest::runUntil([&] { return !m.zoomProvisoire && !plan::zoomEnAttente(); }, 10s))
        << "the exact frame follows by itself";
    EXPECT_EQ(m.zoomsProvisoires, provisoires + 1);
    formes = dict::aShape.at(1);
    ASSERT_TRUE(formes && formes->Count() > 0);
    EXPECT_DOUBLE_EQ(formes->entry(formes->Key(0))->echelle, g.facteurZoom()) << "the groups built at the new zoom";
    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(planAffiche()));
}

// A wheel zoom of one step, to the level drawn ahead: its first frame is that level, laid down before the groups
// are built; the exact frame that follows them finds nothing to draw again.
TEST_F(PlanProjet, AWheelZoomOfOneStepShowsTheLevelDrawnAheadAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(auRepos("MoletteUnPas"));
    WinGen& g = WinGen::instance();
    const plan::Memoire& m = g.memoirePlan();
    const int avant = g.zoomDiapo.value, provisoires = m.zoomsProvisoires, prises = m.zoomsPris;
    orvtest::molette(g.widget()->window(), orvtest::dansFenetre(g.cPlan.widget()), 5);
    ASSERT_EQ(g.zoomDiapo.value, avant + 1);
    QImage affichee;
    ASSERT_TRUE(orvtest::runUntil([&] {
        if (m.zoomsPris > prises && affichee.isNull()) affichee = planAffiche();
        return !affichee.isNull();
    }, 10s)) << "the frame after the zoom took the level drawn ahead";
    EXPECT_EQ(m.zoomsProvisoires, provisoires) << "no kept picture scaled";
    ASSERT_TRUE(orvtest::runUntil([&] { return !plan::zoomEnAttente() && !m.zoomProvisoire; }, 10s))
        << "the groups built, then the exact frame";
    EXPECT_EQ(m.calqueAnnotations.last(), fw::ShapeLayer::Last::Kept) << "the level's drawings, as they are";
    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(affichee));
}

// A quick turn whose first step, to the level drawn ahead, comes alone, the rest of it while that step's groups
// are being built (thousands of them): the groups are built a slice at a time with the event loop's turns between,
// so the rest of the turn zooms before they all are; its frame stands in at once, scaled, and the exact frame
// follows with every group built at the turn's zoom, none left at the step's.
TEST_F(PlanProjet, TheRestOfAQuickTurnComesBetweenTheSlicesOfTheGroupsOfItsFirstStep)
{
    ASSERT_NO_FATAL_FAILURE(auRepos("MoletteEnDeux", [] { beaucoupSurDiapo1(); }));
    WinGen& g = WinGen::instance();
    const plan::Memoire& m = g.memoirePlan();
    const int avant = g.zoomDiapo.value, prises = m.zoomsPris, provisoires = m.zoomsProvisoires;
    QWidget* fenetre = g.widget()->window();
    const QPoint centre = orvtest::dansFenetre(g.cPlan.widget());
    // One pass of the event loop at a time: what a pass does is seen before the next.
    const auto passesJusqua = [](const std::function<bool()>& fait) {
        QElapsedTimer horloge;
        horloge.start();
        while (!fait() && horloge.elapsed() < 10000) QCoreApplication::processEvents();
        return fait();
    };

    orvtest::molette(fenetre, centre, 5);
    ASSERT_EQ(g.zoomDiapo.value, avant + 1);
    ASSERT_TRUE(passesJusqua([&] { return m.zoomsPris > prises; })) << "the level drawn ahead laid down";
    EXPECT_EQ(m.zoomsProvisoires, provisoires);
    const dict::ShapeDict* formes = dict::aShape.at(1);
    ASSERT_TRUE(formes && formes->Count() > 4000);
    const double echellePas = g.facteurZoom();
    ASSERT_TRUE(passesJusqua([&] { return formes->At(0).echelle == echellePas; })) << "a slice of the groups built";
    EXPECT_TRUE(plan::zoomEnAttente());
    EXPECT_NE(formes->At(formes->Count() - 1).echelle, echellePas) << "not all of them in one pass";

    orvtest::molette(fenetre, centre, 10);
    ASSERT_EQ(g.zoomDiapo.value, avant + 3);
    ASSERT_TRUE(passesJusqua([&] { return m.zoomsProvisoires > provisoires; })) << "the turn's frame stands in";
    ASSERT_TRUE(orvtest::runUntil([&] { return !plan::zoomEnAttente() && !m.zoomProvisoire; }, 10s))
        << "the groups built, then the exact frame";
    formes = dict::aShape.at(1);
    ASSERT_TRUE(formes);
    int autres = 0;
    for (const dict::ShapeDict::Entry& e : *formes) autres += e.echelle != g.facteurZoom();
    EXPECT_EQ(autres, 0) << "every group built at the turn's zoom";
    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(planAffiche()));
}

// A wheel step whose frame never comes (the next slide chosen at once): the groups that waited are built at the
// slide's new zoom, and the slide, shown again, is as the plan draws it at that zoom.
TEST_F(PlanProjet, AWheelStepWhoseFrameNeverComesLeavesTheSlideAtItsNewZoom)
{
    ASSERT_NO_FATAL_FAILURE(auRepos("MoletteAutreDiapo", [&] { deuxiemeDiapo("&hF0F0E0", 2.0); }));
    WinGen& g = WinGen::instance();

    const int avant = g.zoomDiapo.value;
    orvtest::molette(g.widget()->window(), orvtest::dansFenetre(g.cPlan.widget()), 5);
    ASSERT_EQ(g.zoomDiapo.value, avant + 1);
    EXPECT_TRUE(plan::zoomEnAttente());
    fw::MenuHandlers::invoke(QStringLiteral("MdiapoSuivante"));
    ASSERT_EQ(g.diapo, 2);
    // Slide 2's frame, not slide 1's stand-in: slide 1's groups are built then.
    ASSERT_TRUE(orvtest::runUntil([&] { return !g.cPlan.refreshPending() && !plan::zoomEnAttente(); }, 10s));
    fw::MenuHandlers::invoke(QStringLiteral("MdiapoPrec"));
    ASSERT_EQ(g.diapo, 1);
    EXPECT_EQ(g.zoomDiapo.value, avant + 1);
    const dict::ShapeDict* formes = dict::aShape.at(1);
    ASSERT_TRUE(formes && formes->Count() > 0);
    EXPECT_DOUBLE_EQ(formes->entry(formes->Key(0))->echelle, g.facteurZoom()) << "the groups built at the new zoom";
    ASSERT_TRUE(orvtest::runUntil([&] { return !g.cPlan.refreshPending(); }, 10s));
    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(planAffiche()));
}

// While nothing plays, the next and the previous slides are drawn ahead in the idle time before a command: the
// next- and previous-slide commands show them as the slides drawn then.
TEST_F(PlanProjet, TheNextAndPreviousSlideCommandsShowTheSlidesDrawnAheadWhileIdle)
{
    ASSERT_NO_FATAL_FAILURE(creer("Commandes"));
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo("&hF0F0E0", 2.0));
    sql("insert into d1" + colonnes + "(1,'a',0,300,300,100,80,0,20,'rectangle','&hFF0000','&h000000',2,0,0,100,"
        "'Arial',3,0,0,0,0,1,1,1,0,'')");
    ASSERT_NO_FATAL_FAILURE(annotationsMelees(2));
    ASSERT_TRUE(app().dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Commandes")));
    WinGen& g = WinGen::instance();
    ASSERT_EQ(g.diapo, 1);

    const plan::Memoire& m = g.memoirePlan();
    const auto apres = [&](const char* commande, int diapo) {
        const int prises = m.suivantesPrises;
        fw::MenuHandlers::invoke(QString::fromLatin1(commande));
        QImage affichee;
        EXPECT_TRUE(orvtest::runUntil([&] {
            if (g.diapo == diapo && m.suivantesPrises > prises && affichee.isNull()) affichee = planAffiche();
            return !affichee.isNull();
        }, 10s)) << commande << ": the frame drawn ahead taken";
        EXPECT_EQ(m.calqueAnnotations.last(), fw::ShapeLayer::Last::Kept) << commande;
        return affichee;
    };

    ASSERT_TRUE(orvtest::runUntil([&] { return m.suivante.calque.ready(); }, 10s)) << "slide 2 drawn ahead while idle";
    const QImage deux = apres("MdiapoSuivante", 2);
    ASSERT_FALSE(deux.isNull());
    ASSERT_FALSE(g.lecture);
    if (qEnvironmentVariableIsSet("ORV_SCREENSHOT_PLAN_COMMANDE")) {
        ASSERT_TRUE(deux.save(qEnvironmentVariable("ORV_SCREENSHOT_PLAN_COMMANDE"), "PNG"));
    }
    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(deux));

    ASSERT_TRUE(orvtest::runUntil([&] { return m.precedente.calque.ready(); }, 10s))
        << "slide 1 drawn ahead while idle";
    const QImage un = apres("MdiapoPrec", 1);
    ASSERT_FALSE(un.isNull());
    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(un));
}

// The kept pictures going (a budget making room, here the pictures kept turned off and on) while the previous
// slide's frame is being made ahead: the frame is started over and made, and the previous-slide command shows it
// as the slide drawn then.
TEST_F(PlanProjet, AFrameDrawnAheadWhosePicturesWentMeanwhileIsMadeAgain)
{
    ASSERT_NO_FATAL_FAILURE(creer("Reprise"));
    sql("update diapositives set couleurFond='&hF0F0E0' where id=1");
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo("&hF0F0E0", 2.0));
    ASSERT_NO_FATAL_FAILURE(beaucoupSurDiapo1());
    ASSERT_NO_FATAL_FAILURE(annotationsMelees(2));
    ASSERT_TRUE(app().dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Reprise")));
    WinGen& g = WinGen::instance();
    const plan::Memoire& m = g.memoirePlan();
    ASSERT_TRUE(orvtest::runUntil([&] { return m.suivante.calque.ready(); }, 10s)) << "slide 2 drawn ahead while idle";

    PerteEnCours perte;
    perte.sousPeu = [&] {
        const auto& n = m.precedente;
        return n.cle.diapo == 1 && n.calque.started() && n.enregistrees > 0 && !n.calque.ready();
    };
    g.cPlan.widget()->installEventFilter(&perte);
    fw::MenuHandlers::invoke(QStringLiteral("MdiapoSuivante"));
    ASSERT_EQ(g.diapo, 2);
    ASSERT_TRUE(orvtest::runUntil([&] { return perte.faite || m.precedente.calque.ready(); }, 10s));
    g.cPlan.widget()->removeEventFilter(&perte);
    ASSERT_TRUE(perte.faite) << "the pictures went while slide 1's frame was under way";
    ASSERT_TRUE(orvtest::runUntil([&] { return m.precedente.calque.ready(); }, 10s)) << "slide 1 made again";

    const int prises = m.suivantesPrises;
    fw::MenuHandlers::invoke(QStringLiteral("MdiapoPrec"));
    QImage affichee;
    ASSERT_TRUE(orvtest::runUntil([&] {
        if (g.diapo == 1 && m.suivantesPrises > prises && affichee.isNull()) affichee = planAffiche();
        return !affichee.isNull();
    }, 10s)) << "the frame drawn ahead taken";
    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(affichee));
}

// A slide neither shown nor next to it, chosen by a click on the time line once the opening's idle time is over,
// the heap its new pictures take their memory from made ready then (some 3,000 pictures of their own): what the
// screen shows is the slide as the plan draws it then, and as drawn with nothing kept.
TEST_F(PlanProjet, AFarSlideChosenAfterTheOpeningIsTheSlideAsDrawnThen)
{
    // The heaps grow as the program's entry makes them grow.
    fw::growHeapsInLargeSteps();
    ASSERT_NO_FATAL_FAILURE(creer("Loin"));
    sql("update diapositives set couleurFond='&hF0F0E0' where id=1");
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo("&hF0F0E0", 2.0));
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo("&hF0F0E0", 4.0, 3));
    ASSERT_NO_FATAL_FAILURE(beaucoupSurDiapo1());
    ASSERT_NO_FATAL_FAILURE(annotationsMelees(2));
    ASSERT_NO_FATAL_FAILURE(beaucoupSurDiapo1(3));
    ASSERT_TRUE(app().dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Loin")));
    WinGen& g = WinGen::instance();
    ASSERT_EQ(g.diapo, 1);
    const plan::Memoire& m = g.memoirePlan();
    ASSERT_TRUE(orvtest::runUntil([&] { return m.suivante.calque.ready() && m.calqueAnnotations.nextPrepared(); }, 20s))
        << "the idle time after the opening over";
    ASSERT_TRUE(fw::detail::pictureMemoryPrepared());

    const std::uint64_t fraiches = fw::detail::picturesOnFreshMemory();
    // On the time line's ruler, in slide 3's span.
    const QPoint ou(fw::toInt(scenario::geometrie(g).x(6.0)), 10);
    ASSERT_LT(ou.x(), g.cScenario.Width());
    orvtest::cliquer(g.widget(), orvtest::dansFenetre(g.cScenario.widget(), ou));
    QImage affichee;
    ASSERT_TRUE(orvtest::runUntil([&] {
        if (g.diapo == 3 && m.diapoCalque == 3 && affichee.isNull()) affichee = planAffiche();
        return !affichee.isNull();
    }, 10s)) << "slide 3 shown";
    EXPECT_GT(fw::detail::picturesOnFreshMemory() - fraiches, 1000u) << "the far slide's new pictures";
    ASSERT_NO_FATAL_FAILURE(commeDessineeAlors(affichee));
}

// The start window fading out in front of the first slide: its steps share the loop with nothing of the plan's
// idle work (the storage for the next new frame's pictures, made in one step for a few annotations, waits),
// which follows its close.
TEST_F(PlanProjet, TheStartWindowsFadeOutWaitsForNoStorageOfTheNextFrameWhichFollowsItsClose)
{
    fw::growHeapsInLargeSteps();
    ASSERT_NO_FATAL_FAILURE(creer("Passation"));
    ASSERT_NO_FATAL_FAILURE(annotationsMelees(1));
    ASSERT_TRUE(app().dbProjet->Commit());
    // Every event of the fade-out once the slide's first frame is drawn: the main window opaque behind the start
    // window still in front.
    struct Fondu : QObject {
        int vus = 0;
        bool prepare = false;
        bool eventFilter(QObject*, QEvent*) override
        {
            const WinGen* g = fw::ImplicitInstance<WinGen>::peek();
            if (!g || !g->ouvertureDevant() || g->Opacity() < 1.0 || g->memoirePlan().diapoCalque != 1) return false;
            ++vus;
            prepare = prepare || g->memoirePlan().calqueAnnotations.nextPrepared();
            return false;
        }
    } fondu;
    // Opened from the start window on screen, as a user opens it from its recent projects.
    orvtest::mettreDeCote();
    WinOpen::instance().Show();
    qApp->installEventFilter(&fondu);
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Passation")));
    ASSERT_TRUE(orvtest::runUntil([] { return app().chargement && !WinOpen::isOpen(); }, 20s));
    qApp->removeEventFilter(&fondu);
    EXPECT_GT(fondu.vus, 0) << "the fade-out seen";
    EXPECT_FALSE(fondu.prepare) << "no storage made while the start window was in front";
    const plan::Memoire& m = WinGen::instance().memoirePlan();
    EXPECT_TRUE(orvtest::runUntil([&] { return m.calqueAnnotations.nextPrepared(); }, 20s))
        << "the storage made once the start window has gone";
}

}  // namespace
