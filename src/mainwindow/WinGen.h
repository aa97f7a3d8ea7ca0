#pragma once
// The main project window. The frame: its state, its opening (the project's sound becomes the clock of the
// system), its closing (settings written back, temporary files removed, the start window back), the view
// area and the time line with its row heads, and its resizing, which keeps the 4:3 sheets. The inspector and
// the tools are members of their own, created after the frame's controls.

#include "controls/SuperSlider.h"
#include "mainwindow/MiseAJour.h"
#include "mainwindow/Recherche.h"
#include "mainwindow/inspector/InspecteurFonction.h"
#include "mainwindow/inspector/InspecteurObjets.h"
#include "mainwindow/inspector/InspecteurPages.h"
#include "mainwindow/inspector/ManipulateursAnno.h"
#include "mainwindow/inspector/PagesTemps.h"
#include "mainwindow/inspector/ProprietesAnno.h"
#include "mainwindow/inspector/WinGenInspecteur.h"
#include "mainwindow/plan/CommitsPlan.h"
#include "mainwindow/WinGenPalette.h"
#include "mainwindow/WinGenRectangle.h"
#include "mainwindow/WinGenState.h"

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "framework/shapes/Group2D.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowTimer.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace projet {
struct ReglagesFenetre;
}
namespace fw {
class Picture;
}
namespace plan {
struct Memoire;
}
namespace scenario {
struct Memoire;
struct Edition;
}
namespace playback {
struct Navigation;
}
namespace clavier {
struct Commandes;
}

class WinGen : public fw::Window, public WinGenState {
    FW_IMPLICIT_INSTANCE(WinGen)
    void Layout();
    // The frame comes first, before any control is placed, so that every control is placed at the design size.
    bool cadrePret_ = (Layout(), true);

public:
    WinGen();
    ~WinGen() override;

    // One control of the frame's layout at the design size (window content coordinates). conteneur is the
    // containing control ("" for the window); page is the page of PagePanel4 counted from 1 (0: none);
    // suit lists the window edges followed ("LTRB" letters).
    enum class Genre { Panneau, Rectangle, Canvas, Slider, Defilement, Bouton };
    struct Ligne {
        int no;
        const char* nom;
        Genre genre;
        int left, top, width, height;
        const char* conteneur;
        int page;
        const char* suit;
        bool cache, desactive;
    };
    static std::span<const Ligne> disposition();

    // Where the opening puts the window on a screen of that size: left 0, top 100, width and height capped
    // at 1422 and 968 (height screen − 100 when the screen is at most 968 high), then kept within the
    // window's limits.
    static QRect placementOuverture(int largeurEcran, int hauteurEcran);
    // The smallest size of the content: below the design's 1024 x 692, so that on a 1024 x 768 screen the
    // window with its bars and a window manager's borders and title bar fits the free area. The slide's sheet
    // and the inspector's two lists give the room; the tallest inspector page (the file's) still shows whole
    // above the controls at the bottom.
    static constexpr int kLargeurMin = 1000;
    static constexpr int kHauteurMin = 656;

    // View area (creation step 1).
    fw::PagePanel PagePanel4{*this, "PagePanel4"};
    WinGenRectangle fondGris{*this, "fondGris"};
    WinGenRectangle fondBlanc{*this, "fondBlanc"};
    fw::Canvas cPlan{*this, "cPlan"};
    fw::Canvas cGraphique{*this, "cGraphique"};
    SuperSlider zoomGraphique{*this, "zoomGraphique"};
    fw::Canvas Canvas45{*this, "Canvas45"};
    fw::Canvas Canvas46{*this, "Canvas46"};
    fw::ScrollBar ScrollBar2{*this, "ScrollBar2"};
    WinGenRectangle fondGris1{*this, "fondGris1"};
    WinGenRectangle fondBlanc2{*this, "fondBlanc2"};
    fw::Canvas cSonagramme{*this, "cSonagramme"};
    // Row heads: lock switches, then display switches.
    fw::Canvas Canvas2{*this, "Canvas2"};
    fw::Canvas Canvas3{*this, "Canvas3"};
    fw::Canvas Canvas4{*this, "Canvas4"};
    fw::Canvas Canvas5{*this, "Canvas5"};
    fw::Canvas Canvas6{*this, "Canvas6"};
    fw::Canvas Canvas24{*this, "Canvas24"};
    fw::Canvas Canvas25{*this, "Canvas25"};
    fw::Canvas Canvas26{*this, "Canvas26"};
    fw::Canvas Canvas27{*this, "Canvas27"};
    fw::Canvas Canvas7{*this, "Canvas7"};
    // The time line.
    WinGenRectangle scenarioFond{*this, "scenarioFond"};
    fw::Canvas cScenario{*this, "cScenario"};
    fw::Canvas lcurseur{*this, "lcurseur"};
    // Later steps: scroll bar, slide zoom, row pictures and buttons, time-line zoom, zoom pictures.
    fw::ScrollBar ScrollBar1{*this, "ScrollBar1"};
    SuperSlider zoomDiapo{*this, "zoomDiapo"};
    fw::Canvas cFonction{*this, "cFonction"};
    fw::Canvas cAnno{*this, "cAnno"};
    fw::BevelButton BevelButton91{*this, "BevelButton91"};
    fw::BevelButton BevelButton92{*this, "BevelButton92"};
    fw::BevelButton BevelButton93{*this, "BevelButton93"};
    fw::BevelButton BevelButton94{*this, "BevelButton94"};
    fw::BevelButton BevelButton96{*this, "BevelButton96"};
    fw::BevelButton BevelButton104{*this, "BevelButton104"};
    SuperSlider zoomScenario{*this, "zoomScenario"};
    fw::Canvas Canvas40{*this, "Canvas40"};
    fw::Canvas Canvas41{*this, "Canvas41"};
    fw::Canvas Canvas42{*this, "Canvas42"};
    fw::Canvas Canvas43{*this, "Canvas43"};

