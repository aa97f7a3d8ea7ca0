// Picture, video-frame and note shapes, the note pictures and their rebuild passes.

#include "ShapesFixture.h"

#include <cstdlib>

using namespace shapestest;

namespace {

class PictureShapes : public ShapesTest {
protected:
    void SetUp() override
    {
        ShapesTest::SetUp();
        projet = std::make_shared<fw::Picture>(40, 20);
        projet->Graphics().ForeColor = kRouge;
        projet->Graphics().FillRect(0, 0, 20, 20);  // red left half, white right half
        app().image.set(3, projet);
    }
    fw::Group2DPtr image(const char* type, int transparence, int variante = -1, int largeur = -1)
    {
        record(5, 2, type, {{27, 3}, {31, 20}, {32, 10}, {16, transparence}, {15, 25}});
        return build(5, 2, 50, false, false, largeur, largeur < 0 ? -1 : largeur * 3 / 4, variante);
    }
    PictureRef projet;
};

// What the old private copy drew: the picture on white under a uniform grey mask, for the pixels to compare.
PictureRef copieMasquee(const fw::Picture& p, int gris)
{
    auto copie = std::make_shared<fw::Picture>(p.Width(), p.Height(), 32);
    copie->Graphics().DrawPicture(p, 0, 0);
    copie->Mask().Graphics().ForeColor = fw::Color::RGB(gris, gris, gris);
    copie->Mask().Graphics().FillRect(0, 0, p.Width(), p.Height());
    return copie;
}

TEST_F(PictureShapes, ImageDrawsTheSharedPictureTranslucentAsAGreyMaskWould)
{
    struct Cas {
        int transparence, gris;
    } cas[] = {{100, 0}, {75, 64}, {50, 128}, {25, 192}, {0, 255}};
    for (const Cas& c : cas) {
        auto s = item<fw::PixmapShape>(image("image", c.transparence, -1, 512), 0);
        ASSERT_TRUE(s && s->Source);
        EXPECT_FALSE(s->Image) << "no picture held by the shape";
        EXPECT_EQ(s->Source->at(1), projet) << "no copy of its own";
        EXPECT_EQ(s->Source->size(), QSize(40, 20));
        EXPECT_DOUBLE_EQ(s->Opacity, (255 - c.gris) / 255.0);
        EXPECT_EQ(s->Width, 100);
        EXPECT_EQ(s->Height, 50);
        EXPECT_EQ(s->SourceWidth, 20);
        EXPECT_EQ(s->SourceHeight, 10);
        EXPECT_DOUBLE_EQ(s->Rotation, 1.570796325);
        // On a blue ground, the same pixels as the masked copy drawn the same way, within a level of rounding.
        fw::Picture ici(120, 120, 32), avant(120, 120, 32);
        for (fw::Picture* f : {&ici, &avant}) {
            f->Graphics().ForeColor = fw::Color::RGB(0, 0, 255);
            f->Graphics().FillRect(0, 0, 120, 120);
        }
        s->X = s->Y = 60;
        ici.Graphics().DrawObject(*s, 0, 0);
        fw::PixmapShape ancienne = *s;
        ancienne.Image = copieMasquee(*projet, c.gris);
        ancienne.Opacity = 1;
        avant.Graphics().DrawObject(ancienne, 0, 0);
        for (auto [x, y] : {std::pair{60, 40}, std::pair{60, 80}, std::pair{50, 60}}) {
            const fw::Color a = ici.RGBSurface().Pixel(x, y), b = avant.RGBSurface().Pixel(x, y);
            EXPECT_LE(std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue()), 3)
                << c.transparence << " at " << x << "," << y;
        }
    }
    EXPECT_FALSE(projet->HasMask());  // the project picture never receives a mask

    // Flash mask variant: a black rounded rectangle with the opacity floor.
    for (auto [t, fill] : {std::pair{5, 10}, std::pair{60, 60}}) {
        auto r = item<fw::RoundRectShape>(image("image", t, 1), 0);
        EXPECT_EQ(r->Fill, fill);
        EXPECT_EQ(r->FillColor, fw::Color());
        EXPECT_EQ(r->Width, 200);
    }
}

