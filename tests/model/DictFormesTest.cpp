// Shape scale and the rebuilds after a zoom, display-option or output-size change: every build goes through the
// one builder, whose stored entry keeps the scale (zoom factor x size factor) it was built for.

#include "DictTestFixture.h"

#include <cmath>

namespace {

using dicttest::DictModelTest;

TEST(DictScale, ZoomAndSizeFactors)
{
    struct Cas {
        int zoom;
        double facteur;
    } zooms[] = {{50, 1.0}, {60, 2.0}, {100, 6.0}, {51, 1.1}, {49, 49 / 66.66 + 0.25}, {0, 0.25}};
    for (const Cas& c : zooms) EXPECT_DOUBLE_EQ(dict::facteurZoom(c.zoom), c.facteur) << c.zoom;
    EXPECT_DOUBLE_EQ(dict::facteurTaille(800, 600), 0.78125);
    EXPECT_DOUBLE_EQ(dict::facteurTaille(2048, 768), 1.0);  // the smaller ratio
    EXPECT_DOUBLE_EQ(dict::facteurTaille(-1, -1), 1.0);     // the plan canvas, 1024 by 768 by default
}

TEST(DictScale, FrameOfTheAnnotationBuilder)
{
    // Zoom only on a slide; drawing factor = zoom factor x canvas scale.
    const dict::CadreAnno slide = dict::cadreAnno(3, 9, 60, false, true, 512, 384, -1);
    EXPECT_DOUBLE_EQ(slide.echelleCanvas, 0.5);
    EXPECT_DOUBLE_EQ(slide.facteurZoom, 2.0);
    EXPECT_DOUBLE_EQ(slide.facteurDessin, 1.0);
    const dict::CadreAnno sona = dict::cadreAnno(0, 9, 60, false, false, 512, 384, -1);
    EXPECT_DOUBLE_EQ(sona.facteurZoom, 1.0);
    EXPECT_DOUBLE_EQ(sona.facteurDessin, 0.5);
}

// Slide 2 at zoom 60 (factor 2) with annotations 10 and 11; sonogram annotation 20; function 5 on slide 2,
// function 6 on slide 0. The plan canvas is 512 by 384 (size factor 0.5).
class DictRebuild : public DictModelTest {
protected:
    void SetUp() override
    {
        DictModelTest::SetUp();
        dict::vueGen().taillePlan = [] { return QSize(512, 384); };
        dict::vueGen().masqueCouleur = [this] { return couleur; };
        dict::vueGen().masqueTransparence = [this] { return transparence; };
        diapo(2, 0.0, 60);
        dict::dProprietes.fresh(0);
        dict::aShape.fresh(2);
        dict::aShapeMasque.fresh(2);
        dict::aShape.fresh(0);
        dict::aShapeMasque.fresh(0);
        anno(10, 2, 0, 1, 1, 0.0);
        anno(11, 2, 0, 1, 1, 0.0);
        anno(20, 0, 0, 1, 1, -1.0);
        fonction(5, 2, 0, 1);
        fonction(6, 0, 0, 1);
        for (int id : {10, 11}) dict::createAnno(2, id, 60, false, false, -1, -1, -1);
        dict::createAnno(0, 20, 50, false, false, -1, -1, -1);
        dict::createFonction(5, 60, -1, -1, -1, 0);
        dict::createFonction(6, 50, -1, -1, -1, 0);
    }
    static double echelle(const dict::ShapeStore& store, int slide, int id)
    {
        const dict::ShapeDict* d = store.at(slide);
        const auto* e = d ? d->entry(id) : nullptr;
        return e ? e->echelle : NAN;
    }
    bool couleur = false;
    bool transparence = false;
};

TEST_F(DictRebuild, ForTheScreenAndForATargetSize)
{
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 2, 10), 1.0);  // 2 x 0.5
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 0, 20), 0.5);
    EXPECT_DOUBLE_EQ(dict::fShape.entry(5)->echelle, 1.0);

    dict::MAJAnnoFonctions(800, 600);  // size factor 0.78125
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 2, 10), 2 * 0.78125);
    EXPECT_DOUBLE_EQ(echelle(dict::aShapeMasque, 2, 11), 2 * 0.78125);  // the second build, both options on
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 0, 20), 0.78125);
    EXPECT_DOUBLE_EQ(echelle(dict::aShapeMasque, 0, 20), 0.78125);
    EXPECT_DOUBLE_EQ(dict::fShape.entry(5)->echelle, 2 * 0.78125);
    EXPECT_DOUBLE_EQ(dict::fShape.entry(6)->echelle, 0.78125);

    dict::aShapeMasque.fresh(2);
    dict::aShapeMasque.fresh(0);
    dict::MAJAnnoFonctions(-1, -1);  // back to the screen: one build each, mask stores untouched
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 2, 10), 1.0);
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 0, 20), 0.5);
    EXPECT_EQ(dict::aShapeMasque.at(2)->Count(), 0);
    EXPECT_EQ(dict::aShapeMasque.at(0)->Count(), 0);
    EXPECT_DOUBLE_EQ(dict::fShape.entry(5)->echelle, 1.0);

    dict::MAJAnnoFonctions(800, -1);  // a width alone: one build only
    EXPECT_EQ(dict::aShapeMasque.at(2)->Count(), 0);
}

