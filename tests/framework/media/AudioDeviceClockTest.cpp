// The play clock on a real audio device: the same behaviour as the wall clock, with the time taken from what
// the device has played. Skipped where no output device exists.

#include "framework/media/AudioOutput.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"

#include "MovieTestFixtures.h"
#include "support/Ecoute.h"
#include "support/FluxTemoin.h"
#include "support/PlayClockChecks.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <tuple>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using movietest::qpath;

namespace {

using Clock = orvtest::SteadyClock;
using orvtest::secondsSince;

class AudioDeviceTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override {
        // Asked before the fixture replaces the runtime folder, where a per-user sound server is found.
        const bool device = fw::AudioOutput::deviceAvailable();
        orvtest::TempHomeTest::SetUp();
        forced_ = fw::PlayClock::wallClockForced();
        fw::PlayClock::setForceWallClock(false);
        if (!device) GTEST_SKIP() << "no audio output device";
        if (fw::PlayClock::wallClockForced()) GTEST_SKIP() << "audio turned off by ORV_NO_AUDIO";
    }
    void TearDown() override {
        fw::AudioOutput::simulateDeviceLoss(false);
        fw::PlayClock::setForceWallClock(forced_);
        orvtest::TempHomeTest::TearDown();
    }

    fs::path tone(double seconds, int rate = 44100, int channels = 1) {
        const fs::path p = scratch() / "tone.wav";
        orvtest::writeWavTone(p, {.seconds = seconds, .sampleRate = rate, .channels = channels});
        return p;
    }
    std::shared_ptr<fw::Movie> open(double seconds, int channels = 1) {
        return orvtest::openTone(scratch() / "tone.wav", seconds, 44100, channels);
    }
    // 20 s in two tones told apart by ear: 440 Hz, then 1500 Hz from 10 s on.
    std::shared_ptr<fw::Movie> twoTones() {
        const fs::path p = scratch() / "deux.wav";
        orvtest::writeWavTone(p, {.seconds = 20.0, .frequency = 440.0, .secondFrom = 10.0, .secondFrequency = 1500.0});
        return fw::Movie::Open(qpath(p));
    }

    // Runs the event loop until the time has moved past `from` (a device may take a while to start: an
    // idle server sink wakes up late) while checking on every turn that it never goes back. Before the
    // device really plays, its count may move by up to a buffer and hold: to measure a rate, wait for more.
    bool runUntilMovedPast(fw::Movie& m, double from, double& last) {
        return orvtest::runUntil(
            [&] {
                const double t = m.Time();
                EXPECT_GE(t, last - 1e-9) << "time went back";
                last = t;
                return t > from + 0.005;
            },
            5s);
    }
    // Runs the event loop for `span` checking that the time never goes back; returns the last time seen.
    double runWatching(fw::Movie& m, std::chrono::milliseconds span, double last) {
        const auto until = Clock::now() + span;
        while (Clock::now() < until) {
            orvtest::runFor(5ms);
            const double t = m.Time();
            EXPECT_GE(t, last - 1e-9) << "time went back";
            last = t;
        }
        return last;
    }

    // The movie's time between two reads of the device's count, checked never to go back from `last`.
    struct Reading { double before, time, after; };
    static Reading read(const fw::Movie& m, const fw::AudioOutput& out, double& last) {
        Reading r;
        r.before = out.playedSeconds();
        r.time = m.Time();
        r.after = out.playedSeconds();
        EXPECT_GE(r.time, last - 1e-9) << "time went back";
        last = r.time;
        return r;
    }

    // The test's own sink, recording, for a test that listens: false, with why in `pourquoi`, where none can be
    // made (the test then skips).
    bool ecouter() { return ecoute.demarrer(&pourquoi); }
    // `m` played, its stream brought to the test's sink and heard there.
    ::testing::AssertionResult joueEntendu(fw::Movie& m) {
        m.PlayMBS();
        if (!ecoute.attirer()) return ::testing::AssertionFailure() << "the stream was not brought to the test's sink";
        if (!orvtest::runUntil([&] { return ecoute.premierSon(0.0) >= 0.0; }, 10s))
            return ::testing::AssertionFailure() << "not heard on the test's sink";
        return ::testing::AssertionSuccess();
    }

    orvtest::Ecoute ecoute;
    QString pourquoi;
    bool forced_ = false;
};

// At every rate the time is the start plus the rate times what the device reported played: waited for on
// the device's own count, never on the wall clock (a loaded machine slows both alike).
TEST_F(AudioDeviceTest, PlaysOnTheDeviceAtTheRate) {
    auto m = open(8.0, 2);
    ASSERT_NE(m, nullptr);
    struct Case { std::int32_t rate; bool keepPitch; };
    for (const Case c : {Case{65536, true}, Case{131072, true}, Case{32768, true}, Case{131072, false},
                         Case{32768, false}}) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate / 65536.0 << (c.keepPitch ? " keeping" : " shifting") << " pitch");
        m->RateChangesPreservePitchMBS(c.keepPitch);
        m->TimeMBS(600);  // 1 s
        m->RateMBS(c.rate);
        EXPECT_TRUE(m->UsesAudioDevice());
        EXPECT_TRUE(m->IsPlaying());
        EXPECT_EQ(m->RateMBS(), c.rate);
        fw::AudioOutput* out = m->AudioDeviceOutput();
        ASSERT_NE(out, nullptr);
        const double rate = c.rate / 65536.0;
        // From the seek on, by the device's count: a busy machine may have played some of it already.
        double last = 1.0;
        const Reading depart = read(*m, *out, last);
        EXPECT_GE(depart.time, 1.0 + rate * depart.before - 1e-9);
        EXPECT_LE(depart.time, 1.0 + rate * depart.after + 1e-9);
        ASSERT_TRUE(orvtest::runUntil(
            [&] {
                const Reading r = read(*m, *out, last);
                EXPECT_GE(r.time, 1.0 + rate * r.before - 1e-9);
                EXPECT_LE(r.time, 1.0 + rate * r.after + 1e-9);
                return r.before >= 0.25;
            },
            10s));
        EXPECT_TRUE(m->UsesAudioDevice());
        EXPECT_FALSE(out->failed());
        m->StopMBS();
    }
}

