#pragma once
// The picture import window: a toolbar choosing the source (one picture, a folder of pictures, a picture of
// the iPhoto library, the pages of a PDF document), one page per source with its chooser, options, preview,
// start and cancel buttons, and a fifth page showing the progress of the running import. It exists once:
// created on first showing with every design value, destroyed when closed, so the next showing starts afresh.
//
// Here the frame, the controls, the page switch, the option handlers, the start and cancel buttons.
// WinImageApercus.cpp holds the choosers and the previews, WinImageImport.cpp the four import threads (on
// importImages::Importation), WinImageIPhoto.cpp the library reader and the album list.
//
// While an import runs the window shows only its progress page (450 by 100, no toolbar) and refuses to close;
// its "Annuler", and the window system's close, stop the run after the picture in hand, keeping what was stored. A run that fails takes the
// whole import back and says why.

#include "controls/Toolbars.h"
#include "import/BibliothequeIPhoto.h"
#include "import/ImportImages.h"

#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <memory>
#include <optional>
#include <vector>

namespace fw {
class Graphics;
class PdfDocument;
}  // namespace fw

class WinImage : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinImage)
public:
    WinImage();
    ~WinImage() override;

    // ---- Properties.
    int type = 0;                            // 1 a file (picture, PDF, iPhoto picture), 2 a folder
    fw::FolderItem f;                        // the chosen source; empty: none
    int num = 1;                             // item of the folder (page 2), page of the PDF (page 4) previewed
    std::shared_ptr<fw::PdfDocument> pdf;    // the document opened by the PDF chooser
    std::optional<BibliothequeIPhoto> TheLib;  // the library read by the page switch to the iPhoto page
    // Album a's picture keys in its order, by album position (no bound on either); morceauxNbr(a) the last
    // position, -1 for an album with no picture (or no key list).
    std::vector<std::vector<long long>> morceaux;
    std::vector<int> morceauxNbr;

    // ---- Handlers.
    void tbImage1_Action(fw::ToolItem& item);
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton8_Action();
    void Canvas1_Paint(fw::Graphics& g);
    void Canvas2_Paint(fw::Graphics& g);
    void Canvas3_Paint(fw::Graphics& g);
    void Canvas4_Paint(fw::Graphics& g);
    void List1_ExpandRow(int row);
    void List1_Change();
    // The iPhoto library: read (nothing when it cannot be, after saying why), then listed into List1.
    std::optional<BibliothequeIPhoto> LoadPictureDictionary();
    void ShowPlaylists();

    // The four runs.
    void timportIMG_Run();
    void timportIMGS_Run();
    void timportiphoto_Run();
    void tImportPDF_Run();
    // Whether an import runs (the window then refuses to close).
    bool enImport() const { return enImport_; }

    // The folder's items as the folder page previews and imports them: one listing, sorted by name.
    static std::vector<fw::FolderItem> listerDossier(const fw::FolderItem& dossier);

    // ---- Controls, each page's group boxes before what they hold.
    tbImage tbImage1;
    fw::PagePanel PagePanel1{*this, "PagePanel1"};

    // Page 1: one picture.
    fw::GroupBox GroupBox1{*this, "GroupBox1"};
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::RadioButton RadioButton1{*this, "RadioButton1"};
    fw::RadioButton RadioButton2{*this, "RadioButton2"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::EditField EditField1{*this, "EditField1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::EditField EditField2{*this, "EditField2"};
    fw::GroupBox GroupBox3{*this, "GroupBox3"};
    fw::CheckBox CheckBox1{*this, "CheckBox1"};
    fw::CheckBox CheckBox2{*this, "CheckBox2"};
    fw::GroupBox GroupBox4{*this, "GroupBox4"};
    fw::Canvas Canvas1{*this, "Canvas1"};
    fw::PushButton PushButton3{*this, "PushButton3"};
    fw::PushButton PushButton4{*this, "PushButton4"};

    // Page 2: the pictures of a folder.
    fw::GroupBox GroupBox2{*this, "GroupBox2"};
    fw::PushButton PushButton2{*this, "PushButton2"};
    fw::StaticText StaticText4{*this, "StaticText4"};
    fw::GroupBox GroupBox8{*this, "GroupBox8"};
    fw::CheckBox CheckBox3{*this, "CheckBox3"};
    fw::CheckBox CheckBox4{*this, "CheckBox4"};
    fw::GroupBox GroupBox9{*this, "GroupBox9"};
    fw::Canvas Canvas3{*this, "Canvas3"};
    fw::BevelButton BevelButton3{*this, "BevelButton3"};
    fw::BevelButton BevelButton4{*this, "BevelButton4"};
    fw::PushButton PushButton10{*this, "PushButton10"};
    fw::PushButton PushButton9{*this, "PushButton9"};

    // Page 3: a picture of the iPhoto library.
    fw::GroupBox GroupBox7{*this, "GroupBox7"};
    fw::ListBox List1{*this, "List1"};
    fw::GroupBox GroupBox11{*this, "GroupBox11"};
    fw::RadioButton RadioButton5{*this, "RadioButton5"};
    fw::RadioButton RadioButton6{*this, "RadioButton6"};
    fw::StaticText StaticText7{*this, "StaticText7"};
    fw::EditField EditField3{*this, "EditField3"};
    fw::StaticText StaticText3{*this, "StaticText3"};
    fw::EditField EditField4{*this, "EditField4"};
    fw::GroupBox GroupBox10{*this, "GroupBox10"};
    fw::CheckBox CheckBox5{*this, "CheckBox5"};
    fw::CheckBox CheckBox6{*this, "CheckBox6"};
    fw::GroupBox GroupBox6{*this, "GroupBox6"};
    fw::Canvas Canvas2{*this, "Canvas2"};
    fw::PushButton PushButton6{*this, "PushButton6"};
    fw::PushButton PushButton7{*this, "PushButton7"};

    // Page 4: the pages of a PDF document.
    fw::GroupBox GroupBox5{*this, "GroupBox5"};
    fw::PushButton PushButton8{*this, "PushButton8"};
    fw::RadioButton RadioButton3{*this, "RadioButton3"};
    fw::RadioButton RadioButton4{*this, "RadioButton4"};
    fw::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    fw::StaticText StaticText6{*this, "StaticText6"};
    fw::PopupMenu PopupMenu2{*this, "PopupMenu2"};
    fw::GroupBox GroupBox12{*this, "GroupBox12"};
    fw::CheckBox CheckBox7{*this, "CheckBox7"};
    fw::CheckBox CheckBox8{*this, "CheckBox8"};
    fw::GroupBox GroupBox13{*this, "GroupBox13"};
    fw::Canvas Canvas4{*this, "Canvas4"};
    fw::BevelButton BevelButton5{*this, "BevelButton5"};
    fw::BevelButton BevelButton6{*this, "BevelButton6"};
    fw::PushButton PushButton12{*this, "PushButton12"};
    fw::PushButton PushButton11{*this, "PushButton11"};

    // Page 5: progress, with the button that stops the run.
    fw::ProgressBar ProgressBar1{*this, "ProgressBar1"};
    fw::StaticText StaticText5{*this, "StaticText5"};
    fw::PushButton PushButton13{*this, "PushButton13"};

    fw::Thread timportIMG, timportIMGS, timportiphoto, tImportPDF;

private:
    // The run's frame: the progress page, then `corps` on an opened import; the import kept (with a message
    // when it was stopped) or, when `corps` or the end fails, taken back with a message naming `source`; then
    // the window closes.
    void importer(const fw::FolderItem& source, const std::function<bool(importImages::Importation&)>& corps);
    void demarrer(fw::Thread& t);
    // The stop button's: the run ends after the picture in hand, keeping what was stored.
    void arreter();
    // Whether a cut into the grid the fields give may run: a grid of more than a few hundred pieces is asked
    // about, with its count, before the run.
    bool grilleAcceptee(const fw::RadioButton& decoupee, const fw::EditField& colonnes, const fw::EditField& lignes);
    // The run of page 1 or 3 on that page's controls.
    void importerImage(fw::RadioButton& telQuel, fw::RadioButton& decoupee, fw::EditField& colonnes,
                       fw::EditField& lignes, fw::CheckBox& placer, fw::CheckBox& seconde);
    // One picture of a file (page 1 or 3): whole, or cut into colonnes by lignes.
    bool importerUne(importImages::Importation& imp, bool decouper, const QString& colonnes, const QString& lignes,
                     bool placer, bool seconde);
    void progression(int n, int total);
    // The pictures the run kept placed as a series, in the order they were stored.
    bool placerEnSerie(importImages::Importation& imp, bool placer, bool existantes);
    // The question on PDF pages drawn while the reader complained, naming the document and the pages: leave
    // them out (offered when `autres`, other pages having been stored), import them as drawn, or import nothing.
    enum class ChoixPages { Sans, TellesQuelles, Aucune };
    ChoixPages demanderPagesAbimees(const std::vector<int>& pages, bool autres);
    // The folder listing the preview of page 2 works on (made again when f changes).
    const std::vector<fw::FolderItem>& listing();

    bool enImport_ = false;
    bool arret_ = false;
    // What the run has to do, in pages of a PDF or pictures: said when the program's end stops it.
    int aImporter_ = 0;
    bool enPages_ = false;
    // The files of a folder import that were left out, with why: named once the import is kept.
    std::vector<std::pair<QString, QString>> ignores_;
    std::vector<fw::FolderItem> listing_;
    fw::FolderItem listingDe_;
};
