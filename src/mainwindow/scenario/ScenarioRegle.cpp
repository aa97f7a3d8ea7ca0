// The top of the time line: the loop band, the ruler of minutes and seconds whose ticks and labels thin out as
// the zoom lowers, and the imported score's measures and notes under it.

#include "mainwindow/scenario/PeintreScenario.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/MusicXML.h"

#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <cmath>

namespace scenario {

void boucle(Cadre& c)
{
    const double b0 = etat().boucle[0], b1 = etat().boucle[1];
    c.g.ForeColor = fw::Color::RGB(200, 200, 200);
    const double x0 = c.x(b0), x1 = c.x(b1);
    if (b0 < b1) c.g.FillRect(px(x0), 0, px(x1 - x0), 25);
    else c.g.FillRect(px(x1), 0, px(x0 - x1), 25);
}

void regle(Cadre& c)
{
    fw::Graphics& g = c.g;
    g.ForeColor = fw::Color::RGB(175, 175, 175);
    g.DrawLine(0, 25, px(c.geo.largeurZoom), 25);

    // A label is laid out once for as long as it stays in use; a long sound's many labels are let go at times.
    auto& etiquettes = c.m.etiquettes;
    if (etiquettes.size() > 512) etiquettes.clear();
    const fw::Color noir = fw::Color::RGB(0, 0, 0), gris = fw::Color::RGB(175, 175, 175);
    const auto label = [&](double s, double x, const fw::Color& couleur) {
        const int minutes = int(std::floor(s / 60));
        const QString texte = WinGen::convertMinSec(minutes, int(s) - 60 * minutes);
        auto& etiquette = etiquettes[texte];
        if (!etiquette) {
            etiquette = std::make_shared<fw::StringShape>();
            etiquette->TextFont = QStringLiteral("arial");
            etiquette->TextSize = 10;
            etiquette->Text = texte;
        }
        etiquette->FillColor = couleur;
        g.DrawObject(*etiquette, px(x), 12);
    };

    // Each label needs room measured from the previous second, so that labels never crowd at low zoom.
    const double premier = std::ceil(c.geo.t0);
    double xDemiMinute = c.x(premier - 30), xMinute = 0;
    for (double s = premier; s <= c.geo.t1; s += 1) {
        const double x = c.x(s);
        const double xPrecedent = s > 1 ? c.x(s - 1) : 0;
        const long long n = (long long)s;
        if (n % 60 == 0) {
            g.DrawLine(px(x), 15, px(x), 25);
            if (xPrecedent - xMinute > 50) label(s, x, noir);
            xMinute = x;
        } else if (n % 30 == 0) {
            if (xPrecedent - xDemiMinute > 50) g.DrawLine(px(x), 15, px(x), 25);
            if (xPrecedent - xDemiMinute > 150) label(s, x, gris);
            xDemiMinute = x;
        } else {
            if (x - xPrecedent > 10) g.DrawLine(px(x), 20, px(x), 25);
            if (x - xPrecedent > 50) label(s, x, gris);
        }
        fw::loopYield();
    }
}

namespace {
// The notes' rows: under the measure numbers (drawn on the base line 40) and above the slides' track.
constexpr int kHautNotes = 44;
constexpr int kHautPisteDiapos = 125;
}  // namespace

void partition(Cadre& c, bool sousMarqueurs)
{
    fw::Graphics& g = c.g;
    const int W = c.geo.W, H = c.geo.H;
    const std::vector<std::pair<double, double>> marques = sousMarqueurs && !MusicXML::musicXMLMesure.empty()
                                                              ? etenduesMarqueurs(c)
                                                              : std::vector<std::pair<double, double>>();
    // A number under a marker's texts would be read as one with them: the marker's win. Both are drawn in the
    // graphics' font as it is now.
    const auto couvert = [&](const QString& texte, double gauche) {
        if (marques.empty()) return false;
        const double droite = gauche + g.StringWidth(texte);
        for (const auto& [a, b] : marques)
            if (gauche < b + 2 && a - 2 < droite) return true;
        return false;
    };
    for (std::size_t i = 0; i < MusicXML::musicXMLMesure.size(); ++i) {
        const MusicXML::Mesure& m = MusicXML::musicXMLMesure[i];
        const double x = c.x(m.date2);
        if (0 < x && x < W) {
            g.ForeColor = fw::Color::RGB(150, 150, 150);
            g.FillRect(px(x - 1), 25, 1, H - 25);
            if (!couvert(m.number, px(x + 3))) g.DrawString(m.number, px(x + 3), 40);
        }
        fw::loopYield();
    }

    // One row per staff step of the score's range, both ends included, between the measure numbers and the
    // slides' track: the highest step just under the numbers, the lowest just above the slides, so that neither
    // the numbers nor the slides' bars and thumbnails are covered; a score on a single step fills one row.
    const double haut = MusicXML::ambitus[1];
    double pas = MusicXML::ambitus[1] - MusicXML::ambitus[0];
    if (!(pas > 0) || !std::isfinite(pas)) pas = 0;
    const double rangs = pas + 1;
    const double bande = std::max(0, std::min(H, kHautPisteDiapos) - kHautNotes);
    const double h = bande / rangs;
    for (std::size_t i = 0; i < MusicXML::musicXMLNotes.size(); ++i) {
        const MusicXML::Note& n = MusicXML::musicXMLNotes[i];
        const double x1 = c.x(n.dateDebut), x2 = c.x(n.dateFin);
        if (x1 < W && x2 > 0) {
            g.ForeColor = fw::Color::RGB(0, 0, 0);
            g.FillRoundRect(px(x1), px((haut - n.pitch) * h + kHautNotes), px(x2 - x1), px(h), 5, 5);
        }
        fw::loopYield();
    }
}

}  // namespace scenario
