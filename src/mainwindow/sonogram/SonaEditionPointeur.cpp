// The pointer over the sonogram with no button held: the time, frequency and pitch under it in the status label,
// and its shape (as on the plan); the label emptied when it leaves.

#include "mainwindow/sonogram/SonaEdition.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PlanEdition.h"

#include "framework/core/Numbers.h"

#include <algorithm>

namespace sonaEdition {

QString lecture(const WinGen& w, int x, int y)
{
    const AppState& a = etat();
    const int W = std::max(1, w.cSonagramme.Width()), H = std::max(1, w.cSonagramme.Height());
    const int P = a.SonnaTaillePage, L = a.SonnaLimite;
    // Left to right the page's time, top to bottom the frequency limit down to 0 Hz.
    const double t = double(x * P) / W + double(P * (w.SonagrammeEnCours - 1));
    const int f = fw::toInt(L * 1000 - double(y * L * 1000) / H);
    return WinGen::timeDoubleString(t) + QStringLiteral(" | ") + fw::Str(f) + QStringLiteral("Hz | ") +
           w.affichageHauteur(f);
}

}  // namespace sonaEdition

void WinGen::cSonagramme_MouseMove(int x, int y)
{
    if (!etatExiste()) return;
    palette.coordonnees.setText(sonaEdition::lecture(*this, x, y));
    planEdition::formePointeur(*this, cSonagramme);
}

void WinGen::cSonagramme_MouseExit() { palette.coordonnees.setText(QString()); }
