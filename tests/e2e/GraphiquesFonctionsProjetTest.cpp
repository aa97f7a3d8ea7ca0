// The structure chart and the formal diagram, end to end: the program starts, a project is made from a tone
// through the start window, its analysis (two parts on level 1 and two variants of one theme) is written into
// the project, which is opened again as a user opens it; on the chart page the structure chart shows the parts'
// boxes in their row and the themes under them, "Nom des parties" names them or not, and the formal diagram
// gives each variant its row until the label style "Texte (A)" merges them into one.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using GraphiquesFonctionsProjet = orvtest::ProgrammeTest;

const QRgb kBleu = qRgb(0, 0, 255), kOrange = qRgb(255, 128, 0), kTheme = qRgb(0, 160, 160),
           kNom = qRgb(0, 120, 0);

// Pixels near colour c in a rectangle of the chart canvas as the window shows it.
int pixels(QRgb c, int x, int y, int w, int h)
{
    return orvtest::pixelsProches(WinGen::instance().cGraphique, c, x, y, w, h);
}

TEST_F(GraphiquesFonctionsProjet, StructureAndFormalDiagramDrawTheProjectsAnalysis)
{
    const auto paquet = scratch() / "Forme.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    const double D = app().dureeMax;
    ASSERT_GT(D, 1.5);
    const struct {
        int id, genre;
        const char *a, *b, *c;
        int niveau;
        double debut, fin;
        QRgb fond;
    } fonctions[] = {
        {1, 1, "Exposition", "", "", 1, 0.0, 1.0, kBleu},
        {2, 1, "Développement", "", "", 1, 1.0, D, kOrange},
        {3, 2, "T a1", "a", "T", 0, 0.25, 0.75, kTheme},
        {4, 2, "T a2", "a", "T", 0, 1.25, 1.75, kTheme},
    };
    for (const auto& f : fonctions) {
        const QString sql = QStringLiteral(
            "insert into fonctions (id,nom,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,debut,fin,x,y,w,h,"
            "diapositive,annotation,couleurT,couleurF,couleurAc,idfonction,sona) values "
            "(%1,'f',%2,'%3','%4','%5',%6,0,%7,%8,100,100,40,40,1,-1,'%9','%10','true',%11,'false')")
                                .arg(f.id).arg(f.genre).arg(QString::fromUtf8(f.a), QString::fromUtf8(f.b),
                                                            QString::fromUtf8(f.c))
                                .arg(f.niveau).arg(fw::Str(f.debut), fw::Str(f.fin))
                                .arg(fw::Color::FromInteger(f.genre == 2 ? kTheme & 0xFFFFFF : kNom & 0xFFFFFF).ToText(),
                                     fw::Color::FromInteger(f.fond & 0xFFFFFF).ToText())
                                .arg(f.genre == 2 ? 19 : 1);
        ASSERT_TRUE(app().dbProjet->SQLExecute(sql)) << app().dbProjet->ErrorMessage().toStdString();
    }
    ASSERT_TRUE(app().dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Forme")));
    WinGen& g = WinGen::instance();
    ASSERT_EQ(dict::fonctionListe.size(), 4u);

    app().menuBar().Child(QStringLiteral("mGraphic"))->choose();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.cGraphique.isShown(); }, 5s));
    InspecteurPages& p = g.inspecteurPages;
    ASSERT_TRUE(orvtest::choisirDansListe(p.PopupMenu9.combo(), p.PopupMenu9.List(3)));
    ASSERT_TRUE(p.CheckBox56.Value()) << "parts named at first";

    // Structure: the level row and the thematic row share the height; x = 20 + t (W - 40) / D.
    const int W = g.cGraphique.Width(), H = g.cGraphique.Height();
    const int rang = fw::toInt((H - 40) / 2.0), theme = fw::toInt((H - 50) / 2.0 + 20);
    const auto x = [&](double t) { return 20 + fw::toInt((W - 40) * t / D); };
    EXPECT_TRUE(orvtest::runUntil([&] { return pixels(kBleu, x(0.5), 25, 10, 10) == 100; }, 5s))
        << "the exposition's box";
    EXPECT_EQ(pixels(kOrange, x(1.5), 25, 10, 10), 100) << "the development's box in the same row";
    EXPECT_EQ(pixels(kTheme, x(0.5) - 5, theme + 5, 10, 10), 100) << "a theme in the row under it";
    EXPECT_EQ(pixels(kTheme, x(1.5) - 5, theme + 5, 10, 10), 100);
    EXPECT_EQ(pixels(kTheme, x(1.0) - 5, theme + 5, 10, 10), 0) << "between the themes";
    const int nomX = x(0) + 5, nomY = fw::toInt(20 + rang * 0.66) - 12;
    EXPECT_GT(pixels(kNom, nomX, nomY, 80, 16), 20) << "the exposition named";
    orvtest::cliquerSur(p.CheckBox56.widget(), QPoint(5, 5));
    ASSERT_FALSE(p.CheckBox56.Value());
    EXPECT_TRUE(orvtest::runUntil([&] { return pixels(kNom, nomX, nomY, 80, 16) == 0; }, 5s)) << "names gone";

    // Formal diagram: a row per variant, the second under the first, x = 80 + t (W - 100) / D.
    ASSERT_TRUE(orvtest::choisirDansListe(p.PopupMenu9.combo(), p.PopupMenu9.List(4)));
    const int h2 = fw::toInt((H - 40) / 2.0);
    const int x2 = 80 + fw::toInt((W - 100) * 1.5 / D);
    EXPECT_TRUE(orvtest::runUntil([&] { return pixels(kTheme, x2 - 5, 20 + h2 + 5, 10, 10) == 100; }, 5s))
        << "the second variant in the second row";
    EXPECT_EQ(pixels(kTheme, x2 - 5, 25, 10, 10), 0);
    EXPECT_EQ(pixels(kBleu, 1, 1, W - 2, H - 2), 0) << "the parts carry no theme";
    // "Texte (A)": both variants are T, one row the whole height.
    ASSERT_TRUE(orvtest::choisirDansListe(g.inspecteur.PopupMenu15.combo(), g.inspecteur.PopupMenu15.List(2)));
    EXPECT_TRUE(orvtest::runUntil([&] { return pixels(kTheme, x2 - 5, 25, 10, 10) == 100; }, 5s))
        << "the variants merged into the first row";
    EXPECT_EQ(pixels(kTheme, 80 + fw::toInt((W - 100) * 0.5 / D) - 5, H - 30, 10, 10), 100);
}

}  // namespace
