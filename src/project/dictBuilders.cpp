// The two shape builders: every annotation group and every function symbol of the program is made here and
// nowhere else. The frame (scale, target store) is in place; the kind branches that fill the groups come with
// the annotation shapes and the analysis symbols.

#include "project/dict.h"

#include "app/App.h"

#include <memory>

namespace dict {

void createAnno(int idDiapo, int idAnno, int zoom, bool couleurMasque, bool transparenceMasque, int largeurCible,
                int hauteurCible, int variante)
{
    if (!aProprietes.has(idAnno)) return;  // nothing to build from
    const CadreAnno cadre =
        cadreAnno(idDiapo, idAnno, zoom, couleurMasque, transparenceMasque, largeurCible, hauteurCible, variante);

    auto groupe = std::make_shared<fw::Group2D>();
    // Kind branches and name label: to come.

    ShapeStore& store = variante == 0   ? aFlashShape
                        : variante == 1 ? aFlashMaskShape
                        : (couleurMasque || transparenceMasque) ? aShapeMasque
                                                                : aShape;
    store.ref(idDiapo).setValue(idAnno, std::move(groupe), cadre.facteurZoom * cadre.echelleCanvas);
}

void createFonction(int idFonction, int zoom, int largeurCible, int hauteurCible, int sortie, int sonagramme)
{
    if (!fProprietes.has(idFonction)) return;
    // On the sonogram view the symbols are drawn at 1:1 whatever the slide's zoom.
    const double k = App::exists() && app().sonnaAffichage ? 1.0 : facteurZoom(zoom);
    const double echelle = k * facteurTaille(largeurCible, hauteurCible);

    auto groupe = std::make_shared<fw::Group2D>();
    // Kind branches: to come.

    ShapeDict& store = sortie == 0   ? (sonagramme == 0 ? fdFlashShape : fsFlashShape)
                       : sortie == 1 ? (sonagramme == 0 ? fdFlashMaskShape : fsFlashMaskShape)
                                     : fShape;
    store.setValue(idFonction, std::move(groupe), echelle);
}

}  // namespace dict
