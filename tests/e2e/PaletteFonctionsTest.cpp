// Musical functions composed in their palette, end to end: the program starts, a project is made from a tone,
// the function tool dropped on the slide opens the palette at the pointer, a cadence chosen in it is added with
// Return and drawn, a pitch-class set is named from the shipped Forte list, a series and a miscellaneous sign
// are stored under each other's page numbers and a series reopens on its page, the cadence reopened for editing
// shows its page filled and is changed with "Modifier", and the palette closes with the main window.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "functions/palette/WinAddFonction.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "startwindow/WinOpen.h"

#include "framework/ui/DragDrop.h"
#include "support/ListeGenres.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <filesystem>

using namespace std::chrono_literals;

namespace {

class PaletteFonctions : public orvtest::ProgrammeTest {
protected:
    static QString valeur(const QString& sql)
    {
        auto rs = app().dbProjet->SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    static void cliquer(fw::Control& c, int x = 5, int y = 5)
    {
        orvtest::cliquerSur(c.widget(), QPoint(x, y));
    }
    // The kind chooser's row showing that page.
    static void choisirGenre(WinAddFonction& p, int page)
    {
        const auto lignes = palette::choixGenres();
        for (std::size_t r = 0; r < lignes.size(); ++r)
            if (lignes[r].page == page) orvtest::cliquerLigneParLaFenetre(p.menuFonction1, int(r));
    }
};

TEST_F(PaletteFonctions, ComposedAddedDrawnEditedAndClosedWithTheProject)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Fonctions.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    App& a = app();
    WinGen& g = WinGen::instance();
    ASSERT_EQ(g.diapo, dict::diapoEnCours(dict::soundPlayerPosition(-1)));
    ASSERT_EQ(g.diapo, 1);

    // The function tool dropped on the slide: the palette at the pointer, adding.
    fw::DragItem outil;
    outil.setRawData("fonction", "1");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 200, 150), 0);
    ASSERT_TRUE(WinAddFonction::isOpen());
    WinAddFonction& p = WinAddFonction::instance();
    ASSERT_TRUE(p.Visible());
    EXPECT_TRUE(a.affWinFonction);
    EXPECT_EQ(p.Title(), "Ajouter une fonction");
    EXPECT_EQ(p.pageAffichee(), 1);

    // A cadence: its row of the chooser, its button, Return.
    choisirGenre(p, 13);
    ASSERT_EQ(p.pageAffichee(), 13);
    cliquer(*p.bouton("C13", 1));
    orvtest::touche(p.widget(), Qt::Key_Return);
    EXPECT_FALSE(p.Visible());
    ASSERT_EQ(valeur("select count(*) from fonctions"), "1");
    const int id = valeur("select id from fonctions").toInt();
    EXPECT_EQ(valeur("select fonction||','||valeurA||','||valeurD||','||idfonction||','||debut from fonctions"),
              "13,cadence parfaite,1,35,-1.0");
    EXPECT_EQ(g.fonctionSelect, id);
    EXPECT_TRUE(dict::fShape.HasKey(id)) << "drawn as its symbol";
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 7) << "the function page of the inspector";

    // A pitch-class set, named from the Forte list the program ships.
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 300, 150), 0);
    choisirGenre(p, 10);
    for (int pc : {0, 1, 4, 6}) cliquer(*p.bouton("ST10", pc));
    EXPECT_EQ(p.forteName.Text(), "4-Z15");
    EXPECT_EQ(p.forteZmate.Text(), "4-Z29");
    EXPECT_EQ(p.VI.Text(), "(111111)");
    cliquer(p.FWPushbutton2);
    EXPECT_EQ(valeur("select valeurB||'|'||valeurC from fonctions where fonction=10"),
              "[0,1,4,6]@4-Z15@4-Z29@(1,3,2,6)@(111111)|0,1,4,6");

    // "Sérielle" stores kind 9 under its name, "Divers" kind 8; the series opens again on its page.
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 320, 160), 0);
    choisirGenre(p, 8);
    cliquer(*p.bouton("S8a", 0));
    cliquer(*p.bouton("S8c", 4));
    cliquer(p.FWPushbutton2);
    const int serie = g.fonctionSelect;
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 340, 160), 0);
    choisirGenre(p, 9);
    cliquer(*p.bouton("D9", 16));
    cliquer(p.FWPushbutton2);
    EXPECT_EQ(valeur("select group_concat(fonction||':'||valeurA||':'||valeurB||':'||idfonction,'|') from fonctions "
                     "where fonction in (8,9)"),
              "9:O5:o:31|8:━::30");
    g.fonctionSelect = serie;
    g.affFonction(false);
    ASSERT_TRUE(p.Visible());
    EXPECT_EQ(p.pageAffichee(), 8);
    EXPECT_TRUE(p.bouton("S8a", 0)->activer());
    EXPECT_TRUE(p.bouton("S8c", 4)->activer());
    cliquer(p.FWPushbutton1);

    // The cadence opened again: its page filled, then changed.
    g.fonctionSelect = id;
    cliquer(*p.bouton("C13", 6));  // a choice left from another use
    g.affFonction(false);
    ASSERT_TRUE(p.Visible());
    EXPECT_EQ(p.Title(), "Modifier une fonction");
    EXPECT_EQ(p.pageAffichee(), 13);
    EXPECT_TRUE(p.bouton("C13", 1)->activer());
    EXPECT_FALSE(p.bouton("C13", 6)->activer()) << "only the stored cadence shows";
    cliquer(*p.bouton("C13", 4));
    cliquer(p.FWPushbutton2);
    EXPECT_FALSE(p.Visible());
    EXPECT_EQ(valeur(QStringLiteral("select valeurA||','||valeurD from fonctions where id=%1").arg(id)),
              "cadence plagale,4");
    EXPECT_EQ(valeur("select count(*) from fonctions"), "4");

    // Closing the project closes the palette.
    g.Close();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinAddFonction::isOpen(); }));
    EXPECT_FALSE(a.affWinFonction);
}

}  // namespace
