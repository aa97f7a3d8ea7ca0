#pragma once
// The application object: owns the state shared by every window for the whole run (AppState) and the project's
// caches (CachesProjet, CachesSonagramme), registers them and assigns the state's hooks when it is made, runs
// start-up and quit in their fixed order, and is the one place that shows a message to the user.

#include "model/FondsDiapos.h"
#include "sonogram/PagesSonagramme.h"
#include "stores/AppState.h"

#include <QString>

#include <functional>
#include <memory>

class MenuWinGen;

class App : public AppState, public CachesProjet, public CachesSonagramme {
public:
    App();
    ~App();  // ends the crash marker: the run ended normally
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Start-up, run once when the event loop is about to start: crash marker, screen check, splash, leftover
    // temporary files, data folder, preferences, functions database, libraries, arrow marks, remote, start
    // window, splash closed.
    void Event_Open();
    // Shut-down, run once when the program quits: remote stopped, temporary files removed, movie released, the
    // global databases closed (committing what is pending), a requested preferences reset carried out.
    void Event_Close();
    void Event_Activate();
    void Event_Deactivate();
    // A project package opened from outside (the desktop, or a path given on the command line): the main
    // window closes first when a project is open, then the start window opens the package on its opening page.
    void Event_OpenDocument(const fw::FolderItem& item);

    // Ends the run: every window closes (one may refuse, which cancels the quit unless `force`), Event_Close,
    // then the event loop ends. A termination signal quits with force. Asked while Event_Open runs (the
    // splash lets the loop turn once), the quit waits until the start is done; with work under way on threads
    // (fw::ThreadWork), until that work has ended at its next whole step.
    void Quit(bool force = false);
    // The one road by which the work under way on threads (an import, an export) ends before what it uses goes,
    // for the quit and for the project's close: each work is asked to end at its next whole step, as its own
    // cancel ends it, saying nothing, and a box it had up goes. True while some is still under way: `ensuite`
    // then runs, on the event loop, once the last has ended (a later call's replaces it).
    bool arreterTravaux(std::function<void()> ensuite);

    // Menu commands (bound by name through MenuWinGen). Each returns whether it handled the command.
    bool _Mapropos_Action();     // the about box, brought to the front when open
    bool _preferences_Action();  // the preferences dialog, brought to the front when open
    bool _FileQuit_Action();     // quits
    // ---- The other menu commands, in binding order (bodies in Commandes*.cpp). Each returns false; those that
    // reach the project or the main window do nothing while no project is open.
    // The enabling pass, run before the menus show and before a shortcut is obeyed (MenuEnabling.cpp).
    void Event_EnableMenuItems();
    // The enabling pass asked again for the states of now (the lock, the selection): run once when the event
    // loop next turns, however many ask before it.
    void rafraichirMenus();
    bool _raccourcis_Action(); bool _manuel_Action();
    bool _site_Action(); bool _MsupprGuides_Action();
    bool _MaffPleinEcran_Action(); bool _MaffScenario_Action();
    bool _MaffDiapo_Action(); bool _McurseurPrec_Action();
    bool _McurseurSuiv_Action(); bool _MdiapoAdd_Action();
    bool _MdiapoPrec_Action(); bool _MdiapoSuivante_Action();
    bool _Mlecture_Action(); bool _Mmanuel_Action();
    bool _MmarqueurAdd_Action(); bool _MmarqueurPrec_Action();
    bool _MmarqueurSuiv_Action(); bool _Mraccourcis_Action();
    bool _Msite_Action(); bool _Mstop_Action();
    bool _Mnouveau_Action(); bool _Msupprimer_Action();
    bool _Mimprimer_Action(); bool _Mexporter_Action();
    bool _MaffversPleinEcran_Action(); bool _Mcopier_Action();
    bool _Mcoller_Action(); bool _addimage_Action();
    bool _MafficheGuides_Action(); bool _Minfo_Action();
    bool _MimportBiblio_Action(); bool _mediaA_Action();
    bool _Mannuler_Action(); bool _Mretablir_Action();
    bool _mGraphic_Action(); bool _mCurseurAdd_Action();
    bool _mAffMaqueur_Action(); bool _mAffFonction_Action();
    bool _mAffAnno_Action(); bool _mAffCurseur_Action();
    bool _mAffImage_Action(); bool _mExtrait_Action();
    bool _mGotoCurseur_Action(); bool _mBiblio_Action();
    bool _mAjBiblio_Action(); bool _mInterpo_Action();
    bool _mMarqueurEC_Action(); bool _mCurseurRapide_Action();
    bool _mMail_Action(); bool _mSuivi_Action();
    bool _mCalques_Action(); bool _mRapport_Action();
    bool _mEnrSous_Action(); bool _mBiblioImage_Action();
    bool _mNav_Action(); bool _mPartition1_Action();
    bool _mMP32_Action(); bool _mSupprimer2_Action();
    bool _mNouveaute_Action(); bool _mExporterG_Action();
    bool _mDidacticiel_Action(); bool _mVideo_Action();
    bool _mDebogue_Action(); bool _mSonagram_Action();
    bool _mEditSona_Action(); bool _mStatistiques_Action();
    bool _mOutilEspace_Action();
    bool _mImportMusicXML_Action();

    // The application's menu bar, made with the object.
    MenuWinGen& menuBar() { return *menuBar_; }

    // End-of-export notice while the program is in the background: true installs it, false removes it.
    void ExportationTerminee(bool installer);

    // Undo history by snapshots of the project database, Save As, printing, the preview pictures and the
    // New/Open command (their work lives with the project model).
    bool addHistorique();
    bool historiqueRetour();
    bool historiqueRetablir();
    void supprHistorique();
    bool enregistrerSous();
    bool imprimer();
    bool MAJQuicklook(const fw::FolderItem& dossier);
    void nouveauOuvrir();

    // The steps of start-up, in the order Event_Open runs them (public so that each can be checked alone).
    void armerMarqueur();
    bool verifierEcran();
    // Also puts right what a creation or an import the last run did not survive left; what the user is to be
    // told of it waits for the start window (avisReprise).
    void nettoyerTemporaires();
    void ouvrirDossierDonnees();
    void ouvrirPreferences();
    void ouvrirFonctions();
    void ouvrirBibliotheques();
    void creerFleches();
    void creerTelecommande();
    // The steps of quit after the temporary files: close the global databases, honour a reset.
    void fermerBases();
    void reinitialiserSiDemande();

    bool isOpened() const { return opened_; }
    bool isClosed() const { return closed_; }

    // Creates the application object; the framework's application must already exist.
    static App& create();
    // Closes (if still open) and destroys the application object.
    static void destroy();
    static bool exists();

private:
    // `ensuite` (what arreterTravaux was asked for) once the typed command it stopped has ended, and after the
    // work on threads it then finds.
    void apresCommande(std::function<void()> ensuite);
    std::unique_ptr<MenuWinGen> menuBar_;
    bool opened_ = false;
    bool enOuverture_ = false;
    QString avisReprise_;
    // The half-made package that start removed: named to open afterwards (the command line), it is not there
    // to open, and the notice said why.
    fw::FolderItem retireReprise_;
    bool closed_ = false;
    // A quit waiting for the threads' work: forced when any of the calls that asked it was.
    bool quitForce_ = false;
    bool quitEnAttente_ = false;
};

// The application object of this run.
App& app();
