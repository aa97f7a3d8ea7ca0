// Press, drag and commit on the time line as one state machine: what a press arms, what a drag changes in
// memory only, and the one write and one undo snapshot of the finished gesture, for every kind of thing the
// time line moves; the refusals while playing, with the project protected or locked, and on a locked track; a
// failed write that gives the model back; the pointer's shapes; what a press on a slide's bar or on the slide
// canvas repaints of the time line.

#include "mainwindow/scenario/EditionScenarioFixture.h"

#include "mainwindow/plan/PlanEdition.h"
#include "mainwindow/scenario/EditionScenario.h"

#include "framework/core/Numbers.h"
#include "framework/threads/Thread.h"
#include "framework/ui/MouseCursor.h"

#include "support/Souris.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using orvtest::dansFenetre;
using orvtest::EditionScenarioTest;
using orvtest::runUntil;

TEST(EditionScenarioGeometrie, BandsTenthsAndTheGrid)
{
    using scenario::Bande;
    const std::pair<int, Bande> bandes[] = {
        {-5, Bande::Regle},   {24, Bande::Regle},   {25, Bande::Aucune},       {26, Bande::Marqueurs},
        {50, Bande::Aucune},  {60, Bande::Fonctions}, {75, Bande::Aucune},     {80, Bande::Annotations},
        {100, Bande::Aucune}, {110, Bande::Curseurs}, {125, Bande::Aucune},    {160, Bande::Diapos},
    };
    for (const auto& [y, b] : bandes) EXPECT_EQ(scenario::bande(y), b) << y;
    EXPECT_DOUBLE_EQ(scenario::arrondiDixieme(12.31), 12.4);
    EXPECT_DOUBLE_EQ(scenario::arrondiDixieme(12.3), 12.3) << "a time on a tenth stays";
    EXPECT_DOUBLE_EQ(scenario::arrondiDixieme(0.0), 0.0);
    // 600 pixels for 120 seconds: the grid lines are 0.5 pixel apart, scrolled or not.
    const scenario::Geometrie g = scenario::Geometrie::calculer(600, 150, 2, 50, 240.0);
    EXPECT_EQ(scenario::arrondiPixels(g, 100), 100);
    const scenario::Geometrie lent = scenario::Geometrie::calculer(600, 150, 1, 0, 6.0);  // a line per 10 px
    EXPECT_EQ(scenario::arrondiPixels(lent, 101), 110);
    EXPECT_EQ(scenario::arrondiPixels(lent, 110), 110);
}

TEST_F(EditionScenarioTest, AMarkerGestureWritesOnceWhenTheButtonIsUp)
{
    WinGen& w = g();
    const int avant = instantanes();
    // A search in force ends with the first drag step on a track.
    w.champRecherche()->setText(QStringLiteral("thème"));
    w.recherche_.recherche = true;
    appuyer(102, 37);
    EXPECT_EQ(w.marqueurClic, 1);
    EXPECT_EQ(w.marqueurDeplacement[0], 1);
    EXPECT_EQ(w.marqueurDeplacement[1], 2);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 6);
    glisser(152, 37);
    glisser(202, 37);
    EXPECT_DOUBLE_EQ(dict::mProprietes[1].real(3), 20.0);
    EXPECT_EQ(w.palette.coordonnees.Text(), "Marqueur : 00:20:00");
    EXPECT_FALSE(w.recherche_.recherche);
    EXPECT_EQ(w.champRecherche()->Text(), "");
    // Held: the timer polls and waits, the table keeps the old time.
    EXPECT_EQ(w.palette.tMarqueurDepla.mode(), 2);
    w.tMarqueurDepla_Action();
    EXPECT_EQ(reel("select date from marqueurs where id=1"), 10.0);
    EXPECT_EQ(instantanes(), avant);
    relacher(202, 37);
    EXPECT_EQ(reel("select date from marqueurs where id=1"), 20.0);
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(w.marqueurDeplacement[0], -1);
    EXPECT_TRUE(commitsFaits());
    EXPECT_EQ(instantanes(), avant + 1) << "one snapshot for the whole gesture";

    // A press and release that moved nothing writes nothing.
    geste(202, 37, {});
    EXPECT_EQ(instantanes(), avant + 1);
}

TEST_F(EditionScenarioTest, TheTimerCommitsAfterTheReleaseAndANewPressKeepsAPendingGesture)
{
    WinGen& w = g();
    const int avant = instantanes();
    // A drag whose release the canvas did not see: the timer writes at its first tick with the button up.
    appuyer(102, 37);
    relacher(102, 37);
    w.cScenario.MouseDrag(152, 37);
    ASSERT_EQ(w.palette.tMarqueurDepla.mode(), 2);
    EXPECT_TRUE(orvtest::runUntil([&] { return w.palette.tMarqueurDepla.mode() == 0; }));
    EXPECT_EQ(reel("select date from marqueurs where id=1"), 15.0);
    EXPECT_EQ(instantanes(), avant + 1);
    // Pressed again before the tick: the gesture is written first, not dropped.
    appuyer(152, 37);
    relacher(152, 37);
    w.cScenario.MouseDrag(252, 37);
    appuyer(400, 160);
    EXPECT_EQ(reel("select date from marqueurs where id=1"), 25.0);
    EXPECT_EQ(instantanes(), avant + 2);
    relacher(400, 160);
}

