// The chart page of the inspector in the main window: the chart chooser enables what the chosen chart uses,
// loads its stored settings and names the row the page writes, writing nothing itself; each setting control
// stores its column of that row and the model; the series chooser moves the page to another series; the
// shape chooser takes the cell under the click. No chart setting is an undo step, none is stored while the page
// fills or the project is locked.

#include "app/MenuFixture.h"
#include "support/ControlHost.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/PageGraphiques.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PageGraphiquesTest : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        // Every settings row told apart from the others.
        const char* lignes[] = {
            "update graphiques set couleur='&h102030' where id=1",
            "update graphiques set couleur='&h0000FF', afficher=1, axeY=17, forme=9, trait=0, sensibilite=42 where id=2",
            "update graphiques set couleur='&h00FF00', afficher=1, axeY=3, forme=5, trait=0 where id=5",
            "update graphiques set nom=0, thematique=1 where id=8",
            "update graphiques set axeY=1, transparence=30 where id=9",
        };
        for (const char* l : lignes) db().SQLExecute(QString::fromLatin1(l));
        ASSERT_TRUE(db().Commit());
        dict::suppressionDict();
        dict::chargementDict();
        instantanes = app().historiquePosition;
    }
    WinGen& g() { return WinGen::instance(); }
    InspecteurPages& p() { return g().inspecteurPages; }
    void choisir(int graphique) { p().PopupMenu9.setListIndex(graphique); }
    QString col(int id, const char* c)
    {
        return valeur(QStringLiteral("select %1 from graphiques where id=%2").arg(QLatin1String(c)).arg(id));
    }
    QString table() { return valeur("select group_concat(id||curseur||couleur||transparence||afficher||axeY||forme||trait||nom||thematique||sensibilite, '/') from graphiques"); }
    bool actif(const char* nom)
    {
        fw::Control* c = g().control(QString::fromLatin1(nom));
        if (auto* a = dynamic_cast<AquaButton*>(c)) return a->IsEnabled();
        return c && c->Enabled();
    }
    int instantanes = 0;
};

TEST_F(PageGraphiquesTest, EachChartEnablesWhatItUsesAndTheScrollBarFollowsTheZoom)
{
    struct Cas {
        int graphique;
        std::vector<const char*> actifs;
    };
    const std::vector<const char*> tous = {"zoomGraphique", "ScrollBar2",    "PopupMenu15",   "StaticText134", "SmartColorWell7",
                                           "StaticText139", "SuperSlider14", "PopupMenu11",   "CheckBox54",    "StaticText138",
                                           "PopupMenu10",   "StaticText135", "Canvas111",     "CheckBox55",    "CheckBox56",
                                           "CheckBox23",    "CheckBox57",    "SuperSlider17", "StaticText154"};
    const Cas cas[] = {
        {1, {"zoomGraphique", "StaticText134", "SmartColorWell7", "CheckBox57", "SuperSlider17", "StaticText154"}},
        {2, {"zoomGraphique", "StaticText134", "SmartColorWell7", "PopupMenu11", "CheckBox54", "StaticText138", "PopupMenu10",
             "StaticText135", "Canvas111", "CheckBox55", "CheckBox57", "SuperSlider17", "StaticText154"}},
        {3, {"zoomGraphique", "CheckBox56", "CheckBox23", "CheckBox57"}},
        {4, {"zoomGraphique", "PopupMenu15", "CheckBox57"}},
        {5, {}},
        {6, {"zoomGraphique", "StaticText139", "SuperSlider14", "StaticText138", "PopupMenu10", "CheckBox57"}},
        {0, {}},
    };
    for (int zoom : {1, 2}) {
        g().zoomGraphique.value = zoom;
        for (const Cas& c : cas) {
            choisir(c.graphique);
            for (const char* nom : tous) {
                const bool attendu = std::find_if(c.actifs.begin(), c.actifs.end(), [&](const char* a) {
                                         return std::string_view(a) == nom;
                                     }) != c.actifs.end() ||
                                     (std::string_view(nom) == "ScrollBar2" && zoom > 1 && c.graphique != 0 && c.graphique != 5);
                EXPECT_EQ(actif(nom), attendu) << "chart " << c.graphique << " zoom " << zoom << ": " << nom;
            }
        }
    }
    // The thematic box serves chart 3 without ever being shown.
    choisir(3);
    EXPECT_FALSE(g().inspecteur.CheckBox23.Visible());
}

