// The plan renderer's function, multimedia and cursor passes, checked by the pixels of the picture it returns:
// a 512 by 384 picture at scale 0.5 while the canvas stays at 1024 by 768 (scale 1), so that every place below
// shows the picture's own scale. The window is neither playing nor exporting.

#include "PlanFixture.h"

#include "mainwindow/plan/ImagesPlan.h"

#include "framework/core/Text.h"
#include "framework/threads/Thread.h"

#include <QTimer>

#include <functional>

namespace {

using namespace plantest;

constexpr fw::Color kGrisOnglet = fw::Color::RGB(150, 150, 150);

class RenduPasses : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        app().preferences.set(14, QStringLiteral("true"));  // on the canvas, the cursor moves only while playing
    }
    static std::shared_ptr<fw::Picture> rendre(double t = 0.0)
    {
        return fenetre().dessinCPlan(t, 1, 0.0, 0.5, 512, 384, 50);
    }
    // A case of a table on a fresh program: its scene set, then rendered at time t.
    std::shared_ptr<fw::Picture> rendreCas(const std::function<void()>& scene, double t = 0.0)
    {
        TearDown();
        SetUp();
        scene();
        return rendre(t);
    }
    // Whether any pixel of the box [x0, x1) x [y0, y1) is near that colour.
    static bool present(const std::shared_ptr<fw::Picture>& pic, int x0, int y0, int x1, int y1, const fw::Color& c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (proche(pixel(pic, x, y), c, 30)) return true;
        return false;
    }
    static WinGenInspecteur& inspecteur() { return fenetre().inspecteur; }
};

// Own-box functions at their box (symbol twice the box height below its top), attached ones at the middle of
// their annotation's top edge while it is shown and visible; the label tab for own-box functions only.
TEST_F(RenduPasses, FunctionsArePlacedAtTheirBoxOrTheirAnnotationWithTheirTabs)
{
    struct Cas {
        const char* nom;
        std::function<void()> scene;
        QPoint symbole;           // where the red symbol's centre lands; (-1, -1): not drawn
        fw::Color onglet;         // the pixel at the own-box function's corner (50, 25)
    };
    const QPoint absent(-1, -1);
    const Cas cas[] = {
        {"own box, tab grey", [] { fonction(1, 100, 50, 20); }, {50, 45}, kGrisOnglet},
        {"own box selected, tab in the selection colour",
         [] {
             fonction(1, 100, 50, 20);
             selectionner({.fonctionSelect = 1});
         },
         {50, 45}, selection()},
        {"no tab without labels", [] { fonction(1, 100, 50, 20); app().eyeFct = 1; }, {50, 45}, kBlanc},
        {"no tab while playing",
         [] {
             fonction(1, 100, 50, 20);
             selectionner({.lecture = true});
         },
         {50, 45}, kBlanc},
        {"no tab in full screen", [] { fonction(1, 100, 50, 20); fenetre().PE = true; }, {50, 45}, kBlanc},
        {"functions track hidden",
         [] {
             fonction(1, 100, 50, 20);
             selectionner({.fonctionSelect = 1});
             app().eyeScenario[1] = false;
         },
         absent, kBlanc},
        {"kind hidden", [] { fonction(1, 100, 50, 20).setValue(3, 2); }, absent, kBlanc},
        {"annotation -1 is an own box", [] { fonction(1, 100, 50, 20, -1); }, {50, 45}, kGrisOnglet},
        {"slide offset moves it",
         [] {
             dict::dProprietes.ref(1).setValue(7, 20);
             dict::dProprietes.ref(1).setValue(8, 10);
             fonction(1, 100, 50, 20);
             app().eyeFct = 1;
         },
         {60, 50}, kBlanc},
        {"attached: top middle of the annotation, no tab even selected",
         [] {
             anno(7, "rectangle", 200, 100, 60, 30, kVert);
             fonction(1, 0, 0, 20, 7);
             selectionner({.fonctionSelect = 1});
         },
         {115, 70}, kBlanc},
        {"attached on a hidden layer still drawn",
         [] {
             anno(7, "rectangle", 200, 100, 60, 30, kVert, {{24, 2}});
             fonction(1, 0, 0, 20, 7);
         },
         {115, 70}, kBlanc},
        {"attached to an annotation not shown",
         [] {
             anno(7, "rectangle", 200, 100, 60, 30, kVert);
             dict::aAffich.clear();
             fonction(1, 0, 0, 20, 7);
         },
         absent, kBlanc},
        {"attached to an invisible annotation",
         [] {
             anno(7, "rectangle", 200, 100, 60, 30, kVert, {{23, false}});
             fonction(1, 0, 0, 20, 7);
         },
         absent, kBlanc},
        {"a search hit is drawn in place, without veil",
         [] {
             fonction(1, 100, 50, 20);
             app().eyeFct = 1;
             fenetre().recherche_.recherche = true;
             fenetre().recherche_.resultatRecherche = QStringLiteral("f1,");
         },
         {50, 45}, kBlanc},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto pic = rendreCas(c.scene);
        ASSERT_EQ(pic->Width(), 512);
        ASSERT_EQ(pic->Height(), 384);
        if (c.symbole == absent) {
            EXPECT_FALSE(present(pic, 0, 0, 512, 384, kRouge));
        } else {
            // The 10-pixel symbol of a 20-unit square at half scale... the test's symbol is 10 pixels whatever
            // the scale: its centre and both ends of its side.
            EXPECT_TRUE(proche(pixel(pic, c.symbole.x(), c.symbole.y()), kRouge)) << texte(pixel(pic, c.symbole.x(), c.symbole.y()));
            EXPECT_TRUE(proche(pixel(pic, c.symbole.x() - 4, c.symbole.y() + 4), kRouge));
            EXPECT_TRUE(proche(pixel(pic, c.symbole.x() - 7, c.symbole.y()), kBlanc) ||
                        proche(pixel(pic, c.symbole.x() - 7, c.symbole.y()), kVert));
        }
        EXPECT_TRUE(proche(pixel(pic, 50, 25), c.onglet)) << texte(pixel(pic, 50, 25));
    }
}

