// The symbol of one function as a whole: scale, colours and opacity by target, background and frame by kind,
// the store of each variant, and the rebuild of a style's functions.

#include "SymbolesFixture.h"

#include "app/App.h"

#include <cmath>

namespace {

using symtest::fct;
using symtest::membre;
using symtest::style;
using symtest::SymbolesTest;

// The scale of a built plain-text symbol: its text is 18 x s.
double echelleDe(int id, const dict::ShapeDict& store = dict::fShape)
{
    const fw::Group2DPtr g = store.Value(id);
    if (!g || g->Count() == 0) return NAN;
    const auto t = std::dynamic_pointer_cast<fw::StringShape>(g->Item(g->Count() - 1));
    return t ? t->TextSize / 18.0 : NAN;
}

TEST_F(SymbolesTest, SizeFactorOfAStyleByDisplayMode)
{
    const struct {
        int taille;
        double facteur;
    } cas[] = {{50, 1.0}, {51, 1.08}, {75, 3.0}, {100, 5.0}, {1, 0.265}, {25, 0.625}, {49, 0.985}, {0, 0.25}};
    for (const auto& c : cas) {
        dict::Record& st = style(1);
        st.setValue(7, c.taille);
        st.setValue(9, 50);
        EXPECT_DOUBLE_EQ(dict::tailleFonctionConvert(1), c.facteur) << c.taille;
        app().sonnaAffichage = true;
        EXPECT_DOUBLE_EQ(dict::tailleFonctionConvert(1), 1.0) << c.taille;
        app().sonnaAffichage = false;
    }
    style(2).setValue(9, fw::Variant());                 // an old project's sonogram size, without a value
    EXPECT_DOUBLE_EQ(dict::tailleFonctionConvert(2, true), 0.25);
    EXPECT_DOUBLE_EQ(dict::tailleFonctionConvert(99), 1.0);  // no row: the neutral factor
}

TEST_F(SymbolesTest, ScaleFollowsZoomTargetAndStyle)
{
    style(1);
    fct(5, 14, 1);
    const struct {
        int zoom, largeur, hauteur;
        double s;
    } cas[] = {{50, -1, -1, 1.0},       {0, -1, -1, 0.25},          {25, -1, -1, 25 / 66.66 + 0.25},
               {60, -1, -1, 2.0},       {100, -1, -1, 6.0},         {50, 984, 738, 0.9609375},
               {50, 2048, 768, 1.0},    {60, 512, 384, 1.0}};
    for (const auto& c : cas) {
        dict::createFonction(5, c.zoom, c.largeur, c.hauteur, -1, 0);
        EXPECT_NEAR(echelleDe(5), c.s, 1e-12) << c.zoom << " " << c.largeur;
    }
    // The plan canvas in use when no target is given; the sonogram view draws 1:1 whatever the zoom.
    plan = QSize(2048, 1536);
    dict::createFonction(5, 50, -1, -1, -1, 0);
    EXPECT_DOUBLE_EQ(echelleDe(5), 2.0);
    app().sonnaAffichage = true;
    dict::createFonction(5, 100, -1, -1, -1, 0);
    EXPECT_DOUBLE_EQ(echelleDe(5), 2.0);
    app().sonnaAffichage = false;
    dict::fFonctionGlobale.ref(1).setValue(7, 100);
    dict::createFonction(5, 60, 1024, 768, -1, 0);
    EXPECT_DOUBLE_EQ(echelleDe(5), 10.0);
}

TEST_F(SymbolesTest, FlashSetsTakeTheirModeFromTheSetNotFromTheView)
{
    dict::Record& st = style(1);
    st.setValue(7, 100);  // x5 on the slides
    st.setValue(9, 75);   // x3 on the sonogram
    fct(5, 14, 1);
    // Slides shown: the sonogram's sets still use 1:1 and the sonogram size.
    dict::createFonction(5, 60, 1024, 768, 0, 1);
    dict::createFonction(5, 60, 1024, 768, 1, 1);
    dict::createFonction(5, 60, 1024, 768, 0, 0);
    dict::createFonction(5, 60, 1024, 768, 1, 0);
    EXPECT_DOUBLE_EQ(echelleDe(5, dict::fsFlashShape), 3.0);
    EXPECT_DOUBLE_EQ(echelleDe(5, dict::fsFlashMaskShape), 3.0);
    EXPECT_DOUBLE_EQ(echelleDe(5, dict::fdFlashShape), 10.0);
    EXPECT_DOUBLE_EQ(echelleDe(5, dict::fdFlashMaskShape), 10.0);
    EXPECT_FALSE(dict::fShape.HasKey(5));
    // And the reverse while the sonogram is shown.
    app().sonnaAffichage = true;
    dict::createFonction(5, 60, 1024, 768, 0, 0);
    EXPECT_DOUBLE_EQ(echelleDe(5, dict::fdFlashShape), 10.0);
}

TEST_F(SymbolesTest, ColoursAndOpacityByVariant)
{
    dict::Record& st = style(1);
    st.setValue(8, 5);  // below the floor of 10
    st.setValue(3, true);
    dict::Record& f = fct(5, 1, 1);
    const auto couleurs = [](const dict::ShapeDict& store) {
        const fw::Group2DPtr g = store.Value(5);
        const auto fond = membre<fw::RoundRectShape>(g, 0);
        const auto texte = membre<fw::StringShape>(g, 2);
        return std::tuple(fond ? fond->FillColor : fw::Color(1, 2, 3), texte ? texte->FillColor : fw::Color(1, 2, 3),
                          texte ? texte->Fill : -1.0);
    };
    dict::createFonction(5, 50, -1, -1, -1, 0);
    EXPECT_EQ(couleurs(dict::fShape), std::tuple(fw::Color(220, 220, 220), fw::Color(255, 0, 0), 10.0));
    // Its own colours, with its style's opacity; an inspector may have stored colour values.
    f.setValue(30, true);
    f.setValue(28, fw::Color(1, 2, 200));
    dict::createFonction(5, 50, -1, -1, -1, 0);
    EXPECT_EQ(couleurs(dict::fShape), std::tuple(fw::Color(0, 255, 0), fw::Color(1, 2, 200), 10.0));
    dict::createFonction(5, 50, 984, 738, 0, 0);
    EXPECT_EQ(couleurs(dict::fdFlashShape), std::tuple(fw::Color(0, 255, 0), fw::Color(1, 2, 200), 100.0));
    dict::createFonction(5, 50, 984, 738, 1, 0);
    EXPECT_EQ(couleurs(dict::fdFlashMaskShape), std::tuple(fw::Color(0, 0, 0), fw::Color(0, 0, 0), 10.0));
}

TEST_F(SymbolesTest, BackgroundAndFrameByKind)
{
    dict::Record& st = style(1);
    st.setValue(3, true);
    st.setValue(5, true);
    // What each kind gets with both switches on: background shape, frame, content.
    const struct {
        int genre;
        const char* fond;  // "rr" rounded box, "o" disc, "" none
        bool cadre;
        const char* police;
    } cas[] = {{1, "rr", true, "Arial"},  {2, "rr", true, "Arial"},  {3, "o", false, "Arial"},
               {6, "rr", false, "Arial"}, {7, "rr", true, "Arial"},  {8, "rr", true, "Arial"},
               {11, "", false, "Orvalune"}, {12, "", false, "Orvalune"}, {13, "", true, "Arial"},
               {14, "", false, "Arial"},  {19, "", false, "Arial"}, {40, "", true, "Arial"}};
    for (const auto& c : cas) {
        fct(5, c.genre, 1);
        dict::createFonction(5, 50, -1, -1, -1, 0);
        const fw::Group2DPtr g = dict::fShape.Value(5);
        ASSERT_TRUE(g);
        const QString fond = c.fond;
        const int attendus = (fond.isEmpty() ? 0 : 1) + (c.cadre ? 1 : 0) + 1;
        ASSERT_EQ(g->Count(), attendus) << c.genre;
        int i = 0;
        if (fond == "rr") {
            EXPECT_TRUE(membre<fw::RoundRectShape>(g, i++)) << c.genre;
        }
        if (fond == "o") {
            EXPECT_TRUE(membre<fw::OvalShape>(g, i++)) << c.genre;
        }
        if (c.cadre) {
            EXPECT_TRUE(membre<fw::Group2D>(g, i++)) << c.genre;
        }
        const auto t = membre<fw::StringShape>(g, i);
        ASSERT_TRUE(t) << c.genre;
        EXPECT_EQ(t->TextFont, c.police) << c.genre;
        EXPECT_TRUE(t->Bold);
    }
    // A function that labels an annotation: content only.
    fct(5, 1, 1).setValue(27, 3);
    dict::createFonction(5, 50, -1, -1, -1, 0);
    EXPECT_EQ(dict::fShape.Value(5)->Count(), 1);
}

TEST_F(SymbolesTest, GeometryOfBackgroundsAndText)
{
    style(1).setValue(3, true);
    fct(5, 1, 1, 1, 40, 20, QStringLiteral("Exposition"));
    dict::createFonction(5, 50, -1, -1, -1, 0);
    fw::Group2DPtr g = dict::fShape.Value(5);
    const auto boite = membre<fw::RoundRectShape>(g, 0);
    ASSERT_TRUE(boite);
    EXPECT_EQ(std::tuple(boite->Width, boite->Height, boite->Y, boite->CornerWidth, boite->Border),
              std::tuple(60.0, 40.0, 4.0, 5.0, 0.0));
    const auto texte = membre<fw::StringShape>(g, 2);
    EXPECT_EQ(std::tuple(texte->Text, texte->TextSize, texte->Y, texte->X), std::tuple(QStringLiteral("Exposition"), 18.0, 10.0, 0.0));

    fct(6, 9, 1, 1, 40, 20);
    dict::Record& f = dict::fProprietes.ref(6);
    for (int k : {7, 8, 9}) f.setValue(k, 0);
    dict::createFonction(6, 50, -1, -1, -1, 0);
    EXPECT_EQ(membre<fw::RoundRectShape>(dict::fShape.Value(6), 0)->Width, 80.0);

    fct(7, 3, 1, 1, 40, 30);
    dict::createFonction(7, 60, -1, -1, -1, 0);  // s = 2
    const auto disque = membre<fw::OvalShape>(dict::fShape.Value(7), 0);
    ASSERT_TRUE(disque);
    EXPECT_EQ(std::tuple(disque->Width, disque->Y, disque->BorderWidth, disque->Border, disque->BorderColor),
              std::tuple(108.0, 12.0, 2.0, 100.0, fw::Color(255, 0, 0)));
    // Sizes handed to the kind builders are whole: h = 21 at s = 1 gives lines 21 apart, the text keeps 10.5.
    fct(8, 14, 1, 1, 40, 21);
    dict::createFonction(8, 50, -1, -1, -1, 0);
    EXPECT_DOUBLE_EQ(membre<fw::StringShape>(dict::fShape.Value(8), 0)->Y, 10.5);
}

TEST_F(SymbolesTest, NothingBuiltWithoutRecordOrStyleAndTheEarlierSymbolStays)
{
    style(1);
    fct(5, 14, 1);
    dict::createFonction(5, 50, -1, -1, -1, 0);
    const fw::Group2DPtr avant = dict::fShape.Value(5);
    ASSERT_TRUE(avant);
    dict::fProprietes.ref(5).setValue(31, 7);  // a style with no row
    dict::createFonction(5, 50, -1, -1, -1, 0);
    EXPECT_EQ(dict::fShape.Value(5), avant);
    dict::createFonction(404, 50, -1, -1, -1, 0);
    EXPECT_FALSE(dict::fShape.HasKey(404));
    // A new group per build: the painters may still hold the old one.
    dict::fProprietes.ref(5).setValue(31, 1);
    dict::createFonction(5, 50, -1, -1, -1, 0);
    EXPECT_NE(dict::fShape.Value(5), avant);
}

TEST_F(SymbolesTest, StyleEditRebuildsThatStyleOnlyEachAtItsSlidesZoom)
{
    style(1);
    style(2);
    for (auto [slide, zoom] : {std::pair(1, 30), std::pair(2, 70)}) dict::dProprietes.fresh(slide).setValue(13, zoom);
    fct(5, 14, 1, 1);
    fct(6, 14, 1, 2);
    fct(7, 14, 2, 1);   // the same kind in another style
    fct(8, 14, 1, 99);  // its slide is gone: 1:1
    dict::modifFonctions(3);
    EXPECT_EQ(dict::fShape.Count(), 0);
    dict::modifFonctions(1);
    EXPECT_DOUBLE_EQ(echelleDe(5), dict::facteurZoom(30));
    EXPECT_DOUBLE_EQ(echelleDe(6), dict::facteurZoom(70));
    EXPECT_DOUBLE_EQ(echelleDe(8), 1.0);
    EXPECT_FALSE(dict::fShape.HasKey(7));
    // In sonogram mode the sonogram size reaches the functions of every slide.
    app().sonnaAffichage = true;
    dict::fFonctionGlobale.ref(1).setValue(9, 75);
    dict::modifFonctions(1);
    EXPECT_DOUBLE_EQ(echelleDe(5), 3.0);
    EXPECT_DOUBLE_EQ(echelleDe(6), 3.0);
}

}  // namespace
