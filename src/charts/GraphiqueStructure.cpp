// The structure chart: one row per level of the Structures functions in use, from the top, and under them one
// row for every thematic function; each function a box over its span, framed in black and, with "Nom des
// parties" ticked, named.

#include "charts/CadreGraphique.h"
#include "charts/FonctionsGraphique.h"
#include "charts/GraphiquesPict.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <algorithm>
#include <array>
#include <vector>

namespace GraphiquesPict {

namespace {

constexpr int niveauMax = 18;

struct Boite {
    int rang;     // row from 1, the thematic row last
    double cle;   // drawing order within the row
    const dict::Record* f;
};

bool nomsDesParties()
{
    WinGen* w = gen::fenetre();
    return !w || w->inspecteurPages.CheckBox56.Value();
}

}  // namespace

std::shared_ptr<fw::Picture> structure(double largeur, int hauteur)
{
    Cadre c = ouvrir(largeur, hauteur, false);

    std::array<int, niveauMax + 1> rangNiveau{};  // level -> its row, 0 while unused
    bool parties = false, themes = false;
    for (const int id : dict::fonctionListe) {
        const dict::Record* f = dict::fProprietes.find(id);
        if (!f) continue;
        const int genre = f->integer(3);
        if (genre == 1) {
            parties = true;
            const int v = f->integer(7);
            if (v >= 1 && v <= niveauMax) rangNiveau[std::size_t(v)] = 1;
        } else if (genre == 2) {
            themes = true;
        }
    }
    if (!parties) {
        placeholder(c);
        return fermer(c);
    }

    // The levels in use one under the other, in their order: a gap in the numbering (levels 1, 2 and 5) leaves
    // no empty row and loses no function.
    int L = 0;
    for (int& r : rangNiveau)
        if (r) r = ++L;
    const int N = L + (themes ? 1 : 0);

    if (N > 0) {
        // Reused from paint to paint: the canvas repaints every 50 ms while playing.
        static std::vector<Boite> boites;
        boites.clear();
        for (const int id : dict::fonctionListe) {
            const dict::Record* f = dict::fProprietes.find(id);
            if (!f) continue;
            const int genre = f->integer(3);
            if (genre == 1) {
                const int v = f->integer(7);
                if (v < 1 || v > niveauMax) continue;
                // A linked box is ordered by where it is drawn, like the others.
                const double cle = f->integer(27) >= 1 ? etendueFonction(*f).debut : f->real(18);
                boites.push_back({rangNiveau[std::size_t(v)], cle, f});
            } else if (genre == 2) {
                boites.push_back({L + 1, f->real(18), f});
            }
        }
        std::stable_sort(boites.begin(), boites.end(), [](const Boite& a, const Boite& b) {
            return a.rang != b.rang ? a.rang < b.rang : a.cle < b.cle;
        });

        fw::Graphics& g = c.g();
        const int hauteurRang = fw::toInt((hauteur - 40) / double(N));
        const double pas = (hauteur - 50) / double(N);
        const double echelle = c.DW - 40;
        const auto px = [&](double t) { return c.D > 0 ? fw::toInt(echelle * t / c.D) : 0; };
        for (const Boite& b : boites) {
            const dict::Record& f = *b.f;
            const int haut = fw::toInt(pas * (b.rang - 1) + 20);
            const Etendue e = etendueFonction(f);
            const int xs = px(e.debut), ws = px(e.duree);

            g.ForeColor = couleurFondFonction(f);
            g.FillRect(fw::toInt(xs + 20 - c.O), haut, ws, hauteurRang);
            g.ForeColor = fw::Color(0, 0, 0);
            g.PenWidth = 1;
            g.DrawRect(fw::toInt(xs - 1 + 20 - c.O), haut, ws + 2, hauteurRang);

            if (!nomsDesParties()) continue;
            g.ForeColor = couleurTexteFonction(f);
            // The thematic row sets no bold: it keeps what the level names left.
            if (b.rang <= L) {
                g.TextSize = 14;
                g.Bold = true;
            } else {
                g.TextSize = 10;
            }
            g.DrawString(f.text(4), fw::toInt(xs + 5 + 20 - c.O), fw::toInt(haut + hauteurRang * 0.66));
        }
    }

    barreLecture(c, hauteur - 50);
    if (gen::lecture()) suivreLecture(c, c.x(c.tp) - c.O);
    return fermer(c);
}

}  // namespace GraphiquesPict
