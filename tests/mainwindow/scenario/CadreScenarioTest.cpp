// The time line's frame: time to x and back with zoom and scroll, when it draws at all, which layers the display
// choice keeps, the border and the pen it is drawn with, the ruler's ticks and labels by pixels per second, the
// loop band, the score strip, and the wheel and the release on the canvas.

#include "mainwindow/scenario/ScenarioFixture.h"

#include "mainwindow/scenario/PeintreScenario.h"
#include "model/MusicXML.h"

namespace {

using namespace scenariotest;
using scenario::Geometrie;

TEST(GeometrieScenario, TimesAndPositionsFollowTheZoomAndTheScroll)
{
    struct Cas {
        int Z, S;
        double decalage, t0, t1;
    } const cas[] = {
        {1, 0, 0, 0, 600},
        {1, 70, 0, 0, 600},  // at zoom 1 the scroll bar moves nothing
        {2, 100, 710, 300, 600},
        {2, 0, 0, 0, 300},
        {10, 50, 3195, 270, 330},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.Z << ", scroll " << c.S);
        const Geometrie g = Geometrie::calculer(710, 150, c.Z, c.S, 600);
        EXPECT_DOUBLE_EQ(g.largeurZoom, 710.0 * c.Z);
        EXPECT_DOUBLE_EQ(g.decalage, c.decalage);
        EXPECT_DOUBLE_EQ(g.t0, c.t0);
        EXPECT_DOUBLE_EQ(g.t1, c.t1);
        for (double t : {0.0, 12.34, 299.5, 600.0}) EXPECT_NEAR(g.temps(g.x(t)), t, 1e-9);
        EXPECT_NEAR(g.x(g.t0), 0, 1e-9);
        EXPECT_NEAR(g.x(g.t1), 710, 1e-9);
    }
    // A sound without length or a canvas without area places nothing.
    EXPECT_FALSE(Geometrie::calculer(710, 150, 1, 0, 0).placable());
    EXPECT_FALSE(Geometrie::calculer(0, 150, 1, 0, 600).placable());
    EXPECT_TRUE(Geometrie::calculer(710, 150, 1, 0, 600).placable());
}

class CadreScenario : public ScenarioTest {};

TEST_F(CadreScenario, DrawsNothingWhilePlayingOrWithoutAProjectAndTheDisplayChoiceGatesTheTracks)
{
    marqueur(1, 300, kRouge);
    const int xm = scenario::px(300 * 710 / 600.0);
    struct Cas {
        const char* nom;
        bool lecture, charge;
        int affichage;
        bool cadre, piste;
    } const cas[] = {
        {"everything", false, true, 0, true, true},
        {"waveform alone: no track", false, true, 1, true, false},
        {"without the waveform", false, true, 2, true, true},
        {"playing", true, true, 0, false, false},
        {"no project loaded", false, false, 0, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre().lecture = c.lecture;
        app().chargement = c.charge;
        options().PopupMenu5.setListIndex(c.affichage);
        const auto pic = peindre();
        EXPECT_EQ(proche(pixel(pic, 0, 75), kGris175), c.cadre) << "border";
        EXPECT_EQ(proche(pixel(pic, 200, 25), kGris175), c.cadre) << "ruler";
        EXPECT_EQ(proche(pixel(pic, xm + 11, 37), kRouge), c.piste) << "marker";
    }
}

TEST_F(CadreScenario, TheBorderTakesThePenTheCursorTrackLeaves)
{
    // One pixel wide without a cursor, two pixels high (top and bottom) after one.
    auto pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 300, 0), kGris175));
    EXPECT_FALSE(proche(pixel(pic, 300, 1), kGris175));
    curseur(1, 100, kBleu);
    pic = peindre();
    EXPECT_TRUE(proche(pixel(pic, 300, 0), kGris175));
    EXPECT_TRUE(proche(pixel(pic, 300, 1), kGris175));
    EXPECT_TRUE(proche(pixel(pic, 300, H - 2), kGris175));
}

