// The navigation list of inspector page 17: its categories and rows as a paint leaves them, presses on
// headers and rows, the seek with every view brought along, the ratios' times, and the scroll bar.

#include "LectureFixture.h"

#include "mainwindow/playback/Navigation.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace orvtest;

class Navigation : public LectureTest {
protected:
    // One paint of the list, as the framework asks for it.
    void peindre()
    {
        fw::Canvas& c = fen().Canvas34();
        fw::Picture p(std::max(1, c.Width()), std::max(1, c.Height()), 32);
        c.DrawInto(p.Graphics(), 0, 0);
    }
    // A press at a canvas y; the list paints again at once, as the repaint it asks for does.
    void presser(int y)
    {
        fen().Canvas34_MouseDown(5, y);
        peindre();
    }
    void ouvrir(int categorie)
    {
        peindre();
        presser(fen().navigationCategorieH[std::size_t(categorie)] + 10);
        ASSERT_EQ(fen().navigationCategorie, categorie);
    }
    // Row i (from 1) of the open category.
    void presserLigne(int i) { presser(fen().navigationItemH[std::size_t(i)] + 10); }
};

TEST_F(Navigation, HeadersOpenOneCategoryAtATime)
{
    WinGen& w = fen();
    peindre();
    EXPECT_EQ(w.navigationCategorie, -1);
    EXPECT_FALSE(w.ScrollBar5().Visible()) << "six headers and their gaps: 130 pixels";
    for (int c = 0; c < 6; ++c) EXPECT_EQ(w.navigationCategorieH[std::size_t(c)], c * 22) << c;

    ASSERT_NO_FATAL_FAILURE(ouvrir(0));
    EXPECT_EQ(w.navigationCategorieItemNbr, 1) << "the project's one slide";
    EXPECT_EQ(w.navigationItemClick, -1);
    // A press on a row's top edge selects nothing; one pixel below selects it.
    const int haut = w.navigationItemH[1];
    presser(haut);
    EXPECT_EQ(w.navigationItemClick, -1);
    presser(haut + 1);
    EXPECT_EQ(w.navigationItemClick, 1);
    // The open category's own header keeps it open and takes the highlight off.
    presser(w.navigationCategorieH[0] + 5);
    EXPECT_EQ(w.navigationCategorie, 0);
    EXPECT_EQ(w.navigationItemClick, -1);
}

TEST_F(Navigation, ARowMovesThePlayPositionAndEveryViewFollows)
{
    executer(QStringLiteral("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) "
                            "values (2,'b','&hFFFFFF',0,0,10,50)"));
    ASSERT_TRUE(projet::addDbAnnotation(db(), 2));
    executer(QStringLiteral("insert into d2 (id,nom,debut,fin,niveau,visible) values (7,'a',2.5,4,1,1)"));
    executer(QStringLiteral("insert into marqueurs (id,nom,date,type,visible,automatique) values (1,'m',14,1,1,0)"));
    dict::suppressionDict();
    dict::chargementDict();
    WinGen& w = fen();
    w.aDiapoMAJ();
    placer(11.0);
    w.MdiapoEnCours();
    ASSERT_EQ(w.diapo, 2);

    // The annotation's start counts from its slide's: 12.5 s, sought 0.1 s later.
    ASSERT_NO_FATAL_FAILURE(ouvrir(2));
    ASSERT_EQ(w.navigationCategorieItemNbr, 1);
    presserLigne(1);
    EXPECT_NEAR(temps(), 12.6, 1.0 / film().TimeScaleMBS());
    EXPECT_EQ(w.palette.StaticText1.Text(), QStringLiteral("00:12:60"));
    EXPECT_EQ(w.diapo, 2);
    EXPECT_FALSE(w.lecture) << "the seek neither starts nor stops playback";

    // While playing, the marker row moves the play head and playback goes on from there.
    ASSERT_NO_FATAL_FAILURE(ouvrir(1));
    commande("play");
    presserLigne(1);
    EXPECT_NEAR(temps(), 14.1, 1.0 / film().TimeScaleMBS());
    EXPECT_EQ(w.marqueurEnCours, 1) << "the current marker follows";
    jouerPendant(0.5);
    EXPECT_TRUE(w.lecture);
    EXPECT_NEAR(temps(), 14.6, 1.0 / film().TimeScaleMBS());
}

TEST_F(Navigation, RatiosStandForTheirShareOfTheSound)
{
    // 30 s of sound. A plain number reads as itself; a word or a zero divisor stands for no time.
    for (const char* r : {"1/3", "0,5", "0.25", "phi", "1", "abc", "1/0"})
        executer(QStringLiteral("insert into rapports (valeur) values ('%1')").arg(QString::fromLatin1(r)));
    WinGen& w = fen();
    ASSERT_NO_FATAL_FAILURE(ouvrir(5));
    ASSERT_EQ(w.navigationCategorieItemNbr, 7);
    const double attendu[] = {10.0, 15.0, 7.5, 30 * 1.618033, 30.0, NAN, NAN};
    for (int i = 1; i <= 7; ++i) {
        const double t = w.navigationItemDate[std::size_t(i)];
        if (std::isnan(attendu[i - 1])) EXPECT_TRUE(std::isnan(t)) << i;
        else EXPECT_NEAR(t, attendu[i - 1], 1e-9) << i;
    }
    placer(3.0);
    presserLigne(6);
    EXPECT_DOUBLE_EQ(temps(), 3.0) << "a row without a time moves nothing";
    EXPECT_EQ(w.navigationItemClick, 6);
}

