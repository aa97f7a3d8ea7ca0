// Drops on the sonogram canvas: the plan's drops made on the sonogram (the tools' annotations in table
// `sonagramme`, post-its and media items of the page, library items, guides, the function palette, colours).

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/plan/PlanEdition.h"

void WinGen::cSonagramme_Open() { planEdition::accepterDepots(cSonagramme); }

void WinGen::cSonagramme_DropObject(fw::DragItem& obj, int)
{
    // A locked project takes nothing in, whatever road the drop came by.
    if (!etatExiste() || etat().editionVerrouillee() || !etat().dbProjet) return;
    planEdition::Appui a;
    a.sona = true;
    planEdition::deposer(*this, a, obj);
}
