// The enabling pass over a table of states, and the state it gathers from an open project.
#include "MenuFixture.h"

#include "app/MenuEnabling.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

// Automatic states first, as the framework's refresh gives them, then the pass.
void passe(MenuWinGen& bar, const EtatMenus& e)
{
    // Nearly every item is automatic and comes on here. Mannuler and Mretablir are not
    // (MenuWinGenTest checks this), so they start grey and stay so unless the pass turns them on.
    bar.forEach([](fw::MenuItem& m) { m.setEnabled(m.AutoEnable()); });
    // Must come second: the pass works on the automatic states, and the loop above would overwrite
    // what it decided if it ran after it.
    appliquerEnabling(e, bar);
}

// The base state of the tables: an open project with no step to undo or redo. Fields not set here
// keep the defaults of EtatMenus, so a row only names what differs from a new project.
EtatMenus ouvert()
{
    EtatMenus e;
    e.winGenOpen = true;
    // With position 0 of 0 both undo and redo are grey. The rows below show the rule: 1 of 2 gives
    // both, 3 of 3 gives undo alone.
    e.historiquePosition = 0;
    e.historiqueMax = 0;
    return e;
}

// One row of the table: a change made to the state of ouvert(), and the items to look at after the
// pass.
struct Cas {
    const char* nom;
    // Takes the state by reference, so a row can set single fields or replace the whole, as the
    // first row does with a default EtatMenus to stand for a closed main window.
    std::function<void(EtatMenus&)> regler;
    // Item name to expected Enabled(). Items left out are not checked, so a row says nothing about
    // them. Being a map, it keeps one entry for a name written twice.
    std::map<std::string, bool> attendu;
};

// No project is opened for these tests: the bar is a local MenuWinGen and the state is filled by
// hand, so the pass is tested apart from the gathering of the state.
class MenuEnablingTable : public orvtest::TempHomeTest {};

