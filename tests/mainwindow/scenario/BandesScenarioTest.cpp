// The lower bands and the overlays of the time line, by the pixels of offscreen paints: slide boxes with their
// picture marks and names cut to the box, sonogram page boxes by view, cursor segments and marks, ratio marks
// and the masks of the time selection; and how a ratio text reads.

#include "mainwindow/scenario/ScenarioFixture.h"

namespace {

using namespace scenariotest;
using scenario::px;

class BandesScenario : public ScenarioTest {};

TEST_F(BandesScenario, SlideBoxesRunToTheNextSlideWithTheirPictureMarkAndColours)
{
    diapo(1, 0, kVert);
    diapo(2, 300, kVert, QStringLiteral("Deux"));
    auto vignette = std::make_shared<fw::Picture>(20, 20);
    vignette->Graphics().ForeColor = kBleu;
    vignette->Graphics().FillRect(0, 0, 20, 20);
    vignette->Graphics().end();
    app().imageTumb.set(5, vignette);
    dict::dProprietes.ref(2).setValue(4, true);
    dict::dProprietes.ref(2).setValue(5, 5);

    const fw::Color diapo = dict::couleurPreference(3, fw::Color::RGB(153, 102, 255));
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 200, 130), surBlanc(diapo, 70), 10)) << texte(pixel(pic, 200, 130));
    EXPECT_TRUE(proche(pixel(pic, 200, 126), diapo, 30)) << "border";
    EXPECT_TRUE(proche(pixel(pic, 14, 140), kVert)) << "the colour square of a slide without picture";
    EXPECT_TRUE(proche(pixel(pic, 355 + 14, 140), kBleu)) << "the thumbnail";
    EXPECT_TRUE(proche(pixel(pic, 650, 130), surBlanc(diapo, 70), 10)) << "the last one runs to the end";
    EXPECT_TRUE(dessine(pic, 355 + 27, 132, 355 + 70, 142)) << "its name";

    // The clicked slide in the selection colour; during a search light red when found, grey otherwise.
    fenetre().diapoClic = 2;
    EXPECT_TRUE(proche(pixel(peindre(), 650, 130), surBlanc(selection(), 70), 10));
    rechercher(QStringLiteral("d1,"));
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 200, 130), surBlanc(fw::Color::RGB(255, 100, 100), 70), 10));
    EXPECT_LT(pixel(pic, 200, 126).Green(), pixel(pic, 200, 130).Green() - 40) << "a red border";
    EXPECT_TRUE(proche(pixel(pic, 650, 130), surBlanc(kGris200, 70), 10));
}

TEST_F(BandesScenario, ASlideNameIsCutToItsBoxsBudget)
{
    // A box 100 pixels wide holds (100 - 27) / 12, 6 characters of a name.
    app().dureeMax = 710;
    diapo(1, 0);
    diapo(2, 100);
    const auto avecNom = [&](const char* nom) {
        dict::dProprietes.ref(1).setValue(2, QString::fromLatin1(nom));
        return peindre();
    };
    const auto six = avecNom("ABCDEF");
    EXPECT_TRUE(memes(avecNom("ABCDEFGHIJ"), six));
    EXPECT_FALSE(memes(avecNom("ABCDE"), six));
    // A box no wider than 27 pixels shows no name at all.
    dict::dProprietes.ref(2).setValue(6, 27.0);
    EXPECT_TRUE(memes(avecNom("ABCDEF"), avecNom("")));
}

TEST_F(BandesScenario, SonogramPagesFillTheBandByTheView)
{
    App& a = app();
    a.dureeMax = 95.3;
    a.SonnaDisponible = true;
    a.SonnaTaillePage = 30;
    diapo(1, 0, kVert);
    const auto x = [&](double t) { return px(t * 710 / 95.3); };

    // The sonogram view: pages only, full height, four of them for 95.3 s.
    a.sonnaAffichage = true;
    fenetre().PagePanel4.setValue(2);
    auto pic = peindre();
    EXPECT_LT(pixel(pic, x(45), 126).Green(), pixel(pic, x(45), 140).Green() - 25) << "the grey border";
    EXPECT_TRUE(proche(pixel(pic, x(45), 140), surBlanc(kGris200, 70), 10));
    EXPECT_FALSE(proche(pixel(pic, 14, 140), kVert)) << "no slide";
    EXPECT_TRUE(sombre(pic, x(90) + 5, 133, x(90) + 30, 142)) << "the fourth page's label";
    options().CheckBox61.setValue(false);
    EXPECT_FALSE(sombre(peindre(), x(90) + 5, 133, x(90) + 30, 142));
    a.dureeMax = 90;
    options().CheckBox61.setValue(true);
    EXPECT_FALSE(sombre(peindre(), 680, 133, 705, 142)) << "no fourth page for 90 s";
    a.dureeMax = 95.3;

    // The chart view: pages above, slides below, half high each.
    fenetre().PagePanel4.setValue(1);
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, x(45), 132), surBlanc(kGris200, 70), 10));
    EXPECT_TRUE(proche(pixel(pic, x(45), 147), surBlanc(dict::couleurPreference(3, fw::Color()), 70), 10));

    // The slide view while the sonogram mode is still on: neither band.
    fenetre().PagePanel4.setValue(0);
    EXPECT_FALSE(dessine(peindre(), 40, 127, 700, 147));
}

