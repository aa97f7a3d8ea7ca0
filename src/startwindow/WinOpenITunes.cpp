/*
 * Runs the page where the user picks a track from the music library and hands its file to project
 * creation. BevelButton7 loads the library into TheLib, fills List1 with a folder row per playlist
 * and shows the page; expanding a folder adds its tracks, each tagged with its location. Selecting
 * a track sets WinOpen's fson and enables the hand-over buttons if the file exists, and pressing
 * one goes through remettre, which starts the creation.
 */
#include "startwindow/WinOpenITunes.h"

#include "startwindow/WinOpen.h"

#include "stores/AppState.h"
#include "framework/ui/Dialogs.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinOpen.h"

#include <initializer_list>

namespace {

struct Place {
    int left, top, width, height;
};
constexpr Place kStaticText21{249, 112, 324, 20};
constexpr Place kList1{249, 142, 331, 205};
constexpr Place kBevelButton10{249, 358, 89, 22};
constexpr Place kBevelButton8{353, 358, 82, 22};
constexpr Place kBevelButton9{451, 358, 129, 22};
// Used as the parent page of the controls, the page shown after a load and the page a failed
// conversion returns to, so all three stay in step.
constexpr int kPage = 4;

void placer(fw::Control& c, const Place& p) { c.setBounds(p.left, p.top, p.width, p.height); }

void bouton(fw::BevelButton& b, const QString& caption, const Place& p)
{
    b.setCaption(caption);
    b.setTextSize(11);
    b.setCaptionAlign(3);
    placer(b, p);
}

}  // namespace

WinOpenITunes::WinOpenITunes(WinOpen& w)
    : StaticText21(w, QStringLiteral("StaticText21")),
      BevelButton10(w, QStringLiteral("BevelButton10")),
      BevelButton8(w, QStringLiteral("BevelButton8")),
      BevelButton9(w, QStringLiteral("BevelButton9")),
      w_(w)
{
    // List1 is absent here because it does not exist yet; creerListe gives it the same parent.
    for (fw::Control* c : std::initializer_list<fw::Control*>{&StaticText21, &BevelButton10, &BevelButton8,
                                                               &BevelButton9})
        c->setParent(&w.PagePanel1, kPage);
    BevelButton8.setEnabled(false);
    BevelButton9.setEnabled(false);
    // Placed once the window has laid out PagePanel1, since a contained control moves with its panel; with
    // the window's other pages when they wait (WinOpen::preparerPages).
    StaticText21.Open = [this] {
        if (w_.pagesPretes()) Layout();
    };
    // This button belongs to WinOpen, not to this page: it is the way in.
    w.BevelButton7.Action = [this] { BevelButton7_Action(); };
    BevelButton8.Action = [this] { BevelButton8_Action(); };
    BevelButton9.Action = [this] { BevelButton9_Action(); };
    BevelButton10.Action = [this] { BevelButton10_Action(); };
}

void WinOpenITunes::creerListe()
{
    if (list1_) return;
    list1_ = std::make_unique<fw::ListBox>(w_, QStringLiteral("List1"));
    list1_->setParent(&w_.PagePanel1, kPage);
    list1_->ExpandRow = [this](int row) { List1_ExpandRow(row); };
    list1_->Change = [this] { List1_Change(); };
}

// creerListe returns at once when the list exists, so the dereference never meets a null list1_
// and the rows are kept.
fw::ListBox& WinOpenITunes::List1()
{
    w_.preparerPages();
    creerListe();
    return *list1_;
}

void WinOpenITunes::Layout()
{
    StaticText21.setText(tradWinOpen::TitunesImport());
    StaticText21.setTextSize(11);
    StaticText21.setBold(true);
    placer(StaticText21, kStaticText21);

    List1().setColumnCount(1);
    List1().setHasHeading(false);
    List1().setSelectionType(fw::ListBox::SelectionSingle);
    List1().setTextSize(11);
    placer(List1(), kList1);

    bouton(BevelButton10, tradGeneral::Tannuler(), kBevelButton10);
    bouton(BevelButton8, tradGeneral::Timporter(), kBevelButton8);
    bouton(BevelButton9, tradWinOpen::Tlire(), kBevelButton9);
}