// Pixels per second decide which seconds get a tick and which a label.
TEST_F(CadreScenario, RulerTicksAndLabelsThinOutAsThePixelsPerSecondFall)
{
    struct Seconde {
        double s;
        bool tick, tickCourt, label;
    };
    struct Cas {
        const char* nom;
        double duree;
        int zoom;
        std::vector<Seconde> secondes;
    } const cas[] = {
        {"p 1.18: minutes labelled, half-minutes ticked", 600, 1,
         {{60, true, false, true}, {120, true, false, true}, {30, true, false, false}, {90, true, false, false},
          {80, false, false, false}}},
        {"p 11.8: every second ticked, half-minutes labelled", 600, 10,
         {{5, false, true, false}, {17, false, true, false}, {30, true, false, true}}},
        {"p 118: every second labelled", 600, 100, {{2, false, true, true}, {4, false, true, true}}},
        {"300 s in 710: minutes labelled, half-minutes ticked bare", 300, 1,
         {{60, true, false, true}, {240, true, false, true}, {30, true, false, false}, {150, true, false, false},
          {45, false, false, false}}},
        {"30 s in 710: every second ticked, none labelled", 30, 1,
         {{5, false, true, false}, {17, false, true, false}, {29, false, true, false}}},
        {"p 0.2: minutes ticked, nothing labelled", 3600, 1,
         {{600, true, false, false}, {1200, true, false, false}, {630, false, false, false}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        app().dureeMax = c.duree;
        vue(c.zoom);
        const Geometrie g = Geometrie::calculer(W, H, c.zoom, 0, c.duree);
        const auto pic = peindre();
        EXPECT_TRUE(proche(pixel(pic, 350, 25), kGris175)) << "base line";
        for (const Seconde& s : c.secondes) {
            SCOPED_TRACE(testing::Message() << "second " << s.s);
            const int x = scenario::px(g.x(s.s));
            EXPECT_EQ(proche(pixel(pic, x, 17), kGris175), s.tick);
            EXPECT_EQ(proche(pixel(pic, x, 22), kGris175), s.tick || s.tickCourt);
            EXPECT_EQ(dessine(pic, x - 6, 2, x + 6, 11), s.label);
        }
    }
    // The 30-second sound: its half minute falls on the right edge, labelled 00'30 centred there; its start has a
    // minute tick and no label.
    app().dureeMax = 30;
    vue(1);
    const auto pic = peindre();
    EXPECT_TRUE(dessine(pic, W - 14, 2, W - 3, 11));
    EXPECT_FALSE(dessine(pic, 2, 2, 8, 11));
    EXPECT_TRUE(proche(pixel(pic, 1, 17), kGris175) || proche(pixel(pic, 0, 17), kGris175));
}

// Each label of the ruler is its own text in its own colour, however many passes at other zooms and scrolls
// came before: the same pixels as that text drawn alone.
TEST_F(CadreScenario, TheRulerLabelsKeptFromPassToPassAreTheirOwnTexts)
{
    app().dureeMax = 600;
    struct Label {
        int zoom, defilement;
        double s;
        const char* texte;
        fw::Color couleur;
    } const labels[] = {
        {10, 50, 300, "05'00", kNoir},   {10, 0, 30, "00'30", kGris175},  {10, 15, 90, "01'30", kGris175},
        {100, 0, 2, "00'02", kGris175},  {100, 0, 3, "00'03", kGris175},  {1, 0, 120, "02'00", kNoir},
        {10, 10, 60, "01'00", kNoir},
    };
    for (int tour = 0; tour < 2; ++tour)
        for (const Label& l : labels) {
            SCOPED_TRACE(testing::Message() << "pass " << tour << ", zoom " << l.zoom << ", " << l.texte);
            vue(l.zoom, l.defilement);
            const int x = scenario::px(Geometrie::calculer(W, H, l.zoom, l.defilement, 600).x(l.s));
            ASSERT_TRUE(x >= 20 && x <= W - 20) << "the label lies in the view";
            const QImage regle = peindre()->image().copy(x - 20, 2, 40, 12);
            fw::Picture seul(W, H);
            seul.Graphics().ForeColor = kBlanc;
            seul.Graphics().FillRect(0, 0, W, H);
            fw::StringShape texte;
            texte.TextFont = QStringLiteral("arial");
            texte.TextSize = 10;
            texte.FillColor = l.couleur;
            texte.Text = QString::fromUtf8(l.texte);
            seul.Graphics().DrawObject(texte, x, 12);
            seul.Graphics().end();
            EXPECT_TRUE(regle == seul.image().copy(x - 20, 2, 40, 12));
        }
}

// The ruler made ahead (during a new project's conversion, the window hidden) holds every label the first paint
// draws, laid out for the canvas: the paint lays down those very labels and makes none, at every thinning.
TEST_F(CadreScenario, TheRulerMadeAheadHoldsEveryLabelThePaintDraws)
{
    struct Cas {
        double duree;
        int zoom;
        bool labels;  // whether that view's ruler shows labels
    } const cas[] = {{600, 1, true}, {600, 10, true}, {600, 100, true}, {30, 1, true}, {3600, 1, false}};
    const auto& etiquettes = fenetre().memoireScenario().etiquettes;
    ASSERT_TRUE(etiquettes.empty());
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.duree << " s at zoom " << c.zoom);
        app().dureeMax = c.duree;
        vue(c.zoom);
        fenetre().preparerRegle(c.duree);
        if (c.labels) { EXPECT_FALSE(etiquettes.empty()) << "nothing made ahead"; }
        const auto faites = etiquettes;
        const auto pic = peindre();
        EXPECT_EQ(etiquettes, faites) << "the paint made labels of its own";
        EXPECT_EQ(dessine(pic, 2, 2, W - 3, 11), c.labels) << "inside the border";
    }
    // Nothing to make for a sound without length.
    const std::size_t n = etiquettes.size();
    fenetre().preparerRegle(0);
    EXPECT_EQ(etiquettes.size(), n);
}