TEST_F(PictureShapes, VideoFrameShowsAWhiteTransparentCopyAndLeavesTheProjectPictureAlone)
{
    std::vector<PictureRef> vues;
    for (int variante : {-1, 0, 1}) {
        auto s = item<fw::PixmapShape>(image("imagePlus", 30, variante), 0);
        ASSERT_TRUE(s && s->Source && !s->Image) << variante;
        vues.push_back(s->Source->at(1));
        EXPECT_EQ(vues.back()->Transparent(), 1);
        EXPECT_EQ(s->Rotation, 0);
        EXPECT_EQ(s->Width, 200);
        EXPECT_EQ(s->SourceWidth, 20);
    }
    EXPECT_EQ(projet->Transparent(), 0);
    // One copy for every annotation of the picture while it holds; a change of the picture gives a new one.
    EXPECT_EQ(vues[0], vues[1]);
    EXPECT_EQ(vues[0], vues[2]);
    EXPECT_EQ(vues[0]->image().constBits(), projet->image().constBits()) << "its pixels are the picture's";
    projet->Graphics().FillRect(0, 0, 2, 2);
    auto apres = item<fw::PixmapShape>(image("imagePlus", 30), 0);
    const PictureRef nouvelle = apres->Source->at(1);
    EXPECT_NE(nouvelle, vues[0]);
    EXPECT_EQ(nouvelle->RGBSurface().Pixel(1, 1), kRouge);
    // The table holds the look, not the shape: the shape built before shows the picture set again.
    auto autre = std::make_shared<fw::Picture>(40, 20);
    app().image.set(3, autre);
    EXPECT_EQ(apres->Source->at(1)->RGBSurface().Pixel(1, 1), fw::Color::RGB(255, 255, 255));
    // A picture that is not loaded gives no shape (and no crash).
    record(6, 2, "image", {{27, 42}});
    EXPECT_EQ(build(6)->Count(), 0);
    record(7, 2, "imagePlus", {{27, 42}, {3, 10}});
    EXPECT_EQ(build(7)->Count(), 1);  // the label alone
}

class NoteShapes : public ShapesTest {
protected:
    void SetUp() override
    {
        ShapesTest::SetUp();
        // Slide 2's displayed background: black on the left (x < 300), white elsewhere; the picture sits at
        // (10, 20) in the slide.
        auto fond = std::make_shared<fw::Picture>(1024, 768);
        fond->Graphics().ForeColor = fw::Color();
        fond->Graphics().FillRect(0, 0, 300, 768);
        app().imageFond.set(2, fond);
        dict::dProprietes.ref(2).setValue(7, 10);
        dict::dProprietes.ref(2).setValue(8, 20);
    }
    // A note of box 100 x 50 at (240, 100): its left 50 units lie over black (240 + 10 < 300).
    fw::Group2DPtr note(int slide, int largeur = -1, bool masque = false, int variante = -1)
    {
        record(5, slide, "note", {{4, 240}, {5, 100}, {6, 100}, {7, 50}, {27, 4}, {31, 100}, {32, 50}, {16, 5},
                                  {11, "&h0000FF"}, {8, 12.0}});
        return build(5, slide, 50, masque, false, largeur, largeur < 0 ? -1 : largeur * 3 / 4, variante);
    }
    static bool proche(const fw::Color& a, const fw::Color& b)
    {
        return std::abs(a.Red() - b.Red()) < 8 && std::abs(a.Green() - b.Green()) < 8 &&
               std::abs(a.Blue() - b.Blue()) < 8;
    }
};

