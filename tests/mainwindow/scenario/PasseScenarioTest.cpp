// The time line as a picture: the same pass as the canvas, the play head and the waveform of an exported strip,
// the backdrop thread (drawn with or without a waveform, the newest pass wins, held by the test), and the drag
// geometry read from the project's slides.

#include "mainwindow/scenario/ScenarioFixture.h"

#include "mainwindow/scenario/EditionScenario.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "model/ProjectSchema.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/db/Database.h"
#include "framework/threads/Thread.h"
#include "support/Tours.h"

#include <filesystem>

namespace {

using namespace scenariotest;
using namespace std::chrono_literals;

// Compares pixels from two routes to the same time line: the canvas painted through `peindre()`,
// and the picture returned by `dessinCScenario` or left as the backdrop by the `mPictureCalcul`
// thread. Plain one-colour pictures stand in for the waveforms, so the colour found at a pixel
// tells which source was drawn there. The window and the application object are shared state that
// the tests change directly, which is why `TearDown` puts back what they leave in them. The last
// test paints nothing and instead reads positions computed from a small project database.
class PasseScenario : public ScenarioTest {
protected:
    void TearDown() override
    {
        WinGen& w = fenetre();
        // The thread goes first: a pass still under way could otherwise set a backdrop again after
        // it is cleared, or draw from the pictures dropped below.
        w.palette.mPictureCalcul.Kill();
        w.cScenario.setBackdrop(nullptr);
        w.mPictureBuffer.reset();
        App& a = app();
        a.mPicture.reset();
        a.mPictureSimple.reset();
        a.dbProjet.reset();
        ScenarioTest::TearDown();
    }
    // Makes a `w` by `h` picture filled with a single colour; `end()` closes the drawing before
    // the picture is handed over.
    static std::shared_ptr<fw::Picture> uni(int w, int h, const fw::Color& c)
    {
        auto p = std::make_shared<fw::Picture>(w, h);
        p->Graphics().ForeColor = c;
        p->Graphics().FillRect(0, 0, w, h);
        p->Graphics().end();
        return p;
    }
    // Draws at the canvas's height `H` whatever the width, so a caller varies only the width, the
    // play head time and the export flag.
    static std::shared_ptr<fw::Picture> image(int largeur, double t = 0, bool exportation = false)
    {
        return fenetre().dessinCScenario(largeur, H, t, nullptr, exportation);
    }
    // The model of a busy time line: one item on every track, a ratio and a time selection.
    static void toutesPistes()
    {
        marqueur(1, 100, kRouge, 3, QStringLiteral("Thème"));
        fonction(1, 120, 200);
        anno(1, 0, 50, 150, kVert);
        diapo(1, 0);
        diapo(2, 300);
        curseur(1, 20, kBleu);
        rapport(1, QStringLiteral("1/phi"), kNoir);
        options().CheckBox52.setValue(true);
        options().CheckBox12.setValue(true);
        // Both parts are needed for a selection on the track: the flag that turns it on and its
        // two ends, 60 and 400.
        app().debutFinActive = true;
        app().debutFin = {60, 400};
    }
};

TEST_F(PasseScenario, ThePictureIsTheCanvasPaintedPixelForPixel)
{
    toutesPistes();
    for (const auto& [zoom, defilement] : {std::pair{1, 0}, std::pair{3, 40}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", scroll " << defilement);
        vue(zoom, defilement);
        const auto canvas = peindre();
        const auto picture = image(W);
        EXPECT_TRUE(memes(canvas, picture));
        // Two blank pictures would also be equal, so the area from row 26 down must hold some
        // drawing.
        EXPECT_TRUE(dessine(picture, 0, 26, W - 1, H - 1)) << "the tracks are in the picture";
    }
}

TEST_F(PasseScenario, AnExportedStripShowsThePlayHeadOverTheWholeSound)
{
    // The expected colour is read from the preference, with red as the fallback, rather than fixed
    // here.
    const fw::Color tete = dict::couleurPreference(2, kRouge);
    struct Cas {
        int zoom, defilement;
        double t;
        // Expected column on a strip 800 wide. The time 300 falls at 400, the middle, both at zoom
        // 1 and at zoom 4 scrolled to 50, and 150 falls at 200: zoom and scroll do not move the
        // play head of an export.
        int x;
    } const cas[] = {{1, 0, 300, 400}, {4, 50, 300, 400}, {1, 0, 0, 0}, {2, 100, 150, 200}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", t " << c.t);
        vue(c.zoom, c.defilement);
        const auto strip = image(800, c.t, true);
        for (int y : {5, 75, 148}) {
            EXPECT_TRUE(proche(pixel(strip, c.x + 1, y), tete)) << y;
            // With the head at column 0, the pixel to its left would be column -1, outside the
            // picture.
            if (c.x > 2) {
                EXPECT_FALSE(proche(pixel(strip, c.x - 1, y), tete)) << y;
            }
        }
        EXPECT_FALSE(proche(pixel(strip, c.x + 2, 75), tete));
        // The same time without the export flag must leave the column free of the head.
        EXPECT_FALSE(proche(pixel(image(800, c.t, false), c.x + 1, 75), tete)) << "not on screen";
    }
}

