// The sonogram painter, checked by the pixels of offscreen paints of the canvas: the page as its backdrop and
// during a resize, and each layer over it: annotations with their masks, functions with the selected one's
// duration, post-its, media, the play head, guides, the rubber band's shade and the search veil.

#include "mainwindow/sonogram/SonaFixture.h"

#include "mainwindow/plan/ImagesPlan.h"

namespace {

using namespace sonatest;

class PeintreSonagramme : public SonaTest {};

TEST_F(PeintreSonagramme, ThePageIsTheBackdropAndItsTileIsDrawnOnlyWhileResizing)
{
    WinGen& w = fenetre();
    const fw::Color bleu = fw::Color::RGB(40, 60, 200);
    tuile(2, bleu);
    EXPECT_TRUE(proche(pixel(peindreSona(), 500, 400), kBlanc)) << "no backdrop set, no resize";

    // While the window is resized the tile is stretched over the canvas, also before any project is loaded.
    app().chargement = false;
    w.redimWindowEnCours = true;
    w.cSonagramme.setBounds(0, 0, 512, 384);
    const auto pic = peindreSona();
    w.redimWindowEnCours = false;
    EXPECT_TRUE(proche(pixel(pic, 500, 380), bleu)) << texte(pixel(pic, 500, 380));
    // A page with no tile draws nothing.
    page(3);
    w.redimWindowEnCours = true;
    EXPECT_TRUE(proche(pixel(peindreSona(), 300, 300), kBlanc));
    w.redimWindowEnCours = false;
}

TEST_F(PeintreSonagramme, AnnotationsOfThePageShowTheirMaskOutsideTheirTime)
{
    WinGen& w = fenetre();
    struct Cas {
        const char* nom;
        int mode;
        bool transparence;
        double debut, fin;
        bool masque;
    } const cas[] = {
        {"mode 3, before its start", 3, true, 15.5, 18, true},
        {"mode 3, at its start", 3, true, 15, 18, false},
        {"mode 3, at its end", 3, true, 12, 15, false},
        {"mode 3, after its end", 3, true, 12, 14.5, true},
        {"mode 1, after its end", 1, true, 12, 14.5, false},
        {"mode 3, no mask option", 3, false, 12, 14.5, false},
    };
    for (const char* type : {"rectangle", "polygone"}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(type) + ": " + c.nom);
            dict::aAffichSona.clear();
            dict::annoListe.clear();
            annoSona(1, type, 100, 100, 100, 100, kRouge,
                     {{8, c.debut}, {9, c.fin}, {33, QStringLiteral("100,100;200,100;200,200;100,200")}});
            app().eyeAnno = c.mode;
            w.affBlock = true;
            w.inspecteur.CheckBox41.setValue(c.transparence);
            w.affBlock = false;
            const fw::Color p = pixel(peindreSona(), 150, 150);
            EXPECT_TRUE(proche(p, c.masque ? kNoir : kRouge)) << texte(p);
        }
    }
    // On a hidden layer, nothing, not even the selection.
    dict::aAffichSona.clear();
    annoSona(2, "rectangle", 300, 300, 50, 50, kBleu, {{24, 2}});
    selectionner({.annoSelect = 2});
    const auto pic = peindreSona();
    EXPECT_TRUE(proche(pixel(pic, 325, 325), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 300, 300), kBlanc));
}

