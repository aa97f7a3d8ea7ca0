// The current slide at the play time, the visible-annotation change test and the play line, on an open project
// with a 30-second sound.

#include "app/MenuFixture.h"

#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test an open project whose sound is a 30-second tone, so the sound's length is known.
// No timer or event loop drives the views here: a test moves the sound or passes a time, then
// calls the WinGen method it checks.
class DiapoEnCours : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that whatever opens from there on already finds the
        // variable in the environment.
        qputenv("ORV_NO_AUDIO", "1");
        MenuProjetTest::SetUp();
        const auto son = scratch() / "ton.wav";
        orvtest::ToneSpec tonalite;
        tonalite.seconds = 30.0;
        tonalite.sampleRate = 8000;
        orvtest::writeWavTone(son, tonalite);
        app().m = fw::Movie::Open(QString::fromStdString(son.string()));
        // Fatal, because the next line reads the length through this pointer.
        ASSERT_TRUE(app().m);
        app().dureeMax = app().m->Duration();
    }
    void TearDown() override
    {
        // The sound is let go before the base teardown, in the reverse order of SetUp.
        app().m.reset();
        MenuProjetTest::TearDown();
    }
    // Slides 1 at 0 (already there), 2 and 3 both at 10, 4 at 20; slide 3 red with no picture.
    void quatreDiapos()
    {
        // Gives slide 2 (white, start 10, zoom 50), slide 3 (red, start 10, zoom 70) and slide 4
        // (white, start 20, zoom 50). Only slide 3 has a zoom and a colour of its own, so a test
        // can tell it from its neighbours.
        for (int id : {2, 3, 4}) {
            executer(QStringLiteral("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) "
                                    "values (%1,'d','&h%2',0,0,%3,%4)")
                         .arg(id)
                         .arg(id == 3 ? "FF0000" : "FFFFFF")
                         .arg(id == 4 ? 20 : 10)
                         .arg(id == 3 ? 70 : 50));
            // A fatal assertion leaves only this helper, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_TRUE(projet::addDbAnnotation(db(), id));
        }
        // The rows went in by plain SQL, behind the program's back: once they are committed, the
        // dictionary is dropped and loaded again, and aDiapoMAJ then brings the slides' table up
        // to date for calculDiapo.
        ASSERT_TRUE(db().Commit());
        dict::suppressionDict();
        dict::chargementDict();
        WinGen::instance().aDiapoMAJ();
    }
    // Moves the sound alone; the current slide, the annotations and the play line follow only when
    // the test calls their method.
    void placer(double s) { app().m->Time(s); }
};

TEST_F(DiapoEnCours, TheSlideAtTheTimeIsTheLastStartingAtOrBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(quatreDiapos());
    WinGen& w = WinGen::instance();
    EXPECT_EQ(w.aDiapoDate.size(), 5u) << "four slides and the entry past them";
    struct Cas {
        double t;
        int diapo;
    };
    // Slide 2 is never expected: it shares its start with slide 3, so at 10.0 the search must go
    // on past it to the later one, while 9.99 still belongs to slide 1.
    for (const Cas& c : {Cas{0.0, 1}, Cas{9.99, 1}, Cas{10.0, 3}, Cas{15.0, 3}, Cas{20.0, 4}, Cas{29.0, 4}}) {
        w.calculDiapo(c.t);
        EXPECT_EQ(w.diapo, c.diapo) << c.t << ": exactly at a start it is current; of equal starts, the later";
    }
    // Before the first start (no slide at 0 any more) the first slide holds: there is no slide 0 nor table d0.
    executer(QStringLiteral("update diapositives set debut=5 where id=1"));
    // The starts are now 5, 10, 10 and 20, so 2.0 comes before all of them.
    w.aDiapoMAJ();
    w.calculDiapo(2.0);
    EXPECT_EQ(w.diapo, 1);
    // Without slides it stays as it was.
    executer(QStringLiteral("delete from diapositives"));
    w.aDiapoMAJ();
    // No slide of this test has the number 7, so finding it afterwards shows that nothing was
    // written.
    w.diapo = 7;
    w.calculDiapo(2.0);
    EXPECT_EQ(w.diapo, 7);
}

