// The builder's frame: colours and opacity of each variant, the store that receives the group, the name label.

#include "ShapesFixture.h"

#include <cmath>

using namespace shapestest;

namespace {

// Each check here follows the same path: a record is written, the builder turns it into a group,
// and the group or the stores in dict are inspected. A store is indexed by slide and then keyed by
// annotation number, and building the same number again in the same store replaces its group.
// Tests that count entries therefore depend on what earlier builds left behind. The label comes
// after the shape in its group, and is the only item when the kind is unknown.
class AnnoFrame : public ShapesTest {};

TEST_F(AnnoFrame, VariantsChooseColoursOpacityAndStore)
{
    // Both options are callbacks set once, before the loop. The second case still expects RGB(1,
    // 2, 3) after the reset inside the loop, so that reset has to leave them in place.
    dict::optionsAnno().couleurMasque = [] { return fw::Color::RGB(1, 2, 3); };
    dict::optionsAnno().transparenceMasque = [] { return 40; };
    struct Cas {
        bool cm, tm;
        int variante;
        fw::Color fond, bord;
        int opacite;
    } cas[] = {
        {false, false, -1, kVert, kRouge, 30},
        {true, false, -1, fw::Color::RGB(1, 2, 3), fw::Color::RGB(1, 2, 3), 30},
        {false, true, -1, kVert, kRouge, 40},
        {true, true, 0, kVert, kRouge, 100},           // Flash: the mask options change nothing
        {true, true, 1, fw::Color(), fw::Color(), 30},  // Flash mask: black at the record's opacity
    };
    for (const Cas& c : cas) {
        // Without this, a group left under key 5 by the previous case would be counted again below
        // and the total could reach 2.
        dicttest::remettreAZero();
        record(5, 2, "rectangle", {{16, 30}, {3, 10}});
        auto g = build(5, 2, 50, c.cm, c.tm, -1, -1, c.variante);
        ASSERT_TRUE(g) << c.variante << c.cm << c.tm;
        auto r = item<fw::RoundRectShape>(g, 0);
        EXPECT_EQ(r->FillColor, c.fond);
        EXPECT_EQ(r->BorderColor, c.bord);
        EXPECT_EQ(r->Fill, c.opacite);
        auto label = item<fw::StringShape>(g, 1);
        EXPECT_EQ(label->FillColor, c.bord);  // the label takes the border colour
        // Without the opacity option the label stays at 100 even though the shape is at 30. With
        // it the label follows the shape: 40 in the third case, 30 for variant 1.
        EXPECT_EQ(label->Fill, c.tm ? c.opacite : 100);
        // Exactly one store was written.
        int stores = 0;
        // A slide's entry can be empty, so it is tested before HasKey. The result is a bool, which
        // adds 0 or 1.
        for (auto* s : {&dict::aShape, &dict::aShapeMasque, &dict::aFlashShape, &dict::aFlashMaskShape})
            stores += s->at(2) && s->at(2)->HasKey(5);
        EXPECT_EQ(stores, 1);
    }
}

TEST_F(AnnoFrame, MaskAndPlainBuildsLiveSideBySide)
{
    record(5, 2, "oval");
    build(5);
    build(5, 2, 50, true, false);
    EXPECT_TRUE(dict::aShape.at(2)->Value(5));
    EXPECT_TRUE(dict::aShapeMasque.at(2)->Value(5));
    EXPECT_NE(dict::aShape.at(2)->Value(5), dict::aShapeMasque.at(2)->Value(5));
}

TEST_F(AnnoFrame, NameLabelPlacement)
{
    // Drawing factor 0.5 (a 512 x 384 target): label size 12 gives 6 points.
    struct Cas {
        const char* type;
        int x1;
        double x, y;
    } cas[] = {
        {"rectangle", 0, 0, -25 + 6},
        {"rectangle", 1, 0, 6 * 0.3},
        {"polygone", 0, (100 + 100) * 0.5, 50 * 0.5 + 6},
        {"bezier", 7, (100 + 100) * 0.5, (50 + 50) * 0.5 + 6 * 0.3},
        {"dessin", 0, 100, 31},
    };
    for (const Cas& c : cas) {
        record(5, 2, c.type, {{3, 12}, {40, c.x1}, {15, 25}, {33, QString()}});
        auto g = build(5, 2, 50, false, false, 512, 384);
        // The label is last in the group, so this index finds it however many pieces the kind puts
        // before it.
        auto label = item<fw::StringShape>(g, g->Count() - 1);
        ASSERT_TRUE(label) << c.type;
        EXPECT_DOUBLE_EQ(label->TextSize, 6);
        EXPECT_DOUBLE_EQ(label->X, c.x) << c.type << c.x1;
        // Field 40 at 0 puts the label at the top: half the scaled height is 25, so -25 + 6 = -19.
        // The values 1 and 7 both centre it, with 0.3 of the text size added: 1.8. Polygons,
        // drawings and curves use slide coordinates instead, so their box position is added.
        EXPECT_DOUBLE_EQ(label->Y, c.y) << c.type << c.x1;
        EXPECT_EQ(label->Text, "nom");
        EXPECT_EQ(label->TextFont, "arial");
        EXPECT_TRUE(label->Bold);
        EXPECT_EQ(label->Rotation, 0);  // never turned with the shape
    }
}

TEST_F(AnnoFrame, UnknownKindKeepsOnlyTheLabelAndReplacesTheGroup)
{
    record(5, 2, "rectangle");
    auto avant = build(5);
    ASSERT_EQ(avant->Count(), 1);
    record(5, 2, "tableau", {{3, 10}});
    auto apres = build(5);
    ASSERT_EQ(apres->Count(), 1);
    // The first item is now the label, which shows that the old rectangle did not survive the
    // rebuild.
    EXPECT_TRUE(std::dynamic_pointer_cast<fw::StringShape>(apres->Item(0)));
    EXPECT_EQ(dict::aShape.at(2)->Count(), 1);
    record(6, 2, "", {{3, 0}});
    // Label size 0 draws no label, yet build still returns a group, with nothing in it.
    EXPECT_EQ(build(6)->Count(), 0);
    // Kind names are read without regard to case.
    record(7, 2, "RECTangle");
    EXPECT_TRUE(item<fw::RoundRectShape>(build(7), 0));
}

TEST_F(AnnoFrame, MissingRecordStoresNothing)
{
    // createAnno takes the slide before the annotation number, the reverse of record and build.
    dict::createAnno(2, 99, 50, false, false, -1, -1, -1);
    EXPECT_FALSE(dict::aShape.at(2) && dict::aShape.at(2)->HasKey(99));
}

}  // namespace
