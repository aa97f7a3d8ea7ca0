// The deferred commits of the plan's gestures as a state machine, the button's state and the ticks handed in by
// the test: what each step writes, how many undo snapshots it takes, and where it leaves the flag and the timer.
// Then the boxes of point lists, the picture's conversion back to slide units, the cursor's box, and the release
// that writes at once.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"
#include "mainwindow/plan/CommitsPlan.h"

#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using CommitsPlan = orvtest::PlanEditionTest;
using commitsPlan::Boite;

// A rectangle moved in the model as a drag leaves it, and its commit armed.
void deplacer(WinGen& w, int id, int x, int y)
{
    dict::Record& r = dict::aProprietes.ref(id);
    r.setValue(4, fw::Variant(x));
    r.setValue(5, fw::Variant(y));
    w.annoSelect = id;
    commitsPlan::armerAnno(w);
}

TEST_F(CommitsPlan, TheAnnotationCommitWaitsForTheButtonAndWritesWhatWasArmed)
{
    struct Cas {
        const char* nom;
        std::function<void(int a, int b)> entre;  // between the arming and the ticks
        std::vector<bool> boutons;                               // the button at each tick
        const char* ligneA;                                      // x,y,x2,y2 of A's row afterwards
        int instantanes;                                         // new undo snapshots
        bool drapeau;                                            // tannEnr afterwards
        int mode;                                                // the timer's Mode afterwards
        bool message;                                            // the user is told
    };
    const Cas cas[] = {
        {"held for several ticks", nullptr, {true, true, true}, "10,20,50,50", 0, true, 2, false},
        {"held, then released", nullptr, {true, true, false}, "100,50,140,80", 1, false, 0, false},
        {"another annotation clicked before the first tick",
         [this](int, int b) { g().annoSelect = b; }, {false}, "100,50,140,80", 1, false, 0, false},
        {"nothing selected any more", [this](int, int) { g().annoSelect = 0; }, {false},
         "100,50,140,80", 1, false, 0, false},
        {"its row gone", [this](int a, int) { executer(QStringLiteral("delete from d1 where id=%1").arg(a)); },
         {false}, "<none>", 0, false, 0, true},
        {"the write refused",
         [this](int, int) { executer("create trigger refus before update on d1 begin select raise(abort,'non'); end"); },
         {false}, "10,20,50,50", 0, false, 0, true},
        {"a second tick after the commit", nullptr, {false, false}, "100,50,140,80", 1, false, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        executer("delete from d1");
        const int a = anno("rectangle", 10, 20, 40, 30);
        const int b = anno("rectangle", 300, 300, 20, 20);
        WinGen& w = g();
        deplacer(w, a, 100, 50);
        if (c.entre) c.entre(a, b);
        if (c.message) fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        const int avant = instantanes();
        const std::size_t dialogues = fw::DialogService::history().size();
        for (bool bouton : c.boutons) commitsPlan::tickAnno(w, bouton);
        EXPECT_EQ(colonne(a, "x||','||y||','||x2||','||y2"), QString::fromLatin1(c.ligneA));
        EXPECT_EQ(colonne(b, "x||','||y"), "300,300") << "the other annotation is never written";
        EXPECT_EQ(instantanes(), avant + c.instantanes);
        EXPECT_EQ(w.tannEnr, c.drapeau);
        EXPECT_EQ(w.palette.tenrAnno.mode(), c.mode);
        EXPECT_EQ(fw::DialogService::history().size(), dialogues + (c.message ? 1 : 0));
        if (c.message) {
            // The model is the project's again: the annotation gone, or back where the row keeps it.
            const dict::Record* r = dict::aProprietes.find(a);
            if (QString::fromLatin1(c.ligneA) == "<none>") {
                EXPECT_EQ(r, nullptr);
            } else {
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->integer(4), 10);
            }
            EXPECT_EQ(dict::aProprietes[b].integer(4), 300);
            executer("drop trigger if exists refus");
        } else if (c.mode == 0) {
            EXPECT_EQ(w.annoClicAngle, 0);
        }
        w.palette.tenrAnno.Mode = 0;
        w.tannEnr = false;
    }
}

