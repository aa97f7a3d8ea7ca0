// The cursor page, the media page, the list of background pictures, the link kinds and the measures of the
// main window: what the fillers show, that filling writes nothing, and the rotated box's extent.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "controls/temps.h"
#include "mainwindow/objects/WinCalque.h"

#include "framework/ui/RadioButton.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

// One case: an angle and the box expected around a 100 by 50 rectangle turned by it.
struct CasPytha {
    double angle, largeur, hauteur;
};
class Pytha : public ::testing::TestWithParam<CasPytha> {};

// The last argument of pytha picks the side returned: true gives the width of the enclosing box,
// false its height.
TEST_P(Pytha, TheBoxOfARotatedRectangle)
{
    const CasPytha& c = GetParam();
    EXPECT_NEAR(WinGen::pytha(100, 50, c.angle, true), c.largeur, 1e-3);
    EXPECT_NEAR(WinGen::pytha(100, 50, c.angle, false), c.hauteur, 1e-3);
    // A square is the same both ways.
    EXPECT_NEAR(WinGen::pytha(70, 70, c.angle, true), WinGen::pytha(70, 70, c.angle, false), 1e-9);
}

// Angles count in hundredths of a turn. At 25, a quarter turn, the sides swap to 50 by 100; at 50
// and 100 the box is 100 by 50 again. At 12.5, which is 45 degrees, both sides are (100 + 50) *
// 0.7071 = 106.066. 6.25 and 18.75 lie evenly around that point, so their width and height are
// exchanged.
INSTANTIATE_TEST_SUITE_P(Angles, Pytha,
                         ::testing::Values(CasPytha{0, 100, 50}, CasPytha{12.5, 106.066, 106.066},
                                           CasPytha{25, 50, 100}, CasPytha{6.25, 111.2191, 82.1261},
                                           CasPytha{18.75, 82.1261, 111.2191}, CasPytha{50, 100, 50},
                                           CasPytha{100, 100, 50}));

TEST(Mesures, ALineBreakAddsALine)
{
    const double une = WinGen::hauteurTexte("Allegro", "Arial", 18);
    EXPECT_GT(une, 0);
    // The height of one line is a whole number; two lines may differ from its double by up to 2.
    EXPECT_EQ(une, std::floor(une));
    EXPECT_NEAR(WinGen::hauteurTexte("Allegro\nAdagio", "Arial", 18), 2 * une, 2.0);
    EXPECT_GT(WinGen::largeurTexte("Allegro vivace", "Arial", 18), WinGen::largeurTexte("Allegro", "Arial", 18));
}

class PagesObjets : public PlanEditionTest {
protected:
    // The name must belong to an existing control of type T, since the result is dereferenced. The
    // check is an EXPECT because gtest's ASSERT macros need a function returning void; on failure
    // it prints the name.
    template <class T> T& c(const char* nom)
    {
        T* t = g().inspecteurObjets.c<T>(nom);
        EXPECT_TRUE(t) << nom;
        return *t;
    }
};

TEST_F(PagesObjets, TheCursorPageShowsTheRowAndLocksItsTimeWithTheTrack)
{
    // Each value is chosen to be recognisable: x2 and y2 (900, 901) differ from largeur and
    // hauteur (80, 40), so the size fields can't pass by showing the second point.
    executer("insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement) "
             "values (4,75.5,12,-3,900,901,80,40,'&h336699','true','false',25,'true')");
    const int avant = app().historiquePosition;
    g().AffProprCurseur(4);
    EXPECT_EQ(gen::pagePanel1(), 8);
    // 75.5 seconds reads as 1 minute, 15 seconds and 50 hundredths.
    EXPECT_EQ(c<temps>("EditField421").Text(), "01:15:50");
    EXPECT_EQ(c<fw::EditField>("EditField15").Text(), "12");
    EXPECT_EQ(c<fw::EditField>("EditField16").Text(), "-3");
    EXPECT_EQ(c<fw::EditField>("EditField17").Text(), "80");
    EXPECT_EQ(c<fw::EditField>("EditField18").Text(), "40");
    EXPECT_TRUE(c<fw::CheckBox>("CheckBox24").Value());
    EXPECT_FALSE(c<fw::CheckBox>("CheckBox25").Value());
    EXPECT_TRUE(c<fw::CheckBox>("CheckBox53").Value());
    EXPECT_EQ(c<SmartColorWell>("SmartColorWell6").getColor(), fw::Color(0x33, 0x66, 0x99));
    EXPECT_EQ(int(c<SuperSlider>("SuperSlider9").value), 25);
    EXPECT_TRUE(c<temps>("EditField421").Enabled());
    // The flag must be down again once the page is filled.
    EXPECT_FALSE(g().affBlock);
    EXPECT_EQ(app().historiquePosition, avant) << "filling writes nothing";
    EXPECT_EQ(valeur("select couleur from curseur"), "&h336699");

    // The lock only takes effect at the next fill. It disables the time field and its arrows, yet
    // the time is still shown.
    app().lockScenario[3] = true;
    g().AffProprCurseur(4);
    EXPECT_FALSE(c<temps>("EditField421").Enabled());
    EXPECT_FALSE(c<fw::UpDownArrows>("UpDownArrows5").Enabled());
    EXPECT_EQ(c<temps>("EditField421").Text(), "01:15:50");
    app().lockScenario[3] = false;
    g().AffProprCurseur(4);
    EXPECT_TRUE(c<fw::UpDownArrows>("UpDownArrows5").Enabled());
    g().AffProprCurseur(99);  // no row: the page as it was
    EXPECT_EQ(c<fw::EditField>("EditField15").Text(), "12");
}

