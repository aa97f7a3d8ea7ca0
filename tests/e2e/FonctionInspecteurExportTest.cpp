// A musical function shown, marked and changed through the main window, then the export window, end to end:
// the program starts, a project is made from a tone, a function dropped and added in the palette fills the
// function page of the inspector and carries its label tab on the slide (selection colour, then grey, none
// while labels are off), "Modifier" on the page reopens it and confirming unchanged keeps its row, and File ▸
// Export opens the window with the project's first-page texts, a live quality label and a painted preview.

#include "CadencePalette.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "export/WinExporter.h"
#include "functions/palette/WinAddFonction.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"

using namespace std::chrono_literals;

namespace {

class FonctionInspecteurExport : public orvtest::ProgrammeTest {
protected:
    static QString valeur(const QString& sql)
    {
        auto rs = app().dbProjet->SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    static QString ligne(int id)
    {
        auto rs = app().dbProjet->SQLSelect(QStringLiteral("select * from fonctions where id=%1").arg(id));
        QString t;
        for (int i = 1; rs && !rs->EOF_() && i <= rs->FieldCount(); ++i) t += rs->IdxField(i).StringValue() + '|';
        return t;
    }
    static void cliquer(fw::Control& c, int x = 5, int y = 5)
    {
        orvtest::cliquerSur(c.widget(), QPoint(x, y));
    }
    // Pixels of exactly that colour in a canvas's paint.
    static int pixels(fw::Canvas& c, const fw::Color& couleur)
    {
        fw::Picture pic(c.Width(), c.Height(), 32);
        c.DrawInto(pic.Graphics(), 0, 0);
        pic.Graphics().end();
        int n = 0;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) n += pic.RGBSurface().Pixel(x, y) == couleur;
        return n;
    }
};

TEST_F(FonctionInspecteurExport, ShownMarkedReopenedAndExported)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Fonctions.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    App& a = app();
    WinGen& g = WinGen::instance();

    int id = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::cadenceDepuisLaPalette(200, 150, id));
    WinAddFonction& p = WinAddFonction::instance();

    // The function page, filled from the row.
    InspecteurFonction& page = g.inspecteurFonction;
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 7);
    EXPECT_EQ(page.StaticText30.Text(), "FONCTION : CADENCE");
    EXPECT_EQ(page.EditField19.Text(), valeur(QStringLiteral("select x from fonctions where id=%1").arg(id)));
    EXPECT_FALSE(page.EditField422.Enabled()) << "added without a start time";
    EXPECT_TRUE(page.CheckBox45.Enabled()) << "a cadence may have a frame";
    EXPECT_TRUE(page.StaticText30.widget()->isVisibleTo(g.widget()));

    // Its label tab on the slide: selected, then not, then labels off.
    const fw::Color sel(79, 128, 255), gris(150, 150, 150);
    EXPECT_GT(pixels(g.cPlan, sel), 200);
    g.fonctionSelect = 0;
    g.redessincPlan = true;
    EXPECT_EQ(pixels(g.cPlan, sel), 0);
    EXPECT_GT(pixels(g.cPlan, gris), 200);
    a.eyeFct = 1;
    g.redessincPlan = true;
    EXPECT_EQ(pixels(g.cPlan, gris), 0);
    a.eyeFct = 0;
    g.fonctionSelect = id;

    // "Modifier" on the page reopens it; confirming unchanged keeps the row.
    const QString avant = ligne(id);
    cliquer(page.AquaButton40);
    ASSERT_TRUE(orvtest::runUntil([&] { return p.Visible(); }));
    EXPECT_EQ(p.type, 3);
    EXPECT_TRUE(p.bouton("C13", 2)->activer());
    cliquer(p.FWPushbutton2);
    EXPECT_EQ(ligne(id), avant);

    // File ▸ Export: the first-page texts of the project, a live label, a painted preview.
    ASSERT_TRUE(a.dbProjet->SQLExecute("update info set valeur='Prélude' where id=56"));
    a.dbProjet->Commit();
    a.menuBar().Child(QStringLiteral("Mexporter"))->choose();
    ASSERT_TRUE(WinExporter::isOpen());
    WinExporter& e = WinExporter::instance();
    EXPECT_EQ(e.Height(), 176);
    e.tbExporter1.Item(1)->push();
    EXPECT_EQ(e.PagePanel2.Value(), 1);
    EXPECT_EQ(e.EditField9.Text(), "Prélude");
    EXPECT_EQ(e.EditField13.Text(), "Prélude");
    e.Slider2.setValue(40);
    EXPECT_EQ(e.StaticText14.Text(), "Qualité vidéo : 40");
    EXPECT_GT(pixels(e.Canvas6, fw::Color(0, 0, 0)), 10) << "the title in the preview";
    e.PushButton10.Push();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }));
}

}  // namespace
