// The drawn symbols: pitch-class sets with their clock, pictograms, montage transitions and Veltoran symbols;
// the set computations they share with the palette.

#include "SymbolesFixture.h"

#include "functions/EnsembleHauteurs.h"
#include "functions/Pochoirs.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QImage>

namespace {

using symtest::membre;
using symtest::SymbolesTest;

std::vector<std::pair<QString, double>> lignes(const fw::Group2DPtr& g)
{
    std::vector<std::pair<QString, double>> v;
    for (int i = 0; i < g->Count(); ++i)
        if (const auto s = membre<fw::StringShape>(g, i)) v.emplace_back(s->Text, s->Y);
    return v;
}

void interrupteurs(std::initializer_list<bool> v)
{
    dict::Record& r = dict::fFctAvancees.fresh(0);
    r.setValue(1, 0);
    int c = 2;
    for (bool b : v) r.setValue(c++, b);
}

const QString kDoMiSol = QStringLiteral("[0,4,7]@3-11@@(4,3,5)@(001110)");

TEST(EnsembleHauteurs, ClockPointsAndForms)
{
    EXPECT_EQ(fonctions::positionHorloge(0), "67,8");
    EXPECT_EQ(fonctions::positionHorloge(5), "97,120");
    EXPECT_EQ(fonctions::positionHorloge(11), "37,16");
    EXPECT_EQ(fonctions::positionHorloge(12), "");
    EXPECT_EQ(fonctions::positionHorloge(-1), "");

    const struct {
        std::vector<int> set, normale;
        const char* premiere;
    } cas[] = {{{0, 5, 7}, {5, 7, 0}, "(027)"},
               {{0, 4, 7}, {0, 4, 7}, "(037)"},
               {{0, 6}, {0, 6}, "(06)"},
               {{0, 5, 6, 11}, {5, 6, 11, 0}, "(0167)"},
               {{1, 2, 7, 8}, {1, 2, 7, 8}, "(0167)"},
               {{0, 2, 3, 6, 7, 9}, {0, 2, 3, 6, 7, 9}, "(023679)"},
               {{0, 1, 4, 5, 7, 9}, {0, 1, 4, 5, 7, 9}, "(014579)"},
               {{0, 1, 5, 6, 8}, {0, 1, 5, 6, 8}, "(01568)"},
               {{0, 2, 4, 6, 8, 10}, {0, 2, 4, 6, 8, 10}, "(0246810)"},
               {{2}, {2}, ""},
               {{}, {}, ""}};
    for (const auto& c : cas) {
        EXPECT_EQ(fonctions::formeNormale(c.set), c.normale) << c.premiere;
        EXPECT_EQ(fonctions::textePrimeForm(fonctions::formePremiere(c.set)), c.premiere);
    }
    EXPECT_EQ(fonctions::lireHauteurs(" 7,0,4,,12,4,x"), (std::vector<int>{0, 4, 7}));
}

TEST_F(SymbolesTest, PitchClassSetLinesFollowTheProjectSwitches)
{
    // A new project's switches: the set-class line and the clock (the name only when given).
    interrupteurs({true, false, false, true, true, false, false, true});
    fw::Group2DPtr g = dict::objetSetTheory("", kDoMiSol, "0,4,7", 12, 100, "&hFF0000", 18, 24);
    EXPECT_EQ(lignes(g), (std::vector<std::pair<QString, double>>{{"3-11", 12}}));
    ASSERT_EQ(g->Count(), 2);
    const auto cadran = membre<fw::PixmapShape>(g, 1);
    ASSERT_TRUE(cadran);
    EXPECT_EQ(std::tuple(cadran->Y, cadran->Scale, cadran->X, cadran->Width), std::tuple(84.0, 1.0, 0.0, 140.0));

    // Every line; FP shows the prime form computed from the set, not the normal form the record holds.
    interrupteurs({true, true, true, true, true, true, true, true, true, true});
    g = dict::objetSetTheory("Set A", kDoMiSol, "0,4,7", 12, 100, "&hFF0000", 18, 24);
    EXPECT_EQ(lignes(g), (std::vector<std::pair<QString, double>>{{"Set A", 12},
                                                                  {"ECH : [0,4,7]", 36},
                                                                  {"FP : (037)", 60},
                                                                  {"3-11", 84},
                                                                  {"SI : (4,3,5)", 108},
                                                                  {"VI : (001110)", 132}}));
    EXPECT_EQ(membre<fw::PixmapShape>(g, 6)->Y, 204.0);

    // Z-mate behind the set-class name; nothing of it without the name's switch.
    interrupteurs({false, false, false, true, true, false, false, false});
    g = dict::objetSetTheory("x", "[0,1,4,6]@4-Z15@4-Z29@(1,3,2,6)@(111111)", "0,1,4,6", 12, 100, "&h0", 18, 24);
    EXPECT_EQ(lignes(g), (std::vector<std::pair<QString, double>>{{"4-Z15 | 4-Z29", 12}}));
    interrupteurs({false, false, false, false, true, false, false, false});
    EXPECT_EQ(dict::objetSetTheory("x", "[0,1,4,6]@4-Z15@4-Z29@@", "0,1,4,6", 12, 100, "&h0", 18, 24)->Count(), 0);
    // Only the clock, at 2.5 line heights; its scale is size / 12.
    interrupteurs({false, false, false, false, false, false, false, true});
    g = dict::objetSetTheory("x", kDoMiSol, "0,4,7", 9, 10, "&h0", 18, 24);
    EXPECT_EQ(std::tuple(membre<fw::PixmapShape>(g, 0)->Y, membre<fw::PixmapShape>(g, 0)->Scale), std::tuple(60.0, 0.75));
    // A project without the switches' row shows what a new project shows.
    dict::fFctAvancees.clear();
    EXPECT_EQ(lignes(dict::objetSetTheory("", kDoMiSol, "0,4,7", 12, 100, "&h0", 18, 21)),
              (std::vector<std::pair<QString, double>>{{"3-11", 10.5}}));
}

TEST_F(SymbolesTest, PitchClassClockShowsTheDialAndTheSetInItsColour)
{
    interrupteurs({false, false, false, false, false, false, false, true});
    const auto cadran = membre<fw::PixmapShape>(dict::objetSetTheory("", kDoMiSol, "0,4,7", 12, 100, "&hFF0000", 18, 24), 0);
    ASSERT_TRUE(cadran && cadran->Image);
    const QImage im = cadran->Image->composite();
    const auto rouge = [&](int x, int y) {
        const QColor c = im.pixelColor(x, y);
        return c.alpha() > 200 && c.red() > 200 && c.green() < 60;
    };
    // On the segments from pitch class 0 to 4, 4 to 7 and 7 back to 0 (the pen hangs right of and below the
    // line): the colour, opaque.
    EXPECT_TRUE(rouge((67 + 119) / 2, (8 + 97) / 2));
    EXPECT_TRUE(rouge((119 + 38) / 2, (97 + 119) / 2));
    EXPECT_TRUE(rouge((38 + 67) / 2 + 2, (119 + 8) / 2));
    // The dial's dark strokes opaque black; the middle of a sector, off the strokes and the segments, clear.
    const QColor marque = im.pixelColor(5 + 1, 68);
    EXPECT_GT(marque.alpha(), 200);
    EXPECT_LT(marque.red(), 60);
    EXPECT_EQ(im.pixelColor(80, 60).alpha(), 0);
    EXPECT_EQ(im.pixelColor(2, 2).alpha(), 0);
}

TEST_F(SymbolesTest, PictogramsScaleAndPlace)
{
    const fw::Group2DPtr g = dict::objetObjetFonctions(0, 0, 9, 10, "&h0000FF", 18, 18);
    ASSERT_EQ(g->Count(), 1);
    const auto p = membre<fw::PixmapShape>(g, 0);
    ASSERT_TRUE(p && p->Image);
    EXPECT_EQ(std::tuple(p->Scale, p->X, p->Y, p->Width, p->Height), std::tuple(0.1875, 0.0, 18.0, 512.0, 256.0));
    // Every member of every category has its stencil; the opacity and text size do not matter.
    const int membres[] = {11, 8, 7, 12, 7};
    for (int c = 0; c < 5; ++c)
        for (int m = 0; m < membres[c]; ++m) {
            ASSERT_TRUE(fonctions::pochoir(QStringLiteral("C%1-%2").arg(c + 1).arg(m + 1, 2, 10, QLatin1Char('0'))))
                << c << " " << m;
            EXPECT_EQ(dict::objetObjetFonctions(c, m, 9, 100, "&h0000FF", 40, 18)->Count(), 1);
        }
    // An unknown pair draws nothing.
    for (auto [c, m] : {std::pair(5, 0), std::pair(-1, 0), std::pair(2, 7), std::pair(0, 11), std::pair(1, -1)})
        EXPECT_EQ(dict::objetObjetFonctions(c, m, 9, 100, "&h0000FF", 18, 18)->Count(), 0) << c << " " << m;
    EXPECT_EQ(membre<fw::PixmapShape>(dict::objetObjetFonctions(1, 1, 0, 100, "&h0", 18, 18), 0)->Scale, 0.0);

    // Montage: backing then pictogram, both at size / 24 on the same area.
    for (int t = 0; t < 5; ++t) {
        const fw::Group2DPtr m = dict::objetObjetMontage(t, 9, 50, "&h000000", 18, 18);
        ASSERT_EQ(m->Count(), 2) << t;
        for (int i = 0; i < 2; ++i) {
            const auto s = membre<fw::PixmapShape>(m, i);
            EXPECT_EQ(std::tuple(s->Scale, s->Y, s->Width * s->Scale, s->Height * s->Scale),
                      std::tuple(0.375, 18.0, 96.0, 48.0)) << t;
        }
    }
    for (int t : {5, -1}) EXPECT_EQ(dict::objetObjetMontage(t, 9, 50, "&h0", 18, 18)->Count(), 0);
}

// Whether the pixel of a picture shape's composite is opaque in that colour, or clear.
QColor point(const fw::Group2DPtr& g, int i, int x, int y)
{
    return membre<fw::PixmapShape>(g, i)->Image->composite().pixelColor(x, y);
}

TEST_F(SymbolesTest, StencilsShowTheColourOnlyWhereBlack)
{
    // C1-01 (Introduction): an arrow along the middle, clear in the corners.
    const fw::Group2DPtr g = dict::objetObjetFonctions(0, 0, 9, 100, "&h0000FF", 18, 18);
    EXPECT_EQ(point(g, 0, 100, 128), QColor(0, 0, 255));
    EXPECT_EQ(point(g, 0, 5, 5).alpha(), 0);
    EXPECT_EQ(point(g, 0, 380, 128).alpha(), 0);  // inside the open box
    // Cut: the pictogram in black over a white page; fade: no white outside the stencil.
    const fw::Group2DPtr cut = dict::objetObjetMontage(0, 9, 100, fw::Color(0, 0, 0), 18, 18);
    EXPECT_EQ(point(cut, 0, 128, 5), QColor(255, 255, 255));
    EXPECT_EQ(point(cut, 1, 128, 5).alpha(), 0);
    EXPECT_EQ(point(cut, 1, 60, 64), QColor(0, 0, 0));
    const fw::Group2DPtr fondu = dict::objetObjetMontage(2, 9, 100, fw::Color(0, 200, 0), 18, 18);
    EXPECT_EQ(point(fondu, 0, 5, 5).alpha(), 0);
    EXPECT_EQ(point(fondu, 0, 200, 64), QColor(255, 255, 255));
    EXPECT_EQ(point(fondu, 1, 200, 64), QColor(0, 200, 0));
    // The cross-fade stands on the white silhouette of its own backing.
    const fw::Group2DPtr enchaine = dict::objetObjetMontage(4, 9, 100, fw::Color(0, 0, 0), 18, 18);
    EXPECT_EQ(point(enchaine, 0, 128, 20), QColor(255, 255, 255));
    EXPECT_EQ(point(enchaine, 1, 128, 20).alpha(), 0);
    // Pictures of one stencil and colour are shared, each symbol keeps its own shape.
    const fw::Group2DPtr encore = dict::objetObjetFonctions(0, 0, 9, 100, "&h0000FF", 18, 18);
    EXPECT_NE(encore->Item(0), g->Item(0));
    EXPECT_EQ(membre<fw::PixmapShape>(encore, 0)->Image, membre<fw::PixmapShape>(g, 0)->Image);
}

// A rectangle or oval's geometry.
std::tuple<double, double, double, double> geo(const fw::Group2DPtr& g, int i)
{
    const auto r = membre<fw::RectShape>(g, i);
    return r ? std::tuple(r->Width, r->Height, r->X, r->Y) : std::tuple(-1.0, -1.0, -1.0, -1.0);
}

TEST(Veltoran, BodiesAndTheirHeights)
{
    const struct {
        int valeur;
        int formes;
        int hauteur;
    } cas[] = {{1, 1, 18}, {2, 1, 18}, {3, 4, 63}, {4, 4, 45}, {5, 1, 18}, {6, 4, 63}, {7, 1, 18}};
    for (const auto& c : cas) {
        int h = -5;
        const fw::Group2DPtr g = dict::elementVeltoran01(c.valeur, 70, "&h000000", 18, h);
        EXPECT_EQ(g->Count(), c.formes) << c.valeur;
        EXPECT_EQ(h, c.hauteur) << c.valeur;
    }
    int h = 0;
    const fw::Group2DPtr tige = dict::elementVeltoran01(3, 70, "&h000000", 18, h);
    EXPECT_EQ(geo(tige, 0), std::tuple(4.5, 45.0, 0.0, 22.5));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(geo(tige, i), std::tuple(18.0, 18.0, 0.0, 22.5 * (i - 1))) << i;
    const auto anneau = membre<fw::OvalShape>(dict::elementVeltoran01(1, 70, "&h00FF00", 18, h), 0);
    EXPECT_EQ(std::tuple(anneau->Width, anneau->Fill, anneau->Border, anneau->BorderWidth, anneau->BorderColor),
              std::tuple(15.75, 0.0, 70.0, 4.5, fw::Color(0, 255, 0)));
    EXPECT_DOUBLE_EQ(membre<fw::RectShape>(dict::elementVeltoran01(7, 70, "&h0", 18, h), 0)->Rotation, 0.7853981625);
    h = 33;
    EXPECT_EQ(dict::elementVeltoran01(8, 70, "&h0", 18, h)->Count(), 0);
    EXPECT_EQ(h, 33);
}

TEST(Veltoran, ElementsStandAgainstTheBodyOfTheirOwnSymbol)
{
    // A ring and a steep attack at size 18: the bar along the ring, the wedge under it.
    fw::Group2DPtr g = dict::objetVeltoran("1,1,0,0,0,0,0,0,0,0,0,0,0,0", 9, 100, "&h0", 18, 18);
    ASSERT_EQ(g->Count(), 2);
    const auto attaque = membre<fw::Group2D>(g, 1);
    EXPECT_EQ(geo(attaque, 0), std::tuple(4.5, 18.0, -11.25, 0.0));
    const auto coin = membre<fw::FigureShape>(attaque, 1);
    ASSERT_TRUE(coin && coin->Count() == 2);
    EXPECT_EQ(std::tuple(coin->Item(0)->X, coin->Item(0)->Y, coin->Item(0)->X2, coin->Item(0)->Y2, coin->Item(1)->X2),
              std::tuple(0.0, 18.0, -6.0, 24.0, 6.0));

    // Without a body the others stand against a height of 0, whatever was built before (any build order).
    for (const char* avant : {"3,0,0,0", "", "5,2,1,1"}) {
        dict::objetVeltoran(avant, 9, 100, "&h0", 18, 18);
        g = dict::objetVeltoran("0,3,4,1", 9, 100, "&h0", 18, 18);
        ASSERT_EQ(g->Count(), 3) << avant;
        EXPECT_EQ(geo(membre<fw::Group2D>(g, 0), 0), std::tuple(4.5, 0.0, -11.25, -9.0)) << avant;
        EXPECT_EQ(geo(membre<fw::Group2D>(g, 1), 0), std::tuple(0.7 * 18, 4.5, -0.85 * 18, -9.0)) << avant;
        EXPECT_EQ(geo(membre<fw::Group2D>(g, 2), 0), std::tuple(4.5, 0.0, 1.4 * 18, -9.0)) << avant;
    }
    EXPECT_EQ(dict::objetVeltoran("0,0,0,0,0,0,0,0,0,0,0,0,0,0", 9, 100, "&h0", 18, 18)->Count(), 0);
    // An out-of-range body still gives its (empty) group; numbers after the fourth are not read.
    g = dict::objetVeltoran("8,2,0,0,5,5", 9, 100, "&h0", 18, 18);
    ASSERT_EQ(g->Count(), 2);
    EXPECT_EQ(membre<fw::Group2D>(g, 0)->Count(), 0);
    EXPECT_EQ(g->Count(), 2);
    g = dict::objetVeltoran("5,4,0,0", 9, 100, "&h0", 18, 18);
    EXPECT_EQ(membre<fw::Group2D>(g, 1)->Count(), 0);
}

TEST(Veltoran, BrightnessTicks)
{
    // s = 18, h = 18: "Sombre" on the transient, "Très clair" on the spectrum.
    EXPECT_EQ(geo(dict::elementVeltoran03(4, 100, "&h0", 18, 18), 0), std::tuple(0.7 * 18, 4.5, -0.85 * 18, 4.5));
    const fw::Group2DPtr spectre = dict::elementVeltoran04(1, 10, "&hFF0000", 18, 18);
    ASSERT_EQ(spectre->Count(), 2);
    EXPECT_EQ(geo(spectre, 0), std::tuple(4.5, 18.0, 1.4 * 18, 0.0));
    EXPECT_EQ(geo(spectre, 1), std::tuple(0.7 * 18, 4.5, 36 - 0.85 * 18, -9.0));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(membre<fw::RectShape>(spectre, i)->Fill, 10.0);
        EXPECT_EQ(membre<fw::RectShape>(spectre, i)->FillColor, fw::Color(255, 0, 0));
    }
    EXPECT_EQ(dict::elementVeltoran04(3, 100, "&h0", 18, 18)->Count(), 1);  // "Neutre": the bar alone
    EXPECT_EQ(std::get<3>(geo(dict::elementVeltoran03(3, 100, "&h0", 18, 18), 0)), 0.0);
    EXPECT_EQ(dict::elementVeltoran03(6, 100, "&h0", 18, 18)->Count(), 0);
    EXPECT_EQ(dict::elementVeltoran04(6, 100, "&h0", 18, 18)->Count(), 1);
    EXPECT_EQ(geo(dict::elementVeltoran03(1, 100, "&h0", 7, 0), 0), std::tuple(0.7 * 7, 1.75, -0.85 * 7, -3.5));
}

}  // namespace
