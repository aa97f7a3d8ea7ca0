// The sonogram view of the main window: a page prepared for a time (its dates, its annotations and functions
// placed, its point lists moved, its backdrop), page stepping, and the switch into and out of sonogram mode.

#include "mainwindow/sonogram/SonaFixture.h"

#include "stores/PrefsStore.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "sonogram/Spectre.h"

#include "framework/ui/Toolbar.h"

namespace {

using namespace sonatest;

class VueSonagramme : public SonaTest {
protected:
    // An 800 by 600 canvas: scale 0.78125 (the plan's canvas has the same size in the window, and the shapes
    // are built at its scale).
    void SetUp() override
    {
        SonaTest::SetUp();
        fenetre().cSonagramme.setBounds(0, 0, 800, 600);
        fenetre().cPlan.setBounds(0, 0, 800, 600);
        fenetre().SonagrammeEnCours = -1;
    }
    // An available sonogram of four pages, their tiles in memory (page p in red 10 p).
    static void quatrePages()
    {
        App& a = app();
        a.SonnaDisponible = true;
        a.imageSonagramme.setNombre(4);
        for (int p = 1; p <= 4; ++p) tuile(p, fw::Color::RGB(10 * p, 0, 0));
    }
};

TEST_F(VueSonagramme, APageIsPreparedOnceWithItsAnnotationsAndFunctionsPlaced)
{
    WinGen& w = fenetre();
    dict::Record& a = annoSona(1, "rectangle", 0, 40, 0, 90, kRouge, {{8, 12.5}, {9, 15.0}});
    dict::Record& p = annoSona(2, "polygone", 0, 40, 0, 160, kBleu,
                               {{8, 12.5}, {9, 15.0}, {33, QStringLiteral("100,40;180,90;140,200")}});
    dict::Record& b = annoSona(3, "bezier", 0, 40, 0, 50, kVert,
                               {{8, 12.5}, {9, 15.0}, {33, QStringLiteral("100,40@-40,40@40,40;180,90@-40,40@40,40")}});
    // Off the page: placed, its points left alone.
    dict::Record& loin = annoSona(4, "polygone", 0, 40, 0, 10, kBleu,
                                  {{8, 30.0}, {9, 35.0}, {33, QStringLiteral("5,5;6,6")}});
    // A slide's annotation keeps its box.
    dict::Record& diapo = anno(5, "rectangle", 7, 7, 7, 7, kRouge);
    dict::Record& f1 = fonctionSona(1, 0, 0, 30, 20, 12.5, 15.0);
    dict::Record& f2 = fonctionSona(2, 0, 0, 30, 20, 5.0, 6.0);
    dict::Record& f3 = fonctionSona(3, 0, 0, 30, 20, 30.0, 31.0);

    w.calculSonagramme(12.5, false);
    EXPECT_EQ(w.SonagrammeEnCours, 2);
    EXPECT_EQ(w.datesSonaEnCours[0], 10.0);
    EXPECT_EQ(w.datesSonaEnCours[1], 20.0);
    EXPECT_DOUBLE_EQ(a.real(4), 256);
    EXPECT_DOUBLE_EQ(a.real(6), 256);
    EXPECT_EQ(a.integer(5), 40);
    EXPECT_EQ(p.text(33), QStringLiteral("256,40;336,90;296,200"));
    EXPECT_EQ(b.text(33), QStringLiteral("256,40@-40,40@40,40;336,90@-40,40@40,40"));
    EXPECT_DOUBLE_EQ(loin.real(4), 2048);
    EXPECT_EQ(loin.text(33), QStringLiteral("5,5;6,6"));
    EXPECT_EQ(diapo.integer(4), 7);
    EXPECT_DOUBLE_EQ(f1.real(33), 256);
    EXPECT_DOUBLE_EQ(f2.real(33), -512);
    EXPECT_DOUBLE_EQ(f3.real(33), 2048);
    // The polygon's shape follows its new points (drawn in canvas pixels at the origin).
    const auto pic = peindreSona();
    EXPECT_TRUE(proche(pixel(pic, fw::toInt(296 * 0.78125), fw::toInt(120 * 0.78125)), kBleu));

    // Another time on the same page changes nothing.
    a.setValue(4, 1);
    w.calculSonagramme(18.0, false);
    EXPECT_EQ(a.integer(4), 1);
}

TEST_F(VueSonagramme, InSlideViewOnlyThePageNumberIsKept)
{
    WinGen& w = fenetre();
    app().sonnaAffichage = false;
    dict::Record& a = annoSona(1, "rectangle", 5, 5, 5, 5, kRouge, {{8, 22.0}, {9, 24.0}});
    w.calculSonagramme(25.0, false);
    EXPECT_EQ(w.SonagrammeEnCours, 3);
    EXPECT_EQ(w.datesSonaEnCours[0], 10.0);
    EXPECT_EQ(a.integer(4), 5);
}

TEST_F(VueSonagramme, ThePlayPositionsPageBecomesTheBackdropWithTheNextMadeAhead)
{
    WinGen& w = fenetre();
    App& a = app();
    quatrePages();
    w.enrSonaFond(800, 600);
    a.eyeScenario[4] = true;

    // A time other than the play position changes no backdrop.
    w.calculSonagramme(25.0, false);
    EXPECT_FALSE(w.cSonagramme.Backdrop());
    temps(15.0);
    w.SonagrammeEnCours = -1;
    w.calculSonagramme(-1.0, false);
    ASSERT_TRUE(w.cSonagramme.Backdrop());
    EXPECT_EQ(w.cSonagramme.Backdrop(), a.sonaFond[2]);
    EXPECT_EQ(w.cSonagramme.Backdrop()->Width(), 800);
    EXPECT_TRUE(a.sonaFond.has(3));
    // The backgrounds hidden: the next page for the play position takes the backdrop away.
    a.eyeScenario[4] = false;
    temps(35.0);
    w.calculSonagramme(-1.0, false);
    EXPECT_FALSE(w.cSonagramme.Backdrop());
}

TEST_F(VueSonagramme, BackgroundsMadeForACanvasStartWithThePlayPositionsPage)
{
    WinGen& w = fenetre();
    App& a = app();
    quatrePages();
    temps(25.0);
    w.enrSonaFond(800, 600);
    EXPECT_TRUE(a.sonaFond.has(3));
    EXPECT_EQ(a.sonaFond.gardes(), 1);
    const auto fond = a.sonaFond[3];
    ASSERT_TRUE(fond);
    EXPECT_EQ(fond->Width(), 800);
    EXPECT_TRUE(proche(pixel(fond, 400, 300), fw::Color::RGB(30, 0, 0)));
    // Another size: what was made goes, and the page is made again at the new size.
    w.enrSonaFond(640, 480);
    EXPECT_EQ(a.sonaFond.gardes(), 1);
    ASSERT_TRUE(a.sonaFond[3]);
    EXPECT_EQ(a.sonaFond[3]->Width(), 640);
}

TEST_F(VueSonagramme, PageSteppingLandsOnTheFirstInstantOfThePageAimedAt)
{
    App& a = app();
    a.SonnaTaillePage = 60;
    const auto son = scratch() / "long.wav";
    orvtest::writeWavTone(son, {.seconds = 180.0, .sampleRate = 4000});
    a.m = fw::Movie::Open(orvtest::q(son));
    ASSERT_TRUE(a.m);
    // A page covers (p - 1)·60 < t <= p·60: a step lands just past the boundary before the page it aims at
    // (page 1 at 0), so that the page shown is that page.
    struct Cas {
        double duree, position;
        bool suivante;
        double attendu;
        int page;
    } const cas[] = {
        {150, 0, true, 60, 2},      {150, 0, false, 0, 1},     {150, 10, true, 60, 2},   {150, 10, false, 0, 1},
        {150, 59.95, true, 60, 2},  {150, 60, true, 60, 2},    {150, 60, false, 0, 1},   {150, 70, true, 120, 3},
        {150, 70, false, 0, 1},     {150, 130, false, 60, 2},  {150, 100, true, 120, 3}, {150, 120, true, 120, 3},
        // No page after the last one: the play head stays.
        {180, 150, true, 150, 3},   {150, 0.05, false, 0, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.position << (c.suivante ? " forward" : " back") << " in " << c.duree);
        a.dureeMax = c.duree;
        temps(c.position);
        objetsTemps::SonaPageSuivantePrec(c.suivante);
        EXPECT_GE(a.m->Time(), c.attendu);
        EXPECT_LE(a.m->Time(), c.attendu + 1.0 / 4000 + 1e-9);
        EXPECT_EQ(sonagramme::pageDuTemps(a.m->Time(), 60), c.page);
        EXPECT_EQ(fenetre().palette.StaticText1.Text(), WinGen::timeDoubleString(a.m->Time()));
        // The page of the new position is the one shown.
        EXPECT_EQ(fenetre().SonagrammeEnCours, c.page);
    }
    // No page length: nothing moves and nothing fails.
    a.SonnaTaillePage = 0;
    temps(30);
    objetsTemps::SonaPageSuivantePrec(true);
    EXPECT_NEAR(a.m->Time(), 30, 1e-3);
}

class ModeSonagramme : public SonaTest {
protected:
    void SetUp() override
    {
        SonaTest::SetUp();
        app().sonnaAffichage = false;
    }
};

TEST_F(ModeSonagramme, TheSlidesDisplayModeIsSavedOnceAndGivenBack)
{
    App& a = app();
    WinGen& w = fenetre();
    struct Cas {
        const char* preference;
        int dansSonagramme;
    } const cas[] = {{"true", 3}, {"True", 3}, {"false", 1}, {"oui", 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.preference);
        ASSERT_TRUE(PrefsStore::ecrire(a, 29, QString::fromLatin1(c.preference)));
        a.eyeAnno = 1;
        w.AffSonagramme(true);
        EXPECT_TRUE(a.sonnaAffichage);
        EXPECT_EQ(a.eyeAnno, c.dansSonagramme);
        // Asked again while shown: the mode saved on the way in stays.
        w.AffSonagramme(true);
        w.AffSonagramme(false);
        EXPECT_FALSE(a.sonnaAffichage);
        EXPECT_EQ(a.eyeAnno, 1);
        // The slides asked for again: nothing to give back, the mode stays.
        a.eyeAnno = 2;
        w.AffSonagramme(false);
        EXPECT_EQ(a.eyeAnno, 2);
    }
}

TEST_F(ModeSonagramme, EachModeHasItsViewControlsAndClearsTheSelection)
{
    App& a = app();
    WinGen& w = fenetre();
    a.sonnaAffAnnoFct = {1, 2, 0};
    for (bool sona : {true, false, true}) {
        SCOPED_TRACE(sona);
        w.annoSelect = 4;
        w.fonctionSelect = 3;
        w.postitSelect[0] = 2;
        fw::ToolItem* avant = w.palette.tbWinGen1.Item(tbWinGen::kPositionBibliotheque);
        w.AffSonagramme(sona);
        EXPECT_EQ(w.PagePanel4.Value(), sona ? 2 : 0);
        EXPECT_EQ(w.inspecteur.CheckBox62.Enabled(), sona);
        EXPECT_EQ(w.zoomDiapo.Visible(), !sona);
        EXPECT_EQ(w.Canvas42.Visible(), !sona);
        EXPECT_EQ(w.BevelButton94.Enabled(), !sona);
        EXPECT_EQ(w.BevelButton93.Enabled(), !sona);
        EXPECT_EQ(w.annoSelect, 0);
        EXPECT_EQ(w.fonctionSelect, -1);
        EXPECT_EQ(w.postitSelect[0], 0);
        EXPECT_FALSE(w.affBlock);
        fw::ToolItem* apres = w.palette.tbWinGen1.Item(tbWinGen::kPositionBibliotheque);
        EXPECT_NE(apres, avant);
        EXPECT_EQ(apres->Name(), QStringLiteral("ToolItem17"));
    }
    // Entering prepares the page of the play position: 15 s is on page 2.
    EXPECT_EQ(w.SonagrammeEnCours, 2);
    EXPECT_EQ(w.datesSonaEnCours[1], 20.0);
}

TEST_F(ModeSonagramme, EnteringBuildsTheSonogramsGroupsAtItsCanvasAndLeavesTheSlidesAsThePlanHasThem)
{
    WinGen& w = fenetre();
    // The plan's canvas at half the sonogram's (1024 by 768, scale 1): what each view builds at tells them apart.
    w.cPlan.setBounds(0, 0, 512, 384);
    annoSona(1, "rectangle", 0, 40, 0, 90, kRouge, {{8, 12.5}, {9, 15.0}});
    anno(2, "rectangle", 7, 7, 50, 50, kBleu);
    dict::MAJAnnoFonctions(512, 384);
    const fw::Group2DPtr groupeDiapo = dict::aShape.at(1)->Value(2);
    const double echelleDiapo = dict::aShape.at(1)->entry(2)->echelle;

    w.AffSonagramme(true);
    EXPECT_DOUBLE_EQ(dict::aShape.at(0)->entry(1)->echelle, 1.0);
    EXPECT_DOUBLE_EQ(dict::aShapeMasque.at(0)->entry(1)->echelle, 1.0);
    EXPECT_EQ(dict::aShape.at(1)->Value(2), groupeDiapo) << "the slide's group is left as the plan built it";
    // 12.5 to 15 s on the page of 10 to 20 s: x 256 to 512, y 40 to 130 at scale 1.
    const auto pic = peindreSona();
    EXPECT_TRUE(proche(pixel(pic, 384, 85), kRouge));
    EXPECT_FALSE(proche(pixel(pic, 600, 85), kRouge));

    // Back to the slides: every group at the plan's scale again.
    w.AffSonagramme(false);
    EXPECT_DOUBLE_EQ(dict::aShape.at(0)->entry(1)->echelle, 0.5);
    EXPECT_DOUBLE_EQ(dict::aShape.at(1)->entry(2)->echelle, echelleDiapo);
}

}  // namespace
