#include "sonogram/Spectre.h"

#include "framework/core/Numbers.h"
#include "framework/dsp/FFT.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace FFT {

void FFTPowerSpectrum(int n, float* echantillons, int fenetre, float* spectre)
{
    if (n < 2 || !echantillons || !spectre) return;
    if (fenetre > 0) fw::WindowFunc(fenetre, n, echantillons);
    fw::PowerSpectrum(n, echantillons, spectre);
}

}  // namespace FFT

namespace sonagramme {

namespace {

// T(v): the fraction dropped.
int T(double v) { return fw::toInt(v); }

QRgb rgb(int r, int g, int b) { return qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)); }

}  // namespace

int tailleBloc(int code)
{
    switch (code) {
    case 0: return 512;
    case 1: return 1024;
    case 2: return 2048;
    default: return 0;
    }
}

namespace {

// The level of a whole power as the scale defines it; the tables below are made from it.
int niveauDeEntier(std::uint32_t v)
{
    return v < 1 ? 0 : static_cast<int>(255.0 * std::log(double(v)) / 5.54126);
}

// The level scale as thresholds, so that a cell costs a few integer steps instead of a logarithm: the level
// of a power only changes at the whole powers debut[l], and a slice of 1/128 octave holds at most one of them.
struct Echelle {
    // Smallest whole power of level l or above; past the highest level a power reaches, above every power.
    std::array<std::uint32_t, TableCouleurs::kNiveaux + 1> debut{};
    // Level of the smallest whole power in each slice: 32 octaves of 128 slices.
    std::array<std::uint16_t, 32 * 128> tranche{};

    Echelle()
    {
        constexpr std::uint32_t kPlusGrand = 2147483647u;
        debut.fill(0xFFFFFFFFu);
        debut[0] = 0;
        for (int l = 1; l <= TableCouleurs::kNiveaux; ++l) {
            if (niveauDeEntier(kPlusGrand) < l) break;
            // The level never falls as the power grows: the first power reaching l, by halving.
            std::uint32_t bas = std::max<std::uint32_t>(1, debut[std::size_t(l) - 1]), haut = kPlusGrand;
            while (bas < haut) {
                const std::uint32_t milieu = bas + (haut - bas) / 2;
                if (niveauDeEntier(milieu) >= l) haut = milieu;
                else bas = milieu + 1;
            }
            debut[std::size_t(l)] = bas;
        }
        for (int e = 0; e < 32; ++e)
            for (int m = 0; m < 128; ++m) {
                const std::uint64_t premier = ((std::uint64_t(128 + m) << e) + 127) >> 7;
                tranche[std::size_t(e * 128 + m)] =
                    std::uint16_t(niveauDeEntier(std::uint32_t(std::min<std::uint64_t>(premier, kPlusGrand))));
            }
    }

    int niveau(float puissance) const
    {
        // The whole part of a power (never negative, at most the largest 32-bit integer), truncated as toInt does;
        // below 1 (or not a number) it counts as 1, whose level is 0 as well. No branch: the cells' powers jump.
        const float q = std::min(std::max(1.0f, puissance), 2147483648.0f);
        const auto v = std::uint32_t(std::min<std::int64_t>(static_cast<std::int64_t>(q), 2147483647));
        const int e = 31 - std::countl_zero(v);
        const std::uint32_t m = ((v << (31 - e)) >> 24) & 127u;
        // The slice's first level, or the next when v is at or past the one threshold a slice can hold (below
        // 128 a slice holds a single whole power, whose level it gives).
        const int l = tranche[std::size_t(e * 128) + m];
        return l + int(v >= debut[std::size_t(l) + 1]);
    }
};

const Echelle& echelle()
{
    static const Echelle e;
    return e;
}

}  // namespace

int niveau(float puissance) { return echelle().niveau(puissance); }

