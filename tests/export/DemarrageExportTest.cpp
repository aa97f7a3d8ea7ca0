// The export window on an open project: its pages and sizes, the Flash options, and every start with the
// dialog service answering: the suggested names, the main window's display after a confirmed or cancelled
// dialog, and no second start while a thread of the window runs. The threads are a stand-in that records.

#include "app/MenuFixture.h"

#include "export/WinExporter.h"
#include "mainwindow/EtatGen.h"
#include "texts/tradExporter.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinExportData.h"

#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"

#include <QToolBar>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

using exportation::Tache;

class TachesNotees : public exportation::Taches {
public:
    void demarrer(WinExporter&, Tache t) override { demarrees.push_back(t); }
    bool enCours(const WinExporter&) const override { return occupe; }
    std::vector<Tache> demarrees;
    bool occupe = false;
};

class DemarrageExport : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        App& a = app();
        a.preferences.set(4 - 1, QStringLiteral("true"));
        a.preferences.set(15 - 1, QStringLiteral("true"));
        WinGen& g = WinGen::instance();
        g.affBlock = true;
        g.inspecteur.CheckBox38.setValue(true);
        g.affBlock = false;
        g.annoSelect = 3;
        g.fonctionSelect = 4;
        g.curseurSelect = 5;
        bureau = fw::SpecialFolder::Desktop().path();
        std::filesystem::create_directories(bureau);
    }
    void TearDown() override
    {
        if (WinExporter::isOpen()) WinExporter::instance().Close();
        MenuProjetTest::TearDown();
    }
    WinExporter& w() { return WinExporter::instance(); }
    bool barreVisible() { return !w().tbExporter1.widget()->isHidden(); }
    bool selectionVide()
    {
        const WinGen& g = WinGen::instance();
        return g.annoSelect == 0 && g.fonctionSelect == 0 && g.curseurSelect == 0 && !g.recherche;
    }
    // The display as the user left it: guides on, preferences 4 and 15 "true".
    void affichageDeLUtilisateur()
    {
        EXPECT_TRUE(gen::checkBox38());
        EXPECT_EQ(info(47), "true");
        EXPECT_EQ(app().preferences[3], "true");
        EXPECT_EQ(app().preferences[14], "true");
    }
    void affichageDExport()
    {
        EXPECT_FALSE(gen::checkBox38());
        // The guides go for the export's pictures only: the project's setting stays.
        EXPECT_EQ(info(47), "true");
        EXPECT_EQ(app().preferences[3], "false");
        EXPECT_EQ(app().preferences[14], "false");
        EXPECT_EQ(app().preferencePE[0], "true");
        EXPECT_EQ(app().preferencePE[1], "true");
    }

    TachesNotees taches;
    exportation::TachesRemplacees enPlace{taches};
    std::filesystem::path bureau;
};

TEST_F(DemarrageExport, OpensOnThePicturesPageAndEachItemShowsItsPageAtItsHeight)
{
    EXPECT_EQ(w().Width(), 625);
    EXPECT_EQ(w().Height(), 176);
    EXPECT_EQ(w().PagePanel2.Value(), 0);
    EXPECT_EQ(w().tbExporter1.Count(), 7);
    struct Cas {
        const char* item;
        int page, hauteur;
    };
    const Cas cas[] = {{"ToolItem2", 1, 433}, {"ToolItem3", 2, 370}, {"ToolItem4", 3, 453}, {"ToolItem6", 5, 453},
                       {"ToolItem6", 5, 453}, {"ToolItem1", 0, 176}, {"ToolItem5", 4, 445}, {"ToolItem7", 6, 453}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.item);
        w().allerALaPage(QString::fromLatin1(c.item));
        EXPECT_EQ(w().PagePanel2.Value(), c.page);
        EXPECT_EQ(w().Width(), 625);
        EXPECT_EQ(w().Height(), c.hauteur);
        EXPECT_EQ(w().PagePanel2.Height(), c.hauteur);
    }
    // A name of no item changes nothing; the toolbar's click goes by the item's name.
    w().allerALaPage(QStringLiteral("ToolItem9"));
    EXPECT_EQ(w().PagePanel2.Value(), 6);
    w().tbExporter1.Item(5)->push();
    EXPECT_EQ(w().PagePanel2.Value(), 5);

    // Each page shows its own controls only; the pictures item has its caption.
    EXPECT_TRUE(w().ListboxXML.isShown());
    EXPECT_FALSE(w().ListBoxTXT.isShown());
    EXPECT_FALSE(w().PushButton19.isShown());
    EXPECT_EQ(w().tbExporter1.Item(0)->Caption(), "Images");
    EXPECT_EQ(w().ListBoxTXT.ListCount(), 80);
    EXPECT_EQ(w().ListBoxTXT.Height(), 311);
    EXPECT_EQ(w().ListboxOM.Height(), 340);
}