TEST_F(Navigation, TheSonogramViewListsItsPagesAndTheScrollBarFollowsTheContent)
{
    App& a = app();
    WinGen& w = fen();
    a.sonnaAffichage = true;
    a.SonnaTaillePage = 10;
    ASSERT_NO_FATAL_FAILURE(son(25.0));
    ASSERT_NO_FATAL_FAILURE(ouvrir(0));
    ASSERT_EQ(w.navigationCategorieItemNbr, 3) << "25 s in pages of 10";
    presserLigne(3);
    EXPECT_NEAR(temps(), 20.1, 1.0 / film().TimeScaleMBS());
    a.sonnaAffichage = false;

    // Rows enough to overflow the list: the scroll bar shows with the overflow as its maximum.
    const int hauteur = w.Canvas34().Height();
    const int lignes = (hauteur - 130) / 20 + 3;
    for (int i = 1; i <= lignes; ++i)
        executer(QStringLiteral("insert into marqueurs (id,nom,date,type) values (%1,'m',%2,1)").arg(i).arg(i * 0.5));
    ASSERT_NO_FATAL_FAILURE(ouvrir(1));
    EXPECT_TRUE(w.ScrollBar5().Visible());
    EXPECT_EQ(w.ScrollBar5().Maximum(), 130 + 20 * lignes - hauteur);
    // A notch of the wheel scrolls the desktop's lines, each a row.
    w.Canvas34_MouseWheel(5, 5, 0, 1);
    const int pas = std::min(QApplication::wheelScrollLines() * 20, w.ScrollBar5().Maximum());
    EXPECT_EQ(w.ScrollBar5().Value(), pas);
    peindre();
    EXPECT_EQ(w.navigationCategorieH[0], -pas) << "the rows are stored as the canvas shows them";
}

}  // namespace

// The keys walk the headers and the open category's rows as the paint lays them out, scroll the chosen one into
// view, and Return does what a press on it does: a header opens its category, a row moves the play position.
TEST_F(Navigation, TheKeysWalkHeadersAndRowsAndReturnDoesWhatAPressDoes)
{
    using K = fw::Canvas::ListKey;
    for (int id = 2; id <= 30; ++id)
        executer(QStringLiteral("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,zoom) "
                                "values (%1,'s%1','&hFFFFFF',0,0,%2,50)").arg(id).arg(id - 1));
    dict::suppressionDict();
    dict::chargementDict();
    WinGen& w = fen();
    w.aDiapoMAJ();
    fw::Canvas& liste = w.Canvas34();
    EXPECT_EQ(liste.keyUse(), fw::Canvas::KeyUse::List);
    // Shorter than its rows.
    liste.setBounds(787, 28, 205, 300);
    peindre();
    const auto& nav = w.navigation();

    // Nothing chosen: a move starts from the first header; headers only while no category is open.
    w.Canvas34_ListKey(K::Down);
    EXPECT_EQ(nav.choixCategorie, 1);
    w.Canvas34_ListKey(K::Up);
    EXPECT_EQ(nav.choixCategorie, 0);
    // Return opens the slides, as a press on their header does.
    w.Canvas34_ListKey(K::Act);
    EXPECT_EQ(w.navigationCategorie, 0);
    peindre();
    ASSERT_EQ(w.navigationCategorieItemNbr, 30);
    // A real key through the canvas: the first row, then the third, gone to by Return.
    QTest::keyClick(liste.widget(), Qt::Key_Down);
    EXPECT_EQ(nav.choixLigne, 1);
    w.Canvas34_ListKey(K::Down);
    w.Canvas34_ListKey(K::Down);
    EXPECT_EQ(nav.choixLigne, 3);
    QTest::keyClick(liste.widget(), Qt::Key_Return);
    EXPECT_EQ(w.navigationItemClick, 3);
    EXPECT_NEAR(temps(), 2.1, 1.0 / film().TimeScaleMBS());
    EXPECT_EQ(w.diapo, 3);

    // End: the last header, past the rows, scrolled into view and outlined there.
    w.Canvas34_ListKey(K::End);
    EXPECT_EQ(nav.choixCategorie, 5);
    EXPECT_EQ(nav.choixLigne, -1);
    peindre();
    EXPECT_GT(w.ScrollBar5().Value(), 0) << liste.Height();
    const int bas = w.navigationCategorieH[5];
    EXPECT_GE(bas, 0);
    EXPECT_LE(bas + 20, liste.Height());
    // Page Up goes back a shown height of rows; Home to the top, scrolled back.
    w.Canvas34_ListKey(K::PageUp);
    EXPECT_GT(nav.choixLigne, 1);
    EXPECT_LT(nav.choixLigne, 30);
    w.Canvas34_ListKey(K::Home);
    EXPECT_EQ(nav.choixCategorie, 0);
    EXPECT_EQ(w.ScrollBar5().Value(), 0);
}
