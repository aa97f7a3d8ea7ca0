// A project played across its slide changes as a user plays it (the main window as main opens it, mute on the
// wall clock): each new slide is on the plan canvas at its start time, not at the counter's next 50 ms tick.
// The slides start just after a tick of the counter (the counter starts with the play, at 0 s), where waiting
// for the tick would show each one some 40 ms late. And the first key a user presses in the window just
// opened, Space, plays.

#include "ParcoursFixture.h"

#include "support/Lenteur.h"
#include "support/Souris.h"

#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/dict.h"

#include "framework/media/Movie.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace orvtest;

// At the end of the plan canvas's first paint of each new slide while playing: the play time then, less that
// slide's start.
class PeintureDiapo : public QObject {
public:
    int montree = 0;
    std::vector<double> retards;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) return false;
        WinGen& w = WinGen::instance();
        if (!w.lecture || w.diapo == montree) return false;
        const int diapo = w.diapo;
        o->event(e);
        const dict::Record* d = dict::dProprietes.find(diapo);
        if (d) retards.push_back(WinGen::SoundPlayerPosition(-1) - d->real(6));
        montree = diapo;
        return true;
    }
};

class DiapoSuivanteProjet : public Parcours {
protected:
    static void placer(double t) { app().m->Time(t); }
    static void inserer(double t)
    {
        placer(t);
        ASSERT_TRUE(runUntil([] { return menu("MdiapoAdd")->Enabled(); }, 5s)) << t;
        menu("MdiapoAdd")->action()->trigger();
    }
    static QWidget* fenetre() { return WinGen::instance().widget()->window(); }
    // A project made through the pages, the sonogram question left for later (it holds the other windows from
    // the mouse and the keys), the main window in front.
    void creer(const char* nom, double secondes)
    {
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / nom, ton("ton.wav", secondes)));
        if (WinSona::isOpen()) WinSona::instance().Close();
        ASSERT_TRUE(runUntil([] { return !WinSona::isOpen(); }));
        WinGen::instance().activate();  // as the window system does for the window left in front
        ASSERT_TRUE(runUntil([] { return QApplication::activeWindow() == fenetre(); }));
    }
};

TEST_F(DiapoSuivanteProjet, EachNewSlideIsOnThePlanAtItsStartNotAtTheNextTick)
{
    ASSERT_NO_FATAL_FAILURE(creer("Diapos.orvalune", 8.0));
    WinGen& g = WinGen::instance();
    // 5 to 11 ms past a tick of the counter.
    const std::vector<double> debuts = {0.505, 1.258, 2.011, 2.757, 3.509, 4.256, 5.008};
    for (double t : debuts) ASSERT_NO_FATAL_FAILURE(inserer(t));
    ASSERT_EQ(base().SQLSelect("select count(*) from diapositives")->IdxField(1).IntegerValue(), 8);
    placer(0.0);
    ASSERT_TRUE(runPosted());
    ASSERT_NE(g.diapo, 0);

    PeintureDiapo peinture;
    peinture.montree = g.diapo;
    g.cPlan.widget()->installEventFilter(&peinture);
    orvtest::cliquer(fenetre(), dansFenetre(g.palette.Canvas14.widget(), QPoint(16, 16)));  // ▶
    ASSERT_TRUE(g.lecture);
    ASSERT_TRUE(runUntil([&] { return peinture.retards.size() >= debuts.size(); }, 20s))
        << peinture.retards.size() << " changes painted";
    g.cPlan.widget()->removeEventFilter(&peinture);
    orvtest::cliquer(fenetre(), dansFenetre(g.palette.Canvas14.widget(), QPoint(16, 16)));
    EXPECT_FALSE(g.lecture);

    std::vector<double> r = peinture.retards;
    for (double x : r) EXPECT_GE(x, 0.0) << "a slide is never shown before its start";
    std::sort(r.begin(), r.end());
    // The median: a busy machine may hold the event loop for one change, not for most of them. Waiting for the
    // counter's tick shows each about 40 ms late at rest; a machine running this process k times slower (measured
    // now) turns the loop k times later.
    const double lenteur = orvtest::lenteurMachine();
    EXPECT_LT(r[r.size() / 2], 0.025 * lenteur)
        << "late by " << r.front() << " to " << r.back() << " s, the machine " << lenteur << " times slower than at rest";
}

TEST_F(DiapoSuivanteProjet, SpacePressedInTheWindowJustOpenedPlays)
{
    ASSERT_NO_FATAL_FAILURE(creer("Espace.orvalune", 4.0));
    WinGen& g = WinGen::instance();
    const bool extrait = app().debutFinActive;
    orvtest::touche(fenetre(), Qt::Key_Space);
    EXPECT_TRUE(g.lecture) << "Space plays";
    EXPECT_EQ(app().debutFinActive, extrait) << "and presses no button of the window";
    ASSERT_TRUE(runUntil([] { return WinGen::SoundPlayerPosition(-1) > 0.2; }, 5s));
    orvtest::touche(fenetre(), Qt::Key_Space);
    EXPECT_FALSE(g.lecture) << "and pauses";
}

}  // namespace
