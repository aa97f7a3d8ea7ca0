#pragma once
// An open project with a sound of its own and the play clock in virtual time: a test plays seconds or minutes
// in an instant, in 10 ms steps, and each playback timer that runs (Mode 2) has its Action run whenever its
// period comes due, as the event loop would run it.

#include "app/MenuFixture.h"

#include "mainwindow/objects/ObjetsTemps.h"

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvtest {

class LectureTest : public MenuProjetTest {
protected:
    void SetUp() override
    {
        fw::PlayClock::setVirtualTime(true);
        MenuProjetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(son(30.0));
    }
    void TearDown() override
    {
        app().m.reset();
        MenuProjetTest::TearDown();
        fw::PlayClock::setVirtualTime(false);
    }

    // The project's sound replaced by a tone of that length.
    void son(double secondes)
    {
        const auto chemin = scratch() / "ton.wav";
        ToneSpec tonalite;
        tonalite.seconds = secondes;
        tonalite.sampleRate = 8000;
        writeWavTone(chemin, tonalite);
        app().m = fw::Movie::Open(QString::fromStdString(chemin.string()));
        ASSERT_TRUE(app().m);
        app().dureeMax = app().m->Duration();
    }

    static WinGen& fen() { return WinGen::instance(); }
    static fw::Movie& film() { return *app().m; }
    static double temps() { return WinGen::SoundPlayerPosition(-1); }
    static void placer(double t) { film().TimeMBS(fw::toInt(WinGen::SoundPlayerPosition(t))); }
    static void commande(const char* c) { objetsTemps::controleLecture(QString::fromLatin1(c)); }

    // Virtual time runs on by `secondes`; after each timer's tick `apresTic` sees which one ran.
    void jouerPendant(double secondes, const std::function<void(const char* minuteur)>& apresTic = {})
    {
        WinGenPalette& p = fen().palette;
        const struct {
            fw::WindowTimer& t;
            int periode;
            const char* nom;
        } minuteurs[] = {{p.tCompteur, 50, "tCompteur"}, {p.tcurseur, 40, "tcurseur"}, {p.tanno, 100, "tanno"}};
        const long long pas = std::llround(secondes * 100);
        for (long long i = 0; i < pas; ++i) {
            fw::PlayClock::advanceVirtualTime(0.01);
            ms_ += 10;
            for (const auto& m : minuteurs)
                if (m.t.mode() == 2 && ms_ % m.periode == 0 && m.t.Action) {
                    m.t.Action();
                    if (apresTic) apresTic(m.nom);
                }
        }
    }

    long long ms_ = 0;
};

}  // namespace orvtest