// Symbols go down in list order, each own-box symbol followed at once by its tab.
TEST_F(RenduPasses, ALaterFunctionCoversAnEarlierOnesTab)
{
    fonction(1, 100, 50, 20);
    // Attached, so without a tab of its own: its 20-pixel symbol on the first one's tab at (50, 15 + 2 x 5).
    anno(7, "rectangle", 80, 30, 40, 10, kVert);
    fonction(2, 0, 0, 10, 7, 20, kBleu);
    const auto pic = rendre();
    EXPECT_TRUE(proche(pixel(pic, 50, 25), kBleu)) << texte(pixel(pic, 50, 25));
    EXPECT_TRUE(proche(pixel(pic, 36, 25), kGrisOnglet)) << texte(pixel(pic, 36, 25));
    EXPECT_TRUE(proche(pixel(pic, 50, 45), kRouge));
}

// A media item: a rounded square of side (taille + 10) x scale centred on its place, the selected one ringed,
// the kind's symbol over three quarters of it, the title to its right at the item's pixel size.
TEST_F(RenduPasses, MediaItemsAreSquaresOfTheirSizeOnTheirSlideAndVisibleLayer)
{
    const fw::Color magenta = fw::Color::RGB(200, 0, 200);
    struct Cas {
        const char* nom;
        std::function<void()> scene;
        bool dessine;
        bool halo;
    };
    const Cas cas[] = {
        {"drawn", [&] { media(1, 100, 80, 0, magenta); }, true, false},
        {"selected: ringed", [&] { media(1, 100, 80, 0, magenta); fenetre().multiSelect[0] = 1; }, true, true},
        {"drawn whatever its date", [&] { media(1, 100, 80, 0, magenta, {{4, 500.0}}); }, true, false},
        {"another slide", [&] { media(1, 100, 80, 0, magenta, {{10, 2}}); fenetre().multiSelect[0] = 1; }, false, false},
        {"the sonogram's", [&] { media(1, 100, 80, 0, magenta, {{10, 0}}); }, false, false},
        {"hidden layer", [&] { media(1, 100, 80, 0, magenta, {{12, 2}}); }, false, false},
        {"annotations hidden", [&] { media(1, 100, 80, 0, magenta); fenetre().multiSelect[0] = 1; app().eyeAnno = 0; },
         false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto pic = rendreCas(c.scene);
        // side 20, half side 10: the square covers 40..59 by 30..49, corners of radius 5.
        EXPECT_EQ(proche(pixel(pic, 50, 40), magenta), c.dessine) << texte(pixel(pic, 50, 40));
        EXPECT_EQ(proche(pixel(pic, 40, 40), magenta), c.dessine);
        EXPECT_EQ(proche(pixel(pic, 59, 40), magenta), c.dessine);
        EXPECT_TRUE(proche(pixel(pic, 40, 30), c.halo ? selection() : kBlanc)) << "a rounded corner";
        EXPECT_TRUE(proche(pixel(pic, 62, 40), kBlanc));
        EXPECT_TRUE(proche(pixel(pic, 39, 40), c.halo ? selection() : kBlanc)) << texte(pixel(pic, 39, 40));
        EXPECT_TRUE(proche(pixel(pic, 50, 28), c.halo ? selection() : kBlanc));
    }
}

TEST_F(RenduPasses, TheKindsSymbolCoversThreeQuartersOfTheSquare)
{
    const fw::Color magenta = fw::Color::RGB(200, 0, 200);
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        const auto pic = rendreCas([&] { media(1, 100, 80, type, magenta); });
        const auto symbole = imagesPlan::multimedia(type);
        // What the kind's picture alone leaves in the symbol's box (42..56 by 32..46) over the item's colour.
        auto attendu = std::make_shared<fw::Picture>(512, 384);
        fw::Graphics& g = attendu->Graphics();
        g.ForeColor = magenta;
        g.FillRect(0, 0, 512, 384);
        if (symbole) g.DrawPicture(*symbole, 42, 32, 15, 15, 0, 0, 256, 256);
        g.end();
        int differents = 0;
        for (int y = 32; y < 47; ++y)
            for (int x = 42; x < 57; ++x) differents += proche(pixel(pic, x, y), pixel(attendu, x, y), 20) ? 0 : 1;
        EXPECT_EQ(differents, 0);
        EXPECT_TRUE(proche(pixel(pic, 41, 40), magenta)) << "the square around the symbol";
    }
}

