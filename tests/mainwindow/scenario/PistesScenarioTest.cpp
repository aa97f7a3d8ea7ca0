// The marker, function and annotation tracks of the time line, by the pixels of offscreen paints: which items
// show in the window, their lanes and colours, the selected item drawn over the whole band, the search colours,
// and the items whose annotation or slide is gone.

#include "mainwindow/scenario/ScenarioFixture.h"

namespace {

using namespace scenariotest;
using scenario::px;

class PistesScenario : public ScenarioTest {};

TEST_F(PistesScenario, MarkersShowFlagLineKindPictureAndTextsInOneColour)
{
    marqueur(1, 120, kRouge, 1, QStringLiteral("Entrée"));
    marqueur(2, 300, kBleu, 3);
    const int x1 = xDe(120), x2 = xDe(300);
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, x1 + 11, 37), kRouge));
    // The line, 1 pixel wide centred on the marker's x, is shared by the two columns it straddles.
    EXPECT_TRUE(proche(pixel(pic, x1, 100), surBlanc(kRouge, 50), 20)) << "the line down through the tracks";
    EXPECT_TRUE(proche(pixel(pic, x1, 145), surBlanc(kRouge, 50), 20));
    EXPECT_TRUE(dessine(pic, x1 + 25, 30, x1 + 70, 40)) << "its name";
    EXPECT_FALSE(dessine(pic, x1 - 60, 30, x1 - 5, 40)) << "no date";
    // A web-address marker: its kind picture over the left of its flag.
    EXPECT_FALSE(proche(pixel(pic, x2 + 8, 37), kBleu));
    EXPECT_TRUE(proche(pixel(pic, x2 + 18, 37), kBleu));

    options().CheckBox12.setValue(true);
    options().CheckBox17.setValue(false);
    pic = peindre();
    EXPECT_TRUE(dessine(pic, x1 - 60, 30, x1 - 5, 40)) << "its date";
    EXPECT_FALSE(dessine(pic, x1 + 25, 30, x1 + 70, 40)) << "no name";

    // The clicked marker in the selection colour; during a search red or grey like any other.
    fenetre().marqueurClic = 1;
    EXPECT_TRUE(proche(peindre()->RGBSurface().Pixel(x1 + 11, 37), selection()));
    rechercher(QStringLiteral("m2,"));
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, x1 + 11, 37), kGris200));
    EXPECT_TRUE(proche(pixel(pic, x2 + 18, 37), kRouge));

    app().eyeScenario[0] = false;
    EXPECT_TRUE(proche(pixel(peindre(), x2 + 18, 37), kBlanc)) << "track hidden";
}

TEST_F(PistesScenario, AMarkerAtTheWindowsStartIsDrawnAndOneAtItsEndIsNot)
{
    // Zoom 2, scrolled to the end: the window is 300 s to 600 s.
    vue(2, 100);
    marqueur(1, 300, kRouge);
    marqueur(2, 450, kBleu);
    EXPECT_TRUE(proche(pixel(peindre(), 11, 37), kRouge));
    vue(2, 0);  // 0 s to 300 s: the marker at 300 s lies on the right edge
    EXPECT_FALSE(colonneContient(peindre(), 709, 30, 140, kRouge));
}

TEST_F(PistesScenario, FunctionsTakeEightLanesInTurnAndTheSelectedOneSpansTheBand)
{
    // A function without an end takes no lane; then nine with spans of their own, one colour each.
    fonction(50, 10, -1);
    const fw::Color couleurs[] = {
        fw::Color::RGB(200, 0, 0), fw::Color::RGB(0, 150, 0), fw::Color::RGB(0, 0, 200),
        fw::Color::RGB(150, 0, 150), fw::Color::RGB(0, 120, 120), fw::Color::RGB(120, 120, 0),
        fw::Color::RGB(90, 40, 0), fw::Color::RGB(0, 60, 90), fw::Color::RGB(200, 100, 0)};
    for (int i = 0; i < 9; ++i) fonction(i + 1, 20 + i * 60, 60 + i * 60, {{30, true}, {28, couleurs[i]}});
    auto pic = peindre();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        const int voie = 52 + (i % 8) * 3;
        EXPECT_EQ(etendue(pic, xDe(40 + i * 60), 49, 75, couleurs[i]), std::pair(voie - 1, voie));
    }

    // The selected one keeps its lane for the others and is drawn 21 high over the band, with its handles.
    fenetre().fonctionSelect = 2;
    pic = peindre();
    EXPECT_EQ(etendue(pic, xDe(100), 49, 75, couleurs[1]), std::pair(52, 71));
    EXPECT_TRUE(proche(pixel(pic, xDe(80), 62), dict::kPoigneeRepos, 12));
    EXPECT_TRUE(proche(pixel(pic, xDe(120), 62), dict::kPoigneeRepos, 12));
    EXPECT_EQ(etendue(pic, xDe(160), 49, 75, couleurs[2]), std::pair(57, 58));
    app().sonnaAffichage = true;  // no handles in the sonogram view
    EXPECT_TRUE(proche(pixel(peindre(), xDe(80) + 1, 62), couleurs[1]));
    app().sonnaAffichage = false;

    // During a search the bars are 4 high, red when found, grey otherwise.
    fenetre().fonctionSelect = 0;
    rechercher(QStringLiteral("f3,f12,"));
    pic = peindre();
    EXPECT_EQ(etendue(pic, xDe(160), 49, 75, kRouge), std::pair(56, 59));
    EXPECT_EQ(etendue(pic, xDe(40), 49, 75, kGris200), std::pair(50, 53));
}

