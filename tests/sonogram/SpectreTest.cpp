// The inner steps of the sonogram: samples, the windowed power spectrum, levels, colours, the cell layout of a
// column, and where blocks and times fall on the pages.

#include "sonogram/Spectre.h"

#include "framework/dsp/FFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using namespace sonagramme;

std::vector<float> sinus(int n, double periodes, double amplitude)
{
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) v[std::size_t(j)] = float(amplitude * std::sin(2 * std::numbers::pi * periodes * j / n));
    return v;
}

TEST(FFTSonagramme, ASinePeaksAtItsBinOnTheUnnormalisedScaleWhateverTheWindow)
{
    for (int n : {512, 1024, 2048}) {
        for (int fenetre = 0; fenetre <= 4; ++fenetre) {
            SCOPED_TRACE(testing::Message() << "n " << n << " window " << fenetre);
            std::vector<float> e = sinus(n, 37, 0.5);
            std::vector<float> p(std::size_t(n / 2), -1.0f);
            FFT::FFTPowerSpectrum(n, e.data(), fenetre, p.data());
            const auto pic = std::max_element(p.begin(), p.end()) - p.begin();
            EXPECT_EQ(pic, 37);
            if (fenetre == 0) {
                // |X_k| = A n / 2 for a sine of amplitude A on bin k: no normalisation.
                EXPECT_NEAR(p[37], std::pow(0.5 * n / 2, 2), 1e-3 * std::pow(0.5 * n / 2, 2));
                EXPECT_LT(p[200], 1e-3);
            }
        }
    }
}

TEST(FFTSonagramme, TheWindowWeighsTheSamplesNotTheSpectrum)
{
    // A constant block under a Hanning window: bin 0 holds the square of the weights' sum (about n / 2), and
    // the spectrum's own middle keeps next to nothing, as it would not if the powers had been weighted.
    const int n = 1024;
    std::vector<float> e(n, 1.0f), p(n / 2);
    FFT::FFTPowerSpectrum(n, e.data(), fw::kWindowHanning, p.data());
    double somme = 0;
    for (int i = 0; i < n; ++i) somme += fw::WindowWeight(fw::kWindowHanning, n, i);
    EXPECT_NEAR(p[0], somme * somme, 1e-3 * somme * somme);
    EXPECT_LT(p[n / 4], 1e-2);
    // Silence stays silence whatever the window.
    for (int f = 0; f <= 4; ++f) {
        std::vector<float> zero(n, 0.0f), q(n / 2, 1.0f);
        FFT::FFTPowerSpectrum(n, zero.data(), f, q.data());
        EXPECT_EQ(*std::max_element(q.begin(), q.end()), 0.0f);
    }
}

TEST(EchantillonsSonagramme, TheHighByteIsReadAsASignedEighthOfOne)
{
    struct Cas {
        std::int16_t s;
        float attendu;
    };
    // High bytes 0, 127, 128 and 255 of the sonogram's decoding, whatever the low byte.
    const Cas cas[] = {{0x0000, 0.0f}, {0x00FF, 0.0f}, {0x7F12, 0.9921875f}, {std::int16_t(0x8000), -1.0f},
                       {std::int16_t(0xFF80), -0.0078125f}};
    for (const Cas& c : cas) EXPECT_FLOAT_EQ(echantillon(c.s, 1.0f), c.attendu) << c.s;
    EXPECT_FLOAT_EQ(echantillon(0x7F00, 3.0f), 0.9921875f * 3.0f);
}

TEST(NiveauxSonagramme, LevelsOfPowers)
{
    struct Cas {
        float puissance;
        int niveau;
    };
    const Cas cas[] = {{0.0f, 0}, {0.7f, 0}, {1.0f, 0}, {2.0f, 31}, {255.0f, 255}, {261.0f, 256},
                       {1000.0f, 317}, {65536.0f, 510}, {3e12f, 988}};
    for (const Cas& c : cas) EXPECT_EQ(niveau(c.puissance), c.niveau) << c.puissance;
}