TEST_F(EditionScenarioTest, AFailedWriteGivesTheModelBackAndTakesNoSnapshot)
{
    executer("create trigger refus before update on marqueurs begin select raise(abort, 'plein'); end");
    const int avant = instantanes();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    geste(102, 37, {152, 202});
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "the failure is told";
    EXPECT_EQ(reel("select date from marqueurs where id=1"), 10.0);
    EXPECT_DOUBLE_EQ(dict::mProprietes[1].real(3), 10.0);
    EXPECT_EQ(instantanes(), avant);
    // A marker dragged to time 0 or before is not written either: the model keeps the stored time.
    executer("drop trigger refus");
    geste(102, 37, {0, -30});
    EXPECT_DOUBLE_EQ(dict::mProprietes[1].real(3), 10.0);
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(EditionScenarioTest, TracksRefuseWhilePlayingProtectedLockedOrOnALockedTrack)
{
    struct Cas {
        const char* nom;
        void (*poser)(WinGen&, App&);
        bool arme;  // the press still selects and arms the marker
    };
    const Cas cas[] = {
        {"lecture", [](WinGen& w, App&) { w.lecture = true; }, false},
        {"protection", [](WinGen&, App& a) { a.protection = QStringLiteral("secret"); }, true},
        {"verrouillage", [](WinGen&, App& a) { a.Verouillage = true; }, true},
        {"piste", [](WinGen&, App& a) { a.lockScenario[0] = true; }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        WinGen& w = g();
        App& a = app();
        c.poser(w, a);
        const int avant = instantanes();
        appuyer(102, 37);
        EXPECT_EQ(w.marqueurClic, c.arme ? 1 : 0);
        glisser(202, 37);
        relacher(202, 37);
        EXPECT_DOUBLE_EQ(dict::mProprietes[1].real(3), 10.0);
        EXPECT_EQ(reel("select date from marqueurs where id=1"), 10.0);
        EXPECT_EQ(instantanes(), avant);
        w.lecture = false;
        a.protection.clear();
        a.Verouillage = false;
        a.lockScenario = {};
    }

    // Each other track's lock refuses its own drag.
    WinGen& w = g();
    App& a = app();
    w.fonctionSelect = 5;
    a.lockScenario[1] = true;
    geste(150, 62, {250});
    w.annoSelect = 9;
    a.lockScenario[2] = true;
    geste(50, 87, {150});
    a.lockScenario[3] = true;
    geste(51, 112, {300});
    a.lockScenario[4] = true;
    survoler(300, 137);
    geste(300, 137, {400});
    EXPECT_EQ(valeur("select debut||','||fin from fonctions where id=5"), "12.0,18.0");
    EXPECT_EQ(valeur("select debut||','||fin from d1 where id=9"), "2.0,8.0");
    EXPECT_EQ(reel("select date from curseur where id=1"), 5.0);
    EXPECT_EQ(reel("select debut from diapositives where id=2"), 30.0);
    EXPECT_DOUBLE_EQ(dict::dProprietes[2].real(6), 30.0);
    EXPECT_TRUE(commitsFaits());
}

TEST_F(EditionScenarioTest, AFunctionBarMovesAcrossSlidesAndItsEndsKeepTheirOrder)
{
    WinGen& w = g();
    w.fonctionSelect = 5;
    int pas = instantanes();
    // On the sonogram view the bar is not taken.
    app().sonnaAffichage = true;
    appuyer(150, 62);
    EXPECT_EQ(w.fonctionScenarioDrag[0], 0);
    relacher(150, 62);
    app().sonnaAffichage = false;
    appuyer(150, 62);
    EXPECT_EQ(w.fonctionScenarioDrag[0], 5);
    EXPECT_EQ(w.fonctionScenarioDrag[1], 30);
    EXPECT_EQ(w.fonctionScenarioDrag[3], 60);
    glisser(250, 62);
    EXPECT_DOUBLE_EQ(dict::fProprietes[5].real(18), 22.0);
    EXPECT_EQ(w.palette.coordonnees.Text(), "Fonction : 00:22:00");
    glisser(350, 62);
    relacher(350, 62);
    EXPECT_EQ(valeur("select debut||','||fin||','||diapositive||','||annotation from fonctions where id=5"),
              "32.0,38.0,2,-1") << "attached to the slide in which it now starts";
    EXPECT_EQ(dict::fProprietes[5].integer(26), 2);
    EXPECT_EQ(instantanes(), ++pas);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 7);

    // The end dragged before the start stops a tenth after it; the start dragged past the end a tenth before.
    geste(380, 62, {10});
    EXPECT_EQ(valeur("select debut||','||fin from fonctions where id=5"), "32.0,32.1");
    EXPECT_EQ(instantanes(), ++pas);
    executer("update fonctions set fin=38 where id=5");
    recharger();
    geste(320, 62, {590});
    EXPECT_EQ(valeur("select debut||','||fin from fonctions where id=5"), "37.9,38.0");
    EXPECT_EQ(instantanes(), ++pas);
}

TEST_F(EditionScenarioTest, AnAnnotationBarStaysInItsSlideAndItsEndsKeepTheirOrder)
{
    WinGen& w = g();
    w.annoSelect = 9;
    const int avant = instantanes();
    appuyer(50, 87);
    EXPECT_EQ(w.annoScenarioDrag[0], 9);
    glisser(250, 87);
    glisser(280, 87);  // its end would pass the next slide's start
    relacher(280, 87);
    EXPECT_EQ(valeur("select debut||','||fin from d1 where id=9"), "22.0,28.0");
    EXPECT_EQ(instantanes(), avant + 1);
    // Its end dragged before its start stops a tenth after it; only that column is written.
    geste(280, 87, {10});
    EXPECT_EQ(valeur("select debut||','||fin from d1 where id=9"), "22.0,22.1");
    EXPECT_EQ(instantanes(), avant + 2);
    EXPECT_EQ(w.annoSelect, 9);
}

TEST_F(EditionScenarioTest, ACursorKeyframeMovesAndTheListKeepsTimeOrder)
{
    WinGen& w = g();
    const int avant = instantanes();
    appuyer(51, 112);
    EXPECT_EQ(w.curseurDeplacement[0], 1);
    EXPECT_EQ(w.curseurSelect, 1);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 8);
    glisser(300, 112);
    relacher(300, 112);
    EXPECT_EQ(reel("select date from curseur where id=1"), 30.0);
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(dict::curseurListe, (std::vector<int>{2, 1}));
    // A press in a keyframe's span selects it without a drag.
    appuyer(250, 112);
    EXPECT_EQ(w.curseurSelect, 2);
    EXPECT_EQ(w.curseurDeplacement[0], 0);
    relacher(250, 112);
}

