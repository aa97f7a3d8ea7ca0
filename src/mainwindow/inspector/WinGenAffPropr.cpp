// The inspector pages brought to the front for what a click selected. Filling their fields is the work of the
// pages themselves; affBlock is held meanwhile, so that no page's change handler writes back.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "model/dict.h"

#include "framework/core/Text.h"

namespace {
// Holds affBlock for one filling.
struct Remplissage {
    explicit Remplissage(WinGen& w) : w(w) { w.affBlock = true; }
    ~Remplissage() { w.affBlock = false; }
    WinGen& w;
};
}  // namespace

void WinGen::AffproprAnnotations(int id)
{
    Remplissage r(*this);
    const bool texte = fw::textEquals(dict::aProprietes[id].text(10), QStringLiteral("texte"));
    const int page = inspecteur.PagePanel1.Value();
    if (affNote) gen::setPagePanel1(11);
    else if (!((page == 2 && texte) || (page == 3 && !texte))) gen::setPagePanel1(1);
}

void WinGen::AffProprMultimedia(int)
{
    Remplissage r(*this);
    gen::setPagePanel1(21);
}
