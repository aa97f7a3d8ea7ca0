// The export window as a user reaches it in the running program: the File menu's command opens it on the
// pictures page, the toolbar turns it to the text page with its chooser of 80 keys, and each Export button
// asks where to write, prepares the main window and runs its thread to the end, which closes the window and
// gives the user's guides back. No writer is assigned yet, so each thread only ends its export.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "export/WinExporter.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"

#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ExportFenetre : public orvtest::ProgrammeTest {};

TEST_F(ExportFenetre, TheMenuOpensItsPagesAndEachExportEndsWithTheWindowClosedAndTheGuidesBack)
{
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(gen::checkBox38());
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);

    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    ASSERT_TRUE(WinExporter::isOpen());
    WinExporter& w = WinExporter::instance();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Height(), 176);
    w.tbExporter1.item(QStringLiteral("ToolItem4"))->push();
    EXPECT_EQ(w.PagePanel2.Value(), 3);
    EXPECT_EQ(w.Height(), 453);
    EXPECT_EQ(w.ListBoxTXT.ListCount(), 80);
    EXPECT_TRUE(w.ListBoxTXT.isShown());

    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Sonate.orvalune.txt"));
    w.PushButton18.Push();
    EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Sonate.orvalune.txt");
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 10s));
    EXPECT_TRUE(gen::checkBox38());

    // The pictures: the guides go for the export's pictures and come back at its end.
    fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
    WinExporter& v = WinExporter::instance();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Sonate"));
    v.PushButton9.Push();
    EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Sonate");
    EXPECT_TRUE(fs::is_directory(bureau / "Sonate"));
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 10s));
    EXPECT_TRUE(gen::checkBox38());
    EXPECT_EQ(orvtest::info(*app().dbProjet, 47), "true");
    EXPECT_TRUE(g.Visible());
}

}  // namespace
