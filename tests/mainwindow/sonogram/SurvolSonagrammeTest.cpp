// A drag over the sonogram canvas: what a colour and a function of kind 1 record under the pointer (only what
// the page shows, strictly inside its box), the guide's place and read-out, nothing left recorded once the drag
// leaves; and the release that ends a free-hand stroke.

#include "mainwindow/sonogram/SonaFixture.h"

#include "framework/ui/DragDrop.h"

namespace {

using namespace sonatest;

class SurvolSonagramme : public SonaTest {
protected:
    void SetUp() override
    {
        SonaTest::SetUp();
        fenetre().dragCouleur = {0, 0, 0, 0};
        fenetre().curseurRapide = 0;
        fenetre().fonctionRapide = false;
    }
    static bool survoler(const char* type, const char* donnee, int x, int y)
    {
        fw::DragItem item;
        item.setRawData(QString::fromLatin1(type), QByteArray(donnee));
        return fenetre().cSonagramme.DragOver(x, y, item, 0);
    }
};

TEST_F(SurvolSonagramme, AColourRecordsTheShownAnnotationAndFunctionStrictlyUnderThePointer)
{
    annoSona(1, QStringLiteral("rectangle"), 100, 100, 200, 100, kRouge);
    annoSona(2, QStringLiteral("rectangle"), 150, 150, 200, 100, kVert);  // overlaps 1, later in the lists
    // Loaded but not on this page: not shown, never recorded.
    annoSona(3, QStringLiteral("rectangle"), 600, 100, 100, 100, kBleu);
    dict::aAffichSona.erase(std::remove(dict::aAffichSona.begin(), dict::aAffichSona.end(), 3), dict::aAffichSona.end());
    fonctionSona(7, 100, 400, 100, 50, 10, 12);
    fonctionSona(8, 600, 400, 100, 50, 10, 12);
    dict::fAffich.erase(std::remove(dict::fAffich.begin(), dict::fAffich.end(), 8), dict::fAffich.end());

    struct Cas {
        const char* nom;
        int x, y;
        int anno, fonction;
    } const cas[] = {
        {"inside the first", 120, 120, 1, -1},
        {"where both overlap: the first in the list", 200, 170, 1, -1},
        {"inside the second alone", 320, 220, 2, -1},
        {"on the left edge", 100, 120, -1, -1},
        {"on the right edge of the second", 350, 220, -1, -1},
        {"an annotation not on the page", 650, 150, -1, -1},
        {"a shown function", 150, 420, -1, 7},
        {"a function not shown", 650, 420, -1, -1},
        {"on a function's top edge", 150, 400, -1, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(survoler("couleur", "&hFF0000", c.x, c.y)) << "never refused";
        EXPECT_EQ(fenetre().dragCouleur[0], -1);
        EXPECT_EQ(fenetre().dragCouleur[1], c.anno);
        EXPECT_EQ(fenetre().dragCouleur[2], c.fonction);
    }

    // Annotations hidden: the function is still looked up; the functions track hidden: no function.
    app().eyeAnno = 0;
    survoler("couleur", "&hFF0000", 120, 120);
    EXPECT_EQ(fenetre().dragCouleur[1], -1);
    survoler("couleur", "&hFF0000", 150, 420);
    EXPECT_EQ(fenetre().dragCouleur[2], 7);
    app().eyeAnno = 1;
    app().eyeScenario[1] = false;
    survoler("couleur", "&hFF0000", 150, 420);
    EXPECT_EQ(fenetre().dragCouleur[2], -1);
    app().eyeScenario[1] = true;
    // The quick modes look up nothing.
    fenetre().curseurRapide = 2;
    survoler("couleur", "&hFF0000", 120, 120);
    EXPECT_EQ(fenetre().dragCouleur[1], -1);
    fenetre().curseurRapide = 0;
    fenetre().fonctionRapide = true;
    survoler("couleur", "&hFF0000", 120, 120);
    EXPECT_EQ(fenetre().dragCouleur[1], -1);
}

TEST_F(SurvolSonagramme, AFunctionOfKindOneRecordsTheShownAnnotationAndNothingOutlivesTheDrag)
{
    annoSona(1, QStringLiteral("rectangle"), 100, 100, 200, 100, kRouge);
    fonctionSona(7, 100, 400, 100, 50, 10, 12);
    WinGen& w = fenetre();

    survoler("fonction", "1", 120, 120);
    EXPECT_EQ(w.dragCouleur[1], 1);
    survoler("fonction", "2", 120, 120);
    EXPECT_EQ(w.dragCouleur[1], 1) << "another kind records nothing";
    app().eyeAnno = 0;
    w.dragCouleur[1] = 5;
    survoler("fonction", "1", 120, 120);
    EXPECT_EQ(w.dragCouleur[1], 5) << "annotations hidden: left as it was";
    app().eyeAnno = 1;

    // A colour over both, then the drag leaves without a drop: a later function or drop finds nothing.
    survoler("couleur", "&hFF0000", 120, 120);
    EXPECT_EQ(w.dragCouleur[1], 1);
    survoler("couleur", "&hFF0000", 150, 420);
    EXPECT_EQ(w.dragCouleur[2], 7);
    w.cSonagramme.DragExit();
    EXPECT_EQ(w.dragCouleur[0], -1);
    EXPECT_EQ(w.dragCouleur[1], -1);
    EXPECT_EQ(w.dragCouleur[2], -1);
}

TEST_F(SurvolSonagramme, AGuideTakesItsPlaceInPageUnitsAndReadsItBackInPixels)
{
    WinGen& w = fenetre();
    struct Cas {
        int largeur, hauteur;
        const char* guide;
        int x, y;
        int position;
        QString texte;
    } const cas[] = {
        {768, 576, "1", 301, 10, 401, QStringLiteral("Guide (\u2502) : 300px")},
        {1024, 768, "2", 10, 57, 57, QStringLiteral("Guide ( \u2500 ) : 57px")},
        {512, 384, "1", 101, 10, 202, QStringLiteral("Guide (\u2502) : 101px")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        w.cSonagramme.setBounds(0, 0, c.largeur, c.hauteur);
        EXPECT_FALSE(survoler("guide", c.guide, c.x, c.y));
        EXPECT_EQ(w.positionGuide, c.position);
        EXPECT_EQ(w.palette.coordonnees.Text(), c.texte);
    }
}

TEST_F(SurvolSonagramme, TheReleaseEndsTheFreeHandToolAfterOneStroke)
{
    WinGen& w = fenetre();
    w.palette.BevelButton118.setValue(true);
    w.dessinMainLibre = true;
    w.cSonagramme.MouseUp(10, 10);
    EXPECT_FALSE(w.dessinMainLibre);
    EXPECT_FALSE(w.palette.BevelButton118.Value());
    // Not armed: a release changes nothing.
    w.cSonagramme.MouseUp(10, 10);
    EXPECT_FALSE(w.dessinMainLibre);

    // A locked project: the stroke goes with the tool, no drawing is made.
    app().Verouillage = true;
    ASSERT_TRUE(app().editionVerrouillee());
    w.dessinMainLibre = true;
    w.DessinMainLibreEnCoursX = {10, 20};
    w.DessinMainLibreEnCoursY = {10, 30};
    const std::size_t avant = dict::annoListe.size();
    w.cSonagramme.MouseUp(20, 30);
    EXPECT_FALSE(w.dessinMainLibre);
    EXPECT_TRUE(w.DessinMainLibreEnCoursX.empty());
    EXPECT_EQ(dict::annoListe.size(), avant);
    app().Verouillage = false;
}

}  // namespace