    fw::WindowTimer apparition{*this, "apparition"};

    // The other areas, created after the frame's own controls: inspector pages, then tools and timers.
    WinGenInspecteur inspecteur{*this};
    // Inspector page 8, the selected function.
    InspecteurFonction inspecteurFonction{*this, inspecteur};
    // The cursor page, the project pictures page and the link-kind buttons.
    InspecteurObjets inspecteurObjets{*this, inspecteur};
    // The tab bars, switches, chart and function pages, section titles of the inspector.
    InspecteurPages inspecteurPages{*this, inspecteur};
    // The annotation inspector's handlers, bound by control name.
    ManipulateursAnno manipulateursAnno;
    // The slide, marker and cursor pages: their fillers' targets and handlers.
    PagesTemps pagesTemps{*this, inspecteur};
    // The rest of them: name label, note, link, position and size, line, time snapping, signs.
    ProprietesAnno proprietesAnno{*this};
    WinGenPalette palette{*this};
    // The toolbar search (its thread is the palette's tsearch) and the update check.
    Recherche recherche_{palette.tsearch};
    MiseAJour miseAJour_;

    // The window's closing (run by Close): palettes closed, splash with the clean-up text, settings written
    // back (info rows 52, 7, 8), temporary files, snapshots and unused pictures removed, model emptied,
    // database closed, App.WinGenOpen false, start window shown again after New or Open.
    void Event_Close();
    // Live step and final pass of a change of size: the 4:3 sheets and inspector page 1's lists.
    void Event_Resizing();
    void Event_Resized();
    void Event_Activate();
    void Event_Deactivate();
    void Event_Moved();

    // Fade-in tick: time line redrawn and window shown; the first tick that finds the window not yet opaque
    // makes it opaque at once, asks about an unclean end of the last run, restarts the time line's backdrop,
    // starts the update check (preference 13) and stops the timer.
    void apparition_Action();
    // The start window in front of this window, which a project made or opened is handed over to when it has
    // faded out (placed there by the chains, from the window's showing or the creation's hand-over): the view's
    // background work (the waveform pass, the time line's backdrop, the plan's frames drawn ahead) waits, so that
    // nothing comes between the ticks of that fade.
    void placerDerriereOuverture() { derriereOuverture_ = true; }
    // The pictures the window's build draws (the palette's icons, the inspector's backdrops), drawn ahead on the
    // workers: for a window about to be built, while the opening does other work.
    static void preparerImages();
    bool ouvertureDevant() const;
    // Still transparent behind the start window at the end of an opening: seen by nobody, its time line and plan
    // are first painted by the fade-in's refresh of the whole window.
    bool invisibleDerriereOuverture() const { return Opacity() <= 0.0 && ouvertureDevant(); }
    // Holds the running thread `t` of this window while ouvertureDevant().
    void attendreOuverture(fw::Thread& t) const;
    // The start window has gone: the plan's frames drawn ahead, held meanwhile, start a moment later
    // (apresPassation), with the heaps given back and the media libraries loading.
    void ouvertureFermee();
    // Fade-out tick: waveform thread stopped, video window closed, opacity lowered by 0.025; the first tick
    // that finds it at 0 or below closes the window.
    void disparition_Action();

    // View page change: the chart view disables the slide zoom, the tool palette and its arrows.
    void PagePanel4_Change();
    // Toolbar clicks by item name; the view drop-down's choices by the chosen entry's text.
    void tbWinGen1_Action(fw::ToolItem& item);
    void tbWinGen1_DropDownMenuAction(fw::ToolItem& item, fw::MenuItem& choisi);
    void tbWinGen1_Open();
    // The view drop-down at toolbar position 8, rebuilt whole (replace: the previous one goes first).
    void MAJMenuPlanGraphique(bool replace, bool withSona);

