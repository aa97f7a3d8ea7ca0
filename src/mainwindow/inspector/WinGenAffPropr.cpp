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
    Remplissage() { etatGen().affBlock = true; }
    ~Remplissage() { etatGen().affBlock = false; }
};
}  // namespace

void WinGen::AffproprAnnotations(int id)
{
    Remplissage r;
    const bool texte = fw::textEquals(dict::aProprietes[id].text(10), QStringLiteral("texte"));
    const int page = etatGen().PagePanel1;
    if (affNote) gen::setPagePanel1(11);
    else if (!((page == 2 && texte) || (page == 3 && !texte))) gen::setPagePanel1(1);
}

void WinGen::AffproprFonctions(int, bool)
{
    Remplissage r;
    gen::setPagePanel1(7);
}

void WinGen::AffProprCurseur(int)
{
    Remplissage r;
    gen::setPagePanel1(8);
}

void WinGen::AffProprDiapo(int)
{
    Remplissage r;
    if (!app().sonnaAffichage) gen::setPagePanel1(5);
}

void WinGen::AffProprMultimedia(int)
{
    Remplissage r;
    gen::setPagePanel1(21);
}
