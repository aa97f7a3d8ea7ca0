// The cursor interval chart: how long each cursor position lasts, one point per interval in time order, spaced
// by index over the drawing width. Redrawn up to every 50 ms while playing, so the intervals come from one sort
// of the starts (not a scan of the whole list per point) and the scratch lists keep their room between calls.

#include "charts/CadreGraphique.h"
#include "charts/GraphiquesPict.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/StringShape.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>

namespace GraphiquesPict {

std::vector<std::array<double, 4>> valeurs;
int valeursMax = 0;
int position = -1;

namespace {

struct Point {
    double t = 0;      // start of the cursor position
    double v = 0;      // time to the next later start, or to the end of the sound
    bool laisse = false;  // aligned (or without record): no dot, no entry
};

// A dot of that size and colour, filled once on a transparent picture and then stamped: a filled oval drawn
// straight costs a path per call, and a big project's chart draws two per point at every repaint.
class Tampon {
public:
    explicit Tampon(int taille) : taille_(taille) {}
    const fw::Picture& pour(const fw::Color& c)
    {
        if (!pic_ || c != couleur_) {
            QImage vide(taille_, taille_, QImage::Format_ARGB32_Premultiplied);
            vide.fill(Qt::transparent);
            pic_ = std::make_shared<fw::Picture>(vide);
            pic_->Graphics().ForeColor = c;
            pic_->Graphics().FillOval(0, 0, taille_, taille_);
            couleur_ = c;
        }
        return *pic_;
    }

private:
    int taille_;
    fw::Color couleur_;
    std::shared_ptr<fw::Picture> pic_;
};

// The earliest start strictly after t among the sorted starts, or the end of the sound: the next cursor's
// start as the model computes it, in log time.
double suivant(const std::vector<double>& debuts, double t, double fin)
{
    const auto it = std::upper_bound(debuts.begin(), debuts.end(), t);
    return it != debuts.end() && *it < fin ? *it : fin;
}

}  // namespace

int pointSous(double x, double y)
{
    const int dernier = std::min(valeursMax, int(valeurs.size()) - 1);
    for (int k = 0; k <= dernier; ++k) {
        const auto& p = valeurs[std::size_t(k)];
        // NaN (a left-out point) fails every comparison.
        if (p[0] - 5 < x && x < p[0] + 5 && p[1] - 5 < y && y < p[1] + 5) return k;
    }
    return -1;
}

std::shared_ptr<fw::Picture> intervallesCurseurs(int largeur, int hauteur)
{
    Cadre c = ouvrir(largeur, hauteur, true);
    const std::vector<int>& liste = dict::curseurListe;
    const int n = int(liste.size());
    if (n == 0) {
        placeholder(c);
        return fermer(c);
    }
    WinGen* w = gen::fenetre();
    fw::Graphics& g = c.g();
    const fw::Color couleur = w ? w->inspecteurPages.SmartColorWell7.getColor() : fw::Color(255, 0, 0);
    const int niveau = w ? w->inspecteurPages.SuperSlider17.value : 0;
    const int W = largeur, H = hauteur;

    g.ForeColor = fw::Color(0, 0, 0);
    g.DrawLine(20, 20, 20, H - 20);
    g.DrawLine(20, H - 20, fw::toInt(W - 20.0), H - 20);

    // Every listed start counts as a next start; the entry at the last index gets no point of its own.
    static std::vector<double> debuts;
    static std::vector<Point> points;
    debuts.clear();
    points.clear();
    for (const int id : liste)
        if (const auto* r = dict::cProprietes.find(id)) debuts.push_back(r->real(2));
    std::sort(debuts.begin(), debuts.end());
    const bool charge = etatExiste() && etat().chargement;
    double vmax = 0;
    for (int j = 0; j + 1 < n; ++j) {
        Point p;
        if (const auto* r = dict::cProprietes.find(liste[std::size_t(j)])) {
            p.t = r->real(2);
            p.v = (charge ? suivant(debuts, p.t, c.D) : 0.0) - p.t;
            p.laisse = r->boolean(13);
            vmax = std::max(vmax, p.v);
        } else {
            p.laisse = true;
        }
        points.push_back(p);
    }
    const int m = int(points.size());
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    valeurs.assign(std::size_t(m), {nan, nan, nan, nan});
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.t < b.t; });
    const double t0 = m > 0 ? points.front().t : 0;
    const double dx = m > 1 ? (c.DW - 40) / (m - 1) : 0;  // one point stands on the axis at x = 20
    const auto xDe = [&](int i) { return fw::toInt(20 + i * dx); };
    // With no length above 0 every point lies on the horizontal axis.
    const auto yDe = [&](double v) { return vmax > 0 ? fw::toInt((H - 40) - v * (H - 40) / vmax + 20) : H - 20; };

    static Tampon petit(6), grand(10);
    const fw::Picture& simple = petit.pour(couleur);
    const fw::Picture& marque = grand.pour(couleurLecture());
    const auto point = [&](int x, int y, bool courant) {
        if (courant) g.DrawPicture(marque, fw::toInt(x - 5 - c.O), y - 5);
        else g.DrawPicture(simple, fw::toInt(x - 3 - c.O), y - 3);
    };
    int xp = 0, yp = 0, precedent = -1, courant = -1;
    for (int i = 0; i < m; ++i) {
        const Point& p = points[std::size_t(i)];
        if (p.laisse) continue;
        const int x = xDe(i);
        const double v = arrondi(p.v, niveau, vmax);
        const int y = yDe(v);
        if (precedent >= 0) {
            g.ForeColor = couleur;
            g.DrawLine(fw::toInt(xp - c.O), yp, fw::toInt(x - c.O), y);
            point(xp, yp, precedent == courant);
        }
        // The interval that begins at the next cursor position to come.
        if (courant < 0 && c.tp < p.t && c.tp >= t0) {
            courant = i;
            point(x, y, true);
            suivreLecture(c, (x - 5) - c.O);
        } else {
            point(x, y, false);
        }
        valeurs[std::size_t(i)] = {double(x), double(y), nan, v};
        valeursMax = i;
        xp = x;
        yp = y;
        precedent = i;
    }

    if (position >= 0 && position < m) {
        const Point& p = points[std::size_t(position)];
        const double v = p.laisse ? p.v : arrondi(p.v, niveau, vmax);
        const int x = xDe(position), y = yDe(v);
        static fw::StringShape etiquette;
        etiquette.TextFont = QStringLiteral("Arial");
        etiquette.TextSize = 12;
        etiquette.Bold = true;
        etiquette.FillColor = fw::Color(0, 0, 0);
        etiquette.Fill = 100;
        etiquette.Text = QString::number(position + 1) + QLatin1Char('-') + WinGen::timeDoubleString(v);
        const int decalage = position == 0 ? 12 : position == m - 1 ? -12 : 0;
        g.DrawObject(etiquette, fw::toInt(x + decalage - c.O), fw::toInt(y - 12 / 2.0 - 2));
    }
    return fermer(c);
}

}  // namespace GraphiquesPict