    // ---- The plan canvas's editing (plan/PlanEdition*.cpp). A press goes to one branch in a fixed order
    // (free-hand point, vertex of a shape under creation, Option-click vertex insertion, handles of the selected
    // bubble or Bezier curve, search guard, quick-cursor recording, hit testing of cursor box, post-its, media
    // items, functions and annotations, then the selection follow-up) and leaves what it grabbed for the drag;
    // the commit timers write the change once the button is up. While the project is locked nothing is taken.
    bool cPlan_MouseDown(int x, int y);
    void cPlan_MouseDrag(int x, int y);
    void cPlan_MouseUp(int x, int y);
    void cPlan_MouseMove(int x, int y);
    void cPlan_MouseExit();
    // The wheel zooms the current slide: the model and the view at once, the table by tenrZoom.
    bool cPlan_MouseWheel(int x, int y, int deltaX, int deltaY);
    void cPlan_Open();
    bool cPlan_DragOver(int x, int y, fw::DragItem& obj, int action);
    void cPlan_DropObject(fw::DragItem& obj, int action);
    // ---- The sonogram canvas's editing (sonogram/SonaEdition*.cpp): the plan's presses, hit tests, point
    // editing and drops on the sonogram's page, times following horizontal positions; the read-out of time,
    // frequency and pitch under the pointer. While the project is locked nothing is taken.
    bool cSonagramme_MouseDown(int x, int y);
    void cSonagramme_MouseDrag(int x, int y);
    void cSonagramme_MouseMove(int x, int y);
    void cSonagramme_MouseExit();
    void cSonagramme_Open();
    void cSonagramme_DropObject(fw::DragItem& obj, int action);


    // Inspector pages brought to the front for a selection (inspector/); filling their fields belongs to the
    // inspector's own pages.
    void AffproprAnnotations(int id);
    void AffproprFonctions(int id, bool flag);
    // The function palette opened on a stored function to edit it (functions/palette/): with true the function
    // the selected annotation carries, with false the selected function. Nothing when there is none.
    void affFonction(bool annotation);
    void AffProprCurseur(int id);
    void AffProprDiapo(int id);

    // The main window's own layouts of four function symbols (functions/SymbolesGen.cpp): every measure from
    // one size, text shapes in "Orvalune" (chord, degree) or "Arial" (series, set), bold. The set symbol follows
    // the project's set-theory switches as the model holds them (dict::interrupteursEnsemble).
    static fw::Group2DPtr objetAccord(const QString& chiffrage, int taille, int opacite, const fw::Variant& couleur,
                                      int largeur);
    static fw::Group2DPtr objetDegre(const QString& degre, const QString& lien, const QString& degre2, int taille,
                                     int opacite, const fw::Variant& couleur);
    static fw::Group2DPtr objetSerielle(int sens, int forme, int numero, int taille, int opacite,
                                        const fw::Variant& couleur);
    static fw::Group2DPtr objetSetTheory(const QString& nom, const QString& donnees, const QString& hauteurs,
                                         int taille, int opacite, const fw::Variant& couleur);
    // The label tab of a function (selection colour or grey), and the selection outline of a function box,
    // scaled by the inspector's size slider (SuperSlider11 / 15).
    static fw::Group2DPtr etiquetteFonctions(bool selectionnee);
    fw::Group2DPtr dessinFonctionselection(int largeur, int hauteur) const;
    void AffProprMultimedia(int id);
    // The layers of calques (tag: the id), a separator and "Modifier les calques" (inspector/InspecteurObjets).
    void remplirPopupCalques(fw::PopupMenu& m);
    // The tag of the row chosen in such a pop-up (the layer id, 0 for the separator); -1 when no row is chosen
    // or the last row opened the layer window.
    static int calqueChoisi(const fw::PopupMenu& m);
    void PopupMenu14_Change();
    // The link kind (0 or 1) of the selected annotation, from the link page's radio buttons.
    // The inspector's list of background pictures (ListBox3) refilled from images, the first one previewed.
    void listeImageDeFond();
    // Text metrics with the drawing context's font and size, and the extent of a w by h box rotated by `angle`
    // hundredths of a turn (width when `largeur`, else height).
    static double largeurTexte(const QString& texte, const QString& police, int taille);
    static double hauteurTexte(const QString& texte, const QString& police, int taille);
    static double pytha(int w, int h, double angle, bool largeur);

    // The commit timers of plan edits (palette/): each waits for the mouse button to be up, then writes what
    // the gesture changed in the model to its table with one undo snapshot, and stops. A gesture that changed
    // nothing writes nothing and takes no snapshot.
    void tenrAnno_Action();
    void tPostitDepla_Action();
    void tMultiDepla_Action();
    void tFonctionDeplaPlan_Action();
    void tCurseurDeplaPlan_Action();
    void tCurseurDeformPlan_Action();
    void tenrXY_Action();
    void tenrZoom_Action();
    // Writes at once what a commit timer still waits to write (a new press must not lose the last gesture).
    void validerDeplacementsPlan();
    // The objects the plan's and the sonogram's commits write, taken when their gesture armed them.
    commitsPlan::Armement armement;
    void zoomDiapo_ValueChanged();
    void brancherCommitsPlan();
    void brancherEntetePistes();
    // The mask transparency slider, and the timer that finishes its drag once the button is up.
    fw::WindowTimer tMasques{*this, "tMasques"};
    void SuperSlider10_ValueChanged();
    void tMasques_Action();
    // A repaint of the view shown, the sonogram's or the slide's.
    void repeindreVue();
    // Starts the commit timer of a dragged function, post-it or media item (tFonctionDeplaPlan, tPostitDepla,
    // tMultiDepla) for the object `id`: the tick commits that object, whatever is selected by then. A timer
    // started by setting its mode commits the selection of its kind.
    void armerCommit(fw::WindowTimer& minuteur, int id);