TEST_F(BandesScenario, CursorsRunToTheNextLaterCursorWithTheirMarks)
{
    curseur(1, 100, kBleu);                          // plain: a bar
    curseur(2, 200, kRouge, {{11, true}});           // interpolated: a circle
    curseur(3, 300, kVert, {{11, true}, {13, true}});  // aligned: a square, whatever column 11 says
    curseur(4, 400, kBleu, {{10, false}});           // hidden: grey
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, xDe(150), 111), kBleu));
    EXPECT_TRUE(proche(pixel(pic, xDe(150), 112), kBleu)) << "2 pixels high";
    EXPECT_TRUE(proche(pixel(pic, xDe(100) - 4, 107), kBleu)) << "the bar";
    EXPECT_TRUE(proche(pixel(pic, xDe(200), 107), kRouge)) << "the circle";
    EXPECT_FALSE(proche(pixel(pic, xDe(200) - 5, 107), kRouge)) << "the circle's corner";
    EXPECT_TRUE(proche(pixel(pic, xDe(300) - 4, 109), kVert)) << "the square";
    EXPECT_FALSE(proche(pixel(pic, xDe(300) - 4, 106), kVert));
    EXPECT_TRUE(proche(pixel(pic, xDe(500), 111), fw::Color::RGB(150, 150, 150))) << "to the end of the sound";

    fenetre().curseurSelect = 4;
    EXPECT_TRUE(proche(pixel(peindre(), xDe(500), 111), selection()));
    rechercher(QStringLiteral("m1,a1,"));  // the search never names cursors: all grey
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, xDe(150), 111), kGris200));
    EXPECT_TRUE(proche(pixel(pic, xDe(500), 111), kGris200));

    fenetre().recherche_.recherche = false;
    app().sonnaAffichage = true;
    EXPECT_FALSE(colonneContient(peindre(), xDe(150), 100, 118, kBleu)) << "no cursor in the sonogram view";
}

TEST(RapportScenario, ARatioTextReadsAsAFractionADecimalOrPhi)
{
    const double phi = 1.618033;
    struct Cas {
        const char* texte;
        std::optional<double> valeur;
        const char* etiquette;
    } const cas[] = {
        {"1/2", 0.5, "1/2"},          {"0.5", 0.5, "0.5"},           {"0,5", 0.5, "0,5"},
        {"1/phi", 1 / phi, "1/φ"},    {"phi", phi, "φ"},             {"phi/phi", 1.0, "φ/phi"},
        {"3/4/5", 0.75, "3/4/5"},     {"0,5,2", 0.5, "0,5,2"},       {"1,5/2", 0.5, "1,5/2"},
        {"1", 1.0, "1"},              {"2/3", 2.0 / 3, "2/3"},       {"PHI", phi, "φ"},
        {"3/0", std::nullopt, "3/0"}, {"0/0", std::nullopt, "0/0"},  {"moitié", std::nullopt, "moitié"},
        {"", std::nullopt, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const std::optional<double> v = scenario::valeurRapport(QString::fromUtf8(c.texte));
        ASSERT_EQ(v.has_value(), c.valeur.has_value());
        if (v) {
            EXPECT_NEAR(*v, *c.valeur, 1e-12);
        }
        EXPECT_EQ(scenario::etiquetteRapport(QString::fromUtf8(c.texte)), QString::fromUtf8(c.etiquette));
    }
}

TEST_F(BandesScenario, RatioMarksStandAtTheirProportionOfTheSound)
{
    rapport(1, QStringLiteral("1/2"), kRouge);
    rapport(2, QStringLiteral("3/0"), kBleu);  // no place in time: no mark
    rapport(3, QStringLiteral("1/4"), kVert);
    auto pic = peindre();
    // From under the ruler's base line to above the border.
    EXPECT_EQ(etendue(pic, 355, 24, 149, surBlanc(kRouge, 50)), std::pair(26, 148));
    EXPECT_TRUE(dessine(pic, 345, 12, 365, 23)) << "its label";
    EXPECT_TRUE(colonneContient(pic, px(710 / 4.0), 60, 60, surBlanc(kVert, 50), 20));
    for (int x = 0; x < W; ++x) ASSERT_FALSE(proche(pixel(pic, x, 60), surBlanc(kBleu, 50), 40)) << x;

    rechercher(QStringLiteral("a1,"));
    EXPECT_TRUE(proche(pixel(peindre(), 355, 60), surBlanc(kGris200, 50)));
    options().CheckBox52.setValue(false);
    EXPECT_TRUE(proche(pixel(peindre(), 355, 60), kBlanc));
}

TEST_F(BandesScenario, TheTimeSelectionMasksWhatLiesOutsideIt)
{
    App& a = app();
    a.debutFin = {120, 480, 0};
    a.debutFinActive = true;
    const fw::Color voile = surBlanc(kGris175, 50);
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 50, 80), voile, 10)) << texte(pixel(pic, 50, 80));
    EXPECT_TRUE(proche(pixel(pic, 355, 80), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 650, 80), voile, 10));
    EXPECT_TRUE(proche(pixel(pic, xDe(120) + 3, 12), kGris175, 20)) << "the start triangle points in";
    EXPECT_TRUE(proche(pixel(pic, xDe(480) - 3, 12), kGris175, 20)) << "the end triangle points in";

    // The whole sound selected: nothing masked.
    a.debutFin = {0, 600, 0};
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 30, 80), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 690, 80), kBlanc));
    a.debutFinActive = false;
    a.debutFin = {120, 480, 0};
    EXPECT_TRUE(proche(pixel(peindre(), 50, 80), kBlanc));
}

}  // namespace
