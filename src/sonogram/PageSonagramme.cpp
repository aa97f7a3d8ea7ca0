/*
 * Converts between times and positions on a page, and keeps annotation records in step with both.
 * ReglePage holds the conversion in its two directions: placerAnnotation goes from a record's
 * times to its x and width, bornesPolygone from a polygon's points to its box and then its times.
 * Point lists are text, points split by semicolons and coordinates by commas. The pitch naming
 * stands apart and uses none of this.
 */
#include "sonogram/PageSonagramme.h"

#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/threads/Thread.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sonagramme {

std::array<double, 2> datesPage(int page, int taillePage)
{
    const double debut = double(std::int64_t(page - 1) * taillePage);
    return {debut, debut + taillePage};
}

// Multiplying u by echelle gives pixels, which are then scaled to seconds: with echelle 2, a width
// of 1200 and a 60-second page, u = 100 is 200 pixels, so debut + 10.
double ReglePage::temps(double u) const
{
    if (largeur <= 0 || taillePage <= 0) return debut;
    return ((u * echelle) * taillePage) / largeur + debut;
}

double ReglePage::unites(double t) const
{
    // Written as a negation so that a NaN scale is refused along with zero and negative ones,
    // before the division.
    if (largeur <= 0 || taillePage <= 0 || !(echelle > 0)) return 0.0;
    return ((t - debut) * largeur / taillePage) / echelle;
}

void placerAnnotation(dict::Record& r, double debutPage, int largeurCanvas, int taillePage, double echelle)
{
    if (taillePage < 1 || !(echelle > 0)) return;
    const ReglePage regle{debutPage, largeurCanvas, taillePage, echelle};
    const double x = regle.unites(r.real(8));
    r.setValue(4, x);
    // The width is the converted end less the converted start, so debutPage cancels out of it.
    r.setValue(6, regle.unites(r.real(9)) - x);
}

void construireFormes(int largeur, int hauteur) { dict::MAJAnnoFonctions(largeur, hauteur, false); }

std::optional<QString> recalerPoints(const QString& texte, bool bezier, int X)
{
    if (texte.isEmpty()) return std::nullopt;
    const QStringList points = texte.split(QLatin1Char(';'));
    std::vector<QStringList> champs;
    std::vector<QString> controles;
    champs.reserve(std::size_t(points.size()));
    int m = 0;
    bool premier = true;
    for (const QString& p : points) {
        QString point = p;
        if (bezier) {
            const QStringList parts = p.split(QLatin1Char('@'));
            point = parts.value(0);
            QString c;
            // Up to two control parts are set aside with their @ and put back unchanged; only the
            // point's own x moves.
            for (int k = 1; k <= 2 && k < parts.size(); ++k) c += QLatin1Char('@') + parts[k];
            controles.push_back(c);
        }
        champs.push_back(point.split(QLatin1Char(',')));
        const int x = fw::toInt(fw::Val(champs.back().value(0)));
        m = premier ? x : std::min(m, x);
        premier = false;
        fw::loopYield();
    }
    if (m == X) return std::nullopt;
    // The smallest whole x lands on X and the others keep their distance: with X = 4, x values 10
    // and 30 become 4 and 24.
    const int decalage = m - X;
    QString sortie;
    for (std::size_t j = 0; j < champs.size(); ++j) {
        if (j > 0) sortie += QLatin1Char(';');
        const QStringList& f = champs[j];
        sortie += fw::Str(fw::Val(f.value(0)) - decalage);
        if (f.size() > 1) sortie += QLatin1Char(',') + f[1];
        if (bezier) sortie += controles[j];
        fw::loopYield();
    }
    return sortie;
}

void bornesPolygone(dict::Record& r, double echelle, int taillePage, int largeurCanvas, double debutPage)
{
    const QString texte = r.text(33);
    if (texte.isEmpty() || largeurCanvas <= 0) return;
    std::vector<int> xs, ys;
    for (const QString& p : texte.split(QLatin1Char(';'))) {
        const QStringList f = p.split(QLatin1Char(','));
        xs.push_back(fw::toInt(fw::Val(f.value(0))));
        ys.push_back(fw::toInt(fw::Val(f.value(1))));
    }
    // The axes are sorted separately, as only the extremes matter; a non-empty text yields at
    // least one point, so front and back exist.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    r.setValue(4, xs.front());
    r.setValue(5, ys.front());
    r.setValue(41, xs.back());
    r.setValue(43, ys.back());
    r.setValue(6, xs.back() - xs.front());
    r.setValue(7, ys.back() - ys.front());
    const ReglePage regle{debutPage, largeurCanvas, taillePage, echelle};
    // Fields 4 and 6 must already be written here, since both times are read back from them.
    r.setValue(8, regle.temps(r.integer(4)));
    r.setValue(9, regle.temps(r.integer(4) + r.integer(6)));
}

QString affichageHauteur(int f, const std::array<QString, 12>& noms, const std::array<int, 11>& octaves)
{
    // These bounds also keep the indexes in range: k stops at 131 at most, giving name 11 and
    // octave entry 10.
    if (f < 8.659999 || f > 16744) return {};
    // The power of 2 taken at once is exact on every la, so la3 is 440 Hz exactly and belongs to its own band.
    int k = 1;
    while (6.875 * std::pow(2.0, (k + 4) / 12.0) <= f) ++k;
    // At 440 the loop passes k = 68, whose threshold is exactly 440, and ends at 69: name 9,
    // octave entry 5.
    return noms[std::size_t(k % 12)] + QString::number(octaves[std::size_t(k / 12)]);
}

}  // namespace sonagramme