void WinOpenITunes::BevelButton7_Action()
{
    // Cleared before the read: after a failed one the list is empty, although TheLib keeps its
    // earlier content, and the page does not change.
    List1().DeleteAllRows();
    if (!LoadMusicDictionary()) {
        fw::MsgBox(tradErreurs::TchargementImpossible().arg(ITunesLibrary::fileName()), 16);
        return;
    }
    ShowPlaylists();
    w_.PagePanel1.setValue(kPage);
}

bool WinOpenITunes::LoadMusicDictionary()
{
    const QString introuvable = tradErreurs::TitunesIntrouvable();
    switch (TheLib.load(ITunesLibrary::musicFolder())) {
    case ITunesLibrary::Result::Ok: return true;
    case ITunesLibrary::Result::NoFolder:
        etat().messageAlert(introuvable, QStringLiteral("(WinOpen.LoadMusicDictionary:2)"), 0);
        return false;
    case ITunesLibrary::Result::NoFile:
        etat().messageAlert(introuvable, QStringLiteral("(WinOpen.LoadMusicDictionary:1)"), 0);
        return false;
    // No alert here, so the caller's message box is the only one; a missing folder or file gets
    // both.
    case ITunesLibrary::Result::NotALibrary: return false;
    }
    return false;
}

void WinOpenITunes::ShowPlaylists()
{
    // Folder rows must keep the order of TheLib.playlists(), because List1_ExpandRow finds a
    // playlist by its rank.
    for (const ITunesLibrary::Playlist& p : TheLib.playlists()) List1().AddFolder(p.name);
}

void WinOpenITunes::List1_ExpandRow(int row)
{
    // The playlist's number is the folder row's rank among the folder rows (top-level rows).
    int p = 0;
    // With folder 0 expanded into tracks at rows 1 to 3, the second folder is row 4: only row 0
    // counts before it, so p is 1.
    for (int r = 0; r < row; ++r)
        if (List1().RowDepth(r) == 0) ++p;
    for (const ITunesTrack& t : TheLib.tracks(p)) {
        List1().AddRow(t.name);
        List1().setCellTag(List1().LastIndex(), 0, fw::Variant(t.location));
    }
}

std::optional<fw::FolderItem> WinOpenITunes::fichierChoisi() const
{
    // Reads list1_ directly, since List1() would prepare the waiting pages and is not const.
    if (!list1_) return std::nullopt;
    const int row = list1_->ListIndex();
    if (row < 0 || list1_->RowIsFolder(row)) return std::nullopt;
    const fw::Variant tag = list1_->CellTag(row, 0);
    return ITunesLibrary::localFile(tag.StringValue());
}

void WinOpenITunes::List1_Change()
{
    const std::optional<fw::FolderItem> f = fichierChoisi();
    // Set before the file is tested, so a missing file still becomes fson; without a selected
    // track, fson keeps its value.
    if (f) w_.fson = *f;
    const bool ok = f && f->Exists() && !f->Directory();
    BevelButton8.setEnabled(ok);
    BevelButton9.setEnabled(ok);
}

void WinOpenITunes::remettre(bool importer)
{
    const std::optional<fw::FolderItem> f = fichierChoisi();
    if (!f) return;
    w_.fson = *f;
    // Tested again because the file may have gone since it was selected; creation settings are
    // untouched on this return.
    if (!f->Exists() || f->Directory()) return;
    w_.importSon = importer;
    // Only the direct hand-over records name and length here; an import leaves both fields as they
    // were.
    if (!importer) {
        w_.fsonName = f->Name();
        w_.fsonTaille = QString::number(f->Length());
    }
    // A failed conversion comes back to this page so that another track can be chosen.
    w_.pageRetour = kPage;
    w_.PagePanel1.setValue(1);
    w_.demarrerCreation();  // disables the quit button, restarts convertSon

}

void WinOpenITunes::BevelButton8_Action() { remettre(true); }
void WinOpenITunes::BevelButton9_Action() { remettre(false); }
void WinOpenITunes::BevelButton10_Action() { w_.PagePanel1.setValue(0); }
