#include "app/App.h"

#include "app/ArrowMarks.h"
#include "app/DataFolders.h"
#include "app/FunctionsStore.h"
#include "app/LibraryStore.h"
#include "app/PasswordHash.h"
#include "app/PrefsStore.h"
#include "app/ShippedLibraries.h"
#include "app/StartupHooks.h"

#include "framework/core/MemoryBlock.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"

#include <QCoreApplication>

#include <cassert>

namespace {
std::unique_ptr<App> theApp;
}

App::App() = default;
App::~App() = default;

void App::Event_Open()
{
    if (opened_) return;
    opened_ = true;

    armerMarqueur();
    if (!verifierEcran()) {
        StartupHooks::avertirEcranTropPetit();
        Quit();
        return;
    }
    StartupHooks::afficherSplash();
    nettoyerTemporaires();
    StartupHooks::progression();
    ouvrirDossierDonnees();
    ouvrirPreferences();
    StartupHooks::progression();
    ouvrirFonctions();
    ouvrirBibliotheques();
    creerFleches();
    StartupHooks::afficherFenetreOuverture();
    StartupHooks::fermerSplash();
}

void App::Event_Close()
{
    if (closed_) return;
    closed_ = true;

    DataFolders::supprimerTemporaire(DataFolders::kTexteMiseAJour);
    m.reset();
    DataFolders::supprimerTemporaire(DataFolders::kSonProjet);
    fermerBases();
    reinitialiserSiDemande();
}

void App::Event_Activate() { activation = true; }

void App::Event_Deactivate()
{
    activation = false;
    ExportationTerminee(false);
}

void App::Quit()
{
    Event_Close();
    QCoreApplication::quit();
}

void App::armerMarqueur() { VerifyMyFrezz = std::make_unique<ImFrezze>(QStringLiteral("MyExample")); }

bool App::verifierEcran() { return StartupHooks::ecranSuffisant(StartupHooks::tailleEcranPrincipal()); }

void App::nettoyerTemporaires()
{
    DataFolders::supprimerTemporaire(DataFolders::kTexteMiseAJour);
    DataFolders::supprimerTemporaire(DataFolders::kSonProjet);
}

void App::ouvrirDossierDonnees()
{
    dossierDonnees = DataFolders::dossierDonnees();
    DataFolders::creerDossierDonnees();
}

void App::ouvrirPreferences()
{
    StartupHooks::progression();
    PrefsStore::ouvrir(*this, dossierDonnees);
}

void App::ouvrirFonctions() { dbFonctions = FunctionsStore::ouvrir(dossierDonnees); }

void App::ouvrirBibliotheques()
{
    LibraryStore::ouvrir(*this, dossierDonnees);
    if (dossierDonnees.Directory()) ShippedLibraries::installer(dossierDonnees);
    LibraryStore::chargerBibliothequesImages(*this, dossierDonnees);
}

void App::creerFleches() { ArrowMarks::creer(fleche); }

void App::fermerBases()
{
    for (auto* db : {&dbPref, &dbFonctions, &dbLibrary})
        if (*db) (*db)->Close();
}

void App::reinitialiserSiDemande()
{
    if (!InitPref) return;
    // The file itself, found the way the start finds it; the next start rebuilds every default.
    const fw::FolderItem fichier = DataFolders::dossierDonnees().Child(QStringLiteral("preferences"));
    if (fichier.Exists()) fichier.Delete();
}

void App::messageAlert(const QString& text, const QString& place, int kind)
{
    fw::MessageDialog d;
    switch (kind) {
    case 0: d.Icon = 2; break;  // stop
    case 1: d.Icon = 1; break;  // caution
    case 2: d.Icon = 0; break;  // note
    default: break;
    }
    d.ActionButton.Caption = QStringLiteral("Fermer");
    d.Message = text;
    d.Explanation = place;
    d.ShowModal();
}

void App::ExportationTerminee(bool installer)
{
    if (installer) {
        NotificationFlag = true;
        return;
    }
    if (NotificationHandle && NotificationFlag) NotificationHandle.reset();
    NotificationFlag = false;
}

void App::definirMDP(const QString& motDePasse) { MDP = PasswordHash::hacher(motDePasse); }

bool App::verifierMDP(const QString& motDePasse) const { return PasswordHash::correspond(MDP, motDePasse); }

App& App::create()
{
    assert(!theApp && "the application object exists once");
    theApp = std::make_unique<App>();
    return *theApp;
}

void App::destroy()
{
    if (!theApp) return;
    theApp->Event_Close();
    theApp.reset();
}

bool App::exists() { return static_cast<bool>(theApp); }

App& app()
{
    assert(theApp && "app() before App::create()");
    return *theApp;
}
