#include "mainwindow/EtatGen.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"

namespace gen {

WinGen* fenetre() { return WinGen::isOpen() ? &WinGen::instance() : nullptr; }

int diapo()
{
    const WinGen* w = fenetre();
    return w ? w->diapo : 0;
}

bool lecture()
{
    const WinGen* w = fenetre();
    return w && w->lecture;
}

bool presentation()
{
    const WinGen* w = fenetre();
    return w && w->PE;
}

int pagePanel1()
{
    const WinGen* w = fenetre();
    return w ? w->inspecteur.PagePanel1.Value() : 0;
}

void setPagePanel1(int page)
{
    // The panel's own change forgets the focused field.
    if (WinGen* w = fenetre()) w->inspecteur.PagePanel1.setValue(page);
}

bool checkBox38()
{
    const WinGen* w = fenetre();
    return w && w->inspecteur.CheckBox38.Value();
}

void setCheckBox38(bool on)
{
    WinGen* w = fenetre();
    if (!w) return;
    // The box's own Action does the storing and the repaint.
    if (w->inspecteur.CheckBox38.Value() != on) w->inspecteur.CheckBox38.setValue(on);
}

void setCheckBox38SansEcrire(bool on)
{
    WinGen* w = fenetre();
    if (!w || w->inspecteur.CheckBox38.Value() == on) return;
    w->enRemplissant([&] { w->inspecteur.CheckBox38.setValue(on); });
    repeindre("cPlan");
    repeindre("cSonagramme");
}

void listeImageDeFond()
{
    if (WinGen* w = fenetre()) {
        w->biblioImage();
        w->listeImageDeFond();
    }
}

void repeindre(const char* nom)
{
    if (WinGen* w = fenetre())
        if (fw::Control* c = w->control(QString::fromLatin1(nom))) c->Refresh();
}

void nouvelleSelection()
{
    WinGen* w = fenetre();
    if (!w) return;
    w->annoSelect = 0;
    w->fonctionSelect = 0;
    w->curseurSelect = 0;
    w->diapoClic = 0;
    w->marqueurClic = 0;
    w->postitSelect[0] = 0;
    w->multiSelect[0] = 0;
}

void selectionChangee()
{
    if (!etatExiste()) return;
    // What the inspector shows follows: a page left on an object no longer selected would take typing that
    // writes nowhere.
    if (WinGen* w = fenetre(); w && etat().chargement) w->inspecteurSuitSelection();
    etat().rafraichirMenus();
}

}  // namespace gen

namespace commandes {
bool projetOuvert() { return etatExiste() && etat().WinGenOpen && WinGen::isOpen() && etat().dbProjet != nullptr; }
}  // namespace commandes
