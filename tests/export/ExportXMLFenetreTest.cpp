// The XML page's thread in the export window: the window closed while the document is being written stops
// the thread, and the document without its end is not left behind; nothing is asked of the user.

#include "app/MenuFixture.h"

#include "export/WinExporter.h"

#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ExportXMLFenetre : public orvtest::MenuProjetTest {};

TEST_F(ExportXMLFenetre, TheWindowClosedMidDocumentLeavesNoHalfFile)
{
    // Enough cursors for the document to take many turns of the thread.
    executer("with recursive n(i) as (select 1 union all select i + 1 from n where i < 50000) "
             "insert into curseur (id,date,x,y,largeur,hauteur,couleur,visible,interpole,transparence) "
             "select i, i * 0.01, 1, 2, 3, 4, '&h000000', 'true', 'false', 0 from n");
    choisir("Mexporter");
    ASSERT_TRUE(WinExporter::isOpen());
    WinExporter& w = WinExporter::instance();
    w.tbExporter1.item(QStringLiteral("ToolItem6"))->push();
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);
    const fs::path sortie = bureau / "Menus.xml";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(sortie));
    w.PushButton21.Push();
    ASSERT_TRUE(orvtest::runUntil([&] { return fs::exists(sortie) && fs::file_size(sortie) > 0; }));
    ASSERT_TRUE(w.exportXML.State() != fw::Thread::NotRunning) << "still writing";
    w.Close();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }));
    // The thread stops as the window goes, and its file with it.
    EXPECT_TRUE(orvtest::runUntil([&] { return !fs::exists(sortie); }));
    EXPECT_EQ(fw::DialogService::history().size(), 1u) << "the save dialog only";
}

}  // namespace
