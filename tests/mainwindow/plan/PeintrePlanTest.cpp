// The plan painter's frame and its slide, stroke and annotation layers, checked by the pixels of offscreen paints:
// the early exit, the live background of a pending picture move, the placement of box and point-list kinds, the
// mask and time rules at the span's ends, the selection outlines, and the order of every layer.

#include "mainwindow/plan/PlanFixture.h"

#include "mainwindow/plan/ImagesPlan.h"

#include "framework/ui/ListBox.h"

namespace {

using namespace plantest;

class PeintrePlan : public PlanTest {};

TEST_F(PeintrePlan, WithoutALoadedProjectNothingIsDrawn)
{
    anno(1, "rectangle", 10, 10, 50, 50, kRouge);
    EXPECT_TRUE(proche(pixel(peindre(), 30, 30), kRouge));
    app().chargement = false;
    EXPECT_TRUE(proche(pixel(peindre(), 30, 30), kBlanc));
}

// A picture move waiting for its commit: the slide's colour and its picture live at the pending place, and the
// annotations move with it. Picture ids have no bound.
TEST_F(PeintrePlan, APendingPictureMoveDrawsTheBackgroundLiveAndCarriesTheOrigin)
{
    const fw::Color gris = fw::Color::RGB(200, 200, 200);
    auto image = std::make_shared<fw::Picture>(100, 100);
    image->Graphics().ForeColor = kVert;
    image->Graphics().FillRect(0, 0, 100, 100);
    app().image.set(1500, image);
    diapo(1, gris, {{4, true}, {5, 1500}, {7, 100}, {8, 50}, {9, 200}, {10, 100}, {11, 100}, {12, 100}});
    anno(1, "rectangle", 150, 0, 10, 10, kRouge);
    WinGen& w = fenetre();

    struct Cas {
        const char* nom;
        bool enAttente, pistePlans;
        fw::Color fond, image;
        std::array<int, 2> deplacement;
        int annoX;  // left edge of the annotation, pixels
    } const cas[] = {
        {"nothing pending: the backdrop alone", false, true, kBlanc, kBlanc, {-1, -1}, 250},
        {"a pending move", true, true, gris, kVert, {130, 70}, 280},
        {"a pending move, slides track hidden", true, false, kBlanc, kBlanc, {-1, -1}, 280},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        w.deplacementPlan = {-1, -1, 0};
        w.positionDiapo[2] = c.enAttente ? 30 : 0;
        w.positionDiapo[3] = c.enAttente ? 20 : 0;
        w.palette.tenrXY.Mode = c.enAttente ? 2 : 0;
        app().eyeScenario[4] = c.pistePlans;
        const auto pic = peindre();
        w.palette.tenrXY.Mode = 0;
        EXPECT_TRUE(proche(pixel(pic, 125, 75), c.fond)) << texte(pixel(pic, 125, 75));
        EXPECT_TRUE(proche(pixel(pic, 200, 120), c.image)) << texte(pixel(pic, 200, 120));
        EXPECT_EQ(w.deplacementPlan[0], c.deplacement[0]);
        EXPECT_EQ(w.deplacementPlan[1], c.deplacement[1]);
        const int y = c.enAttente ? 75 : 55;
        EXPECT_TRUE(proche(pixel(pic, c.annoX + 5, y), kRouge)) << texte(pixel(pic, c.annoX + 5, y));
        EXPECT_TRUE(proche(pixel(pic, c.annoX - 3, y), c.enAttente && c.pistePlans ? kVert : kBlanc));
    }
}

TEST_F(PeintrePlan, FullScreenFillsASlideWithoutPictureWithItsColour)
{
    diapo(1, kBleu);
    fenetre().PE = true;
    EXPECT_TRUE(proche(pixel(peindre(), 500, 400), kBleu));
    fenetre().PE = false;
    EXPECT_TRUE(proche(pixel(peindre(), 500, 400), kBlanc));
}

TEST_F(PeintrePlan, TheStrokeInProgressNeedsTwoPointsAndTakesTheDrawingPageSettings)
{
    WinGen& w = fenetre();
    w.inspecteur.SmartColorWell26.setColor(kRouge);
    w.inspecteur.SuperSlider19.value = 6;
    w.inspecteur.SuperSlider20.value = 100;
    w.dessinMainLibre = true;
    w.DessinMainLibreEnCoursX = {100};
    w.DessinMainLibreEnCoursY = {100};
    EXPECT_TRUE(proche(pixel(peindre(), 100, 100), kBlanc)) << "a single point";
    w.DessinMainLibreEnCoursX = {100, 300};
    w.DessinMainLibreEnCoursY = {100, 100};
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 200, 100), kRouge));
    EXPECT_TRUE(proche(pixel(pic, 200, 110), kBlanc)) << "a line, not a filled area";
    // Below 10 the opacity stays at 10.
    w.inspecteur.SuperSlider20.value = 0;
    pic = peindre();
    EXPECT_FALSE(proche(pixel(pic, 200, 100), kBlanc, 5));
    EXPECT_FALSE(proche(pixel(pic, 200, 100), kRouge, 60));
    // The tool off: nothing.
    w.dessinMainLibre = false;
    EXPECT_TRUE(proche(pixel(peindre(), 200, 100), kBlanc));
}

