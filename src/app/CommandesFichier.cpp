// File menu: new or open, Save As, exports, printing.
#include "app/App.h"
#include "stores/CommandesOutils.h"
#include "mainwindow/EtatGen.h"
#include "charts/SortieGraphique.h"
#include "export/WinExporter.h"

using commandes::projetOuvert;

bool App::_Mnouveau_Action()
{
    if (projetOuvert()) nouveauOuvrir();
    return false;
}

bool App::_mEnrSous_Action()
{
    if (projetOuvert()) enregistrerSous();
    return false;
}

bool App::_Mexporter_Action()
{
    if (projetOuvert()) WinExporter::instance().Show();
    return false;
}

bool App::_mExporterG_Action()
{
    if (projetOuvert()) graphiques::exporterGraphique();
    return false;
}

bool App::_Mimprimer_Action()
{
    if (!projetOuvert()) return false;
    if (graphique) graphiques::imprimerGraphique();
    else imprimer();
    return false;
}
