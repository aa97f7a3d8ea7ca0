// The two analysis display dialogs end to end: the program starts as main starts it and a project is made from
// a tone. A pitch-class set composed in the palette fills the function page, whose "Propriétés avancées" opens
// the set-theory display options on the new project's switches; a box ticked and saved goes into the table and
// the model, and the set's symbol on the slide shows the new line. A layer added in the layer window and the
// two-axis chart chosen, its "Fonctions d'affichage avancées" opens the series filter on its layer page, a box
// unticked by a click and saved stores the remaining layer for the series the chart page edits, and the next
// opening shows it; a cursor value has no filter; for a function value it opens on the function kinds.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "functions/palette/WinAddFonction.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/WinFctAvance.h"
#include "mainwindow/inspector/WinGraphAvance.h"
#include "mainwindow/objects/WinCalque.h"
#include "model/dict.h"
#include "texts/tradMenu.h"

#include "framework/shapes/Shapes.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"
#include "support/ListeGenres.h"

#include <QTreeWidget>

using namespace std::chrono_literals;

namespace {

class DialoguesAffichage : public orvtest::ProgrammeTest {
protected:
    static QString valeur(const QString& sql) { return orvtest::valeurProjet(sql); }
    static void cliquer(fw::Control& c, int x = 5, int y = 5)
    {
        orvtest::cliquerSur(c.widget(), QPoint(x, y));
    }
    // A click on the check box of a list row, where the user sees it.
    static void cocher(fw::ListBox& l, int ligne)
    {
        const QRect cellule = l.cellRect(ligne, 0);
        ASSERT_TRUE(cellule.isValid());
        QWidget* v = l.tree()->viewport();
        const QPoint p(cellule.left() + 10, cellule.center().y());
        orvtest::cliquerSur(v, p);
    }
    static QString coches(const fw::ListBox& l)
    {
        QString s;
        for (int r = 0; r < l.ListCount(); ++r) s += l.CellCheck(r, 0) ? '1' : '0';
        return s;
    }
    static QStringList lignes(const std::shared_ptr<fw::Object2D>& o)
    {
        QStringList out;
        if (auto t = std::dynamic_pointer_cast<fw::StringShape>(o)) out << t->Text;
        if (auto g = std::dynamic_pointer_cast<fw::Group2D>(o))
            for (int i = 0; i < g->Count(); ++i) out << lignes(g->Item(i));
        return out;
    }
    static void choisirGenre(WinAddFonction& p, int page)
    {
        const auto rangs = palette::choixGenres();
        for (std::size_t r = 0; r < rangs.size(); ++r)
            if (rangs[r].page == page) orvtest::cliquerLigneParLaFenetre(p.menuFonction1, int(r));
    }
};

TEST_F(DialoguesAffichage, SetTheoryOptionsFromTheFunctionPageChangeWhatTheSymbolShows)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Ensembles.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));

    // A pitch-class set composed in the palette: the function page shows it with its button enabled.
    fw::DragItem outil;
    outil.setRawData("fonction", "1");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 200, 150), 0);
    WinAddFonction& p = WinAddFonction::instance();
    ASSERT_TRUE(p.Visible());
    choisirGenre(p, 10);
    for (int pc : {0, 4, 7}) cliquer(*p.bouton("ST10", pc));
    cliquer(p.FWPushbutton2);
    const int id = g.fonctionSelect;
    ASSERT_GT(id, 0);
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 7);
    InspecteurFonction& page = g.inspecteurFonction;
    EXPECT_TRUE(page.AquaButton41.IsEnabled());
    EXPECT_EQ(g.fonctionGlobaleClic, 32);
    ASSERT_FALSE(lignes(dict::fShape.Value(id)).join('|').contains("ECH"));
    const QImage avant = orvtest::vueDe(g.cPlan);

    // "Propriétés avancées": the new project's switches.
    cliquer(page.AquaButton41);
    ASSERT_TRUE(orvtest::runUntil([] { return WinFctAvance::isOpen() && WinFctAvance::instance().Visible(); }));
    WinFctAvance& w = WinFctAvance::instance();
    EXPECT_TRUE(w.CheckBox2.widget()->isVisibleTo(w.widget()));
    QString coche;
    for (fw::CheckBox* c : w.cases()) coche += c->Value() ? '1' : '0';
    EXPECT_EQ(coche, "10011001");
    EXPECT_EQ(w.CheckBox2.Caption(), "Ensemble de classes de hauteurs (ECH)");

    // The pitch-class set ticked and saved.
    orvtest::cliquerSur(w.CheckBox2.widget(), QPoint(5, 5));
    ASSERT_EQ(orvtest::vueDe(g.cPlan), avant) << "nothing changes before the save";
    cliquer(w.PushButton1);
    ASSERT_TRUE(orvtest::runUntil([] { return !WinFctAvance::isOpen(); }));
    EXPECT_EQ(valeur("select varB from fctAvancees where id=0"), "1");
    EXPECT_TRUE(dict::fFctAvancees[0].boolean(3));
    EXPECT_TRUE(lignes(dict::fShape.Value(id)).contains("ECH : [0,4,7]"));
    EXPECT_TRUE(orvtest::runUntil([&] { return orvtest::vueDe(g.cPlan) != avant; }))
        << "the slide shows the symbol's new line";
}

