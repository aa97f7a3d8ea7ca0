// Musical functions written into a project, which is closed and opened again from the recent-projects menu:
// the opening builds every symbol in its style, a style edit rebuilds that style's symbols only, and the Help
// menu's shortcut window opens from the menu bar and closes with Return.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinShortcut.h"
#include "functions/Symboles.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/Shapes.h"
#include "framework/ui/Menu.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Pixels of a colour in a symbol drawn the way the painters place it, at (200, 150) of a white picture.
int pixels(int id, QRgb couleur)
{
    const fw::Group2DPtr g = dict::fShape.Value(id);
    if (!g) return -1;
    fw::Picture pic(400, 300);
    pic.Graphics().DrawObject(*g, 200, 150);
    const QImage im = pic.toQImage();
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QRgb p = im.pixel(x, y);
            n += std::abs(qRed(p) - qRed(couleur)) + std::abs(qGreen(p) - qGreen(couleur)) +
                     std::abs(qBlue(p) - qBlue(couleur)) < 40;
        }
    return n;
}

using SymbolesProjet = orvtest::AppDemarreeTest;

TEST_F(SymbolesProjet, OpeningBuildsEverySymbolAndAStyleEditRebuildsItsOwn)
{
    App& a = app();
    const fs::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton);
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(scratch() / "Analyse.orvalune", ton));
    fw::Database& db = *a.dbProjet;
    // A chord (style 21), a section label (style 1) and a pitch-class set (style 32), as the palette writes them.
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "insert into fonctions (id,nom,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,debut,fin,w,h,"
        "diapositive,annotation,couleurT,couleurF,couleurAc,idfonction) values "
        "(1,'Accord',4,'-1,3,-1,0,-1,1,-1,-1','','',0,0,0,0.0,1.0,20,21,1,-1,'&h000000','&hFFFFFF',0,21),"
        "(2,'Structure',1,'Exposition','','',0,0,0,0.0,1.0,95,21,1,-1,'&h000000','&hFFFFFF',0,1),"
        "(3,'Set',10,'','[0,4,7]@3-11@@(4,3,5)@(001110)','0,4,7',0,0,0,0.0,1.0,40,21,1,-1,'&h000000',"
        "'&hFFFFFF',0,32);"
        "update fonctionGlobale set couleurT='&h0000FF' where id=32;")))
        << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Analyse")));

    // Every symbol built at opening, in its style's colour; the chord's figures from the symbol font.
    ASSERT_EQ(dict::fShape.Count(), 3);
    EXPECT_GT(pixels(1, qRgb(255, 0, 0)), 40);
    EXPECT_GT(pixels(2, qRgb(255, 0, 0)), 200);  // text and its frame
    EXPECT_GT(pixels(3, qRgb(0, 0, 255)), 40);   // set-class line and the set on the clock
    const fw::Group2DPtr chiffres = std::dynamic_pointer_cast<fw::Group2D>(dict::fShape.Value(1)->Item(0));
    ASSERT_TRUE(chiffres && chiffres->Count() == 3);
    EXPECT_EQ(std::dynamic_pointer_cast<fw::StringShape>(chiffres->Item(0))->TextFont, fonctions::policeSymboles());

    // The inspector's colour edit of style 21: row and record written, then the style's symbols rebuilt.
    const fw::Group2DPtr structure = dict::fShape.Value(2);
    fw::Database& base = *a.dbProjet;  // the connection of the reopened project
    ASSERT_TRUE(base.SQLExecute(QStringLiteral("update fonctionGlobale set couleurT='&h00A000' where id=21")));
    ASSERT_TRUE(base.Commit());
    dict::fFonctionGlobale.ref(21).setValue(2, fw::Color(0, 160, 0));
    dict::modifFonctions(21);
    EXPECT_EQ(pixels(1, qRgb(255, 0, 0)), 0);
    EXPECT_GT(pixels(1, qRgb(0, 160, 0)), 40);
    EXPECT_EQ(dict::fShape.Value(2), structure);  // another style: not rebuilt
}

TEST_F(SymbolesProjet, ShortcutWindowFromTheHelpMenuClosesWithReturn)
{
    App& a = app();
    fw::MenuItem* item = a.menuBar().Child("Mraccourcis");
    ASSERT_TRUE(item);
    item->choose();
    ASSERT_TRUE(orvtest::runUntil([] { return WinShortcut::isOpen() && WinShortcut::instance().Visible(); }));
    WinShortcut& w = WinShortcut::instance();
    orvtest::touche(w.PushButton1.widget(), Qt::Key_Return);
    EXPECT_TRUE(orvtest::runUntil([] { return !WinShortcut::isOpen(); }));
}

}  // namespace