QRgb couleur(int l, int schema)
{
    switch (schema) {
    case 0: return rgb(T(255.0 - l), T(255.0 - l), T(255.0 - l));
    case 1:
        if (l < 64) return rgb(255, 255, T(255 - l * 255 / 64.0));
        if (l < 128) return rgb(255, T(255 - (l - 64) * 255 / 64.0), 0);
        if (l < 192) return rgb(T(255 - (l - 128) * 255 / 64.0), 0, T((l - 128) * 255 / 64.0));
        return rgb(0, T((l - 192) * 150 / 64.0), 255);
    case 2:
        if (l < 64) return rgb(255, 255, T(255 - l * 255 / 64.0));
        if (l < 192) return rgb(255, T(255 - (l - 64) * 255 / 128.0), 0);
        return rgb(T(255 - (l - 192) * 32 / 64.0), 0, 0);
    case 3:
        if (l < 128) return rgb(255, T(255 - l * 255 / 128.0), T(255 - l * 255 / 128.0));
        return rgb(255, T((l - 128) * 255 / 128.0), 0);
    case 4:
        if (l < 64) return rgb(T(255 - l * 255 / 64.0), T(255 - l * 255 / 64.0), 255);
        if (l < 128) return rgb(0, T((l - 64) * 200 / 64.0), T(255 - (l - 64) * 255 / 64.0));
        if (l < 224) return rgb(0, T(200 + (l - 128) * 55 / 96.0), 0);
        return rgb(0, 255, T((l - 224) * 255 / 32.0));
    case 5:
        if (l < 43) return rgb(T(255 - l * 100 / 43.0), T(255 - l * 255 / 43.0), 255);
        if (l < 86) return rgb(T(155 - (l - 43) * 155 / 43.0), 0, 255);
        if (l < 129) return rgb(0, T((l - 86) * 200 / 43.0), T(255 - (l - 86) * 255 / 43.0));
        if (l < 172) return rgb(T((l - 129) * 255 / 43.0), T(200 + (l - 129) * 55 / 43.0), 0);
        return rgb(255, T(255 - (l - 172) * 255 / 86.0), 0);
    default: return qRgb(255, 255, 255);
    }
}

TableCouleurs::TableCouleurs(int schema)
{
    for (int l = 0; l < kNiveaux; ++l) table_[std::size_t(l)] = couleur(l, schema);
}

int Disposition::haut(int k) const
{
    return kHauteurTuile - T(double(std::int64_t(k) * H) / (n / 2));
}

Disposition disposition(int n, double nyquistKHz, int limiteKHz)
{
    Disposition d;
    d.n = n;
    const int L = std::max(1, limiteKHz);
    d.E = T((nyquistKHz - L) * kHauteurTuile / L);
    d.H = kHauteurTuile + d.E;
    d.binDeLigne.fill(-1);
    const int bins = n / 2;
    if (bins < 1 || d.H < 1) return d;
    d.h = int(std::ceil(double(d.H) / bins));
    // Low bins first: where two cells overlap, the higher bin, drawn later, covers the lower one.
    for (int k = 0; k < bins; ++k) {
        const int y = d.haut(k);
        for (int r = std::max(0, y); r < std::min(kHauteurTuile, y + d.h); ++r) d.binDeLigne[std::size_t(r)] = k;
    }
    for (int b : d.binDeLigne) d.binMax = std::max(d.binMax, b);
    return d;
}

void couleursDesBins(const TableCouleurs& couleurs, const float* spectre, int bins, QRgb* sortie, std::ptrdiff_t pas)
{
    const Echelle& e = echelle();
    for (int k = 0; k < bins; ++k) sortie[std::ptrdiff_t(k) * pas] = couleurs[e.niveau(spectre[k])];
}

void colonne(const Disposition& d, const TableCouleurs& couleurs, const float* spectre, QRgb* sortie)
{
    // Rows share bins: each bin's colour is found once (a column has at most 1024 bins).
    std::array<QRgb, 1024> parBin;
    const int bins = std::min<int>(d.binMax + 1, int(parBin.size()));
    couleursDesBins(couleurs, spectre, bins, parBin.data(), 1);
    const QRgb blanc = qRgb(255, 255, 255);
    for (int r = 0; r < kHauteurTuile; ++r) {
        const int k = d.binDeLigne[std::size_t(r)];
        sortie[r] = k >= 0 && k < bins ? parBin[std::size_t(k)] : blanc;
    }
}

double Colonnes::temps(std::int64_t i) const { return N > 0 ? (double(i) * D) / double(N) : 0.0; }

int Colonnes::gauche(std::int64_t i, std::int64_t premier) const
{
    return T(double((i - premier) * kLargeurTuile) / double(B));
}

Colonnes colonnes(std::int64_t trames, double sampleRate, int taillePage)
{
    Colonnes c;
    c.P = std::max(1, taillePage);
    c.N = std::max<std::int64_t>(0, trames) / kTramesParBloc;
    c.D = sampleRate > 0 && trames > 0 ? double(trames) / sampleRate : 0.0;
    c.B = c.D > 0 ? std::max<std::int64_t>(1, fw::toInt64(double(std::int64_t(c.P) * c.N) / c.D)) : 1;
    c.S = std::max<std::int64_t>(1, std::int64_t(std::floor(double(c.B) / kLargeurTuile)));
    c.largeur = std::max(1, int(std::ceil(double(kLargeurTuile) / double(c.B))));
    c.pages = std::max(1, nombrePages(c.D, c.P));
    return c;
}

int pageDuTemps(double t, int taillePage)
{
    if (taillePage < 1) return 1;
    const int p = fw::toInt(std::ceil(t / double(taillePage)));
    return p < 1 ? 1 : p;
}

int nombrePages(double duree, int taillePage)
{
    if (taillePage < 1 || !(duree > 0)) return 0;
    return fw::toInt(std::ceil(duree / double(taillePage)));
}

}  // namespace sonagramme