TEST_F(PageGraphiquesTest, ChoosingAChartLoadsItsRowAndWritesNothing)
{
    const QString avant = table();
    choisir(1);
    EXPECT_EQ(p().SmartColorWell7.getColor(), fw::Color(0x10, 0x20, 0x30));
    EXPECT_EQ(g().graphiqueProprieteActuel, 1);
    EXPECT_FALSE(p().AquaButton42.IsEnabled());

    choisir(2);
    EXPECT_EQ(p().SmartColorWell7.getColor(), fw::Color(0, 0, 255));
    EXPECT_EQ(p().PopupMenu11.ListIndex(), 0);
    EXPECT_TRUE(p().CheckBox54.Value());
    EXPECT_EQ(p().PopupMenu10.ListCount(), 28);
    EXPECT_EQ(p().PopupMenu10.ListIndex(), 17);
    EXPECT_EQ(p().Canvas111.choix, 9);
    EXPECT_FALSE(p().CheckBox55.Value());
    EXPECT_EQ(p().SuperSlider17.value, 42);
    EXPECT_EQ(g().graphiqueProprieteActuel, 2);
    // "Curseur : largeur": no advanced options for cursors.
    EXPECT_FALSE(p().AquaButton42.IsEnabled());

    choisir(3);
    EXPECT_FALSE(p().CheckBox56.Value());
    EXPECT_TRUE(g().inspecteur.CheckBox23.Value());
    EXPECT_EQ(g().graphiqueProprieteActuel, 8);

    choisir(6);
    EXPECT_EQ(p().PopupMenu10.ListCount(), 4);
    EXPECT_EQ(p().PopupMenu10.Text(), "Type");
    EXPECT_EQ(p().SuperSlider14.value, 30);
    EXPECT_EQ(g().graphiqueProprieteActuel, 9);
    EXPECT_TRUE(p().AquaButton42.IsEnabled());

    // Charts without a row keep the one chosen before.
    for (int k : {4, 5, 0}) {
        choisir(k);
        EXPECT_EQ(g().graphiqueProprieteActuel, 9) << k;
    }
    // Back on the two-axis chart, its 28 values again.
    choisir(2);
    EXPECT_EQ(p().PopupMenu10.ListCount(), 28);
    EXPECT_EQ(p().PopupMenu10.ListIndex(), 17);

    EXPECT_EQ(table(), avant);
    EXPECT_EQ(app().historiquePosition, instantanes);
    EXPECT_FALSE(g().affBlock);
}

TEST_F(PageGraphiquesTest, ASyntheticViewOnItsFirstValueLeavesTheAdvancedOptionsOff)
{
    db().SQLExecute(QStringLiteral("update graphiques set axeY=0 where id=9"));
    ASSERT_TRUE(db().Commit());
    choisir(6);
    EXPECT_EQ(p().PopupMenu10.ListIndex(), 0);
    EXPECT_FALSE(p().AquaButton42.IsEnabled());
}

TEST_F(PageGraphiquesTest, EachSettingStoresItsColumnOfTheChosenRowAndTheModel)
{
    choisir(2);
    struct Cas {
        const char* nom;
        std::function<void()> changer;
        const char* colonne;
        int cle;
        QString attendu;    // the column's text in the table
        fw::Variant modele;  // the model key's new value; nil: the model keeps no copy
    };
    const Cas cas[] = {
        {"couleur", [&] { p().SmartColorWell7.setColor(fw::Color(1, 2, 3)); }, "couleur", 3, "&h010203", fw::Variant(fw::Color(1, 2, 3))},
        {"afficher", [&] { p().CheckBox54.setValue(false); }, "afficher", 6, "0", fw::Variant(false)},
        {"axeY", [&] { p().PopupMenu10.setListIndex(24); }, "axeY", 7, "24", fw::Variant(24)},
        {"trait", [&] { p().CheckBox55.setValue(true); }, "trait", 9, "1", fw::Variant(true)},
        {"curseur", [&] { p().CheckBox57.setValue(false); }, "curseur", 2, "0", fw::Variant()},
        {"sensibilite", [&] { p().SuperSlider17.SetValue(7); }, "sensibilite", 12, "7", fw::Variant(7)},
    };
    for (const Cas& c : cas) {
        const fw::Variant avant = dict::graphiques[2][c.cle];
        c.changer();
        EXPECT_EQ(col(2, c.colonne), c.attendu) << c.nom;
        const fw::Variant& apres = dict::graphiques[2][c.cle];
        if (c.modele.IsNull()) EXPECT_EQ(apres.StringValue(), avant.StringValue()) << c.nom;
        else EXPECT_TRUE(apres == c.modele) << c.nom << ": " << apres.StringValue().toStdString();
    }
    EXPECT_TRUE(p().AquaButton42.IsEnabled());  // "Fonction : type"

    choisir(3);
    p().CheckBox56.setValue(true);
    EXPECT_EQ(col(8, "nom"), "1");
    choisir(6);
    p().SuperSlider14.SetValue(90);
    p().SuperSlider14.SetValue(89);
    EXPECT_EQ(col(9, "transparence"), "89");
    EXPECT_EQ(dict::graphiques[9].integer(4), 89);
    // The formal diagram has no row: its cursor box writes the row of the chart chosen before.
    choisir(4);
    p().CheckBox57.setValue(true);
    EXPECT_EQ(col(9, "curseur"), "1");
    EXPECT_EQ(app().historiquePosition, instantanes);
}

