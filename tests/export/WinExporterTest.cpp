// The export window on an open project: its creation values and pages, the first-page texts from info rows
// 56 to 60 with their placeholders and colours, the quality labels, the first-page switches, the previews'
// baselines, "Annuler", and the Edit menu's Paste once the window has gone.

#include "app/MenuFixture.h"
#include "support/ControlHost.h"
#include "support/ReleveControles.h"

#include "export/WinExporter.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace {

class Exporter : public orvtest::MenuProjetTest {
protected:
    WinExporter& ouvrir()
    {
        choisir("Mexporter");
        EXPECT_TRUE(WinExporter::isOpen());
        return WinExporter::instance();
    }
    void fermer()
    {
        WinExporter::instance().Close();
        orvtest::runUntil([] { return !WinExporter::isOpen(); });
    }
    // Rows of the preview holding a dark pixel, as top-bottom runs.
    static std::vector<std::pair<int, int>> lignesEncrees(fw::Canvas& c)
    {
        fw::Picture pic(c.Width(), c.Height(), 32);
        c.DrawInto(pic.Graphics(), 0, 0);
        pic.Graphics().end();
        return lignesEncrees(pic);
    }
    static std::vector<std::pair<int, int>> lignesEncrees(fw::Picture& pic)
    {
        std::vector<std::pair<int, int>> runs;
        bool dedans = false;
        for (int y = 0; y < pic.Height(); ++y) {
            bool encre = false;
            for (int x = 0; x < pic.Width() && !encre; ++x) encre = pic.RGBSurface().Pixel(x, y).Red() < 128;
            if (encre && !dedans) runs.push_back({y, y});
            if (encre) runs.back().second = y;
            dedans = encre;
        }
        return runs;
    }
};

// Every control's place, page, caption and text as the window opens.
TEST_F(Exporter, LayoutAsRecorded) { orvtest::compareReleve(ouvrir(), "WinExporter.txt"); }

TEST_F(Exporter, OpensOnThePicturePageWithItsCreationValuesEveryTime)
{
    for (int fois = 0; fois < 2; ++fois) {
        WinExporter& e = ouvrir();
        EXPECT_EQ(e.PagePanel2.Value(), 0);
        EXPECT_EQ(e.Width(), 625);
        EXPECT_EQ(e.Height(), 176);
        EXPECT_EQ(e.tbExporter1.Count(), 7);
        EXPECT_EQ(e.PopupMenu5.Text(), "JPEG");
        EXPECT_EQ(e.PopupMenu4.Text(), "800 x 600 px");
        EXPECT_EQ(e.PopupMenu7.Text(), "H264");
        EXPECT_TRUE(e.CheckBox6.Value());
        EXPECT_EQ(e.Slider2.Value(), 75);
        EXPECT_EQ(e.StaticText14.Text(), "Qualité vidéo : 75");
        EXPECT_EQ(e.StaticText15.Text(), "Qualité vidéo : 75");
        EXPECT_EQ(e.PopupMenu12.ListIndex(), 2);
        EXPECT_FALSE(e.GroupBox5.Enabled());
        EXPECT_TRUE(e.Canvas6.Enabled());
        EXPECT_FALSE(e.StaticText3.Visible());
        EXPECT_EQ(e.exportQT.Priority, 1);
        EXPECT_EQ(e.exportIMG.Priority, 5);
        for (const WinExporter::ChampPage1& c : WinExporter::champsPage1()) {
            auto& f = static_cast<fw::EditField&>(*e.control(c.nom));
            EXPECT_FALSE(f.Enabled());
            EXPECT_EQ(f.Text(), c.repere()) << c.nom;
            EXPECT_EQ(f.TextColor(), fw::Color(127, 127, 127)) << "the creation colour";
        }
        // Options change, then go with the window.
        e.Slider2.setValue(10);
        e.CheckBox8.setValue(true);
        e.CheckBox8.Action();
        // Each tool item shows its page at its size.
        const std::tuple<int, int, int> pages[] = {{1, 1, 433}, {2, 2, 370}, {3, 4, 445}, {4, 3, 453}, {5, 5, 453}, {6, 6, 453}, {0, 0, 176}};
        for (const auto& [position, page, hauteur] : pages) {
            e.tbExporter1.Item(position)->push();
            EXPECT_EQ(e.PagePanel2.Value(), page);
            EXPECT_EQ(e.Height(), hauteur);
        }
        e.PushButton8.Push();
        orvtest::runUntil([] { return !WinExporter::isOpen(); });
        EXPECT_FALSE(WinExporter::isOpen()) << "Annuler closes";
    }
}

