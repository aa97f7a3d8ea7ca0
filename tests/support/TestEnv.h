#pragma once
// Shared helpers for every test program: a fresh home per test, running the event loop until a condition,
// and small generated fixtures.

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>

namespace orvtest {

// Gives the test a fresh temporary HOME with its own XDG data, config, cache and documents folders, removed
// afterwards. Tests that touch user folders derive from it.
class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path home() const { return home_; }
    std::filesystem::path dataHome() const { return home_ / ".local/share"; }
    std::filesystem::path configHome() const { return home_ / ".config"; }
    // A scratch folder inside the temporary home.
    std::filesystem::path scratch() const { return home_ / "scratch"; }

private:
    std::filesystem::path home_;
    QByteArray savedHome_, savedData_, savedConfig_, savedCache_, savedRuntime_;
};

// The desktop's own openers (a browser, a document's program, the question whether one exists) are a failure
// of any test that reaches them without assigning its own (commandes::ouvrirAdresse and its neighbours), so that
// no test depends on what the machine has installed. A test of those openers themselves, on tools of its own
// on the PATH, allows them for its span with this.
class BureauReel {
public:
    BureauReel();
    ~BureauReel();
    BureauReel(const BureauReel&) = delete;
    BureauReel& operator=(const BureauReel&) = delete;
};

// For its span, the calling thread (the one where the program's file work runs) obeys the files' rights as an
// ordinary user does, even as root (who passes every right): what a folder that refuses writes does to the
// program is then tested on every machine, CI's root included. Nothing changes for another user.
class SansPasseDroits {
public:
    SansPasseDroits();
    ~SansPasseDroits();
    SansPasseDroits(const SansPasseDroits&) = delete;
    SansPasseDroits& operator=(const SansPasseDroits&) = delete;
    // Whether the rights now hold for this thread (false where the system keeps root's passes).
    bool actif() const { return actif_; }

private:
    bool actif_ = false;
    quint32 efficaces_[2] = {0, 0};
};

// Runs the event loop until `done` returns true or `timeout` passes; returns whether `done` became true.
bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Runs the event loop for the given time. Tests wait on an event (runUntil, runPosted), not on this; it is
// for a test that waits as a user would, or measures what a time does.
void runFor(std::chrono::milliseconds duration);

// Runs the event loop until every event posted before the call has been handled (queued calls, zero-time
// timers, closed windows' deletions): one turn of the loop, however long its events take.
bool runPosted(std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Runs the event loop until a companion timer of `period` started now has fired `times` times: a timer of that
// period running already has fired by then as often (once less at most, where the system shifts a coarse
// timer), however busy the machine is. For a check that a timer's work does not happen.
bool runTicks(std::chrono::milliseconds period, int times = 3,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The process's resident size (/proc/self/statm), in MB.
double resident();

struct ToneSpec {
    double seconds = 2.0;
    int sampleRate = 44100;
    int channels = 1;
    double frequency = 440.0;
    double amplitude = 0.5;  // of full scale
    // From this time on (when not negative) the tone is of `secondFrequency`: a sound whose two halves are
    // told apart by ear.
    double secondFrom = -1.0;
    double secondFrequency = 0.0;
};

// Writes a 16-bit PCM WAV file holding a sine tone.
void writeWavTone(const std::filesystem::path& path, const ToneSpec& spec = {});

// Writes a PNG whose header declares width x height pixels (its one row of data is cut short): a picture far
// over the decoder's size limit in a few dozen bytes.
void writePngHeader(const std::filesystem::path& path, quint32 width, quint32 height);
// A whole PNG of a black and white palette whose pixels on the diagonal index past it (which the toolkit's reader
// fills in): a damaged picture. Written plainly, or besides in a way the program's own reader leaves to the
// toolkit's (which reads it): a window of 1 KB declared by its stream, a text chunk's checksum wrong, bytes after
// its stream. With `horsPalette` false, the diagonal within the palette: the same picture undamaged. Call through
// ASSERT_NO_FATAL_FAILURE.
enum class PngEnPlus { Rien, Fenetre1Ko, TexteCrcFaux, OctetsApresFlux };
void writePngPastItsPalette(const std::filesystem::path& path, quint32 width, quint32 height,
                            PngEnPlus enPlus = PngEnPlus::Rien, bool horsPalette = true);

// The project's source folder (the resources the program ships are there).
std::filesystem::path sourceDir();

// Folder of the committed fixtures (tests/fixtures).
std::filesystem::path fixturesDir();

}  // namespace orvtest
