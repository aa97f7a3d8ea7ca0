// Reopening stored functions in the palette: one function of every kind, each reopened after a function of
// another kind and confirmed unchanged, keeps its row; on the sonogram the palette takes the sonogram box.

#include "app/MenuFixture.h"

#include "functions/OperationsFonctions.h"
#include "functions/palette/WinAddFonction.h"

namespace {

class ReouvertureFonction : public orvtest::MenuProjetTest {
protected:
    WinAddFonction& p() { return WinAddFonction::instance(); }
    QString ligne(int id)
    {
        auto rs = db().SQLSelect(QStringLiteral("select * from fonctions where id=%1").arg(id));
        QString t;
        for (int i = 1; rs && !rs->EOF_() && i <= rs->FieldCount(); ++i) t += rs->IdxField(i).StringValue() + '|';
        return t;
    }
    int stocker(fonctions::ValeursFonction v)
    {
        v.type = 1;
        v.x = 40;
        v.y = 30;
        return fonctions::AddFonction(v);
    }
};

TEST_F(ReouvertureFonction, EveryKindReopenedAfterAnotherAndConfirmedKeepsItsRow)
{
    using fonctions::ValeursFonction;
    // One function per kind as the palette stores it, each with choices another kind's page would not give.
    const ValeursFonction stockees[] = {
        {.fonction = 1, .valeurA = "Intro", .valeurD = 10, .idfonction = 10, .recherche = "Intro"},
        {.fonction = 2, .valeurA = "A a", .valeurB = "a", .valeurC = "A", .valeurE = 0, .idfonction = 19, .recherche = "A a"},
        {.fonction = 2, .valeurA = "B b3", .valeurB = "b", .valeurC = "B", .valeurE = 3, .idfonction = 19, .recherche = "B b3"},
        {.fonction = 3, .valeurD = 5, .idfonction = 20},
        {.fonction = 4, .valeurA = "-1,0,-1,2,-1,1,-1,-1", .idfonction = 21},
        {.fonction = 5, .valeurD = 4, .valeurE = 0, .valeurF = 0, .valeurK = 1, .valeurJ = 1, .valeurL = -1, .idfonction = 22},
        {.fonction = 6, .valeurD = 7, .idfonction = 23},
        {.fonction = 7, .valeurD = 2, .idfonction = 24},
        {.fonction = 8, .valeurD = 11, .idfonction = 28},
        {.fonction = 9, .valeurD = 1, .valeurE = -1, .valeurF = 11, .idfonction = 31},
        {.fonction = 10, .valeurA = "maj", .valeurC = "0,4,7", .idfonction = 32},
        {.fonction = 11, .valeurD = 6, .idfonction = 33},
        {.fonction = 12, .valeurD = -1, .valeurE = 4, .idfonction = 34},
        {.fonction = 13, .valeurD = 8, .idfonction = 35},
        {.fonction = 14, .valeurD = 2, .idfonction = 36},
        {.fonction = 17, .valeurD = 3, .valeurE = 5, .idfonction = 37},
        {.fonction = 20, .valeurD = 9, .idfonction = 38},
        {.fonction = 24, .valeurD = -1, .idfonction = 40},
        {.fonction = 25, .valeurA = "1,0,3,0,0,0,0,0,0,0,0,0,0,2", .idfonction = 41},
    };
    WinGen& w = WinGen::instance();
    std::vector<int> ids;
    // Stored through the palette itself, so the rows hold what its composition writes.
    for (const ValeursFonction& v : stockees) {
        w.fonctionSelect = stocker(v);
        w.affFonction(false);
        p().ajout();
        ids.push_back(w.fonctionSelect);
    }
    std::vector<QString> avant;
    for (int id : ids) avant.push_back(ligne(id));
    // Each reopened after the one before it (another kind), and after the last: a stale palette every time.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int precedent = ids[(k + ids.size() - 1) % ids.size()];
        w.fonctionSelect = precedent;
        w.affFonction(false);
        w.fonctionSelect = ids[k];
        w.affFonction(false);
        ASSERT_TRUE(p().Visible());
        p().ajout();
        EXPECT_EQ(ligne(ids[k]), avant[k]) << "kind " << stockees[k].fonction << ", after kind "
                                           << stockees[(k + ids.size() - 1) % ids.size()].fonction;
    }
}

TEST_F(ReouvertureFonction, TheBoxStaysWhereItStandsOnTheSlideAndTheSonogram)
{
    WinGen& w = WinGen::instance();
    w.fonctionSelect = stocker({.fonction = 13, .valeurD = 2, .idfonction = 35});
    executer(QStringLiteral("update fonctions set x=210,y=95,xS=500,yS=320 where id=%1").arg(w.fonctionSelect));
    w.affFonction(false);
    EXPECT_EQ(p().coordonnees[0], 210);
    EXPECT_EQ(p().coordonnees[1], 95);
    app().sonnaAffichage = true;
    w.affFonction(false);
    EXPECT_EQ(p().coordonnees[0], 500);
    EXPECT_EQ(p().coordonnees[1], 320);
    app().sonnaAffichage = false;
    w.affFonction(false);
    p().ajout();
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y||','||(x2-x)||','||(y2-y)||','||(w)||','||(h) from fonctions "
                                    "where id=%1").arg(w.fonctionSelect)).section(',', 0, 1),
              "210,95");
    EXPECT_EQ(valeur(QStringLiteral("select (x2-x)=w and (y2-y)=h from fonctions where id=%1").arg(w.fonctionSelect)), "1");
}

}  // namespace
