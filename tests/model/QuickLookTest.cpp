// The package's preview pictures.

#include "HistoriqueFixture.h"

#include "model/QuickLook.h"

#include "framework/graphics/Picture.h"

#include <QImage>

namespace fs = std::filesystem;

namespace {

// What the recording renderer was last asked to draw. The -1 defaults match none of the values
// expected below, so a renderer that was not called fails the checks.
struct Rendu {
    double t = -1, debut = -1, echelle = -1;
    int diapo = -1, w = 0, h = 0, zoom = -1;
};

// Both drawing hooks are replaced by one lambda that notes its arguments in rendu and returns a
// flat picture, so a test can check what MAJQuicklook asked for as well as the JPEG files it
// leaves.
class QuickLookTest : public orvtest::ProjetOuvertTest {
protected:
    void SetUp() override
    {
        ProjetOuvertTest::SetUp();
        auto enregistrer = [this](double t, int d, double debut, double e, int w, int h, int z) {
            // The hook receives the slide number second, while Rendu keeps its doubles first: the
            // braces follow the order of the fields, so moving a field means moving its value
            // here.
            rendu = {t, debut, e, d, w, h, z};
            auto pic = std::make_shared<fw::Picture>(w, h);
            pic->Graphics().ForeColor = fw::Color(200, 30, 30);
            pic->Graphics().FillRect(0, 0, w, h);
            return pic;
        };
        projet::vueCommandes().dessinCPlan = enregistrer;
        projet::vueCommandes().dessinCSonagramme = enregistrer;
        projet::vueCommandes().calculSonagramme = [this](double t, bool r) {
            appels.push_back("calculSonagramme " + std::to_string(int(t)) + (r ? " redraw" : ""));
        };
    }
    fs::path ql() const { return paquet / "Quicklook"; }
    static QSize taille(const fs::path& f)
    {
        // With the format given, a missing file or one that is not a JPEG yields a null image of
        // size 0x0, so comparing sizes also checks the format.
        QImage im(QString::fromStdString(f.string()), "JPEG");
        return im.size();
    }
    Rendu rendu;
};

TEST_F(QuickLookTest, WritesBothPicturesAtTheirSizesFromTheEarliestSlide)
{
    // Slide 1 has the lower id but now starts at 12.0, and slide 2 at 3.5: a choice by id would
    // give 1, a choice by start gives 2 and its zoom of 60.
    executer("update diapositives set debut=12.0 where id=1");
    executer("insert into diapositives (id,nom,debut,zoom) values (2,'deux',3.5,60)");
    fs::remove_all(ql());
    app().eyeFct = 0;

    ASSERT_TRUE(projet::MAJQuicklook(ql()));
    EXPECT_EQ(taille(ql() / "Preview.jpg"), QSize(800, 600));
    EXPECT_EQ(taille(ql() / "Thumbnail.jpg"), QSize(128, 96));
    QImage vignette(QString::fromStdString((ql() / "Thumbnail.jpg").string()), "JPEG");
    EXPECT_NEAR(qRed(vignette.pixel(64, 48)), 200, 12);  // the rendered view, scaled down whole
    EXPECT_EQ(rendu.diapo, 2);
    EXPECT_DOUBLE_EQ(rendu.t, 3.5);
    EXPECT_DOUBLE_EQ(rendu.debut, 3.5);
    EXPECT_DOUBLE_EQ(rendu.echelle, 1.5625);
    EXPECT_EQ(rendu.zoom, 60);
    EXPECT_EQ(app().eyeFct, 1);
    EXPECT_EQ(appels.back(), "plan");
}

TEST_F(QuickLookTest, ScaleFollowsTheFirstSlidesZoom)
{
    // The first pair fixes the element type for the other two. The scales are exact in binary
    // (25/32, 25/16 and 25/128).
    for (auto [zoom, echelle] : {std::pair{50, 0.78125}, {60, 1.5625}, {0, 0.1953125}}) {
        SCOPED_TRACE(zoom);
        executer("update diapositives set zoom=" + QString::number(zoom) + " where id=1");
        ASSERT_TRUE(projet::MAJQuicklook(ql()));
        EXPECT_DOUBLE_EQ(rendu.echelle, echelle);
    }
}

TEST_F(QuickLookTest, SonogramModeShowsTimeZeroAtZoomFifty)
{
    app().sonnaAffichage = true;
    ASSERT_TRUE(projet::MAJQuicklook(ql()));
    EXPECT_EQ(rendu.diapo, 0);
    EXPECT_DOUBLE_EQ(rendu.t, 0.0);
    EXPECT_DOUBLE_EQ(rendu.debut, 0.0);
    EXPECT_DOUBLE_EQ(rendu.echelle, 0.78125);
    EXPECT_EQ(rendu.zoom, 50);
    // No " redraw" at the end: the calculation was asked for with its flag false, before anything
    // else was logged.
    EXPECT_EQ(appels.front(), "calculSonagramme 0");
    EXPECT_EQ(appels.back(), "sonagramme");
}

TEST_F(QuickLookTest, OldPicturesGoAndNothingIsWrittenThroughALinkOrWithoutASlide)
{
    // Only an old thumbnail: replaced, and the preview written too.
    ecrire(ql() / "Thumbnail.jpg", "old");
    ASSERT_TRUE(projet::MAJQuicklook(ql()));
    EXPECT_EQ(taille(ql() / "Thumbnail.jpg"), QSize(128, 96));

    // Quicklook a link to a folder outside: the link goes, a real folder takes its place.
    const fs::path dehors = scratch() / "dehors";
    fs::create_directories(dehors);
    // The real folder has to go first, since creating a link under a name in use throws.
    fs::remove_all(ql());
    fs::create_directory_symlink(dehors, ql());
    ASSERT_TRUE(projet::MAJQuicklook(ql()));
    EXPECT_TRUE(fs::is_empty(dehors));
    EXPECT_FALSE(fs::is_symlink(ql()));
    EXPECT_TRUE(fs::exists(ql() / "Preview.jpg"));

    // No slide: the old pictures are deleted and none is written; the shapes still go back to the screen.
    executer("delete from diapositives");
    // The preview seen just above still exists at this point, so its absence afterwards shows a
    // deletion.
    EXPECT_FALSE(projet::MAJQuicklook(ql()));
    EXPECT_FALSE(fs::exists(ql() / "Preview.jpg"));
    EXPECT_FALSE(fs::exists(ql() / "Thumbnail.jpg"));
}

// Without the main window's renderer (no project window) the preview is still written, at its size, as made.
TEST_F(QuickLookTest, WithoutTheMainWindowThePreviewIsStillWritten)
{
    projet::vueCommandes().dessinCPlan = nullptr;
    ASSERT_TRUE(projet::MAJQuicklook(ql()));
    const QImage apercu(QString::fromStdString((ql() / "Preview.jpg").string()), "JPEG");
    EXPECT_EQ(apercu.size(), QSize(800, 600));
    EXPECT_TRUE(fs::exists(ql() / "Thumbnail.jpg"));
}

}  // namespace
