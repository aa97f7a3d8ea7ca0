#pragma once
// The export window. Here its frame and toolbar: the toolbar shows the picture, QuickTime, iPod, text and XML
// buttons (the Flash and OpenMusic ones are taken out when it opens), and a click shows the page of its kind.

#include "app/Toolbars.h"
#include "export/TachesExport.h"
#include "export/WinExporterPages.h"
#include "model/Impression.h"

#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/ui/PagePanel.h"

#include <QStringList>

#include <array>
#include <optional>

#include "framework/ui/Window.h"

class WinExporter : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinExporter)
public:
    WinExporter();

    tbExporter tbExporter1;
    // The page shown: 1 to 7 for ToolItem1 to ToolItem7.
    int page = 1;

    // ---- The pages, the starts of the exports and their threads.
    // The page panel: pages 0 to 6 one per export kind, 10 the progress page.
    fw::PagePanel PagePanel2{*this, "PagePanel2"};
    WinExporterPages pages{*this, PagePanel2};
    // What a start leaves for its thread: the destination (none after a cancelled dialog), the package's name
    // cut at every ".", the cancel request of the progress page, and which movie follows the sound conversion.
    std::optional<fw::FolderItem> f;
    QStringList texte{QString(), QString(), QString()};
    bool annulation = false;
    bool choixExportQT = false;

    // The window opens at the pictures page's height; the Flash options fit the project.
    void Event_Open();
    // The page of a toolbar item, by the item's name, and the window at that page's size.
    void allerALaPage(const QString& item);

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
    // The progress page's Cancel: the running export is asked to stop, the toolbar shows again.
    void PushButton19_Action();
    // The Flash page's two masters.
    void CheckBox1_Action();
    void CheckBox2_Action();

    // The thread control of a kind.
    fw::Thread& threadExport(exportation::Tache t) { return threads_[std::size_t(t)]; }
    const fw::Thread& threadExport(exportation::Tache t) const { return threads_[std::size_t(t)]; }
    // Called by a thread as it ends. The end of a picture, movie or Flash export: guides and preferences 4 and
    // 15 back, the end notice when it was not cancelled and the program is behind, the window closed while
    // the progress page shows. The end of a data export closes the window.
    void finExport(exportation::Tache t);
    // Called once a thread's run is over: a data page's buttons work again.
    void tacheTerminee(exportation::Tache t);
    // The sound conversion's end: the movie thread that choixExportQT names, or, when it failed, no movie:
    // the display back, the reason told once, the window back on its movie page.
    void conversionAACTerminee(bool reussie, const QString& raison);

private:
    void tbExporter1_Open();
    void tbExporter1_Action(fw::ToolItem& item);
    void brancherPages();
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

    // Last, so that a thread still running stops before the controls it reads go.
    std::array<fw::Thread, exportation::kNombreTaches> threads_;
};
