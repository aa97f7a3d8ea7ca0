// The statistics window end to end: the program starts as main starts it, a project is made from a tone, three
// markers are written into it and it is opened again as a user opens it. The display menu's "Statistiques"
// opens the window; markers and their date are chosen in its popups, the add half computes the mean of the
// three dates into a new row, a second row sums the slides' lengths; a click on the first row and on the
// remove half takes it away, the other row moves up into the white stripe, and the last remove disables the
// remove half. The same command while the window is open brings it forward with its row.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinStat.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/ui/Menu.h"

#include <QComboBox>
#include <QImage>
#include <QTreeWidget>

#include <cmath>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using StatistiquesProjet = orvtest::ProgrammeTest;

void cliquer(QWidget* w, int x, int y)
{
    orvtest::cliquerSur(w, QPoint(x, y));
}

// The user's choice of a popup's row: the list opened by a click, the row clicked.
void choisir(fw::PopupMenu& p, const QString& texte)
{
    ASSERT_TRUE(orvtest::choisirDansListe(p.combo(), texte)) << texte.toStdString();
}

// The colour the list shows beside a row's result.
QColor fond(fw::ListBox& l, int ligne)
{
    const QImage vue = l.tree()->viewport()->grab().toImage();
    const QRect r = l.cellRect(ligne, 1);
    return vue.pixelColor(r.right() - 2, r.center().y());
}

TEST_F(StatistiquesProjet, TheDisplayMenuOpensTheWindowWhoseButtonsAddAndRemoveResults)
{
    const auto paquet = scratch() / "Statistiques.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    for (const auto& [id, date] : {std::pair{1, 0.25}, {2, 0.5}, {3, 1.5}}) {
        const QString sql = QStringLiteral("insert into marqueurs (id,nom,date,couleur,type,visible) "
                                           "values (%1,'m',%2,'&h000000',1,'true')")
                                .arg(id)
                                .arg(fw::Str(date));
        ASSERT_TRUE(app().dbProjet->SQLExecute(sql)) << app().dbProjet->ErrorMessage().toStdString();
    }
    ASSERT_TRUE(app().dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Statistiques")));
    ASSERT_EQ(dict::marqueurListe.size(), 3u);

    fw::MenuItem* commande = app().menuBar().Child(QStringLiteral("mStatistiques"));
    ASSERT_NE(commande, nullptr);
    EXPECT_EQ(commande->Text(), "Statistiques");
    ASSERT_TRUE(commande->Enabled());
    commande->choose();
    ASSERT_TRUE(WinStat::isOpen());
    WinStat& w = WinStat::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    EXPECT_EQ(w.Left(), (1280 - 434) / 2);
    EXPECT_EQ(w.PopupMenu2.combo()->currentText(), "Position X");

    ASSERT_NO_FATAL_FAILURE(choisir(w.PopupMenu1, "Marqueurs"));
    EXPECT_EQ(w.PopupMenu2.combo()->count(), 2);
    ASSERT_NO_FATAL_FAILURE(choisir(w.PopupMenu2, "Date"));
    ASSERT_NO_FATAL_FAILURE(choisir(w.PopupMenu3, "Moyenne"));
    QWidget* boutons = w.AddRemoveButtons1.widget();
    cliquer(boutons, 10, 10);
    ASSERT_EQ(w.ListBox1.ListCount(), 1);
    EXPECT_EQ(w.ListBox1.Cell(0, 0), "Marqueurs - Date - Moyenne");
    EXPECT_EQ(w.ListBox1.Cell(0, 1), "0.75");
    EXPECT_TRUE(w.AddRemoveButtons1.RemoveEnabled());

    ASSERT_NO_FATAL_FAILURE(choisir(w.PopupMenu1, "Diapositives"));
    ASSERT_NO_FATAL_FAILURE(choisir(w.PopupMenu2, "Durée"));
    ASSERT_NO_FATAL_FAILURE(choisir(w.PopupMenu3, "Somme"));
    cliquer(boutons, 10, 10);
    ASSERT_EQ(w.ListBox1.ListCount(), 2);
    EXPECT_EQ(w.ListBox1.Cell(1, 0), "Diapositives - Durée - Somme");
    EXPECT_EQ(w.ListBox1.Cell(1, 1), fw::Str(std::round(app().dureeMax * 1000) / 1000));
    EXPECT_EQ(fond(w.ListBox1, 1), QColor(229, 229, 229));

    // The command again: the same window, its rows kept.
    commande->choose();
    EXPECT_EQ(&WinStat::instance(), &w);
    EXPECT_EQ(w.ListBox1.ListCount(), 2);

    const QRect premiere = w.ListBox1.cellRect(0, 0);
    cliquer(w.ListBox1.tree()->viewport(), premiere.center().x(), premiere.center().y());
    ASSERT_EQ(w.ListBox1.ListIndex(), 0);
    cliquer(boutons, 30, 10);
    ASSERT_EQ(w.ListBox1.ListCount(), 1);
    EXPECT_EQ(w.ListBox1.Cell(0, 0), "Diapositives - Durée - Somme");
    EXPECT_EQ(fond(w.ListBox1, 0), QColor(255, 255, 255));
    EXPECT_TRUE(w.AddRemoveButtons1.RemoveEnabled());

    const QRect seule = w.ListBox1.cellRect(0, 0);
    cliquer(w.ListBox1.tree()->viewport(), seule.center().x(), seule.center().y());
    cliquer(boutons, 30, 10);
    EXPECT_EQ(w.ListBox1.ListCount(), 0);
    EXPECT_FALSE(w.AddRemoveButtons1.RemoveEnabled());
    EXPECT_TRUE(w.AddRemoveButtons1.AddEnabled());
}

}  // namespace
