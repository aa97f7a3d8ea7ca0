// The main window's state: the defaults of a fresh window, and a fresh window again after a close.

#include "stores/StoresFixture.h"
#include "mainwindow/WinGen.h"

#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

class WinGenEtat : public orvtest::FenetresDemarreesTest {
protected:
    static void verifierDefauts(const WinGen& w)
    {
        const struct {
            const char* nom;
            int valeur, attendu;
        } entiers[] = {
            {"polygoneEnCours", w.polygoneEnCours, -1},   {"polygoneAngle", w.polygoneAngle, -1},
            {"polygoneNbrPoints", w.polygoneNbrPoints, -1}, {"categorieDrag", w.categorieDrag, -1},
            {"navigationCategorie", w.navigationCategorie, -1}, {"fonctionDepart", w.fonctionDepart, 1},
            {"curseurRapideNiveau", w.curseurRapideNiveau, 1}, {"bezierEnCours", w.bezierEnCours, 0},
            {"bezierNbrPoints", w.bezierNbrPoints, 0},     {"annoSelect", w.annoSelect, 0},
            {"diapo", w.diapo, 0},
        };
        for (const auto& e : entiers) EXPECT_EQ(e.valeur, e.attendu) << e.nom;
        EXPECT_TRUE(w.guidesAff);
        EXPECT_TRUE(w.curseurRapideAlign);
        EXPECT_FALSE(w.recherche);
        EXPECT_TRUE(w.resultatRecherche.isEmpty());
        EXPECT_TRUE(w.polygoneTableX.empty());
        EXPECT_TRUE(w.bezierTableX2Control.empty());
        EXPECT_TRUE(w.DessinMainLibreEnCoursY.empty());
        // The font list is filled with the window: element 0 empty, then the font pop-up's rows.
        ASSERT_EQ(int(w.listePolice.size()), w.inspecteur.PopupMenu2.ListCount() + 1);
        EXPECT_TRUE(w.listePolice[0].isEmpty());
        EXPECT_EQ(w.aDiapoDate.size(), 100u);
        EXPECT_EQ(w.annoSelectPositionNew.size(), 13u);
        // The library page has drawn nothing yet, so nothing of it can be hit.
        EXPECT_TRUE(w.biblioAnnoSelect.empty());
        EXPECT_TRUE(w.biblioCategorieSelect.empty());
        EXPECT_EQ(w.hauteurNotes.size(), 12u);
    }
};

TEST_F(WinGenEtat, AFreshWindowHasTheDefaultsAndAClosedOneLeavesNothingBehind)
{
    WinGen& w = WinGen::instance();
    verifierDefauts(w);
    EXPECT_FALSE(w.Visible()) << "the accessor creates the window hidden";

    w.annoSelect = 12;
    w.polygoneEnCours = 4;
    w.polygoneTableX.push_back(3);
    w.resultatRecherche = "d1,";
    ASSERT_TRUE(w.Close());
    ASSERT_FALSE(WinGen::isOpen());

    verifierDefauts(WinGen::instance());
}

}  // namespace