TEST_F(MenuEnablingTable, EachStateEnablesTheItemsItShould)
{
    // The order of the rows does not matter, since the loop makes a new bar and a new state for
    // each. A row that needs two conditions must set both itself.
    const std::vector<Cas> cas = {
        // Edition opens for its Préférences, its own items grey.
        {"main window closed: only what needs no project",
         [](EtatMenus& e) { e = EtatMenus{}; e.graphique = true; e.verouillage = true; },
         {{"Mannuler", false}, {"Mretablir", false}, {"Mstop", false}, {"Mexporter", false}, {"EditMenu", true},
          {"Mcopier", false}, {"Mcoller", false}, {"Msupprimer", false}, {"mCalques", false},
          {"navigation", false}, {"affichage", false}, {"mSonagram", false}, {"Mnouveau", false},
          {"mEnrSous", false}, {"FileMenu", true}, {"FileQuit", true}, {"preferences", true}, {"Mapropos", true},
          {"MAide", true}, {"Mmanuel", true}, {"mNouveaute", true}, {"mSuivi", true}, {"Mraccourcis", true},
          {"mMail", true}, {"Msite", true}, {"mDidacticiel", true}, {"mDebogue", false}, {"mRessources", true},
          {"mPartition1", true}}},
        {"new project at time 0",
         [](EtatMenus&) {},
         {{"Mstop", false}, {"MdiapoAdd", false}, {"MmarqueurAdd", false}, {"Mannuler", false},
          {"Mretablir", false}, {"mMarqueurEC", true}, {"mSonagram", false}, {"mVideo", false},
          {"Mexporter", true}, {"mExporterG", false}, {"Mcoller", false}, {"Mcopier", false},
          {"Msupprimer", false}, {"mEditSona", true}, {"MsupprGuides", false}, {"mGotoCurseur", false},
          {"mBiblioImage", false}, {"mAjBiblio", false}, {"mCurseurAdd", true}, {"addimage", true}}},
        {"play head past 0",
         [](EtatMenus& e) { e.tempsLecture = 0.01; },
         {{"Mstop", true}, {"MdiapoAdd", true}, {"MmarqueurAdd", true}}},
        {"markers all after the play time",
         [](EtatMenus& e) { e.tempsLecture = 5; e.datesMarqueurs = {10, 20}; },
         {{"mMarqueurEC", false}}},
        {"a marker at 0 with no movie",
         [](EtatMenus& e) { e.datesMarqueurs = {3, 0.0}; },
         {{"mMarqueurEC", true}, {"Mstop", false}}},
        {"after an undo",
         [](EtatMenus& e) { e.historiquePosition = 1; e.historiqueMax = 2; },
         {{"Mannuler", true}, {"Mretablir", true}}},
        {"newest snapshot", [](EtatMenus& e) { e.historiquePosition = 3; e.historiqueMax = 3; },
         {{"Mannuler", true}, {"Mretablir", false}}},
        {"empty buffer, text on the clipboard", [](EtatMenus& e) { e.pressePapiersTexte = true; },
         {{"Mcoller", true}}},
        {"copy buffer filled", [](EtatMenus& e) { e.copieRemplie = true; }, {{"Mcoller", true}}},
        {"chart view",
         [](EtatMenus& e) {
             // The fields that follow would turn on copy, paste, undo, redo and the adding of
             // slides in an ordinary view. Setting them makes sure the grey items below are grey
             // because of this one.
             e.graphique = true;
             e.copieRemplie = e.pressePapiersTexte = true;
             e.annoSelect = 3;
             // Position 2 of 4 has a step on both sides, so undo and redo would both be on outside
             // the chart view.
             e.historiquePosition = 2;
             e.historiqueMax = 4;
             // A play time of 5 keeps Mstop on: the chart view takes away the editing commands,
             // not the stop.
             e.tempsLecture = 5;
         },
         {{"Mexporter", false}, {"mExporterG", true}, {"Mcoller", false}, {"Mcopier", false}, {"Msupprimer", false},
          {"Mannuler", false}, {"Mretablir", false}, {"mCalques", false}, {"mAjBiblio", false},
          {"MdiapoAdd", false}, {"mCurseurAdd", false}, {"mCurseurRapide", false}, {"MmarqueurAdd", false},
          {"addimage", false}, {"Mstop", true}}},
        {"file lock",
         [](EtatMenus& e) {
             e.verouillage = true;
             // The chart view alone turns mExporterG on, as the row above shows. Here it must stay
             // grey, so the lock wins over the view.
             e.graphique = true;
             e.biblioImagePresente = true;
             // Guides alone would enable MsupprGuides. Under the lock they may still be shown or
             // hidden (MafficheGuides), but not deleted.
             e.guidesPresents = true;
         },
         {{"mEnrSous", false}, {"Mexporter", false}, {"mExporterG", false}, {"EditMenu", false}, {"mBiblio", false},
          {"mBiblioImage", false}, {"mediaA", false}, {"MsupprGuides", false}, {"MaffDiapo", true},
          {"MafficheGuides", true}}},
        {"sonogram mode",
         [](EtatMenus& e) { e.sonnaAffichage = true; e.sonnaDisponible = true; e.tempsLecture = 5; },
         {{"MdiapoAdd", false}, {"mCurseurAdd", false}, {"mCurseurRapide", false}, {"MmarqueurAdd", false},
          {"addimage", false}, {"mSonagram", true}, {"Mstop", true}, {"mCalques", true}}},
        {"zoom 2", [](EtatMenus& e) { e.zoomScenario = 2; }, {{"mGotoCurseur", true}}},
        {"zoom 100", [](EtatMenus& e) { e.zoomScenario = 100; }, {{"mGotoCurseur", true}}},
        {"waveform being drawn", [](EtatMenus& e) { e.dessinFormeEnCours = true; }, {{"mEditSona", false}}},
        {"video project, picture library", [](EtatMenus& e) { e.video = true; e.biblioImagePresente = true; },
         {{"mVideo", true}, {"mBiblioImage", true}}},
        {"guides in the project", [](EtatMenus& e) { e.guidesPresents = true; }, {{"MsupprGuides", true}}},
        {"selected annotation",
         [](EtatMenus& e) { e.annoSelect = 4; },
         {{"Mcopier", true}, {"Msupprimer", true}, {"mAjBiblio", true}}},
        {"rubber band", [](EtatMenus& e) { e.outilsSelectionOk = true; }, {{"Mcopier", true}, {"Msupprimer", false}}},
        {"selected cursor key", [](EtatMenus& e) { e.curseurSelect = 1; }, {{"Msupprimer", true}, {"Mcopier", false}}},
        {"clicked slide", [](EtatMenus& e) { e.diapoClic = 2; }, {{"Msupprimer", true}}},
        {"clicked marker", [](EtatMenus& e) { e.marqueurClic = 2; }, {{"Msupprimer", true}}},
        {"selected function", [](EtatMenus& e) { e.fonctionSelect = 9; }, {{"Msupprimer", true}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new bar for each row, so that no enabled state or caption is left over from the row
        // before.
        MenuWinGen bar;
        EtatMenus e = ouvert();
        c.regler(e);
        passe(bar, e);
        for (const auto& [nom, on] : c.attendu) {
            fw::MenuItem* m = bar.Child(QString::fromStdString(nom));
            // Stops the whole test at a name the bar does not hold, because the next line reads
            // through the pointer.
            ASSERT_NE(m, nullptr) << nom;
            EXPECT_EQ(m->Enabled(), on) << nom;
        }
    }
}

// One bar goes through three passes: the base state, a state with the display settings changed,
// and a closed window. Each pass acts on the captions left by the one before, which the last check
// relies on.
TEST_F(MenuEnablingTable, CaptionsFollowPlaybackExcerptViewAndDisplaySettings)
{
    MenuWinGen bar;
    EtatMenus e = ouvert();
    passe(bar, e);
    EXPECT_EQ(bar.Child("Mlecture")->Text(), tradMenuWinGen::Tn1());
    EXPECT_EQ(bar.Child("mExtrait")->Text(), tradMenuWinGen::Text1());
    EXPECT_EQ(bar.Child("MdiapoSuivante")->Text(), tradInspecteur::Ta4());
    EXPECT_EQ(bar.Child("MdiapoPrec")->Text(), tradInspecteur::Ta1());
    EXPECT_EQ(bar.Child("MafficheGuides")->Text(), tradMenuWinGen::Tg2());

    // All the fields are changed before a single pass, so the captions below must not depend on
    // the order in which the settings changed.
    e.lecture = true;
    e.debutFinActive = true;
    e.sonnaAffichage = true;
    // The bar is built with Taff7 on mAffMaqueur (see the table in MenuWinGenTest) and must read
    // Taff6 after the pass. Likewise mAffCurseur goes from Taff13 to Taff12 and mAffImage from
    // Taff15 to Taff14.
    e.marqueursAffiches = false;
    e.fonctionsAffichees = true;
    e.eyeFct = 1;
    e.eyeAnno = 3;
    e.curseursAffiches = false;
    e.imagesAffichees = false;
    e.guidesAffiches = true;
    passe(bar, e);
    EXPECT_EQ(bar.Child("Mlecture")->Text(), tradMenu::TMenuPause());
    EXPECT_EQ(bar.Child("mExtrait")->Text(), tradMenuWinGen::Text2());
    EXPECT_EQ(bar.Child("MdiapoSuivante")->Text(), tradMenuWinGen::Tn13());
    EXPECT_EQ(bar.Child("MdiapoPrec")->Text(), tradMenuWinGen::Tn14());
    // A project opened with other settings gets captions that name the next step.
    EXPECT_EQ(bar.Child("mAffMaqueur")->Text(), tradMenuWinGen::Taff6());
    EXPECT_EQ(bar.Child("mAffFonction")->Text(), tradMenuWinGen::Taff9());
    EXPECT_EQ(bar.Child("mAffAnno")->Text(), tradMenuWinGen::Taff11());
    EXPECT_EQ(bar.Child("mAffCurseur")->Text(), tradMenuWinGen::Taff12());
    EXPECT_EQ(bar.Child("mAffImage")->Text(), tradMenuWinGen::Taff14());
    EXPECT_EQ(bar.Child("MafficheGuides")->Text(), tradMenuWinGen::Tg3());
    // No check mark, ever.
    bar.forEach([](fw::MenuItem& m) { EXPECT_FALSE(m.Checked()); });

    // With the main window closed nothing changes.
    EtatMenus ferme;
    // Playback is off here, so a pass that still wrote captions would put Tn1 back on Mlecture.
    // The caption staying at Pause is the proof that it wrote none.
    ferme.lecture = false;
    passe(bar, ferme);
    EXPECT_EQ(bar.Child("Mlecture")->Text(), tradMenu::TMenuPause());
}

using MenuEnablingProjet = orvtest::MenuProjetTest;

TEST_F(MenuEnablingProjet, TheStateIsReadFromTheOpenProjectAndTheRefreshRunsThePass)
{
    // The clipboard is shared by the whole process and may hold text from elsewhere, which would
    // make the first pressePapiersTexte check fail.
    QGuiApplication::clipboard()->clear();
    EtatMenus e = etatMenusCourant();
    EXPECT_TRUE(e.winGenOpen);
    EXPECT_FALSE(e.copieRemplie);
    EXPECT_FALSE(e.pressePapiersTexte);
    EXPECT_FALSE(e.guidesPresents);
    EXPECT_TRUE(e.datesMarqueurs.empty());
    // The setting comes from row 12 of the info table, which the fixture's SetUp copies into the
    // App.
    EXPECT_EQ(e.eyeAnno, 1);

    // Guides and the copy buffer are rows of the project's database. One row in each is enough to
    // turn both flags on at the next reading.
    executer("insert into guides (id,sens,position,sona) values (1,0,100,'false')");
    executer("insert into copie (id,nom) values (1,'a')");
    dict::marqueurListe = {7};
    // Marker 7 gets its date in property 3. The state must carry that date, 2.5, and not the
    // marker's id.
    dict::mProprietes.ref(7).setValue(3, fw::Variant(2.5));
    QGuiApplication::clipboard()->setText("texte");
    e = etatMenusCourant();
    EXPECT_TRUE(e.guidesPresents);
    EXPECT_TRUE(e.copieRemplie);
    EXPECT_FALSE(e.pressePapiersTexte) << "the clipboard is asked only when the buffer is empty";
    // Asserted before the element is read, since indexing an empty vector is undefined.
    ASSERT_EQ(e.datesMarqueurs.size(), 1u);
    EXPECT_DOUBLE_EQ(e.datesMarqueurs[0], 2.5);

    // The framework's refresh runs the application's pass on the application's bar.
    app().historiquePosition = 0;
    // Position 0 of 1 leaves one step to redo. The values are set by hand, over those left by the
    // snapshot taken in SetUp.
    app().historiqueMax = 1;
    // Redo is offered with the snapshot it would put back.
    const std::filesystem::path temp = app().CheminProjet.path() / "TEMP";
    std::filesystem::create_directories(temp);
    // The snapshot file bears the number of the step to redo, here 1. With no overwrite option
    // copy_file throws if the target exists, so TEMP must not hold a 1 yet.
    std::filesystem::copy_file(app().CheminProjet.path() / "base", temp / "1");
    // Goes through the bar rather than calling appliquerEnabling, so it also covers the link
    // between the framework's refresh, the reading of the state and the pass.
    app().menuBar().runEnablingPass();
    EXPECT_TRUE(app().menuBar().Child("MsupprGuides")->Enabled());
    EXPECT_TRUE(app().menuBar().Child("Mcoller")->Enabled());
    EXPECT_TRUE(app().menuBar().Child("Mretablir")->Enabled());
    EXPECT_FALSE(app().menuBar().Child("mMarqueurEC")->Enabled()) << "the only marker lies after time 0";
    // Leaves no text behind for the tests that run later in the same process.
    QGuiApplication::clipboard()->clear();
}

}  // namespace