TEST_F(PagesObjets, TheMediaPageMakesTheItemsLayerTheCurrentOne)
{
    // The layers are replaced by ids 1 and 3, so that a popup row can't be mistaken for a layer
    // id: layer 3 sits at row 1.
    executer("delete from calques");
    executer("insert into calques (id,nom,visible) values (1,'un','true')");
    executer("insert into calques (id,nom,visible) values (3,'trois','true')");
    media(5, 10, 10, 44, 3);
    executer("update multimedia set titre='Prélude',couleur='&h102030',titreVisible='true' where id=5");
    recharger();
    // Starting from layer 1 proves that the fill itself moves the current layer to 3.
    app().dernierCalqueSelect = 1;
    g().multiSelect[0] = 5;
    g().AffProprMultimedia(5);
    WinGenInspecteur& i = g().inspecteur;
    EXPECT_EQ(gen::pagePanel1(), 21);
    EXPECT_EQ(i.EditField51.Text(), "Prélude");
    EXPECT_TRUE(i.CheckBox63.Value());
    EXPECT_EQ(int(i.SuperSlider21.value), 44);
    EXPECT_EQ(i.SmartColorWell27.getColor(), fw::Color(0x10, 0x20, 0x30));
    ASSERT_EQ(i.PopupMenu14.ListCount(), 4) << "two layers, a separator, the layer window";
    EXPECT_EQ(i.PopupMenu14.ListIndex(), 1);
    EXPECT_EQ(app().dernierCalqueSelect, 3);
    // A layer that is gone leaves the popup and the current layer as they were.
    executer("update multimedia set calque=9 where id=5");
    recharger();
    g().AffProprMultimedia(5);
    EXPECT_EQ(app().dernierCalqueSelect, 3);
    EXPECT_EQ(compte("multimedia where calque=9"), 1) << "filling writes nothing";
    // The popup's last row opens the layer window.
    i.PopupMenu14.setListIndex(3);
    if (i.PopupMenu14.Change) i.PopupMenu14.Change();
    EXPECT_TRUE(WinCalque::isOpen());
    WinCalque::instance().Close();
}

TEST_F(PagesObjets, TheBackgroundListHoldsTheBackgroundsByName)
{
    // The names are inserted out of order, and '0 annotation' would sort first if pictures with
    // fond 'false' were let in.
    executer("insert into images (id,nom,largeur,hauteur,fond) values (1,'b',10,20,'true')");
    executer("insert into images (id,nom,largeur,hauteur,fond) values (2,'a',30,40,'true')");
    executer("insert into images (id,nom,largeur,hauteur,fond) values (3,'c',50,60,'true')");
    executer("insert into images (id,nom,largeur,hauteur,fond) values (4,'0 annotation',5,5,'false')");
    auto& l = c<fw::ListBox>("ListBox3");
    // imageId asks for the row to select: picture 2 is 'a', hence row 0. The fill resets it to 0,
    // so it has to be set again before another fill that should select a picture.
    g().imageId = 2;
    g().listeImageDeFond();
    ASSERT_EQ(l.ListCount(), 3);
    EXPECT_EQ(l.Cell(0, 0), "     a");
    EXPECT_EQ(l.Cell(1, 0), "     b");
    EXPECT_EQ(l.Cell(2, 0), "     c");
    // Column 0 holds the name after five spaces; columns 1 to 3 hold the id, width and height.
    EXPECT_EQ(l.Cell(0, 1) + "/" + l.Cell(0, 2) + "/" + l.Cell(0, 3), "2/30/40");
    EXPECT_EQ(l.ListIndex(), 0);
    EXPECT_EQ(g().imageId, 0);
    // With no background left, a second fill must empty the list, not keep the earlier rows.
    executer("update images set fond='false'");
    g().listeImageDeFond();
    EXPECT_EQ(l.ListCount(), 0);
}

TEST_F(PagesObjets, TheLinkKindsAreOnePairOfRadioButtons)
{
    auto& k = g().inspecteurObjets.liaisonC;
    ASSERT_TRUE(k[0] && k[1]);
    EXPECT_TRUE(k[0]->Value());
    EXPECT_FALSE(k[1]->Value());
    // Looking the control up by name and index must give the very same object as the array.
    EXPECT_EQ(g().control("liaisonC", 1), k[1]);
    const int id = anno("liaison", 10, 10, 100, 40);
    // The annotation is selected and its page filled before the history position is read, so the
    // one step counted below comes from the push alone.
    g().annoSelect = id;
    g().AffproprAnnotations(id);
    const int avant = app().historiquePosition;
    k[1]->Push();
    EXPECT_FALSE(k[0]->Value());
    // The index of the button pushed is what gets stored, in the d1 row and in property 35 of the
    // dictionary alike; both must stay in step.
    EXPECT_EQ(valeur(QStringLiteral("select typeLiaison from d1 where id=%1").arg(id)), "1");
    EXPECT_EQ(dict::aProprietes[id].integer(35), 1);
    EXPECT_EQ(app().historiquePosition, avant + 1);
    k[0]->Push();
    EXPECT_TRUE(k[0]->Value());
    EXPECT_FALSE(k[1]->Value());
    EXPECT_EQ(valeur(QStringLiteral("select typeLiaison from d1 where id=%1").arg(id)), "0");
}

}  // namespace