TEST_F(EditionScenarioTest, ASlideStartStaysBetweenThePreviousAnnotationsAndTheNextSlide)
{
    WinGen& w = g();
    executer("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) values "
             "(3,'d3','&hFFFFFF','false',0,45,50)");
    ASSERT_TRUE(projet::addDbAnnotation(db(), 3));
    recharger();
    const int avant = instantanes();
    survoler(300, 137);
    EXPECT_EQ(w.scenarioDiapoRedim[0], 2.0);
    EXPECT_EQ(w.cScenario.MouseCursor(), fw::MouseCursor::splitterEastWest());
    appuyer(300, 137);
    EXPECT_EQ(w.scenarioDiapoRedim[2], 2.0);
    EXPECT_EQ(w.diapoClic, 0);
    glisser(400, 137);
    glisser(500, 137);  // past the next slide's start
    glisser(60, 137);   // before the end of slide 1's annotation (8 s)
    EXPECT_DOUBLE_EQ(dict::dProprietes[2].real(6), 40.0);
    relacher(60, 137);
    EXPECT_EQ(reel("select debut from diapositives where id=2"), 40.0);
    EXPECT_EQ(instantanes(), avant + 1);
    // Slide 1 stays current: the dragged slide is not left picked, and the inspector shows slide 1 as the plan.
    EXPECT_EQ(w.diapoClic, 0);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 5);
    EXPECT_EQ(w.pagesTemps.diapoAffichee, 1);
    EXPECT_EQ(w.scenarioDiapoRedim[2], 0.0);
    EXPECT_DOUBLE_EQ(w.debutDiapoEnCours, 0.0) << "slide 1 is current and keeps its start";
    EXPECT_DOUBLE_EQ(w.finDiapoEnCours, 40.0) << "it now ends where slide 2 starts";
    EXPECT_EQ(w.aDiapoDate[1], 40.0);
    // A press in a slide's span selects it.
    survoler(100, 137);
    appuyer(100, 137);
    EXPECT_EQ(w.diapoClic, 1);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 5);
    relacher(100, 137);
}

TEST_F(EditionScenarioTest, TheRulerMovesThePlayPositionOrAnEdgeOfTheSelection)
{
    WinGen& w = g();
    App& a = app();
    const int avant = instantanes();
    appuyer(123, 10);
    EXPECT_NEAR(a.m->Time(), 12.3, 1e-3);
    EXPECT_EQ(w.palette.StaticText1.Text(), "00:12:30");
    EXPECT_DOUBLE_EQ(a.boucle[0], 12.3);
    EXPECT_DOUBLE_EQ(a.boucle[1], 12.3);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 10);
    glisser(103, 10);
    EXPECT_DOUBLE_EQ(a.boucle[0], 10.3);
    EXPECT_EQ(w.palette.coordonnees.Text(), "Boucle : 00:10:30 - 00:12:30");
    relacher(103, 10);

    // With a selection from 10 s to the end of a sound that is not on a tenth, a press 0.2 s inside its start
    // grabs the start; the end, not dragged, keeps its own value.
    a.debutFinActive = true;
    a.debutFin = {10.0, 19.856};
    a.m->Time(30.0);
    appuyer(102, 10);
    EXPECT_EQ(w.audioEditClic, 1);
    glisser(52, 10);
    EXPECT_DOUBLE_EQ(a.debutFin[0], 5.0);
    relacher(52, 10);
    EXPECT_DOUBLE_EQ(fw::Val(info(70)), 5.0);
    EXPECT_DOUBLE_EQ(fw::Val(info(71)), 19.856);
    EXPECT_DOUBLE_EQ(a.debutFin[1], 19.856);
    EXPECT_NEAR(a.m->Time(), 5.0, 1e-3) << "the play position is brought into the selection";
    EXPECT_EQ(instantanes(), avant) << "the selection takes no undo step";
    // The end is kept a second after the start.
    geste(198, 10, {40});
    EXPECT_DOUBLE_EQ(a.debutFin[1], 6.0);
}

