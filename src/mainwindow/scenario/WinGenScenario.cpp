// The time line's picture: the frame every lane shares (waveform band, loop band, ruler of minutes and seconds,
// border). The lanes of markers, functions, annotations, slides and cursors are drawn into the same pass by the
// scenario's painters with their own work; the picture stays correct without them.

#include "mainwindow/WinGen.h"

#include "app/App.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/StringShape.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <cmath>

QString WinGen::convertMinSec(int minutes, int secondes)
{
    const auto deux = [](int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); };
    return deux(minutes) + QLatin1Char('\'') + deux(secondes);
}

std::shared_ptr<fw::Picture> WinGen::dessinCScenario(int largeur, int hauteur, double, const std::shared_ptr<fw::Picture>&,
                                                     bool)
{
    const App& a = app();
    auto image = std::make_shared<fw::Picture>(std::max(1, largeur), std::max(1, hauteur), 32);
    fw::Graphics& g = image->Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, largeur, hauteur);
    if (a.dureeMax <= 0) return image;

    const int Z = zoomScenario.value;
    const int S = ScrollBar1.Value();
    const double largeurZoom = double(largeur * Z);
    const double decalage = S * (largeurZoom - largeur) / 100.0;
    const auto x = [&](double t) { return t * largeurZoom / a.dureeMax - decalage; };

    // Waveform band: the detailed picture the backdrop thread scaled, or the small one stretched while that is
    // not ready.
    const int fond = inspecteur.PopupMenu5.ListIndex();
    if (fond < 2 && a.mPictureSimple) {
        const bool calcul = palette.StaticText69.Visible();
        const int geste = palette.tZoom.Mode;
        if (a.mPicture && geste == 0 && Z > 1 && !calcul && !dessinFormeEnCours) {
            if (mPictureBuffer) g.DrawPicture(*mPictureBuffer, 0, 0);
        } else if (geste == 2 || Z == 1 || calcul || dessinFormeEnCours) {
            g.DrawPicture(*a.mPictureSimple, fw::toInt(-decalage), 0, fw::toInt(largeurZoom), hauteur, 0, 0,
                          a.mPictureSimple->Width(), 150);
        }
    }

    // Loop band, in the ruler only.
    if (a.boucle[0] != a.boucle[1]) {
        const double x0 = x(a.boucle[0]), x1 = x(a.boucle[1]);
        g.ForeColor = fw::Color(200, 200, 200);
        g.FillRect(fw::toInt(std::min(x0, x1)), 0, fw::toInt(std::max(x0, x1) - std::min(x0, x1)), 25);
    }

    // Ruler.
    g.ForeColor = fw::Color(175, 175, 175);
    g.DrawLine(0, 25, fw::toInt(largeurZoom), 25);
    fw::StringShape etiquette;
    etiquette.TextFont = QStringLiteral("arial");
    etiquette.TextSize = 10;
    const auto texte = [&](int i, double xi, const fw::Color& c) {
        etiquette.FillColor = c;
        etiquette.Text = convertMinSec(i / 60, i - 60 * (i / 60));
        g.DrawObject(etiquette, fw::toInt(xi), 12);
        g.ForeColor = fw::Color(175, 175, 175);
    };
    const double debutVisible = decalage * a.dureeMax / largeurZoom;
    const double finVisible = (largeur + decalage) * a.dureeMax / largeurZoom;
    double derniereMinute = 0.0;
    double derniereDemi = x(std::ceil(debutVisible) - 30);
    for (int i = int(std::ceil(debutVisible)); i <= finVisible; ++i) {
        const double xi = x(i);
        const double precedent = i > 1 ? x(i - 1) : 0.0;
        if (i % 60 == 0) {
            g.DrawLine(fw::toInt(xi), 15, fw::toInt(xi), 25);
            if (precedent - derniereMinute > 50) texte(i, xi, fw::Color(0, 0, 0));
            derniereMinute = xi;
        } else if (i % 30 == 0) {
            if (precedent - derniereDemi > 50) g.DrawLine(fw::toInt(xi), 15, fw::toInt(xi), 25);
            if (precedent - derniereDemi > 150) texte(i, xi, fw::Color(175, 175, 175));
            derniereDemi = xi;
        } else {
            if (xi - precedent > 10) g.DrawLine(fw::toInt(xi), 20, fw::toInt(xi), 25);
            if (xi - precedent > 50) texte(i, xi, fw::Color(175, 175, 175));
        }
        fw::loopYield();
    }

    g.ForeColor = fw::Color(175, 175, 175);
    g.DrawRect(0, 0, largeur, hauteur);
    return image;
}
