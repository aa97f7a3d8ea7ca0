/*
 * Builds a table of windows, each entry pairing an action that opens one with a probe that finds
 * it afterwards. surUnProjet writes the score one entry needs and returns the table without
 * opening anything; the caller then runs an entry's ouvrir and hands what ouverte returns to
 * montree. The actions go through the program's shared objects, such as WinGen::instance() and
 * app(), so a project must already be open when they run. No entry closes what it opens: that is
 * left to the caller.
 */
#pragma once
// Every palette and dialog the program shows over a project, each as the user opens it, for the tests that open
// them one after another (the names a reader reads, a reader reading while they come and go).

#include "ParcoursFixture.h"

#include "stores/CommandesOutils.h"
#include "dialogs/WinApropos.h"
#include "dialogs/WinAttente.h"
#include "dialogs/WinDb.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinInit.h"
#include "dialogs/WinLicence.h"
#include "dialogs/WinPrefs.h"
#include "dialogs/WinShortcut.h"
#include "dialogs/WinStat.h"
#include "dialogs/WinVersion.h"
#include "export/WinExporter.h"
#include "functions/palette/WinAddFonction.h"
#include "import/WinEspace.h"
#include "import/WinImage.h"
#include "import/musicxml/WinMusicXML.h"
#include "library/WinBiblio.h"
#include "library/WinCateBiblio.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/WinLien.h"
#include "mainwindow/WinMAJ.h"
#include "mainwindow/inspector/WinFctAvance.h"
#include "mainwindow/inspector/WinGraphAvance.h"
#include "mainwindow/objects/PostItMedia.h"
#include "mainwindow/objects/WinCalque.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/playback/WinVideo.h"
#include "mainwindow/scenario/WinRapports.h"
#include "mainwindow/sonogram/WinSona.h"
#include "render/WinPE.h"
#include "startwindow/ouverture/WinLicenceOuv.h"

#include "framework/ui/DragDrop.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/TabPanel.h"
#include "framework/ui/Menu.h"
#include "framework/ui/WindowOwner.h"


#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace orvtest::fenetres {

// A window of the table: how the user opens it, and the window while it is up.
struct Fenetre {
    // Not owned: the table fills it with string literals, which outlive every copy of the entry.
    const char* nom;
    std::function<void()> ouvrir;
    // Asked anew at each call, so a pointer from an earlier call should not be kept once the
    // window may have closed.
    std::function<fw::Window*()> ouverte;
};

// T can't be deduced, as there is no argument, so callers name it. The lambda captures nothing and
// looks the instance up when called, not when the table is built.
template <class T>
inline std::function<fw::Window*()> instanceDe()
{
    return []() -> fw::Window* { return fw::ImplicitInstance<T>::peek(); };
}

// Only the pointer is captured, not the characters, so commande must outlive the returned
// function; a literal does. The name is read as Latin-1, so keep it to plain ASCII.
inline std::function<void()> parMenu(const char* commande)
{
    return [commande] { fw::MenuHandlers::invoke(QString::fromLatin1(commande)); };
}

// Shown on the screen.
inline bool montree(fw::Window* w)
{
    // The null test comes first because a probe may have no window to give. The framework's flag
    // and Qt's must then agree; Qt still counts a window covered by another as visible.
    return w && w->Visible() && w->widget()->isVisible();
}

