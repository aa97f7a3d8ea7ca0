// The plan's layers above the annotations, checked by the pixels of offscreen paints: function symbols and
// their label tabs, post-its, multimedia items, the cursor between two keyframes, guides, the region shade,
// the quick-cursor marks and the search veil with its hits.

#include "mainwindow/plan/PlanFixture.h"

#include "mainwindow/plan/ImagesPlan.h"

#include "framework/ui/ListBox.h"


namespace {

using namespace plantest;

class PlanObjets : public PlanTest {
protected:
    // The first x of a row, from the left, whose pixel has that colour; -1 when none.
    static int premierX(const std::shared_ptr<fw::Picture>& pic, int y, const fw::Color& c)
    {
        for (int x = 0; x < pic->Width(); ++x)
            if (proche(pixel(pic, x, y), c, 30)) return x;
        return -1;
    }
};

TEST_F(PlanObjets, FunctionsStandAtTheirPlaceOrHangFromTheirAnnotationWithTabsWhenAsked)
{
    const fw::Color gris = fw::Color::RGB(150, 150, 150);
    fonction(1, 100, 50, 20);                          // own place: tab at (100, 50), symbol at (100, 90)
    anno(7, "rectangle", 400, 100, 100, 50, kBleu);
    fonction(2, 0, 0, 20, 7);                          // attached: symbol at (450, 140), no tab
    fonction(3, 600, 50, 20).setValue(3, 2);           // a hidden kind
    fonction(4, 700, 50, 20, 8);                       // attached to an annotation not shown
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 100, 50), gris));
    EXPECT_TRUE(proche(pixel(pic, 100, 90), kRouge));
    EXPECT_TRUE(proche(pixel(pic, 450, 140), kRouge));
    EXPECT_TRUE(proche(pixel(pic, 450, 100), kBleu)) << "no tab on an attached function";
    EXPECT_TRUE(proche(pixel(pic, 600, 90), kBlanc) && proche(pixel(pic, 600, 50), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 700, 90), kBlanc) && proche(pixel(pic, 700, 50), kBlanc));

    // The selected function's tab is in the selection colour; while playing there is no tab.
    selectionner({.fonctionSelect = 1});
    EXPECT_TRUE(proche(pixel(peindre(), 100, 50), selection()));
    selectionner({.fonctionSelect = 1, .lecture = true});
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 100, 50), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 100, 90), kRouge));
    // The functions track hidden: nothing.
    selectionner({});
    app().eyeScenario[1] = false;
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 100, 50), kBlanc) && proche(pixel(pic, 100, 90), kBlanc));
}

TEST_F(PlanObjets, PostItsOfTheSlideAtTheirOwnSizeWithTheMarkOfTheSelectedOne)
{
    zoom(60);
    const auto image = imagesPlan::postIt();
    ASSERT_TRUE(image);
    postit(1, 1, 100, 50);
    postit(2, 1, 300, 50, true);  // the sonogram's
    postit(3, 2, 400, 50);        // another slide's
    selectionner({.postitSelect = 1});
    auto pic = peindre();
    // The picture's corner at (200, 100), its own size; the mark 27 wide from (198, 98), under it.
    EXPECT_TRUE(proche(pixel(pic, 205, 105), image->RGBSurface().Pixel(5, 5)));
    EXPECT_TRUE(proche(pixel(pic, 199, 110), selection()));
    EXPECT_TRUE(proche(pixel(pic, 201 + image->Width(), 110), selection()));
    EXPECT_TRUE(proche(pixel(pic, 197, 110), kBlanc));
    for (int x : {605, 805}) EXPECT_TRUE(proche(pixel(pic, x, 105), kBlanc)) << x;
    // Not selected: no mark; the display option off: nothing.
    selectionner({});
    EXPECT_TRUE(proche(pixel(peindre(), 199, 110), kBlanc));
    fenetre().inspecteur.CheckBox39.setValue(false);
    EXPECT_TRUE(proche(pixel(peindre(), 205, 105), kBlanc));
}