// The title starts a quarter of the half side right of the square, in the item's colour, at the item's pixel
// size: a 20-pixel square has a title about as tall as a canvas title of a 20-pixel square.
TEST_F(RenduPasses, TheTitleIsSizedLikeTheSquareInThePicture)
{
    const fw::Color magenta = fw::Color::RGB(200, 0, 200);
    media(1, 100, 80, 0, magenta, {{11, QStringLiteral("HHHH")}, {13, true}});
    auto pic = rendre();
    int haut = 384, bas = -1, gauche = 512;
    for (int y = 0; y < 100; ++y)
        for (int x = 61; x < 200; ++x)
            if (proche(pixel(pic, x, y), magenta, 60)) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
                gauche = std::min(gauche, x);
            }
    ASSERT_GE(bas, 0) << "a title";
    EXPECT_GE(gauche, 62);
    EXPECT_LE(gauche, 66);
    EXPECT_LE(bas, 46) << "on the baseline 40 + 20 / 3";
    EXPECT_GE(bas, 44);
    EXPECT_GE(bas - haut, 11) << "capitals of a 20-pixel text";
    EXPECT_LE(bas - haut, 17);

    pic = rendreCas([&] { media(1, 100, 80, 0, magenta, {{11, QStringLiteral("HHHH")}, {13, false}}); });
    EXPECT_FALSE(present(pic, 61, 0, 200, 100, magenta));
}

