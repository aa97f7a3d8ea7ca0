// Loops drawn on the time line's ruler and played in virtual time, bounds on every tenth of a second: a tenth is
// rarely a whole number of samples in floating point (10.3 × 44100 is 454230.00000000006), and a bound a hair
// past its unit sent the time back at the tick after each turn or let a play from the loop's end run past it.

#include "LectureFixture.h"
#include "support/ControlHost.h"

#include "mainwindow/WinGen.h"
#include "mainwindow/playback/Lecture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class Boucle : public orvtest::LectureTest {
protected:
    // An 11-second tone at `taux` samples a second, on a time line of 1100 pixels at zoom 1: 10 pixels a tenth.
    void sonA(int taux)
    {
        const auto chemin = scratch() / ("ton" + std::to_string(taux) + ".wav");
        orvtest::ToneSpec tonalite;
        tonalite.seconds = 11.0;
        tonalite.sampleRate = taux;
        orvtest::writeWavTone(chemin, tonalite);
        App& a = app();
        if (a.m) a.m->StopMBS();
        a.m = fw::Movie::Open(QString::fromStdString(chemin.string()));
        ASSERT_TRUE(a.m);
        ASSERT_EQ(a.m->TimeScaleMBS(), taux);
        a.dureeMax = a.m->Duration();
        a.chargement = true;
        a.debutFinActive = false;
        WinGen& w = fen();
        w.cScenario.setBounds(0, 0, 1100, 150);
        w.zoomScenario.value = 1;
        w.ScrollBar1.setValue(0);
    }

    // The ruler pressed at `de` and dragged to `a` (seconds on tenths), as the user draws a loop: 5 pixels
    // before a tenth is rounded up to it.
    void tracer(double de, double a)
    {
        QWidget* regle = fen().cScenario.widget();
        const auto x = [](double t) { return int(std::lround(t * 100)) - 5; };
        orvtest::sendMouse(regle, QEvent::MouseButtonPress, x(de), 10);
        orvtest::sendMouse(regle, QEvent::MouseMove, x(a), 10);
        orvtest::sendMouse(regle, QEvent::MouseButtonRelease, x(a), 10);
    }
};

// Every loop of 0.2 s whose bounds lie on the tenths from 0.1 to 10 s, on a 44.1 kHz and a 48 kHz sound, drawn
// from its start and from its end, at rates 0.5, 0.74, 1, 1.5 and 2: the play starts at the loop's start, the
// time stays within it at every 10 ms, each turn lasts the loop's length at the rate (found to the unit from
// the time just after it), turning ten times, and the time moves at every tick of the counter.
TEST_F(Boucle, ALoopOnTenthsTurnsAtItsEndAtEveryPlaceAndRate)
{
    App& a = app();
    WinGen& w = fen();
    int lectures = 0;
    for (const int taux : {44100, 48000}) {
        ASSERT_NO_FATAL_FAILURE(sonA(taux));
        for (int k = 1; k + 2 <= 100; ++k) {
            const double lo = k / 10.0, hi = (k + 2) / 10.0;
            const long long uLo = std::llround(lo * taux), uHi = std::llround(hi * taux);
            for (const bool depuisLaFin : {false, true}) {
                for (const int curseur : {25, 37, 50, 75, 100}) {
                    const double vitesse = playback::vitesse(curseur) / 65536.0;
                    const std::string cas = std::to_string(taux) + " Hz, " + std::to_string(lo) + " to " +
                                            std::to_string(hi) + (depuisLaFin ? " s drawn from its end" : " s") +
                                            " at rate " + std::to_string(vitesse);
                    SCOPED_TRACE(cas);
                    if (w.lecture) commande("pause");
                    if (depuisLaFin) tracer(hi, lo);
                    else tracer(lo, hi);
                    ASSERT_DOUBLE_EQ(std::min(a.boucle[0], a.boucle[1]), lo);
                    ASSERT_DOUBLE_EQ(std::max(a.boucle[0], a.boucle[1]), hi);
                    w.palette.SuperSlider3.SetValue(curseur);
                    commande("play");
                    ++lectures;
                    ASSERT_EQ(film().TimeMBS(), uLo) << "the play did not start at the loop's start";
                    const double tour = (hi - lo) / vitesse;  // seconds of playing
                    int tours = 0;
                    long long avant = uLo, auTic = -1;
                    double dernierTour = double(ms_) / 1000.0, ecartMax = 0.0;
                    bool fige = false, dehors = false;
                    const auto tic = [&](const char* minuteur) {
                        if (std::string(minuteur) != "tCompteur") return;
                        const long long u = film().TimeMBS();
                        if (u == auTic) fige = true;
                        auTic = u;
                    };
                    for (int pas = 0; pas < int(std::lround(10.5 * tour * 100)); ++pas) {
                        jouerPendant(0.01, tic);
                        const long long u = film().TimeMBS();
                        if (u < uLo || u >= uHi) dehors = true;
                        if (u < avant) {
                            // The turn came as long before now as the time has run since the loop's start.
                            const double quand = double(ms_) / 1000.0 - double(u - uLo) / taux / vitesse;
                            ecartMax = std::max(ecartMax, std::fabs(quand - dernierTour - tour));
                            dernierTour = quand;
                            ++tours;
                        }
                        avant = u;
                    }
                    EXPECT_FALSE(dehors) << "the time left the loop";
                    EXPECT_FALSE(fige) << "the counter stood still";
                    EXPECT_GE(tours, 10);
                    EXPECT_LE(ecartMax, 1e-3) << "a turn was not as long as the loop at the rate";
                    if (HasFailure()) return;
                }
            }
        }
    }
    w.palette.SuperSlider3.SetValue(50);
    EXPECT_EQ(lectures, 2 * 98 * 2 * 5);
}

}  // namespace
