#pragma once
// What the tests of the objects' operations share: the plan's fixture project with a tone of its own as the
// project's movie, so that the play time can be placed, stopped again at the end.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"

#include "framework/media/Movie.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvtest {

class ObjetsTest : public PlanEditionTest {
protected:
    void TearDown() override
    {
        if (App::exists() && app().m) app().m->StopMBS();
        PlanEditionTest::TearDown();
    }
    // A tone of `secondes` as the project's movie, the sound's length the project's. Call through
    // ASSERT_NO_FATAL_FAILURE.
    void son(double secondes)
    {
        const std::filesystem::path p = scratch() / "ton.wav";
        ToneSpec tonalite;
        tonalite.seconds = secondes;
        tonalite.sampleRate = 8000;
        writeWavTone(p, tonalite);
        app().m = fw::Movie::Open(q(p));
        ASSERT_TRUE(app().m);
        app().dureeMax = secondes;
    }
};

}  // namespace orvtest
