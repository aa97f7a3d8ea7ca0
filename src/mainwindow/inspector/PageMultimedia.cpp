// The multimedia item page's handlers.

#include "mainwindow/inspector/PageMultimedia.h"

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/inspector/ManipulateursAnno.h"
#include "model/dict.h"

namespace {

// The id of the item the page was filled with, or 0 while nothing may be written (page filling, locked
// project, no project, no item or no record of it).
int article(const WinGen& w, bool filtre)
{
    if (filtre && w.affBlock) return 0;
    if (!etatExiste() || etat().editionVerrouillee() || !etat().dbProjet) return 0;
    const int id = w.inspecteur.multimediaAffiche;
    return id > 0 && dict::multiProprietes.has(id) ? id : 0;
}

// One column of the item's row, then its record, the view shown repainted and the undo step. A row that
// cannot be selected, or a refused write, leaves the model, the views and the history as they are, the page
// showing the row; a value the base rewrote is what the model holds and the page shows.
void ecrire(WinGen& w, int id, const char* colonne, int cle, const fw::Variant& v)
{
    if (id <= 0) return;
    bool refusee = false;
    cycleAnno::Relu relu = cycleAnno::Relu::Telle;
    if (!cycleAnno::ecrireColonne("multimedia", id, colonne, v, &refusee, &relu)) {
        if (refusee) cycleAnno::remontrer([&w, id] { w.AffProprMultimedia(id); });
        return;
    }
    if (!cycleAnno::relueGardee(w, relu, QString::fromLatin1(colonne))) return;
    dict::multiProprietes.ref(id).setValue(cle, v);
    cycleAnno::prendreReecrite(relu, QStringLiteral("multimedia"), id, dict::multiProprietes,
                               [&w, id] { w.AffProprMultimedia(id); });
    // Only the view shown, wherever the item lies: the other one is drawn afresh when it comes back.
    cycleAnno::Cible vue;
    vue.sonagramme = etat().sonnaAffichage;
    cycleAnno::reconstruireEtPeindre(w, vue, false, false);
    cycleAnno::annuler(w, false);
}

}  // namespace

namespace pageMultimedia {

void SmartColorWell27_ColorChange(WinGen& w, const fw::Color& c)
{
    ecrire(w, article(w, true), "couleur", 5, fw::Variant(c));
}

void EditField51_TextChange(WinGen& w)
{
    // The whole text as typed, spaces and empty text included.
    ecrire(w, article(w, true), "titre", 11, fw::Variant(w.inspecteur.EditField51.Text()));
}

void CheckBox63_Action(WinGen& w)
{
    ecrire(w, article(w, true), "titreVisible", 13, fw::Variant(w.inspecteur.CheckBox63.Value()));
}

void SuperSlider21_ValueChanged(WinGen& w)
{
    ecrire(w, article(w, true), "taille", 14, fw::Variant(int(w.inspecteur.SuperSlider21.value)));
}

void AquaButton50_Action(WinGen& w)
{
    if (!etatExiste() || etat().editionVerrouillee()) return;
    // A plain assignment reports nothing: the column is written here, once per click.
    SuperSlider& s = w.inspecteur.SuperSlider21;
    s.value = kTailleDefaut;
    s.Refresh();
    ecrire(w, article(w, false), "taille", 14, fw::Variant(int(s.value)));
}

void PopupMenu14_Change(WinGen& w)
{
    if (w.affBlock || !etatExiste() || etat().editionVerrouillee()) return;
    // The separator names no layer; the last row opens the layer window.
    const int calque = WinGen::calqueChoisi(w.inspecteur.PopupMenu14);
    if (calque <= 0) return;
    // The layer new objects take stays the one chosen elsewhere.
    ecrire(w, article(w, true), "calque", 12, fw::Variant(calque));
}

void brancher(WinGen& w)
{
    using manipAnno::Evenement;
    static const manipAnno::Manipulateur t[] = {
        {"SmartColorWell27", Evenement::ColorChange, nullptr, &SmartColorWell27_ColorChange},
        {"EditField51", Evenement::TextChange, &EditField51_TextChange, nullptr},
        {"CheckBox63", Evenement::Action, &CheckBox63_Action, nullptr},
        {"SuperSlider21", Evenement::ValueChanged, &SuperSlider21_ValueChanged, nullptr},
        {"AquaButton50", Evenement::Action, &AquaButton50_Action, nullptr},
        {"PopupMenu14", Evenement::Change, &PopupMenu14_Change, nullptr},
    };
    manipAnno::brancherTable(w, t);
}

}  // namespace pageMultimedia

void WinGen::PopupMenu14_Change() { pageMultimedia::PopupMenu14_Change(*this); }
