// The two-axis chart: up to six series (graphiques rows 2 to 7), each one chosen value of the annotations,
// cursors or functions plotted against the time of the sound, joined by lines when the series asks, marked by
// its figure and named under the plot. Redrawn up to every 50 ms while playing, so each series is gathered
// straight from the model into the fixed store of SeriesGraphique.h and drawn without a per-point allocation.

#include "charts/CadreGraphique.h"
#include "charts/GraphiquesPict.h"
#include "charts/SeriesGraphique.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/FiltreSerie.h"
#include "model/dict.h"
#include "texts/tradWinAnalyse.h"

#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace GraphiquesPict {

namespace {

using TexteLegende = QString (*)();
constexpr TexteLegende kLegendes[28] = {
    tradWinAnalyse::Tg27, tradWinAnalyse::Tg28, tradWinAnalyse::Tg29, tradWinAnalyse::Tg30, tradWinAnalyse::Tg31,
    tradWinAnalyse::Tg32, tradWinAnalyse::Tg33, tradWinAnalyse::Tg34, tradWinAnalyse::Tg35, tradWinAnalyse::Tg36,
    tradWinAnalyse::Tg37, tradWinAnalyse::Tg38, tradWinAnalyse::Tg39, tradWinAnalyse::Tg40, tradWinAnalyse::Tg41,
    tradWinAnalyse::Tg42, tradWinAnalyse::Tg43, tradWinAnalyse::Tg44, tradWinAnalyse::Tg45, tradWinAnalyse::Tg46,
    tradWinAnalyse::Tg47, tradWinAnalyse::Tg48, tradWinAnalyse::Tg49, tradWinAnalyse::Tg50, tradWinAnalyse::Tg51,
    tradWinAnalyse::Tg52, tradWinAnalyse::Tg53, tradWinAnalyse::Tg54};

// The kinds whose scale runs upwards (their largest value on the top margin), and those whose points lack the
// value (-1) on some items: such a point is left out and the series' line breaks there.
constexpr std::uint32_t kInverses = (1u << 2) | (1u << 3) | (1u << 7) | (1u << 8) | (1u << 9) | (1u << 10) |
                                    (1u << 11) | (1u << 12) | (1u << 13) | (1u << 14) | (1u << 17) | (1u << 18) |
                                    (1u << 20) | (1u << 21) | (1u << 24) | (1u << 27);
constexpr std::uint32_t kAbsents = (1u << 4) | (1u << 5) | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) |
                                   (1u << 12) | (1u << 13);

bool dans(std::uint32_t ensemble, int k) { return k >= 0 && k <= 27 && (ensemble >> k) & 1u; }

// The maximum a kind is scaled against: the store's, but one colour fewer for a function's background, the
// longest duration in whole seconds rounded up, and the ten type levels 0 to 9.
int maximumDe(int k, TableauSerie t)
{
    if (k == 26) return numColor - 1;
    if (t == TableauSerie::D) return fw::toInt(std::ceil(valeurDMax));
    if (t == TableauSerie::TY) return 9;
    return fw::toInt(maximumDeAxe(k));
}

// The level of an annotation type, "texte" 0 up to "bulle" 9; -1 for a type off that scale (a Bézier curve, a
// free drawing), which the type kind leaves out like a missing value.
int niveauType(const QString& type)
{
    static const char* const kTypes[10] = {"texte", "rectangle", "polygone", "oval",      "ligne",
                                           "liaison", "image",     "imagePlus", "note", "bulle"};
    for (int n = 0; n < 10; ++n)
        if (type == QLatin1String(kTypes[n])) return n;
    return -1;
}

// Everything a series' points need, fixed for its point loop.
struct Trace {
    Cadre& c;
    fw::Graphics& g;
    int H = 0;           // plot height
    int s = 0;           // sensitivity
    bool trait = false;  // joining lines
    int k = 0;           // value kind
    TableauSerie t = TableauSerie::aucun;
    bool inverse = false;
    bool absent = false;
    bool plot = false;   // a point of the series has been placed
    int px = 0, py = 0;  // the last placed point, unscrolled

    int x(int i) const { return fw::toInt(c.x(valeurTime[std::size_t(i)])); }
    // A maximum of 0 (every value 0) puts the series on the value 0's edge rather than dividing by it.
    int yEntier(int v, int M) const
    {
        if (M == 0) return inverse ? 20 + H : 20;
        const auto p = std::int32_t(std::int64_t(inverse ? M - v : v) * H);
        return fw::toInt(20.0 + double(p) / double(M));
    }
    int yReel(double d, int M) const
    {
        if (M == 0) return 20 + H;
        return fw::toInt(20.0 + ((double(M) - d) * double(H)) / double(M));
    }
    // The y of point j on the kind's scale, its value rounded to the sensitivity and written back first; false
    // for a point the kind leaves out.
    bool valeur(int j, int M, int& y) const
    {
        if (t == TableauSerie::TY) {
            const int n = niveauType(valeurTY[std::size_t(j)]);
            if (n < 0) return false;
            y = yEntier(n, M);
            return true;
        }
        const double v = valeurDeAxe(k, j);
        if (absent && !(v > -1)) return false;
        const double r = arrondi(v, s, double(M));
        poserValeurDeAxe(k, j, r);
        y = t == TableauSerie::D ? yReel(r, M) : yEntier(fw::toInt(r), M);
        return true;
    }
    void point(int i)
    {
        if (t == TableauSerie::aucun) return;
        const int M = maximumDe(k, t);
        int y = 0;
        if (!valeur(i, M, y)) return;
        px = x(i);
        py = y;
        plot = true;
        int yp = 0;
        if (i > 0 && trait && valeur(i - 1, M, yp))
            g.DrawLine(fw::toInt(px - c.O), py, fw::toInt(x(i - 1) - c.O), yp);
    }
};

