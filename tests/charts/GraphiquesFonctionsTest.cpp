// The structure chart and the formal diagram, read off their pictures: rows and boxes where the functions'
// times, levels and labels put them, the zoom and scroll offset, a linked function spanning its annotation on
// the sound's time line, the labels' option and style, the play-head bar, the scrolling while playing, and the
// placeholder when there is nothing to show.

#include "app/MenuFixture.h"

#include "app/App.h"
#include "charts/GraphiquesPict.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "support/TestEnv.h"

#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QRgb kBlanc = qRgb(255, 255, 255), kGris = qRgb(150, 150, 150), kNoir = qRgb(0, 0, 0),
           kLecture = qRgb(200, 0, 0);

class GraphiquesFonctions : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        app().dureeMax = 100.0;
        app().preferences.set(1, fw::Color(200, 0, 0).ToText());
        dict::fonctionListe.clear();
        g().inspecteurPages.CheckBox56.setValue(true);
        g().inspecteurPages.CheckBox57.setValue(false);
        g().inspecteur.PopupMenu15.setListIndex(0);
        vue(1, 0);
    }
    WinGen& g() { return WinGen::instance(); }
    void vue(int zoom, int defilement)
    {
        g().zoomGraphique.value = zoom;
        g().ScrollBar2.setValue(defilement);
    }
    // A function with colours of its own: fill `fond`, text `texte`.
    dict::Record& fonction(int id, int genre, const QString& a, int niveau, double debut, double fin,
                           QRgb fond = qRgb(0, 0, 255), QRgb texte = qRgb(0, 160, 0), int annotation = 0)
    {
        dict::Record& f = dict::fProprietes.fresh(id);
        f.setValue(1, id);
        f.setValue(3, genre);
        f.setValue(4, a);
        f.setValue(7, niveau);
        f.setValue(18, debut);
        f.setValue(19, fin);
        f.setValue(27, annotation);
        f.setValue(28, fw::Color::FromInteger(texte & 0xFFFFFF).ToText());
        f.setValue(29, fw::Color::FromInteger(fond & 0xFFFFFF).ToText());
        f.setValue(30, true);
        f.setValue(31, genre == 2 ? 19 : 1);
        dict::fonctionListe.push_back(id);
        return f;
    }
    // An annotation of slide `diapo` (0: the sonogram) from `debut` to `fin`, counted from its slide's start.
    static void annotation(int id, int diapo, double debut, double fin)
    {
        dict::Record& a = dict::aProprietes.fresh(id);
        a.setValue(0, diapo);
        a.setValue(1, id);
        a.setValue(8, debut);
        a.setValue(9, fin);
    }
    static QImage image(const std::shared_ptr<fw::Picture>& p)
    {
        return p->toQImage().convertToFormat(QImage::Format_RGB32);
    }
    // Whether the placeholder lies centred in the picture.
    static bool attente(const QImage& im)
    {
        const QImage m = GraphiquesPict::graphicGeneric()->composite().convertToFormat(QImage::Format_RGB32);
        const int x0 = (im.width() - m.width()) / 2, y0 = (im.height() - m.height()) / 2;
        for (int y = 0; y < m.height(); y += 7)
            for (int x = 0; x < m.width(); x += 7)
                if (im.pixel(x0 + x, y0 + y) != m.pixel(x, y)) return false;
        return true;
    }
    // How many pixels of colour c lie in the rectangle.
    static int compte(const QImage& im, QRgb c, int x, int y, int w, int h)
    {
        int n = 0;
        for (int j = std::max(0, y); j < std::min(im.height(), y + h); ++j)
            for (int i = std::max(0, x); i < std::min(im.width(), x + w); ++i) n += im.pixel(i, j) == c;
        return n;
    }
    // Whether exactly the columns x0 .. x0 + w - 1 of row y hold colour c, its neighbours not.
    static ::testing::AssertionResult etendue(const QImage& im, QRgb c, int x0, int w, int y)
    {
        for (int x = std::max(0, x0); x < std::min(im.width(), x0 + w); ++x)
            if (im.pixel(x, y) != c) return ::testing::AssertionFailure() << "missing at " << x << "," << y;
        for (int x : {x0 - 1, x0 + w})
            if (x >= 1 && x < im.width() - 1 && im.pixel(x, y) == c)
                return ::testing::AssertionFailure() << "spills to " << x << "," << y;
        return ::testing::AssertionSuccess();
    }
    // The project's sound, 100 s long, at time t.
    void jouerA(double t)
    {
        if (!app().m) {
            const auto ton = scratch() / "ton.wav";
            orvtest::writeWavTone(ton, {.seconds = 100.0, .sampleRate = 8000});
            app().m = fw::Movie::Open(orvtest::q(ton));
            ASSERT_TRUE(app().m);
        }
        app().m->Time(t);
    }
};