TEST_F(PeintrePlan, TheAlignmentLineFollowsTheReferenceEdgeAndSkipsAMissingReference)
{
    zoom(60);  // scale 2
    dict::Record& d = dict::dProprietes.ref(1);
    d.setValue(7, 10);
    anno(1, "rectangle", 100, 40, 50, 20, kVert, {{8, 50.0}, {9, 60.0}});  // not shown now: the line still is
    anno(2, "rectangle", 400, 300, 10, 10, kRouge);
    App& a = app();
    a.copieStyle[1] = 1;
    a.outil = 7;
    auto pic = peindre();
    // x + w + origin = 160, times 2: a vertical line 1 pixel wide centred on 320, as tall as the canvas.
    for (int y : {0, 400, 767}) {
        const fw::Color c = pixel(pic, 319, y), c2 = pixel(pic, 320, y);
        EXPECT_TRUE(!proche(c, kBlanc, 5) || !proche(c2, kBlanc, 5)) << y;
    }
    EXPECT_TRUE(proche(pixel(pic, 317, 400), kBlanc));
    a.outil = 9;  // bottom edge: y + h = 60, times 2
    pic = peindre();
    EXPECT_FALSE(proche(pixel(pic, 600, 119), kBlanc, 5) && proche(pixel(pic, 600, 120), kBlanc, 5));
    // The reference deleted and the model reloaded without it: no line, and the paint goes on.
    const dict::Record reference = dict::aProprietes[1];
    dict::aProprietes.remove(1);
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 600, 119), kBlanc) && proche(pixel(pic, 600, 120), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 825, 605), kRouge));
    // No annotation shown: no line either.
    dict::aAffich.clear();
    dict::aProprietes.set(1, reference);
    a.outil = 7;
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 319, 400), kBlanc) && proche(pixel(pic, 320, 400), kBlanc));
}

// Box kinds at the pixel of their box's centre, point-list kinds at the slide origin; both follow a fractional
// origin as their own rule says.
TEST_F(PeintrePlan, BoxAndPointListKindsArePlacedByTheirOwnRule)
{
    zoom(60);
    anno(1, "rectangle", 10, 20, 100, 50, kRouge);
    anno(2, "polygone", 0, 0, 0, 0, kBleu, {{33, QStringLiteral("300,100;400,100;400,150;300,150")}});
    const auto pic = peindre();
    // The rectangle spans 20..220 by 40..140, centred on (120, 90).
    EXPECT_TRUE(proche(pixel(pic, 22, 42), kRouge));
    EXPECT_TRUE(proche(pixel(pic, 218, 138), kRouge));
    EXPECT_TRUE(proche(pixel(pic, 17, 90), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 120, 143), kBlanc));
    // The polygon's points are slide units from the origin, scaled: 600..800 by 200..300.
    EXPECT_TRUE(proche(pixel(pic, 700, 250), kBleu));
    EXPECT_TRUE(proche(pixel(pic, 597, 250), kBlanc));
}

