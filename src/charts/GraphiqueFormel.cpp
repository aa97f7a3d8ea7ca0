// The formal diagram: one row per distinct thematic label, ordered by the start of the first function in the
// list that carries it, and in each row a bar for every function with that label. The label-style menu
// chooses how fine labels are, so a coarser style merges a theme's variants into one row.

#include "charts/CadreGraphique.h"
#include "charts/FonctionsGraphique.h"
#include "charts/GraphiquesPict.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <vector>

namespace GraphiquesPict {

QString etiquetteThematique(const dict::Record& f, int style)
{
    switch (style) {
    case 0: return f.text(4);
    case 1: return f.text(6) + QLatin1Char(' ') + f.text(5);
    default: return f.text(6);
    }
}

std::shared_ptr<fw::Picture> formel(double largeur, int hauteur)
{
    Cadre c = ouvrir(largeur, hauteur, false);

    const bool themes = std::any_of(dict::fonctionListe.begin(), dict::fonctionListe.end(), [](int id) {
        const dict::Record* f = dict::fProprietes.find(id);
        return f && f->integer(3) == 2;
    });
    if (!themes) {
        placeholder(c);
        return fermer(c);
    }

    WinGen* w = gen::fenetre();
    const int style = w ? w->inspecteur.PopupMenu15.ListIndex() : 0;

    // Reused from paint to paint: the canvas repaints every 50 ms while playing.
    struct Rang {
        QString etiquette;
        double temps;
    };
    struct Barre {
        int rang;
        const dict::Record* f;
    };
    static std::vector<const dict::Record*> fonctions;
    static std::vector<QString> etiquettes;
    static std::vector<Rang> rangs;
    static std::vector<Barre> barres;
    static QHash<QString, int> rangDe;
    fonctions.clear();
    etiquettes.clear();
    rangs.clear();
    barres.clear();
    rangDe.clear();

    for (const int id : dict::fonctionListe) {
        const dict::Record* f = dict::fProprietes.find(id);
        if (!f) continue;
        fonctions.push_back(f);
        etiquettes.push_back(etiquetteThematique(*f, style));
        // The first thematic function carrying a label fixes its row's time.
        if (f->integer(3) == 2 && !rangDe.contains(etiquettes.back())) {
            rangDe.insert(etiquettes.back(), int(rangs.size()));
            rangs.push_back({etiquettes.back(), f->real(18)});
        }
    }
    std::stable_sort(rangs.begin(), rangs.end(), [](const Rang& a, const Rang& b) { return a.temps < b.temps; });
    for (int r = 0; r < int(rangs.size()); ++r) rangDe[rangs[std::size_t(r)].etiquette] = r;
    // Functions of any kind are drawn in the row of their label.
    for (std::size_t i = 0; i < fonctions.size(); ++i) {
        const auto it = rangDe.constFind(etiquettes[i]);
        if (it != rangDe.constEnd()) barres.push_back({it.value(), fonctions[i]});
    }
    std::stable_sort(barres.begin(), barres.end(), [](const Barre& a, const Barre& b) { return a.rang < b.rang; });

    fw::Graphics& g = c.g();
    const int n = int(rangs.size());
    const int h = fw::toInt((hauteur - 40) / double(n));
    const double echelle = c.DW - 100;
    const auto px = [&](double t) { return c.D > 0 ? echelle * t / c.D : 0.0; };
    auto barre = barres.begin();
    for (int r = 0; r < n; ++r) {
        const int y = 20 + r * h;
        g.ForeColor = fw::Color(0, 0, 0);
        g.Bold = true;
        g.TextSize = 14;
        g.DrawString(rangs[std::size_t(r)].etiquette, 20, fw::toInt(y + h / 2.0));
        // A bar covers its row's label where they meet, a later bar an earlier one.
        for (; barre != barres.end() && barre->rang == r; ++barre) {
            const Etendue e = etendueFonction(*barre->f);
            const int x = fw::toInt(px(e.debut) + 80);
            g.ForeColor = couleurTexteFonction(*barre->f);
            g.FillRect(fw::toInt(x - c.O), y, fw::toInt(px(e.duree)), h);
        }
    }

    barreLecture(c, hauteur - 40, 80, 20);
    return fermer(c);
}

}  // namespace GraphiquesPict