// The cursor: the keyframe in force, carried toward the next one at the picture's time whether or not the
// window plays, with its marks when selected, its handle held or a colour dragged over it.
TEST_F(RenduPasses, TheCursorIsCarriedAtThePicturesTimeAndMarkedAsTheWindowSelects)
{
    const fw::Color poignee = dict::kPoigneeRepos;
    struct Cas {
        const char* nom;
        std::function<void()> scene;
        int gauche;          // left edge of the box at half scale; -1: no box
        bool cadre;          // the selection frame one pixel outside the box
        fw::Color coin;      // a pixel of the handle on the box's lower right corner, or of the box
    };
    const auto deux = [](int x2, bool interpole = true) {
        cle(1, 10.0, 100, 50, 200, 40, kBleu, 100, interpole);
        cle(2, 20.0, x2, 50, 200, 40, kBleu);
        dict::curseurActuel = 1;
        dict::curseurSuivant = 2;
        fenetre().inspecteur.CheckBox33.setValue(true);
        fenetre().inspecteur.CheckBox26.setValue(true);
    };
    const Cas cas[] = {
        {"carried right without playing", [&] { deux(300); }, 75, false, kBleu},
        {"a smaller next value stays without the direction option", [&] { deux(20); }, 50, false, kBleu},
        {"and is followed with it", [&] { deux(20); inspecteur().CheckBox34.setValue(true); }, 40, false, kBleu},
        {"interpolation off", [&] { deux(300); inspecteur().CheckBox33.setValue(false); }, 50, false, kBleu},
        {"the current keyframe not interpolated", [&] { deux(300, false); }, 50, false, kBleu},
        {"the last keyframe", [&] { deux(300); dict::curseurSuivant = -1; }, 50, false, kBleu},
        {"selected: its own values, frame and grey handle",
         [&] { deux(300); selectionner({.curseurSelect = 1}); }, 50, true, poignee},
        {"handle held: filled in the selection colour",
         [&] { deux(300); fenetre().curseurClicCarre = 1; }, 75, true, selection()},
        {"colour dragged over it: frame, no handle",
         [&] { deux(300); fenetre().dragCouleur[0] = 1; }, 75, true, kBleu},
        {"cursors track hidden",
         [&] { deux(300); selectionner({.curseurSelect = 1}); app().eyeScenario[3] = false; }, -1, false, kBlanc},
        {"no current keyframe", [&] { deux(300); dict::curseurActuel = -1; }, -1, false, kBlanc},
        {"hidden keyframe, even selected",
         [&] { deux(300); dict::cProprietes.ref(1).setValue(10, false); selectionner({.curseurSelect = 1}); }, -1, false, kBlanc},
        {"quick cursor on another slide: no box, the frame stays",
         [&] {
             deux(300);
             selectionner({.curseurSelect = 1});
             fenetre().curseurRapide = 2;
             fenetre().curseurRapideDiapo = 2;
         },
         -1, true, poignee},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto pic = rendreCas(c.scene, 12.5);
        const int x = c.gauche < 0 ? 50 : c.gauche;  // the frame of a box not drawn is where its own values put it
        if (c.gauche < 0) {
            EXPECT_FALSE(present(pic, 0, 0, 512, 384, kBleu));
        } else {
            // 100 by 20 pixels from (x, 25).
            EXPECT_TRUE(proche(pixel(pic, x + 1, 35), kBleu)) << texte(pixel(pic, x + 1, 35));
            EXPECT_TRUE(proche(pixel(pic, x + 98, 35), kBleu));
            EXPECT_FALSE(proche(pixel(pic, x + 103, 35), kBleu));
        }
        EXPECT_EQ(proche(pixel(pic, x - 2, 35), selection()), c.cadre) << texte(pixel(pic, x - 2, 35));
        if (c.gauche >= 0 || c.cadre) {
            EXPECT_TRUE(proche(pixel(pic, x + 97, 42), c.coin, 4)) << texte(pixel(pic, x + 97, 42));
        }
    }
}