TEST_F(EditionScenarioTest, ThePointerShowsWhatAPressWouldTake)
{
    WinGen& w = g();
    w.fonctionSelect = 5;
    struct Cas {
        int x, y;
        std::shared_ptr<const fw::MouseCursor> forme;
    };
    const Cas cas[] = {
        {100, 10, fw::MouseCursor::standardArrow()},   {110, 37, fw::MouseCursor::arrowEastWest()},
        {121, 37, fw::MouseCursor::standardArrow()},   {150, 62, fw::MouseCursor::handOpen()},
        {121, 62, fw::MouseCursor::arrowEastWest()},   {200, 62, fw::MouseCursor::standardArrow()},
        {50, 87, fw::MouseCursor::standardArrow()},    {120, 112, fw::MouseCursor::fingerPointer()},
        {201, 112, fw::MouseCursor::arrowEastWest()},  {53, 112, fw::MouseCursor::standardArrow()},
        {100, 137, fw::MouseCursor::fingerPointer()},  {0, 137, fw::MouseCursor::fingerPointer()},
        {300, 50, fw::MouseCursor::standardArrow()},
    };
    for (const Cas& c : cas) {
        survoler(c.x, c.y);
        EXPECT_EQ(w.cScenario.MouseCursor(), c.forme) << c.x << "," << c.y;
    }
    survoler(123, 62);
    EXPECT_EQ(w.palette.coordonnees.Text(), "Scénario : 00:12:30");
    w.cScenario.MouseExit();
    EXPECT_EQ(w.palette.coordonnees.Text(), "");
}

// A press on a slide's bar repaints only what it changed on the time line (the slides' boxes, the tracks whose
// selection it took away, the place the play line left): what the screen then shows is what a whole repaint of
// the same state shows, whatever was selected before and wherever the play line stood.
// What the time line draws as selected, put in the window's own members.
void selectionner(WinGen& w, const scenario::Selection& s)
{
    w.annoSelect = s.annotation;
    w.fonctionSelect = s.fonction;
    w.curseurSelect = s.curseur;
    w.marqueurClic = s.marqueur;
    w.diapoClic = s.diapo;
}

TEST_F(EditionScenarioTest, APressOnASlidesBarShowsWhatAWholeRepaintShows)
{
    WinGen& w = g();
    App& a = app();
    // Shown and active: the activation's whole repaint not to be mistaken for the press's.
    ASSERT_NO_FATAL_FAILURE(montrerALaPlace());
    QWidget* fenetre = ligne()->window();
    const auto affiche = [&] { return ecranDeLaLigne(); };
    struct Cas {
        const char* avant;
        scenario::Selection selection;
        double tete;  // the play position before the press, seconds
        int x;        // the press, on slide 1 (0 to 30 s) or slide 2
        bool dates;   // the annotations' times shown
    };
    const Cas cas[] = {
        {"nothing selected, the play line over the annotation and the cursors", {0, 0, 0, 0, 0}, 5.0, 400, false},
        {"the annotation selected", {9, 0, 0, 0, 0}, 3.0, 400, false},
        {"the function selected", {0, 5, 0, 0, 0}, 14.0, 400, false},
        {"a cursor selected", {0, 0, 2, 0, 0}, 25.0, 400, false},
        {"the marker clicked", {0, 0, 0, 1, 0}, 40.0, 100, false},
        {"the other slide clicked before", {0, 0, 0, 0, 2}, 45.0, 100, false},
        {"the same slide again, the annotations' times shown", {9, 0, 0, 0, 1}, 6.0, 100, true},
    };
    for (const Cas& c : cas) {
        selectionner(w, c.selection);
        w.inspecteur.CheckBox48.setValue(c.dates);
        a.m->Time(c.tete);
        w.positionCurseur();
        w.cScenario.Refresh();
        ASSERT_TRUE(runUntil([&] { return !w.cScenario.refreshPending(); })) << c.avant;
        const QImage repos = affiche();

        orvtest::presser(fenetre, dansFenetre(ligne(), QPoint(c.x, 137)));
        EXPECT_EQ(w.diapoClic, c.x < 300 ? 1 : 2) << c.avant;
        ASSERT_TRUE(runUntil([&] { return !w.cScenario.refreshPending(); })) << c.avant;
        const QImage apres = affiche();
        w.cScenario.Refresh();
        ASSERT_TRUE(runUntil([&] { return !w.cScenario.refreshPending(); })) << c.avant;
        const QImage entier = affiche();
        orvtest::relacher(fenetre, dansFenetre(ligne(), QPoint(c.x, 137)));

        EXPECT_NE(repos, entier) << c.avant << ": the press changed what the time line shows";
        EXPECT_EQ(apres, entier) << c.avant;
        if (apres != entier) {
            for (int y = 0; y < apres.height(); ++y)
                for (int x = 0; x < apres.width(); ++x)
                    if (apres.pixel(x, y) != entier.pixel(x, y)) {
                        ADD_FAILURE() << c.avant << ": first pixel that differs at " << x << "," << y;
                        y = apres.height();
                        break;
                    }
        }
        ASSERT_TRUE(commitsFaits());
    }
}