    // ---- The keyboard (palette/Clavier*.cpp). Every key of this window, the video window and the media window
    // goes to raccourcis with its key text; the key event itself always returns false.
    void raccourcis(const QString& touche);
    bool Event_KeyDown(const QString& touche);
    // A key let go in one of those windows: the undo step of a run of arrow moves once the last arrow is up.
    void toucheRelachee();
    // Another key's press, a command or a mouse press comes during a run of arrow moves: the run is its own step
    // first, and the arrows still down move nothing more until pressed again.
    void couperFleches();
    // A window that serves the main window (a palette, the floating library, the video window, the statistics,
    // a note): each time it shows it is the open main window's own, which the window manager keeps it over; it
    // leaves the keyboard where it is, and the keys pressed in it act on the main window (fw::Window::ServedWindow).
    static void servir(fw::Window& fenetre);
    // What the dispatcher reads and calls in the running program.
    clavier::Commandes commandesClavier();
    // Arrow moves written since the last undo step (taken when the last arrow is let go).
    bool flechesEnAttente = false;
    // The arrows' holds when that step was last taken and the undo position it made: a hold that goes on after
    // the step (a repeat read late, after the key had gone up) folds its moves into it.
    std::array<quint64, 4> tenuesFleches{};
    int pasFleches = -1;
    // The arrows' holds a key or a command cut off (0: none): they move nothing until their release.
    std::array<quint64, 4> flechesCoupees{};
    bool flecheCoupee(int code) const;

    // ---- The palette's buttons (palette/BoutonsPalette.cpp): stacking, alignment, eyedropper and paint bucket,
    // the colour swatches, the zoom and tempo resets and the scenario's side buttons.
    void BevelButton76_MouseDown();
    void BevelButton77_MouseDown();
    void alignementAction(int bouton);
    void BevelButton84_Action();
    void BevelButton85_Action();
    void BevelButton91_Action();
    void SmartColorWell_ColorChange(int numero);
    // The search field of the toolbar (after its last item).
    fw::SearchFieldItem* champRecherche() const { return champRecherche_; }
    // Raised with the release-notes address when the update check finds a newer version: shows WinMAJ with
    // the notes.
    std::function<void(const QString& notes)> nouvelleVersion;

    // Seconds as "mm:ss:cc" (5.0 -> "00:05:00", 75.5 -> "01:15:50").
    static QString timeDoubleString(double t);
    // "mm:ss:cc" as seconds; each part is read as a leading number cut to a whole one, nothing readable is 0.
    static double timeStringDouble(const QString& s);

    // The lock for editing put on the window (true) or taken off (false): the toolbar buttons at positions 4,
    // 5 and 9, the tool palette (its empty last page and no arrows while locked), the scenario's side buttons,
    // the file-information fields and the licence button; both password fields are emptied and the padlock
    // shows the state. The password field itself always takes typing.
    void VerrouillageFenetre(bool verrouille);
    // The toolbar positions the lock turns off (and keeps off while the view switch turns the others on).
    static constexpr std::array<int, 3> kPositionsVerrouillees{4, 5, 9};
    static bool positionVerrouillee(int position);
    // The padlock of the file-information page: locks the project with the typed password (confirmed), or
    // unlocks it when the typed password matches; any other click changes nothing.
    void Canvas44_MouseDown();
    // The waveform thread's end of pass: the toolbar's project buttons on, then the project's lock again.
    void finDessinWF();

    // The pictures the track rows' switches show: the lock switch of track k (0 markers, 1 functions,
    // 2 annotations, 3 cursors, 4 slides) by App.lockScenario, the display switch by App.eyeScenario,
    // App.eyeFct and App.eyeAnno (empty: nothing drawn, for an annotation mode out of 0 to 3).
    static QString imageVerrouPiste(int piste);
    static QString imageAffichagePiste(int piste);
    // The transport's faces: stop always, play or pause by whether the project plays (WinGen.lecture).
    void Canvas13_Paint(fw::Graphics& g);
    void Canvas14_Paint(fw::Graphics& g);
    // The background drawings (waveform, sonogram) held from a press on a canvas to its release, their progress
    // controls hidden meanwhile; only the threads whose flag says they work.
    void suspendreDessinsFond();
    void reprendreDessinsFond();
    // The status row at the bottom left (label, progress bar, the sonogram's cancel button), shared by the
    // waveform pass and the sonogram's run: up while either runs and is not held.
    void montrerStatutFond();
    // The plan scale in canvas pixels per slide unit: the slide zoom factor of zoomDiapo's value times
    // min(W / 1024, H / 768) of the plan canvas.
    // What the plan painter keeps between paints (read by tests and benchmarks).
    const plan::Memoire& memoirePlan() const { return *memoirePlan_; }
    // And what the time line's painter keeps (its ruler's labels among it).
    const scenario::Memoire& memoireScenario() const { return *memoireScenario_; }
    double facteurZoom() const;
    // The time line's backdrop thread killed and run again (the full-screen presentation's way out).
    void relancerMPictureCalcul();

