#pragma once
// What the playback code of the main window shares: the project's movie, the full-screen window while it is
// shown, the seek and the rate of the rate slider.

#include <cstdint>

class WinGen;
class WinPE;
namespace fw {
class Movie;
}

namespace playback {

// The project's movie, the play clock (nullptr without a project).
fw::Movie* film();
// The full-screen window while the presentation is shown, else nullptr.
WinPE* pleinEcran(const WinGen& w);
// The movie moved to t seconds, by its units as a whole number: the first unit at or after t, so that the
// movie reads t or just after it (a playing movie plays on from there).
void chercher(double t);
// The movie rate (16.16) of a rate slider value: value / 50 times normal speed.
std::int32_t vitesse(int valeur);
// The canvas of the full-screen page in use repainted (plan or sonogram, beside the video or not).
void repeindrePlanPleinEcran(WinPE& pe);
// The loop range, when it is in force (its bounds at least two whole pixels apart at the time line's zoom),
// in *lo and *hi, given to the movie so that its sound turns at the range's end sample; false, and the movie
// given no loop, otherwise.
bool tenirBoucle(WinGen& w, double* lo, double* hi);
// The loop given to the movie as tenirBoucle does, and a play position outside the loop in force, or before
// the excerpt's start while the excerpt holds, brought to that start.
void ramenerDansPlage(WinGen& w);
// The slide the play head is on at `t` (the first one before the first start); 0 without slides.
int diapoAuTemps(const WinGen& w, double t);
// The slide under the pointer on the time line (0: none, the pointer gone). Resting there a moment, the
// pointer has its page read on a worker before the reading ahead and the thumbnails, then its background
// composed, so that a press there finds its first frame's makings ready (a far slide's page otherwise decodes
// after the press).
void survolerDiapo(WinGen& w, int id);
// That slide once its page is decoded and its background kept; 0 until then. Its page is held while the pointer
// rests there, whatever the picture budget lets go, until the slide is reached or the pointer leaves it.
int diapoSurvoleePrete();
// The slide shown now was reached: the hold the resting pointer kept on its page goes (the table holds it).
void survolAtteint(const WinGen& w);
// A check box of the main window by name; `defaut` (its design state) while the window has none of that name.
bool coche(WinGen& w, const char* nom, bool defaut);

}  // namespace playback
