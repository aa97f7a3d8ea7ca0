// The time bar along the bottom of the presentation: the played part in grey up to the play position, each
// marker as a flag in its colour, and red ticks at the slides' starts (at the sonogram pages' starts in
// sonogram mode), read from the project's database at each paint. A click moves the play position there,
// playing or paused, and brings the counters, the current slide or page, the cursor, the page shown and the
// movie beside it to that time. Without a duration, a width or a page length nothing is marked or moved.

#include "render/WinPE.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/media/Movie.h"

#include <cmath>
#include <cstdint>

namespace barreTemps {

std::optional<int> colonne(double t, int largeur, double duree)
{
    if (!(duree > 0) || largeur <= 0) return std::nullopt;
    return fw::toInt((t * largeur) / duree);
}

std::vector<int> debutsPages(double duree, int taillePage, int largeur)
{
    std::vector<int> x;
    if (!(duree > 0) || taillePage <= 0 || largeur <= 0) return x;
    const int n = int(std::ceil(duree / taillePage));
    for (int i = 1; i <= n; ++i) x.push_back(fw::toInt(double(std::int64_t(taillePage) * (i - 1) * largeur) / duree));
    return x;
}

std::optional<double> tempsClic(int x, int largeur, double duree)
{
    if (!(duree > 0) || largeur <= 0) return std::nullopt;
    return (double(x) * duree) / largeur;
}

}  // namespace barreTemps

void WinPE::Canvas1_Paint(fw::Graphics& g)
{
    if (!etatExiste() || !etat().dbProjet) return;
    const AppState& a = etat();
    const int W = Canvas1.Width();
    const double D = a.dureeMax;
    if (!barreTemps::colonne(0, W, D)) return;
    const auto x = [&](double t) { return *barreTemps::colonne(t, W, D); };

    g.ForeColor = fw::Color::RGB(100, 100, 100);
    g.FillRect(0, 0, x(WinGen::SoundPlayerPosition(-1)), 20);

    if (auto rs = a.dbProjet->SQLSelect(QStringLiteral("select date,couleur from marqueurs order by date ASC"))) {
        for (; !rs->EOF_(); rs->MoveNext()) {
            g.ForeColor = fw::Color::FromText(rs->IdxField(2).StringValue());
            const int m = x(rs->IdxField(1).DoubleValue());
            g.FillPolygon({m, 0, m, 20, m + 10, 10});
        }
    }
    g.ForeColor = fw::Color::RGB(255, 0, 0);
    if (!a.sonnaAffichage) {
        if (auto rs = a.dbProjet->SQLSelect(QStringLiteral("select debut from diapositives order by debut ASC")))
            for (; !rs->EOF_(); rs->MoveNext()) g.FillRect(x(rs->IdxField(1).DoubleValue()) - 1, 0, 2, 20);
    } else {
        for (const int d : barreTemps::debutsPages(D, a.SonnaTaillePage, W)) g.FillRect(d - 1, 0, 2, 20);
    }
}

bool WinPE::Canvas1_MouseDown(int x, int)
{
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste() || !etat().m) return false;
    const AppState& a = etat();
    const std::optional<double> t = barreTemps::tempsClic(x, Canvas1.Width(), a.dureeMax);
    if (!t) return false;
    // Playback is neither started nor stopped: it goes on, or stays paused, from the new time.
    a.m->TimeMBS(fw::toInt(WinGen::SoundPlayerPosition(*t)));
    const auto temps = [] { return WinGen::SoundPlayerPosition(-1); };
    w->palette.StaticText1.setText(WinGen::Affcompteur(temps()));
    StaticText1.setText(WinGen::Affcompteur(temps()));
    // The current slide follows the play time in either view: the slides shown after the sonogram are its.
    w->MdiapoEnCours();
    if (a.sonnaAffichage) w->calculSonagramme(-1.0, false);
    dict::curseurActuelSuivant(temps());
    const int page = PagePanel1.Value();
    if (!a.sonnaAffichage && (page == 0 || page == 1)) (page == 0 ? cPlan : cPlan1).Refresh();
    if (a.sonnaAffichage && (page == 2 || page == 3)) (page == 2 ? cSonagramme : cSonagramme1).Refresh();
    Canvas1.Refresh();
    if (page == 1) MoviePlayer1.setPosition(temps());
    if (page == 3) MoviePlayer2.setPosition(temps());
    return false;
}