TEST_F(CadreScenario, TheLoopBandLiesBetweenItsEndsInEitherOrder)
{
    const Geometrie g = Geometrie::calculer(W, H, 1, 0, 600);
    for (const auto& [b0, b1] : {std::pair{120.0, 240.0}, std::pair{240.0, 120.0}}) {
        app().boucle = {b0, b1, 0};
        const auto pic = peindre();
        EXPECT_TRUE(proche(pixel(pic, scenario::px(g.x(170)), 20), kGris200));
        EXPECT_TRUE(proche(pixel(pic, scenario::px(g.x(120)) + 1, 20), kGris200));
        EXPECT_TRUE(proche(pixel(pic, scenario::px(g.x(100)), 20), kBlanc));
        EXPECT_TRUE(proche(pixel(pic, scenario::px(g.x(260)), 20), kBlanc));
    }
    app().boucle = {240, 240, 0};
    EXPECT_TRUE(proche(pixel(peindre(), scenario::px(g.x(240)) - 3, 20), kBlanc));
}

TEST_F(CadreScenario, TheScoreStripPlacesMeasuresInTimeAndNotesByTheirStep)
{
    MusicXML::musicXMLMesure = {{60, QStringLiteral("1")}, {0, QStringLiteral("0")}};
    // The highest step starts under the measure numbers; a lower one a step lower.
    MusicXML::musicXMLNotes = {{100, 200, 30}, {300, 400, 20}};
    MusicXML::ambitus = {10, 30};
    app().MusicXMLPresent = true;
    const Geometrie g = Geometrie::calculer(W, H, 1, 0, 600);
    auto pic = peindre();
    const int xm = scenario::px(g.x(60)) - 1;
    EXPECT_TRUE(proche(pixel(pic, xm, 140), fw::Color::RGB(150, 150, 150)));
    EXPECT_EQ(etendue(pic, scenario::px(g.x(150)), 26, H - 2, kNoir).first, 44) << "under the numbers' row";
    // 21 rows for the steps 10 to 30, both ends, from y 44 to the slides' track at 125: 81 / 21 = 3.86 pixels a
    // row; the note 10 steps lower starts 38.6 pixels lower.
    const auto [haut, bas] = etendue(pic, scenario::px(g.x(350)), 26, H - 2, kNoir);
    EXPECT_EQ(haut, 82);
    EXPECT_EQ(bas, 84);
    // The lowest step lies just above the slides' track, never on it.
    MusicXML::musicXMLNotes = {{100, 200, 10}};
    pic = peindre();
    EXPECT_TRUE(colonneContient(pic, scenario::px(g.x(150)), 118, 125, kNoir)) << "the lowest step";
    EXPECT_FALSE(colonneContient(pic, scenario::px(g.x(150)), 126, H - 2, kNoir)) << "nothing on the slides' track";

    // A score on one step, its range from its first note: one row over the strip, no division by zero.
    MusicXML::vider();
    MusicXML::musicXMLMesure = {{60, QStringLiteral("1")}};
    MusicXML::ajouterNote({100, 200, 20});
    EXPECT_EQ(MusicXML::ambitus[0], 20);
    EXPECT_EQ(MusicXML::ambitus[1], 20);
    pic = peindre();
    EXPECT_TRUE(colonneContient(pic, scenario::px(g.x(150)), 30, H - 10, kNoir));

    app().MusicXMLPresent = false;
    EXPECT_FALSE(colonneContient(peindre(), scenario::px(g.x(150)), 30, H - 10, kNoir));
    MusicXML::vider();
}

