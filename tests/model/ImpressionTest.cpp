// Printing of the main view.

#include "HistoriqueFixture.h"

#include "model/Impression.h"

#include "framework/graphics/Picture.h"

#include <QRegularExpression>

namespace fs = std::filesystem;
using fw::DialogAnswer;
using fw::DialogService;

namespace {

// Checks the page layout arithmetic, then runs whole prints with scripted dialogs. The fixture
// replaces the view's hooks: when the program asks for a drawing, rendre notes the request in vu
// and the settings in force in pendant, then hands back a blank picture. The tests queue their
// dialog answers before calling imprimer and compare those notes with a layout computed from the
// same page size. Settings are read again afterwards, since printing changes them only for its own
// duration.
TEST(MiseEnPageTest, PictureBoxAndAnchorsFollowThePage)
{
    struct Cas {
        int W, H;
        int w, h, x, y;
        double s4;
        QPoint titre, credit;
    };
    // On a 612 x 792 page w is 612 - 60 = 552, h is 552 * 3 / 4 = 414 and y is (792 - 414) / 2 =
    // 189. The title sits 10 below the picture, 189 + 414 + 10 = 613, and the credit 10 lower.
    // Halves are cut: (842 - 401) / 2 gives 220.
    const std::vector<Cas> cas = {
        {612, 792, 552, 414, 30, 189, 2.15625, {306, 613}, {306, 623}},
        {595, 842, 535, 401, 30, 220, 401 * 4 / 768.0, {297, 631}, {297, 641}},
        // Height-limited: h comes from w (552), not from 768 s (553).
        {800, 613, 737, 552, 31, 30, 2.875, {400, 592}, {400, 602}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        const projet::MiseEnPage p = projet::miseEnPage(c.W, c.H);
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.largeurRendu, 4 * c.w);
        EXPECT_EQ(p.hauteurRendu, 4 * c.h);
        EXPECT_DOUBLE_EQ(p.s4, c.s4);
        EXPECT_EQ(p.titre, c.titre);
        EXPECT_EQ(p.credit, c.credit);
    }
}

class ImpressionTest : public orvtest::ProjetOuvertTest {
protected:
    void SetUp() override
    {
        ProjetOuvertTest::SetUp();
        auto& v = projet::vueCommandes();
        v.guides = [this] { return guides; };
        v.setGuides = [this](bool g) { guides = g; };
        v.zoomDiapo = [this] { return zoom; };
        v.dessinCPlan = [this](double, int d, double debut, double e, int w, int h, int z) { return rendre(d, debut, e, w, h, z); };
        // Both drawing modes share one recorder, so only the arguments tell them apart. The copy
        // has to follow the assignment above.
        v.dessinCSonagramme = v.dessinCPlan;
        app().eyeFct = 0;
        // Entries 3 and 14 start as true so that a forced false shows; 4 and 15 hold marker texts,
        // so a write to either one shows too.
        for (auto [entree, texte] : {std::pair{3, "true"}, {14, "true"}, {4, "keep5"}, {15, "keep16"}})
            app().preferences.set(entree, texte);
    }

    std::shared_ptr<fw::Picture> rendre(int d, double debut, double e, int w, int h, int z)
    {
        vu = {d, debut, e, w, h, z};
        // Taken during the drawing call, because the settings are back in place by the time
        // imprimer returns. Each element is phrased so that true is the expected outcome.
        pendant = {app().eyeFct == 1, !guides, app().preferences[3] == "false", app().preferences[14] == "false",
                   app().preferences[4] == "keep5" && app().preferences[15] == "keep16"};
        return std::make_shared<fw::Picture>(w, h);
    }

    static int pages(const fs::path& pdf)
    {
        // Latin-1 maps each byte to one character, so the binary parts of the PDF cannot upset the
        // decoding.
        const QString texte = QString::fromLatin1(lire(pdf));
        // The [^s] leaves out /Type /Pages, the page tree node, which would otherwise add one to
        // the count.
        return int(texte.count(QRegularExpression("/Type\\s*/Page[^s]")));
    }

