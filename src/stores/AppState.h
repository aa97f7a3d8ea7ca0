#pragma once
// What the application object keeps for the whole run, with the initial values every part of the program
// relies on. Id-keyed arrays (preferences, swatches, pictures by id, the picture libraries) have no fixed
// bound: see IdArray. The small arrays of view state keep their fixed sizes. The caches of the open project
// (slide backgrounds, sonogram pages) are the model's and the sonogram's own (CachesProjet, CachesSonagramme).
//
// Every floor reaches the running application through etat(); what must call up to the top floor (alerts,
// menus, quit) goes through the hooks of Appels, which the application object assigns when it is made and
// clears when it goes.

#include "stores/CrashMarker.h"
#include "stores/IdArray.h"
#include "stores/Inscription.h"
#include "stores/TableImages.h"

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "framework/db/Database.h"
#include "framework/io/FolderItem.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace fw {
class BinaryStream;
class MemoryBlock;
class MenuBar;
class Movie;
class Picture;
}  // namespace fw
class MyAppleRemote;

using PictureRef = std::shared_ptr<fw::Picture>;

struct AppState {
    // Application-wide stores.
    std::shared_ptr<fw::Database> dbPref;      // "preferences" of the data folder
    IdArray<QString> preferences;              // entry id - 1 holds pref row id
    IdArray<fw::Color> paletteCouleur;         // entry id - 1 holds couleurs row id (black when unset)
    bool InitPref = false;                     // reset asked: the quit deletes "preferences"
    std::shared_ptr<fw::Database> dbFonctions; // "fonctions" with the set-class table
    std::shared_ptr<fw::Database> dbLibrary;   // "biblio", the global annotation library
    TableImages imageLib;                      // global library pictures by their files, from index 1
    IdArray<QString> imageLibId;               // "numFichier-image" of the picture at the same index
    int libImageEtat = 0;                      // highest index filled in imageLib
    IdArray<QString> biblioImagesCategories;   // names of the shipped picture libraries, by c
    IdGrid<QString> biblioImagesNom;           // (e, c): picture names
    IdGrid<QString> biblioImagesPict;          // (e, c): absolute paths of the picture files
    IdGrid<int> biblioImagesPictW;             // (e, c): stored widths
    IdGrid<int> biblioImagesPictH;             // (e, c): stored heights
    LazyIdGrid<PictureRef> biblioImagesThumb;  // (e, c): 49 by 49 thumbnails, made when first read
    IdArray<int> biblioImagesNbr;              // index of the last picture of each library
    int biblioImageCatNbr = -1;                // index of the last library; -1 when none
    bool biblioImagePresente = false;          // a shipped picture was loaded

    // The open project.
    fw::FolderItem CheminProjet;
    std::shared_ptr<fw::Database> dbProjet;
    QString numFichier;
    QString protection;
    bool Verouillage = false;
    QString MDP;  // the lock's password, only ever as "salt$hash" (see PasswordHash.h)
    bool chargement = false;
    bool WinGenOpen = false;
    bool nouveau = false;

    // Sound, movie and waveform.
    std::shared_ptr<fw::Movie> m;
    double dureeMax = 0.0;
    bool video = false;
    fw::FolderItem cheminVideo;
    fw::FolderItem cheminAudio;
    PictureRef mPicture;
    PictureRef mPictureSimple;
    std::shared_ptr<fw::BinaryStream> ReadFromFile;
    int longueurMax = 0;
    int normalize = 0;

    // Pictures of the open project, by picture id (each read from its file when asked, within a bound); their
    // thumbnails; the notes' pictures.
    TableImages image;
    IdArray<PictureRef> imageTumb;
    IdArray<PictureRef> imageNote;

    // Time selection and copy buffers.
    std::array<double, 3> boucle{};
    std::array<double, 3> debutFin{};
    bool debutFinActive = false;
    std::array<double, 8> selectionCopie{};
    std::array<int, 4> copieStyle{};
    int curseurBuffer = 0;
    int quiALeFocus = 0;

    // View state shared by the windows.
    int outil = -1;
    std::array<bool, 6> eyeScenario{};
    std::array<bool, 6> lockScenario{};
    int eyeAnno = 0;
    int eyeFct = 0;
    bool graphique = false;
    int dernierCalqueSelect = 1;
    bool espaceAffichage = false;
    bool MusicXMLPresent = false;
    std::array<PictureRef, 3> fleche{};  // 0 green, 1 orange arrow marks (24 by 24); 2 unused
    std::array<fw::Variant, 3> proprAnnoPrecedente{};