TEST_F(DiapoEnCours, AChangeOfSlideSetsItsZoomColourAndSpanOnce)
{
    ASSERT_NO_FATAL_FAILURE(quatreDiapos());
    WinGen& w = WinGen::instance();
    // 12 s lies within slide 3, whose span runs from 10 to 20. Slide 2 also starts at 10 and must
    // not be taken for the next start, which would leave an empty span.
    placer(12.0);
    w.MdiapoEnCours();
    EXPECT_EQ(w.diapo, 3);
    EXPECT_EQ(w.zoomDiapo.value, 70);
    EXPECT_EQ(w.fondBlanc.FillColor, fw::Color(255, 0, 0));
    EXPECT_DOUBLE_EQ(w.debutDiapoEnCours, 10.0);
    EXPECT_DOUBLE_EQ(w.finDiapoEnCours, 20.0) << "the next start strictly later";
    EXPECT_FALSE(w.affBlock);
    EXPECT_FALSE(w.cPlan.Backdrop()) << "a slide without picture";

    // The same slide again: only the shown lists; a rubber band stays. A full update is asked for once.
    w.outilsSelectionOk = true;
    // 55 differs from the 70 stored for the slide, so a needless reload of the zoom would show.
    w.zoomDiapo.value = 55;
    w.MdiapoEnCours();
    EXPECT_TRUE(w.outilsSelectionOk);
    EXPECT_EQ(w.zoomDiapo.value, 55);
    // The flag forces the whole update though the slide is the same: the zoom returns from 55 to
    // 70 and the rubber band goes. The call clears the flag itself, otherwise every later call
    // would be a full one.
    w.diapoFonction = true;
    w.MdiapoEnCours();
    EXPECT_FALSE(w.outilsSelectionOk);
    EXPECT_FALSE(w.diapoFonction);
    EXPECT_EQ(w.zoomDiapo.value, 70);

    placer(25.0);
    w.MdiapoEnCours();
    EXPECT_EQ(w.diapo, 4);
    EXPECT_DOUBLE_EQ(w.finDiapoEnCours, app().dureeMax) << "the last slide ends with the sound";
}

// What is chosen on a slide is let go when another slide is made current, by whichever call makes it so (the
// playback's tick, a reload's, the undo's calculation), and stays while the same slide is made current again; a
// cursor, the project's and not a slide's, stays; what holds no choice is left as it is.
TEST_F(DiapoEnCours, TheSelectionGoesWithTheSlideItWasChosenOn)
{
    ASSERT_NO_FATAL_FAILURE(quatreDiapos());
    WinGen& w = WinGen::instance();
    placer(1.0);
    w.MdiapoEnCours();
    ASSERT_EQ(w.diapo, 1);
    // Gives each kind of selection its own non-zero number, so that both a reset to 0 and a mix-up
    // between fields show. It runs again before each case, since a case that lets go leaves zeros
    // behind.
    const auto choisir = [&] {
        w.annoSelect = 5;
        w.annoClicAngle = 2;
        w.fonctionSelect = 6;
        w.postitSelect[0] = 7;
        w.multiSelect[0] = 9;
        w.curseurSelect = 8;
    };
    // The cases depend on their order: each starts from the slide the one before it left current.
    struct Cas {
        const char* route;
        std::function<void()> faire;
        int diapo;
        // True when the five slide selections must fall back to 0; the cursor's is expected to
        // stay in every case.
        bool lachee;
    };
    // The slides go 1, 1, 1, 3, 4, 1, 1. Setting diapo to -1 forgets the current slide, so a
    // comparison with diapo alone would wrongly drop the selection in the second case. The undo
    // case makes slide 1 current while the sound still stands at 22 s; the last case then finds
    // slide 1 already current and keeps the selection.
    const Cas cas[] = {
        {"the same slide later", [&] { placer(5.0); w.MdiapoEnCours(); }, 1, false},
        {"the same slide made current anew", [&] { w.diapo = -1; w.MdiapoEnCours(); }, 1, false},
        {"a full update", [&] { w.diapoFonction = true; w.MdiapoEnCours(); }, 1, false},
        {"the next slide by the tick", [&] { placer(12.0); w.MdiapoEnCours(); }, 3, true},
        {"a reload's making current anew on another", [&] { placer(22.0); w.diapo = -1; w.MdiapoEnCours(); }, 4, true},
        {"the undo's calculation", [&] { w.calculDiapo(2.0); }, 1, true},
        {"the first slide again", [&] { placer(3.0); w.MdiapoEnCours(); }, 1, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.route);
        choisir();
        c.faire();
        ASSERT_EQ(w.diapo, c.diapo);
        EXPECT_EQ(w.annoSelect, c.lachee ? 0 : 5);
        EXPECT_EQ(w.annoClicAngle, c.lachee ? 0 : 2);
        EXPECT_EQ(w.fonctionSelect, c.lachee ? 0 : 6);
        EXPECT_EQ(w.postitSelect[0], c.lachee ? 0 : 7);
        EXPECT_EQ(w.multiSelect[0], c.lachee ? 0 : 9);
        EXPECT_EQ(w.curseurSelect, 8);
    }
    // Nothing chosen: the "none" of each stays its own.
    w.annoSelect = -1;
    // Going from slide 1 to slide 3 is a real change, yet -1 must not be turned into 0: only an
    // actual choice is reset.
    w.fonctionSelect = -1;
    placer(12.0);
    w.MdiapoEnCours();
    EXPECT_EQ(w.annoSelect, -1);
    EXPECT_EQ(w.fonctionSelect, -1);
}