TEST_F(DemarrageExport, FlashOptionsFollowTheSonogramAndTheirTwoMasters)
{
    WinExporter& p = w();
    for (fw::CheckBox* c : {&p.CheckBox2, &p.CheckBox51, &p.CheckBox53}) {
        EXPECT_FALSE(c->Value());
        EXPECT_FALSE(c->Enabled());
    }
    EXPECT_FALSE(p.SmartColorWell1.Enabled());
    EXPECT_FALSE(p.PopupMenu12.Enabled());
    EXPECT_EQ(p.PopupMenu12.ListIndex(), 2);
    EXPECT_TRUE(p.CheckBox54.Value() && p.CheckBox54.Enabled());

    p.CheckBox52.setValue(false);
    p.CheckBox1.setValue(false);
    for (fw::CheckBox* c : {&p.CheckBox50, &p.CheckBox52, &p.CheckBox55}) EXPECT_FALSE(c->Value() || c->Enabled());
    p.CheckBox1.setValue(true);
    for (fw::CheckBox* c : {&p.CheckBox50, &p.CheckBox52, &p.CheckBox55}) EXPECT_TRUE(c->Value() && c->Enabled());
    EXPECT_TRUE(p.CheckBox54.Value());

    // With a sonogram the sonogram's options are offered, checked.
    w().Close();
    app().SonnaDisponible = true;
    WinExporter& q = w();
    for (fw::CheckBox* c : {&q.CheckBox2, &q.CheckBox51, &q.CheckBox53}) EXPECT_TRUE(c->Value() && c->Enabled());
    EXPECT_TRUE(q.SmartColorWell1.Enabled());
    q.CheckBox2.setValue(false);
    EXPECT_FALSE(q.CheckBox51.Value() || q.CheckBox53.Enabled());
}

TEST_F(DemarrageExport, PicturesCancelledPutTheDisplayBackAndConfirmedShowTheProgress)
{
    fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    w().PushButton9_Action();
    const fw::DialogRecord* d = fw::DialogService::lastRecord();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->suggestedName, "Menus");
    EXPECT_EQ(d->text, tradExporter::TE17());
    EXPECT_EQ(d->title, tradExporter::TE2());
    EXPECT_EQ(d->initialDirectory, bureau);
    affichageDeLUtilisateur();
    EXPECT_TRUE(selectionVide());
    EXPECT_TRUE(taches.demarrees.empty());
    EXPECT_TRUE(barreVisible());
    EXPECT_EQ(w().Height(), 176);

    w().annulation = true;  // an earlier cancel of this window
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Images"));
    w().PushButton9_Action();
    EXPECT_TRUE(std::filesystem::is_directory(bureau / "Images"));
    affichageDExport();
    EXPECT_EQ(w().PagePanel2.Value(), 10);
    EXPECT_EQ(w().Width(), 526);
    EXPECT_EQ(w().Height(), 174);
    EXPECT_FALSE(barreVisible());
    EXPECT_FALSE(w().annulation);
    EXPECT_EQ(taches.demarrees, std::vector<Tache>{Tache::exportIMG});

    // Cancel asks the thread to stop and gives the toolbar back; the progress page stays.
    w().PushButton19_Action();
    EXPECT_TRUE(w().annulation);
    EXPECT_TRUE(barreVisible());
    EXPECT_EQ(w().PagePanel2.Value(), 10);

    // While it still runs, no other start is taken: nothing asked, the export's display not saved as the user's.
    taches.occupe = true;
    w().allerALaPage(QStringLiteral("ToolItem2"));
    w().PushButton11_Action();
    w().PushButton9_Action();
    w().PushButton18_Action();
    EXPECT_EQ(taches.demarrees.size(), 1u);
    EXPECT_EQ(app().preferencePE[0], "true");

    // The thread's end: the user's display back, the window kept since it left the progress page.
    taches.occupe = false;
    w().finExport(Tache::exportIMG);
    affichageDeLUtilisateur();
    EXPECT_TRUE(WinExporter::isOpen());
}

