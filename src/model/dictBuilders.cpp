// The annotation builder: every annotation group of the program is made here and nowhere else. The annotation
// kinds are in model/shapes/; the function symbols are built in functions/ (dict::createFonction).

#include "model/dict.h"

#include "stores/AppState.h"
#include "framework/core/Text.h"
#include "model/shapes/AnnoBuilder.h"

#include <memory>

namespace dict {

// Builds in a fixed order: scale, then the variant's colours, then at most one kind branch, then
// the label. Nothing is stored here, so a caller can draw a slide at another zoom without
// disturbing the groups on show; createAnno does the storing.
fw::Group2DPtr groupeAnno(int idDiapo, int idAnno, int zoom, bool couleurMasque, bool transparenceMasque,
                          int largeurCible, int hauteurCible, int variante, double* echelle)
{
    const Record* rec = aProprietes.find(idAnno);
    if (!rec) return nullptr;  // nothing to build from
    const Record& r = *rec;
    const CadreAnno cadre =
        cadreAnno(idDiapo, idAnno, zoom, couleurMasque, transparenceMasque, largeurCible, hauteurCible, variante);
    // Fit times zoom: a 2048 by 1536 target gives fit 2, zoom 60 gives 2, so f is 4. On the
    // sonogram (idDiapo 0) the zoom counts as 1 and f stays 2.
    const double f = cadre.facteurDessin;

    // Colours and opacity of the variant.
    fw::Color fond, bord;
    int opacite = 100;
    // Variant 0 takes the record's colours at opacity 100, leaving key 16 unread.
    if (variante == 0) {
        fond = r[11].ColorValue();
        bord = r[12].ColorValue();
    } else if (variante == 1) {
        // fond and bord keep their default-constructed value here; only the opacity comes from the
        // record.
        opacite = r.integer(16);
    } else {
        const OptionsAnno& o = optionsAnno();
        // The two mask options act independently: colour alone keeps the record's opacity,
        // transparency alone keeps its colours. An option callback left unassigned gives a default
        // colour, or opacity 100.
        fond = couleurMasque ? (o.couleurMasque ? o.couleurMasque() : fw::Color()) : r[11].ColorValue();
        bord = couleurMasque ? (o.couleurMasque ? o.couleurMasque() : fw::Color()) : r[12].ColorValue();
        opacite = transparenceMasque ? (o.transparenceMasque ? o.transparenceMasque() : 100) : r.integer(16);
    }

    auto groupe = std::make_shared<fw::Group2D>();
    const QString type = r.text(10);
    using Kind = void (*)(const Branche&);
    struct Entree {
        QString nom;
        Kind branche;
        bool figure;    // fills the call's figure
        bool absolu;    // laid out in slide coordinates (label placed on the box)
    };
    // In the order the kinds are tried; the first match runs alone.
    static const Entree kinds[] = {
        {QStringLiteral("rectangle"), brancheRectangle, false, false},
        {QStringLiteral("oval"), brancheOval, false, false},
        {QStringLiteral("polygone"), branchePolygone, true, true},
        {QStringLiteral("dessin"), brancheDessin, true, true},
        {QStringLiteral("texte"), brancheTexte, false, false},
        {QStringLiteral("ligne"), brancheLigne, false, false},
        {QStringLiteral("liaison"), brancheLiaison, false, false},
        {QStringLiteral("image"), brancheImage, false, false},
        {QStringLiteral("imagePlus"), brancheImagePlus, false, false},
        {QStringLiteral("note"), brancheNote, false, false},
        {QStringLiteral("bulle"), brancheBulle, false, false},
        {QStringLiteral("bezier"), brancheBezier, true, true},
    };
    // A type that matches no kind leaves this false and the group without a figure; the label may
    // still be added and the group is returned, not null.
    bool absolu = false;
    for (const Entree& k : kinds) {
        if (!fw::textEquals(type, k.nom)) continue;
        absolu = k.absolu;
        // The figure is new for each call and null for kinds whose flag is false, so the flag must
        // be set for a branch that uses it.
        const Branche b{r, f, fond, bord, opacite, *groupe,
                        k.figure ? std::make_shared<fw::FigureShape>() : nullptr, idDiapo, idAnno, variante};
        k.branche(b);
        break;
    }

    // Name label, on top and never turned.
    const double taille = r.real(3);
    // A size of zero or less means no label.
    if (taille > 0) {
        auto label = std::make_shared<fw::StringShape>();
        label->FillColor = bord;
        label->TextFont = QStringLiteral("arial");
        label->Bold = true;
        label->TextSize = taille * f;
        label->Text = r.text(2);
        if (transparenceMasque) label->Fill = opacite;
        const double S = label->TextSize;
        // With key 5 = 100, key 7 = 40, size 10 and f = 2, S is 20. Absolute kinds get Y = 220 at
        // the top or 246 in the middle; the others, measured from the box's centre, get -20 or 6.
        const bool haut = r.real(40) == 0;
        if (absolu) {
            label->X = (r.real(4) + r.real(6) / 2.0) * f;
            label->Y = haut ? r.real(5) * f + S : (r.real(5) + r.real(7) / 2.0) * f + S * 0.3;
        } else {
            label->Y = haut ? 0 - (r.real(7) * f) / 2.0 + S : 0 + S * 0.3;
        }
        groupe->Append(label);
    }
    if (echelle) *echelle = cadre.facteurZoom * cadre.echelleCanvas;
    return groupe;
}

void createAnno(int idDiapo, int idAnno, int zoom, bool couleurMasque, bool transparenceMasque, int largeurCible,
                int hauteurCible, int variante)
{
    double echelle = 1.0;
    fw::Group2DPtr groupe = groupeAnno(idDiapo, idAnno, zoom, couleurMasque, transparenceMasque, largeurCible,
                                       hauteurCible, variante, &echelle);
    // Without a record the store is left alone, so an earlier group under this id stays.
    if (!groupe) return;
    // The variant is tested before the mask options, so an export never writes to the screen's
    // sets.
    ShapeStore& store = variante == 0   ? aFlashShape
                        : variante == 1 ? aFlashMaskShape
                        : (couleurMasque || transparenceMasque) ? aShapeMasque
                                                                : aShape;
    store.ref(idDiapo).setValue(idAnno, std::move(groupe), echelle);
}

}  // namespace dict