TEST_F(RenduPasses, TheCursorsColourAndOpacityFollowTheTime)
{
    cle(1, 10.0, 100, 50, 200, 40, kBleu, 100);
    cle(2, 20.0, 100, 50, 200, 40, kRouge, 60);
    dict::curseurActuel = 1;
    dict::curseurSuivant = 2;
    inspecteur().CheckBox33.setValue(true);
    inspecteur().CheckBox32.setValue(true);
    // Half-way: opacity 80 (falling, whatever the direction option), blue over white.
    auto pic = rendre(15.0);
    EXPECT_TRUE(proche(pixel(pic, 100, 35), fw::Color::RGB(51, 51, 255), 8)) << texte(pixel(pic, 100, 35));

    inspecteur().CheckBox32.setValue(false);
    inspecteur().CheckBox31.setValue(true);
    pic = rendre(15.0);
    EXPECT_TRUE(proche(pixel(pic, 100, 35), fw::Color::RGB(127, 0, 127), 8)) << texte(pixel(pic, 100, 35));
}

// Functions over annotations, media over functions, the cursor over everything.
TEST_F(RenduPasses, ThePassesGoDownInTheirOrder)
{
    const fw::Color magenta = fw::Color::RGB(200, 0, 200), cyan = fw::Color::RGB(0, 200, 200);
    app().eyeFct = 1;
    anno(1, "rectangle", 180, 180, 40, 40, kVert);
    EXPECT_TRUE(proche(pixel(rendre(), 100, 100), kVert));
    fonction(1, 200, 200, -5, 0, 20, kBleu);  // symbol at (100, 100 - 5)
    EXPECT_TRUE(proche(pixel(rendre(), 100, 100), kBleu));
    media(1, 200, 200, 0, magenta);
    EXPECT_TRUE(proche(pixel(rendre(), 100, 100), magenta));
    cle(1, 0.0, 190, 190, 20, 20, cyan, 100, false);
    dict::curseurActuel = 1;
    dict::curseurSuivant = -1;
    EXPECT_TRUE(proche(pixel(rendre(), 100, 100), cyan));
}

// Drawn by an export's thread, the function and media loops give way between elements: the event loop turns
// while one picture is drawn.
TEST_F(RenduPasses, AnExportThreadGivesWayBetweenFunctionsAndBetweenMediaItems)
{
    const std::pair<const char*, std::function<void()>> cas[] = {
        {"functions", [] { for (int id = 1; id <= 20000; ++id) fonction(id, id % 900, id % 700, 10); }},
        {"media items", [] { for (int id = 1; id <= 5000; ++id) media(id, id % 900, id % 700, 0, kBleu); }},
    };
    for (const auto& [nom, scene] : cas) {
        SCOPED_TRACE(nom);
        TearDown();
        SetUp();
        app().eyeFct = 1;
        scene();
        bool commence = false, fini = false;
        int tours = 0;
        QTimer minuterie;
        minuterie.setInterval(0);
        QObject::connect(&minuterie, &QTimer::timeout, [&] { tours += commence && !fini ? 1 : 0; });
        minuterie.start();
        fw::Thread export_;
        export_.Event_Run = [&] {
            commence = true;
            rendre();
            fini = true;
        };
        ASSERT_TRUE(export_.Run());
        ASSERT_TRUE(orvtest::runUntil([&] { return fini; }, std::chrono::seconds(30)));
        EXPECT_GT(tours, 0);
    }
}

}  // namespace