const QRgb kUn = qRgb(0, 0, 255), kDeux = qRgb(255, 128, 0), kTheme = qRgb(0, 200, 200);

TEST_F(GraphiquesFonctions, StructureRowsBoxesAndFramesZoomedAndScrolled)
{
    // 800 by 410 at zoom 2, scroll 25: DW = 1600, O = 200; levels 1 and 2 and the thematic row, rows 123 high,
    // their tops 20, 140 and 260.
    vue(2, 25);
    ASSERT_NO_FATAL_FAILURE(jouerA(30));
    g().inspecteurPages.CheckBox56.setValue(false);
    g().inspecteurPages.CheckBox57.setValue(true);
    dict::dProprietes.fresh(7).setValue(6, 30.0);
    annotation(70, 7, 4, 9);
    fonction(3, 2, "T", 5, 10, 20, kTheme);
    fonction(1, 1, "I", 1, 0, 50, kUn);
    fonction(2, 1, "II", 2, 80, 90, kDeux, qRgb(0, 160, 0), 70);  // spans 34 to 39 s, its own times unused
    const QImage im = image(GraphiquesPict::graphique03(800, 410));
    ASSERT_EQ(im.size(), QSize(800, 410));

    // Fill from -180, 780 wide, the play-head bar over it at 288; its frame's right side at 600.
    EXPECT_TRUE(etendue(im, kUn, 1, 287, 60));
    EXPECT_TRUE(etendue(im, kUn, 290, 310, 60));
    EXPECT_EQ(im.pixel(600, 60), kNoir);
    EXPECT_EQ(im.pixel(100, 20), kNoir) << "the frame's top";
    EXPECT_EQ(im.pixel(100, 139), kUn) << "123 high from 20";
    EXPECT_TRUE(etendue(im, kDeux, 350, 78, 200));
    EXPECT_EQ(im.pixel(349, 200), kNoir);
    EXPECT_EQ(im.pixel(428, 200), kNoir);
    EXPECT_EQ(im.pixel(390, 140), kNoir) << "the later row drawn over the earlier";
    EXPECT_EQ(im.pixel(390, 262), kNoir);
    EXPECT_EQ(im.pixel(390, 263), kBlanc);
    EXPECT_TRUE(etendue(im, kTheme, 1, 131, 300));  // fill from -24, 156 wide
    EXPECT_EQ(im.pixel(132, 300), kNoir);
    EXPECT_EQ(im.pixel(133, 300), kBlanc);
    // The play-head bar at 30 s over the rows, 2 wide, 360 high from 20.
    for (int y : {20, 200, 379}) EXPECT_TRUE(etendue(im, kLecture, 288, 2, y)) << y;
    EXPECT_NE(im.pixel(288, 380), kLecture);
    EXPECT_EQ(im.pixel(0, 200), kGris);
    EXPECT_EQ(im.pixel(799, 200), kGris);
    EXPECT_EQ(g().ScrollBar2.Value(), 25) << "no scrolling while the sound is still";
}