TEST_F(PeintrePlan, AHiddenLayerOrAMissingShapeDrawsNothingNotEvenTheOutline)
{
    anno(1, "rectangle", 100, 100, 100, 100, kRouge, {{24, 2}});
    anno(2, "rectangle", 400, 100, 100, 100, kRouge);
    anno(3, "rectangle", 600, 100, 100, 100, kRouge, {{24, 9}});  // its layer has no record
    dict::aShape.at(1)->Remove(2);
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        selectionner({.annoSelect = id});
        const auto pic = peindre();
        for (int x = 90; x < 710; x += 3) ASSERT_TRUE(proche(pixel(pic, x, 150), kBlanc)) << x;
        ASSERT_TRUE(proche(pixel(pic, 100, 100), kBlanc));
    }
}

// A long list, longer than what the loop looks up ahead, in an order that is not the ids': each annotation is
// drawn from its own record and shape, at its own place in its own colour, and those on a hidden layer or
// without a shape leave their place white, whatever comes before and after them.
TEST_F(PeintrePlan, EachAnnotationOfALongListIsDrawnFromItsOwnRecordAndShape)
{
    constexpr int kColonnes = 10, kLignes = 6, kN = kColonnes * kLignes;
    const auto couleur = [](int i) { return fw::Color::RGB(i % 6 * 45, i / 6 * 25, 128); };
    const auto place = [](int i) { return QPoint(20 + i % kColonnes * 95, 20 + i / kColonnes * 110); };
    const auto montree = [](int i) { return i % 7 != 3 && i % 11 != 5; };
    for (int i = 0; i < kN; ++i) {
        const int id = 1 + i;
        const QPoint p = place(i);
        const char* genre = i % 3 == 0 ? "rectangle" : i % 3 == 1 ? "oval" : "polygone";
        if (i % 3 == 2)
            anno(id, genre, 0, 0, 0, 0, couleur(i),
                 {{33, QStringLiteral("%1,%2;%3,%2;%3,%4;%1,%4").arg(p.x()).arg(p.y()).arg(p.x() + 60).arg(p.y() + 60)},
                  {24, i % 7 == 3 ? 2 : 1}});
        else
            anno(id, genre, p.x(), p.y(), 60, 60, couleur(i), {{24, i % 7 == 3 ? 2 : 1}});
        if (i % 11 == 5) dict::aShape.at(1)->Remove(id);
    }
    // Shown in a stride through the ids.
    dict::aAffich.clear();
    for (int k = 0; k < kN; ++k) dict::aAffich.push_back(1 + (k * 7) % kN);
    const auto pic = peindre();
    for (int i = 0; i < kN; ++i) {
        SCOPED_TRACE(i);
        const QPoint c = place(i) + QPoint(30, 30);
        const fw::Color vu = pixel(pic, c.x(), c.y());
        const fw::Color attendu = montree(i) ? couleur(i) : kBlanc;
        EXPECT_TRUE(proche(vu, attendu)) << "seen " << texte(vu) << ", expected " << texte(attendu);
    }
}