TEST_F(CommitsPlan, PointListsGiveTheirBoxAndTheRowTheListUnchanged)
{
    struct Cas {
        const char* texte;
        Boite boite;
    } const cas[] = {
        {"10,40;30,5;20,25", {10, 5, 30, 40}},
        {"10,10@-40,40@40,40;50,30@-40,40@40,40", {10, 10, 50, 30}},  // control offsets play no part
        {"7,9", {7, 9, 7, 9}},
        {"10.7,5.2;20.9,30.99", {10, 5, 20, 30}},
        {"10,40;30,5;", {10, 5, 30, 40}},
        {"10,40;30", {10, 40, 10, 40}},  // a point without its y is left out
        {"", {0, 0, 0, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(commitsPlan::boitePoints(QString::fromLatin1(c.texte)), c.boite);
    }

    // Through the commit: the row's box, its list as it was, the record's box, the view repainted.
    const int id = anno("polygone", 0, 0, 0, 0, "10,40;30,5;20,25");
    WinGen& w = g();
    w.annoSelect = id;
    commitsPlan::armerAnno(w);
    commitsPlan::tickAnno(w, false);
    EXPECT_EQ(colonne(id, "x||','||y||','||x2||','||y2||','||w||','||h"), "10,5,30,40,20,35");
    EXPECT_EQ(colonne(id, "texte"), "10,40;30,5;20,25");
    const dict::Record& r = dict::aProprietes.ref(id);
    EXPECT_EQ((std::vector<int>{r.integer(4), r.integer(5), r.integer(41), r.integer(43), r.integer(6), r.integer(7)}),
              (std::vector<int>{10, 5, 30, 40, 20, 35}));
}

TEST_F(CommitsPlan, APictureDrawnAtAPixelIsStoredAtTheUnitRoundedUp)
{
    struct Cas {
        int pixel;
        double echelle;
        int unite;
    } const cas[] = {{101, 0.75, 135}, {-10, 0.75, -13}, {35, 2.0, 18}, {-5, 2.0, -2}, {150, 0.75, 200}, {0, 0.3, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pixel);
        EXPECT_EQ(commitsPlan::uniteDepuisPixel(c.pixel, c.echelle), c.unite);
    }
}

TEST_F(CommitsPlan, TheCursorBoxKeepsItsEndsWithItsSizeAndTheCursorArmed)
{
    WinGen& w = g();
    curseur(300, 200, 60, 40);
    executer("update curseur set x2=0,y2=0");
    executer("insert into curseur (id,date,x,y,largeur,hauteur,couleur,visible) values (2,5,0,0,10,10,'&h000000','true')");
    recharger();
    dict::Record& c = dict::cProprietes.ref(1);

    // Moved: the ends follow the new corner; the commit keeps the cursor armed though another is selected now.
    w.curseurSelect = 1;
    c.setValue(3, fw::Variant(320));
    c.setValue(4, fw::Variant(210));
    commitsPlan::armerCurseur(w, false);
    w.curseurSelect = 2;
    int avant = instantanes();
    commitsPlan::tickCurseurDepla(w, true);
    EXPECT_EQ(valeur("select x from curseur where id=1"), "300") << "nothing while the button is held";
    commitsPlan::tickCurseurDepla(w, false);
    EXPECT_EQ(valeur("select x||','||y||','||x2||','||y2 from curseur where id=1"), "320,210,380,250");
    EXPECT_EQ(valeur("select x||','||y from curseur where id=2"), "0,0");
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(w.palette.tCurseurDeplaPlan.mode(), 0);

    // Resized: the corner stays, the ends follow the size.
    w.curseurSelect = 1;
    c.setValue(7, fw::Variant(100));
    c.setValue(8, fw::Variant(80));
    commitsPlan::armerCurseur(w, true);
    w.curseurSelect = -1;
    avant = instantanes();
    commitsPlan::tickCurseurDeform(w, false);
    EXPECT_EQ(valeur("select x||','||y||','||largeur||','||hauteur||','||x2||','||y2 from curseur where id=1"),
              "320,210,100,80,420,290");
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(w.curseurClicCarre, 0);

    // Armed with no cursor selected: the timer stops instead of waiting to commit the next cursor selected.
    w.curseurSelect = 0;
    commitsPlan::armerCurseur(w, false);
    commitsPlan::tickCurseurDepla(w, false);
    EXPECT_EQ(w.palette.tCurseurDeplaPlan.mode(), 0);
    w.curseurSelect = 2;
    avant = instantanes();
    commitsPlan::tickCurseurDepla(w, false);
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(CommitsPlan, TheCanvasReleaseWritesAtOnceAndAClickRightAfterItCannotRedirectTheCommit)
{
    WinGen& w = g();
    const int a = anno("rectangle", 100, 100, 40, 30);
    const int b = anno("rectangle", 400, 400, 40, 30);
    const int avant = instantanes();
    appuyer(110, 110);
    ASSERT_EQ(w.annoSelect, a);
    glisser(130, 140);
    relacher(130, 140);
    // No tick has run: the release itself wrote the gesture.
    EXPECT_EQ(w.palette.tenrAnno.mode(), 0);
    EXPECT_EQ(colonne(a, "x||','||y"), "120,130");
    EXPECT_EQ(instantanes(), avant + 1);
    cliquer(410, 410);
    EXPECT_EQ(w.annoSelect, b);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(b, "x||','||y"), "400,400");
    EXPECT_EQ(instantanes(), avant + 1);
}

TEST_F(CommitsPlan, TheZoomSliderShowsAtOnceAndWritesOnceAfterTheGesture)
{
    WinGen& w = g();
    const int avant = instantanes();
    // Several values of one gesture, the button held: the model follows, the row waits.
    for (int z : {55, 60, 70}) {
        w.zoomDiapo.SetValue(z);
        EXPECT_EQ(dict::dProprietes[1].integer(13), z);
    }
    EXPECT_EQ(w.palette.tenrZoom.mode(), 2);
    commitsPlan::tickZoom(w, true);
    EXPECT_EQ(valeur("select zoom from diapositives where id=1"), "50");
    commitsPlan::tickZoom(w, false);
    EXPECT_EQ(valeur("select zoom from diapositives where id=1"), "70");
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_FALSE(w.zoomEnr);

    // Set by code while the window fills its controls (another slide made current): nothing is armed.
    w.affBlock = true;
    w.zoomDiapo.SetValue(40);
    w.affBlock = false;
    EXPECT_EQ(w.palette.tenrZoom.mode(), 0);
}

}  // namespace
