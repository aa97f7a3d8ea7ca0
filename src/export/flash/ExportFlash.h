#pragma once
// The Flash presentation folder: the export window's Flash thread makes data/ and its six folders, encodes the
// project's sound to data/audio.mp3 with the lame program, writes one JPEG per slide and per sonogram page,
// one transparent PNG per annotation, function (slide and sonogram) and marker, all in the 984 x 738 frame of
// the presentation, then the index data/orvalune.xml. The main window's annotations, functions and cursor are
// hidden from the slide pictures and given back at the end, on every way out.

#include <QString>

#include <functional>

class WinExporter;

namespace fw {
class Picture;
}

namespace flash {

constexpr int kLargeur = 984;
constexpr int kHauteur = 738;

// The scale of a slide zoom in the Flash frame, z / (1024 / (1024 m)) with m = 0.9609375: positions made whole
// by dropping their fraction agree with the slide pictures to the last bit (128 at zoom 50 gives 122).
double echelle(int zoom);

// The box annotation's centre or the function's anchor in the Flash frame: the integer of (v x echelle).
int place(double v, double echelle);

// The picture written as a PNG whose alpha channel is 255 - the grey of `masque` (black opaque, white
// transparent). False when the file could not be written.
bool ecrirePNG(fw::Picture& couleur, const fw::Picture& masque, const QString& chemin);

// The sound of `source` (any sound or movie FFmpeg reads) as an MP3 at `debit` kbit/s: decoded to a temporary
// AIFF, then given to lame as an argument list. `ceder` is called while it works, returning false to give up.
// Empty on success, else why it failed.
QString encoderMP3(const QString& source, const QString& destination, int debit, const std::function<bool()>& ceder);

// WinExporter.exportFlash_Run: the whole export into the window's `f`, then the window's end.
void exportFlashRun(WinExporter& w);

}  // namespace flash