TEST_F(PageGraphiquesTest, TheSeriesChooserMovesThePageToAnotherSeries)
{
    choisir(2);
    p().PopupMenu11.setListIndex(3);  // "Graphique 4"
    EXPECT_EQ(g().graphiqueProprieteActuel, 5);
    EXPECT_EQ(p().SmartColorWell7.getColor(), fw::Color(0, 255, 0));
    EXPECT_EQ(p().PopupMenu10.ListIndex(), 3);
    EXPECT_EQ(p().Canvas111.choix, 5);
    EXPECT_FALSE(p().CheckBox55.Value());
    EXPECT_EQ(p().SuperSlider17.value, 42);  // not part of a series' load
    EXPECT_EQ(col(5, "axeY"), "3");           // loading wrote nothing
    p().CheckBox55.setValue(true);
    EXPECT_EQ(col(5, "trait"), "1");
    EXPECT_EQ(col(2, "trait"), "0");

    // Another chart and back: the first series again.
    choisir(3);
    choisir(2);
    EXPECT_EQ(p().PopupMenu11.ListIndex(), 0);
    EXPECT_EQ(g().graphiqueProprieteActuel, 2);
    EXPECT_EQ(p().Canvas111.choix, 9);
    EXPECT_EQ(p().SmartColorWell7.getColor(), fw::Color(0, 0, 255));
}

TEST_F(PageGraphiquesTest, TheShapeChooserTakesTheCellUnderTheClick)
{
    const struct {
        int x, y, n;
    } cellules[] = {{0, 0, 1}, {19, 19, 1}, {20, 0, 2}, {119, 19, 6}, {0, 20, 7}, {119, 39, 12}, {45, 30, 9}, {125, 5, 7}, {125, 30, 13}};
    for (const auto& c : cellules) EXPECT_EQ(pageGraphiques::formeSousClic(c.x, c.y), c.n) << c.x << "," << c.y;

    choisir(2);
    gen::setPagePanel1(17);
    QWidget* w = p().Canvas111.widget();
    ASSERT_TRUE(w);
    orvtest::sendMouse(w, QEvent::MouseButtonPress, 45, 30);
    orvtest::sendMouse(w, QEvent::MouseButtonRelease, 45, 30);
    EXPECT_EQ(p().Canvas111.choix, 9);
    EXPECT_EQ(col(2, "forme"), "9");
    // Below the sixth cell of the second row: nothing chosen, the shape stored again all the same.
    db().SQLExecute(QStringLiteral("update graphiques set forme=4 where id=2"));
    ASSERT_TRUE(db().Commit());
    orvtest::sendMouse(w, QEvent::MouseButtonPress, 125, 30);
    orvtest::sendMouse(w, QEvent::MouseButtonRelease, 125, 30);
    EXPECT_EQ(p().Canvas111.choix, 9);
    EXPECT_EQ(col(2, "forme"), "9");
    EXPECT_EQ(dict::graphiques[2].integer(8), 9);
}

TEST_F(PageGraphiquesTest, NothingIsStoredWhileThePageFillsOrTheProjectIsLocked)
{
    choisir(2);
    const QString avant = table();
    g().affBlock = true;
    p().CheckBox54.setValue(false);
    p().SuperSlider17.SetValue(60);
    p().PopupMenu10.setListIndex(16);
    g().affBlock = false;
    EXPECT_EQ(table(), avant);
    EXPECT_TRUE(dict::graphiques[2].boolean(6));
    // The advanced options follow the Y value even then.
    EXPECT_FALSE(p().AquaButton42.IsEnabled());

    app().Verouillage = true;
    ASSERT_TRUE(app().editionVerrouillee());
    p().CheckBox55.setValue(true);
    p().SmartColorWell7.setColor(fw::Color(9, 9, 9));
    EXPECT_EQ(table(), avant);
}

}  // namespace
