// The XML data export as a user gets it: a project made from the start window in this run (its sonogram page
// length known only from its settings), the export window from the File menu, the XML page from its toolbar,
// a tick taken off in the field chooser, the Export button and the save dialog; the file is a well-formed
// document for xmllint, with the user's choice and the project's values, and the window closes. A destination
// that cannot be written is told, and the window stays for another try.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "export/WinExporter.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ExportXMLProjet : public orvtest::ProgrammeTest {
protected:
    WinExporter& pageXML()
    {
        fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
        EXPECT_TRUE(WinExporter::isOpen());
        WinExporter& w = WinExporter::instance();
        w.tbExporter1.item(QStringLiteral("ToolItem6"))->push();
        EXPECT_EQ(w.PagePanel2.Value(), 5);
        EXPECT_TRUE(w.ListboxXML.isShown());
        return w;
    }
    // A click on the box of the chooser's row that carries key `cle`.
    static void decocher(Exportation& liste, int cle)
    {
        for (int row = 0; row < liste.ListCount(); ++row)
            if (liste.cleDeLigne(row) == cle) {
                liste.setCellCheck(row, 0, false);
                liste.CellAction(row, 0);
                return;
            }
        ADD_FAILURE() << "no row for key " << cle;
    }
};

TEST_F(ExportXMLProjet, TheXmlPageWritesTheDocumentTheUserChose)
{
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    ASSERT_EQ(app().SonnaTaillePage, 0) << "a project created in this run";
    fw::Database& db = *app().dbProjet;
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("update diapositives set nom='Exposé & <reprise>\nfin', "
                                             "commentaire='à voir' where id=1")));
    ASSERT_TRUE(db.Commit());
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);

    WinExporter& w = pageXML();
    decocher(w.ListboxXML, 6);  // the slides' comments
    EXPECT_FALSE(w.ListboxXML.elementsBool[6]);
    const fs::path sortie = bureau / "Sonate.xml";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(sortie));
    w.PushButton21.Push();
    EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Sonate.xml");
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 10s));

    QFile f(orvtest::q(sortie));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray doc = f.readAll();
    EXPECT_TRUE(doc.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orvalune>\n\t<diapositives>\n"))
        << doc.left(200).toStdString();
    EXPECT_TRUE(doc.contains("\t\t<item id=\"1\" date=\"0\" nom=\"Exposé &amp; &lt;reprise>&#10;fin\" image=\"\" "
                             "x=\"0\" y=\"0\" zoom=\"50\"></item>\n"))
        << doc.toStdString();
    EXPECT_FALSE(doc.contains("commentaire=")) << "the key taken off";
    // Two seconds of sound at the project's 60-second pages: one page.
    EXPECT_TRUE(doc.contains("\t<sonagramme>\n\t\t<item id=\"1\" date=\"0\"></item>\n\t</sonagramme>\n"))
        << doc.toStdString();
    EXPECT_TRUE(doc.endsWith("\t<fonction>\n\t</fonction>\n</orvalune>\n"));

    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), orvtest::q(sortie)});
    ASSERT_TRUE(lint.waitForStarted(10000)) << lint.errorString().toStdString();
    ASSERT_TRUE(lint.waitForFinished(10000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    EXPECT_EQ(orvtest::info(db, 103), "60") << "the export changed nothing";
}

TEST_F(ExportXMLProjet, ADestinationThatCannotBeWrittenIsToldAndTheWindowStays)
{
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    WinExporter& w = pageXML();
    const fs::path sortie = scratch() / "absent" / "Sonate.xml";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(sortie));
    fw::DialogService::answerNext(fw::DialogAnswer::pressCaption(QStringLiteral("Fermer")));
    w.PushButton21.Push();
    ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::history().size() >= 2; }, 10s));
    const fw::DialogRecord& message = fw::DialogService::history().back();
    EXPECT_TRUE(message.text.startsWith(tradErreurs::TecritureImpossible())) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(tradErreurs::Tintrouvable())) << message.text.toStdString();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.PushButton21.Enabled(); }, 5s));
    EXPECT_TRUE(WinExporter::isOpen());
    EXPECT_FALSE(fs::exists(sortie));
}

}  // namespace
