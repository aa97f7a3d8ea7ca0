#pragma once
// The inner steps of the sonogram: a block of the sound becomes samples, the samples a power spectrum, the
// spectrum one column of coloured cells of a 1024 by 768 tile. Pure functions, safe on any thread: the
// computation runs them on the worker pool.
//
// Scale of the powers: the unnormalised transform of samples in -1 .. 1 times the gain, as the level scale
// expects (a power of 255 is level 255).

#include <QRgb>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace FFT {

// The samples windowed in place by `fenetre` (0 rectangle, 1 Bartlett, 2 Hamming, 3 Hanning, 4 Blackman; any
// other code leaves them as they are), then the power of bins 0 .. n/2 - 1 written to `spectre`. The window
// weights the time axis of the block, before the transform.
void FFTPowerSpectrum(int n, float* echantillons, int fenetre, float* spectre);

}  // namespace FFT

namespace sonagramme {

inline constexpr int kLargeurTuile = 1024;
inline constexpr int kHauteurTuile = 768;
// Consecutive block indexes are this many frames apart, whatever the block size.
inline constexpr int kTramesParBloc = 1024;

// Block size of the FFT size code: 0 -> 512, 1 -> 1024, 2 -> 2048; 0 (no transform) for any other code.
int tailleBloc(int code);

// The sample that goes into the transform for a 16-bit sample: its high byte read as a signed 8-bit number,
// divided by 128 (-1 .. 127/128), times the gain.
inline float echantillon(std::int16_t s, float gain)
{
    return float(static_cast<std::int8_t>(s >> 8)) / 128.0f * gain;
}

// Level of a power: its whole part v; 255 ln(v) / 5.54126 truncated when v > 0, else v. Not limited above
// (65536 gives 510).
int niveau(float puissance);

// The colour of a level in scheme 0 to 5 ("Niveaux de gris", "Classique", "Rouge", "Feu", "Marine", "Arc en
// ciel"), each component limited to 0 .. 255. Any other scheme draws nothing: white, as the cleared tile.
QRgb couleur(int niveau, int schema);

// The colours of every level a power can reach, for one scheme (levels above the table take its last entry).
class TableCouleurs {
public:
    static constexpr int kNiveaux = 1024;  // 255 ln(2^31) / 5.54126 < 989
    explicit TableCouleurs(int schema);
    QRgb operator[](int niveau) const { return table_[std::size_t(niveau < 0 ? 0 : niveau < kNiveaux ? niveau : kNiveaux - 1)]; }

private:
    std::array<QRgb, kNiveaux> table_{};
};

// Vertical layout of the cells for a block of n samples, a spectrum whose top is `nyquistKHz` and the limit L
// in kilohertz at the top of the tile: H = 768 + E, E = ((nyquist - L) 768) / L truncated; bin k's cell starts
// at y(k) = 768 - (k H) / (n/2) truncated and is h = ceil(H / (n/2)) rows high. A limit below 1 counts as 1.
struct Disposition {
    int n = 0;
    int E = 0;
    int H = kHauteurTuile;
    int h = 0;
    // Bin whose cell is drawn last over each row of the tile (the higher bin covers the lower one where they
    // overlap); -1 where no cell lies.
    std::array<int, kHauteurTuile> binDeLigne{};
    // Highest bin a row shows; -1 when none.
    int binMax = -1;
    int haut(int k) const;
};
Disposition disposition(int n, double nyquistKHz, int limiteKHz);

// One column of a tile, top row first: each row the colour of the power of its bin, white where no bin lies.
// `spectre` holds n/2 powers.
void colonne(const Disposition& d, const TableCouleurs& couleurs, const float* spectre, QRgb* sortie);

// The colours of the powers of bins 0 .. bins - 1, bin k's at sortie[k * pas] (a column of bins, one colour a
// bin, for a computation that lays several columns side by side).
void couleursDesBins(const TableCouleurs& couleurs, const float* spectre, int bins, QRgb* sortie, std::ptrdiff_t pas);

// Where the blocks of a sound fall on the tiles. N the last block index (frames / 1024), D the sound's length in
// seconds, P the page length in whole seconds. A page has B blocks, every S-th is drawn, each in a column
// `largeur` pixels wide. Degenerate sounds and page lengths are made safe: P below 1 counts as 1, N below 1
// puts every block at time 0, B and S are at least 1.
struct Colonnes {
    std::int64_t N = 0;
    double D = 0.0;
    int P = 1;
    std::int64_t B = 1;
    std::int64_t S = 1;
    int largeur = 1;
    // Pages the view counts, ceil(D / P), at least 1: the run makes exactly these tiles.
    int pages = 1;

    // Time of block i, (i D) / N.
    double temps(std::int64_t i) const;
    // Left edge of block i on the page whose first drawn block is `premier`: ((i - premier) 1024) / B.
    int gauche(std::int64_t i, std::int64_t premier) const;
};
Colonnes colonnes(std::int64_t trames, double sampleRate, int taillePage);

// The page of a time: ceil(t / P), 0 and below giving 1; P below 1 gives page 1.
int pageDuTemps(double t, int taillePage);
// Pages of a sound of D seconds: ceil(D / P); 0 when P is below 1 or D is not above 0.
int nombrePages(double duree, int taillePage);

}  // namespace sonagramme
