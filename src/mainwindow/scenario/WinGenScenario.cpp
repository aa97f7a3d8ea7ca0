// The time line as a picture: the same pass as the canvas's paint, over a new white picture of any size, for
// the canvas's backdrop (the backdrop thread, the opening) and under the frames of the movie exports.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/scenario/PeintreScenario.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <algorithm>

QString WinGen::convertMinSec(int minutes, int secondes)
{
    const auto deux = [](int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); };
    return deux(minutes) + QLatin1Char('\'') + deux(secondes);
}

std::shared_ptr<fw::Picture> WinGen::dessinCScenario(int largeur, int hauteur, double tempsLecture,
                                                     const std::shared_ptr<fw::Picture>&, bool modeExport)
{
    const AppState& a = etat();
    auto image = std::make_shared<fw::Picture>(std::max(1, largeur), std::max(1, hauteur), 32);
    fw::Graphics& g = image->Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, largeur, hauteur);

    // The shapes kept for pictures; a second pass that starts while one gives way (an export beside the
    // backdrop thread) takes shapes of its own.
    std::unique_ptr<scenario::Memoire> propre;
    scenario::Memoire* memoire = nullptr;
    if (!memoireImageScenarioPrise_) {
        if (!memoireImageScenario_) memoireImageScenario_ = std::make_unique<scenario::Memoire>();
        memoire = memoireImageScenario_.get();
        memoireImageScenarioPrise_ = true;
    } else {
        propre = std::make_unique<scenario::Memoire>();
        memoire = propre.get();
    }
    struct Rendre {
        bool& prise;
        bool rendre;
        ~Rendre()
        {
            if (rendre) prise = false;
        }
    } rendre{memoireImageScenarioPrise_, !propre};

    const plan::EtatFenetre etat = plan::etatFenetre(*this);
    scenario::Cadre c(g, *this, etat, *memoire);
    c.geo = scenario::Geometrie::calculer(largeur, hauteur, zoomScenario.value, ScrollBar1.Value(), a.dureeMax);
    c.exportation = modeExport;
    c.tempsLecture = tempsLecture;
    scenario::dessiner(c);
    g.end();
    return image;
}