// A press on the slide canvas changes what the time line draws as selected: it repaints that alone, after the
// canvas's frame, and what it then shows is what a whole repaint shows, whatever was selected before, on the
// bare slide and on the cursor's box alike. A press that changes nothing there repaints none of the time line.
TEST_F(EditionScenarioTest, APressOnTheSlideCanvasShowsOnTheTimeLineWhatAWholeRepaintShows)
{
    WinGen& w = g();
    ASSERT_NO_FATAL_FAILURE(montrerALaPlace());
    QWidget* plan = w.cPlan.widget();
    ASSERT_TRUE(plan->isVisible());
    // The slide canvas above the time line, as the window lays them out: its paints reach none of it.
    const auto dans = [](const QWidget* x) { return QRect(x->mapTo(x->window(), QPoint(0, 0)), x->size()); };
    w.cPlan.setBounds(w.cPlan.Left(), w.cPlan.Top(), 600, 400);
    ASSERT_TRUE(runUntil([&] { return !w.cPlan.refreshPending() && !w.cScenario.refreshPending(); }));
    ASSERT_FALSE(dans(plan).intersects(dans(ligne())));
    // Past the first cursor keyframe: it is the one the slide shows.
    app().m->Time(6.0);
    w.positionCurseur();
    dict::curseurActuelSuivant(6.0);
    ASSERT_EQ(dict::curseurActuel, 1);
    const dict::Record& curseur = dict::cProprietes[dict::curseurActuel];
    double ox = 0, oy = 0;
    ASSERT_TRUE(planEdition::decalageImage(ox, oy));
    const double z = planEdition::zoom();
    const QPoint surCurseur(fw::toInt((curseur.real(3) + ox + 5) * z), fw::toInt((curseur.real(4) + oy + 5) * z));
    const QPoint vide(plan->width() - 20, plan->height() - 20);
    struct Cas {
        const char* avant;
        scenario::Selection selection;
        bool surLeCurseur;
    };
    const Cas cas[] = {
        {"nothing selected", {0, 0, 0, 0, 0}, false},
        {"the annotation selected", {9, 0, 0, 0, 0}, false},
        {"the function selected", {0, 5, 0, 0, 0}, false},
        {"the next cursor selected", {0, 0, 2, 0, 0}, true},
        {"the marker clicked", {0, 0, 0, 1, 0}, false},
        {"the other slide clicked", {0, 0, 0, 0, 2}, false},
        {"the annotation selected, the cursor pressed", {9, 0, 0, 0, 0}, true},
    };
    for (const Cas& c : cas) {
        selectionner(w, c.selection);
        w.cScenario.Refresh();
        // At rest, the time line's backdrop drawn too (its thread repaints the time line when done).
        ASSERT_TRUE(runUntil([&] {
            return !w.cScenario.refreshPending() && !w.cPlan.refreshPending() &&
                   w.palette.mPictureCalcul.State() == fw::Thread::NotRunning;
        })) << c.avant;
        const QImage repos = ecranDeLaLigne();

        orvtest::PaintCounter peintures;
        ligne()->installEventFilter(&peintures);
        const QPoint p = c.surLeCurseur ? surCurseur : vide;
        orvtest::sendMouse(plan, QEvent::MouseButtonPress, p.x(), p.y());
        EXPECT_EQ(w.curseurSelect, c.surLeCurseur ? dict::curseurActuel : -1) << c.avant;
        ASSERT_TRUE(runUntil([&] { return !w.cScenario.refreshPending() && !w.cPlan.refreshPending(); })) << c.avant;
        ligne()->removeEventFilter(&peintures);
        const QImage apres = ecranDeLaLigne();
        w.cScenario.Refresh();
        ASSERT_TRUE(runUntil([&] { return !w.cScenario.refreshPending(); })) << c.avant;
        EXPECT_EQ(apres, ecranDeLaLigne()) << c.avant;
        if (apres == repos) EXPECT_EQ(peintures.paints, 0) << c.avant << ": nothing changed, nothing repainted";
        else EXPECT_GT(peintures.paints, 0) << c.avant;
        orvtest::sendMouse(plan, QEvent::MouseButtonRelease, p.x(), p.y());
    }
}