    // Start values that no test expects, so a drawing hook that never ran fails the comparisons.
    struct Vu {
        int diapo = -1;
        double debut = -1, echelle = -1;
        int w = 0, h = 0, zoom = -1;
    } vu;
    std::vector<bool> pendant;
    bool guides = true;
    int zoom = 60;
};

TEST_F(ImpressionTest, PrintsOnePageToTheAnsweredDialogWithTheForcedSettings)
{
    const fs::path pdf = scratch() / "page.pdf";
    // Answers are used up in the order queued: page setup first, then the print dialog.
    DialogService::answerNext(DialogAnswer::accept());
    DialogService::answerNext(DialogAnswer::printTo(pdf));
    ASSERT_TRUE(projet::imprimer());

    EXPECT_EQ(pages(pdf), 1);
    fw::PrinterSetup reglage;
    const projet::MiseEnPage p = projet::miseEnPage(reglage.Width(), reglage.Height());
    EXPECT_EQ(vu.w, p.largeurRendu);
    EXPECT_EQ(vu.h, p.hauteurRendu);
    EXPECT_EQ(vu.diapo, 1);
    EXPECT_DOUBLE_EQ(vu.echelle, 2.0 * p.s4);  // zoom 60
    EXPECT_EQ(vu.zoom, 60);
    // No labels, no guides, rows 4 and 15 (entries 3 and 14) off; rows 5 and 16 untouched.
    EXPECT_EQ(pendant, std::vector<bool>(5, true));
    EXPECT_TRUE(DialogService::failures().isEmpty());
}

TEST_F(ImpressionTest, SonogramModeRendersThePageWithoutSlideZoom)
{
    app().sonnaAffichage = true;
    DialogService::answerNext(DialogAnswer::accept());
    DialogService::answerNext(DialogAnswer::printTo(scratch() / "sona.pdf"));
    ASSERT_TRUE(projet::imprimer());
    fw::PrinterSetup reglage;
    const projet::MiseEnPage p = projet::miseEnPage(reglage.Width(), reglage.Height());
    EXPECT_EQ(vu.diapo, 0);
    EXPECT_DOUBLE_EQ(vu.debut, 0.0);
    EXPECT_DOUBLE_EQ(vu.echelle, p.s4);
    // The fixture still reports a slide zoom of 60; sonogram mode ignores it, passes 50 and leaves
    // the scale at s4 instead of twice that.
    EXPECT_EQ(vu.zoom, 50);
}

// Whatever the dialogs answer, the settings come back and the selection stays cleared.
TEST_F(ImpressionTest, SettingsComeBackOnEveryPath)
{
    struct Cas {
        const char* nom;
        std::vector<DialogAnswer> reponses;
        bool imprime;
    };
    const std::vector<Cas> cas = {
        {"page setup cancelled", {DialogAnswer::cancel()}, false},
        {"print cancelled", {DialogAnswer::accept(), DialogAnswer::cancel()}, false},
        {"printed", {DialogAnswer::accept(), DialogAnswer::printTo(scratch() / "p.pdf")}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Emptied so that the single call expected below belongs to this case alone.
        appels.clear();
        for (const DialogAnswer& r : c.reponses) DialogService::answerNext(r);
        EXPECT_EQ(projet::imprimer(), c.imprime);
        EXPECT_EQ(app().eyeFct, 0);
        EXPECT_TRUE(guides);
        EXPECT_TRUE(app().guidesPE);
        EXPECT_EQ(app().preferences[3], "true");
        EXPECT_EQ(app().preferences[14], "true");
        EXPECT_EQ(app().preferencePE[0], "true");
        EXPECT_EQ(app().preferencePE[1], "true");
        EXPECT_EQ(app().preferences[4], "keep5");
        EXPECT_EQ(appels, std::vector<std::string>{"selection impression"});
        // An answer left in the queue would be taken by the next case's first dialog.
        EXPECT_EQ(DialogService::pendingAnswers(), 0u);
    }
}

TEST_F(ImpressionTest, TitleNamesPackageSlideAndTime)
{
    executer("update diapositives set nom='Exposition' where id=1");
    EXPECT_EQ(projet::titreImpression(), "Essai.orvalune - Exposition - 00:00:00");
    projet::vueCommandes().texteTemps = [](double) { return QStringLiteral("01:02:03"); };
    EXPECT_EQ(projet::titreImpression(), "Essai.orvalune - Exposition - 01:02:03");
    app().sonnaAffichage = true;
    EXPECT_EQ(projet::titreImpression(), "Essai.orvalune - 01:02:03");
    app().sonnaAffichage = false;
    // Without the table the slide name cannot be read, and the result is then no title rather than
    // a partial one.
    executer("drop table diapositives");
    EXPECT_FALSE(projet::titreImpression());
}

}  // namespace
