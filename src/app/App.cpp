#include "app/App.h"

#include "app/ArrowMarks.h"
#include "stores/CreationInterrompue.h"
#include "stores/DataFolders.h"
#include "stores/EcrituresRefusees.h"
#include "stores/ImagesGardees.h"
#include "stores/Erreurs.h"
#include "stores/FunctionsStore.h"
#include "stores/LibraryStore.h"
#include "app/MenuWinGen.h"
#include "mainwindow/playback/MyAppleRemote.h"
#include "stores/PrefsStore.h"
#include "app/ReglagesClavier.h"
#include "stores/ShippedLibraries.h"
#include "stores/TypesFichiers.h"
#include "app/StartupHooks.h"
#include "dialogs/WinApropos.h"
#include "mainwindow/WinGen.h"
#include "dialogs/WinPrefs.h"
#include "model/Historique.h"
#include "import/musicxml/WinMusicXML.h"
#include "model/MusicXML.h"
#include "model/NouveauOuvrir.h"
#include "model/QuickLook.h"
#include "model/SaveAs.h"
#include "model/VerrouProjet.h"
#include "model/Impression.h"
#include "startwindow/WinOpen.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinGen.h"
#include "texts/tradGeneral.h"

#include "framework/core/MemoryBlock.h"
#include "framework/dsp/FFT.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/media/LeftoverParts.h"
#include "framework/media/Movie.h"
#include "framework/threads/Thread.h"
#include "framework/threads/ThreadWork.h"
#include "framework/ui/Accessible.h"
#include "framework/ui/FillsHere.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/StoppableRun.h"
#include "framework/ui/Window.h"

#include <QCoreApplication>
#include <QTimer>

#include <cassert>
#include <filesystem>
#include <future>
#include <utility>

namespace {

// How often a close that waits for a stopped typed command looks again (its step ends at its next check).
constexpr int kRegardCommandeMs = 5;
std::unique_ptr<App> theApp;
// Where an exception that ends a thread went before the application took it over.
decltype(fw::Thread::UnhandledException) gFinThreadPrecedente;

// A thread of the program that an exception ends says so once, in the interface language; its text goes to
// the log. Steps with their own failure (the opening and creation chains) never let one through to here.
void finDeThreadImprevue(fw::Thread* t, const QString& message)
{
    erreurs::journal(QStringLiteral("Thread"), t ? t->ThreadID() : 0, message);
    if (App::exists()) app().messageAlert(tradErreurs::TetapeInterrompue(), QString(), 0);
}

// The one message box (AppState::messageAlert, through its hook). The place it arose at is the program's own
// ("(WinImage.import)"): it goes to the log, where a bug report can quote it, never into the box.
void afficherAlerte(const QString& text, const QString& place, int kind)
{
    // Raised on another thread (a store read at the start): the box comes up on the main thread's next turn.
    if (!fw::onMainThread()) {
        QMetaObject::invokeMethod(qApp, [=] { afficherAlerte(text, place, kind); }, Qt::QueuedConnection);
        return;
    }
    if (!place.isEmpty()) erreurs::journal(place, kind, text);
    fw::MessageDialog d;
    switch (kind) {
    case 0: d.Icon = 2; break;  // stop
    case 1: d.Icon = 1; break;  // caution
    case 2: d.Icon = 0; break;  // note
    default: break;
    }
    d.ActionButton.Caption = tradGeneral::Tfermer();
    d.Message = text;
    d.ShowModal();
}

}  // namespace