// A press on another slide's bar: the window's pass that paints the new slide's frame leaves the play line where it
// stood; the play line and the bars' marks follow in passes of their own, and then the window shows what a whole
// repaint of the plan, the time line and the play line shows.
TEST_F(EditionScenarioTest, APressOnAnotherSlidesBarShowsItsFrameFirstAndThenWhatAWholeRepaintShows)
{
    WinGen& w = g();
    ASSERT_NO_FATAL_FAILURE(montrerALaPlace());
    QWidget* plan = w.cPlan.widget();
    QWidget* fenetre = ligne()->window();
    const auto dans = [](const QWidget* x) { return QRect(x->mapTo(x->window(), QPoint(0, 0)), x->size()); };
    w.cPlan.setBounds(w.cPlan.Left(), w.cPlan.Top(), 600, 400);
    ASSERT_TRUE(plan->isVisible());
    ASSERT_FALSE(dans(plan).intersects(dans(ligne())));
    const auto calme = [&] {
        return runUntil([&] {
            return !w.cPlan.refreshPending() && !w.cScenario.refreshPending() &&
                   w.palette.mPictureCalcul.State() == fw::Thread::NotRunning;
        });
    };
    // The window's passes: the one the plan last painted in and where the play line stood then, those the time
    // line painted in.
    struct Passes : QObject {
        QWidget *haut, *plan, *ligne, *curseur;
        int passe = 0, passePlan = 0, curseurAuPlan = -1;
        std::set<int> passesLigne;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == haut && e->type() == QEvent::UpdateRequest) ++passe;
            if (e->type() == QEvent::Paint && o == plan) {
                passePlan = passe;
                curseurAuPlan = curseur->x();
            }
            if (e->type() == QEvent::Paint && o == ligne) passesLigne.insert(passe);
            return false;
        }
    } passes;
    passes.haut = fenetre;
    passes.plan = plan;
    passes.ligne = ligne();
    passes.curseur = w.lcurseur.widget();
    const scenario::Geometrie geo = scenario::geometrie(w);
    const auto ligneA = [&](double t) { return w.cScenario.Left() + scenario::px(geo.x(t)); };
    struct Cas {
        const char* quoi;
        double tete;  // the play position before the press, seconds
        int x;        // the press: slide 1 (0 to 30 s) or slide 2
        int diapo;
        double debut;  // the slide's start, where the play line goes
    };
    for (const Cas& c : {Cas{"slide 1 to slide 2", 5.0, 400, 2, 30.0}, Cas{"slide 2 to slide 1", 45.0, 100, 1, 0.0}}) {
        app().m->Time(c.tete);
        w.MdiapoEnCours();
        w.positionCurseur();
        w.redessincPlan = true;
        w.cPlan.Refresh();
        w.cScenario.Refresh();
        ASSERT_TRUE(calme()) << c.quoi;
        ASSERT_EQ(w.lcurseur.Left(), ligneA(c.tete)) << c.quoi;
        const int avant = w.lcurseur.widget()->x();

        fenetre->installEventFilter(&passes);
        plan->installEventFilter(&passes);
        ligne()->installEventFilter(&passes);
        passes.passe = passes.passePlan = 0;
        passes.passesLigne.clear();
        orvtest::presser(fenetre, dansFenetre(ligne(), QPoint(c.x, 137)));
        EXPECT_EQ(w.diapo, c.diapo) << c.quoi;
        ASSERT_TRUE(runUntil([&] { return w.lcurseur.Left() == ligneA(c.debut); })) << c.quoi;
        ASSERT_TRUE(calme()) << c.quoi;
        fenetre->removeEventFilter(&passes);
        plan->removeEventFilter(&passes);
        ligne()->removeEventFilter(&passes);
        EXPECT_GT(passes.passePlan, 0) << c.quoi;
        EXPECT_EQ(passes.curseurAuPlan, avant) << c.quoi << ": the play line moves after the frame";
        EXPECT_TRUE(!passes.passesLigne.empty() && *passes.passesLigne.rbegin() > passes.passePlan)
            << c.quoi << ": the time line under the play line's two places repainted after the frame";

        const QImage apres = QGuiApplication::primaryScreen()->grabWindow(fenetre->winId()).toImage();
        w.redessincPlan = true;
        w.cPlan.Refresh();
        w.cScenario.Refresh();
        w.positionCurseur();
        ASSERT_TRUE(calme()) << c.quoi;
        const QImage entier = QGuiApplication::primaryScreen()->grabWindow(fenetre->winId()).toImage();
        for (const QWidget* x : {plan, ligne()})
            EXPECT_EQ(apres.copy(dans(x)), entier.copy(dans(x))) << c.quoi << " " << x->objectName().toStdString();
        orvtest::relacher(fenetre, dansFenetre(ligne(), QPoint(c.x, 137)));
        ASSERT_TRUE(commitsFaits());
    }
}

}  // namespace

namespace {

// Which boundaries take the presses on their pixels.
enum class Bords { Aucun, Tous, Certains };
struct CasBarres {
    const char* nom;
    int diapos, largeur, zoom, defilement;
    Bords bords;
};
void PrintTo(const CasBarres& c, std::ostream* os)
{
    *os << c.diapos << " slides on " << c.largeur << " px at zoom " << c.zoom << ", scroll " << c.defilement;
}
class BarresDiapos : public orvtest::EditionScenarioTest, public testing::WithParamInterface<CasBarres> {};

}  // namespace

