// The motion-path window's field: every annotation shown at the play time as a disc where its path puts it,
// the selected one ringed with its path and keys; a press grabs a key of the selected annotation or selects
// the annotation under the pointer, a drag moves the grabbed key, the release saves the path.

#include "import/WinEspace.h"

#include "import/WinEspaceChemin.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"

namespace {

const std::vector<int>& listeAffichee() { return etat().sonnaAffichage ? dict::aAffichSona : dict::aAffich; }

}  // namespace

void WinEspace::cEspace_Paint(fw::Graphics& g)
{
    // "+" serves while a path it can add to is drawn. Set once the paint knows, never off and on again within
    // it: that would send the keyboard on from "+" at every repaint.
    bool plus = false;
    const struct Fin {
        FWPushbutton& bouton;
        const bool& plus;
        ~Fin() { bouton.setEnabled(plus); }
    } fin{BevelButton1, plus};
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
        if (id == choixRond_) cEspace.paintListChoice(g, p.x - 18, p.y - 18, 36, 36, 36);

        if (id != choisie && !FWCheckbox2.activer()) continue;
        plus = true;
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

void WinEspace::cEspace_ListKey(fw::Canvas::ListKey k)
{
    // The discs the last paint drew, one a row; the choice starts from the selected annotation's.
    std::vector<const Rond*> ronds;
    std::vector<fw::Canvas::ListRow> rangs;
    int ici = -1;
    const int depart = choixRond_ > 0 ? choixRond_ : annoSelect();
    for (const Rond& r : rond)
        if (r.dessine) {
            if (r.id == depart) ici = int(ronds.size());
            rangs.push_back({30 * int(ronds.size()), 30, 1});
            ronds.push_back(&r);
        }
    if (ronds.empty()) return;
    const int vers = k == fw::Canvas::ListKey::Act ? ici : fw::Canvas::listMove(rangs, {ici, 0}, k, 0).row;
    if (vers < 0) return;
    const Rond& r = *ronds[std::size_t(vers)];
    choixRond_ = r.id;
    if (k == fw::Canvas::ListKey::Act) {
        // A click in the disc's middle.
        const int x = fw::toInt(r.gauche + 15), y = fw::toInt(r.haut + 15);
        if (cEspace_MouseDown(x, y)) cEspace_MouseUp(x, y);
    }
    rafraichir();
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