TEST_F(DiapoEnCours, ThePlanIsRepaintedWhenTheVisibleSetChangesWhilePlaying)
{
    WinGen& w = WinGen::instance();
    // {3, 5} from 0 to 5 s, {4} from 6 to 9 s, {1, 5, 6} at 20 s and {2, 3, 7} at 21 s: the last two have the same
    // sum and the same spread, and are still two sets.
    for (const char* sql : {"insert into d1 (id,debut,fin) values (3,0,5)", "insert into d1 (id,debut,fin) values (5,0,5)",
                            "insert into d1 (id,debut,fin) values (4,6,9)", "insert into d1 (id,debut,fin) values (11,20,20.5)",
                            "insert into d1 (id,debut,fin) values (15,20,20.5)", "insert into d1 (id,debut,fin) values (16,20,20.5)",
                            "insert into d1 (id,debut,fin) values (12,21,21.5)", "insert into d1 (id,debut,fin) values (13,21,21.5)",
                            "insert into d1 (id,debut,fin) values (17,21,21.5)"})
        executer(QString::fromLatin1(sql));
    // The slide and its start are set by hand, as MdiapoEnCours is not called. Annotation times
    // count from the slide's start, so with 0 they equal the sound's times.
    w.diapo = 1;
    w.debutDiapoEnCours = 0.0;
    // Clears the flag first, so the result tells what this one call asked for. The set remembered
    // by MannoEnCours is kept from call to call, which makes the order of the checks below matter.
    const auto repeint = [&](double t) {
        placer(t);
        w.redessincPlan = false;
        w.MannoEnCours();
        return w.redessincPlan;
    };
    EXPECT_FALSE(repeint(2.0)) << "not playing: a change is not recorded";
    // The same time as just before: had the call made while stopped recorded {3, 5}, this one
    // would see no change.
    w.lecture = true;
    EXPECT_TRUE(repeint(2.0)) << "{3, 5}";
    EXPECT_FALSE(repeint(5.0)) << "the end of a span still covers it";
    EXPECT_TRUE(repeint(7.0)) << "{4}";
    EXPECT_TRUE(repeint(9.5)) << "the set became empty";
    EXPECT_FALSE(repeint(9.7)) << "still empty";
    EXPECT_TRUE(repeint(20.2));
    // The ids are 11, 15, 16 and then 12, 13, 17: both add up to 42, and their squares to 602. A
    // checksum of that kind would miss the change.
    EXPECT_TRUE(repeint(21.2)) << "same sum, same spread, another set";
    w.lecture = false;
    EXPECT_FALSE(repeint(20.2)) << "not playing, from one set to another";
    EXPECT_TRUE(repeint(25.0)) << "not playing, but the set became empty";
    EXPECT_FALSE(repeint(26.0));
}

