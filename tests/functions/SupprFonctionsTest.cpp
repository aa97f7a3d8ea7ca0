// A function deleted with the links to it: its row, the annotation rows that name it in whatever table, the
// model, the selection and the undo step; the function of an annotation removed from its inspector page.

#include "app/MenuFixture.h"
#include "texts/tradErreurs.h"

#include "functions/SupprFonctions.h"

#include "model/dict.h"

#include "framework/ui/Dialogs.h"

namespace {

class SupprFonctions : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        // Function 5 labels annotation 9 of slide 1; function 6 labels the sonogram's annotation 11.
        executer("insert into fonctions (id,fonction,debut,fin,diapositive,annotation) values (5,13,1,4,1,9)");
        executer("insert into fonctions (id,fonction,debut,fin,diapositive,annotation) values (6,13,2,6,1,11)");
        executer("insert into d1 (id,nom,type,fonction) values (9,'r','rectangle',5)");
        executer("insert into sonagramme (id,nom,type,fonction) values (11,'s','rectangle',6)");
        recharger();
        app().addHistorique();
    }
    void recharger()
    {
        dict::suppressionDict();
        dict::chargementDict();
        dict::listeFonctions(1);
    }
    static bool liste(int id)
    {
        return std::find(dict::fonctionListe.begin(), dict::fonctionListe.end(), id) != dict::fonctionListe.end();
    }
};

TEST_F(SupprFonctions, TheRowAndEveryLinkToItGoTogether)
{
    WinGen& w = WinGen::instance();
    w.fonctionSelect = 5;
    const int pas = app().historiquePosition;
    // The link of the sonogram's annotation, made on another view, is found too.
    executer("update sonagramme set fonction=5 where id=11");
    recharger();
    EXPECT_TRUE(fonctions::supprFonctions(5));
    EXPECT_EQ(compte("fonctions where id=5"), 0);
    EXPECT_EQ(valeur("select fonction from d1 where id=9"), "0");
    EXPECT_EQ(valeur("select fonction from sonagramme where id=11"), "0");
    EXPECT_FALSE(liste(5));
    EXPECT_EQ(dict::aProprietes[9].integer(42), 0);
    EXPECT_EQ(w.fonctionSelect, 0);
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 0);
    EXPECT_EQ(app().historiquePosition, pas + 1);
    // Reading the project again finds no link to the function that is gone.
    recharger();
    EXPECT_EQ(dict::aProprietes[9].integer(42), 0);
    // An id without a row deletes nothing and still clears the selection.
    w.fonctionSelect = 77;
    EXPECT_FALSE(fonctions::supprFonctions(77, false));
    EXPECT_EQ(w.fonctionSelect, 0);
    EXPECT_EQ(compte("fonctions"), 1);
}

TEST_F(SupprFonctions, ARefusedDeletionIsToldWithItsReasonAndKeepsEverything)
{
    executer("create trigger refus before delete on fonctions begin select raise(abort, 'verrou'); end");
    const int pas = app().historiquePosition;
    struct Cas {
        const char* nom;
        bool (*supprimer)();
    };
    const Cas cas[] = {{"the function", [] { return fonctions::supprFonctions(5); }},
                       {"the annotation's function", [] { return fonctions::supprFonctionAnno(9); }}};
    WinGen::instance().annoSelect = 9;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        c.supprimer();
        ASSERT_NE(fw::DialogService::lastRecord(), nullptr);
        EXPECT_TRUE(fw::DialogService::lastRecord()->text.startsWith(tradErreurs::TmodificationNonEnregistree()))
            << fw::DialogService::lastRecord()->text.toStdString();
        EXPECT_EQ(compte("fonctions where id=5"), 1);
        EXPECT_EQ(valeur("select fonction from d1 where id=9"), "5");
        EXPECT_TRUE(liste(5));
        EXPECT_EQ(app().historiquePosition, pas);
    }
}

TEST_F(SupprFonctions, TheFunctionOfAnAnnotationGoesWithAnUndoStep)
{
    WinGen& w = WinGen::instance();
    w.annoSelect = 9;
    const int pas = app().historiquePosition;
    EXPECT_TRUE(fonctions::supprFonctionAnno(9));
    EXPECT_EQ(compte("fonctions where id=5"), 0);
    EXPECT_EQ(valeur("select fonction from d1 where id=9"), "0");
    EXPECT_EQ(dict::aProprietes[9].integer(42), 0);
    EXPECT_FALSE(liste(5));
    EXPECT_EQ(w.annoSelect, 9) << "the annotation stays selected";
    EXPECT_EQ(w.inspecteur.PagePanel1.Value(), 1);
    EXPECT_EQ(app().historiquePosition, pas + 1);
    // Undo brings the function back with its link on both sides, redo takes both away again.
    ASSERT_TRUE(app().historiqueRetour());
    EXPECT_EQ(compte("fonctions where id=5"), 1);
    EXPECT_EQ(valeur("select fonction from d1 where id=9"), "5");
    ASSERT_TRUE(app().historiqueRetablir());
    EXPECT_EQ(valeur("select fonction from d1 where id=9"), "0");

    // On the sonogram view the sonogram's annotation; a link to a function that is gone is cleared alone.
    app().sonnaAffichage = true;
    executer("delete from fonctions where id=6");
    EXPECT_TRUE(fonctions::supprFonctionAnno(11));
    EXPECT_EQ(valeur("select fonction from sonagramme where id=11"), "0");
    EXPECT_EQ(compte("fonctions"), 0);
    app().sonnaAffichage = false;
    // An annotation that is not in the view's table changes nothing.
    EXPECT_FALSE(fonctions::supprFonctionAnno(11));
}

}  // namespace