TEST_F(GraphiquesFonctions, StructureRowsAreTheLevelsInUseAndTheThematicRow)
{
    // 520 by 340 at zoom 1: x = 20 + 4.8 t.
    struct Cas {
        const char* quoi;
        std::vector<int> niveaux;  // one level-1.. function per entry, at 10 s to 20 s
        bool theme;
        std::vector<int> hauts;    // expected tops of the boxes, in list order (then the thematic box)
        int hauteur;
    };
    const Cas cas[] = {
        {"one level: the whole height", {1}, false, {20}, 300},
        {"no thematic function: the levels share the height", {1, 2}, false, {20, 165}, 150},
        {"a gap in the levels: no empty row, none lost", {5, 1, 2}, false, {213, 20, 116}, 100},
        {"levels out of range only, thematic row alone", {0, 19}, true, {20}, 300},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        dict::fonctionListe.clear();
        // Each box at its own time, 20 s apart, so that a column meets one box only.
        int id = 0;
        for (int v : c.niveaux) {
            ++id;
            fonction(id, 1, "", v, 20 * id, 20 * id + 10, kUn);
        }
        if (c.theme) fonction(id + 1, 2, "", 9, 90, 95, kTheme);
        const QImage im = image(GraphiquesPict::graphique03(520, 340));
        EXPECT_FALSE(attente(im));
        std::vector<int> hauts;
        for (std::size_t k = 0; k < dict::fonctionListe.size(); ++k) {
            const dict::Record& f = dict::fProprietes[dict::fonctionListe[k]];
            const int v = f.integer(7);
            if (f.integer(3) == 1 && (v < 1 || v > 18)) continue;
            const int x = 20 + int(4.8 * f.real(18)) + 2;
            int y = 1;
            while (y < 339 && im.pixel(x, y) != kNoir) ++y;
            hauts.push_back(y);
            EXPECT_EQ(im.pixel(x, y + c.hauteur - 1), kNoir) << "bottom of the box at " << y;
            EXPECT_NE(im.pixel(x, y + c.hauteur), im.pixel(x, y + c.hauteur - 2)) << "height " << c.hauteur;
        }
        EXPECT_EQ(hauts, c.hauts);
    }
    // Levels out of range and nothing else: no row, but the chart (not the placeholder) and its border.
    dict::fonctionListe.clear();
    fonction(1, 1, "I", 0, 10, 20, kUn);
    const QImage vide = image(GraphiquesPict::graphique03(520, 340));
    EXPECT_FALSE(attente(vide));
    EXPECT_EQ(compte(vide, kUn, 1, 1, 518, 338), 0);
    EXPECT_EQ(vide.pixel(0, 0), kGris);
}

TEST_F(GraphiquesFonctions, StructureNamesTheBoxesWhenAskedInTheirTextColour)
{
    const QRgb texte = qRgb(0, 160, 0);
    fonction(1, 1, "Exposition", 1, 10, 60, kUn, texte);
    fonction(2, 2, "Thème", 0, 10, 60, kTheme, texte);
    // 520 by 340: rows 150 high from 20 and 165; names from x = 20 + 48 + 5, baselines 119 and 264.
    const QImage avec = image(GraphiquesPict::graphique03(520, 340));
    const int niveau = compte(avec, texte, 73, 100, 200, 25), theme = compte(avec, texte, 73, 250, 200, 18);
    EXPECT_GT(niveau, 30);
    EXPECT_GT(theme, 10);
    EXPECT_GT(niveau, theme) << "the level names larger than the thematic ones";
    EXPECT_EQ(compte(avec, texte, 1, 1, 72, 338), 0) << "nothing left of the box's start";

    g().inspecteurPages.CheckBox56.setValue(false);
    const QImage sans = image(GraphiquesPict::graphique03(520, 340));
    EXPECT_EQ(compte(sans, texte, 1, 1, 518, 338), 0);
    EXPECT_EQ(sans.pixel(200, 60), kUn);

    // The style's colours when the function has none of its own.
    dict::fProprietes.ref(1).setValue(30, false);
    dict::fFonctionGlobale.ref(1).setValue(4, fw::Color(10, 20, 30).ToText());
    EXPECT_EQ(image(GraphiquesPict::graphique03(520, 340)).pixel(200, 60), qRgb(10, 20, 30));
}

