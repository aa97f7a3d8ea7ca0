// The chart series filter on an open project: both lists copy the main window's layers and function kinds,
// ticked from the filter of the series the series popup shows ("tout", a comma list matched item by item, or
// nothing); "Enregistrer" writes the ticked ids of the page shown, in the list's order, into the row the chart
// page edits and its record; the opener picks the page by the plotted value; "Annuler", the close box, the
// lock and a refused write change nothing.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "mainwindow/inspector/WinGraphAvance.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

class GraphAvance : public PlanEditionTest {
protected:
    void SetUp() override
    {
        PlanEditionTest::SetUp();
        executer("delete from calques");
        executer("insert into calques (id,nom,visible) values (1,'fond','true'),(2,'analyse','false'),(3,'vide','true')");
        recharger();
        g().updateListeCalque();
        g().inspecteurPages.PopupMenu11.setListIndex(0);
        g().graphiqueProprieteActuel = 2;
    }
    void TearDown() override
    {
        if (WinGraphAvance::isOpen()) WinGraphAvance::instance().Close();
        app().Verouillage = false;
        PlanEditionTest::TearDown();
    }
    // The series row's filter in the table and in its record.
    void filtre(int serie, const QString& texte)
    {
        executer(QStringLiteral("update graphiques set optionA='%1' where id=%2").arg(texte).arg(serie));
        dict::graphiques.ref(serie).setValue(13, fw::Variant(texte));
    }
    QString stocke(int serie) { return valeur(QStringLiteral("select optionA from graphiques where id=%1").arg(serie)); }
    static QString coches(const fw::ListBox& l)
    {
        QString s;
        for (int r = 0; r < l.ListCount(); ++r) s += l.CellCheck(r, 0) ? '1' : '0';
        return s;
    }
    static void cocher(fw::ListBox& l, const QString& motif)
    {
        for (int r = 0; r < l.ListCount(); ++r) l.setCellCheck(r, 0, r < motif.size() && motif[r] == QLatin1Char('1'));
    }
};

TEST_F(GraphAvance, BothListsCopyTheMainListsTickedFromTheSeriesFilter)
{
    const struct {
        const char* filtre;
        int serie;           // index of the series popup
        const char* calques; // ticks of the layers 1, 2, 3
        const char* genres;  // ticks of the 17 kinds: 1 2 12 3 4 5 11 13 14 9 10 24 6 7 17 20 8
    } cas[] = {
        {"tout", 0, "111", "11111111111111111"},
        {"", 0, "000", "00000000000000000"},
        {"2,5", 0, "010", "01000100000000000"},
        {"12", 0, "000", "00100000000000000"},  // 12 is not 1
        {"3", 3, "001", "00010000000000000"},   // read as a kind on the other page
        {"TOUT", 5, "111", "11111111111111111"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.filtre);
        for (int s = 2; s <= 7; ++s) filtre(s, "tout");
        filtre(c.serie + 2, QString::fromLatin1(c.filtre));
        g().inspecteurPages.PopupMenu11.setListIndex(c.serie);
        WinGraphAvance& w = WinGraphAvance::instance();
        EXPECT_EQ(coches(w.ListBox1), c.calques);
        EXPECT_EQ(coches(w.ListBox2), c.genres);
        w.PushButton2.Push();
        ASSERT_FALSE(WinGraphAvance::isOpen());
    }

    WinGraphAvance& w = WinGraphAvance::instance();
    ASSERT_EQ(w.ListBox1.ListCount(), 3);
    EXPECT_EQ(w.ListBox1.Cell(1, 1), "analyse");
    EXPECT_EQ(w.ListBox1.Cell(1, 2), "2");
    EXPECT_TRUE(w.ListBox1.CellCheck(1, 0)) << "the layer's visibility is not copied";
    ASSERT_EQ(w.ListBox2.ListCount(), 17);
    EXPECT_EQ(w.ListBox2.Cell(10, 1), "Théorie des ensembles");
    EXPECT_EQ(w.ListBox2.Cell(10, 2), "10");
    EXPECT_EQ(w.ListBox2.effectiveCellType(0, 0), fw::ListBox::TypeCheckbox);
    EXPECT_EQ(w.StaticText1.Text(), "Inclure les annotations des calques");
    EXPECT_EQ(w.StaticText2.Text(), "Inclure des fonctions");
    EXPECT_EQ(w.Frame(), fw::FrameSheet);
    EXPECT_EQ(w.Width(), 276);
    EXPECT_EQ(w.Height(), 363);
}