TEST_F(DialoguesAffichage, ChartSeriesFilterStoresTheLayersLeftTicked)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Graphique.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));

    // A second layer from the layer window.
    fw::MenuHandlers::invoke(QStringLiteral("mCalques"));
    ASSERT_TRUE(WinCalque::isOpen());
    WinCalque& calques = WinCalque::instance();
    const int avant = calques.ListBox1.ListCount();
    calques.AddRemoveButtons1.PushAdd();
    calques.ListBox1.setCell(avant, 2, QStringLiteral("motifs"));
    orvtest::cliquerSur(calques.PushButton1.widget(), QPoint(5, 5));
    ASSERT_EQ(g.inspecteur.ListBox1.ListCount(), avant + 1);
    const QString nouveau = g.inspecteur.ListBox1.Cell(avant, 2);

    // The chart view, the two-axis chart's second series plotting an annotation value.
    fw::ToolItem* vue = g.palette.tbWinGen1.Item(8);
    ASSERT_TRUE(vue && vue->DropDownMenu());
    for (int i = 0; i < vue->DropDownMenu()->Count(); ++i)
        if (vue->DropDownMenu()->Item(i)->Text() == tradMenu::Tanalyse())
            g.palette.tbWinGen1.DropDownMenuAction(*vue, *vue->DropDownMenu()->Item(i));
    ASSERT_EQ(g.PagePanel4.Value(), 1);
    InspecteurPages& page = g.inspecteurPages;
    ASSERT_TRUE(orvtest::choisirDansListe(page.PopupMenu9.combo(), page.PopupMenu9.List(2)));
    ASSERT_TRUE(orvtest::choisirDansListe(page.PopupMenu11.combo(), page.PopupMenu11.List(1)));
    ASSERT_EQ(g.graphiqueProprieteActuel, 3);
    ASSERT_TRUE(orvtest::choisirDansListe(page.PopupMenu10.combo(), page.PopupMenu10.List(0)));
    ASSERT_TRUE(page.AquaButton42.IsEnabled());
    cliquer(page.AquaButton42);
    ASSERT_TRUE(WinGraphAvance::isOpen());
    WinGraphAvance& w = WinGraphAvance::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible() && w.ListBox1.cellRect(0, 0).isValid(); }));
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_TRUE(w.StaticText1.widget()->isVisibleTo(w.widget()));
    EXPECT_FALSE(w.ListBox2.widget()->isVisibleTo(w.widget()));
    ASSERT_EQ(w.ListBox1.ListCount(), avant + 1);
    EXPECT_EQ(w.ListBox1.Cell(avant, 1), "motifs");
    EXPECT_EQ(coches(w.ListBox1), QString(avant + 1, '1')) << "a new series takes every layer";

    // Every layer but the new one unticked by a click, then saved.
    for (int r = 0; r < avant; ++r) cocher(w.ListBox1, r);
    EXPECT_EQ(coches(w.ListBox1), QString(avant, '0') + '1');
    cliquer(w.PushButton1);
    ASSERT_TRUE(orvtest::runUntil([] { return !WinGraphAvance::isOpen(); }));
    EXPECT_EQ(valeur("select optionA from graphiques where id=3"), nouveau);
    EXPECT_EQ(dict::graphiques[3].text(13), nouveau);
    EXPECT_EQ(valeur("select optionA from graphiques where id=2"), "tout");

    // Opened again: the stored filter; for a function value, on the function kinds; a cursor value has none.
    cliquer(page.AquaButton42);
    EXPECT_EQ(coches(WinGraphAvance::instance().ListBox1), QString(avant, '0') + '1');
    cliquer(WinGraphAvance::instance().PushButton2);
    ASSERT_TRUE(orvtest::runUntil([] { return !WinGraphAvance::isOpen(); }));
    ASSERT_TRUE(orvtest::choisirDansListe(page.PopupMenu10.combo(), page.PopupMenu10.List(16)));
    EXPECT_FALSE(page.AquaButton42.IsEnabled());
    ASSERT_TRUE(orvtest::choisirDansListe(page.PopupMenu10.combo(), page.PopupMenu10.List(22)));
    cliquer(page.AquaButton42);
    WinGraphAvance& f = WinGraphAvance::instance();
    EXPECT_EQ(f.PagePanel1.Value(), 1);
    EXPECT_TRUE(f.ListBox2.widget()->isVisibleTo(f.widget()));
    EXPECT_EQ(f.ListBox2.ListCount(), 17);
    f.Close();
    EXPECT_EQ(valeur("select optionA from graphiques where id=3"), nouveau);
}

}  // namespace