// Display modes 2 and 3 with a mask option draw an annotation outside its span with its mask shape (black
// here) and inside it with its plain shape; at its first and last instant it is inside, as the shown list
// counts it. The play time is 0.
TEST_F(PeintrePlan, TheMaskAndTimeRulesHoldAtTheEndsOfTheSpan)
{
    struct Cas {
        const char* nom;
        int mode;
        bool couleur, transparence;
        double debut, fin;
        bool masque;
    } const cas[] = {
        {"mode 3, before its start", 3, false, true, 1, 5, true},
        {"mode 3, at its start", 3, false, true, 0, 5, false},
        {"mode 3, at its end", 3, false, true, -5, 0, false},
        {"mode 3, inside", 3, false, true, -5, 5, false},
        {"mode 3, after its end", 3, false, true, -5, -1, true},
        {"mode 2, after its end, mask colour", 2, true, false, -5, -1, true},
        {"mode 2, after its end, no option", 2, false, false, -5, -1, false},
        {"mode 1, after its end, mask colour", 1, true, false, -5, -1, false},
    };
    WinGen& w = fenetre();
    for (const char* type : {"rectangle", "polygone"}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(type) + ": " + c.nom);
            dict::aAffich.clear();
            dict::annoListe.clear();
            anno(1, type, 100, 100, 100, 100, kRouge,
                 {{8, c.debut}, {9, c.fin}, {33, QStringLiteral("100,100;200,100;200,200;100,200")}});
            app().eyeAnno = c.mode;
            // The options as the painter finds them, the shown list kept as it is.
            w.affBlock = true;
            w.inspecteur.CheckBox40.setValue(c.couleur);
            w.inspecteur.CheckBox41.setValue(c.transparence);
            w.affBlock = false;
            const fw::Color p = pixel(peindre(), 150, 150);
            EXPECT_TRUE(proche(p, c.masque ? kNoir : kRouge)) << texte(p);
        }
    }
}

TEST_F(PeintrePlan, SelectionOutlinesFollowTheKind)
{
    zoom(60);
    const fw::Color sel = selection();
    const fw::Color repos = dict::kPoigneeRepos;
    anno(1, "rectangle", 10, 20, 100, 50, kRouge);
    anno(2, "texte", 300, 20, 100, 50, kRouge, {{33, QString()}});
    anno(3, "polygone", 0, 0, 0, 0, kBleu, {{33, QStringLiteral("50,200;150,200;150,250")}});
    anno(4, "dessin", 300, 200, 100, 50, kBleu, {{13, 4}, {33, QStringLiteral("300,200;400,250")}});
    anno(5, "bulle", 100, 300, 50, 20, kRouge, {{31, 250}, {32, 350}, {33, QStringLiteral("b")}});
    // A point of the canvas and the colour it has (or has not) there.
    struct Point {
        int x, y;
        fw::Color couleur;
        bool egal = true;
    };
    struct Cas {
        const char* nom;
        int annoSelect, polygoneEnCours, dragCouleur;
        std::vector<Point> points;
    } const cas[] = {
        // Outline 200 x 100 centred on (120, 90), border 3 in the selection colour; the corner handles at
        // (-floor(196 / 2), -floor(96 / 2)) and (ceil(196 / 2), ceil(96 / 2)).
        {"a selected rectangle", 1, -1, -1, {{19, 90, sel}, {22, 42, repos}, {22, 38, sel}, {218, 138, repos}}},
        // A text has the outline and no handle (no ring where handles 1 and 3 would be).
        {"a selected text", 2, -1, -1, {{599, 90, sel}, {602, 38, sel, false}, {798, 134, sel, false}}},
        // A polygon being created shows its vertex handles, not being the selected annotation.
        {"a polygon being created", 0, 3, -1, {{100, 397, kBlanc, false}, {300, 500, repos}}},
        // The frame of a free drawing: its box scaled, widened by the scaled border width, half on each side.
        {"a colour dragged over a free drawing", 0, -1, 4, {{596, 450, sel}, {804, 450, sel}}},
        // The bubble's handle at its pointer's tip.
        {"a selected bubble", 5, -1, -1, {{500, 700, repos}}},
        {"nothing selected", 0, -1, -1,
         {{19, 90, sel, false}, {22, 38, sel, false}, {100, 397, kBlanc}, {596, 450, sel, false},
          {500, 700, repos, false}}},
    };
    WinGen& w = fenetre();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        selectionner({.annoSelect = c.annoSelect});
        w.polygoneEnCours = c.polygoneEnCours;
        w.dragCouleur[1] = c.dragCouleur;
        const auto pic = peindre();
        for (const Point& p : c.points)
            EXPECT_EQ(proche(pixel(pic, p.x, p.y), p.couleur, 40), p.egal)
                << p.x << ", " << p.y << " " << texte(pixel(pic, p.x, p.y));
    }
}