TEST_F(PlanObjets, MultimediaItemsWithTheirSymbolRingAndTitle)
{
    const fw::Color gris = fw::Color::RGB(128, 128, 128);
    media(1, 100, 50, 3, gris);
    media(2, 300, 50, 1, gris, {{12, 2}});  // on a hidden layer
    fenetre().multiSelect[0] = 1;
    auto pic = peindre();
    // At scale 1, size 30: the square 40 by 40 from (80, 30) with corners 20 by 20, the symbol 30 by 30 from
    // (85, 35) in white, the ring 44 by 44 from (78, 28).
    EXPECT_TRUE(proche(pixel(pic, 82, 50), gris));
    EXPECT_TRUE(proche(pixel(pic, 79, 50), selection()));
    EXPECT_TRUE(proche(pixel(pic, 77, 50), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 79, 29), kBlanc)) << "round corners";
    EXPECT_TRUE(proche(pixel(pic, 96, 56), kBlanc)) << "the picture symbol's mountain, white";
    EXPECT_TRUE(proche(pixel(pic, 100, 36), gris)) << "around the symbol's frame";
    EXPECT_TRUE(proche(pixel(pic, 300, 50), kBlanc)) << "hidden layer";
    // Display mode 0 hides the items.
    app().eyeAnno = 0;
    EXPECT_TRUE(proche(pixel(peindre(), 82, 50), kBlanc));
}

// The title's size holds the zoom once: at scale 2 an item of size 30 (square 80) has a title 80 high at most,
// its baseline a third of the square below the centre (126), not 160 high down to 153.
TEST_F(PlanObjets, AMultimediaTitleTakesTheZoomOnce)
{
    zoom(60);
    const fw::Color bleu = fw::Color::RGB(0, 0, 200);
    media(1, 100, 50, 0, bleu, {{13, true}, {11, QStringLiteral("II")}});
    const auto pic = peindre();
    const auto encre = [&](int y) {
        for (int x = 250; x < 330; ++x)
            if (proche(pixel(pic, x, y), bleu, 60)) return true;
        return false;
    };
    EXPECT_TRUE(encre(100));
    EXPECT_TRUE(encre(120));
    EXPECT_FALSE(encre(140)) << "below the baseline";
    EXPECT_FALSE(encre(50)) << "above the text";
}