// The window system's close while the progress page shows is its Cancel: the export is asked to stop and the
// window waits for it; the thread's end puts the user's display back and closes it. The quit's close goes on.
TEST_F(DemarrageExport, ClosedWhileTheExportRunsItIsCancelledAndTheWindowGoesAtItsEnd)
{
    struct Cas {
        void (WinExporter::*bouton)();
        const char* nom;
        Tache tache;
    };
    const Cas cas[] = {{&WinExporter::PushButton9_Action, "Images", Tache::exportIMG},
                       {&WinExporter::PushButton11_Action, "Film.mov", Tache::exportQT}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / c.nom));
        (w().*c.bouton)();
        ASSERT_EQ(w().PagePanel2.Value(), 10);
        affichageDExport();
        // Its title bar's close button, the thread still running.
        taches.occupe = true;
        EXPECT_FALSE(w().Close());
        EXPECT_TRUE(w().annulation);
        EXPECT_TRUE(barreVisible());
        affichageDExport();
        // The thread's end, from the thread.
        w().finExport(c.tache);
        taches.occupe = false;
        affichageDeLUtilisateur();
        ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }));
    }
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Fin.mov"));
    w().PushButton11_Action();
    taches.occupe = true;
    EXPECT_TRUE(w().Close(true)) << "the quit has cancelled the export and waited for it";
    taches.occupe = false;
    affichageDeLUtilisateur();
}

TEST_F(DemarrageExport, AFolderThatCannotBeMadeIsToldAndTheDisplayPutBack)
{
    app().sonnaAffichage = true;
    { std::ofstream(bureau / "Pris") << "x"; }
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Pris"));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    w().allerALaPage(QStringLiteral("ToolItem5"));
    w().PushButton20_Action();
    EXPECT_EQ(fw::DialogService::lastRecord()->kind, fw::DialogKind::Message);
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("Pris"));
    affichageDeLUtilisateur();
    EXPECT_TRUE(taches.demarrees.empty());
    EXPECT_TRUE(barreVisible());
    EXPECT_EQ(w().PagePanel2.Value(), 4);

    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Sona"));
    w().PushButton9_Action();
    EXPECT_EQ(taches.demarrees, std::vector<Tache>{Tache::exportSonaIMG});
    // Its end while the progress page shows closes the window.
    w().finExport(Tache::exportSonaIMG);
    affichageDeLUtilisateur();
    EXPECT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }));
}

