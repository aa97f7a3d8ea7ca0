// The frames of plain-text symbols and the symbols made of text lines: chords, degrees, series.

#include "SymbolesFixture.h"

#include <QStringList>

#include <vector>

namespace {

using symtest::membre;

using Pt = std::pair<float, float>;

// Flattens a figure into its corner points: the start of the first segment, then the end of each
// one. Three segments give four points, and a closed outline therefore ends on the point it began
// with. An empty figure gives an empty list.
std::vector<Pt> contour(const fw::FigureShape& f)
{
    std::vector<Pt> pts;
    for (int i = 0; i < f.Count(); ++i) {
        const auto seg = f.Item(i);
        if (i == 0) pts.emplace_back(seg->X, seg->Y);
        pts.emplace_back(seg->X2, seg->Y2);
    }
    return pts;
}

TEST(Cadres, TheSeventeenShapesInTheirCell)
{
    // Label 40 x 10, cell 20 x 20: centre (-40, 2), edges L -50, R -30, T -8, B 12.
    const float L = -50, R = -30, T = -8, B = 12, X = -40, Y = 2;
    // Row 0 belongs to code 6, so the order of the rows matters. The comparison is also strict
    // about the starting corner and the direction of travel: the same triangle begun elsewhere
    // would not match. The coordinates are whole numbers, which floats hold exactly, so plain
    // equality is enough.
    const std::vector<Pt> contours[] = {
        {{L, T}, {R, T}, {X, B}, {L, T}},                         // 6
        {{L, T}, {R, Y}, {L, B}, {L, T}},                         // 7
        {{R, T}, {R, B}, {L, Y}, {R, T}},                         // 8
        {{X, T}, {R, B}, {L, B}, {X, T}},                         // 9
        {{L, T}, {R, T}, {L, B}, {L, T}},                         // 10
        {{L, T}, {R, T}, {R, B}, {L, T}},                         // 11
        {{L, T}, {R, B}, {L, B}, {L, T}},                         // 12
        {{R, T}, {R, B}, {L, B}, {R, T}},                         // 13
        {{L, T}, {X, T}, {X, Y}, {R, Y}, {R, B}, {L, B}, {L, T}}, // 14
        {{L, T}, {R, T}, {R, Y}, {X, Y}, {X, B}, {L, B}, {L, T}}, // 15
        {{X, T}, {R, T}, {R, B}, {L, B}, {L, Y}, {X, Y}, {X, T}}, // 16
        {{L, T}, {R, T}, {R, B}, {X, B}, {X, Y}, {L, Y}, {L, T}}, // 17
    };
    for (int code = 6; code <= 17; ++code) {
        const fw::Group2DPtr g = dict::objetFonctions(20, 20, code, 40, "&h00FF00", 40, 10);
        ASSERT_EQ(g->Count(), 1) << code;
        const auto f = membre<fw::FigureShape>(g, 0);
        ASSERT_TRUE(f) << code;
        EXPECT_EQ(contour(*f), contours[code - 6]) << code;
        // The figure's own X and Y stay at zero because its place is already in its points. The
        // rectangles and ovals below work the other way round and carry the cell's centre in X and
        // Y.
        EXPECT_EQ(std::tuple(f->Fill, f->FillColor, f->Border, f->X, f->Y),
                  std::tuple(40.0, fw::Color(0, 255, 0), 0.0, 0.0, 0.0)) << code;
    }
    // Codes 1-5: a rectangle or an oval centred on the cell, with the border left as it is.
    const struct {
        // Row 0 belongs to code 1. Code 3 is the one shape that is not as wide as it is high: 10
        // by 20, half the cell's width at its full height.
        bool ovale;
        double w, h;
    } boites[] = {{false, 20, 20}, {false, 10, 10}, {false, 10, 20}, {true, 20, 20}, {true, 10, 10}};
    for (int code = 1; code <= 5; ++code) {
        const auto r = membre<fw::RectShape>(dict::objetFonctions(20, 20, code, 40, "&h00FF00", 40, 10), 0);
        ASSERT_TRUE(r) << code;
        // An oval is a kind of rectangle here, so the cast above succeeds for all five codes and
        // this second cast is what tells the two apart.
        EXPECT_EQ(bool(std::dynamic_pointer_cast<fw::OvalShape>(r)), boites[code - 1].ovale) << code;
        EXPECT_EQ(std::tuple(r->X, r->Y, r->Width, r->Height, r->Border),
                  std::tuple(-40.0, 2.0, boites[code - 1].w, boites[code - 1].h, 0.0)) << code;
    }
    // A code on either side of the range 1 to 17 gives an empty group, not a null one, so a caller
    // can count its members without a check.
    for (int code : {0, 18, -3}) EXPECT_EQ(dict::objetFonctions(20, 20, code, 40, "&h00FF00", 40, 10)->Count(), 0);
    // A label 7 high puts the centre at int(1.4) = 1; an odd cell puts its edges on half pixels.
    const auto f = membre<fw::FigureShape>(dict::objetFonctions(21, 21, 10, 100, "&h000000", 40, 7), 0);
    // Code 10 starts at the top left corner, half of 21 away from the centre (-34, 1), which is
    // (-44.5, -9.5). Rounding to whole pixels would lose the half.
    EXPECT_EQ(contour(*f).front(), Pt(-34 - 10.5f, 1 - 10.5f));
}

// Texts and heights of a text symbol's lines.
std::vector<std::pair<QString, double>> lignes(const fw::Group2DPtr& g)
{
    // Keeps the group's own order, which the tables below compare from top to bottom. Members that
    // are not text are passed over, so a drawn line or frame would not show up in the list.
    std::vector<std::pair<QString, double>> v;
    for (int i = 0; i < g->Count(); ++i)
        if (const auto s = membre<fw::StringShape>(g, i)) v.emplace_back(s->Text, s->Y);
    return v;
}

TEST(SymbolesTextes, ChordFiguresNinthOnTop)
{
    using L = std::vector<std::pair<QString, double>>;
    // The first seven codes stand for the second, third, fourth, fifth, sixth, seventh and ninth,
    // and the lines come out in reverse, highest on top. In the second row, zeros in places 2 and
    // 4 give 5 above 3. A code of -1 leaves no line and no gap. The first line sits at half the
    // line height, 7.5, and the next ones 15 lower each.
    const struct {
        const char* chiffrage;
        L attendu;
    } cas[] = {
        {"-1,-1,-1,-1,-1,-1,-1,-1", {}},
        {"-1,0,-1,0,-1,-1,-1,-1", {{"  5", 7.5}, {"  3", 22.5}}},
        {"-1,3,-1,-1,-1,1,-1,-1", {{"+7", 7.5}, {QStringLiteral("♯3"), 22.5}}},
        {"0,0,0,0,0,0,0,-1",
         {{"  9", 7.5}, {"  7", 22.5}, {"  6", 37.5}, {"  5", 52.5}, {"  4", 67.5}, {"  3", 82.5}, {"  2", 97.5}}},
        {"-1,5,-1,4,-1,4,-1,-1", {{"  A", 7.5}, {"  @", 22.5}, {"  0", 37.5}}},
        {"-1,7,-1,-1,-1,-1,-1,0", {{QStringLiteral("  ♮"), 7.5}}},
        {"2,-1,-1,-1,-1,-1,-1,-1", {}},  // the second has two codes
        {"-1,01,,-1", {}},               // codes are whole texts
        {"", {}},
    };
    for (const auto& c : cas) {
        const fw::Group2DPtr g = dict::objetAccord(c.chiffrage, 7, 60, fw::Color(9, 8, 7), 3, 18, 15);
        EXPECT_EQ(lignes(g), c.attendu) << c.chiffrage;
        for (int i = 0; i < g->Count(); ++i) {
            const auto s = membre<fw::StringShape>(g, i);
            // Lines are checked by member index and used without a null test, so the group may
            // hold nothing but texts.
            EXPECT_EQ(std::tuple(s->TextFont, s->TextSize, s->Fill, s->FillColor, s->Bold, s->X),
                      std::tuple(QStringLiteral("Orvalune"), 18.0, 60.0, fw::Color(9, 8, 7), true, 0.0));
        }
    }
}

TEST(SymbolesTextes, DegreesOnOneLineOrStacked)
{
    using L = std::vector<std::pair<QString, double>>;
    const QString de = QStringLiteral(" de "), barre = QStringLiteral("━");
    const struct {
        QString a, lien, b;
        L attendu;
    } cas[] = {
        {"V", "", "", {{"V", 7.5}}},
        {"IV", barre, "V", {{"WV", 7.5}, {barre, 22.5}, {"V", 37.5}}},
        {"V", de, "V", {{"V de V", 7.5}}},
        {"-VII", de, "V", {{"H de V", 7.5}}},
        {"V", de, "-II", {{"V de C", 7.5}}},
        {"-V", de, "II", {{"F de WW", 7.5}}},
        {QStringLiteral("-V↗"), "", "", {{QStringLiteral("F↗"), 7.5}}},
        {QStringLiteral("♯IV↘"), "", "", {{QStringLiteral("♯WV↘"), 7.5}}},
        {QStringLiteral("♭VII↘"), "", "", {{QStringLiteral("♭VWW↘"), 7.5}}},
        {"", barre, "II", {{barre, 7.5}, {"WW", 22.5}}},
        {"VI", "", "-III", {{"VW", 7.5}, {"D", 22.5}}},
        {"", de, "V", {{" de V", 7.5}}},
        {"-", "", "", {{"-", 7.5}}},
        {"V", "de", "I", {{"V", 7.5}, {"de", 22.5}, {"W", 37.5}}},
        {"", "", "", {}},
    };
    for (const auto& c : cas) {
        const fw::Group2DPtr g = dict::objetDegres(c.a, c.lien, c.b, 7, 100, "&hFF0000", 18, 15);
        EXPECT_EQ(lignes(g), c.attendu) << c.a.toStdString() << "|" << c.lien.toStdString();
        // Three empty texts give an empty group, which has no first member to ask for a font.
        if (g->Count()) {
            EXPECT_EQ(membre<fw::StringShape>(g, 0)->TextFont, "Orvalune");
        }
    }
}

TEST(SymbolesTextes, SeriesArrowLetterAndNumber)
{
    // The number is shown one higher than it is stored: 11 gives "12", and -1 gives an empty text.
    // Direction 0 points right, 1 points left, and the other values tried show no arrow. Form 0
    // gives O; 1 and -1 both give I.
    const struct {
        int forme, sens, numero;
        const char *fleche, *lettre, *nombre;
    } cas[] = {{0, 0, 4, "→", "O", "5"}, {1, 1, 0, "←", "I", "1"}, {1, 1, 11, "←", "I", "12"},
               {-1, -1, -1, "", "I", ""}, {0, 2, 3, "", "O", "4"}, {1, 0, 12, "→", "I", "13"}};
    for (const auto& c : cas) {
        const fw::Group2DPtr g = dict::objetSerielle(c.forme, c.sens, c.numero, 9, 100, "&h000000", 18, 30);
        // The group has three members even when some texts are empty, so arrow, letter and number
        // can be found by fixed index.
        ASSERT_EQ(g->Count(), 3);
        const auto f = membre<fw::StringShape>(g, 0), l = membre<fw::StringShape>(g, 1), n = membre<fw::StringShape>(g, 2);
        EXPECT_EQ(std::tuple(f->Text, l->Text, n->Text),
                  std::tuple(QString::fromUtf8(c.fleche), QString::fromUtf8(c.lettre), QString::fromUtf8(c.nombre)));
        // With a line height of 30, the heights are 0.2, 0.8 and 1.1 of it (6, 24, 33) and the
        // number's X is 0.6 of it (18). The number is written at 0.7 of the text size: 18 gives
        // 12.6.
        const double attendus[] = {6, 24, 33, 18, 18, 12.6};
        const double lus[] = {f->Y, l->Y, n->Y, n->X, f->TextSize, n->TextSize};
        for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(lus[i], attendus[i]) << i;
        EXPECT_EQ(f->TextFont, "Arial");
    }
    // Positions follow the line height, not the text size.
    const fw::Group2DPtr haut = dict::objetSerielle(0, 0, 4, 9, 100, "&h000000", 18, 45);
    EXPECT_DOUBLE_EQ(membre<fw::StringShape>(haut, 0)->Y, 9.0);
    EXPECT_DOUBLE_EQ(membre<fw::StringShape>(haut, 1)->Y, 36.0);
    EXPECT_DOUBLE_EQ(membre<fw::StringShape>(haut, 2)->Y, 49.5);
    EXPECT_DOUBLE_EQ(membre<fw::StringShape>(haut, 2)->X, 27.0);
}

}  // namespace