// A long score, its slides two, three and four tenths of a second long in turn over a 300-second sound, every
// pixel of the slides' track pressed, the pointer brought there as the user brings it. At the whole-piece zoom
// of 100, 300, 500 and 1,000 slides (2.2, 3.7, 2.2 and 1.1 pixels a slide) each press makes the slide under it
// current (the counter at its start, the inspector on it) and the pointer shows the finger there. Zoomed in to
// 20 pixels a slide or so and scrolled into the piece (the scroll not on a whole pixel), the pixels less than 2
// from a boundary show the splitter and a press there drags that boundary; the rest of each bar chooses its
// slide. At 8, 12 and 16 pixels a slide, whatever a boundary takes, each bar keeps most of its pixels for
// choosing it. Everywhere the press does what the pointer showed.
TEST_P(BarresDiapos, EveryPixelOfASlidesBarChoosesItUnlessItTakesABoundary)
{
    const CasBarres& c = GetParam();
    WinGen& w = g();
    App& a = app();
    constexpr double D = 300.0;
    const auto son = scratch() / "partition.wav";
    orvtest::writeWavTone(son, {.seconds = D, .sampleRate = 8000});
    a.m->StopMBS();
    a.m = fw::Movie::Open(orvtest::q(son));
    ASSERT_TRUE(a.m);
    a.dureeMax = D;

    // Slide k (id k + 1) starts at debuts[k]; the average length is 300 s over the count of slides.
    std::vector<double> debuts;
    const int moyenne = 3000 / c.diapos;
    for (int k = 0, dixiemes = 0; k < c.diapos; dixiemes += moyenne + k % 3 - 1, ++k)
        debuts.push_back(dixiemes / 10.0);
    executer("delete from diapositives where id>1");
    for (int k = 1; k < c.diapos; ++k) {
        ASSERT_TRUE(db().SQLExecute(
            QStringLiteral("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) values "
                           "(%1,'d%1','&hFFFFFF','false',0,%2,50)")
                .arg(k + 1)
                .arg(fw::Str(debuts[std::size_t(k)]))));
        if (k > 1) { ASSERT_TRUE(projet::addDbAnnotation(db(), k + 1)); }
    }
    ASSERT_TRUE(db().Commit());
    recharger();
    w.cScenario.setBounds(66, 506, c.largeur, 150);
    w.zoomScenario.SetValue(c.zoom);
    w.ScrollBar1.setValue(c.defilement);
    w.Show();
    ASSERT_TRUE(runUntil([&] { return ligne()->isVisible() && ligne()->window()->isActiveWindow(); }));
    ASSERT_TRUE(ligne()->window()->rect().contains(dansFenetre(ligne(), QPoint(c.largeur - 1, 137))));

    // The time at a pixel (the one the read-out gives) and the x of a time as the pointer's shape takes it, its
    // scroll in whole pixels.
    const double V = double(c.largeur) * c.zoom, O = c.defilement * (V - c.largeur) / 100;
    ASSERT_DOUBLE_EQ(scenario::geometrie(w).decalage, O);
    const auto temps = [&](int x) { return (x + O) * D / V; };
    const auto xBord = [&](std::size_t k) { return debuts[k] * V / D - std::trunc(O); };
    std::set<std::size_t> tires;                                     // the boundaries dragged
    std::vector<int> pixels(debuts.size()), choisis(debuts.size());  // by slide: its pixels, those choosing it
    for (int x = 0; x < c.largeur; ++x) {
        const auto suivant = std::upper_bound(debuts.begin(), debuts.end(), temps(x));
        const std::size_t k = std::size_t(suivant - debuts.begin()) - 1;
        ++pixels[k];
        // The boundary less than 2 pixels away, if any (the first slide's start is none).
        std::size_t proche = 0;
        for (const std::size_t j : {k, k + 1})
            if (j >= 1 && j < debuts.size() && std::abs(x - xBord(j)) < 2) proche = j;

        survoler(x, 137);
        const bool separateur = w.cScenario.MouseCursor() == fw::MouseCursor::splitterEastWest();
        ASSERT_TRUE(separateur || w.cScenario.MouseCursor() == fw::MouseCursor::fingerPointer()) << "x " << x;
        if (c.bords == Bords::Aucun) { ASSERT_FALSE(separateur) << "x " << x << ", slide " << k + 1; }
        if (c.bords == Bords::Tous) { ASSERT_EQ(separateur, proche > 0) << "x " << x << ", slide " << k + 1; }
        const int avant = w.diapo;
        appuyer(x, 137);
        if (!separateur) {
            const int id = int(k) + 1;
            ASSERT_EQ(w.diapo, id) << "x " << x;
            ASSERT_EQ(w.diapoClic, id) << "x " << x;
            ASSERT_EQ(w.scenarioDiapoRedim[2], 0.0) << "x " << x;
            ASSERT_EQ(w.palette.StaticText1.Text(), WinGen::timeDoubleString(debuts[k])) << "x " << x;
            // The inspector's slide page follows the slide's frame.
            ASSERT_TRUE(runUntil([&] { return w.pagesTemps.diapoAffichee == id; })) << "x " << x;
            ++choisis[k];
            relacher(x, 137);
            continue;
        }
        // The boundary follows the pointer a tenth of a second away (left, unless it lies at the canvas's left
        // edge), then back onto its own pixel: the gesture ends where it started and writes nothing.
        ASSERT_GT(proche, 0u) << "x " << x << ": the splitter away from any boundary";
        tires.insert(proche);
        const int id = int(proche) + 1;
        ASSERT_EQ(w.scenarioDiapoRedim[2], double(id)) << "x " << x;
        ASSERT_EQ(w.diapoClic, 0) << "x " << x;
        ASSERT_EQ(w.diapo, avant) << "x " << x;
        const double dixieme = V / D / 10, xDrag = debuts[proche] * V / D - O;
        const double sens = xDrag > 2 * dixieme ? -1 : 1;
        glisser(int(std::floor(xDrag + sens * dixieme)), 137);
        ASSERT_NEAR(dict::dProprietes[id].real(6), debuts[proche] + sens / 10, 1e-9) << "x " << x;
        const int retour = std::min(int(std::floor(xDrag)), c.largeur - 1);
        glisser(retour, 137);
        ASSERT_EQ(dict::dProprietes[id].real(6), debuts[proche]) << "x " << x;
        relacher(retour, 137);
        ASSERT_TRUE(commitsFaits());
        ASSERT_EQ(reel(QStringLiteral("select debut from diapositives where id=%1").arg(id)), debuts[proche]);
    }
    // Each bar wholly in sight keeps most of its pixels for choosing it.
    for (std::size_t k = 0; k + 1 < debuts.size(); ++k)
        if (xBord(k) >= 0 && xBord(k + 1) < c.largeur && pixels[k] > 0) {
            EXPECT_GT(2 * choisis[k], pixels[k])
                << "slide " << k + 1 << ": " << choisis[k] << " of " << pixels[k] << " pixels choose it";
        }
    if (c.bords == Bords::Aucun) return;
    std::set<std::size_t> enVue;
    for (std::size_t k = 1; k < debuts.size(); ++k)
        if (xBord(k) > 2 && xBord(k) < c.largeur - 2) enVue.insert(k);
    ASSERT_GT(enVue.size(), 40u);
    if (c.bords == Bords::Tous)
        EXPECT_TRUE(std::includes(tires.begin(), tires.end(), enVue.begin(), enVue.end()))
            << "every boundary in sight dragged from its pixels";
    else
        EXPECT_TRUE(!tires.empty() && tires.size() < enVue.size()) << tires.size() << " of " << enVue.size();
}