TEST_F(PeintreSonagramme, TheSelectedFreeFunctionShowsItsDurationUpToThePixelOfItsEnd)
{
    // Box at (100, 100), 30 by 20; from 12 s to 15 s on page 2 (10 to 20 s): its end at ((15 - 10) 1024) / 10.
    fonctionSona(1, 100, 100, 30, 20, 12.0, 15.0);
    const int xe = 512;
    {
        const auto pic = peindreSona();
        EXPECT_TRUE(proche(pixel(pic, 104, 140), kRouge)) << "the symbol at (x, y + 2h)";
        EXPECT_TRUE(proche(pixel(pic, 100, 100), fw::Color::RGB(150, 150, 150))) << "the plain tab";
        EXPECT_TRUE(proche(pixel(pic, 300, 106), kBlanc)) << "no bar unless selected";
    }
    selectionner({.fonctionSelect = 1});
    const fw::Color sel = selection();
    {
        const auto pic = peindreSona();
        EXPECT_TRUE(proche(pixel(pic, 300, 106), sel)) << texte(pixel(pic, 300, 106));
        EXPECT_TRUE(proche(pixel(pic, xe - 2, 106), kBlanc)) << "the handle's white disc";
        EXPECT_TRUE(proche(pixel(pic, xe - 7, 106), sel)) << "its ring";
        EXPECT_TRUE(proche(pixel(pic, xe + 8, 106), kBlanc));
        EXPECT_TRUE(proche(pixel(pic, 100, 100), sel)) << "the selected tab";
    }
    // The end handle being dragged: a full disc. While playing, no tab, the symbol still.
    fenetre().fonctionSelectNew[2] = 1;
    selectionner({.fonctionSelect = 1, .lecture = true});
    {
        const auto pic = peindreSona();
        EXPECT_TRUE(proche(pixel(pic, xe - 2, 106), sel));
        EXPECT_FALSE(proche(pixel(pic, 90, 100), sel));
        EXPECT_TRUE(proche(pixel(pic, 104, 140), kRouge));
    }
    fenetre().fonctionSelectNew[2] = 0;
    // The same function with no duration: no bar.
    dict::fProprietes.find(1)->setValue(19, 12.0);
    selectionner({.fonctionSelect = 1});
    EXPECT_TRUE(proche(pixel(peindreSona(), 300, 106), kBlanc));
}

TEST_F(PeintreSonagramme, AnAttachedFunctionHangsFromItsAnnotationWhileTheAnnotationIsShown)
{
    annoSona(5, "rectangle", 300, 300, 100, 50, kBleu);
    // Attached to annotation 5: its box starts at the middle of the annotation's top edge, with the function's
    // slide box height (20): symbol at (350, 340).
    fonctionSona(1, 0, 0, 30, 20, 12.0, 15.0, 5, 10, kVert);
    selectionner({.fonctionSelect = 1});
    auto pic = peindreSona();
    EXPECT_TRUE(proche(pixel(pic, 352, 340), kVert)) << texte(pixel(pic, 352, 340));
    EXPECT_FALSE(proche(pixel(pic, 100, 106), selection())) << "no bar for an attached function";
    dict::aAffichSona.clear();
    EXPECT_TRUE(proche(pixel(peindreSona(), 352, 340), kBlanc));
    // A hidden kind is never drawn.
    dict::aAffichSona.push_back(5);
    dict::fProprietes.find(1)->setValue(3, 2);
    EXPECT_FALSE(proche(pixel(peindreSona(), 352, 340), kVert));
}

TEST_F(PeintreSonagramme, PostItsOfTheSonogramShowOnThePageOfTheirDate)
{
    fenetre().inspecteur.CheckBox39.setValue(true);
    struct Cas {
        const char* nom;
        double date;
        bool sona;
        bool vu;
    } const cas[] = {
        {"at the page start", 10.0, true, true},
        {"inside", 15.0, true, true},
        {"at the page end: the next page's", 20.0, true, false},
        {"a slide's post-it", 15.0, false, false},
    };
    const auto& image = imagesPlan::postIt();
    ASSERT_TRUE(image);
    const fw::Color icone = image->RGBSurface().Pixel(image->Width() / 2, image->Height() / 2);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dict::noteListe.clear();
        postit(1, 0, 200, 200, c.sona).setValue(7, c.date);
        const fw::Color p = pixel(peindreSona(), 200 + image->Width() / 2, 200 + image->Height() / 2);
        EXPECT_EQ(proche(p, icone, 20), c.vu) << texte(p);
    }
    dict::noteListe.clear();
    postit(1, 0, 200, 200, true).setValue(7, 12.0);
    selectionner({.postitSelect = 1});
    EXPECT_TRUE(proche(pixel(peindreSona(), 199, 199), selection()));
}

