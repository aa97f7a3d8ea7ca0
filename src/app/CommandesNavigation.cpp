// Navigation menu: playback and the steps through slides (or sonogram pages), markers and cursor keys.
#include "app/App.h"
#include "stores/CommandesOutils.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"

using commandes::projetOuvert;

bool App::_Mlecture_Action()
{
    if (projetOuvert()) objetsTemps::controleLecture(gen::lecture() ? QStringLiteral("pause") : QStringLiteral("play"));
    return false;
}

bool App::_Mstop_Action()
{
    if (projetOuvert()) objetsTemps::controleLecture(QStringLiteral("stop"));
    return false;
}

bool App::_mNav_Action()
{
    if (projetOuvert()) gen::setPagePanel1(16);
    return false;
}

bool App::_mGotoCurseur_Action()
{
    if (projetOuvert()) objetsTemps::gotoCurseur();
    return false;
}

bool App::_mMarqueurEC_Action()
{
    if (projetOuvert()) objetsTemps::affMarqueurBouton();
    return false;
}

bool App::_MdiapoSuivante_Action()
{
    if (!projetOuvert()) return false;
    if (!sonnaAffichage) objetsTemps::diapoSuivante();
    else objetsTemps::SonaPageSuivantePrec(true);
    return false;
}

bool App::_MdiapoPrec_Action()
{
    if (!projetOuvert()) return false;
    if (!sonnaAffichage) objetsTemps::diapoPrecedente();
    else objetsTemps::SonaPageSuivantePrec(false);
    return false;
}

bool App::_MmarqueurSuiv_Action()
{
    if (projetOuvert()) objetsTemps::marqueurSuivant();
    return false;
}

bool App::_MmarqueurPrec_Action()
{
    if (projetOuvert()) objetsTemps::marqueurPrecedent();
    return false;
}

bool App::_McurseurSuiv_Action()
{
    if (projetOuvert()) objetsTemps::curseurSuivant();
    return false;
}

bool App::_McurseurPrec_Action()
{
    if (projetOuvert()) objetsTemps::curseurPrecedent();
    return false;
}