TEST_F(DiapoEnCours, ThePlayLineStandsAtThePlayTimeAndHidesOutsideTheTimeLine)
{
    WinGen& w = WinGen::instance();
    const int L = w.cScenario.Left(), W = w.cScenario.Width();
    struct Cas {
        int zoom, scroll;
        double t;
        int x;  // -1: hidden
    };
    const double D = app().dureeMax;
    // The whole line is W × z pixels wide, and the scroll value is a percentage of the part that
    // does not fit. At zoom 4, scroll 50 and half the sound, that is 2W - 0.5 × 3W = W / 2, the
    // middle of the view. At zoom 1 nothing is hidden and the scroll has no effect.
    const auto xDe = [&](double t, int z, int s) {
        const double wz = double(W * z);
        return int(t * wz / D - s * (wz - W) / 100.0);
    };
    // Two cases are hidden: the sound's end at zoom 1 falls on x = W, one pixel past the last, and
    // 1 s at zoom 4 scrolled fully right lies left of the view.
    for (const Cas& c : {Cas{1, 0, 0.0, 0}, Cas{1, 0, D / 2, xDe(D / 2, 1, 0)}, Cas{1, 0, D, -1},
                         Cas{4, 100, 1.0, -1}, Cas{4, 50, D / 2, xDe(D / 2, 4, 50)}}) {
        w.zoomScenario.value = c.zoom;
        w.ScrollBar1.setValue(c.scroll);
        placer(c.t);
        w.positionCurseur();
        EXPECT_EQ(w.lcurseur.Top(), w.cScenario.Top());
        if (c.x < 0) {
            EXPECT_FALSE(w.lcurseur.Visible()) << c.zoom << " " << c.scroll << " " << c.t;
        } else {
            EXPECT_TRUE(w.lcurseur.Visible()) << c.t;
            EXPECT_EQ(w.lcurseur.Left(), L + c.x) << c.t;
        }
    }
}

TEST_F(DiapoEnCours, SonogramPagesGetBackgroundsOfTheCanvasSize)
{
    App& a = app();
    WinGen& w = WinGen::instance();
    a.SonnaTaillePage = 10;
    a.imageSonagramme.clear();
    a.sonaFond.clear();
    for (int p = 1; p <= 3; ++p) {
        // A new tile for each page, since the table takes the pointer over.
        auto tuile = std::make_shared<fw::Picture>(1024, 768, 32);
        tuile->Graphics().ForeColor = fw::Color(0, 0, 200);
        tuile->Graphics().FillRect(0, 0, 1024, 768);
        a.imageSonagramme.set(p, std::move(tuile));
    }
    // Without a computed sonogram nothing is built.
    a.SonnaDisponible = false;
    // The tiles are already in place, so it is the flag alone that stops the work.
    w.enrSonaFond(300, 200);
    EXPECT_TRUE(a.sonaFond.empty());
    a.SonnaDisponible = true;
    w.enrSonaFond(300, 200);
    ASSERT_EQ(a.sonaFond.nombre(), 3) << "one page per 10 seconds of 30, from 1";
    for (int p = 1; p <= 3; ++p) {
        const auto fond = a.sonaFond[p];
        ASSERT_TRUE(fond);
        EXPECT_EQ(fond->Width(), 300);
        EXPECT_EQ(fond->Height(), 200);
        // The far corner is the last pixel reached when the 1024 × 768 tile is brought to 300 ×
        // 200; a page drawn too small would miss it.
        EXPECT_EQ(fond->toQImage().pixelColor(299, 199), QColor(0, 0, 200)) << "the page fills it";
    }
}

TEST_F(DiapoEnCours, TheTimeLinesPictureHasItsRulerLoopAndFrame)
{
    WinGen& w = WinGen::instance();
    EXPECT_EQ(WinGen::convertMinSec(1, 30), QStringLiteral("01'30"));
    EXPECT_EQ(WinGen::convertMinSec(12, 5), QStringLiteral("12'05"));
    EXPECT_EQ(WinGen::convertMinSec(0, 0), QStringLiteral("00'00"));
    // Minutes are not carried into hours and may take a third digit.
    EXPECT_EQ(WinGen::convertMinSec(100, 0), QStringLiteral("100'00"));

    // The bounds are given in reverse, as a loop drawn from its end leaves them.
    app().boucle = {20.0, 5.0, 0.0};
    w.zoomScenario.value = 1;
    const auto image = w.dessinCScenario(710, 150, 0.0, nullptr, false);
    ASSERT_TRUE(image);
    const QImage img = image->toQImage();
    EXPECT_EQ(img.size(), QSize(710, 150));
    // With 30 s over 710 pixels the loop runs from x = 118 to 473, and its middle is 295, well
    // away from both edges.
    const int x5 = int(5.0 * 710 / app().dureeMax), x20 = int(20.0 * 710 / app().dureeMax);
    const int milieu = (x5 + x20) / 2;
    EXPECT_EQ(img.pixelColor(milieu, 3), QColor(200, 200, 200)) << "the loop, whatever its order, in the ruler";
    EXPECT_EQ(img.pixelColor(milieu, 60), QColor(255, 255, 255)) << "and only there";
    EXPECT_EQ(img.pixelColor(milieu, 25), QColor(175, 175, 175)) << "the ruler's base line";
    EXPECT_EQ(img.pixelColor(0, 75), QColor(175, 175, 175)) << "the frame";
}

}  // namespace