// Measure numbers and marker texts share the base line 40: where a marker's name would cover a number, the number
// is left out; elsewhere, or with the names or the marker track off, it shows.
TEST_F(CadreScenario, AMarkersNameIsNeverDrawnOverAMeasureNumber)
{
    const fw::Color gris = fw::Color::RGB(150, 150, 150);
    // Measure "3" far from the marker; "12" where the marker's name (from x(300) + 25) runs.
    MusicXML::musicXMLMesure = {{100, QStringLiteral("3")}, {335.5, QStringLiteral("12")}};
    MusicXML::musicXMLNotes = {};
    MusicXML::ambitus = {10, 30};
    app().MusicXMLPresent = true;
    marqueur(1, 300, kBleu, 1, QStringLiteral("Exposition du thème"));
    options().CheckBox12.setValue(false);
    const auto chiffres = [&](const std::shared_ptr<fw::Picture>& pic, double t) {
        const int x = xDe(t) + 3;
        for (int c = x; c < x + 12; ++c)
            if (colonneContient(pic, c, 29, 41, gris, 12)) return true;
        return false;
    };
    const struct {
        const char* nom;
        bool noms, piste, douze;
    } cas[] = {{"name over the number", true, true, false},
               {"no names", false, true, true},
               {"marker track hidden", true, false, true}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        options().CheckBox17.setValue(k.noms);
        app().eyeScenario[0] = k.piste;
        const auto pic = peindre();
        EXPECT_TRUE(chiffres(pic, 100)) << "the number away from the marker";
        EXPECT_EQ(chiffres(pic, 335.5), k.douze);
        EXPECT_TRUE(proche(pixel(pic, xDe(335.5) - 1, 140), gris)) << "the measure's line stays";
        if (k.noms && k.piste) {
            EXPECT_TRUE(dessine(pic, xDe(335.5) + 3, 29, xDe(335.5) + 15, 41)) << "the name";
        }
    }
    app().eyeScenario[0] = true;
    app().MusicXMLPresent = false;
    MusicXML::vider();
}

TEST_F(CadreScenario, TheWheelScrollsOnlyWhileZoomedInAndOnlyAcross)
{
    WinGen& w = fenetre();
    ASSERT_TRUE(w.cScenario.MouseWheel);
    w.zoomScenario.SetValue(1);
    w.cScenario.MouseWheel(10, 10, 5, 0);
    EXPECT_EQ(w.ScrollBar1.Value(), 0);
    EXPECT_FALSE(w.ScrollBar1.Enabled());

    w.zoomScenario.SetValue(10);
    EXPECT_TRUE(w.ScrollBar1.Enabled());
    EXPECT_EQ(w.ScrollBar1.PageStep(), 101);
    EXPECT_FALSE(w.cScenario.MouseWheel(10, 10, 5, 0));
    EXPECT_EQ(w.ScrollBar1.Value(), 5);
    w.cScenario.MouseWheel(10, 10, 0, 7);
    EXPECT_EQ(w.ScrollBar1.Value(), 5);
    w.cScenario.MouseWheel(10, 10, 400, 0);
    EXPECT_EQ(w.ScrollBar1.Value(), 100);
    w.cScenario.MouseWheel(10, 10, -400, 0);
    EXPECT_EQ(w.ScrollBar1.Value(), 0);

    // Back at zoom 1 the bar is at 0 and off again.
    w.cScenario.MouseWheel(10, 10, 30, 0);
    w.zoomScenario.SetValue(1);
    EXPECT_EQ(w.ScrollBar1.Value(), 0);
    EXPECT_FALSE(w.ScrollBar1.Enabled());
}

