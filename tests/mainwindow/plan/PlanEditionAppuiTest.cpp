// The press on the slide canvas: what every press resets, the order in which one branch takes it, the guards
// of a search and of the quick-cursor assistant, the free-hand points, the places of the assistant, the lock
// that refuses every edit, and a press that costs the same on a long score as on a short project.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"
#include "model/ProjectSchema.h"
#include "framework/db/Database.h"
#include "framework/threads/Thread.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/Toolbar.h"
#include "support/Lenteur.h"
#include "support/Tours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

using PlanAppui = orvtest::PlanEditionTest;

TEST_F(PlanAppui, EveryPressStartsFromNothingGrabbedAndEndsInOneBranch)
{
    WinGen& w = g();
    const int rect = anno("rectangle", 100, 100, 50, 40);
    // Left from an earlier gesture.
    w.annoClicAngle = 3;
    w.polygoneAngle = w.bezierAngle = 7;
    w.bezierControl = 2;
    w.curseurClicCarre = 9;
    e().fonctionSelect = e().curseurSelect = 4;
    e().postitSelect[0] = g().multiSelect[0] = 5;
    e().outilsSelectionOk = true;
    w.libraryOK = true;
    // Free-hand drawing armed: the press only appends its point, even over an annotation.
    w.dessinMainLibre = true;
    w.polygoneEnCours = 99;
    appuyer(300, 310);
    EXPECT_EQ(w.DessinMainLibreEnCoursX, std::vector<int>{300});
    EXPECT_EQ(w.DessinMainLibreEnCoursY, std::vector<int>{310});
    EXPECT_EQ(e().annoSelect, 0) << "no hit test";
    EXPECT_EQ(w.annoClicAngle, 0);
    EXPECT_EQ(w.polygoneAngle, -1);
    EXPECT_EQ(w.bezierAngle, -1);
    EXPECT_EQ(w.bezierControl, 0);
    EXPECT_EQ(w.curseurClicCarre, -1);
    EXPECT_EQ(e().fonctionSelect, -1);
    EXPECT_EQ(e().curseurSelect, -1);
    EXPECT_EQ(e().postitSelect[0], 0);
    EXPECT_EQ(g().multiSelect[0], 0);
    EXPECT_FALSE(e().outilsSelectionOk);
    EXPECT_FALSE(w.libraryOK);
    // The stroke ends with the release: a drawing is made and the tool is off.
    relacher(300, 310);
    EXPECT_FALSE(w.dessinMainLibre);
    EXPECT_FALSE(w.palette.BevelButton118.Value());
    EXPECT_TRUE(w.DessinMainLibreEnCoursX.empty());
    EXPECT_EQ(valeur("select count(*) from d1 where type='dessin'"), "1");

    // A plain press selects the rectangle: the library item becomes the storable one.
    w.polygoneEnCours = -1;
    cliquer(120, 110);
    EXPECT_EQ(e().annoSelect, rect);
    EXPECT_TRUE(w.libraryOK);
    EXPECT_EQ(w.palette.tbWinGen1.Item(tbWinGen::kPositionBibliotheque)->Icon(), imageOutil("library2"));
    // A press on nothing puts the plain item back.
    cliquer(500, 450);
    EXPECT_EQ(w.palette.tbWinGen1.Item(tbWinGen::kPositionBibliotheque)->Icon(), imageOutil("library"));
    EXPECT_EQ(e().annoSelect, -1);
}

TEST_F(PlanAppui, ASearchSelectsNothingAndTheAssistantRecordsOnlyInItsSecondStep)
{
    WinGen& w = g();
    const int rect = anno("rectangle", 100, 100, 50, 40);
    cliquer(120, 110);
    ASSERT_EQ(e().annoSelect, rect);
    w.recherche_.recherche = true;
    cliquer(300, 300);
    EXPECT_EQ(e().annoSelect, rect) << "the search guard ends the press before the reset";
    w.recherche_.recherche = false;

    w.curseurRapide = 3;
    cliquer(300, 300);
    EXPECT_EQ(w.palette.ListBox2.ListCount(), 0);
    EXPECT_EQ(e().annoSelect, rect);
    w.curseurRapide = 1;
    cliquer(300, 300);
    EXPECT_EQ(e().annoSelect, -1) << "in step 1 presses are hit-tested";
}

