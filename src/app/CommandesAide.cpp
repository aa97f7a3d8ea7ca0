// Help and resources menus: the shortcut reference, the manual and release notes, the version history, the
// database browser, the error report and the web pages.
#include "app/App.h"
#include "stores/CommandesOutils.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"

#include "dialogs/WinDb.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinVersion.h"
#include "dialogs/WinShortcut.h"

namespace {

// A documentation file opened with the desktop's reader, or the message when it is missing.
void ouvrirDoc(const QString& nom, const QString& absent)
{
    const QString chemin = commandes::trouverDocument(nom);
    if (chemin.isEmpty()) {
        app().messageAlert(absent, QStringLiteral("(App.manuel)"), 0);
        return;
    }
    // Without a reader nothing would open: said, with the file the user can open otherwise.
    if (const auto& lecteur = commandes::programmePourDocument(); lecteur && !lecteur(chemin)) {
        app().messageAlert(erreurs::message(tradErreurs::TaucunLecteurPdf(), chemin, QString()),
                           QStringLiteral("(App.manuel:2)"), 0);
        return;
    }
    if (auto& f = commandes::ouvrirDocument()) f(chemin);
}

void ouvrirPage(commandes::Page p) { commandes::ouvrirAdresseWeb(commandes::adresse(p)); }

void manuel() { ouvrirDoc(QStringLiteral("manuel.pdf"), QStringLiteral("Le manuel est introuvable")); }

}  // namespace

bool App::_raccourcis_Action()
{
    WinShortcut::instance().Show();
    return false;
}

bool App::_Mraccourcis_Action() { return _raccourcis_Action(); }

bool App::_manuel_Action()
{
    manuel();
    return false;
}

bool App::_Mmanuel_Action()
{
    manuel();
    return false;
}

bool App::_mNouveaute_Action()
{
    // The file name is held decomposed (e + combining acute); the search compares normal forms.
    ouvrirDoc(QStringLiteral("nouveaute\u0301s.pdf"), QStringLiteral("Le fichier 'nouveauté.pdf' est introuvable"));
    return false;
}

bool App::_mSuivi_Action()
{
    WinVersion::instance().Show();
    return false;
}

bool App::_mDebogue_Action()
{
    // The browser reads the open project's database.
    if (commandes::projetOuvert()) WinDb::instance().Show();
    return false;
}

bool App::_mMail_Action()
{
    // The main window's own while it is open, as from the question after an unclean end.
    if (WinGen* g = gen::fenetre()) g->afficherRapportErreur();
    else WinFeedback::instance().Show();
    return false;
}

bool App::_site_Action()
{
    ouvrirPage(commandes::Page::Site);
    return false;
}

bool App::_Msite_Action()
{
    ouvrirPage(commandes::Page::PageProgramme);
    return false;
}

bool App::_mPartition1_Action()
{
    ouvrirPage(commandes::Page::Ressources);
    return false;
}

bool App::_mMP32_Action()
{
    ouvrirPage(commandes::Page::Ressources);
    return false;
}

bool App::_mDidacticiel_Action()
{
    ouvrirPage(commandes::Page::Didacticiel);
    return false;
}