    // The slide at the play time (playback/DiapoCourante.cpp): the table of slide starts reloaded from the
    // database, in time order, one entry more than slides; the slide at a time (the last one starting at or
    // before it, 0 before the first, unchanged without slides) made WinGen.diapo with the shown annotations and
    // functions rebuilt; the slide at the play position made current, and, when it changed or diapoFonction asks
    // for it, its zoom, start and end, colour and background picture set. None of them repaints.
    void aDiapoMAJ();
    // The slide `id` just added at `debut` put into that table at the place a reload gives it, without reading
    // every slide again (an import of thousands of pages added them one by one); the table is reloaded instead
    // where another slide starts at the same time or the table does not hold every other slide.
    void aDiapoAjoutee(int id, double debut);
    void calculDiapo(double t);
    // The slide at time t made current (diapo), its lists left as they are.
    void diapoAuTemps(double t);
    // The view's page now shown: slide `numero` on the plan, or sonogram page `numero`. The annotation, function,
    // post-it and media item chosen on another page are let go (the inspector follows): a key, Delete or a field
    // would act on what is not in sight, or on the new slide's object of the same id.
    void pageMontree(bool sonagramme, int numero);
    void MdiapoEnCours();
    // The current slide's background made again from its row (its picture moved or its zoom changed) and given
    // to the plan as its backdrop when the plan shows the slide's picture (the main window's plan in full
    // screen keeps its own); the picture masks of the slide are cut again from it.
    void enrImageFond();
    // After the model was read again from the base (an undo, a redo, an import, a copy put back): every kept
    // picture of the views dropped, the slide at the play position made current anew with its zoom, place and
    // background, and the inspector left on nothing that the selection no longer holds.
    void apresRechargement();
    // The inspector shows only what the next keystroke writes to: a page whose object the selection lost (an
    // annotation, function, cursor, multimedia item unselected, a slide gone) gives way to the plan's page, and
    // the slide page follows the current slide.
    void inspecteurSuitSelection();
    // Slide id made the current slide: the play head put at its start (when it lies elsewhere), and the views
    // that follow the current slide brought up to date.
    void allerADiapo(int id);
    // Quick-cursor assistant: for row n of ListBox2, the first other row of the same slide whose place is near
    // (10 units across, 30 up or down, bounds excluded): its index when it comes before n, -2 when after, -1
    // when none, when the list is empty or n is not above 0.
    int CurseurRapideListbox(int n) const;

