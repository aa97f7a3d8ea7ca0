// The cursor tracking timer tcurseur (every 40 ms while playing): the current and next cursor kept for the
// play time with the plan repainted when the cursor picture changes, then, outside full screen, the current
// marker, the time line's page turning and the play line. And the annotation timer tanno (every 100 ms).

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/playback/Lecture.h"
#include "model/dict.h"
#include "render/WinPE.h"

#include "framework/core/Numbers.h"
#include "framework/ui/CheckBox.h"

namespace {

// The canvas that shows the cursor: the main window's plan, or the full-screen page's canvas.
void repeindreCurseur(WinGen& w)
{
    if (WinPE* pe = playback::pleinEcran(w)) {
        playback::repeindrePlanPleinEcran(*pe);
        return;
    }
    if (w.PE) return;
    w.redessincPlan = true;
    w.cPlan.Refresh();
}

}  // namespace

void WinGen::tcurseur_Action()
{
    const AppState& a = etat();
    const auto temps = [] { return SoundPlayerPosition(-1); };

    if (a.eyeScenario[3] && curseurRapide == 0 && !dict::curseurListe.empty()) {
        const int actuel = dict::curseurActuel, suivant = dict::curseurSuivant;
        // Both strict: a play time equal to either date keeps the pair.
        const bool perime = actuel == -1 || suivant == -1 || temps() < dict::cProprietes[actuel].real(2) ||
                            dict::cProprietes[suivant].real(2) < temps();
        if (perime) dict::curseurActuelSuivant(temps());
        if (inspecteur.CheckBox33.Value()) {
            // Interpolation: the cursor moves on every tick between two cursors.
            if (dict::curseurActuel != -1 && dict::curseurSuivant != -1) {
                curseurEnCours = dict::curseurActuel;
                repeindreCurseur(*this);
            }
        } else if (dict::curseurActuel != curseurEnCours) {
            curseurEnCours = dict::curseurActuel;
            repeindreCurseur(*this);
        }
    }

    if (PE) return;
    affMarqueur();

    // "Suivre le curseur": the time line turns its page when the play head leaves the visible part. At zoom 1
    // nothing is scrolled out (nothing to turn to), and a sound without length places no play head.
    const int W = cScenario.Width();
    const double Wz = double(W * zoomScenario.value);
    if (a.dureeMax > 0 && Wz > W && playback::coche(*this, "CheckBox15", true) && lecture) {
        const double off = (ScrollBar1.Value() * (Wz - W)) / 100;
        const int x = fw::toInt((temps() * Wz) / a.dureeMax - off);
        if (x > W || x < 0) {
            ScrollBar1.setValue(fw::toInt(((double(x) + off) * 100) / (Wz - W)));
            cScenario.Refresh();
        }
    }
    positionCurseur();
}

void WinGen::tanno_Action()
{
    MdiapoEnCours();
    if (WinPE* pe = playback::pleinEcran(*this)) playback::repeindrePlanPleinEcran(*pe);
    else if (!PE) {
        redessincPlan = true;
        cPlan.Refresh();
    }
}