TEST_F(PasseScenario, AnExportedStripAboveZoomOneScalesTheDetailedWaveformForItsOwnWidth)
{
    App& a = app();
    WinGen& w = fenetre();
    // Black here, blue and green in the detailed picture and red in the buffer: a wrong source
    // shows up as a wrong colour.
    a.mPictureSimple = uni(1773, 150, kNoir);
    // The first half of the sound blue, the second green.
    auto detail = uni(32000, 150, kBleu);
    detail->Graphics().ForeColor = kVert;
    detail->Graphics().FillRect(16000, 0, 16000, 150);
    detail->Graphics().end();
    a.mPicture = detail;
    // The canvas's buffer, made for another width.
    w.mPictureBuffer = uni(W, H, kRouge);
    w.palette.tZoom.Mode = 0;
    options().PopupMenu5.setListIndex(1);

    // At zoom 2 the 1420 columns show half of a 2840-pixel sound. Column 1400 reads the detail
    // near 1400 / 2840 * 32000 = 15774, still under 16000, hence blue.
    vue(2, 0);
    auto strip = image(1420, 0, true);
    for (int x : {50, 700, 1400}) EXPECT_TRUE(proche(pixel(strip, x, 80), kBleu)) << x;
    // Scroll 100 shows the second half: column 50 is then 1470 of 2840, about 16563 in the detail,
    // hence green from the left edge on.
    vue(2, 100);
    strip = image(1420, 0, true);
    for (int x : {50, 1400}) EXPECT_TRUE(proche(pixel(strip, x, 80), kVert)) << x;
    // The canvas's own size takes the buffer its thread scaled.
    EXPECT_TRUE(proche(pixel(image(W), 300, 80), kRouge));
}

TEST_F(PasseScenario, TheBackdropThreadDrawsTheTimeLineWithOrWithoutTheWaveform)
{
    WinGen& w = fenetre();
    App& a = app();
    marqueur(1, 300, kRouge);
    // A column inside the marker's drawing, a little to the right of its time position.
    const int xm = xDe(300) + 11;
    // Playing: the canvas paints nothing and shows its backdrop alone.
    w.lecture = true;
    struct Cas {
        const char* nom;
        int affichage;
        bool detail;
    } const cas[] = {{"before the detailed waveform exists", 0, false},
                     {"without the waveform", 2, true},
                     {"everything", 0, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Cleared before each run, so that the wait below ends on a backdrop set by this case and
        // not by the one before.
        w.cScenario.setBackdrop(nullptr);
        options().PopupMenu5.setListIndex(c.affichage);
        a.mPictureSimple = uni(1773, 150, kNoir);
        if (c.detail) a.mPicture = uni(32000, 150, kNoir);
        else a.mPicture.reset();
        w.palette.mPictureCalcul.Kill();
        w.palette.mPictureCalcul.Run();
        ASSERT_TRUE(orvtest::runUntil([&] { return w.cScenario.Backdrop() != nullptr; }, 5s));
        EXPECT_TRUE(proche(pixel(peindre(), xm, 37), kRouge)) << "the marker";
    }
}

TEST_F(PasseScenario, OnlyTheNewestPassOfTheBackdropThreadSetsTheBackdrop)
{
    WinGen& w = fenetre();
    fw::Thread& fil = w.palette.mPictureCalcul;
    w.lecture = true;
    marqueur(1, 300, kRouge);
    // Enough bars that a pass gives way inside the renderer.
    for (int i = 1; i <= 20000; ++i) anno(i, 0, i % 500, i % 500 + 30, kVert);
    const int xm = xDe(300) + 11;

    w.cScenario.setBackdrop(nullptr);
    fil.Run();
    ASSERT_TRUE(orvtest::runSchedulerTurns(1));
    // Held by the test wherever it stands, then superseded by a restart after a change.
    fil.Suspend();
    // The first pass may or may not have finished by now. Both are accepted, and the value only
    // goes into the failure message.
    const bool premiereFinie = w.cScenario.Backdrop() != nullptr;
    // The marker turns from red to blue between the two passes, so its colour tells which state
    // the backdrop was drawn from.
    dict::mProprietes.find(1)->setValue(4, kBleu);
    fil.Kill();
    fil.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return fil.State() == fw::Thread::NotRunning; }, 10s));
    ASSERT_NE(w.cScenario.Backdrop(), nullptr);
    EXPECT_TRUE(proche(pixel(peindre(), xm, 37), kBleu)) << "the newest state (first pass done: " << premiereFinie
                                                         << ")";
    // Anything still queued gets its turn here, then the marker is read again: a late red backdrop
    // from the killed pass would show.
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_TRUE(proche(pixel(peindre(), xm, 37), kBleu)) << "no older pass comes after it";
}

