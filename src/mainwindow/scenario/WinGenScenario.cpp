// The time line's picture: the frame every track shares (waveform band, loop band, ruler of minutes and seconds,
// border), drawn by the canvas's own layers. The tracks are left to the canvas's paint, which follows every edit,
// so that a picture kept as the backdrop never shows an item that is gone.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/scenario/PeintreScenario.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <algorithm>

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

    // The frame of the time line drawn by the canvas's own layers: the waveform band, the loop band, the ruler
    // and the border. The tracks are the canvas's paint's, which follows every edit.
    const plan::EtatFenetre etat = plan::etatFenetre(*this);
    scenario::Cadre c(g, *this, etat, *memoireScenario_);
    c.geo = scenario::Geometrie::calculer(largeur, hauteur, zoomScenario.value, ScrollBar1.Value(), a.dureeMax);
    const int fond = inspecteur.PopupMenu5.ListIndex();
    if (fond == 0 || fond == 1) scenario::formeOnde(c);
    if (c.geo.placable()) {
        if (a.boucle[0] != a.boucle[1]) scenario::boucle(c);
        scenario::regle(c);
    }
    scenario::bordure(c);
    return image;
}
