// The sonogram page as a picture for printing, the preview and the exports, by its pixels: the tile stretched
// over the picture, the layers at the picture's scale, the play head by the time asked, and no editing overlay
// whatever the window holds selected or searched.

#include "mainwindow/sonogram/SonaFixture.h"

#include "model/QuickLook.h"

namespace {

using namespace sonatest;

int px(double v) { return fw::toInt(v); }

class ImageSona : public SonaTest {
protected:
    static std::shared_ptr<fw::Picture> image(double t, int largeur, int hauteur)
    {
        dict::MAJAnnoFonctions(largeur, hauteur);
        const double echelle = std::min(largeur / 1024.0, hauteur / 768.0);
        return fenetre().dessinCSonagramme(t, 0, 0.0, echelle, largeur, hauteur, 50);
    }
    static bool memes(const std::shared_ptr<fw::Picture>& a, const std::shared_ptr<fw::Picture>& b)
    {
        if (a->Width() != b->Width() || a->Height() != b->Height()) return false;
        for (int y = 0; y < a->Height(); ++y)
            for (int x = 0; x < a->Width(); ++x)
                if (!(pixel(a, x, y) == pixel(b, x, y))) return false;
        return true;
    }
    static fw::Color tete() { return dict::couleurPreference(2, fw::Color::RGB(0, 255, 0)); }
};

TEST_F(ImageSona, TheTileFillsThePictureAndTheLayersFollowThePageScale)
{
    const fw::Color gris = fw::Color::RGB(90, 90, 90);
    tuile(2, gris);
    annoSona(1, QStringLiteral("rectangle"), 100, 100, 200, 100, kRouge);
    fonctionSona(2, 600, 400, 40, 20, 11, 14);
    fenetre().inspecteur.CheckBox62.setValue(false);

    // 1024 x 600 at scale 0.78125: the page over all of it, the annotation within the 800 x 600 at the top left.
    const auto pic = image(15.0, 1024, 600);
    ASSERT_EQ(pic->Width(), 1024);
    EXPECT_TRUE(proche(pixel(pic, 1000, 590), gris));
    EXPECT_TRUE(proche(pixel(pic, 156, 117), kRouge)) << texte(pixel(pic, 156, 117));
    EXPECT_TRUE(proche(pixel(pic, 240, 160), gris)) << "right of the annotation's 156 + 78 pixels";
    // The function's symbol, 10 pixels square, at (x, y + 2 h) of its box.
    EXPECT_TRUE(proche(pixel(pic, px(600 * 0.78125), px(400 * 0.78125 + 2 * px(20 * 0.78125))), kRouge));

    // Annotations and media hidden: the symbol stays.
    app().eyeAnno = 0;
    const auto sans = image(15.0, 1024, 600);
    EXPECT_TRUE(proche(pixel(sans, 156, 117), gris));
    EXPECT_TRUE(proche(pixel(sans, px(600 * 0.78125), px(400 * 0.78125 + 2 * px(20 * 0.78125))), kRouge));

    // A page without its tile is drawn on white, with its layers.
    app().eyeAnno = 1;
    page(3);
    dict::aAffichSona = {1};
    const auto blanche = image(25.0, 800, 600);
    EXPECT_TRUE(proche(pixel(blanche, 700, 500), kBlanc));
    EXPECT_TRUE(proche(pixel(blanche, 156, 117), kRouge));
}

TEST_F(ImageSona, ThePlayHeadStandsAtTheTimeAskedOnThePageShown)
{
    tuile(3, kBlanc);
    page(3);
    fenetre().inspecteur.CheckBox62.setValue(true);
    // Pages of 10 s, page 3 from 20 s, 25 s on 800 pixels: x 400, 2 pixels wide.
    auto pic = image(25.0, 800, 600);
    EXPECT_TRUE(proche(pixel(pic, 400, 300), tete()));
    EXPECT_TRUE(proche(pixel(pic, 401, 0), tete()));
    EXPECT_FALSE(proche(pixel(pic, 403, 300), tete()));
    // A time of another page puts it out of sight; the box unchecked draws none.
    pic = image(35.0, 800, 600);
    for (int x = 0; x < 800; ++x) ASSERT_FALSE(proche(pixel(pic, x, 300), tete())) << x;
    fenetre().inspecteur.CheckBox62.setValue(false);
    pic = image(25.0, 800, 600);
    EXPECT_FALSE(proche(pixel(pic, 400, 300), tete()));
    // A page length of nothing: the page without its play head, no failure.
    app().SonnaTaillePage = 0;
    fenetre().inspecteur.CheckBox62.setValue(true);
    EXPECT_FALSE(proche(pixel(image(25.0, 800, 600), 400, 300), tete()));
}

TEST_F(ImageSona, APictureCarriesNoSelectionHandleDurationBarOrSearchVeil)
{
    tuile(2, kBlanc);
    annoSona(1, QStringLiteral("rectangle"), 100, 100, 200, 100, kRouge);
    annoSona(2, QStringLiteral("polygone"), 500, 300, 100, 100, kBleu, {{33, QStringLiteral("500,300;600,300;550,400")}});
    fonctionSona(3, 600, 500, 40, 20, 11, 18);
    fenetre().inspecteur.CheckBox62.setValue(false);
    const auto net = image(15.0, 800, 600);

    // What the window holds selected, searched or under creation changes nothing of the picture.
    WinGen& w = fenetre();
    w.annoSelect = 1;
    w.fonctionSelect = 3;
    w.polygoneEnCours = 2;
    w.recherche_.recherche = true;
    w.recherche_.resultatRecherche = QStringLiteral("a1,f3,");
    const auto choisie = image(15.0, 800, 600);
    EXPECT_TRUE(memes(choisie, net));
    // The canvas itself shows them.
    EXPECT_FALSE(memes(peindreSona(), net));
}

TEST_F(ImageSona, TheSonogramPreviewIsThePagePictureAtTimeZero)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::connecterProjetEssai(scratch() / "Sona.orvalune"));
    App& a = app();
    a.chargement = true;
    a.sonnaAffichage = true;
    a.SonnaDisponible = true;
    a.SonnaTaillePage = 10;
    const fw::Color vert = fw::Color::RGB(30, 150, 60);
    tuile(1, vert);
    fenetre().inspecteur.CheckBox62.setValue(true);
    const fw::FolderItem dossier(scratch() / "Sona.orvalune" / "Quicklook");
    ASSERT_TRUE(projet::MAJQuicklook(dossier));
    const QImage apercu(orvtest::q(scratch() / "Sona.orvalune" / "Quicklook" / "Preview.jpg"));
    ASSERT_EQ(apercu.size(), QSize(800, 600));
    EXPECT_TRUE(proche(fw::Color::FromArgb32(apercu.pixel(400, 300)), vert, 20));
    // The play head at time 0 on page 1: the left edge.
    EXPECT_TRUE(proche(fw::Color::FromArgb32(apercu.pixel(0, 300)), tete(), 60));
}

}  // namespace