    // The sonogram view (sonogram/). calculSonagramme: the page of time t (-1: the play position) prepared when
    // it is not the one shown: its number and dates, the annotations and functions shown, the sonogram
    // annotations and functions placed on it, the note pictures, and for the play position the canvas backdrop
    // and a repaint; `flag` repaints the canvas in any case. enrSonaFond: the page backgrounds are for a canvas
    // of w by h from now on. dessinSona_Run: the computation thread's body with its status controls.
    // affichageHauteur: the pitch name of a frequency. MAJPolySonaScenario: the selected polygon's box and times
    // from its points.
    void calculSonagramme(double t, bool flag);
    void enrSonaFond(int w, int h);
    void dessinSona_Run();
    QString affichageHauteur(int f) const;
    void MAJPolySonaScenario();
    // App.AffSonagramme on the window: the view switched to the sonogram (true) or the slides (false), with the
    // controls that have a meaning in each, the selection cleared and the annotation display mode saved on the
    // way in (once, however often the sonogram is asked for) and given back on the way out.
    void AffSonagramme(bool b);
    // The chart view left for the slides (the chart command again, the chart page's way back): the plan page
    // and its inspector page shown, App.graphique false. Charts entered from the sonogram leave its mode too,
    // so that what is edited is what is shown.
    void quitterGraphiques();
    // The slides shown, from the sonogram or the charts: the view drop-down's "Diapositives" and the display
    // menu's "Diapositive" alike.
    void vueDiapositives();
    // The one switch of the main view, whatever road asks for it (the view drop-down, the display menu, the
    // keys, the chart page's way back, the sonogram given up): the toolbar's buttons that serve in it, the
    // inspector's page, the chart mode and the sonogram mode, then etatCourant.
    enum class Vue { Diapositives, Sonagramme, Graphiques };
    void montrerVue(Vue v);
    // The error-report form, this window's own (the question after an unclean end, Aide > Envoyer).
    void afficherRapportErreur();
    // What every view reads, made anew for the play time: the current slide with its annotations and
    // functions, the cursor pair (the score cursor's box) and the play line, and the edit commands' state.
    void etatCourant();
    // The computation thread held (true) or let go on (false) while the user presses a canvas or plays: its
    // status controls hidden meanwhile. Nothing happens while no computation runs.
    // The playback timer (every 50 ms while the sound plays): in sonogram mode the page of the play position
    // prepared and the canvas repainted.
    void tCompteur_Action();
    // The sonogram canvas painted into g (its Paint event).
    void cSonagramme_Paint(fw::Graphics& g);
    // The current sonogram page (SonagrammeEnCours) in a new picture of largeur x hauteur for printing, the
    // preview and the exports, page units at `echelle` pixels, at time t: its tile stretched over the picture,
    // its annotations, function symbols and media, and the play head when CheckBox62 is checked; no editing
    // overlay. The caller made the page current and built the shapes for the size (dict::MAJAnnoFonctions).
    // The slide, its start and the zoom are not read (the sonogram's are 0 and 50). The picture is the caller's.
    std::shared_ptr<fw::Picture> dessinCSonagramme(double t, int diapo, double debut, double echelle, int largeur,
                                                   int hauteur, int zoom);
    // The slide `diapo` at time t in a new picture of largeur x hauteur, slide units at `echelle` pixels, with
    // the window's editing state as it stands (mainwindow/plan/RenduPlan.h). The picture is the caller's.
    std::shared_ptr<fw::Picture> dessinCPlan(double t, int diapo, double debut, double echelle, int largeur,
                                             int hauteur, int zoom);

    // ---- The chart view (charts/PeintureGraphique.cpp, VueGraphique.cpp): the canvas paints the chart that the
    // inspector's chart menu names, or the placeholder on a white page with none chosen. A zoom above 1 gives
    // the scroll bar page step 111 - zoom and keeps its value; zoom 1 scrolls back to 0 and disables it. Zoom,
    // scroll and the formal diagram's label choice repaint the canvas.
    void cGraphique_Paint(fw::Graphics& g);
    void zoomGraphique_ValueChanged();
    void ScrollBar2_ValueChanged();
    void PopupMenu15_Change();
    // A press on charts 2 to 6 seeks to the time under the pointer (playing or not) and shows the chart page;
    // on chart 1 or with none chosen it does nothing. Returns false: no drag follows.
    bool cGraphique_MouseDown(int x, int y);
    // Over chart 1 the point under the pointer is found and labelled; over the time charts the time under the
    // pointer goes to the status label.
    void cGraphique_MouseMove(int x, int y);
    void cGraphique_MouseExit();

    // True when the opening found no playable sound: the window closes itself at once and the start window
    // is back (the rest of the system needs SoundPlayer for as long as the window is open).
    bool ouvertureEchouee() const { return ouvertureEchouee_; }

    // ---- The annotations shown and the play line (playback/WinGenDiapo.cpp).
    // Repaints the plan when the annotations covering the play time changed while playing, or all went.
    void MannoEnCours();
    // The play line lcurseur at the play time on the time line, hidden outside the canvas.
    void positionCurseur();
    // The project's slide backgrounds (pictures whose fond is true), ordered by name, into listeImages (the slide
    // page's picture list).
    void biblioImage();