void marque(Cadre& c, fw::Graphics& g, int forme, int x, int y, int H, std::vector<int>& triangle)
{
    const auto X = [&](int d) { return fw::toInt(double(x + d) - c.O); };
    switch (forme) {
    case 1: g.FillRect(X(-5), y - 5, 10, 10); break;
    case 2: g.FillRect(X(-3), y - 3, 6, 6); break;
    case 3: g.FillRect(X(-1), y - 1, 3, 3); break;
    case 4: g.FillOval(X(-5), y - 5, 10, 10); break;
    case 5: g.FillOval(X(-3), y - 3, 6, 6); break;
    case 6: g.FillOval(X(-1), y - 1, 3, 3); break;
    case 7:
    case 8:
    case 9: {
        const int a = forme == 7 ? 5 : forme == 8 ? 3 : 2;
        triangle[1] = X(-a);
        triangle[2] = y + a;
        triangle[3] = X(a);
        triangle[4] = y + a;
        triangle[5] = X(0);
        triangle[6] = y - a;
        g.FillPolygon(triangle);
        break;
    }
    case 10: g.FillRect(X(-5), y - 1, 10, 3); break;
    case 11: g.FillRect(X(-1), y - 5, 3, 10); break;
    case 12: {
        const int h = (H - y) + 20;
        if (h < 2) g.FillRect(X(-4), y - 1, 8, 2);
        else g.FillRect(X(-4), y, 8, h);
        break;
    }
    default: break;
    }
}

// The item filter of series i from its choice: every layer (annotation kinds) or every function family
// (function kinds) of the inspector's lists for "tout", else the listed keys; nothing for a cursor series
// taking every cursor.
void filtrer(WinGen* w, const dict::Record& r)
{
    const filtreSerie::Filtre f = filtreSerie::lire(r.text(13));
    if (!f.tout) {
        calque.clear();
        for (const QString& id : f.ids) calque.push_back(id);
        return;
    }
    const int k = r.integer(7);
    if (k >= 15 && k <= 21) return;
    calque.clear();
    if (!w) return;
    const fw::ListBox& liste = k < 15 ? w->inspecteur.ListBox1 : w->inspecteur.ListBox4;
    for (int row = 0; row < liste.ListCount(); ++row) {
        calque.push_back(liste.Cell(row, 2));
        fw::loopYield();
    }
}

}  // namespace

std::shared_ptr<fw::Picture> deuxAxes(double largeur, int hauteur)
{
    std::vector<int> triangle(7, 0);
    Cadre c = ouvrir(largeur, hauteur, false);
    fw::Graphics& g = c.g();
    const double W = c.DW - 40.0;
    const int H = hauteur - 90;
    WinGen* w = gen::fenetre();

    g.ForeColor = fw::Color(0, 0, 0);
    g.DrawLine(20, 20, 20, H + 20);
    g.DrawLine(20, H + 20, fw::toInt(W + 20.0), H + 20);

    int lx = 0, ly = 0;
    // A drawing on a cooperative thread gives way between points and series; on the main thread that costs a
    // test and nothing else.
    for (int i = 0; i <= 5; ++i) {
        const dict::Record* r = dict::graphiques.find(i + 2);
        if (!r || !r->boolean(6)) {
            fw::loopYield();
            continue;
        }
        filtrer(w, *r);
        colectDonnees(i);
        const fw::Color couleur = (*r)[3].ColorValue();
        g.ForeColor = couleur;
        g.PenHeight = 2;
        g.PenWidth = 2;
        const int k = r->integer(7);
        const int forme = r->integer(8);
        Trace t{c, g, H, w ? w->inspecteurPages.SuperSlider17.value : 0, r->boolean(9), k, tableauDeAxe(k),
                dans(kInverses, k), dans(kAbsents, k)};
        for (int p = 0; p <= numValeur - 1; ++p) {
            t.point(p);
            g.ForeColor = couleur;
            if (t.plot) marque(c, g, forme, t.px, t.py, H, triangle);
            fw::loopYield();
        }
        // Read again: the points gave way, and the record may have moved meanwhile.
        if (const dict::Record* e = dict::graphiques.find(i + 2)) g.ForeColor = (*e)[3].ColorValue();
        if (k >= 0 && k <= 27) g.DrawString(kLegendes[k](), lx + 20, H + 52 + ly);
        if (ly < 28) {
            ly += 14;
        } else {
            lx = 300;
            ly = 0;
        }
        fw::loopYield();
    }

    barreLecture(c, H);
    return fermer(c, W + 40.0, true);
}

}  // namespace GraphiquesPict