// Each layer covers every layer below it: the scene puts one item of each at the same point and turns them on
// from the bottom up; the point takes the colour of the last one turned on.
TEST_F(PeintrePlan, EveryLayerCoversTheLayersBelowIt)
{
    WinGen& w = fenetre();
    App& a = app();
    const QPoint P(300, 300);
    const fw::Color magenta = fw::Color::RGB(200, 0, 200), cyan = fw::Color::RGB(0, 200, 200);
    a.eyeFct = 1;  // symbols without their label tabs
    const auto imagePostit = imagesPlan::postIt();
    ASSERT_TRUE(imagePostit);

    struct Couche {
        const char* nom;
        std::function<void()> allumer;
        std::function<fw::Color(const fw::Color& dessous)> couleur;
    };
    const auto opaque = [](fw::Color c) { return [c](const fw::Color&) { return c; }; };
    const Couche couches[] = {
        {"stroke in progress",
         [&] {
             w.inspecteur.SmartColorWell26.setColor(kRouge);
             w.inspecteur.SuperSlider19.value = 20;
             w.inspecteur.SuperSlider20.value = 100;
             w.dessinMainLibre = true;
             w.DessinMainLibreEnCoursX = {280, 320};
             w.DessinMainLibreEnCoursY = {300, 300};
         },
         opaque(kRouge)},
        {"annotation", [&] { anno(1, "rectangle", 290, 290, 20, 20, kVert); }, opaque(kVert)},
        {"function symbol", [&] { fonction(1, 300, 300, 0, 0, 20, kBleu); }, opaque(kBleu)},
        {"post-it", [&] { postit(1, 1, 290, 290); }, [&](const fw::Color&) { return imagePostit->RGBSurface().Pixel(10, 10); }},
        {"multimedia item", [&] { media(1, 300, 300, 0, magenta); }, opaque(magenta)},
        {"cursor",
         [&] {
             cle(1, 0.0, 290, 290, 20, 20, cyan, 100, false);
             dict::curseurActuel = 1;
             dict::curseurSuivant = -1;
         },
         opaque(cyan)},
        {"guide",
         [&] {
             guide(1, 2, 300);
             selectionner({.guides = true});
         },
         opaque(fw::Color::RGB(0, 255, 0))},
        {"region shade",
         [&] { selectionner({.outilsSelectionOk = true, .outilsSelection = {0, 0, 100, 100}, .guides = true}); },
         [](const fw::Color& d) { return fw::Color::RGB(d.Red() * 3 / 10, d.Green() * 3 / 10, d.Blue() * 3 / 10); }},
        {"quick-cursor mark",
         [&] {
             w.curseurRapide = 2;
             w.curseurRapideDiapo = 1;
             w.palette.ListBox2.AddRow(QStringList{"300", "310", "", "1"});
         },
         opaque(fw::Color::RGB(0, 200, 0))},
        {"search veil",
         [&] {
             w.recherche_.recherche = true;
             w.recherche_.resultatRecherche = QStringLiteral("d4,");
         },
         [](const fw::Color& d) {
             return fw::Color::RGB(51 * d.Red() / 255 + 204, 51 * d.Green() / 255 + 204, 51 * d.Blue() / 255 + 204);
         }},
    };
    fw::Color dessous = kBlanc;
    for (const Couche& c : couches) {
        SCOPED_TRACE(c.nom);
        c.allumer();
        const fw::Color attendu = c.couleur(dessous);
        const fw::Color vu = pixel(peindre(), P.x(), P.y());
        EXPECT_TRUE(proche(vu, attendu, 20)) << "seen " << texte(vu) << ", expected " << texte(attendu);
        dessous = vu;
    }
}

}  // namespace