// The program's thread busy for more than a second (a long step of an opening), then the device left without
// sound for 200 ms, and later for longer than a second (a device that plays nothing for a while, as an idle
// sound server before it wakes): the stream stays, the sound goes on to its end, and the time is what the
// device played.
TEST_F(AudioDeviceTest, ABusyProgramOrAStarvedDeviceNeverStopsTheSound) {
    auto m = open(2.0);
    ASSERT_NE(m, nullptr);
    int ends = 0, lost = 0;
    m->End = [&] { ++ends; };
    m->DeviceLost = [&] { ++lost; };
    m->PlayMBS();
    fw::AudioOutput* out = m->AudioDeviceOutput();
    ASSERT_NE(out, nullptr);
    const int streams = fw::AudioOutput::liveOutputs();
    ASSERT_TRUE(orvtest::runUntil([&] { return out->playedSeconds() > 0.1; }, 10s));
    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(m->UsesAudioDevice()) << "the stream outlived the busy thread";
    out->starveFor(200ms);
    bool longue = false;
    double last = 0.0;
    ASSERT_TRUE(orvtest::runUntil(
        [&] {
            const Reading r = read(*m, *out, last);
            if (ends == 0 && m->UsesAudioDevice()) {
                EXPECT_GE(r.time, r.before - 1e-9) << "the time stays with the sound";
                EXPECT_LE(r.time, r.after + 1e-9) << "the time stays with the sound";
                EXPECT_EQ(fw::AudioOutput::liveOutputs(), streams);
            } else if (ends == 0) {
                EXPECT_GE(r.after, 2.0 - 0.01) << "the device left only once the sound was over";
            }
            if (!longue && r.after > 1.0) {
                longue = true;
                out->starveFor(1300ms);
            }
            return ends > 0;
        },
        20s));
    EXPECT_EQ(lost, 0);
    EXPECT_NEAR(out->playedSeconds(), 2.0, 0.01) << "the whole sound was played";
}

// A device that goes away while playing: the time stops where the sound stopped, said once; never on in
// silence. The next play takes the device again once it is back.
TEST_F(AudioDeviceTest, ALostDeviceStopsTheTimeThereAndSaysSoOnce) {
    auto m = open(5.0);
    ASSERT_NE(m, nullptr);
    int lost = 0;
    m->DeviceLost = [&] { ++lost; };
    m->PlayMBS();
    fw::AudioOutput* out = m->AudioDeviceOutput();
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(orvtest::runUntil([&] { return out->playedSeconds() > 0.1; }, 10s));
    fw::AudioOutput::simulateDeviceLoss(true);
    ASSERT_TRUE(orvtest::runUntil([&] { return lost > 0; }, 5s));
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_FALSE(m->UsesAudioDevice());
    const std::int32_t held = m->TimeMBS();
    EXPECT_GT(held, 0);
    ASSERT_TRUE(orvtest::runTicks(20ms, 5));  // the clock's watch period
    EXPECT_EQ(m->TimeMBS(), held) << "no time runs on without the sound";
    EXPECT_EQ(lost, 1);
    fw::AudioOutput::simulateDeviceLoss(false);
    m->PlayMBS();
    EXPECT_TRUE(m->UsesAudioDevice());
    EXPECT_NEAR(m->TimeMBS(), held, 60) << "on from where it stopped";
    m->StopMBS();
}

