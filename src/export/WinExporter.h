#pragma once
// The export window: a toolbar choosing the export kind (pictures, QuickTime movie, iPod movie, text, XML; the
// Flash and OpenMusic items are taken out when it opens), a page panel with one page of options per kind and a
// progress page (10), and one cooperative thread per export job. It exists once: created on first showing with
// every creation value, destroyed when closed, so the next showing starts afresh.
//
// Here the frame, every control with its creation values and the movie pages' own handling: the first-page
// texts (filled from info rows 56 to 60, a placeholder standing for no text), the quality labels, the
// first-page switches and the previews. PagesFilm.cpp draws the movies' first and last pages and their
// remaining-time text, PagesExport.cpp holds the page switch, the progress page's Cancel and the Flash options,
// DemarrageExport.cpp every Export button's start; the threads are started through exportation::taches()
// (TachesExport.h), and what they write belongs to the export jobs.

#include "controls/Toolbars.h"
#include "controls/SmartColorWell.h"
#include "export/Exportation.h"
#include "export/TachesExport.h"
#include "model/Impression.h"

#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Separator.h"
#include "framework/ui/Slider.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <span>

namespace fw {
class Graphics;
class Movie;
class Picture;
}  // namespace fw

class WinExporter : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinExporter)
public:
    WinExporter();
    ~WinExporter() override;

    static constexpr int kLargeur = 625;

    // One control of the layout (WinExporterDisposition.cpp), in placing order: on page `page` of PagePanel2, or
    // inside the group box `groupe`. Its text (from the lookup, else `litteral`) is a label's text, a pop-up
    // menu's rows one per line, a check box's, button's or group box's caption; `valeur` is a label's alignment
    // (2 centred), the row a pop-up menu shows, 1 for a ticked check box or the default button.
    enum class Genre { Autre, Label, Popup, Case, Bouton, Groupe };
    struct Ligne {
        const char* nom;
        Genre genre;
        int page;
        const char* groupe;
        int left, top, width, height;
        QString (*texte)();
        const char16_t* litteral;
        int valeur;
    };
    static std::span<const Ligne> disposition();

    // ---- Properties.
    std::optional<fw::FolderItem> f;        // destination of the last save dialog, none after a cancelled one
    std::shared_ptr<fw::Movie> mAAC;        // the project's sound in AAC
    QStringList texte{QString(), QString(), QString()};  // the package's name cut at every "."
    bool annulation = false;                // the user cancelled the running export
    bool choixExportQT = false;             // after the AAC conversion: QuickTime (true) or iPod movie

    // One first-page field: its info row, the placeholder standing for no text, its Paste focus code, the
    // preview it repaints, and whether its placeholder counts as no text for the colour too (the titles).
    struct ChampPage1 {
        const char* nom;
        int ligneInfo;
        QString (*repere)();
        int focus;
        bool quicktime;
        bool titre;
    };
    static const std::array<ChampPage1, 10>& champsPage1();
    // Whether a first-page field holds text of its own (its whole text is not its placeholder).
    static bool aTexte(const fw::EditField& champ, const ChampPage1& c);

    // The first page drawn from a movie page's five fields into g at a width and height: white, then the lines
    // that hold text, centred on one axis, each advance taken before a line drawn. avancesFixes: the preview's
    // 20 and 40 pixels; otherwise W / 17 and 2 W / 17 of the frame, made whole after each step.
    void dessinerPage1(fw::Graphics& g, bool quicktime, int largeur, int hauteur, bool avancesFixes) const;
    // The movie's first page at its frame size, from the QuickTime page's fields (dessinPage1) or the iPod
    // page's (dessinPage1B): a new 32-bit picture.
    std::shared_ptr<fw::Picture> dessinPage1(int largeur, int hauteur) const;
    std::shared_ptr<fw::Picture> dessinPage1B(int largeur, int hauteur) const;
    // The last frame of every finished movie: white, our badge at half its size in the middle, the address of
    // the program's web pages (adresses.ini) underlined at 0.8 of the height. A new 32-bit picture.
    static std::shared_ptr<fw::Picture> dessinPageFin(int largeur, int hauteur);
    // The badge, read once from the resources; null while it cannot be read (each call tries again).
    static std::shared_ptr<fw::Picture> badgeFin();
    // Seconds as minutes and seconds, "02'05": both at least two digits, no hours (6000 gives "100'00"). A
    // count below zero gives "00'00".
    static QString timeIntegerString(int secondes);

    // The thread of a name (exportQT ... exportOpenMusic), nullptr for another.
    fw::Thread* thread(const QString& nom);

    // ---- Controls.
    fw::PagePanel PagePanel2{*this, "PagePanel2"};
    // Page 0, pictures.
    fw::StaticText StaticText5{*this, "StaticText5"};
    fw::PopupMenu PopupMenu5{*this, "PopupMenu5"};
    fw::StaticText StaticText11{*this, "StaticText11"};
    fw::PopupMenu PopupMenu4{*this, "PopupMenu4"};
    fw::CheckBox CheckBox5{*this, "CheckBox5"};
    fw::Separator Separator1{*this, "Separator1"};
    fw::PushButton PushButton9{*this, "PushButton9"};
    fw::PushButton PushButton8{*this, "PushButton8"};
    // Page 1, QuickTime movie.
    fw::StaticText StaticText13{*this, "StaticText13"};
    fw::PopupMenu PopupMenu7{*this, "PopupMenu7"};
    fw::StaticText StaticText12{*this, "StaticText12"};
    fw::PopupMenu PopupMenu6{*this, "PopupMenu6"};
    fw::CheckBox CheckBox7{*this, "CheckBox7"};
    fw::CheckBox CheckBox6{*this, "CheckBox6"};
    fw::StaticText StaticText14{*this, "StaticText14"};
    fw::Slider Slider2{*this, "Slider2"};
    fw::CheckBox CheckBox8{*this, "CheckBox8"};
    fw::GroupBox GroupBox5{*this, "GroupBox5"};
    fw::Canvas Canvas6{*this, "Canvas6"};
    fw::EditField EditField9{*this, "EditField9"};
    fw::EditField EditField10{*this, "EditField10"};
    fw::EditField EditField6{*this, "EditField6"};
    fw::EditField EditField7{*this, "EditField7"};
    fw::EditField EditField8{*this, "EditField8"};
    fw::Separator Separator2{*this, "Separator2"};
    fw::PushButton PushButton11{*this, "PushButton11"};
    fw::PushButton PushButton10{*this, "PushButton10"};
    // Page 2, iPod movie.
    fw::StaticText StaticText17{*this, "StaticText17"};
    fw::StaticText StaticText19{*this, "StaticText19"};
    fw::StaticText StaticText16{*this, "StaticText16"};
    fw::StaticText StaticText18{*this, "StaticText18"};
    fw::StaticText StaticText15{*this, "StaticText15"};
    fw::Slider Slider3{*this, "Slider3"};
    fw::GroupBox GroupBox6{*this, "GroupBox6"};
    fw::CheckBox CheckBox11{*this, "CheckBox11"};
    fw::Canvas Canvas7{*this, "Canvas7"};
    fw::EditField EditField13{*this, "EditField13"};
    fw::EditField EditField14{*this, "EditField14"};
    fw::EditField EditField15{*this, "EditField15"};
    fw::EditField EditField11{*this, "EditField11"};
    fw::EditField EditField12{*this, "EditField12"};
    fw::Separator Separator3{*this, "Separator3"};
    fw::PushButton PushButton13{*this, "PushButton13"};
    fw::PushButton PushButton12{*this, "PushButton12"};
    // Page 3, delimited text.
    fw::StaticText StaticText28{*this, "StaticText28"};
    Exportation ListBoxTXT{*this, "ListBoxTXT"};
    fw::StaticText StaticText20{*this, "StaticText20"};
    fw::PopupMenu PopupMenu8{*this, "PopupMenu8"};
    fw::Separator Separator4{*this, "Separator4"};
    fw::PushButton PushButton18{*this, "PushButton18"};
    fw::PushButton PushButton14{*this, "PushButton14"};
    // Page 4, Flash presentation folder.
    fw::StaticText StaticText21{*this, "StaticText21"};
    fw::PopupMenu PopupMenu9{*this, "PopupMenu9"};
    fw::StaticText StaticText22{*this, "StaticText22"};
    fw::PopupMenu PopupMenu10{*this, "PopupMenu10"};
    fw::GroupBox GroupBox7{*this, "GroupBox7"};
    fw::CheckBox CheckBox1{*this, "CheckBox1"};
    fw::CheckBox CheckBox50{*this, "CheckBox50"};
    fw::CheckBox CheckBox52{*this, "CheckBox52"};
    fw::CheckBox CheckBox55{*this, "CheckBox55"};
    fw::Separator Separator7{*this, "Separator7"};
    fw::CheckBox CheckBox2{*this, "CheckBox2"};
    fw::CheckBox CheckBox51{*this, "CheckBox51"};
    fw::CheckBox CheckBox53{*this, "CheckBox53"};
    fw::CheckBox CheckBox54{*this, "CheckBox54"};
    fw::GroupBox GroupBox1{*this, "GroupBox1"};
    SmartColorWell SmartColorWell1{*this, "SmartColorWell1"};
    fw::StaticText StaticText23{*this, "StaticText23"};
    fw::StaticText StaticText24{*this, "StaticText24"};
    fw::PopupMenu PopupMenu11{*this, "PopupMenu11"};
    fw::StaticText StaticText25{*this, "StaticText25"};
    fw::PopupMenu PopupMenu12{*this, "PopupMenu12"};
    fw::Separator Separator6{*this, "Separator6"};
    fw::PushButton PushButton20{*this, "PushButton20"};
    fw::PushButton PushButton16{*this, "PushButton16"};
    // Page 5, XML.
    fw::StaticText StaticText26{*this, "StaticText26"};
    Exportation ListboxXML{*this, "ListboxXML"};
    fw::Separator Separator8{*this, "Separator8"};
    fw::PushButton PushButton21{*this, "PushButton21"};
    fw::PushButton PushButton22{*this, "PushButton22"};
    // Page 6, OpenMusic lists.
    fw::StaticText StaticText27{*this, "StaticText27"};
    Exportation ListboxOM{*this, "ListboxOM"};
    fw::Separator Separator9{*this, "Separator9"};
    fw::PushButton PushButton24{*this, "PushButton24"};
    fw::PushButton PushButton23{*this, "PushButton23"};
    // Page 10, progress.
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::ProgressBar ProgressBar1{*this, "ProgressBar1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::StaticText StaticText3{*this, "StaticText3"};
    fw::PushButton PushButton19{*this, "PushButton19"};

    tbExporter tbExporter1;

    // ---- Handlers.
    void Event_Open();
    void tbExporter1_Open();
    void tbExporter1_Action(fw::ToolItem& item);
    // The page of a toolbar item, by the item's name, and the window at that page's size; the items' pressed
    // states are the user's.
    void allerALaPage(const QString& item);
    // The window height of each kind page (PagePanel2 values 0 to 6); the width is always kLargeur.
    static int hauteurPage(int page);
    // The progress page, value 10, and the window's size while it shows.
    static constexpr int kPageProgression = 10;
    static constexpr int kLargeurProgression = 526;
    static constexpr int kHauteurProgression = 174;
    // The label of a quality slider: "Qualité vidéo : <value>".
    static QString texteQualite(int valeur);
    void Slider_ValueChanged(bool quicktime);
    void CheckBoxPage1_Action(bool quicktime);
    void champ_Open(const ChampPage1& c);
    void champ_GotFocus(const ChampPage1& c);
    void champ_LostFocus(const ChampPage1& c);
    void champ_TextChange(const ChampPage1& c);

    // Export buttons: pictures, QuickTime, iPod, text, Flash, XML, OpenMusic.
    void PushButton9_Action();
    void PushButton11_Action();
    void PushButton13_Action();
    void PushButton18_Action();
    void PushButton20_Action();
    void PushButton21_Action();
    void PushButton24_Action();
    // The Cancel buttons of the kind pages close the window.
    void fermerSansExporter();
    // The progress page's Cancel, and the window system's close while that page shows: the running export is
    // asked to stop, the toolbar shows again.
    void PushButton19_Action();
    // The Flash page's two masters.
    void CheckBox1_Action();
    void CheckBox2_Action();

    // The XML page's thread: the document of the ticked keys into f, then the window closed; a file that
    // cannot be created or written, or a select that fails, stops it with the user told and the window kept.
    void exportXML_Run();

    // The thread control of a kind.
    fw::Thread& threadExport(exportation::Tache t);
    const fw::Thread& threadExport(exportation::Tache t) const;
    // Called by a thread as it ends. The end of a picture, movie or Flash export: guides and preferences 4 and
    // 15 back, the end notice when it was not cancelled and the program is behind, the window closed while
    // the progress page shows. The end of a data export closes the window.
    void finExport(exportation::Tache t);
    // A thread stopped by the window's going (its close box over a data page, the program's end): guides and
    // preferences 4 and 15 back, nothing else (the window is on its way out).
    void finInterrompue();
    // Called once a thread's run is over: a data page's buttons work again.
    void tacheTerminee(exportation::Tache t);
    // The sound conversion's end: the movie thread that choixExportQT names, or, when it failed, no movie:
    // the display back, the reason told once, the window back on its movie page.
    void conversionAACTerminee(bool reussie, const QString& raison);

private:
    void CreateControls();
    // Places and sets up the control of one row.
    void appliquer(const Ligne& l);
    void brancher();
    fw::EditField& champ(const ChampPage1& c) const;
    // Leaves the Edit menu's Paste without a first-page field to reach once the window goes.
    void oublierFocus();
    // The part shared by the picture, movie and Flash starts before their dialog, and its undoing.
    void preparerAffichage();
    void remettreAffichage();
    // The destination from a save dialog opening on the desktop; none when cancelled.
    std::optional<fw::FolderItem> demanderDestination(const QString& invite, const QString& nom, const QString& titre);
    // The progress page at its size, the toolbar hidden.
    void montrerProgression();
    // The chosen folder made (or already there); otherwise the user is told and the display put back.
    bool creerDossier(const QString& lieu);
    void demarrerDansDossier(const QString& invite, const QString& lieu, exportation::Tache t);
    void demarrerDonnees(exportation::Tache t, const QString& suffixe, bool nomEntier);
    // The data pages' Export and Cancel buttons, held while a data thread writes.
    void boutonsDonnees(bool actifs);
    void demarrerFilm(bool quicktime);
    projet::PreferencesRendu preferencesCoupees_;
    bool affichageCoupe_ = false;
    // While finExport closes the window from the export's thread.
    bool finEnCours_ = false;

public:
    // The twelve export threads, at their priorities. Last, so that a thread still running stops before the
    // controls it reads go.
    fw::Thread exportQT, exportIMG, exportAudio, exportIpod, exportDataTXT, exportSonaIMG, exportAudioSona,
        exportQTSona, exportIpodSona, exportFlash, exportXML, exportOpenMusic;
};
