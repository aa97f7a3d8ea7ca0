// The views that follow the play head while the sound plays in virtual time: the current slide and its
// annotations at boundary times, the moving cursor, the current marker with its automatic firing, and a long
// playback at double speed that leaves every view in step from the start to the end.

#include "LectureFixture.h"
#include "support/Souris.h"

#include "controls/Toolbars.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "texts/tradWinGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace orvtest;

class Suivi : public LectureTest {
protected:
    // Slides 1 at 0 (already there), 2 at 10 and 3 at 20 s; annotations 7 (2 to 4 s) and 8 (3 to 6 s) on slide 2.
    void diapos()
    {
        for (int id : {2, 3}) {
            executer(QStringLiteral("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) "
                                    "values (%1,'d%1','&hFFFFFF',0,0,%2,50)")
                         .arg(id)
                         .arg(id == 2 ? 10 : 20));
            ASSERT_TRUE(projet::addDbAnnotation(db(), id));
        }
        executer(QStringLiteral("insert into d2 (id,nom,debut,fin,niveau,visible) values (7,'a',2,4,1,1)"));
        executer(QStringLiteral("insert into d2 (id,nom,debut,fin,niveau,visible) values (8,'b',3,6,1,1)"));
        recharger();
    }
    void recharger()
    {
        dict::suppressionDict();
        dict::chargementDict();
        fen().aDiapoMAJ();
    }
    void marqueur(int id, double date, int type, bool automatique, double position = 0.0)
    {
        executer(QStringLiteral("insert into marqueurs (id,nom,date,type,position,visible,automatique) values "
                                "(%1,'m%1',%2,%3,%4,1,%5)")
                     .arg(id)
                     .arg(date)
                     .arg(type)
                     .arg(position)
                     .arg(automatique ? 1 : 0));
    }
    void curseur(int id, double date)
    {
        executer(QStringLiteral("insert into curseur (id,date,x,y,largeur,hauteur,visible,interpole) values "
                                "(%1,%2,10,10,50,50,1,1)")
                     .arg(id)
                     .arg(date));
    }
    static std::vector<int> affichees()
    {
        std::vector<int> v = dict::aAffich;
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(Suivi, TheSlideAndItsAnnotationsFollowThePlayHeadAcrossTheirBoundaries)
{
    ASSERT_NO_FATAL_FAILURE(diapos());
    app().eyeAnno = 1;
    WinGen& w = fen();
    struct Cas {
        double t;
        int diapo;
        std::vector<int> annotations;
    };
    const Cas cas[] = {{9.95, 1, {}},      {10.0, 2, {}},     {12.0, 2, {7}}, {13.0, 2, {7, 8}},
                       {14.0, 2, {7, 8}}, {14.05, 2, {8}},   {16.0, 2, {8}}, {16.05, 2, {}},
                       {20.0, 3, {}},     {29.9, 3, {}}};
    placer(9.9);
    commande("play");
    for (const Cas& c : cas) {
        jouerPendant(c.t - temps());
        ASSERT_DOUBLE_EQ(temps(), c.t);
        w.palette.tCompteur.Action();
        EXPECT_EQ(w.diapo, c.diapo) << c.t;
        EXPECT_EQ(affichees(), c.annotations) << c.t;
    }
    // Before the first slide's start the first slide holds (no slide 0, no table d0).
    commande("pause");
    executer(QStringLiteral("update diapositives set debut=2 where id=1"));
    recharger();
    placer(1.0);
    w.MdiapoEnCours();
    EXPECT_EQ(w.diapo, 1);
}

// The slide changes at its start, between two ticks of the counter, with the plan repainted then: a slide at
// 10.01 s is current at the 10 ms step that reaches it, where the counter's tick would come at 10.05 s. A seek
// and a pause aim the call anew; past the last slide nothing waits.
TEST_F(Suivi, TheNextSlideIsMadeCurrentAtItsStartNotAtTheCountersTick)
{
    ASSERT_NO_FATAL_FAILURE(diapos());
    executer(QStringLiteral("update diapositives set debut=10.01 where id=2"));
    executer(QStringLiteral("update diapositives set debut=20.03 where id=3"));
    recharger();
    WinGen& w = fen();
    placer(9.5);
    commande("play");
    EXPECT_DOUBLE_EQ(film().CallAtTime(), 10.01) << "aimed at the next start as the play begins";
    // The clock alone moves, in 10 ms steps: no timer of the window runs meanwhile.
    std::vector<std::pair<double, int>> changes;  // the play time of each change, and the slide
    int avant = w.diapo;
    while (temps() < 10.2) {
        w.redessincPlan = false;
        fw::PlayClock::advanceVirtualTime(0.01);
        if (w.diapo != avant) {
            changes.emplace_back(temps(), w.diapo);
            EXPECT_TRUE(w.redessincPlan) << "the plan repainted with it";
            avant = w.diapo;
        }
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].first, 10.01, 1e-6);
    EXPECT_EQ(changes[0].second, 2);
    EXPECT_DOUBLE_EQ(film().CallAtTime(), 20.03) << "and the next one aimed at";

    // Back before slide 2: the counter's next tick aims at slide 2 again.
    placer(5.0);
    jouerPendant(0.05);
    EXPECT_DOUBLE_EQ(film().CallAtTime(), 10.01);
    commande("pause");
    EXPECT_DOUBLE_EQ(film().CallAtTime(), -1.0) << "nothing waits while paused";
    placer(25.0);
    commande("play");
    EXPECT_DOUBLE_EQ(film().CallAtTime(), -1.0) << "past the last slide";
    commande("pause");
}

TEST_F(Suivi, TheCursorIsRepaintedAsItMovesOrChanges)
{
    for (const auto& [id, date] : {std::pair{1, 2.0}, {2, 5.0}, {3, 8.0}}) curseur(id, date);
    recharger();
    app().eyeScenario[3] = true;
    app().eyeAnno = 0;  // the annotation timer repaints the plan on its own
    WinGen& w = fen();
    w.inspecteur.CheckBox33.setValue(true);
    placer(0.0);
    commande("play");
    struct Tics {
        int repeints = 0, tics = 0;
    };
    const auto compter = [&](double secondes) {
        Tics n;
        jouerPendant(secondes, [&](const char* m) {
            if (std::string(m) != "tcurseur") return;
            ++n.tics;
            if (w.redessincPlan) ++n.repeints;
            w.redessincPlan = false;
        });
        return n;
    };
    w.redessincPlan = false;
    // Interpolation on: nothing before the first cursor, every tick between two, nothing after the last.
    EXPECT_EQ(compter(1.9).repeints, 0);
    jouerPendant(0.2);
    w.redessincPlan = false;
    const Tics entre = compter(2.5);
    EXPECT_EQ(entre.repeints, entre.tics);
    EXPECT_EQ(dict::curseurActuel, 1);
    EXPECT_EQ(dict::curseurSuivant, 2);
    jouerPendant(3.5);
    EXPECT_EQ(dict::curseurActuel, 3);
    EXPECT_EQ(dict::curseurSuivant, -1);
    w.redessincPlan = false;
    EXPECT_EQ(compter(1.0).repeints, 0);

    // Interpolation off: one repaint when another cursor comes into force.
    w.inspecteur.CheckBox33.setValue(false);
    placer(1.0);
    w.redessincPlan = false;
    EXPECT_EQ(compter(0.5).repeints, 1) << "none in force any more";
    EXPECT_EQ(compter(2.0).repeints, 1) << "the first cursor";
    EXPECT_EQ(compter(1.0).repeints, 0);
}

TEST_F(Suivi, AnAutomaticMarkerFiresOncePerArrival)
{
    marqueur(1, 0.0, 1, true);  // at 0 s: never current
    marqueur(2, 3.0, 3, false);
    marqueur(3, 6.0, 1, true);
    marqueur(4, 9.0, 1, true);
    recharger();
    WinGen& w = fen();
    fw::ToolItem* item = nullptr;
    const auto article = [&] { return item = w.palette.tbWinGen1.Item(tbWinGen::kPositionMarqueur); };

    placer(0.0);
    w.affMarqueur();
    EXPECT_EQ(w.marqueurEnCours, -1) << "a marker at 0 s is never current";
    ASSERT_TRUE(article());
    EXPECT_FALSE(item->Enabled());
    EXPECT_EQ(item->Name(), QStringLiteral("ToolItem2"));
    EXPECT_EQ(item->Caption(), tradWinGen::Tmarqueur());

    commande("play");
    jouerPendant(3.5);
    EXPECT_EQ(w.marqueurEnCours, 2);
    ASSERT_TRUE(article());
    EXPECT_TRUE(item->Enabled());
    EXPECT_EQ(item->Name(), QStringLiteral("ToolItem2"));
    EXPECT_TRUE(w.lecture) << "a marker that is not automatic does not halt";

    jouerPendant(3.0);
    EXPECT_EQ(w.marqueurEnCours, 3);
    EXPECT_FALSE(w.lecture) << "the automatic marker halted playback";
    EXPECT_GE(temps(), 6.0);
    EXPECT_LT(temps(), 6.05) << "at the cursor timer's tick that reached it";
    EXPECT_EQ(w.palette.tCompteur.mode(), 0);
    EXPECT_EQ(w.palette.tcurseur.mode(), 0);

    // Started again it is still current and lets playback go; the next one fires in turn.
    commande("play");
    jouerPendant(1.0);
    EXPECT_TRUE(w.lecture) << "no second firing while it stays current";
    jouerPendant(2.5);
    EXPECT_EQ(w.marqueurEnCours, 4);
    EXPECT_FALSE(w.lecture);

    // Back before it and on again: a new arrival, a new firing.
    placer(5.5);
    commande("play");
    jouerPendant(1.0);
    EXPECT_EQ(w.marqueurEnCours, 3);
    EXPECT_FALSE(w.lecture);
}

TEST_F(Suivi, TenMinutesAtDoubleSpeedKeepEveryViewInStep)
{
    ASSERT_NO_FATAL_FAILURE(son(600.0));
    // A slide every minute, a marker every 30 seconds, a cursor every 20.
    for (int k = 1; k < 10; ++k) {
        executer(QStringLiteral("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) "
                                "values (%1,'d','&hFFFFFF',0,0,%2,50)")
                     .arg(k + 1)
                     .arg(60 * k));
        ASSERT_TRUE(projet::addDbAnnotation(db(), k + 1));
    }
    for (int k = 1; k < 20; ++k) marqueur(k, 30.0 * k, 1, false);
    for (int k = 0; k < 30; ++k) curseur(k + 1, 20.0 * k);
    recharger();
    app().eyeScenario[3] = true;
    app().eyeAnno = 1;
    WinGen& w = fen();
    w.zoomScenario.value = 8;
    w.palette.SuperSlider3.SetValue(100);
    const int L = w.cScenario.Left(), W = w.cScenario.Width();

    commande("play");
    long long tics = 0;
    double precedent = 0.0;
    jouerPendant(301.0, [&](const char* m) {
        if (!w.lecture) return;
        const double t = temps();
        ASSERT_DOUBLE_EQ(t, 2.0 * ms_ / 1000.0) << "the clock runs exactly at twice the virtual time";
        ASSERT_GE(t, precedent);
        precedent = t;
        ++tics;
        const std::string nom(m);
        if (nom == "tCompteur") {
            ASSERT_EQ(w.palette.StaticText1.Text(), WinGen::Affcompteur(t)) << t;
            ASSERT_EQ(w.diapo, std::min(10, 1 + int(t / 60.0))) << t;
        } else if (nom == "tcurseur") {
            // Exactly at the next cursor's date the pair stays; the change comes at the next tick.
            const int k = int(t / 20.0);
            ASSERT_EQ(dict::curseurActuel, std::fmod(t, 20.0) == 0.0 && k > 0 ? k : k + 1) << t;
            const int attendu = t < 30.0 ? -1 : int(t / 30.0);
            ASSERT_EQ(w.marqueurEnCours, attendu) << t;
            // The page follows the play head, and the play line stands on it.
            const auto geo = scenario::Geometrie::calculer(W, w.cScenario.Height(), 8, w.ScrollBar1.Value(), app().dureeMax);
            const int x = fw::toInt(geo.x(t));
            ASSERT_GE(x, 0) << t;
            ASSERT_LE(x, W) << t;
            if (w.lcurseur.Visible()) {
                ASSERT_EQ(w.lcurseur.Left(), L + x) << t;
            }
        }
    });
    EXPECT_GT(tics, 12000);
    EXPECT_FALSE(w.lecture) << "the end of the recording stopped it";
    EXPECT_DOUBLE_EQ(temps(), 0.0);
    EXPECT_EQ(w.palette.StaticText1.Text(), QStringLiteral("00:00:00"));
}

}  // namespace

namespace {

// Ctrl+M typed at 5 s inserts a marker there, the one in force: the toolbar's marker item shows it at once, as
// the menus do, without a menu opened first.
TEST_F(Suivi, AMarkerInsertedWithTheKeysLightsTheToolbarsMarkerItemAtOnce)
{
    marqueur(7, 20.0, 1, false);  // later: none in force at 5 s
    recharger();
    WinGen& w = fen();
    w.Show();
    ASSERT_TRUE(runUntil([&] { return w.cPlan.widget()->isVisible(); }));
    placer(5.0);
    w.affMarqueur();
    const auto article = [&] { return w.palette.tbWinGen1.Item(tbWinGen::kPositionMarqueur); };
    ASSERT_TRUE(article());
    ASSERT_FALSE(article()->Enabled());
    ASSERT_TRUE(runPosted());
    orvtest::touche(w.widget(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(dict::marqueurListe.size(), 2u);
    ASSERT_TRUE(runPosted());
    ASSERT_TRUE(article());
    EXPECT_TRUE(article()->Enabled());
    EXPECT_EQ(w.marqueurEnCours, dict::marqueurListe.back());
}

}  // namespace
