// The plan picture renderer (WinGen::dessinCPlan) on a small model, by the pixels of the pictures it returns:
// the background and the slide picture's place at the picture's own scale, the slide offset carried by every
// object, the alignment line and the annotation stage with its gates, masks at the span's ends and selection
// overlays at the picture's scale.

#include "mainwindow/plan/PlanFixture.h"

#include "model/Historique.h"
#include "model/Impression.h"

#include "framework/core/Numbers.h"

namespace {

using namespace plantest;

class RenduPlan : public PlanTest {
protected:
    // The slide drawn as the callers draw it: shapes built for the picture's size first, the screen's after.
    static std::shared_ptr<fw::Picture> rendre(int largeur, int hauteur, double t = 0.0, double debut = 0.0,
                                               int zoom = 50)
    {
        dict::MAJAnnoFonctions(largeur, hauteur);
        const double echelle =
            dict::echelleDiapo(std::min(largeur / 1024.0, hauteur / 768.0), dict::facteurZoom(zoom));
        auto pic = fenetre().dessinCPlan(t, 1, debut, echelle, largeur, hauteur, zoom);
        dict::MAJAnnoFonctions(-1, -1);
        return pic;
    }
    static void masques(bool couleur, bool transparence)
    {
        WinGen& w = fenetre();
        w.affBlock = true;
        w.inspecteur.CheckBox40.setValue(couleur);
        w.inspecteur.CheckBox41.setValue(transparence);
        w.inspecteur.SuperSlider10.value = 20;  // a faint mask, unlike the whole shape
        w.affBlock = false;
    }
    // Whether any pixel of a short run across (x0..x1, y) is in that colour.
    static bool trace(const std::shared_ptr<fw::Picture>& pic, int x0, int x1, int y, const fw::Color& c)
    {
        for (int x = x0; x <= x1; ++x)
            if (proche(pixel(pic, x, y), c, 40)) return true;
        return false;
    }
    static bool traceV(const std::shared_ptr<fw::Picture>& pic, int x, int y0, int y1, const fw::Color& c)
    {
        for (int y = y0; y <= y1; ++y)
            if (proche(pixel(pic, x, y), c, 40)) return true;
        return false;
    }
    // Whether a thin line marks any pixel of the run: a line between pixels is shared by two of them.
    static bool marque(const std::shared_ptr<fw::Picture>& pic, int x0, int x1, int y0, int y1)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (!proche(pixel(pic, x, y), kBlanc, 5)) return true;
        return false;
    }
};

TEST_F(RenduPlan, IsTheModelsPlanRendererOnceTheWindowIsMade)
{
    EXPECT_TRUE(bool(projet::vueCommandes().dessinCPlan));
    diapo(1, kBleu);
    const auto pic = projet::renduPlan(0, 1, 0, 0.5, 512, 384, 50);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Width(), 512);
    EXPECT_EQ(pic->Height(), 384);
    EXPECT_TRUE(proche(pixel(pic, 511, 383), kBleu));
}

// Every slide scale divides in one order: 1.1 x 0.09765625 would be 0.10742187500000001.
TEST_F(RenduPlan, TheScaleOfTheCanvasAndOfPicturesIsTakenInOneOrder)
{
    WinGen& w = fenetre();
    struct Cas {
        int largeur, hauteur, zoom;
        double facteur;
    } const cas[] = {
        {100, 100, 51, 0.107421875}, {1024, 768, 100, 6.0}, {1024, 768, 0, 0.25}, {800, 600, 75, 2.734375},
        {1280, 768, 50, 1.0}, {1280, 1024, 50, 1.25},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.largeur * 1000 + c.zoom);
        w.cPlan.setBounds(0, 0, c.largeur, c.hauteur);
        zoom(c.zoom);
        EXPECT_EQ(w.facteurZoom(), c.facteur);
        EXPECT_EQ(dict::echelleDiapo(dict::facteurTaille(c.largeur, c.hauteur), dict::facteurZoom(c.zoom)), c.facteur);
    }
}

