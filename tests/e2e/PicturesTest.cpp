// The pictures a user sees: the program starts, a project is made and opened again, and the main window (in
// each state its switches and transport show), the export window and the picture import window are painted.
// Every picture they ask for is shipped, and the walk reaches the pictures the toolbars, the palette, the row
// heads, the switches and the transport name.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "controls/Images.h"
#include "export/WinExporter.h"
#include "import/WinImage.h"
#include "mainwindow/WinGen.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Pictures : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::demarrerApp(scratch(), true));
    }
    void TearDown() override
    {
        if (WinExporter::isOpen()) WinExporter::instance().Close();
        if (WinImage::isOpen()) WinImage::instance().Close();
        if (WinGen::isOpen()) WinGen::instance().lecture = false;
        orvtest::fermerApp();
        TempHomeTest::TearDown();
    }

    // A paint of the whole window, as the screen would show it.
    static void peindre(fw::Window& w)
    {
        ASSERT_NE(w.widget(), nullptr);
        EXPECT_FALSE(w.widget()->window()->grab().isNull());
    }
};

TEST_F(Pictures, TheWindowsShowOnlyShippedPictures)
{
    const fs::path ton = scratch() / "Prelude.wav";
    orvtest::writeWavTone(ton, {.seconds = 4.0});
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(scratch() / "Prelude.orvalune", ton));
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Prelude")));
    WinGen& g = WinGen::instance();

    App& a = app();
    peindre(g);
    // Every state the switches and the play/pause face draw.
    a.lockScenario.fill(true);
    a.eyeScenario.fill(false);
    g.lecture = true;
    peindre(g);
    a.eyeScenario.fill(true);
    for (int mode = 0; mode < 4; ++mode) {
        a.eyeAnno = mode;
        a.eyeFct = mode % 2;
        peindre(g);
    }
    for (int page = 0; page < 4; ++page) {
        g.palette.PagePanel3.setValue(page);
        peindre(g);
    }

    a._Mexporter_Action();
    ASSERT_TRUE(WinExporter::isOpen());
    peindre(WinExporter::instance());
    WinImage::instance().Show();
    peindre(WinImage::instance());

    EXPECT_TRUE(images::manquants().isEmpty()) << images::manquants().join(", ").toStdString();
    const QStringList livres = images::noms();
    for (const QString& n : images::demandes()) EXPECT_TRUE(livres.contains(n)) << n.toStdString();
    for (const char* n :
         {"ouvrirNouveau", "mMarkGris", "image21", "curseur2", "interpo2", "mPlan", "timelist", "library",
          "affichage3", "pleinEcran", "oTexte2", "oRectangle", "oOval", "oLigne", "oDessin", "oPrev", "oSuiv",
          "oDevant", "oAlignG", "eyedropper", "oGuideV", "oPostIt", "oSelect2", "oAddMarqueur", "oAddCurseur",
          "oAddDiapo2", "curseurGo", "phi", "oFonction", "oAnno", "bigzoomdude", "littlezoomdude", "stop", "play",
          "pause", "eye", "eyeN2", "eyeN3", "lock", "unlock", "TB_Unlock", "expIMG", "expQT", "expIpod", "expFlash",
          "expTXT", "expXML", "expOM", "imgplusieurs", "imgiPhoto", "imgPDF"})
        EXPECT_TRUE(images::demandes().contains(QLatin1String(n))) << n << " was not asked for";
}

}  // namespace
