/*
 * Builds the tab from two shapes of one colour that read as one outline, appended to a new group
 * on each call.
 */
#include "functions/EtiquetteFonction.h"

#include "model/shapes/SelectionOverlays.h"

#include "framework/shapes/RectShape.h"

namespace fonctions {

fw::Group2DPtr etiquetteFonctions(bool selectionnee)
{
    const fw::Color couleur = selectionnee ? dict::couleurSelection() : fw::Color::RGB(150, 150, 150);
    auto groupe = std::make_shared<fw::Group2D>();
    auto onglet = std::make_shared<fw::RoundRectShape>();
    onglet->Width = 30;
    onglet->Height = 14;
    onglet->CornerWidth = 5;
    onglet->CornerHeight = 5;
    auto base = std::make_shared<fw::RectShape>();
    base->Width = 30;
    base->Height = 7;
    // Measured from the centres, the base spans 0.5 to 7.5 and the tab -7 to 7, so the lower
    // rounded corners are covered.
    base->Y = 4;
    for (fw::RectShape* s : {static_cast<fw::RectShape*>(onglet.get()), base.get()}) {
        s->FillColor = couleur;
        s->Fill = 100;
    }
    groupe->Append(onglet);
    groupe->Append(base);
    return groupe;
}

}  // namespace fonctions