// The box of the keyframe in force, carried toward the next one. The play time is 0, half way between the
// keyframes' dates -5 and 5.
TEST_F(PlanObjets, TheCursorIsCarriedBetweenItsKeyframesAsTheSwitchesAsk)
{
    WinGen& w = fenetre();
    WinGenInspecteur& i = w.inspecteur;
    struct Cas {
        const char* nom;
        int xA, xN;
        bool lecture, seulementEnLecture, baisse, selectionne;
        int bordGauche;
    } const cas[] = {
        {"playing", 100, 300, true, true, false, false, 200},
        {"paused, interpolation always shown", 100, 300, false, false, false, false, 200},
        {"paused, interpolation while playing only", 100, 300, false, true, false, false, 100},
        {"to the left, no decrease allowed", 300, 100, true, true, false, false, 300},
        {"to the left, decrease allowed", 300, 100, true, true, true, false, 200},
        {"the selected keyframe stands", 100, 300, true, true, false, true, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dict::cProprietes.clear();
        dict::curseurListe.clear();
        cle(1, -5.0, c.xA, 300, 50, 40, kRouge);
        cle(2, 5.0, c.xN, 300, 50, 40, kRouge);
        dict::curseurActuel = 1;
        dict::curseurSuivant = 2;
        i.CheckBox33.setValue(true);
        i.CheckBox26.setValue(true);
        i.CheckBox34.setValue(c.baisse);
        app().preferences.set(14, c.seulementEnLecture ? QStringLiteral("true") : QStringLiteral("false"));
        selectionner({.curseurSelect = c.selectionne ? 1 : 0, .lecture = c.lecture});
        // The selected keyframe's outline covers a pixel of its edge.
        EXPECT_NEAR(premierX(peindre(), 320, kRouge), c.bordGauche, c.selectionne ? 1 : 0);
    }
    // Interpolation off: the keyframe's own place.
    selectionner({.lecture = true});
    i.CheckBox33.setValue(false);
    EXPECT_EQ(premierX(peindre(), 320, kRouge), 100);
}

TEST_F(PlanObjets, CursorColourAndOpacityAreCarriedEvenWhilePaused)
{
    WinGenInspecteur& i = fenetre().inspecteur;
    cle(1, -5.0, 100, 100, 100, 100, fw::Color::RGB(0, 0, 0), 100);
    cle(2, 5.0, 100, 100, 100, 100, fw::Color::RGB(200, 100, 50), 100);
    dict::curseurActuel = 1;
    dict::curseurSuivant = 2;
    i.CheckBox33.setValue(true);
    i.CheckBox31.setValue(true);
    EXPECT_TRUE(proche(pixel(peindre(), 150, 150), fw::Color::RGB(100, 50, 25), 3));
    // Opacity from 100 to 0 is 50 half way: red over white.
    dict::cProprietes.ref(1).setValue(9, kRouge);
    dict::cProprietes.ref(2).setValue(9, kRouge);
    dict::cProprietes.ref(2).setValue(12, 0);
    i.CheckBox32.setValue(true);
    EXPECT_TRUE(proche(pixel(peindre(), 150, 150), fw::Color::RGB(255, 128, 128), 6));
}

TEST_F(PlanObjets, TheCursorOutlineAndHandleMarkTheSelectedOrHeldKeyframe)
{
    WinGen& w = fenetre();
    cle(1, 0.0, 100, 100, 100, 50, kVert, 100, false);
    dict::curseurActuel = 1;
    dict::curseurSuivant = -1;
    const fw::Color sel = selection();
    // Outline 102 x 52 around the box, border 3; the handle 8 x 8 at the box's bottom-right corner (199, 149).
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 99, 125), kBlanc));
    selectionner({.curseurSelect = 1});
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 99, 125), sel, 40));
    EXPECT_TRUE(proche(pixel(pic, 199, 149), dict::kPoigneeRepos, 8));
    // The handle held: filled with the selection colour.
    w.curseurClicCarre = 1;
    EXPECT_TRUE(proche(pixel(peindre(), 199, 149), sel, 8));
    // A colour dragged over the box: the outline without handle.
    selectionner({});
    w.curseurClicCarre = -1;
    w.dragCouleur[0] = 1;
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 99, 125), sel, 40));
    EXPECT_TRUE(proche(pixel(pic, 197, 147), kVert));
    // Marking the quick cursor's places on another slide: no box, the outline stays for the selected one.
    w.dragCouleur[0] = -1;
    selectionner({.curseurSelect = 1});
    w.curseurRapide = 2;
    w.curseurRapideDiapo = 2;
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 150, 125), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 99, 125), sel, 40));
    // The cursors track hidden: nothing at all.
    app().eyeScenario[3] = false;
    EXPECT_TRUE(proche(pixel(peindre(), 99, 125), kBlanc));
}

TEST_F(PlanObjets, GuidesCrossTheCanvasAgainstItsEdgesAndKeepTheirButtonEnabled)
{
    zoom(55);  // scale 1.5
    WinGen& w = fenetre();
    const fw::Color vert = fw::Color::RGB(0, 255, 0);
    dict::dProprietes.ref(1).setValue(7, 40);  // the slide origin plays no part
    guide(1, 2, 101);  // x = 151 (151.5 truncated)
    guide(2, 1, 201);  // y = 301
    guide(3, 3, 301);  // both at 451
    guide(4, 0, 401);  // no such direction
    w.inspecteur.AquaButton34.setIsEnabled(false);
    // The box unchecked: nothing, and the button keeps its state.
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 151, 10), kBlanc));
    EXPECT_FALSE(w.inspecteur.AquaButton34.IsEnabled());
    selectionner({.guides = true});
    pic = peindre();
    EXPECT_TRUE(w.inspecteur.AquaButton34.IsEnabled());
    for (int y : {0, 500, 767}) EXPECT_TRUE(proche(pixel(pic, 151, y), vert)) << y;
    EXPECT_TRUE(proche(pixel(pic, 152, 500), kBlanc));
    for (int x : {0, 1023}) EXPECT_TRUE(proche(pixel(pic, x, 301), vert)) << x;
    EXPECT_TRUE(proche(pixel(pic, 10, 451), vert) && proche(pixel(pic, 451, 10), vert));
    EXPECT_TRUE(proche(pixel(pic, 10, 601), kBlanc) && proche(pixel(pic, 601, 10), kBlanc));
    // The guide being dragged out of the palette, at 50: x = 75.
    w.guideCreat[0] = true;
    w.positionGuide = 50;
    EXPECT_TRUE(proche(pixel(peindre(), 75, 700), vert));
    // Only sonogram guides: none drawn, the button enabled all the same.
    w.guideCreat[0] = false;
    dict::listeGuide.clear();
    guide(5, 2, 101, true);
    w.inspecteur.AquaButton34.setIsEnabled(false);
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 151, 10), kBlanc));
    EXPECT_TRUE(w.inspecteur.AquaButton34.IsEnabled());
}