TEST_F(PlanAppui, QuickCursorPlacesKeepTheirLineAndSnapOntoAnEarlierPlace)
{
    WinGen& w = g();
    echelle(60);  // z = 2
    w.curseurRapide = 2;
    w.curseurRapideAlign = true;
    w.curseurRapideDebutLigne = 40;  // the starting cursor's y
    const fw::ListBox& l = w.palette.ListBox2;
    struct Cas {
        int x, y;
        const char *X, *Y;
        int niveau;
    };
    const Cas cas[] = {
        {101, 301, "51", "40", -1},  // first: the starting cursor's y, x rounded (50.5)
        {60, 500, "30", "40", -1},   // second: always on the first's line, even left of it
        {300, 200, "150", "40", -1},
        {100, 260, "50", "130", -1},  // left of the previous: a new line at its own y
        {400, 800, "200", "130", -1},
        {408, 820, "200", "130", 4},  // within 10 across and 30 down of place 4: snapped onto it
    };
    for (const Cas& c : cas) {
        cliquer(c.x, c.y);
        const int n = l.ListCount() - 1;
        SCOPED_TRACE(n);
        EXPECT_EQ(l.Cell(n, 0), c.X);
        EXPECT_EQ(l.Cell(n, 1), c.Y);
        EXPECT_EQ(l.Cell(n, 3), "1");
        EXPECT_EQ(w.curseurRapideNiveau, c.niveau);
    }
    EXPECT_EQ(w.curseurRapideNum, 6);
    // Without the option every place keeps its own y; the rounding is to the nearest.
    w.palette.ListBox2.DeleteAllRows();
    w.curseurRapideAlign = false;
    echelle(50);
    cliquer(103, 45);
    EXPECT_EQ(l.Cell(0, 1), "45");
}

TEST_F(PlanAppui, ALockedProjectTakesNoPressNoDragAndNoDrop)
{
    WinGen& w = g();
    const int rect = anno("rectangle", 100, 100, 50, 40);
    cliquer(120, 110);
    ASSERT_EQ(e().annoSelect, rect);
    const int avant = instantanes();
    app().Verouillage = true;
    struct Route {
        const char* nom;
        std::function<void()> faire;
    };
    const Route routes[] = {
        {"press and drag", [&] {
             appuyer(120, 110);
             glisser(160, 150);
             relacher(160, 150);
         }},
        {"vertex of a shape under creation", [&] {
             w.polygoneEnCours = rect;
             cliquer(200, 200);
             w.polygoneEnCours = -1;
         }},
        {"tool drop", [&] { deposer("creationAnno", "2", 300, 300); }},
        {"colour drop", [&] { deposer("couleur", "1", 120, 110); }},
        {"guide drop", [&] { deposer("guide", "1", 50, 50); }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        r.faire();
        ASSERT_TRUE(commitsFaits());
        EXPECT_EQ(colonne(rect, "x"), "100");
        EXPECT_EQ(colonne(rect, "couleurFond"), "&h00FF00");
        EXPECT_EQ(compte("d1"), 1);
        EXPECT_EQ(compte("guides"), 0);
        EXPECT_EQ(instantanes(), avant);
    }
    // A drop handed over by another road than the window's is refused by the canvas itself.
    fw::DragItem item;
    item.setRawData("creationAnno", "2");
    item.setDropPoint(QPoint(300, 300));
    g().cPlan_DropObject(item, 0);
    EXPECT_EQ(compte("d1"), 1);
    app().Verouillage = false;
    deposer("creationAnno", "2", 300, 300);
    EXPECT_EQ(compte("d1"), 2) << "open again once unlocked";
}

TEST_F(PlanAppui, ThePressHoldsTheBackgroundThreadsUntilItsRelease)
{
    WinGen& w = g();
    int tours = 0;
    bool fin = false;
    w.palette.dessinWF.Event_Run = [&] {
        w.dessinFormeEnCours = true;
        while (!fin) {
            ++tours;
            w.palette.dessinWF.Sleep(1);
        }
        w.dessinFormeEnCours = false;
    };
    w.palette.dessinWF.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return tours > 2; }));
    appuyer(400, 400);
    EXPECT_FALSE(w.palette.StaticText69.Visible());
    EXPECT_FALSE(w.palette.ProgressBar1.Visible());
    const int pendant = tours;
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    EXPECT_EQ(tours, pendant) << "suspended while the button is held";
    relacher(400, 400);
    EXPECT_TRUE(w.palette.StaticText69.Visible());
    EXPECT_TRUE(orvtest::runUntil([&] { return tours > pendant; }));
    fin = true;
    EXPECT_TRUE(orvtest::runUntil([&] { return w.palette.dessinWF.State() == fw::Thread::NotRunning; }));
}