TEST_F(DemarrageExport, DataPagesSuggestTheirNamesAndHoldTheirButtonsWhileTheThreadWrites)
{
    app().CheminProjet = fw::FolderItem(scratch() / "Op.27.orvalune");
    struct Cas {
        void (WinExporter::*bouton)();
        const char* nom;
        Tache tache;
    };
    const Cas cas[] = {{&WinExporter::PushButton18_Action, "Op.27.orvalune.txt", Tache::exportDataTXT},
                       {&WinExporter::PushButton21_Action, "Op.xml", Tache::exportXML},
                       {&WinExporter::PushButton24_Action, "Op.txt", Tache::exportOpenMusic}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::DialogService::answerNext(fw::DialogAnswer::cancel());
        (w().*c.bouton)();
        EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, c.nom);
        EXPECT_EQ(fw::DialogService::lastRecord()->title, tradMenuWinGen::Tf4());
        EXPECT_EQ(fw::DialogService::lastRecord()->text, tradWinExportData::Texp3());
        EXPECT_TRUE(barreVisible());
        EXPECT_TRUE(w().PushButton18.Enabled());

        taches.demarrees.clear();
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / c.nom));
        (w().*c.bouton)();
        EXPECT_EQ(taches.demarrees, std::vector<Tache>{c.tache});
        EXPECT_FALSE(barreVisible());
        EXPECT_FALSE(w().PushButton18.Enabled() || w().PushButton14.Enabled());
        // The data exports change nothing of the display.
        affichageDeLUtilisateur();
        w().tacheTerminee(c.tache);
        EXPECT_TRUE(w().PushButton18.Enabled() && w().PushButton14.Enabled());
    }
}

TEST_F(DemarrageExport, MoviesStoreTheFirstPageAskForTheirNameAndConvertTheSoundFirst)
{
    struct Cas {
        int codec;
        bool aac;
        const char* nom;
        Tache tache;
    };
    const Cas cas[] = {{0, false, "Menus.m4v", Tache::exportQT},
                       {1, false, "Menus.mov", Tache::exportQT},
                       {2, true, "Menus.mov", Tache::exportAudio}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The QuickTime page's controls.
        WinExporter& f = w();
        f.PopupMenu7.setListIndex(c.codec);
        f.CheckBox6.setValue(c.aac);
        for (fw::EditField* e : {&f.EditField9, &f.EditField10, &f.EditField6, &f.EditField7, &f.EditField8})
            e->setText(e->Name());
        f.EditField9.setText(QStringLiteral("TITRE"));  // its placeholder
        f.EditField10.setText(QStringLiteral("Moi"));

        taches.demarrees.clear();
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / c.nom));
        f.PushButton11_Action();
        EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, c.nom);
        EXPECT_EQ(fw::DialogService::lastRecord()->text, tradExporter::TE1());
        EXPECT_EQ(taches.demarrees, std::vector<Tache>{c.tache});
        EXPECT_EQ(f.choixExportQT, c.aac);
        EXPECT_EQ(f.PagePanel2.Value(), 10);
        affichageDExport();
        EXPECT_EQ(info(56), "");
        EXPECT_EQ(info(57), "Moi");
        EXPECT_EQ(info(58), "EditField6");
        // The thread's end while the progress page shows: the display back, the window closed.
        f.finExport(c.tache);
        affichageDeLUtilisateur();
        EXPECT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }));
    }
}

TEST_F(DemarrageExport, TheIpodAlwaysConvertsAndAFailedConversionStopsWithTheDisplayBack)
{
    app().sonnaAffichage = true;
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Menus.m4v"));
    w().PushButton13_Action();
    EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Menus.m4v");
    EXPECT_EQ(taches.demarrees, std::vector<Tache>{Tache::exportAudioSona});
    EXPECT_FALSE(w().choixExportQT);
    EXPECT_EQ(w().StaticText2.Text(), tradExporter::TE9());

    w().conversionAACTerminee(true, QString());
    EXPECT_EQ(taches.demarrees.back(), Tache::exportIpodSona);

    // Failed: one message, no movie, the user's display, the iPod page again with its toolbar.
    taches.demarrees.clear();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    w().conversionAACTerminee(false, QStringLiteral("pas de son"));
    EXPECT_TRUE(taches.demarrees.empty());
    EXPECT_EQ(fw::DialogService::history().back().kind, fw::DialogKind::Message);
    affichageDeLUtilisateur();
    EXPECT_TRUE(barreVisible());
    EXPECT_EQ(w().PagePanel2.Value(), 2);
    EXPECT_EQ(w().Height(), 370);
}

}  // namespace
