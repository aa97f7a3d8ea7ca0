// The statistics window on a small project: what a new window shows and where, its size limits, a change of
// source, rows added and removed with their stripes and the remove half's state, and the statistics command
// that brings the open window forward unchanged or builds a new one after a close.

#include "app/MenuFixture.h"

#include "app/StartupHooks.h"
#include "dialogs/WinStat.h"

#include "framework/graphics/Graphics.h"

#include <QImage>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Fixture that swaps the project's slide and marker tables for three known slides, so every
// expected statistic can be worked out by hand. Tests reach the window through the menu command
// with ouvrir(), drive its controls directly, then read back texts, sizes and painted pixels.
class Statistiques : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        // The last slide has no successor, so its length runs to this total: 60 - 25 = 35, after
        // 10 - 0 = 10 and 25 - 10 = 15.
        app().dureeMax = 60;
        // The list is emptied first so that only the three ids pushed below are counted.
        dict::diapoListe.clear();
        for (const auto& [id, debut, x] : {std::tuple{1, 0.0, 10}, {2, 10.0, 20}, {3, 25.0, 60}}) {
            // Column 6 holds the start in seconds and column 7 the X position; the sums and means
            // expected further down rest on these two.
            dict::dProprietes.fresh(id).setValue(6, debut);
            dict::dProprietes.ref(id).setValue(7, x);
            dict::diapoListe.push_back(id);
        }
        // Having no marker is deliberate: it gives the case of a statistic over an empty set.
        dict::marqueurListe.clear();
    }
    void TearDown() override
    {
        // isOpen() is asked first because instance() builds a window when there is none.
        if (WinStat::isOpen()) WinStat::instance().Close();
        // The simulated screen size outlives the window, so it is cleared here for the tests that
        // follow.
        StartupHooks::simulerTailleEcran(std::nullopt);
        MenuProjetTest::TearDown();
    }
    WinStat& ouvrir()
    {
        EXPECT_FALSE(choisir("mStatistiques"));
        EXPECT_TRUE(WinStat::isOpen());
        return WinStat::instance();
    }
    static QStringList items(const fw::PopupMenu& p)
    {
        QStringList s;
        for (int i = 0; i < p.ListCount(); ++i) s << p.List(i);
        return s;
    }
    static QStringList lignes(const fw::ListBox& l)
    {
        QStringList s;
        for (int r = 0; r < l.ListCount(); ++r) s << l.Cell(r, 0) + " = " + l.Cell(r, 1);
        return s;
    }
    // The background the list paints under a row, right of its text.
    static QColor fond(WinStat& w, int ligne)
    {
        // The viewport is rendered over black, which is neither stripe colour, so an unpainted
        // spot cannot pass for a stripe.
        QWidget* v = w.ListBox1.tree()->viewport();
        QImage img(v->size(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        v->render(&img);
        // Under the last row, where the empty rows' stripes go.
        const int derniere = std::min(ligne, w.ListBox1.ListCount() - 1);
        // Past the last row there is no cell to ask for, so the point is shifted by whole row
        // heights: with 6 rows, row 7 is read two heights below row 5. The list must hold at least
        // one row.
        const QRect r = w.ListBox1.cellRect(derniere, 1);
        return img.pixelColor(r.right() - 2, r.center().y() + (ligne - derniere) * r.height());
    }
};

TEST_F(Statistiques, ANewWindowShowsTheSlideFieldsAndAnEmptyListCentredOnTheMainScreen)
{
    // On a 1024 x 768 screen, a 434 x 271 window is centred at (1024 - 434) / 2 = 295 and (768 -
    // 271) / 2 = 248.5, kept as 248.
    StartupHooks::simulerTailleEcran(QSize(1024, 768));
    WinStat& w = ouvrir();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Title(), "Statistiques");
    EXPECT_EQ(w.Frame(), fw::FrameFloating);
    EXPECT_EQ(w.Width(), 434);
    EXPECT_EQ(w.Height(), 271);
    EXPECT_EQ(w.Left(), 295);
    EXPECT_EQ(w.Top(), 248);
    EXPECT_EQ(items(w.PopupMenu1),
              (QStringList{"Diapositives", "Curseurs", "Annotations", "Fonctions musicales", "Marqueurs"}));
    EXPECT_EQ(items(w.PopupMenu2),
              (QStringList{"Position X", "Position Y", "Date de début", "Date de fin", "Durée"}));
    EXPECT_EQ(items(w.PopupMenu3).size(), 8);
    EXPECT_EQ(w.PopupMenu1.Text(), "Diapositives");
    EXPECT_EQ(w.PopupMenu2.Text(), "Position X");
    EXPECT_EQ(w.PopupMenu3.Text(), "Ecart type");
    EXPECT_EQ(w.StaticText1.Text(), "Source");
    EXPECT_EQ(w.StaticText2.Text(), "Données");
    EXPECT_EQ(w.StaticText3.Text(), "Opération");
    EXPECT_EQ(w.ListBox1.ListCount(), 0);
    EXPECT_EQ(w.ListBox1.ColumnCount(), 3);
    EXPECT_EQ(w.ListBox1.ColumnWidth(1), 120);
    // The third column exists but has no width, so the user sees only the label and its value.
    EXPECT_EQ(w.ListBox1.ColumnWidth(2), 0);
    EXPECT_TRUE(w.AddRemoveButtons1.AddEnabled());
    EXPECT_FALSE(w.AddRemoveButtons1.RemoveEnabled());
    EXPECT_TRUE(w.Valeur.empty());
}