TEST(NiveauxSonagramme, EveryPowerGetsTheLevelOfItsFormula)
{
    // The level as the scale defines it, on the whole part of the power.
    const auto formule = [](float p) {
        if (!(p >= 1.0f)) return 0;
        const int v = p >= 2147483647.0f ? 2147483647 : static_cast<int>(p);
        return static_cast<int>(255.0 * std::log(double(v)) / 5.54126);
    };
    std::vector<float> puissances = {-3.0f, 0.0f, 0.999f, std::nanf(""), 2147483520.0f, 2147483648.0f, 1e20f,
                                     std::numeric_limits<float>::infinity()};
    for (int v = 1; v < 70000; ++v) puissances.push_back(float(v));
    // Either side of every level's first whole power, and between whole powers.
    for (int l = 1; l < 990; ++l) {
        const double seuil = std::exp(l * 5.54126 / 255.0);
        if (seuil > 2e9) break;
        for (double d = -3; d <= 3; d += 0.5) puissances.push_back(float(std::floor(seuil) + d));
    }
    for (float p = 1.0f; p < 3e9f; p *= 1.0007f) puissances.push_back(p);
    int faux = 0;
    for (float p : puissances) {
        if (niveau(p) != formule(p) && ++faux < 10) {
            ADD_FAILURE() << "power " << p << ": " << niveau(p) << ", not " << formule(p);
        }
    }
    EXPECT_EQ(faux, 0);
}

TEST(CouleursSonagramme, EachSchemeRunsFromWhiteThroughItsBands)
{
    struct Cas {
        int schema, niveau;
        int r, g, b;
    };
    const Cas cas[] = {
        {0, 0, 255, 255, 255},  {0, 100, 155, 155, 155}, {0, 255, 0, 0, 0},     {0, 300, 0, 0, 0},
        {1, 0, 255, 255, 255},  {1, 32, 255, 255, 127},  {1, 64, 255, 255, 0},  {1, 96, 255, 127, 0},
        {1, 160, 127, 0, 127},  {1, 255, 0, 147, 255},   {1, 400, 0, 255, 255},
        {2, 0, 255, 255, 255},  {2, 128, 255, 127, 0},   {2, 255, 223, 0, 0},
        {3, 0, 255, 255, 255},  {3, 64, 255, 127, 127},  {3, 255, 255, 253, 0},
        {4, 0, 255, 255, 255},  {4, 96, 0, 100, 127},    {4, 223, 0, 254, 0},   {4, 255, 0, 255, 247},
        {5, 0, 255, 255, 255},  {5, 42, 157, 5, 255},    {5, 43, 155, 0, 255},  {5, 100, 0, 65, 171},
        {5, 150, 124, 226, 0},  {5, 255, 255, 8, 0},
        // A scheme the settings do not offer draws nothing: the tile stays white.
        {6, 200, 255, 255, 255}, {-1, 200, 255, 255, 255},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.schema << " level " << c.niveau);
        const QRgb v = couleur(c.niveau, c.schema);
        EXPECT_EQ(qRed(v), c.r);
        EXPECT_EQ(qGreen(v), c.g);
        EXPECT_EQ(qBlue(v), c.b);
        EXPECT_EQ(TableCouleurs(c.schema)[c.niveau], v);
    }
}

TEST(DispositionSonagramme, TheLimitIsAtTheTopOfTheTile)
{
    struct Cas {
        int n;
        double nyquist;
        int limite;
        int E, H, h;
        int haut1, hautDernier;
    };
    const Cas cas[] = {
        {512, 22.0, 22, 0, 768, 3, 765, 3},
        {512, 22.0, 15, 358, 1126, 5, 764, -353},
        {2048, 22.0, 5, 2611, 3379, 4, 765, -2607},
        // The top of the spectrum from a 48 kHz header: 24 kHz.
        {1024, 24.0, 12, 768, 1536, 3, 765, -765},
        // A limit of zero is made 1 kHz rather than divided by.
        {512, 22.0, 0, 16128, 16896, 66, 702, -16062},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " limit " << c.limite);
        const Disposition d = disposition(c.n, c.nyquist, c.limite);
        EXPECT_EQ(d.E, c.E);
        EXPECT_EQ(d.H, c.H);
        EXPECT_EQ(d.h, c.h);
        EXPECT_EQ(d.haut(1), c.haut1);
        EXPECT_EQ(d.haut(c.n / 2 - 1), c.hautDernier);
        // Bin 0 lies wholly below the tile; every row shows the highest bin drawn over it.
        EXPECT_NE(d.binDeLigne[767], 0);
        for (int y = 0; y < kHauteurTuile; ++y) {
            const int k = d.binDeLigne[std::size_t(y)];
            if (k < 0) continue;
            EXPECT_LE(d.haut(k), y);
            EXPECT_LT(y, d.haut(k) + d.h);
            if (k + 1 < c.n / 2) {
                EXPECT_GE(y, d.haut(k + 1) + d.h);
            }
        }
    }
    // L = 22, n = 512: rows 765 to 767 are bin 1; bin 255's cell starts at row 3 and nothing covers rows 0 to 2.
    const Disposition d = disposition(512, 22.0, 22);
    EXPECT_EQ(d.binDeLigne[766], 1);
    EXPECT_EQ(d.binDeLigne[3], 255);
    EXPECT_EQ(d.binDeLigne[0], -1);
}