TEST_F(GraphiquesFonctions, StructureWithoutPartsShowsOnlyThePlaceholder)
{
    g().inspecteurPages.CheckBox57.setValue(true);
    ASSERT_NO_FATAL_FAILURE(jouerA(50));
    g().lecture = true;
    vue(2, 0);
    for (bool themes : {false, true}) {
        SCOPED_TRACE(themes);
        if (themes) fonction(1, 2, "A", 0, 10, 20, kTheme);
        const QImage im = image(GraphiquesPict::graphique03(600, 470));
        EXPECT_TRUE(attente(im));
        EXPECT_EQ(compte(im, kLecture, 1, 1, 598, 468), 0) << "no play-head bar";
        EXPECT_EQ(compte(im, kTheme, 1, 1, 598, 468), 0);
        EXPECT_EQ(im.pixel(0, 0), kGris);
        EXPECT_EQ(g().ScrollBar2.Value(), 0) << "no scrolling";
    }
    g().lecture = false;
}

TEST_F(GraphiquesFonctions, StructureScrollsToKeepThePlayHeadInViewWhilePlaying)
{
    fonction(1, 1, "I", 1, 0, 50, kUn);
    fonction(2, 1, "II", 2, 30, 40, kDeux);
    fonction(3, 2, "T", 0, 10, 20, kTheme);
    g().lecture = true;
    // 800 wide at zoom 2: at 62 s with scroll 25 the play head lies at 787.2, past 780: one view on.
    vue(2, 25);
    ASSERT_NO_FATAL_FAILURE(jouerA(62));
    GraphiquesPict::graphique03(800, 410);
    EXPECT_EQ(g().ScrollBar2.Value(), 75);
    // At 20 s with scroll 75 it lies at -268: one view back.
    ASSERT_NO_FATAL_FAILURE(jouerA(20));
    GraphiquesPict::graphique03(800, 410);
    EXPECT_EQ(g().ScrollBar2.Value(), 25);
    // Still, it leaves the view where the user put it, with the cursor shown or not.
    g().lecture = false;
    g().inspecteurPages.CheckBox57.setValue(true);
    vue(2, 75);
    GraphiquesPict::graphique03(800, 410);
    EXPECT_EQ(g().ScrollBar2.Value(), 75);
}

TEST_F(GraphiquesFonctions, FormalDiagramOneRowPerLabelOrderedByItsFirstFunction)
{
    // 1000 by 440, zoom 1: x = 80 + 9 t.
    const QRgb a = qRgb(0, 0, 255), b = qRgb(255, 128, 0);
    fonction(1, 2, "A", 0, 50, 60, 0, a);
    fonction(2, 2, "B", 0, 30, 40, 0, b);
    fonction(3, 2, "A", 0, 10, 20, 0, a);
    const QImage im = image(GraphiquesPict::graphique04(1000, 440));
    // Row B first (its first function starts at 30), row A after (its first listed starts at 50), 200 high.
    EXPECT_TRUE(etendue(im, b, 350, 90, 20));
    EXPECT_TRUE(etendue(im, b, 350, 90, 219));
    EXPECT_TRUE(etendue(im, a, 530, 90, 220));
    EXPECT_TRUE(etendue(im, a, 170, 90, 419));
    EXPECT_EQ(im.pixel(200, 420), kBlanc);
    EXPECT_EQ(compte(im, a, 1, 1, 998, 219), 0);
    // The labels in black at x = 20, baselines 120 and 320.
    EXPECT_GT(compte(im, kNoir, 20, 105, 20, 16), 10);
    EXPECT_GT(compte(im, kNoir, 20, 305, 20, 16), 10);
    EXPECT_EQ(im.pixel(999, 200), kGris);
}

TEST_F(GraphiquesFonctions, FormalDiagramLabelStylesMergeVariantsOfATheme)
{
    dict::Record& un = fonction(1, 2, "A a1", 0, 10, 20);
    un.setValue(5, "a");
    un.setValue(6, "A");
    dict::Record& deux = fonction(2, 2, "A a2", 0, 50, 60);
    deux.setValue(5, "a");
    deux.setValue(6, "A");
    dict::Record& trois = fonction(3, 2, "A b1", 0, 70, 80);
    trois.setValue(5, "b");
    trois.setValue(6, "A");
    const QRgb c = qRgb(0, 160, 0);
    struct Cas {
        int style;
        std::vector<int> hauts;  // the bars' tops, in list order
    };
    // 1000 by 440: three rows 133 high, two 200 high, one 400 high.
    for (const Cas& k : {Cas{0, {20, 153, 286}}, Cas{1, {20, 20, 220}}, Cas{2, {20, 20, 20}}, Cas{-1, {20, 20, 20}}}) {
        SCOPED_TRACE(k.style);
        g().inspecteur.PopupMenu15.setListIndex(k.style);
        const QImage im = image(GraphiquesPict::graphique04(1000, 440));
        std::vector<int> hauts;
        for (double t : {10.0, 50.0, 70.0}) {
            const int x = 80 + int(9 * t) + 3;
            int y = 1;
            while (y < 439 && im.pixel(x, y) != c) ++y;
            hauts.push_back(y);
        }
        EXPECT_EQ(hauts, k.hauts);
    }
}

