// The inspector pages brought to the front for what a click selected. Filling their fields is the work of the
// pages themselves; affBlock is held meanwhile, so that no page's change handler writes back.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"

namespace {
// Holds affBlock for one filling.
struct Remplissage {
    explicit Remplissage(WinGen& w) : w(w) { w.affBlock = true; }
    ~Remplissage() { w.affBlock = false; }
    WinGen& w;
};
}  // namespace

void WinGen::AffProprMultimedia(int)
{
    Remplissage r(*this);
    gen::setPagePanel1(21);
}
