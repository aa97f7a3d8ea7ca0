// The motion-path window's field: every annotation shown at the play time as a disc where its path puts it,
// the selected one ringed with its path and keys; a press grabs a key of the selected annotation or selects
// the annotation under the pointer, a drag moves the grabbed key, the release saves the path.

#include "import/WinEspace.h"

#include "import/WinEspaceChemin.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Color.h"
#include "framework/graphics/Graphics.h"

namespace {

const std::vector<int>& listeAffichee() { return etat().sonnaAffichage ? dict::aAffichSona : dict::aAffich; }

}  // namespace

void WinEspace::cEspace_Paint(fw::Graphics& g)
{
    BevelButton1.setEnabled(false);
    if (!etatExiste() || !WinGen::isOpen()) return;
    suivreSelection();
    const WinGen& w = WinGen::instance();
    const AppState& a = etat();
    const std::vector<int>& liste = listeAffichee();
    const double R = a.sonnaAffichage ? 0.0 : w.debutDiapoEnCours;
    const double L = WinGen::SoundPlayerPosition(-1) - R;
    if (liste.empty()) return;

    const fw::Color selection = fw::Color::FromText(a.preferences[0]);
    rond.assign(liste.size(), Rond{});
    const int choisie = w.annoSelect;
    for (std::size_t k = 0; k < liste.size(); ++k) {
        const int id = liste[k];
        const dict::Record* anno = dict::aProprietes.find(id);
        const dict::Record* chemin = dict::eProprietes.find(id);
        if (!anno || !(anno->real(8) < L && L < anno->real(9))) continue;
        // A path the model lacks cannot place its annotation; the others are still drawn.
        const std::vector<espace::Cle> cles = chemin ? espace::enOrdreDeTemps(*chemin) : std::vector<espace::Cle>{};
        if (cles.empty()) continue;
        const fw::Color C = espace::couleur(*anno);
        const espace::Point p = espace::positionA(cles, L - anno->real(8));

        g.PenWidth = 2;
        g.PenHeight = 2;
        g.ForeColor = C;
        g.FillOval(p.x - 15, p.y - 15, 30, 30);
        if (id == choisie) {
            g.ForeColor = selection;
            g.DrawOval(p.x - 15, p.y - 15, 30, 30);
            g.DrawOval(p.x - 5, p.y - 5, 10, 10);
        }
        rond[k] = Rond{id, double(p.x - 15), double(p.y - 15), true};

        if (id != choisie && !FWCheckbox2.activer()) continue;
        BevelButton1.setEnabled(true);
        g.ForeColor = C;
        for (std::size_t i = 1; i < cles.size(); ++i)
            g.DrawLine(cles[i - 1].x - 1, cles[i - 1].y - 1, cles[i].x - 1, cles[i].y - 1);
        if (id != choisie) continue;
        for (const espace::Cle& c : cles) {
            g.ForeColor = c.numero == clicPointTemps ? selection : C;
            g.FillOval(c.x - 4, c.y - 4, 8, 8);
        }
    }
}

bool WinEspace::cEspace_MouseDown(int X, int Y)
{
    clicPoint = -1;
    choisirCle(-1);
    FWCheckbox1.setEnabled(false);
    if (!etatExiste() || !WinGen::isOpen()) return true;
    WinGen& w = WinGen::instance();

    if (w.annoSelect > 0 && !verrouille())
        if (const dict::Record* chemin = dict::eProprietes.find(w.annoSelect))
            for (const espace::Entree& e : espace::entrees(*chemin)) {
                const espace::Cle c = espace::lire(e.numero, e.texte);
                if (!(c.x - 4 < X && X < c.x + 4 && c.y - 4 < Y && Y < c.y + 4)) continue;
                clicPoint = e.numero;
                choisirCle(e.numero);
                FWCheckbox1.setActiver(c.interpole);
                FWCheckbox1.setEnabled(true);
                rafraichir();
                break;
            }

    const std::vector<int>& liste = listeAffichee();
    if (clicPoint == -1 && !liste.empty()) {
        w.annoSelect = 0;
        // The table is the last paint's: a list that grew since has no disc at its new positions, and a
        // column whose annotation moved to another position is not that position's.
        for (std::size_t j = 0; j < liste.size() && j < rond.size(); ++j) {
            const Rond& r = rond[j];
            if (!r.dessine || r.id != liste[j]) continue;
            if (r.gauche < X && X < r.gauche + 30 && r.haut < Y && Y < r.haut + 30) {
                w.annoSelect = r.id;
                rafraichir();
                break;
            }
        }
        (etat().sonnaAffichage ? w.cSonagramme : w.cPlan).Refresh();
        w.cScenario.Refresh();
    }
    return true;
}

void WinEspace::cEspace_MouseDrag(int X, int Y)
{
    const int id = annoSelect();
    if (clicPoint < 0 || id <= 0) return;
    dict::Record* chemin = dict::eProprietes.find(id);
    if (!chemin) return;
    const std::optional<QString> texte = espace::texte(*chemin, clicPoint);
    if (!texte) return;
    chemin->setValue(clicPoint, espace::avecPosition(*texte, X, Y));
    cEspace.Refresh();
}

void WinEspace::cEspace_MouseUp(int, int)
{
    const int cle = clicPoint;
    clicPoint = -1;
    choisirCle(cle);
    EnrDB();
}