TEST_F(Statistiques, OnlyTheListFollowsTheHeightBetweenItsLimits)
{
    WinStat& w = ouvrir();
    // Requested size, then the size obtained and the list's height. Width stays at 434 and height
    // is held between 271 and 650; the list always gets the height less 64, as in 400 - 64 = 336.
    const struct {
        int largeur, hauteur;
        int largeurVue, hauteurVue, hauteurListe;
    } cas[] = {{434, 400, 434, 400, 336}, {600, 700, 434, 650, 586}, {200, 100, 434, 271, 207}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.hauteur);
        w.setSize(c.largeur, c.hauteur);
        EXPECT_EQ(w.Width(), c.largeurVue);
        EXPECT_EQ(w.Height(), c.hauteurVue);
        EXPECT_EQ(w.ListBox1.Top(), 55);
        EXPECT_EQ(w.ListBox1.Width(), 434);
        EXPECT_EQ(w.ListBox1.Height(), c.hauteurListe);
        EXPECT_EQ(w.AddRemoveButtons1.Left(), 380);
        EXPECT_EQ(w.AddRemoveButtons1.Top(), 27);
        EXPECT_EQ(w.PopupMenu3.Top(), 28);
        EXPECT_EQ(w.StaticText1.Top(), 4);
    }
}

TEST_F(Statistiques, ASourceChosenListsItsFieldsFromTheFirstAndKeepsTheRest)
{
    WinStat& w = ouvrir();
    w.PopupMenu3.setListIndex(6);
    w.AddRemoveButtons1_Add();
    // A copy, not a reference, so the comparison at the end would notice a change made by the
    // source menu.
    const std::vector<double> gardees = w.Valeur;
    w.PopupMenu1.setListIndex(4);
    EXPECT_EQ(items(w.PopupMenu2), (QStringList{"Type", "Date"}));
    EXPECT_EQ(w.PopupMenu2.ListIndex(), 0);
    // Moves off the first field, to an index the next source also has; otherwise a kept selection
    // would look the same as a reset one.
    w.PopupMenu2.setListIndex(1);
    w.PopupMenu1.setListIndex(1);
    EXPECT_EQ(w.PopupMenu2.Text(), "Position X") << "the field chosen before is not kept";
    EXPECT_EQ(w.PopupMenu2.ListCount(), 6);
    w.PopupMenu1.setListIndex(2);
    EXPECT_EQ(w.PopupMenu2.ListCount(), 13);
    w.PopupMenu1.setListIndex(3);
    EXPECT_EQ(w.PopupMenu2.ListCount(), 10);
    EXPECT_EQ(w.PopupMenu3.Text(), "Somme");
    EXPECT_EQ(w.ListBox1.ListCount(), 1);
    EXPECT_EQ(w.Valeur, gardees);
}