TEST_F(DictRebuild, DisplayOptionsSendSlideGroupsToTheMaskStore)
{
    transparence = true;
    dict::MAJAnnoFonctions(-1, -1);
    EXPECT_DOUBLE_EQ(echelle(dict::aShapeMasque, 2, 10), 1.0);
    EXPECT_EQ(dict::aShapeMasque.at(0)->Count(), 0);  // the sonogram's first build ignores the options
}

TEST_F(DictRebuild, ZoomChangeRebuildsOneSlide)
{
    dict::annoListe.push_back(12);  // listed but without a group: not rebuilt by a zoom change
    dict::aProprietes.ref(12) = dict::aProprietes[10];
    dict::dProprietes.ref(2).setValue(13, 100);  // the zoom controls store the value first
    dict::modifZoomDiapo(2, 100);
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 2, 10), 3.0);  // 6 x 0.5
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 2, 11), 3.0);
    EXPECT_FALSE(dict::aShape.at(2)->HasKey(12));
    EXPECT_DOUBLE_EQ(dict::fShape.entry(5)->echelle, 3.0);
    EXPECT_DOUBLE_EQ(dict::fShape.entry(6)->echelle, 0.5);

    // With a display option on, new groups go to the mask store and the normal ones keep the former zoom.
    couleur = true;
    dict::dProprietes.ref(2).setValue(13, 50);
    dict::modifZoomDiapo(2, 50);
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 2, 10), 3.0);
    EXPECT_DOUBLE_EQ(echelle(dict::aShapeMasque, 2, 10), 0.5);
    EXPECT_DOUBLE_EQ(dict::fShape.entry(5)->echelle, 0.5);
}

TEST_F(DictRebuild, ZoomChangeWithoutAnnotationGroupsStillRebuildsTheFunctions)
{
    struct Cas {
        int slide, zoom;
        double f5, f6;
    } cas[] = {
        {7, 60, 1.0, 0.5},   // no dictionary for slide 7: no annotation; function 5 is slide 2's
        {0, 50, 1.0, 0.5},   // the sonogram rebuilds its annotations and the functions naming slide 0
    };
    for (const Cas& c : cas) {
        dict::fShape.setValue(5, nullptr, -1.0);
        dict::fShape.setValue(6, nullptr, -1.0);
        dict::modifZoomDiapo(c.slide, c.zoom);
        EXPECT_DOUBLE_EQ(dict::fShape.entry(5)->echelle, c.slide == 2 ? c.f5 : -1.0) << c.slide;
        EXPECT_DOUBLE_EQ(dict::fShape.entry(6)->echelle, c.slide == 0 ? c.f6 : -1.0) << c.slide;
    }
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 0, 20), 0.5);
}

TEST_F(DictRebuild, SonogramKindComesFromTheZoomColumnAndUnbuiltFunctionsStayUnbuilt)
{
    dict::aProprietes.ref(11).setValue(26, -1.0);  // key 0 says slide 2, the zoom column says sonogram
    fonction(7, 2, 0, 1);                          // listed, never built
    dict::MAJAnnoFonctions(1024, 768);
    EXPECT_DOUBLE_EQ(echelle(dict::aShape, 0, 11), 1.0);
    EXPECT_FALSE(dict::fShape.HasKey(7));
}

TEST_F(DictRebuild, StoresOfTheFlashVariants)
{
    dict::createAnno(2, 10, 50, false, false, 984, 738, 0);
    dict::createAnno(2, 10, 50, false, false, 984, 738, 1);
    EXPECT_DOUBLE_EQ(echelle(dict::aFlashShape, 2, 10), 738.0 / 768.0);
    EXPECT_DOUBLE_EQ(echelle(dict::aFlashMaskShape, 2, 10), 738.0 / 768.0);
    dict::createFonction(5, 50, 984, 738, 0, 1);
    dict::createFonction(6, 50, 984, 738, 1, 0);
    EXPECT_TRUE(dict::fsFlashShape.HasKey(5));
    EXPECT_TRUE(dict::fdFlashMaskShape.HasKey(6));
    // Functions are drawn 1:1 on the sonogram view.
    app().sonnaAffichage = true;
    dict::createFonction(5, 60, -1, -1, -1, 0);
    EXPECT_DOUBLE_EQ(dict::fShape.entry(5)->echelle, 0.5);
    // No record, nothing built.
    dict::createAnno(2, 77, 50, false, false, -1, -1, -1);
    EXPECT_FALSE(dict::aShape.at(2)->HasKey(77));
}

}  // namespace
