// Drops on the sonogram canvas: the palette's tools create their kinds in table `sonagramme` at the drop point
// in page units, media items stand at the time under the drop, the function palette opens where the function
// will stand, and a colour recolours what lies under the pointer with one undo snapshot.

#include "mainwindow/sonogram/SonaEditionFixture.h"

#include "app/App.h"
#include "functions/palette/WinAddFonction.h"
#include "mainwindow/objects/WinPostIt.h"

#include "framework/ui/Dialogs.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using SonaDepot = orvtest::SonaEditionTest;

TEST_F(SonaDepot, ToolsCreateTheirKindOnTheSonogramAtTheDropPoint)
{
    WinGen& w = g();
    toile(512, 384);  // scale 0.5
    page(4);          // 30 to 40 s
    const auto fichier = photo();
    struct Cas {
        const char* code;
        const char* table;
        int px, py;  // the drop, canvas pixels
        int x, y;    // where it stands, page units
    } const cas[] = {
        {"2", "sonagramme", 101, 51, 202, 102},
        {"7", "sonagramme", 101, 51, 210, 110},  // the first vertex 4 pixels right of and below the drop
        {"10", "postit", 101, 51, 202, 102},
        {"12", "multimedia", 256, 51, 512, 102},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        if (QString::fromLatin1(c.code) == "12") fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichier));
        const int avant = instantanes();
        const int lignes = compte(c.table);
        deposer("creationAnno", c.code, c.px, c.py);
        ASSERT_EQ(compte(c.table), lignes + 1);
        EXPECT_EQ(instantanes(), avant + 1);
        const QString derniere = QStringLiteral(" from %1 order by id desc").arg(c.table);
        EXPECT_EQ(valeur("select x" + derniere), QString::number(c.x));
        EXPECT_EQ(valeur("select y" + derniere), QString::number(c.y));
        if (WinPostIt::isOpen()) WinPostIt::instance().Close();
    }
    EXPECT_EQ(valeur("select texte from sonagramme where type='polygone'"), "210,110");
    EXPECT_EQ(w.polygoneEnCours, valeur("select id from sonagramme where type='polygone'").toInt());
    EXPECT_EQ(valeur("select date||','||diapo from multimedia"), "35.0,0") << "the time under x 256 of 512";
    EXPECT_EQ(compte("d1"), 0) << "nothing on the slide";
    const int n = compte("sonagramme");
    for (const char* code : {"14", "0"}) deposer("creationAnno", code, 100, 50);
    EXPECT_EQ(compte("sonagramme"), n);
}

TEST_F(SonaDepot, AFunctionToolOpensThePaletteWhereTheFunctionWillStand)
{
    toile(512, 384);
    deposer("fonction", "1", 100, 50);
    ASSERT_TRUE(WinAddFonction::isOpen());
    WinAddFonction& f = WinAddFonction::instance();
    EXPECT_DOUBLE_EQ(f.coordonnees[0], 240.0);
    EXPECT_DOUBLE_EQ(f.coordonnees[1], 100.0);
    EXPECT_EQ(f.type, 1);
    EXPECT_EQ(f.Title(), "Ajouter une fonction");
}

TEST_F(SonaDepot, AColourRecoloursWhatTheDragFindsUnderThePointerWithOneSnapshot)
{
    WinGen& w = g();
    toile(1024, 768);  // canvas pixels are page units
    const int id = annoSona("rectangle", 100, 100, 100, 100);
    executer("insert into fonctions (id,nom,fonction,x,y,w,h,diapositive,annotation,couleurT,couleurAc,debut,fin,"
             "xS,yS) values (9,'f',1,0,0,40,20,1,0,'&h000000','false',10,20,400,400)");
    rechargerSona();
    // Over the annotation alone.
    int avant = instantanes();
    deposer("couleur", "3", 150, 150);
    EXPECT_EQ(colonneSona(id, "couleurFond"), app().paletteCouleur[2].ToText());
    EXPECT_EQ(dict::aProprietes[id][11].ColorValue(), app().paletteCouleur[2]);
    EXPECT_EQ(valeur("select couleurAc from fonctions where id=9"), "false") << "the annotation alone";
    EXPECT_EQ(w.dragCouleur[1], -1);
    EXPECT_EQ(instantanes(), avant + 1) << "one undo step for one colour";
    // Over the function alone, as the drag-over found it: the drop handler itself.
    avant = instantanes();
    w.dragCouleur = {-1, -1, 9, 0};
    fw::DragItem couleur;
    couleur.setRawData(QStringLiteral("couleur"), QByteArray("5"));
    w.cSonagramme_DropObject(couleur, 0);
    EXPECT_EQ(valeur("select couleurT from fonctions where id=9"), app().paletteCouleur[4].ToText());
    EXPECT_TRUE(dict::fProprietes[9].boolean(30));
    EXPECT_EQ(instantanes(), avant + 1);
    // Nothing under the pointer: nothing changes.
    avant = instantanes();
    deposer("couleur", "2", 700, 700);
    EXPECT_EQ(instantanes(), avant);
}

}  // namespace