TEST_F(PistesScenario, AFunctionOnAnAnnotationSpansItAndOneWhoseSlideIsGoneIsPassedOver)
{
    diapo(1, 60);
    anno(10, 1, 2, 5, kRouge);        // on slide 1: 62 s to 65 s
    anno(11, 7, 100, 200, kRouge);    // its slide was deleted
    anno(12, 0, 300, 360, kRouge);    // on the sonogram: its own times
    fonction(1, -1, -1, {{27, 11}});
    fonction(2, -1, -1, {{27, 10}});
    fonction(3, -1, -1, {{27, 12}});
    fonction(4, -1, -1, {{27, 99}});  // its annotation is gone
    fonction(5, 400, 500);
    dict::fFonctionGlobale.fresh(1).setValue(2, kBlanc);
    app().eyeAnno = 0;
    const auto pic = peindre();
    // Kind 1 read as a colour: all but black. Function 2 takes the first lane, 3 the second.
    EXPECT_EQ(etendue(pic, xDe(63.5), 49, 75, kNoir), std::pair(51, 52));
    EXPECT_FALSE(colonneContient(pic, xDe(150), 49, 75, kNoir));
    EXPECT_EQ(etendue(pic, xDe(330), 49, 75, kNoir), std::pair(54, 55));
    // A white style colour is drawn light grey, on the third lane.
    EXPECT_EQ(etendue(pic, xDe(450), 49, 75, fw::Color::RGB(220, 220, 220), 3), std::pair(57, 58));
}

TEST_F(PistesScenario, AnnotationsTakeTheirLanesColoursAndTheOtherViewsMode)
{
    diapo(1, 100);
    // Nine slide annotations; the ninth starts the lanes again.
    for (int i = 0; i < 9; ++i)
        anno(i + 1, 1, i * 50, i * 50 + 30, fw::Color::RGB(0, 0, 100 + i * 15));
    auto pic = peindre();
    for (int i = 0; i < 9; ++i) {
        const int voie = 77 + (i % 8) * 3;
        EXPECT_EQ(etendue(pic, xDe(115 + i * 50), 74, 100, fw::Color::RGB(0, 0, 100 + i * 15)),
                  std::pair(voie - 1, voie))
            << i + 1;
    }

    // A sonogram annotation while the slides are shown: hidden (no lane), grey, or normal; in the chart view
    // always normal.
    dicttest::remettreAZero();
    diapo(1, 0);
    anno(20, 0, 100, 200, kRouge);
    anno(21, 1, 300, 400, kBleu);
    struct Cas {
        int mode;
        int vue;
        fw::Color barre;
        int voie21;
    } const cas[] = {
        {0, 0, kBlanc, 77},
        {1, 0, fw::Color::RGB(100, 100, 100), 80},
        {2, 0, kRouge, 80},
        {0, 1, kRouge, 80},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " view " << c.vue);
        app().sonnaAffAnnoFct[1] = c.mode;
        fenetre().PagePanel4.setValue(c.vue);
        pic = peindre();
        EXPECT_TRUE(proche(pixel(pic, xDe(150), 77), c.barre));
        EXPECT_TRUE(proche(pixel(pic, xDe(350), c.voie21), kBleu));
    }
}

TEST_F(PistesScenario, AnnotationColoursGoByKindAndTheSelectedOneIsDrawnTallOverTheBand)
{
    diapo(1, 0);
    anno(1, 1, 10, 60, kRouge, {{10, QStringLiteral("image")}});
    anno(2, 1, 100, 160, kRouge, {{10, QStringLiteral("dessin")}, {12, kVert}});
    anno(3, 1, 200, 260, kBlanc, {{12, kBleu}, {22, true}});  // transparent fill: its border's colour
    anno(4, 1, 300, 360, kBlanc);                              // white: light grey
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, xDe(30), 77), kNoir));
    EXPECT_TRUE(proche(pixel(pic, xDe(130), 80), kVert));
    EXPECT_TRUE(proche(pixel(pic, xDe(230), 83), kBleu));
    EXPECT_TRUE(proche(pixel(pic, xDe(330), 86), fw::Color::RGB(220, 220, 220), 3));

    fenetre().annoSelect = 2;
    options().CheckBox42.setValue(true);
    pic = peindre();
    EXPECT_EQ(etendue(pic, xDe(130), 74, 100, kVert), std::pair(77, 96));
    EXPECT_TRUE(proche(pixel(pic, xDe(100), 87), dict::kPoigneeRepos, 12));
    EXPECT_TRUE(dessine(pic, xDe(100) + 60, 62, xDe(100) + 90, 73)) << "its name above the band";
    // The next annotation keeps the lane after the selected one's.
    EXPECT_TRUE(proche(pixel(pic, xDe(230), 83), kBleu));

    // During a search every bar is 4 high, found ones red.
    fenetre().annoSelect = 0;
    rechercher(QStringLiteral("a4,"));
    pic = peindre();
    EXPECT_EQ(etendue(pic, xDe(330), 74, 100, kRouge), std::pair(84, 87));
    EXPECT_EQ(etendue(pic, xDe(30), 74, 100, kGris200), std::pair(75, 78));

    app().eyeAnno = 0;
    fenetre().annoSelect = 1;
    EXPECT_FALSE(dessine(peindre(), xDe(10) + 2, 74, xDe(60) - 2, 100)) << "display mode 0: nothing, no overlay";
}

}  // namespace