App::App() : menuBar_(std::make_unique<MenuWinGen>())
{
    inscrireEtat(this);
    // Before the first window: the scroll bars' long lines and fills stay on the thread that paints them.
    fw::keepStyleFillsHere();
    // A run of its own: the stop a former run's quit asked for (in the same process, as tests do) is over.
    fw::ThreadWork::clearStop();
    imagesGardees::lireEnvironnement();
    inscrireCachesProjet(this);
    inscrireCachesSonagramme(this);
    fondSonagramme = [this](int page) { return sonaFond[page]; };
    appels.messageAlert = &afficherAlerte;
    appels.rafraichirMenus = [this] { rafraichirMenus(); };
    appels.quitter = [this](bool force) { Quit(force); };
    appels.fermerApresTravaux = [this](std::function<void()> fermer) {
        // Reached while one of the toolkit's dialogs runs (a timer, a reader's press): the dialogs go first, and
        // the close is asked for again once their loops have returned, the handlers that ran them done with
        // their windows.
        if (fw::closeDialogsThen([fermer] {
                if (App::exists() && !etat().fermerApresTravaux(fermer)) fermer();
            }))
            return true;
        // A quit that waits for the work closes the windows itself once it is over.
        if (quitEnAttente_) return true;
        if (arreterTravaux(std::move(fermer))) return true;
        // None under way: the next project's work runs to its end.
        fw::ThreadWork::clearStop();
        // The program's modal windows over the project (the layers, the preferences, a sonogram's question) go
        // with it, each as its close box makes it go; one that keeps itself open keeps the project open.
        return !fw::Window::closeModalWindows();
    };
    appels.barreMenus = [this]() -> fw::MenuBar* { return menuBar_.get(); };
    appels.rafraichirApresPreferences = &StartupHooks::rafraichirApresPreferences;
    appels.progression = &StartupHooks::progression;
    MenuWinGen::lierCommandes(*this);
    gFinThreadPrecedente = std::exchange(fw::Thread::UnhandledException, &finDeThreadImprevue);
    // An opened project shows the score kept in its package.
    MusicXML::relireDuPaquet = &importMusicXML::relireDuPaquet;
    MusicXML::relireSelonLaBase = &importMusicXML::relireSelonLaBase;
    erreurs::surveillerEcritures(true);
    // The last window closed by the user (its close box, the window manager's key) ends the run as Fichier >
    // Quitter does: with no window left, nothing would. Once the close's own work is over, and only if no
    // window came up meanwhile.
    // Every window the program shows belongs to the main window, or to the start window before a project.
    fw::Window::DefaultOwner = []() -> fw::Window* {
        if (!App::exists()) return nullptr;
        if (app().WinGenOpen && WinGen::isOpen()) return &WinGen::instance();
        if (WinOpen::isOpen()) return &WinOpen::instance();
        return nullptr;
    };
    fw::accessibility::ActionName = [](fw::accessibility::Action a) {
        return a == fw::accessibility::Action::Increase ? tradWinGen::TlecAugmenter() : tradWinGen::TlecDiminuer();
    };
    fw::accessibility::PartName = [](fw::accessibility::Part p) {
        switch (p) {
        case fw::accessibility::Part::VerticalScrollBar: return tradWinGen::TlecDefilementVertical();
        case fw::accessibility::Part::HorizontalScrollBar: return tradWinGen::TlecDefilementHorizontal();
        case fw::accessibility::Part::ToolBarMore: return tradWinGen::TlecSuiteBarre();
        case fw::accessibility::Part::BoxAnswers: return tradWinGen::TlecReponsesBoite();
        }
        return QString();
    };
    fw::Window::LastWindowClosed = [] {
        QTimer::singleShot(0, [] {
            if (!App::exists()) return;
            for (fw::Window* w : fw::Window::windows())
                if (w->Visible()) return;
            app().Quit();
        });
    };
}

App::~App()
{
    erreurs::surveillerEcritures(false);
    fw::Window::LastWindowClosed = nullptr;
    fw::Window::DefaultOwner = nullptr;
    fw::accessibility::ActionName = nullptr;
    fw::accessibility::PartName = nullptr;
    MenuWinGen::delierCommandes();
    fw::Thread::UnhandledException = std::move(gFinThreadPrecedente);
    appels = {};
    StartupHooks::oublierLancement();
    inscrireCachesSonagramme(nullptr);
    inscrireCachesProjet(nullptr);
    inscrireEtat(nullptr);
}

void App::Event_Open()
{
    if (opened_) return;
    opened_ = true;
    // The splash lets the event loop run once to come up on screen: a quit arriving then waits for the end.
    enOuverture_ = true;
    struct FinOuverture {
        bool& drapeau;
        ~FinOuverture() { drapeau = false; }
    } fin{enOuverture_};

    armerMarqueur();
    if (!verifierEcran()) {
        StartupHooks::avertirEcranTropPetit();
        enOuverture_ = false;  // this quit is the start's own
        Quit();
        return;
    }
    // Once the splash is shown, the stores are read on a thread while it comes up on the screen, the one not
    // waiting for the other; the splash then shows their progress until they are read. They touch no window:
    // their alerts wait for the main thread.
    StartupHooks::montrerSplash();
    std::future<void> magasins = std::async(std::launch::async, [this] {
        nettoyerTemporaires();
        StartupHooks::progression();
        ouvrirDossierDonnees();
        ouvrirPreferences();
        // What another account's import left hidden beside this account's projects: told of with the rest.
        const QString caches = CreationInterrompue::cachesLaisses(
            dbPref.get(), [](const fw::FolderItem& p) { return !projet::ouvertAilleurs(p).isEmpty(); });
        CreationInterrompue::ajouterAvis(caches);
        StartupHooks::progression();
        ouvrirFonctions();
        ouvrirBibliotheques();
    });
    StartupHooks::peindreSplash();
    StartupHooks::attendreSousSplash(magasins);
    clavier::appliquerToucheOption();
    creerFleches();
    creerTelecommande();
    StartupHooks::afficherFenetreOuverture();
    StartupHooks::fermerSplash();
    // The start is over: a quit that arrives while the notice below is up (a logout's SIGTERM) is carried out
    // at once, the box going with it, instead of waiting for an answer nobody will give.
    enOuverture_ = false;
    // Said once, over the start window: the record it came from is gone, the notice kept until it is seen.
    avisReprise_ = CreationInterrompue::avisEnAttente();
    if (!avisReprise_.isEmpty()) {
        messageAlert(std::exchange(avisReprise_, QString()), QString(), 1);
        CreationInterrompue::avisVu();
    }
}