TEST_F(PlanObjets, TheRegionShadeCoversEverythingButTheRegionWhateverItsCorners)
{
    zoom(60);
    const auto sombre = [](const fw::Color& c) { return c.Red() < 100 && c.Green() < 100 && c.Blue() < 100; };
    for (const auto coins : {std::array<int, 4>{100, 50, 30, 80}, std::array<int, 4>{30, 80, 100, 50}}) {
        selectionner({.outilsSelectionOk = true, .outilsSelection = coins});
        const auto pic = peindre();
        // The region runs from (60, 100) to (200, 160).
        EXPECT_TRUE(proche(pixel(pic, 61, 101), kBlanc));
        EXPECT_TRUE(proche(pixel(pic, 198, 158), kBlanc));
        for (const QPoint p : {QPoint(58, 130), QPoint(202, 130), QPoint(130, 98), QPoint(130, 162), QPoint(900, 600)})
            EXPECT_TRUE(sombre(pixel(pic, p.x(), p.y()))) << p.x() << ", " << p.y();
    }
    // A region 4 units wide is no region.
    selectionner({.outilsSelectionOk = true, .outilsSelection = {10, 10, 14, 40}});
    EXPECT_TRUE(proche(pixel(peindre(), 500, 500), kBlanc));
    selectionner({.outilsSelectionOk = false, .outilsSelection = {100, 50, 30, 80}});
    EXPECT_TRUE(proche(pixel(peindre(), 500, 500), kBlanc));
}

// The places marked on the current slide: a green arrow for a place visited once, the orange one for a
// return, an orange "2" above a place a later click returns to; places of other slides are never near.
TEST_F(PlanObjets, QuickCursorMarksShowTheMarkedPlacesOfTheSlide)
{
    zoom(60);
    WinGen& w = fenetre();
    dict::Record& d = dict::dProprietes.ref(1);
    d.setValue(7, 10);
    d.setValue(8, 20);
    fw::ListBox& l = w.palette.ListBox2;
    const auto ligne = [&](int x, int y, int diapo) {
        l.AddRow(QStringList{QString::number(x), QString::number(y), QString(), QString::number(diapo)});
    };
    const fw::Color vert = fw::Color::RGB(0, 200, 0), orange = fw::Color::RGB(255, 150, 0);
    const auto couleurDans = [](const std::shared_ptr<fw::Picture>& pic, QRect r, const fw::Color& c) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (proche(pixel(pic, x, y), c, 40)) return true;
        return false;
    };

    ligne(100, 50, 1);  // row 0: (100, 50), pixels (220, 140): green arrow from (208, 116)
    ligne(300, 50, 1);  // row 1: returned to by row 2: the "2"
    ligne(300, 50, 1);  // row 2: the orange arrow
    ligne(500, 50, 2);  // row 3, another slide: not drawn
    ligne(500, 50, 1);  // row 4: near row 3's place, but row 3 is of another slide: green
    w.curseurRapide = 1;
    EXPECT_FALSE(couleurDans(peindre(), QRect(208, 116, 24, 24), vert)) << "step 1 draws nothing";
    w.curseurRapide = 2;
    const auto pic = peindre();
    EXPECT_TRUE(couleurDans(pic, QRect(214, 122, 12, 12), vert));
    // Row 1's "2" above row 2's orange arrow, at (620, 140).
    EXPECT_TRUE(couleurDans(pic, QRect(608, 116, 24, 24), orange));
    EXPECT_FALSE(couleurDans(pic, QRect(608, 116, 24, 24), vert));
    EXPECT_TRUE(couleurDans(pic, QRect(615, 95, 12, 16), orange));
    EXPECT_TRUE(couleurDans(pic, QRect(1008, 116, 24, 24), vert));
    EXPECT_FALSE(couleurDans(pic, QRect(1008, 116, 24, 24), orange));
    EXPECT_EQ(w.curseurRapideNiveau, -1) << "the level of the last row drawn";
}

