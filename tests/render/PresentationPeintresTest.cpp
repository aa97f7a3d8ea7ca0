// The presentation's painters checked by pixels on canvases painted offscreen: the slide at the canvas's own
// scale with its colour over a slide without picture, an annotation, the cursor at its keyframe and halfway
// to the next, and none of the editing layers; the sonogram page with an annotation drawn at exactly its start
// and end while a mask option is on, the media titles at the scale once, and the play head.

#include "mainwindow/plan/PlanFixture.h"

#include "render/WinPE.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include <filesystem>

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"

#include <gtest/gtest.h>

namespace {

using namespace plantest;

class PeintresPresentation : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        std::filesystem::create_directories(scratch());
        const auto son = scratch() / "son.wav";
        orvtest::writeWavTone(son, {.seconds = 20.0, .sampleRate = 8000});
        app().m = fw::Movie::Open(QString::fromStdString(son.string()));
        ASSERT_TRUE(app().m);
        app().dureeMax = 20.0;
        fenetre().PE = true;
        WinPE& pe = WinPE::instance();
        // Scale 1.5 on the canvases in use.
        pe.cPlan.setBounds(0, 0, 1536, 1152);
        pe.cSonagramme.setBounds(0, 0, 1536, 1152);
    }
    void TearDown() override
    {
        if (WinPE::isOpen()) WinPE::instance().Close();
        fenetre().PE = false;
        app().sonnaAffichage = false;
        app().m.reset();
        PlanTest::TearDown();
    }
    static void temps(double t) { app().m->TimeMBS(fw::toInt(dict::soundPlayerPosition(t))); }
    static WinPE& pe() { return WinPE::instance(); }
};

TEST_F(PeintresPresentation, TheSlideAtTheCanvasScaleWithoutEditingLayers)
{
    diapo(1, kBleu);
    ASSERT_DOUBLE_EQ(fenetre().facteurZoom(), 1.5);
    anno(1, QStringLiteral("rectangle"), 100, 40, 50, 20, kRouge);
    // Drawn on the main window's plan, not on a presentation.
    postit(1, 1, 500, 400);
    fenetre().inspecteur.CheckBox39.setValue(true);
    selectionner({.guides = true});
    guide(1, 0, 300);
    auto pic = peindre(pe().cPlan);
    EXPECT_TRUE(proche(pixel(pic, 5, 5), kBleu)) << "the slide's colour over a slide without picture";
    EXPECT_TRUE(proche(pixel(pic, 187, 75), kRouge)) << texte(pixel(pic, 187, 75));
    EXPECT_TRUE(proche(pixel(pic, 145, 75), kBleu)) << "left of the box at 1.5";
    EXPECT_TRUE(proche(pixel(pic, 300 * 3 / 2, 600), kBleu)) << "no guide";
    EXPECT_TRUE(proche(pixel(pic, 500 * 3 / 2 + 20, 400 * 3 / 2 + 20), kBleu)) << "no post-it";
}

TEST_F(PeintresPresentation, TheCursorAtItsKeyframeAndHalfwayToTheNext)
{
    diapo(1, kBlanc);
    cle(1, 0.0, 100, 100, 40, 40, kVert);
    cle(2, 10.0, 300, 100, 40, 40, kVert);
    WinGenInspecteur& i = fenetre().inspecteur;
    i.CheckBox33.setValue(true);
    i.CheckBox26.setValue(true);
    selectionner({.lecture = true});
    for (const auto& [t, gauche] : {std::pair{0.0, 150}, std::pair{5.0, 300}}) {
        temps(t);
        dict::curseurActuelSuivant(t);
        ASSERT_EQ(dict::curseurActuel, 1);
        auto pic = peindre(pe().cPlan);
        EXPECT_TRUE(proche(pixel(pic, gauche + 5, 155), kVert)) << t << " s " << texte(pixel(pic, gauche + 5, 155));
        EXPECT_TRUE(proche(pixel(pic, gauche - 5, 155), kBlanc)) << t << " s";
        EXPECT_TRUE(proche(pixel(pic, gauche + 65, 155), kBlanc)) << t << " s";
    }
}

TEST_F(PeintresPresentation, TheSonogramPageWithMasksTitlesOnceAndThePlayHead)
{
    App& a = app();
    WinGen& w = fenetre();
    a.sonnaAffichage = true;
    a.SonnaTaillePage = 10;
    a.eyeAnno = 2;
    w.SonagrammeEnCours = 1;
    w.datesSonaEnCours = {0.0, 10.0, 0.0};
    w.inspecteur.CheckBox40.setValue(true);
    w.inspecteur.SmartColorWell10.setColor(kNoir);
    w.inspecteur.CheckBox62.setValue(true);
    a.preferences.set(1, QStringLiteral("&h00FF00"));
    ASSERT_DOUBLE_EQ(w.facteurZoom(), 1.5);
    // A sonogram annotation from 2 s to 5 s: its plain shape red, its mask in the mask colour, black.
    dict::Record& r = fiche(dict::aProprietes, 1,
                            {{0, 0}, {2, QStringLiteral("s")}, {3, 0}, {4, 100}, {5, 40}, {6, 50}, {7, 20},
                             {8, 2.0}, {9, 5.0}, {10, QStringLiteral("rectangle")}, {11, kRouge}, {12, kRouge},
                             {13, 0}, {14, 0}, {15, 0}, {16, 100}, {22, false}, {23, true}, {24, 1}, {25, 1},
                             {26, -1}, {40, 0}});
    (void)r;
    dict::annoListe.push_back(1);
    dict::aShape.ref(0);
    dict::aShapeMasque.ref(0);
    dict::createAnno(0, 1, 50, false, false, -1, -1, -1);
    dict::createAnno(0, 1, 50, true, false, -1, -1, -1);
    dict::aAffichSona = {1};
    media(1, 200, 300, 2, kBleu, {{10, 0}, {4, 1.0}, {13, true}, {14, 30}});

    struct Cas {
        double t;
        bool plein;
    };
    for (const Cas& c : {Cas{1.0, false}, Cas{2.0, true}, Cas{3.5, true}, Cas{5.0, true}, Cas{6.0, false}}) {
        temps(c.t);
        auto pic = peindre(pe().cSonagramme);
        const fw::Color p = pixel(pic, 187, 75);
        if (c.plein) EXPECT_TRUE(proche(p, kRouge)) << c.t << " s: the shape at its span's ends too, " << texte(p);
        else EXPECT_FALSE(proche(p, kRouge)) << c.t << " s: the mask outside its span";
        const int xp = fw::toInt(c.t * 1536 / 10);
        EXPECT_TRUE(proche(pixel(pic, xp, 600), fw::Color::RGB(0, 255, 0))) << c.t << " s: the play head";
    }

    // The title at 60 points (S = 60 at 1.5), its baseline 20 below the centre: nothing of it past 190 pixels
    // to the right of its start, where the main window's sonogram, scale twice, still draws it.
    temps(1.0);
    const auto titreAu = [&](const std::shared_ptr<fw::Picture>& pic) {
        int n = 0;
        for (int x = 300 + 23 + 190; x < 300 + 23 + 260; ++x)
            for (int y = 380; y < 470; ++y) n += proche(pixel(pic, x, y), kBleu, 40);
        return n;
    };
    EXPECT_EQ(titreAu(peindre(pe().cSonagramme)), 0);
    w.cSonagramme.setBounds(0, 0, 1536, 1152);
    EXPECT_GT(titreAu(peindre(w.cSonagramme)), 0) << "the main window's takes it twice";
}

}  // namespace