// A press on the bare slide reads the same of the base and repaints nothing of the time line on a thousand
// slides each showing its own page as on five, the first one after the list of pictures was made too: the slide
// page it shows reads the project's pictures again only once the base was written since. The list is made in a
// time linear in the pictures.
TEST_F(PlanAppui, APressOnTheBareSlideCostsTheSameOnAThousandSlidesAsOnFive)
{
    WinGen& w = g();
    app().chargement = true;
    // The time line places the slides' thousand seconds.
    app().dureeMax = 1000.0;
    w.Show();
    // Shown and active: the activation's repaint not to be mistaken for a press's.
    ASSERT_TRUE(orvtest::runUntil([&] { return plan()->isVisible() && plan()->window()->isActiveWindow(); }));
    // The slide canvas above the time line, as the window lays them out: its paints reach none of it.
    w.cPlan.setBounds(w.cPlan.Left(), w.cPlan.Top(), 600, 400);
    const auto dans = [](const QWidget* x) { return QRect(x->mapTo(x->window(), QPoint(0, 0)), x->size()); };
    QWidget* ligne = w.cScenario.widget();
    ASSERT_TRUE(ligne->isVisible());
    ASSERT_FALSE(dans(plan()).intersects(dans(ligne)));
    ASSERT_TRUE(QRect(QPoint(0, 0), ligne->window()->size()).contains(dans(ligne))) << "the time line in the window";
    auto* images = dynamic_cast<fw::PopupMenu*>(w.control(QStringLiteral("PopupMenu4")));
    ASSERT_TRUE(images);
    // A long score: slides 1 to `n` a second apart, slide k showing picture k of its own (a background of the
    // project's list), the model read again.
    const auto partition = [&](int n) {
        const QString suite = QStringLiteral("(with recursive s(k) as (select 1 union all select k+1 from s where "
                                             "k<%1) select k from s)").arg(n);
        executer(QStringLiteral("insert into diapositives (id,nom,couleurFond,debut,zoom) select k,'d'||k,'&hFFFFFF',"
                                "k-1,50 from %1 where k not in (select id from diapositives)").arg(suite));
        executer(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) select k,'page '||k,1447,1118,"
                                "'true' from %1 where k not in (select id from images)").arg(suite));
        executer("update diapositives set image=id,imageVisible='true'");
        for (int k = 2; k <= n; ++k)
            if (compte(QStringLiteral("sqlite_master where name='d%1'").arg(k)) == 0) {
                ASSERT_TRUE(projet::addDbAnnotation(db(), k));
            }
        ASSERT_TRUE(db().Commit());
        recharger();
    };
    struct Cout {
        std::array<long, 2> pas{};   // SQLite's machine's steps while each press was handled
        long rangee = 0;             // those of reading the slide's own row, as the slide page reads it
        int peintures = 0;           // the time line's paints after the presses
        double remplir = 1e9;        // the pictures' list made (the quickest of three)
    };
    // The steps of the statements `lire` runs.
    const auto pas = [&](const std::function<void()>& lire) {
        long n = 0;
        db().setProgressHandler([&n] {
            ++n;
            return true;
        }, 1);
        lire();
        db().setProgressHandler({});
        return n;
    };
    const auto mesurer = [&](int n) {
        partition(n);
        Cout c;
        // The list of pictures made as the opening and every change of the pictures make it, anew each time.
        for (int i = 0; i < 3; ++i) {
            images->DeleteAllRows();
            const auto debut = std::chrono::steady_clock::now();
            w.biblioImage();
            c.remplir = std::min(c.remplir, std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
        }
        EXPECT_EQ(images->ListCount(), n + 2);
        // The inspector as the opening leaves it; the first press shows the slide page, the second one again.
        gen::setPagePanel1(13);
        // At rest: no repaint pending and the time line's backdrop drawn (its thread repaints it when done).
        const auto auRepos = [&] {
            return orvtest::runPosted() && orvtest::runUntil([&] {
                       return !w.cPlan.refreshPending() && !w.cScenario.refreshPending() &&
                              w.palette.mPictureCalcul.State() == fw::Thread::NotRunning;
                   });
        };
        EXPECT_TRUE(auRepos());
        orvtest::PaintCounter peintures;
        ligne->installEventFilter(&peintures);
        // Two places apart, so that the second press is no double click.
        const QPoint places[] = {{500, 350}, {120, 380}};
        for (std::size_t i = 0; i < c.pas.size(); ++i) {
            const QPoint p = places[i];
            c.pas[i] = pas([&] { appuyer(p.x(), p.y()); });
            EXPECT_TRUE(auRepos());
            relacher(p.x(), p.y());
            EXPECT_TRUE(auRepos());
            EXPECT_EQ(w.pagesTemps.diapoAffichee, 1);
            EXPECT_EQ(images->ListIndex(), 2) << "slide 1's picture";
        }
        ligne->removeEventFilter(&peintures);
        c.peintures = peintures.paints;
        // The slides' table has no key: its row is found by reading the table through.
        c.rangee = pas([&] {
            db().SQLSelectKept(QStringLiteral("select * from diapositives where id=?1"), {fw::Variant(1)});
        });
        return c;
    };
    const Cout cinq = mesurer(5), mille = mesurer(1000);
    EXPECT_GT(cinq.rangee, 0);
    // Within a few steps (the counts of a statement kept prepared shift by a step or so from one run to the
    // next): a table of a thousand rows read through is a thousand steps and more.
    for (std::size_t i = 0; i < cinq.pas.size(); ++i) {
        EXPECT_GE(cinq.pas[i], cinq.rangee) << "press " << i + 1 << " reads its slide's row";
        EXPECT_LE(std::abs((mille.pas[i] - mille.rangee) - (cinq.pas[i] - cinq.rangee)), 50) << "press " << i + 1;
    }
    EXPECT_EQ(cinq.peintures, 0);
    EXPECT_EQ(mille.peintures, 0);
    // Linear in the pictures: a thousand rows within ten times five rows' time and 50 ms of work at rest,
    // stretched as a busy machine stretches it now (a row fitted once for each row put in took a second).
    const double lenteur = orvtest::lenteurMachine();
    EXPECT_LT(mille.remplir, 10 * cinq.remplir + 0.050 * lenteur) << cinq.remplir << " s at five, the machine " << lenteur << " × slower";
}

}  // namespace
