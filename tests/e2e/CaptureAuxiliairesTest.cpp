// Pictures of the licence chooser, the licence shown at the opening, the duration ratios editor, the broken
// links window and the wait window, each opened over the main window of a project as a user would meet it, with
// and without a window manager. Only when ORV_SCREENSHOT names the folder (scripts/screenshot).

#include "CaptureFixture.h"

#include "app/MenuWinGen.h"
#include "dialogs/WinAttente.h"
#include "dialogs/WinLicence.h"
#include "mainwindow/WinLien.h"
#include "mainwindow/scenario/WinRapports.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"
#include "startwindow/ouverture/WinLicenceOuv.h"
#include "texts/tradGeneral.h"

#include "framework/db/Database.h"
#include "framework/ui/Menu.h"

namespace {

using namespace std::chrono_literals;

// Each test opens a project, brings one window into the state to be pictured, waits up to five
// seconds for it to be visible, then passes it to enregistrer under a name built by nom. The
// contents are set through the window's own controls and methods, except for the licence at the
// opening, whose values are written to the project base before the project is closed and opened
// again.
class CaptureAuxiliaires : public orvtest::CaptureTest {
protected:
    // "licence.png", or "licence-openbox.png" when the screenshot script runs a window manager.
    static QString nom(const char* base)
    {
        // An unset or non-numeric ORV_SCREENSHOT_WM reads as 0: "licence" then gives
        // "licence.png", while a value of 1 gives "licence-openbox.png".
        return QString::fromLatin1(base) +
               (qEnvironmentVariableIntValue("ORV_SCREENSHOT_WM") != 0 ? QStringLiteral("-openbox.png") : QStringLiteral(".png"));
    }
    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    static void executer(const QString& sql)
    {
        ASSERT_TRUE(app().dbProjet->SQLExecute(sql));
        ASSERT_TRUE(app().dbProjet->Commit());
    }
};

TEST_F(CaptureAuxiliaires, LicenceChooser)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    app().menuBar().Child(QStringLiteral("Minfo"))->choose();
    WinGen::instance().inspecteur.AquaButton46.Action();
    // Asserted before instance() is called, so a button that opened nothing fails here.
    ASSERT_TRUE(WinLicence::isOpen());
    WinLicence& w = WinLicence::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    w.L2.Push();
    w.L4.Push();
    enregistrer(nom("licence"), &w);
}

TEST_F(CaptureAuxiliaires, LicenceAtTheOpening)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    // With the next update, all six rows 92 to 97 get a known value, so the picture does not
    // depend on what the new project held.
    ASSERT_NO_FATAL_FAILURE(executer("update info set valeur='true' where id in (92,93,96)"));
    ASSERT_NO_FATAL_FAILURE(executer("update info set valeur='false' where id in (94,95,97)"));
    WinGen::instance().Close();
    // The base is closed before the project is opened again by its name; the pointer is tested
    // because it may be null by now.
    if (app().dbProjet) app().dbProjet->Close();
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Prelude")));
    ASSERT_TRUE(orvtest::runUntil([] { return WinLicenceOuv::isOpen() && WinLicenceOuv::instance().Visible(); }, 5s));
    WinLicenceOuv& w = WinLicenceOuv::instance();
    w.CheckBox1.Push();
    enregistrer(nom("licence-opening"), &w);
    w.Close();
}

TEST_F(CaptureAuxiliaires, DurationRatios)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    app().menuBar().Child(QStringLiteral("mRapport"))->choose();
    ASSERT_TRUE(WinRapports::isOpen());
    WinRapports& w = WinRapports::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    w.AddRemoveButtons1.PushAdd();
    w.EditField1.setText(QStringLiteral("1/phi"));
    w.SmartColorWell1.setColor(fw::Color(0x2F, 0x7F, 0xD0));
    // The text and colour are entered between the two adds, while the first addition is the
    // current one.
    w.AddRemoveButtons1.PushAdd();
    w.ListBox1.setListIndex(1);
    // The click handler is called directly, with the same row as the index just set; no mouse
    // event is sent.
    w.ListBox1_CellClick(1, 0, 5, 5);
    enregistrer(nom("ratios"), &w);
}

TEST_F(CaptureAuxiliaires, BrokenLinks)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    WinLien& w = WinLien::instance();
    w.montrer();
    w.ajouterLien(QStringLiteral("partition.pdf"), 7);
    // U+2714 is a check mark, so the picture shows one name with it and one without.
    w.ajouterLien(QStringLiteral("enregistrement.wav \u2714"), 8);
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    enregistrer(nom("brokenlinks"), &w);
}

TEST_F(CaptureAuxiliaires, WaitWindow)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    WinAttente& w = WinAttente::instance();
    w.Show();
    w.UpdateNow();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    enregistrer(nom("wait"), &w);
    w.Close();
}

}  // namespace