TEST_F(GraphiquesFonctions, FormalDiagramBarsFollowLinkedAnnotationsAndOtherKindsOfTheSameLabel)
{
    const QRgb c = qRgb(0, 160, 0), structure = qRgb(120, 0, 120), style = qRgb(5, 90, 5);
    dict::dProprietes.fresh(4).setValue(6, 60.0);
    annotation(40, 4, 5, 12);  // 65 to 72 s of the sound
    annotation(41, 0, 30, 40);  // of the sonogram: the sound's own time
    fonction(1, 2, "A", 0, 2, 3, 0, c, 40);
    fonction(2, 2, "B", 0, 90, 95, 0, c, 41);
    fonction(3, 1, "A", 1, 80, 90, 0, structure);  // another kind with a row's label: in that row
    fonction(4, 1, "Z", 1, 0, 100, 0, structure);  // a label only another kind carries: no row
    dict::Record& st = fonction(5, 2, "B", 0, 0, 10, 0, c);
    st.setValue(30, false);  // the thematic style's text colour
    dict::fFonctionGlobale.ref(19).setValue(2, fw::Color::FromInteger(style & 0xFFFFFF).ToText());
    const QImage im = image(GraphiquesPict::graphique04(1000, 440));
    // Row A (time 2) from 20, row B (time 90) from 220.
    EXPECT_TRUE(etendue(im, c, 665, 63, 100));
    EXPECT_TRUE(etendue(im, structure, 800, 90, 100));
    EXPECT_TRUE(etendue(im, c, 350, 90, 300));
    EXPECT_TRUE(etendue(im, style, 80, 90, 300));
    EXPECT_EQ(compte(im, structure, 1, 220, 998, 219), 0);

    // Zoom 2, scroll 50: DW = 2000, O = 500; the sonogram bar at 30 s lies at 650 in the drawing, drawn at 150,
    // 190 wide; the labels stay at x = 20.
    vue(2, 50);
    const QImage z = image(GraphiquesPict::graphique04(1000, 440));
    EXPECT_TRUE(etendue(z, c, 150, 190, 300));
    EXPECT_GT(compte(z, kNoir, 20, 105, 20, 16), 10);
}

TEST_F(GraphiquesFonctions, FormalDiagramPlayHeadBarAndItsEmptyPicture)
{
    g().inspecteurPages.CheckBox57.setValue(true);
    ASSERT_NO_FATAL_FAILURE(jouerA(25));
    fonction(1, 1, "A", 1, 0, 100, kUn);  // no thematic function: nothing to show
    QImage im = image(GraphiquesPict::graphique04(1000, 440));
    EXPECT_TRUE(attente(im));
    EXPECT_EQ(compte(im, kLecture, 1, 1, 998, 438), 0);
    EXPECT_EQ(compte(im, kUn, 1, 1, 998, 438), 0);

    fonction(2, 2, "A", 0, 0, 100, 0, qRgb(0, 160, 0));
    im = image(GraphiquesPict::graphique04(1000, 440));
    EXPECT_FALSE(attente(im));
    // At 25 s: 2 wide at 305, 400 high from 20, over the bars.
    for (int y : {20, 200, 419}) EXPECT_TRUE(etendue(im, kLecture, 305, 2, y)) << y;
    EXPECT_NE(im.pixel(305, 420), kLecture);
    EXPECT_NE(im.pixel(305, 19), kLecture);
    g().inspecteurPages.CheckBox57.setValue(false);
    EXPECT_EQ(compte(image(GraphiquesPict::graphique04(1000, 440)), kLecture, 1, 1, 998, 438), 0);
}

}  // namespace