TEST_F(GraphAvance, TheOpenerPicksThePageByThePlottedValueAndKeepsItForACursorValue)
{
    const struct {
        int ligne;
        int page;
    } cas[] = {{-1, 0}, {0, 0}, {14, 0}, {22, 1}, {27, 1}, {17, 1}, {3, 0}, {15, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        WinGraphAvance::ouvrirPourAxe(c.ligne);
        ASSERT_TRUE(WinGraphAvance::isOpen());
        EXPECT_TRUE(WinGraphAvance::instance().Visible());
        EXPECT_EQ(WinGraphAvance::instance().PagePanel1.Value(), c.page);
    }
    EXPECT_TRUE(WinGraphAvance::instance().ListBox1.isShown());
    EXPECT_FALSE(WinGraphAvance::instance().ListBox2.isShown());
}

TEST_F(GraphAvance, SavingWritesTheTickedIdsOfThePageShownInListOrderNeverTout)
{
    const struct {
        const char* cas;
        const char* avant;
        int page;
        const char* cocher;  // ticks given to the page's list, nullptr: as filled
        const char* apres;
    } cas[] = {
        {"every layer", "tout", 0, nullptr, "1,2,3"},
        {"unknown id dropped", "2,5", 0, nullptr, "2"},
        {"no layer", "tout", 0, "000", ""},
        {"two kinds", "tout", 1, "10000001000000000", "1,13"},
        {"every kind in list order", "tout", 1, nullptr, "1,2,12,3,4,5,11,13,14,9,10,24,6,7,17,20,8"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        for (int s = 2; s <= 7; ++s) filtre(s, "tout");
        filtre(4, QString::fromLatin1(c.avant));
        g().inspecteurPages.PopupMenu11.setListIndex(2);
        g().graphiqueProprieteActuel = 4;
        const int avant = instantanes();
        WinGraphAvance::ouvrirPourAxe(c.page == 0 ? 0 : 22);
        WinGraphAvance& w = WinGraphAvance::instance();
        fw::ListBox& liste = c.page == 0 ? w.ListBox1 : w.ListBox2;
        if (c.cocher) cocher(liste, QString::fromLatin1(c.cocher));
        // The other page's list is never written.
        cocher(c.page == 0 ? w.ListBox2 : w.ListBox1, QString());
        w.PushButton1.Push();
        EXPECT_FALSE(WinGraphAvance::isOpen());
        EXPECT_EQ(stocke(4), c.apres);
        EXPECT_EQ(dict::graphiques[4].text(13), c.apres);
        EXPECT_EQ(stocke(3), "tout");
        EXPECT_EQ(dict::graphiques[3].text(13), "tout");
        EXPECT_EQ(instantanes(), avant) << "no undo step";
    }

    // Without layers the list is empty and saving stores the empty text.
    executer("delete from calques");
    g().updateListeCalque();
    filtre(2, "tout");
    g().inspecteurPages.PopupMenu11.setListIndex(0);
    g().graphiqueProprieteActuel = 2;
    WinGraphAvance::ouvrirPourAxe(0);
    EXPECT_EQ(WinGraphAvance::instance().ListBox1.ListCount(), 0);
    WinGraphAvance::instance().PushButton1.Push();
    EXPECT_EQ(stocke(2), "");
}

TEST_F(GraphAvance, CancelCloseLockARefusedWriteAndAMissingRowChangeNothing)
{
    const struct {
        const char* cas;
        std::function<void(WinGraphAvance&)> fin;
        bool dit;
    } cas[] = {
        {"Annuler", [](WinGraphAvance& w) { w.PushButton2.Push(); }, false},
        {"close box", [](WinGraphAvance& w) { w.Close(); }, false},
        {"locked", [](WinGraphAvance& w) {
             app().Verouillage = true;
             w.PushButton1.Push();
             app().Verouillage = false;
         }, false},
        {"refused", [this](WinGraphAvance& w) {
             executer("create trigger refus before update on graphiques begin select raise(abort,'plein'); end");
             fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
             w.PushButton1.Push();
             executer("drop trigger refus");
         }, true},
        {"no series row", [this](WinGraphAvance& w) {
             g().graphiqueProprieteActuel = 0;
             w.PushButton1.Push();
             EXPECT_FALSE(dict::graphiques.has(0));
             g().graphiqueProprieteActuel = 2;
         }, false},
    };
    filtre(2, "1,3");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fw::DialogService::reset();
        WinGraphAvance::ouvrirPourAxe(0);
        WinGraphAvance& w = WinGraphAvance::instance();
        cocher(w.ListBox1, "010");
        c.fin(w);
        EXPECT_FALSE(WinGraphAvance::isOpen());
        EXPECT_EQ(stocke(2), "1,3");
        EXPECT_EQ(dict::graphiques[2].text(13), "1,3");
        EXPECT_EQ(fw::DialogService::history().size(), c.dit ? 1u : 0u);
        if (c.dit) {
            // The French headline, the base and the reason.
            EXPECT_TRUE(fw::DialogService::history().front().text.startsWith(tradErreurs::TmodificationNonEnregistree()));
        }
    }
}

}  // namespace