TEST_F(NoteShapes, PrintsTheBackgroundUnderTheBoxInItsColour)
{
    dict::optionsAnno().couleurMasque = [] { return kVert; };
    for (bool masque : {false, true}) {
        auto s = item<fw::PixmapShape>(note(2, -1, masque), 0);
        ASSERT_TRUE(s && s->Image);
        EXPECT_EQ(s->Image, app().imageNote[4]);
        EXPECT_EQ(s->Image->Width(), 100);
        EXPECT_EQ(s->Image->Height(), 50);
        // The mask colour option does not reach the note: always its own colour.
        EXPECT_TRUE(proche(s->Image->RGBSurface().Pixel(20, 25), fw::Color::RGB(0, 0, 255))) << masque;
        EXPECT_TRUE(proche(s->Image->RGBSurface().Pixel(80, 25), fw::Color::RGB(255, 255, 255)));
        EXPECT_EQ(s->Rotation, 0);
        EXPECT_EQ(s->Width, 100);
    }
}

TEST_F(NoteShapes, ExportBuildsCutTheSameRegionAsTheScreen)
{
    auto ecran = item<fw::PixmapShape>(note(2), 0)->Image;
    auto export_ = item<fw::PixmapShape>(note(2, 320), 0);
    EXPECT_DOUBLE_EQ(export_->Width, 100 * 0.3125);
    for (int x : {5, 45, 55, 95})
        EXPECT_TRUE(proche(export_->Image->RGBSurface().Pixel(x, 25), ecran->RGBSurface().Pixel(x, 25))) << x;
}

TEST_F(NoteShapes, SonogramNotesNeedASonogramAndFlashMaskIsARectangle)
{
    app().SonnaTaillePage = 10;
    app().dureeMax = 20;
    auto page2 = std::make_shared<fw::Picture>(1024, 768, 32);
    page2->Graphics().ForeColor = fw::Color();
    page2->Graphics().FillRect(0, 0, 1024, 768);
    app().imageSonagramme.set(2, page2);
    app().SonnaDisponible = true;
    app().sonaFond.construire(1024, 768);  // the pages' backgrounds as the sonogram view lays them out
    app().SonnaDisponible = false;
    EXPECT_EQ(note(0)->Count(), 0);
    app().SonnaDisponible = true;
    auto s = item<fw::PixmapShape>(note(0), 0);  // start 12 s: page 2, all black
    ASSERT_TRUE(s);
    EXPECT_TRUE(proche(s->Image->RGBSurface().Pixel(80, 25), fw::Color::RGB(0, 0, 255)));

    auto r = item<fw::RoundRectShape>(note(2, 984, false, 1), 0);
    EXPECT_EQ(r->Fill, 10);
    EXPECT_EQ(r->FillColor, fw::Color());
}

TEST_F(NoteShapes, RebuildPassesKeepEachNoteInItsOwnView)
{
    note(2);
    record(6, 2, "rectangle");
    build(6);
    auto rect = dict::aShape.at(2)->Value(6);
    auto avant = dict::aShape.at(2)->Value(5);
    app().sonnaAffichage = true;
    dict::MAJAnnoNote();
    EXPECT_NE(dict::aShape.at(2)->Value(5), avant);      // rebuilt in its slide's store
    EXPECT_EQ(dict::aShape.at(2)->Value(6), rect);       // other kinds untouched
    EXPECT_FALSE(dict::aShape.at(0) && dict::aShape.at(0)->HasKey(5));  // not in the sonogram's
    EXPECT_FALSE(dict::aShapeMasque.at(2) && dict::aShapeMasque.at(2)->HasKey(5));

    // Only the shown sonogram notes are rebuilt by the page pass.
    app().SonnaDisponible = true;
    record(7, 0, "note", {{6, 10}, {7, 10}, {27, 8}});
    record(8, 0, "note", {{6, 10}, {7, 10}, {27, 9}});
    dict::aAffichSona = {7};
    dict::MAJAnnoNoteSpecial();
    EXPECT_TRUE(dict::aShape.at(0)->HasKey(7));
    EXPECT_FALSE(dict::aShape.at(0)->HasKey(8));
}

}  // namespace