INSTANTIATE_TEST_SUITE_P(Zooms, BarresDiapos,
                         testing::Values(CasBarres{"Piece100", 100, 220, 1, 0, Bords::Aucun},
                                         CasBarres{"Piece300", 300, 1110, 1, 0, Bords::Aucun},
                                         CasBarres{"Piece500", 500, 1100, 1, 0, Bords::Aucun},
                                         CasBarres{"Piece1000", 1000, 1100, 1, 0, Bords::Aucun},
                                         CasBarres{"Zoom18Scrolled", 1000, 1111, 18, 37, Bords::Tous},
                                         CasBarres{"Zoom12Scrolled", 1000, 1000, 12, 50, Bords::Certains}),
                         [](const testing::TestParamInfo<CasBarres>& i) { return std::string(i.param.nom); });

namespace {

using orvtest::EditionScenarioTest;
using orvtest::dansFenetre;
using orvtest::runUntil;

// Paused at 20 s, the zoom slider dragged through its values and back to its left end, then the wheel scrolling
// across: after each step the screen shows the play line where a whole re-placing and repaint puts it.
TEST_F(EditionScenarioTest, ThePlayLineFollowsEveryZoomStep)
{
    WinGen& w = g();
    App& a = app();
    ASSERT_NO_FATAL_FAILURE(montrerALaPlace());
    QWidget* fenetre = ligne()->window();
    a.m->Time(20.0);
    w.positionCurseur();
    // The backdrop a scroll asks the thread for drawn too.
    const auto calme = [&] {
        return runUntil([&] {
            return !w.cScenario.refreshPending() && w.palette.mPictureCalcul.State() == fw::Thread::NotRunning;
        });
    };
    const auto ecran = [&] { return ecranDeLaLigne(); };
    const auto comparer = [&](const char* etape) {
        ASSERT_TRUE(calme()) << etape;
        const QImage vu = ecran();
        w.positionCurseur();
        w.cScenario.Refresh();
        ASSERT_TRUE(calme()) << etape;
        const QImage entier = ecran();
        EXPECT_EQ(vu, entier) << etape << " at zoom " << w.zoomScenario.value << ", scroll " << w.ScrollBar1.Value();
        const scenario::Geometrie geo = scenario::geometrie(w);
        EXPECT_EQ(w.lcurseur.Left() - w.cScenario.Left(), scenario::px(geo.x(20.0))) << etape;
    };
    QWidget* curseur = w.zoomScenario.widget();
    const auto place = [&](int v) {
        return dansFenetre(curseur, QPoint(int(std::lround(w.zoomScenario.thumbCentre(v))), curseur->height() / 2));
    };
    orvtest::presser(fenetre, place(1));
    for (const int v : {4, 30, 60, 100, 12, 3, 1}) {
        orvtest::bouger(fenetre, place(v));
        ASSERT_EQ(w.zoomScenario.value, v);
        comparer("slider dragged");
    }
    orvtest::relacher(fenetre, place(1));
    comparer("slider released at its left end");
    // A press on the track away from the thumb, then the wheel across the time line while zoomed in.
    orvtest::cliquer(fenetre, place(8));
    ASSERT_EQ(w.zoomScenario.value, 8);
    comparer("slider pressed");
    {
        // Twenty notches of a wheel turned across, with the pointer over the time line.
        QWheelEvent e(QPointF(300, 60), QPointF(ligne()->mapToGlobal(QPoint(300, 60))), QPoint(), QPoint(-120 * 20, 0),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ligne(), &e);
    }
    ASSERT_EQ(w.ScrollBar1.Value(), 20);
    comparer("scrolled");
    orvtest::cliquer(fenetre, place(1));
    comparer("back to the whole piece");
}

}  // namespace