TEST_F(Statistiques, RowsAddedAndRemovedKeepTheirStripesAndTheRemoveHalfFollowsTheCount)
{
    WinStat& w = ouvrir();
    // The source has to be set before the field, because choosing a source puts the field menu
    // back on its first entry.
    const auto ajouter = [&](int source, int champ, int op) {
        w.PopupMenu1.setListIndex(source);
        w.PopupMenu2.setListIndex(champ);
        w.PopupMenu3.setListIndex(op);
        w.AddRemoveButtons1.PushAdd();
    };
    ajouter(0, 4, 6);  // slide lengths 10, 15, 35
    EXPECT_TRUE(w.AddRemoveButtons1.RemoveEnabled());
    ajouter(0, 0, 4);  // mean of 10, 20, 60
    // The same request twice gives two rows; duplicates are not merged.
    ajouter(0, 0, 4);
    // Over no values the minimum is an empty text, whereas the sum on the next line is 0.
    ajouter(4, 1, 3);  // no marker: no minimum
    ajouter(4, 1, 6);
    // The divisor is the count, not the count less one: mean 11.667, squared deviations adding up
    // to 316.67, and the root of 316.67 / 3 is 10.274.
    ajouter(0, 2, 0);  // standard deviation of 0, 10, 25
    EXPECT_EQ(lignes(w.ListBox1), (QStringList{"Diapositives - Durée - Somme = 60",
                                               "Diapositives - Position X - Moyenne = 30",
                                               "Diapositives - Position X - Moyenne = 30",
                                               "Marqueurs - Date - Min = ", "Marqueurs - Date - Somme = 0",
                                               "Diapositives - Date de début - Ecart type = 10.274"}));
    EXPECT_EQ(w.ListBox1.ListIndex(), -1) << "an add selects nothing";
    // Eight rows are read though the list holds six: the stripes must carry on through the empty
    // area below.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(fond(w, r), r % 2 ? QColor(229, 229, 229) : QColor(255, 255, 255)) << r;

    // No row selected: nothing goes, the remove half stays.
    w.AddRemoveButtons1.PushRemove();
    EXPECT_EQ(w.ListBox1.ListCount(), 6);
    EXPECT_TRUE(w.AddRemoveButtons1.RemoveEnabled());
    w.ListBox1.setListIndex(1);
    w.AddRemoveButtons1.PushRemove();
    EXPECT_EQ(w.ListBox1.ListCount(), 5);
    // With row 1 gone, the marker sum moves from row 4 to row 3, so its stripe must turn from
    // white to grey.
    EXPECT_EQ(w.ListBox1.Cell(3, 0), "Marqueurs - Date - Somme");
    // Clears the selection first, so that a highlight is not read in place of the stripe.
    w.ListBox1.setListIndex(-1);
    EXPECT_EQ(fond(w, 3), QColor(229, 229, 229)) << "a row moved up takes its new row's stripe";
    EXPECT_EQ(fond(w, 2), QColor(255, 255, 255));
    while (w.ListBox1.ListCount() > 0) {
        EXPECT_TRUE(w.AddRemoveButtons1.RemoveEnabled());
        w.ListBox1.setListIndex(0);
        w.AddRemoveButtons1.PushRemove();
    }
    EXPECT_FALSE(w.AddRemoveButtons1.RemoveEnabled());
    EXPECT_TRUE(w.AddRemoveButtons1.AddEnabled());
}

TEST_F(Statistiques, TheCommandBringsTheOpenWindowForwardAndBuildsANewOneAfterAClose)
{
    WinStat& w = ouvrir();
    w.PopupMenu1.setListIndex(2);
    w.PopupMenu3.setListIndex(6);
    w.AddRemoveButtons1.PushAdd();
    // Comparing addresses proves the command returned the very same window, not a lookalike with
    // equal contents.
    EXPECT_EQ(&ouvrir(), &w);
    EXPECT_EQ(w.ListBox1.ListCount(), 1);
    EXPECT_EQ(w.PopupMenu1.ListIndex(), 2);

    // The project goes: the window keeps its row.
    WinGen::instance().Close();
    // Closing completes through the event loop, so the test waits before looking at what remains.
    ASSERT_TRUE(orvtest::runUntil([] { return !WinGen::isOpen(); }));
    ASSERT_TRUE(WinStat::isOpen());
    // The field reads Position X because choosing the annotations source selected its first entry.
    EXPECT_EQ(WinStat::instance().ListBox1.Cell(0, 0), "Annotations - Position X - Somme");

    w.Close();
    // Until isOpen() turns false, instance() could still hand back the old window; after this wait
    // only n is used, no longer w.
    ASSERT_TRUE(orvtest::runUntil([] { return !WinStat::isOpen(); }));
    WinStat& n = WinStat::instance();
    EXPECT_EQ(n.ListBox1.ListCount(), 0);
    EXPECT_EQ(n.PopupMenu1.Text(), "Diapositives");
    EXPECT_EQ(n.PopupMenu2.Text(), "Position X");
    // Five fields, those of the slides, and not the thirteen of the annotations source left
    // selected in the closed window.
    EXPECT_EQ(n.PopupMenu2.ListCount(), 5);
    EXPECT_EQ(n.PopupMenu3.Text(), "Ecart type");
    EXPECT_FALSE(n.AddRemoveButtons1.RemoveEnabled());
}

}  // namespace