    // ---- Playback (playback/): the clock, the transport, the timers that make the views follow the play
    // head, the current marker and the navigation list.
    // The time text of the play counters (the same routine as timeDoubleString).
    static QString Affcompteur(double t);
    // -1: the play position in seconds; any other t: t in movie units (t x time scale). 0 without a movie.
    static double SoundPlayerPosition(double t);
    // The movie started (true) at the rate slider's rate, with the playback timers and the video player, the
    // background drawings held; or stopped (false), everything released, and at the end of the recording
    // everything brought back to the start.
    void SoundPlayerControle(bool demarrer);
    // The recording has played to its end: stopped and rewound as a stop at the end does.
    // The sound device was lost while playing: the transport pauses and the information line says so.
    void sortieSonPerdue();
    // Once the window shows: the movie's events are the window's, and the sound device's output is opened
    // so that the first play sounds at once (once the start window fading out in front of it has gone).
    void brancherFilm();
    // The play state or the play position changed: the toolbar's marker and the menus' enabling follow
    // (once, after the current event).
    void etatLectureChange();
    void finEnregistrement();
    // The cursor timer (every 40 ms while playing): current and next cursor, plan repaint, current marker,
    // page turning of the time line, play line. The annotation timer (every 100 ms): slide and plan.
    void tcurseur_Action();
    void tanno_Action();
    // The pictures of the slides next to the current one read ahead on the workers (MdiapoEnCours).
    void prevoirImagesVoisines();
    // While playing, the movie's call aimed at the start of the slide after the play time, so that the slide
    // changes at its start rather than at the counter's next tick; none past the last slide or while stopped.
    void viserDiapoSuivante();
    // That call: the slide at the play time made current and the plan repainted, the next start aimed at.
    void diapoSuivanteAtteinte();
    // The marker in force at the play time shown in the toolbar; an automatic one fires once per arrival.
    void affMarqueur();
    // The transport's buttons and sliders.
    bool Canvas13_MouseDown(int x, int y);
    void Canvas13_MouseUp(int x, int y);
    bool Canvas14_MouseDown(int x, int y);
    void Canvas14_MouseUp(int x, int y);
    void SuperSlider2_ValueChanged();
    void SuperSlider3_ValueChanged();
    void AquaButton48_Action();
    // The navigation list of inspector page 17 (Canvas34 with ScrollBar5).
    void Canvas34_Paint(fw::Graphics& g);
    bool Canvas34_MouseDown(int x, int y);
    bool Canvas34_MouseWheel(int x, int y, int deltaX, int deltaY);
    // Its keys: the arrows, Page Up and Page Down, Home and End move the choice over the headers and the open
    // category's rows; Return, Enter or Space does what a press on the chosen one does.
    void Canvas34_ListKey(fw::Canvas::ListKey k);
    // A press on category c's header opens it; one on row i of the open category moves the play position to its
    // time and brings every view along.
    void navigationOuvrir(int c);
    void navigationAller(int i);
    void ScrollBar5_ValueChanged();
    fw::Canvas& Canvas34();
    fw::ScrollBar& ScrollBar5();
    // What the list keeps between paints, its keyboard's choice among it.
    const playback::Navigation& navigation() const { return *navigation_; }

    // ---- The time line's picture (scenario/WinGenScenario.cpp).
    // The whole time line as a new picture, drawn as the canvas paints it; with modeExport the strip of a movie
    // frame, with the play head at tempsLecture over the whole sound. imageFormeOnde is accepted and not drawn.
    std::shared_ptr<fw::Picture> dessinCScenario(int largeur, int hauteur, double tempsLecture,
                                                 const std::shared_ptr<fw::Picture>& imageFormeOnde, bool modeExport);
    // A ruler label: minutes "'" seconds, each of at least two digits (1, 30 -> "01'30").
    static QString convertMinSec(int minutes, int secondes);

    // ---- The time line's drag geometry (scenario/ScenarioGeometrieGlisser.cpp), in canvas pixels at the zoom
    // and scroll in force, slides read from the database. A slide's start (0 for an id without row); its end, the
    // next slide more than 0.1 s later or the end of the sound; the left limit of its start, the latest end of
    // the previous slide's annotations (the previous slide's start without any, 5 s for the first slide).
    int tailleDebutDiapo(int id);
    int tailleFinDiapo(int id);
    int positionFinAnnosDiapo(int id);

    // ---- Editing on the time line (scenario/EditionScenario*.cpp). A press clears the drag state and arms at
    // most one kind of drag; a drag moves the grabbed thing in memory and arms its commit timer; the release
    // writes the finished gesture to its row with one undo snapshot (none for the time selection), and the
    // timer, polling every 100 ms until the button is up, is the fallback. A write that fails puts the model
    // back where the table is.
    void cScenario_MouseMove(int x, int y);
    void cScenario_MouseExit();
    void tEnrDiapoRedim_Action();
    void tMarqueurDepla_Action();
    void tCurseurDepla_Action();
    void TdebutFin_Action();
    void tannoScenarioDepla_Action();
    void tannoScenarioRedim_Action();
    void tfonctionScenarioDepla_Action();
    void tfonctionScenarioRedim_Action();
    // Writes at once what a time-line commit timer still waits to write (a new press must not lose a gesture).
    void validerDeplacementsScenario();
    // The marker page of the inspector brought to the front for a marker.
    void AffProprMarqueurs(int id);

