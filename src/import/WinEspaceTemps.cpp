// The motion-path window's time line: the selected annotation's span with a mark per key at its time and the
// play head; a press on a mark grabs the key, a press between marks moves the play head of the project, a drag
// moves the grabbed key in time, the release saves the path.

#include "import/WinEspace.h"

#include "import/WinEspaceChemin.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/media/Movie.h"

namespace {

// The play time in the annotation's own time base: from the slide's start on the plan, from the recording's
// on the sonogram.
double tempsReference(const WinGen& w)
{
    return WinGen::SoundPlayerPosition(-1) - (etat().sonnaAffichage ? 0.0 : w.debutDiapoEnCours);
}

}  // namespace

void WinEspace::cTemps_Paint(fw::Graphics& g)
{
    if (!etatExiste() || !WinGen::isOpen()) return;
    suivreSelection();
    const WinGen& w = WinGen::instance();
    const int id = w.annoSelect;
    if (id <= 0) return;
    const dict::Record* anno = dict::aProprietes.find(id);
    const dict::Record* chemin = dict::eProprietes.find(id);
    const double T = tempsReference(w);
    if (!anno || !chemin || !(anno->real(8) < T && T < anno->real(9))) return;

    const AppState& a = etat();
    const int W = cTemps.Width(), H = cTemps.Height();
    const fw::Color C = espace::couleur(*anno);
    const fw::Color selection = fw::Color::FromText(a.preferences[0]);
    g.ForeColor = C;
    g.PenWidth = 2;
    const int y0 = fw::toInt(H / 2.0 - 1);
    g.DrawLine(5, y0, W - 5, y0);
    const double debut = anno->real(8), D = anno->real(9) - debut;
    const int y1 = fw::toInt(H / 2.0 - 5), y2 = fw::toInt(H / 4.0);
    const double origine = debut + (a.sonnaAffichage ? 0.0 : w.debutDiapoEnCours);
    for (const espace::Entree& e : espace::entrees(*chemin)) {
        const double tau = espace::lire(e.numero, e.texte).t;
        const std::optional<int> x = espace::marque(tau, W, D);
        if (!x) continue;
        if (e.numero == clicPointTemps) {
            g.ForeColor = selection;
            if (affichageTemps) {
                g.TextSize = 10;
                const int gauche = *x + 35 < W && *x - 20 > 0 ? *x - 15 : *x + 35 >= W ? W - 50 : 5;
                g.DrawString(WinGen::timeDoubleString(tau + origine), gauche, y2);
            }
        } else {
            g.ForeColor = C;
        }
        g.FillOval(*x, y1, 10, 10);
        if (e.numero == choixCle_) cTemps.paintListChoice(g, *x - 3, y1 - 3, 16, 16, 16);
    }

    g.ForeColor = fw::Color::FromText(a.preferences[1]);
    if (const std::optional<int> xp = espace::marque(WinGen::SoundPlayerPosition(-1) - origine, W, D))
        g.DrawLine(*xp + 5, 6, *xp + 5, H - 11);
}

bool WinEspace::cTemps_MouseDown(int X, int)
{
    clicPoint = -1;
    choisirCle(-1);
    FWCheckbox1.setEnabled(false);
    if (!etatExiste() || !WinGen::isOpen()) return true;
    const WinGen& w = WinGen::instance();
    const int W = cTemps.Width();
    const std::vector<int>& liste = etat().sonnaAffichage ? dict::aAffichSona : dict::aAffich;
    if (w.annoSelect <= 0 || liste.empty() || !(5 < X && X < W - 5)) return true;
    const dict::Record* anno = dict::aProprietes.find(w.annoSelect);
    if (!anno) return true;
    const double d = anno->real(9) - anno->real(8);

    if (const dict::Record* chemin = verrouille() ? nullptr : dict::eProprietes.find(w.annoSelect))
        for (const espace::Entree& e : espace::entrees(*chemin)) {
            const espace::Cle c = espace::lire(e.numero, e.texte);
            // The first position cannot be moved in time.
            if (!(c.t > 0)) continue;
            const std::optional<int> x = espace::marque(c.t, W, d);
            if (!x || !(*x < X && X < *x + 10)) continue;
            clicPoint = e.numero;
            choisirCle(e.numero);
            FWCheckbox1.setActiver(c.interpole);
            FWCheckbox1.setEnabled(true);
            break;
        }

    if (clicPoint == -1) chercherTemps(X);
    rafraichir();
    return true;
}