TEST_F(AudioDeviceTest, PauseStopAndSeekBehaveAsOnTheWallClock) {
    auto m = open(10.0);
    ASSERT_NE(m, nullptr);
    m->PlayMBS();
    double last = 0.0;
    ASSERT_TRUE(runUntilMovedPast(*m, 0.0, last));
    last = runWatching(*m, 100ms, last);

    m->RateMBS(0);  // pause
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_FALSE(m->UsesAudioDevice());
    const std::int32_t held = m->TimeMBS();
    EXPECT_GE(m->Time(), last - 1e-9);
    ASSERT_TRUE(orvtest::runTicks(20ms, 5));
    EXPECT_EQ(m->TimeMBS(), held);

    // Playing on goes on from the held time, never before it.
    m->PlayMBS();
    last = m->Time();
    EXPECT_GE(last, held / 600.0 - 1e-9);
    EXPECT_LE(last, held / 600.0 + 0.05) << "at most what the device played since the start";
    ASSERT_TRUE(runUntilMovedPast(*m, last, last));
    m->StopMBS();
    const std::int32_t stopped = m->TimeMBS();
    EXPECT_GT(stopped, held);
    ASSERT_TRUE(orvtest::runTicks(20ms, 4));
    EXPECT_EQ(m->TimeMBS(), stopped);
    EXPECT_FALSE(m->IsPlaying());
    // A rate set and taken back at once moves the time by at most what that rate plays meanwhile (a busy
    // machine can hold the thread between the two calls), and nothing runs on after the stop.
    const auto rateAt = Clock::now();
    m->RateMBS(131072);
    m->StopMBS();
    const double between = secondsSince(rateAt);
    const std::int32_t taken = m->TimeMBS();
    EXPECT_GE(taken, stopped);
    EXPECT_LE(taken, stopped + std::int32_t(std::ceil(between * 2.0 * 600.0)));
    ASSERT_TRUE(orvtest::runTicks(20ms, 3));
    EXPECT_EQ(m->TimeMBS(), taken);

    // Seeking while playing: on from the new time, forwards and back.
    m->PlayMBS();
    for (const double to : {5.0, 2.0, 0.0}) {
        SCOPED_TRACE(to);
        const auto seekAt = Clock::now();
        m->Time(to);
        EXPECT_TRUE(m->IsPlaying());
        EXPECT_TRUE(m->UsesAudioDevice());
        last = m->Time();
        // At the new time, and on from it by no more than the wall clock since (a busy machine's delays).
        EXPECT_GE(last, to - 0.01);
        EXPECT_LE(last, to + secondsSince(seekAt) + 0.01);
        ASSERT_TRUE(runUntilMovedPast(*m, to + 0.2, last));
        last = runWatching(*m, 50ms, last);
        EXPECT_LE(last, to + secondsSince(seekAt) + 0.02);  // never ahead of the wall clock
    }
}