TEST_F(PlanObjets, QuickCursorNearnessComparesPlacesOfTheSameSlideWithStrictBounds)
{
    WinGen& w = fenetre();
    fw::ListBox& l = w.palette.ListBox2;
    struct Cas {
        const char* nom;
        std::vector<std::array<int, 3>> lignes;  // x, y, slide
        int n, attendu;
    } const cas[] = {
        {"an empty list", {}, 1, -1},
        {"the first row", {{100, 50, 1}, {100, 50, 1}}, 0, -1},
        {"a return to an earlier place", {{100, 50, 1}, {109, 79, 1}}, 1, 0},
        {"10 units to the side is not near", {{100, 50, 1}, {110, 50, 1}}, 1, -1},
        {"30 units down is not near", {{100, 50, 1}, {100, 80, 1}}, 1, -1},
        {"a later row returns to it", {{0, 0, 1}, {100, 50, 1}, {100, 50, 1}}, 1, -2},
        {"the earliest near row wins", {{100, 50, 1}, {100, 50, 1}, {100, 50, 1}}, 1, 0},
        {"a place of another slide", {{100, 50, 2}, {100, 50, 1}}, 1, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        l.DeleteAllRows();
        for (const auto& r : c.lignes)
            l.AddRow(QStringList{QString::number(r[0]), QString::number(r[1]), QString(), QString::number(r[2])});
        EXPECT_EQ(w.CurseurRapideListbox(c.n), c.attendu);
    }
}

// During a search the hits are lifted over the white veil at full strength and everything else shows faintly
// through it; a hit's shape is rebuilt once for the search, not at every paint.
TEST_F(PlanObjets, SearchHitsStandOverTheVeilAndAreRebuiltOncePerSearch)
{
    WinGen& w = fenetre();
    anno(1, "rectangle", 100, 100, 50, 50, kRouge);
    anno(12, "rectangle", 300, 100, 50, 50, kRouge);
    anno(13, "polygone", 0, 0, 0, 0, kBleu, {{33, QStringLiteral("500,100;550,100;550,150;500,150")}});
    fonction(5, 700, 100, 0);
    fonction(6, 800, 100, 0);
    app().eyeFct = 1;
    w.recherche_.recherche = true;
    w.recherche_.resultatRecherche = QStringLiteral("a12,a13,f6,d1,");
    const fw::Group2DPtr avant = dict::aShape.at(1)->Value(12);
    const fw::Group2DPtr horsRecherche = dict::aShape.at(1)->Value(1);

    auto pic = peindre();
    const fw::Color pale = fw::Color::RGB(255, 204, 204);
    EXPECT_TRUE(proche(pixel(pic, 125, 125), pale, 8)) << "annotation 1 is not a hit " << texte(pixel(pic, 125, 125));
    EXPECT_TRUE(proche(pixel(pic, 325, 125), kRouge));
    EXPECT_TRUE(proche(pixel(pic, 525, 125), kBleu));
    EXPECT_TRUE(proche(pixel(pic, 700, 100), pale, 8));
    // A function hit is not drawn under the veil; its rebuilt symbol is what stands over it.
    EXPECT_TRUE(proche(pixel(pic, 800, 100), kBlanc) || proche(pixel(pic, 800, 100), kRouge));
    EXPECT_TRUE(proche(pixel(pic, 10, 700), kBlanc));

    const fw::Group2DPtr reconstruit = dict::aShape.at(1)->Value(12);
    const fw::Group2DPtr symbole = dict::fShape.Value(6);
    EXPECT_NE(reconstruit, avant) << "rebuilt for the search";
    EXPECT_EQ(dict::aShape.at(1)->Value(1), horsRecherche) << "only hits are rebuilt";
    peindre();
    EXPECT_EQ(dict::aShape.at(1)->Value(12), reconstruit) << "not again at the next paint";
    EXPECT_EQ(dict::fShape.Value(6), symbole);
    // A new search rebuilds again; the filter off draws everything in place, unveiled.
    w.recherche_.resultatRecherche = QStringLiteral("a12,");
    peindre();
    EXPECT_NE(dict::aShape.at(1)->Value(12), reconstruit);
    w.recherche_.recherche = false;
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 125, 125), kRouge));
    EXPECT_TRUE(proche(pixel(pic, 700, 100), kRouge));
}

}  // namespace