TEST(DispositionSonagramme, AColumnShowsEachRowsBinAndWhiteWhereNoneLies)
{
    const Disposition d = disposition(512, 22.0, 22);
    const TableCouleurs gris(0);
    std::vector<float> spectre(256, 0.0f);
    spectre[100] = 255.0f;  // level 255: black
    std::vector<QRgb> c(kHauteurTuile);
    colonne(d, gris, spectre.data(), c.data());
    for (int y = 0; y < kHauteurTuile; ++y) {
        const int k = d.binDeLigne[std::size_t(y)];
        const QRgb attendu = k == 100 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        EXPECT_EQ(c[std::size_t(y)], attendu) << "row " << y;
    }
}

TEST(PagesSonagramme, PageOfATimeAndPagesOfASound)
{
    struct Temps {
        double t;
        int P, page;
    };
    const Temps temps[] = {{0, 10, 1}, {10, 10, 1}, {10.01, 10, 2}, {25, 10, 3}, {-0.5, 10, 1}, {30, 0, 1}};
    for (const Temps& c : temps) EXPECT_EQ(pageDuTemps(c.t, c.P), c.page) << c.t << " / " << c.P;
    struct Duree {
        double d;
        int P, pages;
    };
    const Duree durees[] = {{95, 10, 10}, {100, 10, 10}, {100.5, 10, 11}, {0, 10, 0}, {100, 0, 0}};
    for (const Duree& c : durees) EXPECT_EQ(nombrePages(c.d, c.P), c.pages) << c.d << " / " << c.P;
}

TEST(PagesSonagramme, BlocksStepAndColumnsWidenToFillAPage)
{
    struct Cas {
        const char* nom;
        std::int64_t trames;
        double rate;
        int P;
        std::int64_t N, B, S;
        int largeur, pages;
    };
    const Cas cas[] = {
        // 10 minutes at 44.1 kHz in pages of 60 s: 2583 blocks a page, every second one drawn, 1 pixel each.
        {"default", 26460000, 44100, 60, 25839, 2583, 2, 1, 10},
        // Short pages: fewer blocks than pixels, each drawn ceil(1024 / B) wide.
        {"5 s pages", 441000, 44100, 5, 430, 215, 1, 5, 2},
        // Degenerate: a sound shorter than a block, no sound at all, a page length of zero.
        {"shorter than a block", 500, 44100, 10, 0, 1, 1, 1024, 1},
        {"no frames", 0, 44100, 10, 0, 1, 1, 1024, 1},
        {"page of zero", 441000, 44100, 0, 430, 43, 1, 24, 10},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Colonnes k = colonnes(c.trames, c.rate, c.P);
        EXPECT_EQ(k.N, c.N);
        EXPECT_EQ(k.B, c.B);
        EXPECT_EQ(k.S, c.S);
        EXPECT_EQ(k.largeur, c.largeur);
        EXPECT_EQ(k.pages, c.pages);
        EXPECT_EQ(k.temps(0), 0.0);
    }
    const Colonnes k = colonnes(441000, 44100, 5);
    EXPECT_DOUBLE_EQ(k.temps(215), 215 * 10.0 / 430);
    EXPECT_EQ(k.gauche(215, 215), 0);
    EXPECT_EQ(k.gauche(216, 215), 4);  // 1024 / 215 = 4.76, truncated
    EXPECT_EQ(k.gauche(430, 215), 1024);
}

}  // namespace