// Every change while playing takes effect from where the time stands: no jump either way, the device in use.
TEST_F(AudioDeviceTest, ChangesWhilePlayingKeepTheTimeContinuous) {
    auto m = open(10.0, 2);
    ASSERT_NE(m, nullptr);
    m->PlayMBS();
    double last = 0.0;
    ASSERT_TRUE(runUntilMovedPast(*m, 0.0, last));
    struct Step { const char* what; std::function<void()> apply; double rate; };
    const Step steps[] = {
        {"double speed", [&] { m->RateMBS(131072); }, 2.0},
        {"pitch follows", [&] { m->RateChangesPreservePitchMBS(false); }, 2.0},
        {"half speed", [&] { m->RateMBS(32768); }, 0.5},
        {"pitch kept", [&] { m->RateChangesPreservePitchMBS(true); }, 0.5},
        {"silent", [&] { m->VolumeMBS(0); }, 0.5},
        {"amplified", [&] { m->VolumeMBS(512); }, 0.5},
        {"normal", [&] { m->RateMBS(65536); }, 1.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const double before = m->Time();
        s.apply();
        const double after = m->Time();
        EXPECT_GE(after, before - 1e-9);
        EXPECT_LE(after, before + 0.02);
        EXPECT_TRUE(m->UsesAudioDevice());
        EXPECT_DOUBLE_EQ(m->RateMBS() / 65536.0, s.rate);
        last = after;
        ASSERT_TRUE(runUntilMovedPast(*m, after, last));
        last = runWatching(*m, 60ms, last);
    }
}

// A seek, a change of rate or of pitch while playing: the device never falls silent (the server's monitor
// is heard throughout, its one stream playing on), the new place is heard at once (the sound's two halves are
// two tones), and the time goes on from there at the new rate, neither ahead of what that rate plays since the
// change nor behind it by more than what the device held of the old place.
TEST_F(AudioDeviceTest, SeeksAndRateChangesWhilePlayingLeaveNoSilence) {
    if (!ecouter()) GTEST_SKIP() << pourquoi.toStdString();
    auto m = twoTones();
    ASSERT_NE(m, nullptr);
    m->RateChangesPreservePitchMBS(true);  // each half keeps its tone at every rate
    ASSERT_TRUE(joueEntendu(*m));
    double last = 0.0;
    ASSERT_TRUE(runUntilMovedPast(*m, 0.3, last));
    const double debut = ecoute.marque();
    // The one stream of the output, playing; it stays the same one throughout.
    const QStringList flux = orvtest::Ecoute::fluxDuProgramme();
    if (!flux.isEmpty()) {
        EXPECT_EQ(flux.size(), 1) << flux.join(QLatin1Char(' ')).toStdString();
    }
    struct Step { const char* what; std::function<void()> apply; double to, rate; };
    const Step steps[] = {
        {"seek forwards", [&] { m->Time(12.0); }, 12.0, 1.0},
        {"seek back", [&] { m->Time(3.0); }, 3.0, 1.0},
        {"double speed", [&] { m->RateMBS(131072); }, -1.0, 2.0},
        {"seek at double speed", [&] { m->Time(14.0); }, 14.0, 2.0},
        {"half speed", [&] { m->RateMBS(32768); }, -1.0, 0.5},
        {"seek back at half speed", [&] { m->Time(2.0); }, 2.0, 0.5},
        {"pitch follows", [&] { m->RateChangesPreservePitchMBS(false); }, -1.0, 0.5},
        {"normal", [&] { m->RateMBS(65536); }, -1.0, 1.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const auto avant = Clock::now();
        const double before = m->Time();
        const double ici = ecoute.marque();
        const auto at = Clock::now();
        s.apply();
        const double from = s.to >= 0.0 ? s.to : before;
        const double after = m->Time();
        // Where the step put it, on from there by no more than the fastest rate (2) times the wall clock since.
        EXPECT_GE(after, from - 0.02);
        EXPECT_LE(after, from + 2.0 * secondsSince(avant) + 0.02);
        EXPECT_TRUE(m->UsesAudioDevice());
        // The bounds, read against the wall clock on either side of each reading.
        last = after;
        const auto until = Clock::now() + 600ms;
        while (Clock::now() < until) {
            orvtest::runFor(10ms);
            const double early = secondsSince(at);
            const double t = m->Time();
            const double late = secondsSince(at);
            EXPECT_GE(t, last - 1e-9) << "time went back";
            last = t;
            EXPECT_LE(t, from + s.rate * late + 0.02) << "ahead of the wall clock " << late << " s after";
            // What the device held of the old place plays first (its buffer is 0.1 s).
            EXPECT_GE(t, from + s.rate * (early - 0.25) - 0.02) << "standing still " << early << " s after";
        }
        if (!flux.isEmpty()) {
            EXPECT_EQ(orvtest::Ecoute::fluxDuProgramme(), flux) << "the stream plays on";
        }
        // A seek into the other half: its tone is heard within a short start (the 0.1 s the device held, and
        // what the server takes to hand the monitor over).
        if (s.to >= 0.0 && (s.to >= 10.0) != (before >= 10.0)) {
            const double ton = s.to >= 10.0 ? ecoute.premierTon(ici, 1200.0, 1800.0) : ecoute.premierTon(ici, 350.0, 530.0);
            EXPECT_GE(ton, 0.0) << "the new place is heard";
            EXPECT_LE(ton - ici, 0.2) << "heard " << ton - ici << " s after the seek";
        }
    }
    const double fin = ecoute.marque();
    m->StopMBS();
    ASSERT_TRUE(ecoute.attendre(fin + 0.5));
    bool sons = false;
    const orvtest::Ecoute::Silence s = ecoute.plusLongSilence(debut, fin, &sons);
    EXPECT_TRUE(sons);
    EXPECT_LE(s.duree, 0.15) << "silent " << s.duree << " s at " << s.debut - debut << " s";
}

// Played again after a pause, the sound comes at once and goes on from where it stopped: the stream is held
// through the pause, so the server's sink is never left without one (a sink without a playing stream sleeps
// in blocks of up to 2 s, and a stream made afresh waits for the end of the block). Pauses shorter than a
// block, as long as one and longer, heard on a sink at its own latency.
TEST_F(AudioDeviceTest, PlayingAgainAfterAPauseSoundsAtOnce) {
    if (!ecouter()) GTEST_SKIP() << pourquoi.toStdString();
    auto m = open(30.0);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(joueEntendu(*m));
    double last = 0.0;
    ASSERT_TRUE(runUntilMovedPast(*m, 0.5, last));
    const QStringList flux = orvtest::Ecoute::fluxDuProgramme();
    for (const double pause : {0.3, 1.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "a pause of " << pause << " s");
        orvtest::runFor(400ms);  // playing a while
        const double arret = ecoute.marque();
        m->StopMBS();
        const double tenu = m->Time();
        orvtest::runFor(std::chrono::milliseconds(int(pause * 1000)));  // the user's pause
        if (flux.size() == 1) {
            EXPECT_EQ(orvtest::Ecoute::fluxDuProgramme(), QStringList{flux[0] + QStringLiteral(" corked")});
        }
        const double touche = ecoute.marque();
        const auto a = Clock::now();
        m->PlayMBS();
        // The held stream's count may still catch up with where it stopped once the server reports it.
        EXPECT_NEAR(m->Time(), tenu, 0.05) << "on from where it stopped";
        last = tenu;
        ASSERT_TRUE(runUntilMovedPast(*m, tenu + 0.02, last));
        EXPECT_LE(secondsSince(a), 0.25) << "the time waited for the sound";
        ASSERT_TRUE(ecoute.attendre(touche + 0.6));
        // The pause as heard: the silence from shortly after its key to the sound again.
        const orvtest::Ecoute::Silence s = ecoute.plusLongSilence(arret - 0.2, touche + 0.6);
        const double son = s.debut + s.duree;
        EXPECT_GE(s.duree, pause - 0.15) << "the pause was heard";
        EXPECT_LE(s.debut - arret, 0.15) << "the sound stopped " << s.debut - arret << " s after the key";
        EXPECT_LE(son - touche, 0.15) << "heard again " << son - touche << " s after the key";
        EXPECT_GE(son - touche, -0.05) << "heard again before the key";
        if (!flux.isEmpty()) {
            EXPECT_EQ(orvtest::Ecoute::fluxDuProgramme(), flux) << "the one stream plays on";
        }
    }
    m->StopMBS();
}

// Played after the time was moved while held (a seek, a stop that rewinds, a loop drawn elsewhere), the sound
// is the new place's from its first sample: nothing of what the held stream held, nothing past the loop's end,
// and it comes at once. The two halves of the sound are told apart by their tones.
TEST_F(AudioDeviceTest, PlayingAfterAMoveWhileHeldSoundsOnlyTheNewPlace) {
    if (!ecouter()) GTEST_SKIP() << pourquoi.toStdString();
    auto m = twoTones();
    ASSERT_NE(m, nullptr);
    m->Time(12.0);
    ASSERT_TRUE(joueEntendu(*m));
    struct Range { double lo, hi; };
    const Range grave{350.0, 530.0}, aigu{1200.0, 1800.0};
    struct Case { const char* what; double playFrom; std::function<void()> move; Range heard, never; double listen; };
    const Case cases[] = {
        {"a seek back while paused", 12.0, [&] { m->Time(3.0); }, grave, aigu, 0.8},
        {"a seek forwards while paused", 3.0, [&] { m->Time(12.0); }, aigu, grave, 0.8},
        // The loop lies before the held place and ends where the other tone is still 0.1 s away.
        {"a loop set while paused", 12.0, [&] { m->SetLoop(8.5, 9.9); m->Time(8.5); }, grave, aigu, 3.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->SetLoop(0.0, 0.0);
        m->Time(c.playFrom);
        orvtest::runFor(400ms);  // playing a while, so that the device holds sound of this place
        m->StopMBS();
        orvtest::runFor(300ms);
        c.move();
        ASSERT_TRUE(ecoute.attirer());
        const double touche = ecoute.marque();
        m->PlayMBS();
        ASSERT_TRUE(ecoute.attendre(touche + c.listen));
        const double nouveau = ecoute.premierTon(touche, c.heard.lo, c.heard.hi);
        EXPECT_GE(nouveau, 0.0) << "the new place is heard";
        EXPECT_LE(nouveau - touche, 0.15) << "heard " << nouveau - touche << " s after the key";
        const double ancien = ecoute.premierTon(touche - 0.05, c.never.lo, c.never.hi);
        EXPECT_LT(ancien, 0.0) << "the other tone heard " << ancien - touche << " s after the key";
        EXPECT_EQ(orvtest::Ecoute::fluxDuProgramme().size(), 1) << "the held stream went once the new one played";
    }
    m->StopMBS();
}

// A start from the held place at another rate sounds that place once, at the new rate: nothing of what the
// held stream holds at the old one. The pitch follows the rate here, so the two are told apart by their tones.
TEST_F(AudioDeviceTest, AStartAtAnotherRateFromTheHeldPlaceSoundsOnlyTheNewRate) {
    if (!ecouter()) GTEST_SKIP() << pourquoi.toStdString();
    auto m = open(30.0);  // 440 Hz
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->RateChangesPreservePitchMBS());
    ASSERT_TRUE(joueEntendu(*m));
    for (const auto& [rate, lo, hi] : {std::tuple{32768, 180.0, 260.0}, std::tuple{65536, 350.0, 530.0}}) {
        SCOPED_TRACE(testing::Message() << "at the rate " << rate);
        orvtest::runFor(400ms);  // playing a while, so that the device holds sound at this rate
        // The tone of the rate played until now.
        const bool normale = m->RateMBS() == 65536;
        const double ancienLo = normale ? 350.0 : 180.0, ancienHi = normale ? 530.0 : 260.0;
        m->StopMBS();
        const double tenu = m->Time();
        orvtest::runFor(300ms);
        // What a stream made afresh takes now to be heard, and the program's own part (a stream of its own
        // opened and the held place decoded at the new rate) stretched by the machine's slowness now; the sink
        // then left idle as the stop left it.
        const orvtest::Temoin temoin = orvtest::temoin(ecoute);
        ASSERT_GE(temoin.frais, 0.0) << "the control stream is heard on the test's sink";
        orvtest::runFor(300ms);
        const double touche = ecoute.marque();
        const auto a = Clock::now();
        m->RateMBS(rate);
        // On from where it stopped, by no more than the new rate plays in the wall time since the key.
        const double t = m->Time();
        EXPECT_GE(t, tenu - 0.05) << "on from where it stopped";
        EXPECT_LE(t, tenu + rate / 65536.0 * secondsSince(a) + 0.05) << "on from where it stopped";
        ASSERT_TRUE(ecoute.attendre(touche + temoin.borne(0.15) + 0.5));
        const double nouveau = ecoute.premierTon(touche, lo, hi);
        EXPECT_GE(nouveau, 0.0) << "the new rate is heard";
        EXPECT_LE(nouveau - touche, temoin.borne(0.15))
            << "heard " << nouveau - touche << " s after the key, a fresh stream of the sink's own " << temoin.frais
            << " s, the machine " << temoin.lenteur << " times slower than at rest";
        // The old rate as long as a held buffer lasts (a start that does not begin at a zero crossing reads as
        // a higher tone for a window or two).
        double ancien = 0.0;
        for (double x = touche - 0.05; (x = ecoute.premierTon(x, ancienLo, ancienHi)) >= 0.0 && x < touche + 0.6; x += 0.005)
            ancien += 0.005;
        EXPECT_LE(ancien, 0.01) << "the old rate heard for " << ancien << " s after the key";
    }
    m->StopMBS();
}

// A rate set while paused is made ready then (a stream of its own held on the output, the held place decoded
// at that rate ahead), so that the play that follows sounds at once: no later than a stream made afresh takes
// to be heard, measured just before, since the program's own part is done before the key. Nothing of the held
// stream's old rate is heard (the pitch follows the rate in one case, so that the two are told apart), and the
// time goes on from the paused place at the new rate.
TEST_F(AudioDeviceTest, ARateSetWhilePausedIsReadyBeforeThePlayThatFollows) {
    if (!ecouter()) GTEST_SKIP() << pourquoi.toStdString();
    auto m = open(30.0);  // 440 Hz
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(joueEntendu(*m));
    struct Case { const char* what; std::int32_t rate; bool keep; double lo, hi; };
    const Case cases[] = {
        {"half speed, the pitch kept", 32768, true, 350.0, 530.0},
        {"half speed, the pitch following", 32768, false, 180.0, 260.0},
        {"back to normal", 65536, false, 350.0, 530.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::runFor(400ms);  // playing a while, so that the device holds sound at the rate before
        const bool aigu = m->RateMBS() == 65536 || m->RateChangesPreservePitchMBS();
        const double ancienLo = aigu ? 350.0 : 180.0, ancienHi = aigu ? 530.0 : 260.0;
        m->StopMBS();
        const double tenu = m->Time();
        m->RateChangesPreservePitchMBS(c.keep);
        m->PrepareRateMBS(c.rate);
        EXPECT_EQ(m->Time(), tenu) << "the time stood";
        orvtest::runFor(300ms);
        const double temoin = orvtest::temoinFrais(ecoute);
        ASSERT_GE(temoin, 0.0) << "the control stream is heard on the test's sink";
        const QStringList prets = orvtest::Ecoute::fluxDuProgramme();
        const double touche = ecoute.marque();
        const auto a = Clock::now();
        m->RateMBS(c.rate);
        EXPECT_NEAR(m->Time(), tenu, 0.05) << "on from where it stopped";
        ASSERT_TRUE(ecoute.attendre(touche + temoin + 0.6));
        const double nouveau = ecoute.premierTon(touche, c.lo, c.hi);
        EXPECT_GE(nouveau, 0.0) << "the new rate is heard";
        // The stream that plays is one that was on the server, held, before the key.
        if (!prets.isEmpty()) {
            const QStringList flux = orvtest::Ecoute::fluxDuProgramme();
            ASSERT_EQ(flux.size(), 1) << flux.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(prets.contains(flux[0] + QStringLiteral(" corked")))
                << flux[0].toStdString() << " was not ready before the key: " << prets.join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_LE(nouveau - touche, temoin + 0.05)
            << "heard " << nouveau - touche << " s after the key, a fresh stream of the sink's own " << temoin << " s";
        if (ancienLo != c.lo) {
            double ancien = 0.0;
            for (double x = touche - 0.05; (x = ecoute.premierTon(x, ancienLo, ancienHi)) >= 0.0 && x < touche + 0.6; x += 0.005)
                ancien += 0.005;
            EXPECT_LE(ancien, 0.01) << "the old rate heard for " << ancien << " s after the key";
        }
        // On at the new rate: what the wall clock gives at that rate, less what the device takes to start.
        const double rate = c.rate / 65536.0;
        double last = tenu;
        ASSERT_TRUE(runUntilMovedPast(*m, tenu + 0.3 * rate, last));
        const double t = m->Time(), mur = secondsSince(a);
        EXPECT_LE(t, tenu + rate * mur + 0.02) << "ahead of the rate";
        EXPECT_GE(t, tenu + rate * (mur - 0.25) - 0.02) << "behind the rate";
    }
    m->StopMBS();
}

// The user moves the program's stream to another output (as a desktop's sound settings do): every stream
// made afterwards in its place plays there too, after a move or a stop while held, a rate changed while held,
// and the end of the sound; also with the server's module that would restore a stream's output by itself.
TEST_F(AudioDeviceTest, AStreamMadeAfreshPlaysWhereTheUserMovedTheOneItReplaces) {
    // The test's sink is the other output: the server's default sink is another one.
    if (!ecouter()) GTEST_SKIP() << pourquoi.toStdString();
    if (orvtest::Ecoute::fluxDuProgramme().size() != 0) GTEST_SKIP() << "another stream of this program is on";
    struct Case { const char* what; std::function<void(fw::Movie&)> gesture; std::function<void(fw::Movie&)> play; };
    const auto jouer = [](fw::Movie& m) { m.PlayMBS(); };
    const Case cases[] = {
        {"a pause", [](fw::Movie& m) { m.StopMBS(); }, jouer},
        {"a seek while paused", [](fw::Movie& m) { m.StopMBS(); orvtest::runFor(200ms); m.Time(5.0); }, jouer},
        {"a stop while playing", [](fw::Movie& m) { m.StopMBS(); m.Time(0.0); }, jouer},
        {"a rate changed while paused", [](fw::Movie& m) { m.StopMBS(); }, [](fw::Movie& m) { m.RateMBS(98304); }},
        {"the end of the sound",
         [](fw::Movie& m) {
             m.Time(m.Duration() - 0.3);
             ASSERT_TRUE(orvtest::runUntil([&] { return !m.IsPlaying(); }, 10s));
             m.Time(1.0);
         },
         jouer},
    };
    for (const bool restaurer : {false, true}) {
        SCOPED_TRACE(restaurer ? "the outputs restored by the server" : "no module restoring them");
        QString module;
        if (restaurer) {
            module = orvtest::Ecoute::chargerModule({QStringLiteral("module-stream-restore")});
            if (module.isEmpty()) GTEST_SKIP() << "the server takes no module-stream-restore";
        }
        struct Dechargement {
            QString module;
            ~Dechargement() { orvtest::Ecoute::dechargerModule(module); }
        } dechargement{module};
        // What a stream made afresh takes to be heard, the control a start is judged against (the program's own
        // part is the rest): measured below.
        double temoin = 0.0;
        auto m = twoTones();
        ASSERT_NE(m, nullptr);
        m->PlayMBS();
        ASSERT_TRUE(orvtest::runUntil([] { return !orvtest::Ecoute::fluxDuProgramme().isEmpty(); }, 5s));
        ASSERT_NE(orvtest::Ecoute::puitsDuProgramme(), QStringList{ecoute.puits()}) << "it opens on the default sink";
        ASSERT_TRUE(ecoute.attirer());  // the user's choice
        const double choisi = ecoute.marque();
        ASSERT_TRUE(orvtest::runUntil([&] { return ecoute.premierSon(choisi) >= 0.0; }, 10s)) << "heard where it was sent";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            orvtest::runFor(300ms);
            ASSERT_NO_FATAL_FAILURE(c.gesture(*m));
            orvtest::runFor(250ms);
            // What the sink takes now for a stream that comes to it afresh, measured while the program is silent
            // (it plays on after the end of the sound and a move), the sink then left idle as the gesture left it.
            if (!m->IsPlaying()) {
                temoin = orvtest::temoinFrais(ecoute);
                ASSERT_GE(temoin, 0.0) << "the control stream is heard on the test's sink";
                orvtest::runFor(250ms);
            }
            const double touche = ecoute.marque();
            c.play(*m);
            ASSERT_TRUE(m->UsesAudioDevice());
            ASSERT_TRUE(ecoute.attendre(touche + temoin + 0.4));
            const double son = ecoute.premierSon(touche);
            EXPECT_GE(son, 0.0) << "heard on the output the user chose";
            EXPECT_LE(son - touche, temoin + 0.2)
                << "heard " << son - touche << " s after the key, a fresh stream of the sink's own " << temoin << " s";
            for (const QString& puits : orvtest::Ecoute::puitsDuProgramme())
                EXPECT_EQ(puits, ecoute.puits()) << "a stream of the program plays elsewhere";
        }
        m->StopMBS();
    }
}

// A loop's turn comes at its end sample: the sound just past the end (another tone) is never heard, the turns
// leave no silence, and the time goes round with the sound, never reading the end. Set before playing, and
// while playing within the sound decoded ahead of the device.
TEST_F(AudioDeviceTest, ALoopTurnsAtItsEndSample) {
    if (!ecouter()) GTEST_SKIP() << pourquoi.toStdString();
    struct Case { const char* what; double lo, hi; bool whilePlaying; };
    for (const Case c : {Case{"set before playing", 10.0, 11.5, false}, Case{"set while playing", 25.0, 26.49, true}}) {
        SCOPED_TRACE(c.what);
        const fs::path son = scratch() / (std::string(c.what) + ".wav");
        orvtest::writeWavTone(son, {.seconds = 30.0, .frequency = 440.0, .secondFrom = c.hi, .secondFrequency = 1500.0});
        auto m = fw::Movie::Open(qpath(son));
        ASSERT_NE(m, nullptr);
        if (!c.whilePlaying) m->SetLoop(c.lo, c.hi);
        m->Time(c.lo);
        ASSERT_TRUE(joueEntendu(*m));
        double last = 0.0;
        ASSERT_TRUE(runUntilMovedPast(*m, m->Time(), last));
        if (c.whilePlaying) {
            // Near the end, the decoder already past it (it works half a second ahead of the device).
            m->Time(c.hi - 0.45);
            ASSERT_TRUE(orvtest::runUntil([&] { return m->Time() >= c.hi - 0.4; }, 5s));
            m->SetLoop(c.lo, c.hi);
        }
        const double debut = ecoute.marque();
        int turns = 0;
        last = m->Time();
        ASSERT_TRUE(orvtest::runUntil(
            [&] {
                const double t = m->Time();
                if (t < last - 0.5) ++turns;
                EXPECT_LT(t, c.hi) << "the time read the loop's end";
                EXPECT_GE(t, last - 1e-9 - (t < last - 0.5 ? c.hi - c.lo : 0.0)) << "time went back";
                last = t;
                return turns >= 3;
            },
            15s));
        EXPECT_GE(last, c.lo);
        EXPECT_TRUE(m->UsesAudioDevice());
        const double fin = ecoute.marque();
        m->StopMBS();
        ASSERT_TRUE(ecoute.attendre(fin + 0.3));
        const double passe = ecoute.premierTon(debut, 1200.0, 1800.0);
        EXPECT_LT(passe, 0.0) << "heard past the loop's end " << passe - debut << " s in";
        bool sons = false;
        const orvtest::Ecoute::Silence s = ecoute.plusLongSilence(debut, fin, &sons);
        EXPECT_TRUE(sons);
        EXPECT_LE(s.duree, 0.05) << "silent " << s.duree << " s at " << s.debut - debut << " s";
    }
}

// At any rate a turn of the loop is heard as long as the loop at that rate: over a loop across the end of one
// tone and the start of another, the second tone begins again one loop after the other in the sound the sink
// played, turn after turn, never drifting (a tempo step made anew at each turn had each some 10 to 30 ms of
// the sound short at half speed). The silences a busy machine puts into the sound (a device starved of
// samples for a while) lengthen a turn as heard but take nothing of the sound: they are not counted.
TEST_F(AudioDeviceTest, ALoopTurnIsHeardAsLongAsTheLoopAtItsRate) {
    if (!ecouter()) GTEST_SKIP() << pourquoi.toStdString();
    constexpr double lo = 10.0, second = 10.1, hi = 10.3;
    const fs::path son = scratch() / "deux.wav";
    orvtest::writeWavTone(son, {.seconds = 20.0, .frequency = 440.0, .secondFrom = second, .secondFrequency = 1500.0});
    for (const std::int32_t vitesse : {32768, 48496, 65536}) {
        const double rate = vitesse / 65536.0;
        SCOPED_TRACE(testing::Message() << "rate " << rate);
        auto m = fw::Movie::Open(qpath(son));
        ASSERT_NE(m, nullptr);
        m->RateChangesPreservePitchMBS(true);
        m->SetLoop(lo, hi);
        m->Time(lo);
        m->RateMBS(vitesse);
        ASSERT_TRUE(ecoute.attirer());
        const double avant = ecoute.marque();
        ASSERT_TRUE(orvtest::runUntil([&] { return ecoute.premierSon(avant) >= 0.0; }, 10s)) << "heard on the test's sink";
        constexpr int turns = 6;
        const double tour = (hi - lo) / rate;  // seconds heard
        ASSERT_TRUE(ecoute.attendre(ecoute.premierSon(avant) + (turns + 1.5) * tour, 30s));
        m->StopMBS();
        // The second tone's first start after the first tone has been heard, then each one after it, looked
        // for from the middle of the first tone's stretch of that turn.
        const double premier = ecoute.premierTon(ecoute.premierTon(avant, 300.0, 600.0), 1200.0, 1800.0);
        ASSERT_GE(premier, 0.0);
        double debut = premier;
        for (int k = 1; k <= turns; ++k) {
            debut = ecoute.premierTon(debut + (hi - second + (second - lo) / 2) / rate, 1200.0, 1800.0);
            ASSERT_GE(debut, 0.0) << "turn " << k;
            EXPECT_NEAR((debut - premier - ecoute.silences(premier, debut)) * rate, k * (hi - lo), 0.02)
                << "turn " << k << ", in seconds of the sound (" << ecoute.silences(premier, debut) << " s silent)";
        }
    }
}

TEST_F(AudioDeviceTest, PlayingToTheEndStopsThereAndTellsOnce) {
    auto m = open(0.6);
    ASSERT_NE(m, nullptr);
    int ends = 0;
    m->End = [&] { ++ends; };
    // From well before the end, and from closer to it than a device buffer holds.
    for (const double from : {0.2, 0.55}) {
        SCOPED_TRACE(from);
        ends = 0;
        m->Time(from);
        const auto start = Clock::now();
        m->PlayMBS();
        EXPECT_TRUE(m->UsesAudioDevice());
        double last = m->Time();
        ASSERT_TRUE(orvtest::runUntil(
            [&] {
                const double t = m->Time();
                EXPECT_GE(t, last - 1e-9) << "time went back";
                last = t;
                return ends > 0;
            },
            5s));
        // Not before the sound could have been played.
        EXPECT_GE(secondsSince(start), m->Duration() - from - 0.02);
        orvtest::expectStoppedAtTheEnd(*m, ends);
        EXPECT_FALSE(m->UsesAudioDevice());
    }
    orvtest::expectPlayAtTheEndEndsAgain(*m, ends);
}

TEST_F(AudioDeviceTest, BackwardsRunsSilentlyOnTheWallClock) {
    auto m = open(5.0);
    ASSERT_NE(m, nullptr);
    int ends = 0;
    m->End = [&] { ++ends; };
    m->TimeMBS(120);  // 0.2 s
    m->RateMBS(-65536);
    EXPECT_FALSE(m->UsesAudioDevice());
    ASSERT_TRUE(orvtest::runUntil([&] { return ends > 0; }, 2s));
    EXPECT_EQ(m->TimeMBS(), 0);
    // Forwards again from the start uses the device.
    m->PlayMBS();
    EXPECT_TRUE(m->UsesAudioDevice());
    m->StopMBS();
}

// The output alone: what it reports played follows the device and ends with the sound, started again and again.
TEST_F(AudioDeviceTest, OutputReportsWhatTheDevicePlayed) {
    fw::AudioOutput out(qpath(tone(1.0, 22050)));
    for (const double from : {0.6, 0.5, 0.9}) {
        SCOPED_TRACE(from);
        const auto start = Clock::now();
        ASSERT_TRUE(out.start(from, 1.0, true));
        EXPECT_TRUE(out.active());
        double last = 0.0;
        ASSERT_TRUE(orvtest::runUntil(
            [&] {
                const double p = out.playedSeconds();
                EXPECT_GE(p, last);
                EXPECT_LE(p, secondsSince(start) + 0.005);  // never ahead of real time
                last = p;
                EXPECT_FALSE(out.failed());
                return out.finished();
            },
            5s));
        EXPECT_NEAR(out.playedSeconds(), 1.0 - from, 0.005);
        EXPECT_GE(secondsSince(start), 1.0 - from - 0.01);
        orvtest::runFor(30ms);
        EXPECT_NEAR(out.playedSeconds(), 1.0 - from, 0.005);  // the silence after the end does not count
        out.stop();
        EXPECT_FALSE(out.active());
    }
}

}  // namespace
