#pragma once
// The start window: the first window after the splash and the only way into a project. It shows one page of
// PagePanel1 at a time (0 start, 1 creation progress, 2 opening progress, 3 sound choice, 4 iTunes library,
// 5 ML Annotation import, 6 video project; 11 pages, 7 to 10 empty) and carries, as members, the threads that
// create and open projects. The pages that choose a new project's file set the properties below, disable
// the quit button and start convertSon; the chain then runs convertSon -> creationProjet -> creationWF ->
// dessinWF -> video (a video project) -> creationFin -> importMLA (when asked), each thread starting the next
// by name (demarrerThread); the last hands over to WinGen through the fade-out `disparition`.
//
// WinOpen.cpp holds the frame and the progress pages, WinOpenPages.cpp the start, sound-choice and video
// pages (and the layout of the ML Annotation page), WinOpenDecor.cpp the pictures and the page backdrops; the
// iTunes page is the member `itunes`; the threads' bodies are in WinOpenConvertSon/CreationProjet/CreationFin/
// Ouverture.cpp.

#include "framework/io/BinaryStream.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "controls/PlasticButtonClass.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowTimer.h"
#include "startwindow/WinOpenITunes.h"
#include "model/Waveform.h"
#include "model/WaveformPicture.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mla {
struct Plan;
}
namespace fw {
class MenuItem;
struct MediaResult;
class Picture;
class SoundConversion;
struct SoundFormat;
}  // namespace fw

// The start page's quit button: the drawn push button, whose look follows its enabled state whoever sets it
// (the creation and opening threads assign Enabled directly).
class BoutonQuitter : public PlasticButtonClass {
public:
    using PlasticButtonClass::PlasticButtonClass;
    QString Caption() const { return PlasticButtonClass::Caption; }

protected:
    void shownStateChanged() override;
};