    // Full screen, exports and auxiliary windows.
    bool guidesPE = false;
    std::array<QString, 11> preferencePE{};
    std::array<QString, 5> exportAffichage{};
    std::array<int, 5> winVideoCoor{};
    bool videoAffichage = false;
    bool AffWinMedia = false;
    bool affWinFonction = false;

    // Undo.
    int historiquePosition = -1;
    int historiqueMax = 0;

    // Sonogram.
    bool sonnaAffichage = false;
    bool SonnaDisponible = false;
    int SonnaTaillePage = 0;
    int SonnaLimite = 15;
    double SonnaFiltre = 0.0;
    int memPrefSonna = 0;
    bool memPrefSonnaGarde = false;  // memPrefSonna holds the mode of the slides, to restore on leaving the sonogram
    std::array<int, 3> sonnaAffAnnoFct{};
    QString dossierSonaCalculEnCours;
    QString dossierSonaAffiche;

    // The application itself.
    bool activation = true;
    bool NotificationFlag = false;
    std::shared_ptr<fw::MemoryBlock> NotificationHandle;
    std::shared_ptr<MyAppleRemote> AppleR;
    std::unique_ptr<ImFrezze> VerifyMyFrezz;  // crash marker, made first at start-up

    // The data folder of this run ($XDG_DATA_HOME/Orvalune), set by start-up.
    fw::FolderItem dossierDonnees;

    // The project lock's password: kept only as a salted hash in MDP.
    void definirMDP(const QString& motDePasse);
    bool verifierMDP(const QString& motDePasse) const;
    // The open project is locked against editing. Every road that changes the project (presses, drops, keys,
    // commands) asks this first and does nothing while it holds; reading, playing and presenting stay open.
    bool editionVerrouillee() const { return Verouillage && WinGenOpen; }
    // Whether the previous run did not end normally (the main window asks when it has appeared).
    bool dernierLancementInterrompu() const { return VerifyMyFrezz && VerifyMyFrezz->Stat; }

    // What the floors below reach of the top floor. Assigned by the application object when it is made,
    // cleared when it goes; an unassigned hook does nothing.
    struct Appels {
        std::function<void(const QString& text, const QString& place, int kind)> messageAlert;
        std::function<void()> rafraichirMenus;
        std::function<void(bool force)> quitter;
        std::function<bool(std::function<void()> fermer)> fermerApresTravaux;
        std::function<fw::MenuBar*()> barreMenus;
        std::function<void()> rafraichirApresPreferences;
        std::function<void(int valeur, int maximum)> progression;
    } appels;

    // The one message box of the program: kind 0 error (stop icon), 1 warning (caution), 2 note; any other
    // kind keeps the dialog's default icon. One button, "Fermer". `place` is where the message arose, in
    // parentheses ("(App.manuel)"): it goes to the log with the text, never into the box.
    void messageAlert(const QString& text, const QString& place, int kind) const;
    // The menus' enabling pass asked again for the states of now, once when the event loop next turns.
    void rafraichirMenus() const;
    // Ends the run (see App::Quit).
    void Quit(bool force = false) const;
    // The project's close (the main window's) waits for the work under way on threads as the quit does (see
    // App::arreterTravaux): true when some is under way, which is asked to end at its next whole step; `fermer`
    // then runs once it has ended. False when the close can go on now.
    bool fermerApresTravaux(std::function<void()> fermer) const;
    // The application's menu bar; nullptr while there is none.
    fw::MenuBar* barreMenus() const;
    // The views that draw the preferences repaint after they were saved.
    void rafraichirApresPreferences() const;
    // The start's progress bar: a maximum >= 0 sets its maximum, a value >= 0 its value; repainted at once.
    void progression(int valeur = -1, int maximum = -1) const;
};

// The state of this run: the application object's, registered while it exists.
inline AppState& etat() { return Inscription<AppState>::courant(); }
inline bool etatExiste() { return Inscription<AppState>::existe(); }
// The application object registers its state when it is made and clears it (nullptr) when it goes.
inline void inscrireEtat(AppState* e) { Inscription<AppState>::inscrire(e); }
