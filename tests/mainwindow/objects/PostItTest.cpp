// Post-its: where one is dropped, its id, its date on the sonogram page, the post-it window on its placeholder,
// and deletion from the Edit menu with one undo step.

#include "mainwindow/sonogram/SonaEditionFixture.h"

#include "mainwindow/objects/PostItMedia.h"
#include "mainwindow/objects/WinPostIt.h"
#include "texts/tradGeneral.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

class PostIts : public SonaEditionTest {
protected:
    void TearDown() override
    {
        if (WinPostIt::isOpen()) WinPostIt::instance().Close();
        SonaEditionTest::TearDown();
    }
};

TEST_F(PostIts, DroppedOnTheSlideOrTheSonogramWithTheirDateAndTheirWindow)
{
    // A page of 10 s from 20 s on a 1000 x 750 canvas, a unit 0.9765625 pixel: x = 250 is at 22.44140625 s,
    // in either view.
    toile(1000, 750);
    page(3);
    app().sonnaAffichage = false;
    const int avant = app().historiquePosition;
    ASSERT_EQ(medias::addPostIt(250, 40), 1);
    EXPECT_EQ(valeur("select diapo||' '||x||' '||y||' '||sona||' '||date from postit"), "1 250 40 0 22.44140625");
    EXPECT_EQ(valeur("select texte from postit"), tradGeneral::TentrezTexte());
    EXPECT_EQ(app().historiquePosition, avant + 1);
    EXPECT_EQ(g().postitSelect[0], 1);
    EXPECT_EQ(dict::nProprietes[1].text(5), tradGeneral::TentrezTexte());
    ASSERT_TRUE(WinPostIt::isOpen());
    EXPECT_EQ(WinPostIt::instance().EditField1.SelStart(), 0);
    EXPECT_EQ(WinPostIt::instance().EditField1.SelLength(), tradGeneral::TentrezTexte().size());

    app().sonnaAffichage = true;
    executer("insert into postit (id,diapo,x,y,texte,sona,date) values (5,1,0,0,'x','false',0)");
    recharger();
    ASSERT_EQ(medias::addPostIt(250, 40), 6) << "the highest id plus one";
    EXPECT_EQ(valeur("select diapo||' '||sona from postit where id=6"), "1 1");

    // Deleted from the Edit menu: the highest goes and its id is taken again.
    g().postitSelect[0] = 6;
    const int etapes = app().historiquePosition;
    choisir("Msupprimer");
    EXPECT_EQ(compte("postit"), 2);
    EXPECT_EQ(std::count(dict::noteListe.begin(), dict::noteListe.end(), 6), 0);
    EXPECT_EQ(app().historiquePosition, etapes + 1);
    EXPECT_EQ(medias::addPostIt(10, 10), 6);
}

}  // namespace