// 800 x 600 at zoom 50: scale 0.78125. A picture of 512 x 384 units at (10, 20) lands at (7, 15), 400 x 300.
TEST_F(RenduPlan, TheBackgroundIsTheSlidesColourAndItsPictureAtThePicturesScale)
{
    auto image = std::make_shared<fw::Picture>(50, 50);
    image->Graphics().ForeColor = kVert;
    image->Graphics().FillRect(0, 0, 50, 50);
    app().image.set(3, image);
    WinGen& w = fenetre();

    struct Cas {
        const char* nom;
        int image;
        bool visible, piste;
        int imageX, decalageX;
        bool dessinee;
        int gauche;  // the slide picture's left edge in pixels
        bool couleur;
    } const cas[] = {
        {"picture shown", 3, true, true, 10, 0, true, 7, true},
        {"no picture id", 0, true, true, 10, 0, false, 0, true},
        {"picture hidden", 3, false, true, 10, 0, false, 0, true},
        {"slides track hidden", 3, true, false, 10, 0, false, 0, false},
        {"negative offset: the corner is floored", 3, true, true, -10, 0, true, -8, true},
        {"a pending drag moves the picture alone", 3, true, true, 10, 30, true, 37, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        diapo(1, kBleu, {{4, c.visible}, {5, c.image}, {7, c.imageX}, {8, 20}, {9, 512}, {10, 384}, {11, 50},
                         {12, 50}});
        anno(1, "rectangle", 100, 50, 20, 20, kRouge);
        app().eyeScenario[4] = c.piste;
        w.positionDiapo[2] = c.decalageX;
        w.deplacementPlan = {-1, -1, 0};
        const auto pic = rendre(800, 600);
        w.positionDiapo[2] = 0;
        ASSERT_EQ(pic->Width(), 800);
        ASSERT_EQ(pic->Height(), 600);
        const bool bleu = proche(pixel(pic, 790, 590), kBleu);
        EXPECT_EQ(bleu, c.couleur);
        if (c.dessinee) {
            EXPECT_EQ(w.deplacementPlan[0], c.gauche);
            EXPECT_EQ(w.deplacementPlan[1], 15);
            if (c.gauche > 0) {
                EXPECT_TRUE(proche(pixel(pic, c.gauche - 1, 200), kBleu));
            }
            EXPECT_TRUE(proche(pixel(pic, std::max(c.gauche, 0), 200), kVert));
            EXPECT_TRUE(proche(pixel(pic, c.gauche + 399, 200), kVert));
            EXPECT_TRUE(proche(pixel(pic, c.gauche + 400, 200), kBleu));
            EXPECT_TRUE(proche(pixel(pic, 300, 14), kBleu));
            EXPECT_TRUE(proche(pixel(pic, 300, 15), kVert));
            EXPECT_TRUE(proche(pixel(pic, 300, 314), kVert));
            EXPECT_TRUE(proche(pixel(pic, 300, 315), kBleu));
        } else {
            EXPECT_EQ(w.deplacementPlan[0], -1) << "not written without a picture drawn";
            EXPECT_FALSE(proche(pixel(pic, 300, 200), kVert));
        }
        // The annotation follows the slide offset, never the pending drag: its box centre at
        // T((T(100 + imageX) + 10) x 0.78125), T((70 + 10) x 0.78125) = 62.
        const int cx = fw::toInt((fw::toInt(100.0 + c.imageX) + 10) * 0.78125);
        EXPECT_TRUE(proche(pixel(pic, cx, 62), kRouge)) << texte(pixel(pic, cx, 62));
        EXPECT_FALSE(proche(pixel(pic, cx + 12, 62), kRouge));
    }
}

TEST_F(RenduPlan, TheAlignmentLineIsOnePixelAcrossThePictureOnTheReferencesEdge)
{
    App& a = app();
    const fw::Color sel = selection();
    struct Cas {
        const char* nom;
        int outil, reference, eyeAnno;
        bool montree;
        int imageY, largeur, hauteur;
        bool ligne, verticale;
        int position;  // pixel column (vertical) or row (horizontal) of the line's centre
    } const cas[] = {
        {"tool 7: x + w = 150 at scale 0.5", 7, 2, 1, true, 0, 512, 384, true, true, 75},
        {"tool 6: x = 100", 6, 2, 1, true, 0, 512, 384, true, true, 50},
        {"tool 8: (y + imageY) x 2", 8, 2, 1, true, 10, 2048, 1536, true, false, 420},
        {"tool 9: (y + h + imageY) x 2", 9, 2, 1, true, 10, 2048, 1536, true, false, 520},
        {"no reference chosen", 7, 0, 1, true, 0, 512, 384, false, true, 75},
        {"no alignment tool", -1, 2, 1, true, 0, 512, 384, false, true, 75},
        {"annotations hidden", 7, 2, 0, true, 0, 512, 384, false, true, 75},
        {"nothing shown", 7, 2, 1, false, 0, 512, 384, false, true, 75},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        diapo(1, kBlanc, {{8, c.imageY}});
        dict::aAffich.clear();
        // The reference lies on another slide, not shown: its record is what counts.
        fiche(dict::aProprietes, 2, {{0, 5}, {4, 100}, {5, 200}, {6, 50}, {7, 50}, {10, QStringLiteral("rectangle")}});
        if (c.montree) anno(1, "rectangle", 0, 0, 4, 4, kRouge);
        a.outil = c.outil;
        a.copieStyle[1] = c.reference;
        a.eyeAnno = c.eyeAnno;
        const auto pic = rendre(c.largeur, c.hauteur);
        const int p = c.position;
        if (c.verticale) {
            for (int y : {10, c.hauteur / 2, c.hauteur - 1}) EXPECT_EQ(marque(pic, p - 1, p, y, y), c.ligne) << y;
            if (c.ligne) {
                EXPECT_TRUE(proche(pixel(pic, p - 1, 100), sel, 130) || proche(pixel(pic, p, 100), sel, 130));
            }
            EXPECT_FALSE(marque(pic, p - 3, p - 3, 100, 100));
            EXPECT_FALSE(marque(pic, p + 2, p + 2, 100, 100));
        } else {
            for (int x : {100, c.largeur / 2, c.largeur - 1}) EXPECT_EQ(marque(pic, x, x, p - 1, p), c.ligne) << x;
            EXPECT_FALSE(marque(pic, 600, 600, p - 3, p - 3)) << "one pixel thick at scale 2";
            EXPECT_FALSE(marque(pic, 600, 600, p + 2, p + 2));
        }
    }
    a.outil = -1;
    a.copieStyle[1] = 0;
}

// debutDiapo 10, debut 2, fin 5: the span is 12 to 15, both ends included.
TEST_F(RenduPlan, MasksStandForAnnotationsOutsideTheirSpanInTheMaskedModes)
{
    struct Cas {
        const char* nom;
        int eyeAnno;
        bool couleur, transparence;
        double t;
        bool masque;
    } const cas[] = {
        {"mode 2, before the span", 2, true, false, 9.5, true},
        {"mode 2, its start", 2, true, false, 12, false},
        {"mode 2, its end", 2, true, false, 15, false},
        {"mode 2, after its end", 2, true, false, 15.01, true},
        {"mode 2, transparency option", 2, false, true, 9.5, true},
        {"mode 1", 1, true, false, 9.5, false},
        {"mode 2, no mask option", 2, false, false, 9.5, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        masques(c.couleur, c.transparence);
        dict::aAffich.clear();
        anno(1, "rectangle", 100, 100, 100, 100, kRouge, {{8, 2.0}, {9, 5.0}});
        app().eyeAnno = c.eyeAnno;
        const auto pic = rendre(512, 384, c.t, 10.0);
        // Drawn at scale 0.5: the box covers 50 to 100.
        const fw::Color milieu = pixel(pic, 75, 75);
        EXPECT_EQ(proche(milieu, kRouge), !c.masque) << texte(milieu);
        EXPECT_TRUE(proche(pixel(pic, 102, 75), kBlanc)) << "built for the picture's size";
    }
    masques(false, false);
}

TEST_F(RenduPlan, SelectionOverlaysAreDrawnAtThePicturesScale)
{
    const fw::Color sel = selection();
    // x 100, y 50, w 201, h 80, offset 10 and 0, scale 0.5: frame 100 x 40 centred on (105, 45).
    diapo(1, kBlanc, {{7, 10}});
    anno(1, "rectangle", 100, 50, 201, 80, kVert);
    selectionner({.annoSelect = 1});
    auto pic = rendre(512, 384);
    EXPECT_TRUE(trace(pic, 53, 57, 45, sel)) << "left edge at 55";
    EXPECT_TRUE(trace(pic, 153, 157, 45, sel)) << "right edge at 155";
    EXPECT_TRUE(traceV(pic, 105, 23, 27, sel)) << "top edge at 25";
    EXPECT_TRUE(proche(pixel(pic, 105, 45), kVert));

    // On a hidden layer the selected annotation leaves no mark at all.
    dict::aProprietes.ref(1).setValue(24, 2);
    pic = rendre(512, 384);
    EXPECT_FALSE(trace(pic, 53, 57, 45, sel));
    EXPECT_TRUE(proche(pixel(pic, 105, 45), kBlanc));

    // A polygon's vertex handles lie on its vertices in the picture, whatever the canvas's scale.
    dict::aAffich.clear();
    anno(2, "polygone", 0, 0, 200, 200, kRouge,
         {{33, QStringLiteral("100,100;300,100;200,300")}, {34, QStringLiteral("100,100;300,100;200,300")}});
    selectionner({.annoSelect = 2});
    zoom(60);  // the canvas at scale 2, the picture at 0.5
    pic = rendre(512, 384);
    zoom(50);
    EXPECT_TRUE(trace(pic, 52, 58, 50, sel) || trace(pic, 52, 58, 53, sel)) << "vertex (100, 100) at (55, 50)";
    EXPECT_FALSE(trace(pic, 200, 210, 200, sel)) << "not at the canvas's scale";
    selectionner({});
}

}  // namespace