TEST_F(Exporter, FirstPageTextsPlaceholdersAndColours)
{
    executer("update info set valeur='Sonate' where id=56");
    executer("update info set valeur='Moi' where id=57");
    WinExporter& e = ouvrir();
    EXPECT_EQ(e.EditField9.Text(), "Sonate");
    EXPECT_EQ(e.EditField13.Text(), "Sonate") << "both pages from the same row";
    EXPECT_EQ(e.EditField9.TextColor(), fw::Color(0, 0, 0));
    EXPECT_EQ(e.EditField14.Text(), "Moi");
    EXPECT_EQ(e.EditField6.Text(), "Œuvre");

    // Emptied: grey; left empty: the placeholder back (grey for the titles, black for the others).
    const struct {
        fw::EditField* champ;
        fw::Color remis;
    } cas[] = {{&e.EditField9, fw::Color(128, 128, 128)}, {&e.EditField10, fw::Color(0, 0, 0)}};
    for (const auto& c : cas) {
        c.champ->setText(QString());
        EXPECT_EQ(c.champ->TextColor(), fw::Color(128, 128, 128));
        c.champ->setText("x");
        EXPECT_EQ(c.champ->TextColor(), fw::Color(0, 0, 0));
        c.champ->setText(QString());
        c.champ->LostFocus();
        EXPECT_EQ(c.champ->TextColor(), c.remis);
    }
    EXPECT_EQ(e.EditField9.Text(), "Titre");
    e.EditField8.setText("Notes");
    EXPECT_FALSE(WinExporter::aTexte(e.EditField8, WinExporter::champsPage1()[4])) << "the placeholder is no text";
    EXPECT_EQ(info(56), "Sonate") << "the fields write nothing";

    // Quality labels follow their own slider only; the first-page switch enables its page's fields.
    e.Slider2.setValue(0);
    EXPECT_EQ(e.StaticText14.Text(), "Qualité vidéo : 0");
    e.Slider3.setValue(100);
    EXPECT_EQ(e.StaticText15.Text(), "Qualité vidéo : 100");
    EXPECT_EQ(e.StaticText14.Text(), "Qualité vidéo : 0");
    e.CheckBox11.setValue(true);
    e.CheckBox11.Action();
    EXPECT_TRUE(e.EditField13.Enabled());
    EXPECT_TRUE(e.EditField12.Enabled());
    EXPECT_TRUE(e.GroupBox6.Enabled());
    EXPECT_FALSE(e.EditField9.Enabled());
}

TEST_F(Exporter, PreviewLinesStandAtTheirBaselines)
{
    WinExporter& e = ouvrir();
    e.tbExporter1.Item(1)->push();
    EXPECT_TRUE(lignesEncrees(e.Canvas6).empty()) << "placeholders only: plain white";

    // The title alone: its baseline at (151 - 0) / 2.
    e.EditField9.setText("SONATE");
    auto l = lignesEncrees(e.Canvas6);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].second, 75, 1);

    // All five: baselines at 15 + 0, 20, 60, 80, 120.
    e.EditField10.setText("MOI");
    e.EditField6.setText("OPUS");
    e.EditField7.setText("BACH");
    e.EditField8.setText("LENT");
    l = lignesEncrees(e.Canvas6);
    ASSERT_EQ(l.size(), 5u);
    const int bases[] = {15, 35, 75, 95, 135};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(l[std::size_t(i)].second, bases[i], 1) << i;

    // The author alone still stands one step below where the title would be.
    for (fw::EditField* f : {&e.EditField9, &e.EditField6, &e.EditField7, &e.EditField8}) {
        f->setText(QString());
        f->LostFocus();
    }
    l = lignesEncrees(e.Canvas6);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].second, 65 + 20, 1);

    // The movie's page advances by W / 17 of its frame: at 320 x 240 the author alone stands at
    // (240 - 18) / 2 + 18; with the iPod page's title too, at 111 and 129.
    l = lignesEncrees(*e.dessinPage1(320, 240));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].second, 111 + 18, 1);
    e.EditField13.setText("SONATE");
    e.EditField14.setText("MOI");
    l = lignesEncrees(*e.dessinPage1B(320, 240));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NEAR(l[0].second, 111, 1);
    EXPECT_NEAR(l[1].second, 129, 1);
}

TEST_F(Exporter, PasteWithTheWindowClosedDoesNotBringItBack)
{
    WinExporter& e = ouvrir();
    e.EditField9.GotFocus();
    EXPECT_EQ(app().quiALeFocus, 26);
    e.EditField9.LostFocus();
    EXPECT_EQ(app().quiALeFocus, 0) << "a field left behind keeps no code";
    e.EditField14.GotFocus();
    fermer();
    EXPECT_EQ(app().quiALeFocus, 0) << "nor a closed window";
    QApplication::clipboard()->setText("colle");
    choisir("Mcoller");
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_FALSE(WinExporter::isOpen());
}

}  // namespace