class WinOpen : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinOpen)
public:
    WinOpen();
    ~WinOpen() override;

    // ---- Pages.
    fw::PagePanel PagePanel1;
    // Page 0, start: new project, new video project, open project, quit.
    fw::BevelButton BevelButton1{*this, "BevelButton1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::BevelButton BevelButton18{*this, "BevelButton18"};
    fw::StaticText StaticText26{*this, "StaticText26"};
    fw::BevelButton BevelButton2{*this, "BevelButton2"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    // A clear canvas over StaticText26 that gives the label its contextual menu of recent projects (labels
    // have no menu of their own here); it draws nothing, so the label shows through.
    fw::Canvas zoneMenuRecents{*this, "zoneMenuRecents"};
    BoutonQuitter PlasticButtonClass1;
    // Page 3, sound choice.
    fw::StaticText StaticText5{*this, "StaticText5"};
    fw::RadioButton RadioButton1{*this, "RadioButton1"};
    fw::BevelButton BevelButton3{*this, "BevelButton3"};
    fw::RadioButton RadioButton2{*this, "RadioButton2"};
    fw::BevelButton BevelButton6{*this, "BevelButton6"};
    fw::BevelButton BevelButton7{*this, "BevelButton7"};
    fw::BevelButton BevelButton5{*this, "BevelButton5"};
    // Page 5, ML Annotation import (laid out here; its import handlers belong to the import).
    fw::StaticText StaticText22{*this, "StaticText22"};
    fw::StaticText StaticText6{*this, "StaticText6"};
    fw::EditField EditField1{*this, "EditField1"};
    fw::StaticText StaticText19{*this, "StaticText19"};
    // Its list of linked files (ListBox1) and ListBox2 below are made with the pages that wait (creerListes).
    fw::StaticText StaticText20{*this, "StaticText20"};
    fw::BevelButton BevelButton13{*this, "BevelButton13"};
    fw::BevelButton BevelButton12{*this, "BevelButton12"};
    // The ML Annotation import button and its caption, the fourth way in of the start page; the list of
    // linked paths (ListBox2), on the window outside its content.
    fw::BevelButton BevelButton11{*this, "BevelButton11"};
    fw::StaticText StaticText18{*this, "StaticText18"};
    // Page 6, video project.
    fw::StaticText StaticText23{*this, "StaticText23"};
    fw::RadioButton RadioButton3{*this, "RadioButton3"};
    fw::RadioButton RadioButton4{*this, "RadioButton4"};
    fw::StaticText StaticText24{*this, "StaticText24"};
    fw::BevelButton BevelButton15{*this, "BevelButton15"};
    fw::StaticText StaticText25{*this, "StaticText25"};
    fw::CheckBox CheckBox1{*this, "CheckBox1"};
    fw::BevelButton BevelButton16{*this, "BevelButton16"};
    fw::BevelButton BevelButton14{*this, "BevelButton14"};
    fw::BevelButton BevelButton17{*this, "BevelButton17"};
    // The design labels every page but the progress ones carries (title, subtitle, credit line, version),
    // made from the layout table; reached by name (control("StaticText12")).
    std::vector<std::unique_ptr<fw::StaticText>> decor;
    // Page 1: creation progress.
    fw::StaticText StaticText41;
    fw::GroupBox GroupBox2;
    fw::StaticText StaticText3;
    fw::ProgressBar ProgressBar1;
    std::vector<std::unique_ptr<fw::Canvas>> bulleCrea;      // members 0..6, 6 hidden
    std::vector<std::unique_ptr<fw::StaticText>> infoCrea;   // members 0..6, 6 hidden
    // Page 2: opening progress.
    fw::StaticText StaticText40;
    fw::GroupBox GroupBox1;
    fw::StaticText StaticText32;
    fw::ProgressBar ProgressBar2;
    std::vector<std::unique_ptr<fw::Canvas>> bulleOuv;       // members 0..5
    std::vector<std::unique_ptr<fw::StaticText>> infoOuv;    // members 0..5
    // Page 4: the iTunes library browser; its controls are made by this member on PagePanel1's page 4, so it
    // stands after PagePanel1 and before anything that refers to its controls.
    WinOpenITunes itunes{*this};
    // The fade-in: each tick adds 0.025 to the opacity up to 1. Nothing starts it: the window shows opaque.
    fw::WindowTimer apparition;
    // The fade-out that hands over to the main window: each tick lowers the opacity by 0.1; once the window's
    // threads have ended it starts WinGen's appearance, which shows behind this window as it fades; at 0 it
    // closes this window.
    fw::WindowTimer disparition;

    // ---- What the pages hand to the creation and opening threads.
    fw::FolderItem f;       // the package to create (parent folder and full name), or the one to open
    fw::FolderItem fson;    // the sound or movie a new project is made from
    // The project's working AIFF: the conversion "projetSon.aif" in the run's temporary folder (convertSon),
    // the package's SONS/projetSon.aif once creationProjet moved it in, or the sound an opening found.
    fw::FolderItem ftemp;
    fw::FolderItem fvideo;  // the movie of a new video project
    fw::FolderItem fmla;    // the ML Annotation project file chosen for import
    // The item the import replaces, moved aside until the new package is whole; put back if the import fails.
    fw::FolderItem paquetRemplace;
    // The creation under way is recorded for the next start (stores/CreationInterrompue.h): from before the
    // item an import replaces is moved aside, or before the package is made, until the project is committed
    // (the import committed, for an import) or what was made is undone.
    bool creationMarquee = false;
    // The package under f is this creation's own, made by creationProjet and not yet handed over: only then
    // may undoing the creation delete what is under the name (else it is the item an import put back).
    bool paquetCree = false;
    // The window's close (its close box, a quit, a termination signal's quit) stopped the chains: a creation
    // it undoes is noted for the next start to tell of (CreationInterrompue::noterArret).
    bool chainesArretees = false;
    // convertSon made the package and its base while the sound converted; creationProjet finishes it.
    bool paquetPrepare = false;
    // The chosen document read into its import plan (import/MLADocument.h); only a document the reader took.
    std::shared_ptr<const mla::Plan> xml;
    std::shared_ptr<fw::BinaryStream> readFile;  // the project's AIFF opened for reading, for creationWF
    // The waveform records of ftemp, reduced by convertSon while it wrote the samples; creationWF writes them
    // out instead of reading the sound back, and empties this.
    std::optional<std::vector<projet::NiveauxWF>> niveauxConversion;
    // Once the sound is converted, the waveform file written from those records and its pictures drawn (the
    // small one saved), on workers, with the last record's number they were drawn for, while creationProjet
    // goes on; creationWF and dessinWF take them and report their failures.
    fw::Task<projet::WaveformResult> fichierWFAvance;
    fw::Task<projet::PicturesAvance> imagesAvance;
    int longueurAvance = 0;
    // The finished conversion, its buffers given back to the system with this window: unmapped on the way, on
    // any thread, they would hold the chain's next steps up (the address space's lock).
    std::shared_ptr<void> conversionFinie;
    QString fsonName;       // name of a sound read where it lies
    QString fsonTaille;     // its size in bytes, decimal text
    bool MLA = false;       // the project receives an ML Annotation import
    bool importSon = true;  // true: the sound is moved into the package; false: read where it lies
    int positionBulle = 0;  // next creation step of the bubbles
    // Page a failed sound conversion returns to, so that the user can choose again: 3 the sound choice
    // (default); the video page sets 6, the ML Annotation page 5, before starting convertSon.
    int pageRetour = 3;

    // ---- Steps.
    // A step's bubble, label and bar repaint themselves as they change (and the window's backdrop as it is set):
    // the steps ask for no repaint of the whole window, which would paint every control of the page again on
    // the creation's way to the main window.
    // Advances the creation bubbles by one (current picture on bubble positionBulle, done on the one before,
    // label black). Past the last bubble it only counts.
    void bulleCreation();
    // Shows opening step n (0..5) current and every earlier one done.
    void bulleOuverture(int n);

    // Opens the package in f: App.dbProjet on its base. A base that can not be opened (or holds no settings
    // table) is named with the reason, and the start page comes back. Then ouvrirProjetConnecte.
    void testFichier();
    // App.CheminProjet := f and App.dbProjet connected to f's base; the reason it is no project base (missing,
    // no regular file, damaged, a table missing), empty when it is one.
    QString connecterBase();

    // Stops every thread of the window; a creation under way is undone (the package it made removed, the item
    // an import was to replace put back). At the window's close and at its end; a second call finds nothing.
    void arreterChaines();
    // The creation page as a new window shows it: no bubble reached, grey labels, bar at 0.
    void reinitialiserCreation();
    // What a creation that stops after creationProjet undoes: the package removed with its recent-projects
    // row, the model emptied, the project's sound, streams and pictures released, the working AIFF deleted.
    void abandonCreation();
    // creationProjet's first steps: the package's folders and files, its base with every table and default row
    // (WinOpenCreationProjet.cpp). False when one failed: the user was told and what was made is undone. `barre`
    // moves the progress bar at each step (not while the sound converts, whose bar it is); made while the sound
    // converts (no bar), the rows of a creation that imports nothing are committed, its record saying that its
    // steps go on after that commit.
    bool preparerPaquet(bool barre);
    // What creationProjet made undone: the package (when this creation made it), its lock and base, the sound
    // opened, the working AIFF; the item an import was to replace put back.
    void defairePaquet();
    // defairePaquet, then `texte` told and the start page.
    void echecPaquet(const QString& texte);
    // The item an import was to replace back under its name (f), once nothing holds the name; then the record
    // of the creation goes, unless the item could not come back (the next start tries again).
    void remettreRemplace();
    // After what this creation made was undone, `paquetFait` when its package had been made and taken away with
    // no item of the user's to come back under its name (an import's replaced project): when the window's close
    // or the quit's stop of the work stopped it, noted for the next start.
    void noterSiArretee(bool paquetFait, bool remis = false);
    // A step of the chain failed: abandonCreation, the message naming the file and the reason (the numbered
    // code "WinOpen.<etape>" and `detail` go to the log), then the start page with the quit button enabled.
    void echecCreation(int numero, const QString& etape, const QString& fichier, const QString& raison,
                       const QString& detail);
    // The hand-over once the project is complete: model marked loaded, the first undo snapshot, any working
    // AIFF left beside an imported sound deleted, the fade-out to the main window started.
    void transmettreFenetrePrincipale();

    // Starts a creation from the hand-over above: the bubbles and bar as new (a creation that failed before in
    // this window left them advanced), the quit button disabled, then convertSon (which turns to page 1).
    void demarrerCreation();
    // The video page's "Continuer" is usable only with an accepted movie and a usable sound source.
    bool choixVideoComplet() const;

    // A step of the creation or opening chain (a thread's body) that an exception no check foresaw ends: the
    // creation is undone (echecCreation), the opening ends as any failed opening does (abandonOuverture), what
    // the step had not committed is dropped; the exception's text goes to the log under kEtapeInterrompue.
    static constexpr int kEtapeInterrompue = 9;
    void etapeCreation(const std::function<void()>& etape);
    void etapeOuverture(const std::function<void()>& etape);
    // A failed opening ends in order: the message, the main window (if made) closed, back to the start page.
    void abandonOuverture(const QString& texte);

    // ---- Threads, started by name.
    fw::Thread* thread(const QString& name) const;
    // Looks the thread up by name (case-blind), stops it in case it runs and starts it. This is the one way
    // a step of the chain starts the next. False for an unknown name.
    bool demarrerThread(const QString& name);

    // Handlers.
    void Event_Open();
    void PagePanel1_Change();
    void PlasticButtonClass1_Action();
    void apparition_Action();      // WinOpenDecor.cpp
    // Start page and the "Annuler" of pages 3 and 6 (WinOpenPages.cpp).
    void BevelButton1_Open();
    void BevelButton2_Open();
    void BevelButton18_Open();
    void BevelButton1_Action();
    void BevelButton18_Action();
    void BevelButton2_Action();
    void BevelButton5_Action();
    bool StaticText26_ConstructContextualMenu(fw::MenuItem& base);
    bool StaticText26_ContextualMenuAction(fw::MenuItem& hitItem);
    void BevelButton14_Action();
    void BevelButton13_Action();
    // The ML Annotation import (WinOpenMLA.cpp): the start page's button, the linked-files page and its check,
    // the import thread.
    void BevelButton11_Open();
    void BevelButton11_Action();
    // What follows the choice of a document, the button's or one handed to the program: the document read into
    // its plan, the name proposed, the linked-files check started. A document the reader refuses is named with
    // the reason and nothing else changes (false).
    bool chargerMLA(const fw::FolderItem& document);
    bool ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column);
    bool ListBox1_CellClick(int row, int column, int x, int y);
    void BevelButton12_Action();
    void verifMLA_Run();
    // The absolute path of each linked file, as continuing left them in ListBox2.
    std::vector<QString> cheminsMLA() const;
    // Sound choice page.
    void RadioButton1_Action();
    void RadioButton2_Action();
    void BevelButton3_Action();
    void BevelButton6_Action();
    // Video page.
    void BevelButton15_Action();
    void CheckBox1_Action();
    void BevelButton16_Action();
    void BevelButton17_Action();
    void version_Open(fw::StaticText& t);
    void bulleCrea_Open();
    void bulleOuv_Open();
    void disparition_Action();   // WinOpenCreationFin.cpp
    void convertSon_Run();       // WinOpenConvertSon.cpp
    void creationProjet_Run();   // WinOpenCreationProjet.cpp
    // The waveform step of creation. Starts from creationProjet with f, importSon, ftemp and readFile (open
    // over the project's AIFF) set, App.m open and its duration in info row 71. Empty until that step lands.
    void creationWF_Run();       // WinOpenCreationFin.cpp
    // The rest of the creation chain: the waveform picture, the movie copy of a video project, the last
    // info rows and the hand-over to the main window; importMLA is the call point of the ML Annotation import.
    void dessinWF_Run();         // WinOpenCreationFin.cpp
    void video_Run();            // WinOpenCreationFin.cpp
    void creationFin_Run();      // WinOpenCreationFin.cpp
    void importMLA_Run();        // WinOpenCreationFin.cpp
    // The opening chain of an existing project.
    void ouvConvertSon_Run();    // WinOpenOuverture.cpp
    void ouvSon_Run();           // WinOpenOuverture.cpp
    void OuvDessinWF_Run();      // WinOpenOuverture.cpp
    // What testFichier does once base is connected: a licensed project shows its licence (WinLicenceOuv), which
    // goes on with suite once accepted; any other goes on with suite at once. WinOpenOuverture.cpp.
    void ouvrirProjetConnecte();
    // The second step of the opening: the movie and sound checks (the user may locate a missing file), then
    // the loading threads.
    void suite();
    // An opening given up before loading: the base let go, the start page back with its quit button.
    void abandonAvantChargement();

    // Threads of the window (declared last: they stop before the controls they touch go).
    fw::Thread convertSon;
    fw::Thread creationProjet;
    fw::Thread creationWF;
    fw::Thread dessinWF;
    fw::Thread video;
    fw::Thread creationFin;
    fw::Thread importMLA;
    fw::Thread verifMLA;
    fw::Thread ouvConvertSon;
    fw::Thread ouvSon;
    fw::Thread OuvDessinWF;

    // The start page is laid out with the window; the other pages (their labels' fonts and fitting, the
    // progress steps) may wait until one is first shown or driven, or the first turn after the window has
    // painted, so that the run's first frame does not wait for them. The start sets this around its
    // instance(); a window built otherwise lays out every page at once. preparerPages lays out what waits,
    // once; every way onto those pages calls it, but the new project's road: the sound choice (3) and the
    // creation's progress (1) are laid out alone as they are reached (preparerPage), and the rest waits for
    // another road (a user who went on before that turn is not held up for pages the creation does not show).
    static void differerPagesCachees(bool v) { differer_ = v; }
    void preparerPages();
    void preparerPage(int page);
    bool pagesPretes() const { return pagesPretes_; }
    // The lists of page 5, the linked files and their paths, made with the pages that wait (a list is the
    // dearest control to make, and the start page has none); reaching one lays those pages out first.
    fw::ListBox& ListBox1();
    fw::ListBox& ListBox2();
    // Runs `f` on the turn after the window's first paint, with the pages that wait (at once when that turn
    // has passed or none is coming); the window's deletion runs what is still waiting.
    void apresPremiereImage(std::function<void()> f);

    // The window's pictures, drawn once for the run (WinOpenDecor.cpp): "WinOpenImage", "WinOpenImageB",
    // "fichierO1" to "fichierO4", "tickVert", "esclamRouge"; nullptr for another name.
    static std::shared_ptr<fw::Picture> image(const QString& name);
    // The start page's backdrop drawn now on a thread of its own (the program's start calls it while the
    // fonts are read): the window, made later, takes it as drawn. Once a run.
    static void dessinerFondAvance();
    // The fade-out's end has closed the window and posted the main window's hand-over (WinGen::ouvertureFermee),
    // which has yet to run: the view's background work held behind this window waits for it.
    static bool passationAttendue() { return passation_; }

private:
    static inline bool passation_ = false;
    void creerControlesPages();  // WinOpenPages.cpp
    // The lists made with the pages that wait, then their places in the keyboard's order (WinOpenPages.cpp).
    void creerListes();
    void ordonnerClavier();
    std::unique_ptr<fw::ListBox> listBox1_;
    std::unique_ptr<fw::ListBox> listBox2_;
    void appliquerDisposition(int page);
    void preparerPagesCachees();  // WinOpenPages.cpp: the rows of the pages past the start page
    void preparerChoixSon();      // WinOpenPages.cpp: those of the sound choice alone
    void ouvrirDecorDepuis(std::size_t premier);
    bool choixSonPret_ = false;
    bool progressionCreationPrete_ = false;
    bool progressionOuverturePrete_ = false;
    static inline bool differer_ = false;
    bool pagesPretes_ = false;
    bool preparationPostee_ = false;
    bool premiereImagePassee_ = false;
    std::vector<std::function<void()>> apresPremiereImage_;
    void executerApresPremiereImage();
    bool filmAccepte_ = false;      // fvideo opened as a movie
    bool autreSonAccepte_ = false;  // fson (BevelButton16) opened as a movie
    void majContinuer();
    void Layout();
    void CreateControls();
    void creerPageProgression(int page);  // 1 creation, 2 opening
    // fson into ftemp, the working AIFF (16-bit, 44.1 kHz, stereo), the bar following it from 0 and back at 0;
    // through `commencee` when its reading was begun ahead (from fson to ftemp in that format), and its writing
    // too when `calcul` is given, which its samples were handed to from the start (beginWriting).
    fw::MediaResult convertirSonProjet(fw::ProgressBar& barre, fw::SoundConversion* commencee = nullptr,
                                       projet::CalculWF* calcul = nullptr);
    static fw::SoundFormat formatSonProjet();
    void echecConversion(const fw::MediaResult& r);
    // The message of a failed conversion, by its kind.
    QString texteEchecConversion(const fw::MediaResult& r) const;

    std::vector<std::pair<QString, fw::Thread*>> threads_;
    int pasDisparition_ = 0;
    bool principaleLancee_ = false;  // the fade-out has started the main window's fade-in
    bool devant_ = false;            // and has put itself back in front of it
};