    // ---- Display options of the inspector (inspector/WinGenAffichage.cpp).
    // The settings the opening restored, put into their controls under affBlock (which ends false).
    void appliquerReglagesFenetre(const projet::ReglagesFenetre& r);
    // The layers of the project into ListBox1 (their shown flags ticked), written back by nothing meanwhile.
    void updateListeCalque();
    // The interpolation button at toolbar position 6 made again with the picture of the state.
    void MAJBoutonInterpolation(bool active);
    // The project's file facts on inspector page 14 without writing them back: the dates as the opening shows
    // them, the author, and the duration line of App.dureeMax.
    void afficherInfoFichier(const QString& creation, const QString& modification, const QString& auteur);
    // The time line's ruler for a sound of `duree` seconds made ahead, off screen (its labels laid out, their
    // fonts found and glyphs made), so that the window's first frame only lays it down.
    void preparerRegle(double duree);

private:
    void CreateControls();
    void apresPassation();
    // The sound device's output opened for the movie's sound, ready for the first play.
    static void preparerSortieSon();
    void creerVue();
    void appliquer(const Ligne& l);
    void Event_Open();
    bool ouvrirSon();
    void placerFeuilles();
    void placerListesInspecteur();
    void placerFeuilleSonagramme();
    void ecrireInfosFermeture();
    void supprimerImagesInutilisees();
    bool CancelClose_(bool appQuitting);
    void cPlan_Paint(fw::Graphics& g);
    // The plan painter's memory between paints.
    void brancherPlan();
    // The sonogram canvas's events, its computation thread and its cancel button (sonogram/).
    void brancherSonagramme();
    // A drag over the sonogram and a release on it (sonogram/SonaSurvolRelache.cpp): the shown annotation and
    // function under a colour, the shown annotation under a function of kind 1, a guide's place; cleared when
    // the drag leaves without a drop. The release resumes the held background drawings and ends a free-hand
    // stroke as a drawing of the sonogram.
    bool cSonagramme_DragOver(int x, int y, fw::DragItem& obj, int action);
    void cSonagramme_DragExit();
    void cSonagramme_MouseUp(int x, int y);
    void brancherSonagrammeSurvol();
    void brancherSonagrammeEdition();
    void cScenario_Paint(fw::Graphics& g);
    // The time line's own events (scenario/): the wheel scrolls it while zoomed in; the press, the drag and
    // the release are the editing's (EditionScenario*.cpp).
    bool cScenario_MouseWheel(int x, int y, int deltaX, int deltaY);
    void cScenario_MouseDown(int x, int y);
    void cScenario_MouseDrag(int x, int y);
    void cScenario_MouseUp(int x, int y);
    void zoomScenario_ValueChanged();
    void ScrollBar1_ValueChanged();
    void tZoom_Action();
    // The full waveform scaled into mPictureBuffer for the zoom and scroll in force.
    void mPictureCalcul_Run();
    void brancherScenario();
    void brancherEditionScenario();
    // The play line's face (playback/).
    void lcurseur_Paint(fw::Graphics& g);
    void brancherOutils();
    // The names a screen reader reads for the controls that show only a picture (WinGenNomsLecteur.cpp).
    void nommerPourLecteur();
    void brancherInfoFichier();
    void brancherAffichage();
    // The model's and the commands' call points into this window, assigned at its opening and cleared when it
    // goes (WinGenModele.cpp).
    void brancherModele();
    void debrancherModele();
    // The playback controls' events and the navigation list (playback/).
    void brancherLecture();
    void brancherBoutonsScenario();
    // The pictures of the view area, the time line's row heads and the transport (their Paint and Open).
    void brancherImages();
    // The chart view's canvas, zoom slider, scroll bar and label choice.
    void brancherVueGraphique();
    void brancherPlanEdition();
    void brancherMinuteursPlan();
    // The palette's drag sources of new objects and guides, and the free-hand toggle (palette/).
    void brancherOutilsCreation();
    void brancherClavier();
    void brancherBoutonsPalette();
    std::shared_ptr<clavier::Commandes> commandesClavier_;
    std::array<int, 3> idsArmes_{};  // tFonctionDeplaPlan, tPostitDepla, tMultiDepla
    void dessinWF_Run();
    // The toolbar's buttons as the view shown serves them (boutonHorsDeLaVue), within the project's lock.
    void boutonsDeLaVue();
    // Whether the view shown keeps the toolbar's button at `position` off (the sonogram's and the charts' own ones).
    bool boutonHorsDeLaVue(int position) const;

    fw::SearchFieldItem* champRecherche_ = nullptr;
    bool fermetureParQuitter_ = false;
    bool ouvertureEchouee_ = false;
    bool derriereOuverture_ = false;
    // The sound device waits for the start window to have gone (apresPassation).
    bool sonApresPassation_ = false;
    std::unique_ptr<plan::Memoire> memoirePlan_;
    std::unique_ptr<scenario::Memoire> memoireScenario_;
    // The pictures' own shapes (the backdrop thread and the exports give way mid-pass, the canvas may paint then).
    std::unique_ptr<scenario::Memoire> memoireImageScenario_;
    bool memoireImageScenarioPrise_ = false;
    std::unique_ptr<scenario::Edition> editionScenario_;
    std::unique_ptr<plan::Memoire> memoireSonagramme_;
    std::unique_ptr<plan::Memoire> memoireImageSona_;
    // The plan renderer's own, and whether a call holds it (an export gives way mid-pass, a print may come).
    std::unique_ptr<plan::Memoire> memoireImagePlan_;
    bool memoireImagePlanPrise_ = false;
    std::unique_ptr<playback::Navigation> navigation_;
    bool sansSortieSignalee_ = false;  // the clock without audio device said so once
    bool etatLectureDemande_ = false;  // etatLectureChange waits for the end of the current event
    // The annotations MannoEnCours last recorded as visible, and its reading of them, in id order.
    std::vector<int> annoVisibles_, annoVisiblesLues_;
};
