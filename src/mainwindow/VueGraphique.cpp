// The chart view's own controls: the zoom slider, the scroll bar under the canvas and the formal diagram's
// label choice, and the pointer over the canvas. The charts read zoom and scroll themselves while they draw;
// these handlers keep the scroll bar in step with the zoom, turn the pointer into a time or a point of the
// cursor interval chart, and ask the canvas to paint again.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "charts/GraphiquesPict.h"
#include "model/dict.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"

#include <algorithm>
#include <optional>

namespace {

// Zoom and scroll of the chart view as the charts draw them: the scroll offset of a canvas w wide.
double decalage(const WinGen& g, int w)
{
    const double DW = double(w * g.zoomGraphique.value);
    return g.ScrollBar2.Value() * (DW - w) / 100;
}

// The time under canvas x on chart n's axis (the formal diagram's margins are 80 and 20, the others' 20 and
// 20), kept within the sound; none when the axis has no length.
std::optional<double> tempsSous(const WinGen& g, int n, int x)
{
    const int w = g.cGraphique.Width();
    const double DW = double(w * g.zoomGraphique.value), O = decalage(g, w);
    const double gauche = n == 4 ? 80 : 20, longueur = DW - gauche - 20;
    if (longueur <= 0 || !etatExiste()) return std::nullopt;
    const double D = etat().dureeMax;
    return std::clamp((x + O - gauche) * D / longueur, 0.0, std::max(D, 0.0));
}

}  // namespace

void WinGen::brancherVueGraphique()
{
    cGraphique.Paint = [this](fw::Graphics& g) { cGraphique_Paint(g); };
    cGraphique.MouseDown = [this](int x, int y) { return cGraphique_MouseDown(x, y); };
    cGraphique.MouseMove = [this](int x, int y) { cGraphique_MouseMove(x, y); };
    cGraphique.MouseExit = [this] { cGraphique_MouseExit(); };
    zoomGraphique.ValueChanged = [this] { zoomGraphique_ValueChanged(); };
    ScrollBar2.ValueChanged = [this] { ScrollBar2_ValueChanged(); };
    inspecteur.PopupMenu15.Change = [this] { PopupMenu15_Change(); };
}

bool WinGen::cGraphique_MouseDown(int x, int /*y*/)
{
    const int n = inspecteurPages.PopupMenu9.ListIndex();
    if (n < 2 || n > 6) return false;
    const auto t = tempsSous(*this, n, x);
    // Without a movie there is nothing to seek.
    if (!t || !etat().m) return false;
    etat().m->TimeMBS(fw::toInt(SoundPlayerPosition(*t)));
    palette.StaticText1.setText(Affcompteur(SoundPlayerPosition(-1)));
    cGraphique.Refresh();
    positionCurseur();
    inspecteur.PagePanel1.setValue(17);
    return false;
}

void WinGen::cGraphique_MouseMove(int x, int y)
{
    const int n = inspecteurPages.PopupMenu9.ListIndex();
    if (n == 1 && !dict::curseurListe.empty()) {
        GraphiquesPict::position = GraphiquesPict::pointSous(x + decalage(*this, cGraphique.Width()), y);
        cGraphique.Refresh();
    }
    if (n == 2 || n == 3 || n == 4 || n == 6) {
        // Near the edges the label keeps its last text.
        if (20 < x && x < cGraphique.Width() - 40)
            if (const auto t = tempsSous(*this, n, x))
                palette.coordonnees.setText(tradWinGen::Tgraphique() + QStringLiteral(" : ") + timeDoubleString(*t));
    } else if (n == 1 || n == 5) {
        palette.coordonnees.setText(QString());
    }
}

void WinGen::cGraphique_MouseExit() { palette.coordonnees.setText(QString()); }

void WinGen::zoomGraphique_ValueChanged()
{
    const int z = zoomGraphique.value;
    if (z > 1) {
        // The scroll value stays: the same share of the hidden width stays scrolled.
        ScrollBar2.setEnabled(true);
        ScrollBar2.setPageStep(111 - z);
    } else {
        ScrollBar2.setValue(0);
        ScrollBar2.setEnabled(false);
    }
    cGraphique.Refresh();
}

void WinGen::ScrollBar2_ValueChanged() { cGraphique.Refresh(); }

void WinGen::PopupMenu15_Change() { cGraphique.Refresh(); }
