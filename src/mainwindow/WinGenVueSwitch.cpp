// The view page's change, the toolbar's clicks and the view drop-down it holds at position 8.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "model/NouveauOuvrir.h"
#include "import/WinImage.h"
#include "library/OperationsBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"

void WinGen::PagePanel4_Change()
{
    // Only the charts leave the slide tools without use; the sonogram keeps them as the slides do.
    const bool actif = PagePanel4.Value() != 1;
    zoomDiapo.setEnabled(actif);
    palette.PagePanel3.setEnabled(actif);
    palette.Canvas35.setEnabled(actif);
    palette.Canvas36.setEnabled(actif);
    // The chart page's way back to the slides serves while the charts are shown.
    inspecteurPages.AquaButton43.setIsEnabled(!actif);
}

void WinGen::tbWinGen1_Action(fw::ToolItem& item)
{
    // A locked project's buttons are off by position; a click that reaches one anyway does nothing.
    if (etat().editionVerrouillee() && positionVerrouillee(palette.tbWinGen1.positionOf(&item))) return;
    const QString& nom = item.Name();
    if (nom == QLatin1String("ToolItem1")) {
        projet::nouveauOuvrir();
    } else if (nom == QLatin1String("ToolItem2")) {
        objetsTemps::affMarqueurBouton();
    } else if (nom == QLatin1String("ToolItem3")) {
        WinImage::instance().Show();
    } else if (nom == QLatin1String("ToolItem8")) {
        objetsTemps::aCurseurRapide();
    } else if (nom == QLatin1String("ToolItem19")) {
        gen::setPagePanel1(9);
    } else if (nom == QLatin1String("ToolItem5")) {
        gen::repeindre("Canvas34");
        gen::setPagePanel1(16);
    } else if (nom == QLatin1String("ToolItem17")) {
        gen::setPagePanel1(14);
        if (annoSelect > 0 && libraryOK) biblio::addLibrary(annoSelect);
    } else if (nom == QLatin1String("ToolItem7")) {
        gen::setPagePanel1(0);
    } else if (nom == QLatin1String("ToolItem15")) {
        objetsTemps::pleinEcran();
    }
}

void WinGen::tbWinGen1_Open() { MAJMenuPlanGraphique(false, false); }

void WinGen::MAJMenuPlanGraphique(bool replace, bool withSona)
{
    vueDeroulante(palette.tbWinGen1, replace, withSona);
}
