#pragma once
// The application object: owns the state shared by every window for the whole run (AppState), runs start-up
// and quit in their fixed order, and is the one place that shows a message to the user.

#include "app/AppState.h"

#include <QString>

#include <memory>

class App : public AppState {
public:
    App();
    ~App();  // ends the crash marker: the run ended normally
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Start-up, run once when the event loop is about to start: crash marker, screen check, splash, leftover
    // temporary files, data folder, preferences, functions database, libraries, arrow marks, start window.
    void Event_Open();
    // Shut-down, run once when the program quits: temporary files removed, movie released, the global
    // databases closed (committing what is pending), a requested preferences reset carried out.
    void Event_Close();
    void Event_Activate();
    void Event_Deactivate();

    // Ends the run: Event_Close, then leaves the event loop.
    void Quit();

    // The one message box of the program: kind 0 error (stop icon), 1 warning (caution), 2 note; any other
    // kind keeps the dialog's default icon. One button, "Fermer". `place` is the explanation under the text,
    // by custom where the message arose, in parentheses ("(App.manuel)").
    void messageAlert(const QString& text, const QString& place, int kind);

    // End-of-export notice while the program is in the background: true installs it, false removes it.
    void ExportationTerminee(bool installer);

    // The project lock's password: kept only as a salted hash in MDP.
    void definirMDP(const QString& motDePasse);
    bool verifierMDP(const QString& motDePasse) const;

    // The steps of start-up, in the order Event_Open runs them (public so that each can be checked alone).
    void armerMarqueur();
    bool verifierEcran();
    void nettoyerTemporaires();
    void ouvrirDossierDonnees();
    void ouvrirPreferences();
    void ouvrirFonctions();
    void ouvrirBibliotheques();
    void creerFleches();
    // The steps of quit after the temporary files: close the global databases, honour a reset.
    void fermerBases();
    void reinitialiserSiDemande();

    // Whether the previous run did not end normally (the main window asks when it has appeared).
    bool dernierLancementInterrompu() const { return VerifyMyFrezz && VerifyMyFrezz->Stat; }

    // The data folder of this run ($XDG_DATA_HOME/Orvalune), set by start-up.
    fw::FolderItem dossierDonnees;

    bool isOpened() const { return opened_; }
    bool isClosed() const { return closed_; }

    // Creates the application object; the framework's application must already exist.
    static App& create();
    // Closes (if still open) and destroys the application object.
    static void destroy();
    static bool exists();

private:
    bool opened_ = false;
    bool closed_ = false;
};

// The application object of this run.
App& app();