TEST_F(PeintreSonagramme, MediaOfThePageAtTheirPlace)
{
    struct Cas {
        const char* nom;
        double date;
        int diapo;
        bool vu;
    } const cas[] = {
        {"dated on the page", 12.0, 0, true},
        {"dated at the page end", 20.0, 0, false},
        {"on a slide", 12.0, 1, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dict::multiListe.clear();
        // Size 30: a square 40 wide centred on (400, 300).
        media(1, 400, 300, 1, kVert, {{4, c.date}, {10, c.diapo}});
        const fw::Color p = pixel(peindreSona(), 382, 300);
        EXPECT_EQ(proche(p, kVert), c.vu) << texte(p);
    }
    // At half scale (a 512 by 384 canvas) the square is 20 wide, centred on (200, 150).
    fenetre().cSonagramme.setBounds(0, 0, 512, 384);
    dict::multiListe.clear();
    media(1, 400, 300, 1, kVert, {{4, 12.0}, {10, 0}});
    const auto pic = peindreSona();
    EXPECT_TRUE(proche(pixel(pic, 191, 150), kVert));
    EXPECT_TRUE(proche(pixel(pic, 188, 150), kBlanc));
}

TEST_F(PeintreSonagramme, ThePlayHeadStandsAtThePlayTimeOnThePageShown)
{
    WinGen& w = fenetre();
    const fw::Color tete = fw::Variant(app().preferences[1]).ColorValue();
    w.inspecteur.CheckBox62.setValue(false);
    EXPECT_TRUE(proche(pixel(peindreSona(), 512, 400), kBlanc)) << "the option off";
    w.inspecteur.CheckBox62.setValue(true);
    // 15 s on page 2 of 10 s pages: ((15 - 10) 1024) / 10 = 512; a bar two pixels wide over the whole height.
    auto pic = peindreSona();
    for (int x : {512, 513}) EXPECT_TRUE(proche(pixel(pic, x, 400), tete)) << x;
    EXPECT_TRUE(proche(pixel(pic, 514, 400), kBlanc));
    EXPECT_TRUE(proche(pixel(pic, 512, 0), tete));
    EXPECT_TRUE(proche(pixel(pic, 512, 767), tete));
    // A time off the page shown puts the bar off the canvas.
    temps(5.0);
    pic = peindreSona();
    for (int x = 0; x < 1024; x += 64) EXPECT_TRUE(proche(pixel(pic, x, 400), kBlanc)) << x;
}

TEST_F(PeintreSonagramme, OnlyTheSonogramsGuidesAreDrawnAndEveryGuideEnablesTheDeleteButton)
{
    WinGen& w = fenetre();
    const fw::Color couleur = fw::Variant(app().preferences[13]).ColorValue();
    guide(1, 2, 300, true);
    guide(2, 1, 200, false);
    w.inspecteur.AquaButton34.setIsEnabled(false);
    EXPECT_FALSE(proche(pixel(peindreSona(), 300, 500), couleur)) << "the option off";
    EXPECT_FALSE(w.inspecteur.AquaButton34.IsEnabled());
    selectionner({.guides = true});
    const auto pic = peindreSona();
    EXPECT_TRUE(proche(pixel(pic, 300, 500), couleur));
    EXPECT_FALSE(proche(pixel(pic, 500, 200), couleur)) << "a slide's guide";
    EXPECT_TRUE(w.inspecteur.AquaButton34.IsEnabled());
    // A guide dragged from the palette shows where it would go.
    w.guideCreat[1] = true;
    w.positionGuide = 600;
    EXPECT_TRUE(proche(pixel(peindreSona(), 500, 600), couleur));
    w.guideCreat[1] = false;
}

TEST_F(PeintreSonagramme, TheRubberBandShadesAroundItAndTheSearchLiftsItsHitsOverTheVeil)
{
    annoSona(1, "rectangle", 100, 100, 100, 100, kRouge);
    annoSona(2, "rectangle", 400, 100, 100, 100, kBleu);
    selectionner({.outilsSelectionOk = true, .outilsSelection = {50, 50, 250, 250}});
    auto pic = peindreSona();
    EXPECT_TRUE(proche(pixel(pic, 150, 150), kRouge));
    EXPECT_LT(pixel(pic, 450, 150).Blue(), 150) << "outside the band, shaded";
    // A band of 4 units draws no shade.
    selectionner({.outilsSelectionOk = true, .outilsSelection = {50, 50, 54, 250}});
    EXPECT_TRUE(proche(pixel(peindreSona(), 450, 150), kBleu));

    selectionner({});
    WinGen& w = fenetre();
    w.recherche_.recherche = true;
    w.recherche_.resultatRecherche = QStringLiteral("a1,");
    pic = peindreSona();
    w.recherche_.recherche = false;
    EXPECT_TRUE(proche(pixel(pic, 150, 150), kRouge)) << "the hit over the veil";
    const fw::Color voile = pixel(pic, 450, 150);
    EXPECT_GT(voile.Red(), 180) << texte(voile);
    EXPECT_GT(voile.Blue(), 230) << texte(voile);
}

}  // namespace