void App::Event_Close()
{
    if (closed_) return;
    closed_ = true;

    if (AppleR) AppleR->stopListening();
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

namespace {

// The same item, however its path was written (relative, with a last "/").
bool memeChemin(const fw::FolderItem& a, const fw::FolderItem& b)
{
    const auto normal = [](const std::filesystem::path& p) {
        std::error_code ec;
        std::filesystem::path n = std::filesystem::absolute(p, ec).lexically_normal();
        if (n.filename().empty() && n.has_parent_path()) n = n.parent_path();
        return n;
    };
    return normal(a.path()) == normal(b.path());
}

}  // namespace

void App::Event_OpenDocument(const fw::FolderItem& item)
{
    // What this start removed, the notice over the start window told of: one message, not also that the
    // project cannot be found.
    if (retireReprise_.IsValid() && !item.Exists() && memeChemin(item, retireReprise_)) return;
    if (WinGenOpen && WinGen::isOpen()) WinGen::instance().Close();
    WinOpen& w = WinOpen::instance();
    // A package is a folder; an ML Annotation document handed to the program (the desktop offers its .mlx files
    // to it) is a file, which starts the import as the start page's button does.
    if (!item.Directory() && fw::filterAccepts(MLAFile::All(), item.path())) {
        w.PagePanel1.setValue(0);
        w.Show();
        w.chargerMLA(item);
        return;
    }
    w.PagePanel1.setValue(2);  // the opening-progress page
    w.Show();
    w.f = item;
    CheminProjet = item;
    w.testFichier();
}

void App::Quit(bool force)
{
    // Reached while one of the toolkit's dialogs runs (a signal, a timer, a reader's press): the dialogs go first,
    // and the quit follows once their loops have returned, the handlers that ran them done with their windows.
    if (fw::closeDialogsThen([force] {
            if (App::exists()) app().Quit(force);
        }))
        return;
    // A typed command under way (a termination signal arrives in its middle) is stopped first: the quit follows
    // once it has let go of the base.
    if (fw::StoppableRun* enCours = fw::StoppableRun::running()) enCours->stop(fw::StoppableRun::Stop::Quit);
    if (enOuverture_ || fw::StoppableRun::running()) {
        QTimer::singleShot(0, [force] {
            if (App::exists()) app().Quit(force);
        });
        return;
    }
    // The work under way on threads ends first: the windows and the bases close after it, never under it.
    quitForce_ = quitForce_ || force;
    quitEnAttente_ = arreterTravaux([] {
        if (App::exists()) app().Quit(app().quitForce_);
    });
    if (quitEnAttente_) return;
    if (!fw::Window::closeAllForQuit(quitForce_) && !quitForce_) {
        // Given up (a window kept itself open): the work started from now on runs to its end again.
        fw::ThreadWork::clearStop();
        return;
    }
    quitForce_ = false;
    Event_Close();
    QCoreApplication::quit();
}

bool App::arreterTravaux(std::function<void()> ensuite)
{
    // A typed command under way (the database browser's) is stopped first, as a quit stops it: the work on
    // threads, and what follows, once it has let go of the base.
    if (fw::StoppableRun* enCours = fw::StoppableRun::running()) {
        enCours->stop(fw::StoppableRun::Stop::Quit);
        apresCommande(std::move(ensuite));
        return true;
    }
    if (!fw::ThreadWork::stopAll()) return false;
    fw::DialogService::closeShownDialogs();
    fw::ThreadWork::whenNoneLeft(std::move(ensuite));
    return true;
}

void App::apresCommande(std::function<void()> ensuite)
{
    QTimer::singleShot(kRegardCommandeMs, [ensuite = std::move(ensuite)]() mutable {
        if (!App::exists()) return;
        if (fw::StoppableRun::running()) {
            app().apresCommande(std::move(ensuite));
            return;
        }
        if (!app().arreterTravaux(ensuite)) ensuite();
    });
}

bool App::_Mapropos_Action()
{
    WinApropos& w = WinApropos::instance();
    w.Show();
    w.activate();
    return false;
}

bool App::_preferences_Action()
{
    afficherPreferences();
    return false;
}

bool App::_FileQuit_Action()
{
    Quit();
    return true;
}

void App::armerMarqueur() { VerifyMyFrezz = std::make_unique<ImFrezze>(QStringLiteral("MyExample")); }

bool App::verifierEcran() { return StartupHooks::ecranSuffisant(StartupHooks::tailleEcranPrincipal()); }

void App::nettoyerTemporaires()
{
    DataFolders::supprimerTemporaire(DataFolders::kTexteMiseAJour);
    DataFolders::supprimerTemporaire(DataFolders::kSonProjet);
    // A package half made by a creation or an import the last run did not survive, and the item an import was
    // to replace.
    const CreationInterrompue::Reprise reprise = CreationInterrompue::nettoyer();
    retireReprise_ = reprise.retire;
}

void App::ouvrirDossierDonnees()
{
    dossierDonnees = DataFolders::dossierDonnees();
    DataFolders::creerDossierDonnees();
    // What the writers of a run that was killed left where they wrote (a movie export's file) goes now: no
    // later export may ever come to that folder again.
    fw::setLeftoverPartsRecord(dossierDonnees.Child(QStringLiteral("ecritures-en-cours")).NativePath());
    fw::removeRecordedLeftoverParts();
    // The sonogram's transforms, planned once for every later run.
    fw::SetPlanStore(dossierDonnees.Child(QStringLiteral("plans-fft")).NativePath().toStdString());
}

void App::ouvrirPreferences()
{
    StartupHooks::progression();
    PrefsStore::ouvrir(*this, dossierDonnees);
}

void App::ouvrirFonctions() { dbFonctions = FunctionsStore::ouvrir(dossierDonnees); }

void App::ouvrirBibliotheques()
{
    // What a stop left half made between the two libraries, and the library's pictures that do not open: told
    // of with the rest.
    QString avis;
    LibraryStore::ouvrir(*this, dossierDonnees, &avis);
    CreationInterrompue::ajouterAvis(avis);
    if (dossierDonnees.Directory()) ShippedLibraries::installer(dossierDonnees);
    LibraryStore::chargerBibliothequesImages(*this, dossierDonnees);
}

void App::creerFleches() { ArrowMarks::creer(fleche); }

// Made here, listened to by the main window when it opens.
void App::creerTelecommande() { AppleR = std::make_shared<MyAppleRemote>(); }

void App::fermerBases()
{
    for (auto* db : {&dbPref, &dbFonctions, &dbLibrary})
        if (*db) (*db)->Close();
    projet::libererVerrou();
}

void App::reinitialiserSiDemande()
{
    if (!InitPref) return;
    // The file itself, found the way the start finds it; the next start rebuilds every default.
    const fw::FolderItem fichier = DataFolders::dossierDonnees().Child(QStringLiteral("preferences"));
    if (fichier.Exists()) fichier.Delete();
}


void App::ExportationTerminee(bool installer) { projet::ExportationTerminee(installer); }

bool App::addHistorique() { return historique::addHistorique(); }
bool App::historiqueRetour() { return historique::historiqueRetour(); }
bool App::historiqueRetablir() { return historique::historiqueRetablir(); }
void App::supprHistorique() { historique::supprHistorique(); }
bool App::enregistrerSous() { return projet::enregistrerSous(); }
bool App::imprimer() { return projet::imprimer(); }
bool App::MAJQuicklook(const fw::FolderItem& dossier) { return projet::MAJQuicklook(dossier); }
void App::nouveauOuvrir() { projet::nouveauOuvrir(); }

App& App::create()
{
    assert(!theApp && "the application object exists once");
    theApp = std::make_unique<App>();
    return *theApp;
}

void App::destroy()
{
    if (!theApp) return;
    // The loop left under work still going (no quit waited for it): it ends first, at its next whole step as a
    // quit ends it, before the windows it draws on and the base it writes go. A work window refuses its close
    // while it works, and the work would go on, later, against a destroyed application.
    if (fw::ThreadWork::stopAll()) {
        fw::DialogService::closeShownDialogs();
        fw::ThreadWork::awaitNoneLeft();
    }
    // As at the end of a run: the windows go before the quit handler (none may keep the run alive now).
    if (!theApp->closed_) fw::Window::closeAllForQuit(true);
    // Closed windows are deleted now, while the application object still exists: their destructors stop the
    // threads placed on them, which must never run again against a destroyed application.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    theApp->Event_Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    theApp.reset();
}

bool App::exists() { return static_cast<bool>(theApp); }

App& app()
{
    assert(theApp && "app() before App::create()");
    return *theApp;
}