void WinEspace::cTemps_ListKey(fw::Canvas::ListKey k)
{
    if (!etatExiste() || !WinGen::isOpen()) return;
    const int id = WinGen::instance().annoSelect;
    const dict::Record* anno = id > 0 ? dict::aProprietes.find(id) : nullptr;
    const dict::Record* chemin = id > 0 ? dict::eProprietes.find(id) : nullptr;
    if (!anno || !chemin) return;
    // The keys a press can take, in the path's order: the first one never moves in time.
    const int W = cTemps.Width();
    const double d = anno->real(9) - anno->real(8);
    std::vector<std::pair<int, int>> cles;  // number, mark's left
    std::vector<fw::Canvas::ListRow> rangs;
    int ici = -1;
    const int depart = choixCle_ >= 0 ? choixCle_ : clicPointTemps;
    for (const espace::Entree& e : espace::entrees(*chemin)) {
        const espace::Cle c = espace::lire(e.numero, e.texte);
        const std::optional<int> x = c.t > 0 ? espace::marque(c.t, W, d) : std::nullopt;
        if (!x) continue;
        if (e.numero == depart) ici = int(cles.size());
        rangs.push_back({10 * int(cles.size()), 10, 1});
        cles.emplace_back(e.numero, *x);
    }
    if (cles.empty()) return;
    const int vers = k == fw::Canvas::ListKey::Act ? ici : fw::Canvas::listMove(rangs, {ici, 0}, k, 0).row;
    if (vers < 0) return;
    choixCle_ = cles[std::size_t(vers)].first;
    if (k == fw::Canvas::ListKey::Act) {
        // A click in the mark's middle.
        const int x = cles[std::size_t(vers)].second + 5, y = cTemps.Height() / 2;
        if (cTemps_MouseDown(x, y)) cTemps_MouseUp(x, y);
    }
    rafraichir();
}

void WinEspace::chercherTemps(int X)
{
    WinGen& w = WinGen::instance();
    AppState& a = etat();
    const dict::Record& anno = dict::aProprietes[w.annoSelect];
    double t = espace::tempsSous(X, cTemps.Width(), anno.real(9) - anno.real(8)) + anno.real(8);
    if (!a.sonnaAffichage) t += w.debutDiapoEnCours;
    if (!a.m) return;
    a.m->TimeMBS(fw::toInt(WinGen::SoundPlayerPosition(t)));
    // Every view of the main window follows the new play time.
    const auto P = [] { return WinGen::SoundPlayerPosition(-1); };
    w.palette.StaticText1.setText(WinGen::Affcompteur(P()));
    w.MdiapoEnCours();
    w.MannoEnCours();
    w.calculSonagramme(-1, false);
    dict::curseurActuelSuivant(P());
    dict::listeAnno(P(), w.diapo, -1);
    dict::listeFonctions(a.sonnaAffichage ? 0 : w.diapo);
    w.positionCurseur();
    w.affMarqueur();
    if (a.sonnaAffichage) w.cSonagramme.Refresh();
}

void WinEspace::cTemps_MouseDrag(int X, int)
{
    const int id = annoSelect();
    if (clicPoint < 0 || id <= 0) return;
    dict::Record* chemin = dict::eProprietes.find(id);
    const dict::Record* anno = dict::aProprietes.find(id);
    if (!chemin || !anno) return;
    const std::optional<QString> texte = espace::texte(*chemin, clicPoint);
    const double d = anno->real(9) - anno->real(8);
    // Kept inside the span, so that the key can be grabbed again and removed.
    const std::optional<double> t = espace::borner(espace::tempsSous(X, cTemps.Width(), d), cTemps.Width(), d);
    if (!texte || !t) return;
    chemin->setValue(clicPoint, espace::avecTemps(*texte, *t));
    affichageTemps = true;
    rafraichir();
}

void WinEspace::cTemps_MouseUp(int, int)
{
    affichageTemps = false;
    const int cle = clicPoint;
    clicPoint = -1;
    choisirCle(cle);
    EnrDB();
    cTemps.Refresh();
}
