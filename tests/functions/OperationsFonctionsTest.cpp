// A composed function written into the open project: the new row (id counter, name, style colours, box from
// its label, times by mode and view, the annotation it labels), the earlier function a timed one ends, the model
// and the selection; an edit that rewrites only what the palette edits.

#include "app/MenuFixture.h"
#include "texts/tradErreurs.h"

#include "functions/OperationsFonctions.h"

#include "model/dict.h"

#include "framework/ui/Dialogs.h"

#include <vector>

namespace {

using fonctions::ValeursFonction;

class OperationsFonctions : public orvtest::MenuProjetTest {
protected:
    QString ligne(int id, const char* colonnes)
    {
        return valeur(QStringLiteral("select %1 from fonctions where id=%2").arg(QLatin1String(colonnes)).arg(id));
    }
    double reel(int id, const char* colonne) { return ligne(id, colonne).toDouble(); }
    static ValeursFonction cadence(int mode = 1)
    {
        return {.type = mode, .fonction = 13, .valeurA = "cadence rompue", .valeurD = 5, .x = 12.7, .y = 30.2,
                .idfonction = 35, .recherche = "cadence rompue"};
    }
};

TEST_F(OperationsFonctions, ANewFunctionRow)
{
    executer("update info set valeur='41' where id=20");
    executer("update fonctionGlobale set couleurT='&h112233',couleurF='&h445566' where id=35");
    const int avant = app().historiquePosition;
    const int id = fonctions::AddFonction(cadence());
    ASSERT_EQ(id, 42);
    EXPECT_EQ(info(20), "42");
    EXPECT_EQ(ligne(id, "nom"), "Fonction 42");
    EXPECT_EQ(ligne(id, "fonction||','||valeurA||','||valeurD||','||idfonction||','||recherche"),
              "13,cadence rompue,5,35,cadence rompue");
    EXPECT_EQ(ligne(id, "couleurT||','||couleurF||','||couleurAc"), "&h112233,&h445566,0");
    EXPECT_EQ(ligne(id, "debut||','||fin||','||diapositive||','||annotation||','||sona"), "-1.0,-1.0,1,-1,0");
    // The box: the corner as whole units, the size of the label in Arial 18, the same on the sonogram.
    const int w = int(fonctions::largeurTexte("cadence rompue", "Arial", 18));
    const int h = int(fonctions::hauteurTexte("cadence rompue", "Arial", 18));
    EXPECT_GT(w, 60);
    EXPECT_GT(h, 10);
    EXPECT_EQ(ligne(id, "x||','||y||','||w||','||h||','||x2||','||y2"),
              QStringLiteral("12,30,%1,%2,%3,%4").arg(w).arg(h).arg(int(12.7 + w)).arg(int(30.2 + h)));
    EXPECT_EQ(ligne(id, "xS||','||yS||','||wS||','||hS||','||x2S||','||y2S"), ligne(id, "x||','||y||','||w||','||h||','||x2||','||y2"));
    // In the model, listed, drawn, selected; one undo step.
    EXPECT_EQ(dict::fProprietes[id].text(4), "cadence rompue");
    EXPECT_EQ(dict::fonctionListe.back(), id);
    EXPECT_TRUE(dict::fShape.HasKey(id));
    EXPECT_EQ(WinGen::instance().fonctionSelect, id);
    EXPECT_EQ(app().historiquePosition, avant + 1);
    // A set is measured on its analysis, not its name.
    ValeursFonction ens{.type = 1, .fonction = 10, .valeurA = "x", .valeurB = "[0,4,7]@3-11@@(4,3,5)@(001110)",
                        .idfonction = 32};
    const int e = fonctions::AddFonction(ens);
    EXPECT_EQ(ligne(e, "w").toInt(), int(fonctions::largeurTexte(ens.valeurB, "Arial", 18)));
}

TEST_F(OperationsFonctions, AtThePlayTimeTheLatestEarlierOpenOneOfItsKindEnds)
{
    // The play time is 0 here: a function without time counts as earlier, one that starts at 0 does not.
    executer("insert into fonctions (id,fonction,valeurD,debut,fin) values (1,13,0,-1,-1)");
    executer("insert into fonctions (id,fonction,valeurD,debut,fin) values (2,13,0,0,-1)");
    executer("insert into fonctions (id,fonction,valeurD,debut,fin) values (3,14,0,-1,-1)");
    executer("insert into fonctions (id,fonction,valeurD,debut,fin) values (4,2,7,-1,-1)");
    executer("insert into fonctions (id,fonction,valeurD,debut,fin) values (5,1,7,-1.5,-1)");
    executer("insert into fonctions (id,fonction,valeurD,debut,fin) values (6,1,7,-1,12)");
    executer("update info set valeur='6' where id=20");
    dict::suppressionDict();
    dict::chargementDict();
    const int id = fonctions::AddFonction(cadence(2));
    EXPECT_EQ(reel(id, "debut"), 0.0);
    EXPECT_EQ(reel(id, "fin"), -1.0);
    EXPECT_EQ(reel(1, "fin"), 0.0);
    EXPECT_EQ(dict::fProprietes[1].real(19), 0.0);
    EXPECT_EQ(reel(2, "fin"), -1.0) << "starts at the play time, not before it";
    EXPECT_EQ(reel(3, "fin"), -1.0) << "another kind";
    // A structure ends the latest earlier open structure of its level; a closed one keeps its end, and a
    // function of another kind with the same value is no structure.
    fonctions::AddFonction({.type = 2, .fonction = 1, .valeurA = "B", .valeurD = 7, .idfonction = 7});
    EXPECT_EQ(reel(6, "fin"), 12.0) << "already closed";
    EXPECT_EQ(reel(5, "fin"), 0.0);
    EXPECT_EQ(reel(4, "fin"), -1.0) << "kind 2, not a structure";
}

TEST_F(OperationsFonctions, OnTheSonogramItSpansFiveSecondsFromItsCorner)
{
    App& a = app();
    a.sonnaAffichage = true;
    a.SonnaTaillePage = 10;
    WinGen& w = WinGen::instance();
    w.cSonagramme.setBounds(0, 0, 500, 300);
    w.datesSonaEnCours[0] = 20.0;
    ValeursFonction v = cadence(1);
    // x in units of the page's scale, min(500 / 1024, 300 / 768) pixels each.
    v.x = 125.0;
    const int id = fonctions::AddFonction(v);
    EXPECT_EQ(ligne(id, "debut||','||fin||','||sona"), "20.9765625,25.9765625,1");
    a.sonnaAffichage = false;
}

TEST_F(OperationsFonctions, DroppedOnAnAnnotationItLabelsIt)
{
    executer("insert into d1 (id,nom,type,fonction) values (9,'r','rectangle',0)");
    dict::suppressionDict();
    dict::chargementDict();
    WinGen::instance().dragCouleur[1] = 9;
    const int id = fonctions::AddFonction(cadence());
    EXPECT_EQ(ligne(id, "annotation"), "9");
    EXPECT_EQ(valeur("select fonction from d1 where id=9").toInt(), id);
    EXPECT_EQ(dict::aProprietes[9].integer(42), id);
    EXPECT_EQ(WinGen::instance().dragCouleur[1], -1) << "the link is made once";
    const int autre = fonctions::AddFonction(cadence());
    EXPECT_EQ(ligne(autre, "annotation"), "-1");
}

TEST_F(OperationsFonctions, AFailedCreationLeavesNoLinkNoEndingAndNoCounter)
{
    executer("insert into d1 (id,nom,type,fonction) values (9,'r','rectangle',0)");
    executer("insert into fonctions (id,fonction,valeurD,debut,fin) values (1,13,0,-1,-1)");
    executer("update info set valeur='1' where id=20");
    // The new row is refused by the database: what came before it in the creation goes too.
    executer("create trigger refus before insert on fonctions begin select raise(abort, 'plein'); end");
    dict::suppressionDict();
    dict::chargementDict();
    WinGen::instance().dragCouleur[1] = 9;
    const int pas = app().historiquePosition;
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_EQ(fonctions::AddFonction(cadence(2)), 0);
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "the failure is told";
    EXPECT_EQ(valeur("select fonction from d1 where id=9"), "0");
    EXPECT_EQ(reel(1, "fin"), -1.0);
    EXPECT_EQ(info(20), "1");
    EXPECT_EQ(dict::aProprietes[9].integer(42), 0);
    EXPECT_EQ(dict::fProprietes[1].real(19), -1.0);
    EXPECT_EQ(WinGen::instance().dragCouleur[1], 9) << "the drop's target is kept for another try";
    EXPECT_EQ(app().historiquePosition, pas);
}

TEST_F(OperationsFonctions, AnEditRewritesOnlyWhatThePaletteEdits)
{
    const int id = fonctions::AddFonction(cadence());
    executer(QStringLiteral("update fonctions set debut=3,fin=8,couleurT='&h010203',xS=5,wS=9 where id=%1").arg(id));
    dict::suppressionDict();
    dict::chargementDict();
    const QString garde = "nom||','||debut||','||fin||','||x||','||y||','||couleurT||','||xS||','||wS||','||valeurM";
    const QString avant = ligne(id, garde.toUtf8().constData());
    WinGen::instance().fonctionSelect = id;
    const int pas = app().historiquePosition;
    ValeursFonction v{.type = 3, .fonction = 14, .valeurA = "Un texte bien plus long", .valeurD = 2, .x = 400,
                      .y = 400, .idfonction = 36, .recherche = "L"};
    EXPECT_EQ(fonctions::modifFonction(v, -1), id);
    EXPECT_EQ(ligne(id, garde.toUtf8().constData()), avant);
    EXPECT_EQ(ligne(id, "fonction||','||valeurA||','||valeurD||','||idfonction||','||recherche"),
              "14,Un texte bien plus long,2,36,L");
    const int w = int(fonctions::largeurTexte(v.valeurA, "Arial", 18));
    EXPECT_EQ(ligne(id, "w||','||x2"), QStringLiteral("%1,%2").arg(w).arg(12 + w)) << "from its own corner";
    EXPECT_EQ(dict::fProprietes[id].text(4), v.valeurA);
    EXPECT_EQ(dict::fProprietes[id].integer(33), 5) << "the sonogram box the model holds stays";
    EXPECT_EQ(app().historiquePosition, pas + 1);
    // Nothing selected: nothing written.
    WinGen::instance().fonctionSelect = 0;
    EXPECT_EQ(fonctions::modifFonction(v, -1), 0);
    EXPECT_EQ(app().historiquePosition, pas + 1);
}

TEST_F(OperationsFonctions, ARefusedEditIsToldWithItsReasonAndChangesNothing)
{
    struct Cas {
        const char* nom;
        std::vector<const char*> refus;
        QString raison;      // the rule, as the base names it
        const char* anglais;  // SQLite's own text, which stays in the log
    };
    const Cas cas[] = {
        {"the row", {"create trigger refus before update on fonctions begin select raise(abort, 'verrou'); end"},
         tradErreurs::TrefusDeclencheur().arg("verrou"), "constraint"},
        // Accepted by the statement, refused by the commit: a deferred check that fails.
        {"the commit",
         {"PRAGMA foreign_keys=ON", "create table parent (id integer primary key)",
          "create table garde (p integer references parent(id) deferrable initially deferred)",
          "create trigger refus after update on fonctions begin insert into garde values (7); end"},
         tradErreurs::TrefusCleEtrangere(), "FOREIGN KEY"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const int id = fonctions::AddFonction(cadence());
        ASSERT_GT(id, 0);
        for (const char* sql : c.refus) executer(sql);
        WinGen::instance().fonctionSelect = id;
        const int pas = app().historiquePosition;
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        ValeursFonction v{.type = 3, .fonction = 14, .valeurA = "autre", .valeurD = 2, .idfonction = 36};
        EXPECT_EQ(fonctions::modifFonction(v, -1), 0);
        ASSERT_NE(fw::DialogService::lastRecord(), nullptr);
        // SQLite's text goes to the log; the user reads the file and the rule that refused the edit (a trigger's
        // message is the rule's own words).
        const QString texte = fw::DialogService::lastRecord()->text;
        EXPECT_TRUE(texte.contains(c.raison + ' ' + tradErreurs::TrefusRegleRetirer())) << texte.toStdString();
        EXPECT_FALSE(texte.contains(QLatin1String(c.anglais))) << texte.toStdString();
        EXPECT_TRUE(fw::DialogService::lastRecord()->text.startsWith(tradErreurs::TmodificationNonEnregistree()));
        EXPECT_FALSE(db().InTransaction());
        EXPECT_EQ(ligne(id, "fonction||','||valeurA"), "13,cadence rompue");
        EXPECT_EQ(dict::fProprietes[id].text(4), "cadence rompue");
        EXPECT_EQ(app().historiquePosition, pas);
        executer("drop trigger refus");
    }
}

}  // namespace