// The windows over the project now open; the MusicXML import window's score is written into `dossier`.
inline std::vector<Fenetre> surUnProjet(const std::filesystem::path& dossier)
{
    // The stream creates the file but not its directory, so dossier must exist beforehand.
    const std::filesystem::path partition = dossier / "gamme.musicxml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before any entry can import it. With divisions at 1 per quarter note, the duration of 2
    // makes the single C5 last two quarters, a half note.
    std::ofstream(partition, std::ios::binary)
        << "<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"/></part-list>"
           "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>"
           "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration></note>"
           "</measure></part></score-partwise>\n";
    // parMenu and instanceDe only return functions here, so building the list runs no command.
    return {
        {"function palette",
         [] {
             fw::DragItem outil;
             outil.setRawData("fonction", "1");
             // The point is in the plan's own pixels, not slide units: at a zoom factor of 2 it
             // falls on slide point (75, 60). The drop's result is dropped, so a refusal shows
             // only through the probe.
             fw::deliverDrop(WinGen::instance().cPlan, outil, 150, 120);
         },
         instanceDe<WinAddFonction>()},
        {"Espace", parMenu("tradMenuWinGenTaff1Espace"), instanceDe<WinEspace>()},
        {"Statistiques", parMenu("mStatistiques"), instanceDe<WinStat>()},
        {"floating library",
         [] {
             app().menuBar().Child(QStringLiteral("mBiblio"))->choose();
             // Second of two steps: the menu item is chosen first, then this box in the inspector
             // is clicked, 5 pixels in from its corner.
             cliquerSur(WinGen::instance().inspecteur.CheckBox46.widget(), QPoint(5, 5));
         },
         instanceDe<WinBiblio>()},
        {"multimedia viewer", [] { WinMulti::instance().Show(); }, instanceDe<WinMulti>()},
        {"video window", [] { WinVideo::instance().Show(); }, instanceDe<WinVideo>()},
        {"hint panel",
         [] {
             WinInfo& i = WinInfo::instance();
             // Set before montrer so the panel comes up with its text already in place.
             i.StaticText1.setText(QStringLiteral("Cliquez sur la partition."));
             i.montrer();
         },
         instanceDe<WinInfo>()},
        {"post-it", [] { medias::addPostIt(200, 150); }, instanceDe<WinPostIt>()},
        {"Préférences", parMenu("preferences"), instanceDe<WinPrefs>()},
        {"export window", parMenu("Mexporter"), instanceDe<WinExporter>()},
        {"Rapports de durée", parMenu("mRapport"), instanceDe<WinRapports>()},
        {"sonogram question", parMenu("mEditSona"), instanceDe<WinSona>()},
        {"licence", [] { WinGen::instance().inspecteur.AquaButton46.Action(); }, instanceDe<WinLicence>()},
        {"licence at the opening",
         [] {
             WinLicenceOuv& l = WinLicenceOuv::instance();
             l.Show();
             l.licence(false, true, true, false, false);
         },
         instanceDe<WinLicenceOuv>()},
        {"category", [] { WinCateBiblio::ouvrirAjout(); }, instanceDe<WinCateBiblio>()},
        {"layers", parMenu("mCalques"), instanceDe<WinCalque>()},
        {"report form", parMenu("mMail"), instanceDe<WinFeedback>()},
        {"keyboard shortcuts", parMenu("Mraccourcis"), instanceDe<WinShortcut>()},
        {"À propos", parMenu("Mapropos"), instanceDe<WinApropos>()},
        {"Suivi des versions", parMenu("mSuivi"), instanceDe<WinVersion>()},
        {"MusicXML",
         [partition] {
             // The answer must be queued before the command runs, since the command asks for the
             // path while it is being handled. The path is captured by value because surUnProjet
             // has returned by then.
             fw::DialogService::answerNext(fw::DialogAnswer::choosePath(partition));
             fw::MenuHandlers::invoke(QStringLiteral("mImportMusicXML"));
         },
         instanceDe<WinMusicXML>()},
        {"picture import", parMenu("addimage"), instanceDe<WinImage>()},
        {"database browser", parMenu("mDebogue"), instanceDe<WinDb>()},
        {"broken links",
         [] {
             WinLien& l = WinLien::instance();
             l.montrer();
             l.ajouterLien(QStringLiteral("partition.pdf"), 7);
         },
         instanceDe<WinLien>()},
        {"wait", [] { WinAttente::instance().Show(); }, instanceDe<WinAttente>()},
        {"presentation", parMenu("MaffversPleinEcran"), instanceDe<WinPE>()},
        {"new version",
         [] {
             WinMAJ& n = WinMAJ::instance();
             n.Show();
             n.HTMLViewer1.LoadPage(QStringLiteral("<h3>Orvalune 0.2.0</h3>"));
         },
         instanceDe<WinMAJ>()},
        {"function's advanced properties", [] { WinFctAvance::instance().Show(); }, instanceDe<WinFctAvance>()},
        {"chart's advanced properties", [] { WinGraphAvance::ouvrirPourAxe(0); }, instanceDe<WinGraphAvance>()},
    };
}

}  // namespace orvtest::fenetres