TEST_F(CadreScenario, APressHoldsTheBackgroundDrawingsAndTheReleaseShowsThemAgain)
{
    WinGen& w = fenetre();
    WinGenPalette& p = w.palette;
    for (fw::Control* c : std::initializer_list<fw::Control*>{&p.StaticText69, &p.ProgressBar1, &p.buttonMacOSX1,
                                                              &p.StaticText161})
        c->setVisible(true);
    w.dessinFormeEnCours = true;
    w.dessinSonaEnCours = true;
    ASSERT_TRUE(w.cScenario.MouseDown(356, 10));
    for (fw::Control* c : std::initializer_list<fw::Control*>{&p.StaticText69, &p.ProgressBar1, &p.buttonMacOSX1,
                                                              &p.StaticText161})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    // A press on the ruler starts the loop at the next tenth of a second; the drag moves its other end.
    EXPECT_DOUBLE_EQ(app().boucle[0], app().boucle[1]);
    EXPECT_NEAR(app().boucle[0], 300.9, 1e-9);
    w.cScenario.MouseDrag(426, 10);
    EXPECT_NEAR(app().boucle[0], 360.0, 1e-9);
    EXPECT_NEAR(app().boucle[1], 300.9, 1e-9);
    w.cScenario.MouseUp(426, 10);
    for (fw::Control* c : std::initializer_list<fw::Control*>{&p.StaticText69, &p.ProgressBar1, &p.buttonMacOSX1,
                                                              &p.StaticText161})
        EXPECT_TRUE(c->Visible()) << c->Name().toStdString();

    // With nothing pending the release changes nothing.
    w.dessinFormeEnCours = w.dessinSonaEnCours = false;
    p.StaticText69.setVisible(false);
    w.cScenario.MouseUp(0, 0);
    EXPECT_FALSE(p.StaticText69.Visible());
}

// The coarse waveform at zoom 1 and during a zoom gesture; the scaled full waveform once all is quiet.
TEST_F(CadreScenario, TheWaveformBackdropIsTheCoarseOneUntilTheFullOneIsScaled)
{
    App& a = app();
    WinGen& w = fenetre();
    auto simple = std::make_shared<fw::Picture>(1773, 150);
    simple->Graphics().ForeColor = kVert;
    simple->Graphics().FillRect(0, 0, 1773, 150);
    simple->Graphics().end();
    a.mPictureSimple = simple;
    auto grand = std::make_shared<fw::Picture>(32000, 150);
    grand->Graphics().ForeColor = kBleu;
    grand->Graphics().FillRect(0, 0, 32000, 150);
    grand->Graphics().end();

    EXPECT_TRUE(proche(pixel(peindre(), 300, 80), kVert)) << "zoom 1";
    w.zoomScenario.SetValue(4);
    EXPECT_TRUE(proche(pixel(peindre(), 300, 80), kVert)) << "during the gesture";
    w.palette.tZoom.Mode = 0;
    EXPECT_TRUE(proche(pixel(peindre(), 300, 80), kBlanc)) << "zoomed in and idle without the full waveform";
    a.mPicture = grand;
    EXPECT_TRUE(proche(pixel(peindre(), 300, 80), kBlanc)) << "the full one not scaled yet";
    w.palette.tZoom.Mode = 2;
    EXPECT_TRUE(orvtest::runUntil([&] { return w.palette.tZoom.Mode == 0; }, std::chrono::seconds(5)));
    EXPECT_TRUE(orvtest::runUntil([&] { return w.mPictureBuffer != nullptr; }, std::chrono::seconds(5)));
    EXPECT_TRUE(proche(pixel(peindre(), 300, 80), kBleu)) << "scaled";
    options().PopupMenu5.setListIndex(2);
    EXPECT_TRUE(proche(pixel(peindre(), 300, 80), kBlanc)) << "without the waveform";
    a.mPicture.reset();
    a.mPictureSimple.reset();
}

}  // namespace
