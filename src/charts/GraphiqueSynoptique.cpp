// Chart 6, the synoptic view: every annotation of the project, whatever its slide and including the sonogram's,
// as one bar over its time span, filled and outlined in its own colours, all bars at the opacity of the chart
// page's slider. The bars' heights follow the layout chosen on the chart page: the annotation's place on its
// slide, its kind, its transparency or its layer. Drawn straight from the model at every repaint.

#include "charts/CadreGraphique.h"
#include "charts/GraphiquesPict.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/BlendOver.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace GraphiquesPict {

namespace {

enum Disposition { kPositionY = 0, kType = 1, kTransparence = 2, kCalque = 3 };

// The rows of the "Type" layout, top to bottom; the freehand kinds ("dessin", "bezier") have none.
int rangeeDuType(const QString& type)
{
    static const std::array<QString, 10> kTypes = {
        QStringLiteral("texte"), QStringLiteral("rectangle"), QStringLiteral("polygone"), QStringLiteral("oval"),
        QStringLiteral("ligne"), QStringLiteral("liaison"),   QStringLiteral("image"),    QStringLiteral("imagePlus"),
        QStringLiteral("note"),  QStringLiteral("bulle")};
    for (std::size_t k = 0; k < kTypes.size(); ++k)
        if (type == kTypes[k]) return int(k);
    return -1;
}

// An outline `bord` pixels wide inside r, in the bands the framework's rectangle fills.
void contour(std::vector<fw::Fill>& aplats, const QRect& r, int bord, QRgb couleur)
{
    QRect bandes[4];
    const int n = fw::outlineBands(r, bord, bord, bandes);
    for (int i = 0; i < n; ++i) aplats.push_back({bandes[i], couleur});
}

}  // namespace

bool placeSynoptique(const dict::Record& r, int disposition, int P, int calques, int& y0, int& h)
{
    switch (disposition) {
    case kPositionY:
        // The slide's 768 units onto the plot height.
        y0 = fw::toInt(double(r.integer(5) * P) / 768);
        h = fw::toInt(double(r.integer(7) * P) / 768);
        return true;
    case kType: {
        const int k = rangeeDuType(r.text(10));
        if (k < 0) return false;
        y0 = fw::toInt(P / 10.0 * k);
        h = fw::toInt(P / 10.0);
        return true;
    }
    case kTransparence:
        y0 = fw::toInt(r.real(16) * (P * 0.9) / 100);
        h = fw::toInt(P * 0.1);
        return true;
    case kCalque:
        // Row = layer id − 1 among as many rows as the layer list shows; with no layer listed there are no rows.
        if (calques <= 0) return false;
        y0 = fw::toInt(double((r.integer(24) - 1) * P) / calques);
        h = fw::toInt(double(P) / calques);
        return true;
    default: return false;
    }
}

std::shared_ptr<fw::Picture> synoptique(double largeur, int hauteur)
{
    Cadre c = ouvrir(largeur, hauteur, false);
    WinGen* w = gen::fenetre();
    const int disposition = w ? w->inspecteurPages.PopupMenu10.ListIndex() : kPositionY;
    const int opacite = w ? w->inspecteurPages.SuperSlider14.value : 100;
    const int calques = w ? w->inspecteur.ListBox1.ListCount() : 0;
    const int P = hauteur - 50;
    // Pixels per second; a sound of no length puts every bar at the start with no width.
    const double echelle = c.D > 0 ? (c.DW - 40) / c.D : 0.0;

    // The bars as the rectangles they fill, in the model's order: each fill, then its outline's four bands.
    std::vector<fw::Fill> aplats;
    aplats.reserve(dict::annoListe.size() * 5);
    for (const int id : dict::annoListe) {
        const dict::Record& r = dict::aProprietes[id];
        int y0 = 0, h = 0;
        if (!placeSynoptique(r, disposition, P, calques, y0, h)) continue;
        const int diapo = r.integer(0);
        const double debut = r.real(8);
        const int l = fw::toInt((r.real(9) - debut) * echelle);
        const double depart = diapo >= 1 ? debut + dict::dProprietes[diapo].real(6) : debut;
        const int x0 = fw::toInt(depart * echelle);
        // Centred like a shape on its reference point, start and width whole first.
        const int cx = fw::toInt(20 + x0 + l / 2.0 - c.O), cy = fw::toInt(20 + y0 + h / 2.0);
        const int gauche = cx - l / 2, haut = cy - h / 2;
        // A bar of no width fills nothing (fillOver leaves empty areas alone, as the framework's rectangle).
        aplats.push_back({QRect(gauche, haut, l, h), r[11].ColorValue().ToArgb32()});
        // The outline is half the border size, centred on the bar's edge.
        if (const int bord = fw::toInt(r.real(13) / 2); bord > 0) {
            const int d = bord / 2;
            contour(aplats, QRect(gauche - d, haut - d, l + 2 * d, h + 2 * d), bord, r[12].ColorValue().ToArgb32());
        }
    }
    // Thousands of narrow translucent bars: the painter's work on each row of each one costs several times the
    // blend, so they are blended straight into the picture, in the colours the raster engine fills with at the
    // painter's opacity for this transparency (the same pixels).
    fw::fillColours(aplats, 1.0 - (100 - std::clamp(opacite, 0, 100)) / 100.0);
    fw::fillOver(c.picture->mutableImage(), aplats);

    barreLecture(c, P);
    if (dict::annoListe.empty()) placeholder(c, 20, 20, 50);
    return fermer(c, c.DW);
}

}  // namespace GraphiquesPict
