// The function page's style handlers: one column of the style row each.

#include "mainwindow/inspector/StyleFonction.h"

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/inspector/EcritureFonction.h"
#include "mainwindow/inspector/ManipulateursAnno.h"

#include "framework/core/Variant.h"

namespace {

// The style row the page shows gets the value; the views follow. False when nothing was written (locked
// project, no such row, a refused write).
bool ecrire(WinGen& w, const char* colonne, int cle, const fw::Variant& v, bool geste = false)
{
    return ecritureFonction::ecrireStyle(w, w.fonctionGlobaleClic, colonne, cle, v, geste);
}

// The size of the view shown: the slides and the sonogram keep one each.
void ecrireTaille(WinGen& w, int valeur)
{
    const bool sona = etat().sonnaAffichage;
    ecrire(w, sona ? "tailleSona" : "taille", sona ? 9 : 7, fw::Variant(valeur), true);
}

bool libre(const WinGen& w) { return !w.affBlock && etatExiste() && !etat().editionVerrouillee(); }

}  // namespace

namespace styleFonction {

void SmartColorWell12_ColorChange(WinGen& w, const fw::Color& c)
{
    if (libre(w)) ecrire(w, "couleurT", 2, fw::Variant(c));
}

void SmartColorWell11_ColorChange(WinGen& w, const fw::Color& c)
{
    if (libre(w)) ecrire(w, "couleurF", 4, fw::Variant(c));
}

void CheckBox44_Action(WinGen& w)
{
    if (!libre(w)) return;
    InspecteurFonction& p = w.inspecteurFonction;
    const bool fond = p.CheckBox44.Value();
    // The fill colour is offered only while a background is drawn.
    if (ecrire(w, "fondAc", 3, fw::Variant(fond))) p.SmartColorWell11.setEnabled(fond);
}

void CheckBox45_Action(WinGen& w)
{
    InspecteurFonction& p = w.inspecteurFonction;
    const bool cadre = p.CheckBox45.Value();
    // The chooser follows the box even while the page fills.
    p.Canvas11.setEnabled(cadre);
    if (libre(w)) ecrire(w, "formeAc", 5, fw::Variant(cadre));
}

bool Canvas11_MouseDown(WinGen& w, int x, int y)
{
    if (!etatExiste() || etat().editionVerrouillee()) return false;
    // The strip right of the nine columns shows no shape: a click there chooses none.
    if (x < 0 || x >= 180 || y < 0 || y >= 40) return false;
    forme& c = w.inspecteurFonction.Canvas11;
    c.choix = forme::celluleA(x, y);
    // The shape already chosen is stored again, as a step of its own.
    if (ecrire(w, "forme", 6, fw::Variant(c.choix))) c.Refresh();
    return false;
}

void SuperSlider11_ValueChanged(WinGen& w)
{
    if (libre(w)) ecrireTaille(w, w.inspecteurFonction.SuperSlider11.value);
}

void AquaButton49_Action(WinGen& w)
{
    if (!etatExiste() || etat().editionVerrouillee()) return;
    SuperSlider& s = w.inspecteurFonction.SuperSlider11;
    // A plain assignment reports nothing: the button writes once, itself, even when the size is 50 already.
    s.value = 50;
    s.Refresh();
    ecrireTaille(w, s.value);
}

void SuperSlider12_ValueChanged(WinGen& w)
{
    if (libre(w)) ecrire(w, "transparence", 8, fw::Variant(w.inspecteurFonction.SuperSlider12.value), true);
}

void brancher(WinGen& w)
{
    using manipAnno::Evenement;
    static const manipAnno::Manipulateur t[] = {
        {"SmartColorWell12", Evenement::ColorChange, nullptr, &SmartColorWell12_ColorChange},
        {"SmartColorWell11", Evenement::ColorChange, nullptr, &SmartColorWell11_ColorChange},
        {"CheckBox44", Evenement::Action, &CheckBox44_Action, nullptr},
        {"CheckBox45", Evenement::Action, &CheckBox45_Action, nullptr},
        {"SuperSlider11", Evenement::ValueChanged, &SuperSlider11_ValueChanged, nullptr},
        {"AquaButton49", Evenement::Action, &AquaButton49_Action, nullptr},
        {"SuperSlider12", Evenement::ValueChanged, &SuperSlider12_ValueChanged, nullptr},
    };
    manipAnno::brancherTable(w, t);
    w.inspecteurFonction.Canvas11.MouseDown = [&w](int x, int y) { return Canvas11_MouseDown(w, x, y); };
}

}  // namespace styleFonction