// Canvas 600 wide, a 20-second sound: a second is 30 pixels at zoom 1.
TEST_F(PasseScenario, TheDragGeometryPlacesSlidesAndSnapsToTenths)
{
    App& a = app();
    WinGen& w = fenetre();
    const std::filesystem::path dossier = scratch() / "geometrie";
    std::filesystem::create_directories(dossier);
    auto db = std::make_shared<fw::Database>(dossier / "base");
    ASSERT_TRUE(db->CreateDatabaseFile());
    ASSERT_TRUE(projet::creerTables(*db));
    a.dbProjet = db;
    const auto sql = [&](const QString& s) { ASSERT_TRUE(db->SQLExecute(s)) << db->ErrorMessage().toStdString(); };
    for (const auto& [id, debut] : {std::pair{1, 2.0}, std::pair{2, 8.0}, std::pair{3, 14.0}, std::pair{4, 14.05},
                                    std::pair{5, 16.0}}) {
        sql(QStringLiteral("insert into diapositives (id,nom,couleurFond,debut,zoom) values (%1,'D','&hFFFFFF',%2,50)")
                .arg(id)
                .arg(debut));
        // Gives the slide its own annotation table, named `d` and the slide's id; the rows below
        // go into `d1`.
        ASSERT_TRUE(projet::addDbAnnotation(*db, id));
    }
    // Slide 1's annotations end 3.0 and 5.5 s after its start; one of the sonogram's kind is not counted.
    for (const auto& [id, fin, zoom] : {std::tuple{1, 3.0, 0}, std::tuple{2, 5.5, 0}, std::tuple{3, 9.0, -1}})
        sql(QStringLiteral("insert into d1 (id,nom,type,debut,fin,zoom) values (%1,'a','rectangle',0,%2,%3)")
                .arg(id)
                .arg(fin)
                .arg(zoom));
    ASSERT_TRUE(db->Commit());
    a.dureeMax = 20;
    // The width of 600 fixes the scale that the expected pixels rest on: 600 / 20 s.
    w.cScenario.setBounds(66, 506, 600, H);
    vue(1);

    // Slide 2 starts at 8 s, so 8 * 30 = 240.
    EXPECT_EQ(w.tailleDebutDiapo(2), 240);
    EXPECT_EQ(w.tailleDebutDiapo(99), 0) << "no such slide";
    EXPECT_EQ(w.tailleFinDiapo(5), 600) << "the last slide runs to the end";
    // Slide 3 starts at 14 s and slide 4 at 14.05 s, so the end is taken from slide 5: 16 * 30 =
    // 480.
    EXPECT_EQ(w.tailleFinDiapo(3), 480) << "the slide 0.05 s later is passed over";
    // (2 + 5.5) * 30 = 225. The row ending at 9.0 has zoom -1 and is left out; counted, it would
    // have given 330.
    EXPECT_EQ(w.positionFinAnnosDiapo(2), 225) << "slide 1 at 2 s, its last annotation ends 5.5 s later";
    // With no annotation to measure, the result is the previous slide's own start, 8 * 30.
    EXPECT_EQ(w.positionFinAnnosDiapo(3), 240) << "slide 2 at 8 s has no annotation";
    EXPECT_EQ(w.positionFinAnnosDiapo(1), 150) << "no slide before: 5 s";

    struct Pixels {
        int zoom, defilement, x, attendu;
    } const pixels[] = {{1, 0, 100, 102}, {1, 0, 99, 99}, {1, 0, 0, 0}, {2, 50, 100, 102}};
    for (const Pixels& p : pixels) {
        vue(p.zoom, p.defilement);
        EXPECT_EQ(scenario::arrondiPixels(scenario::geometrie(w), p.x), p.attendu) << "zoom " << p.zoom << ", x " << p.x;
    }
    // Rounding goes towards the larger value, not away from zero: 1.23 gives 1.3 but -1.23 gives
    // -1.2. A value already on a tenth, such as 1.2, must not be pushed to the next one.
    for (const auto& [t, attendu] : {std::pair{1.23, 1.3}, std::pair{1.2, 1.2}, std::pair{0.0, 0.0},
                                     std::pair{-1.23, -1.2}})
        EXPECT_DOUBLE_EQ(scenario::arrondiDixieme(t), attendu) << t;
}

}  // namespace
