// Undo and redo by snapshots of the project database.

#include "HistoriqueFixture.h"
#include "support/DisquePlein.h"

#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace fs = std::filesystem;
using historique::addHistorique;
using historique::annulerPossible;
using historique::historiqueRetablir;
using historique::historiqueRetour;
using historique::retablirPossible;

namespace {

class HistoriqueTest : public orvtest::ProjetOuvertTest {
protected:
    void renommer(const QString& nom)
    {
        executer("update diapositives set nom='" + nom + "' where id=1");
        ASSERT_TRUE(addHistorique());
    }
};

TEST_F(HistoriqueTest, EditUndoRedoCycleRestoresBaseAndModel)
{
    ASSERT_TRUE(addHistorique());  // the state at creation
    EXPECT_TRUE(fs::is_regular_file(temp() / "0"));
    EXPECT_EQ(app().historiquePosition, 0);
    EXPECT_EQ(app().historiqueMax, 0);
    EXPECT_FALSE(annulerPossible());
    EXPECT_FALSE(retablirPossible());
    const QString depart = nomDiapo1();
    renommer("A");
    renommer("B");
    EXPECT_EQ(lire(temp() / "2"), lire(paquet / "base"));

    ASSERT_TRUE(historiqueRetour());
    EXPECT_EQ(nomDiapo1(), "A");
    EXPECT_EQ(dict::dProprietes[1].text(2), "A");  // the model was reloaded
    EXPECT_EQ(lire(paquet / "base"), lire(temp() / "1"));
    EXPECT_THAT(appels, ::testing::ElementsAre("selection", "page 13", "plan", "scenario", "calculDiapo"));

    ASSERT_TRUE(historiqueRetour());
    EXPECT_EQ(nomDiapo1(), depart);
    EXPECT_EQ(app().historiquePosition, 0);
    EXPECT_EQ(app().historiqueMax, 2);
    EXPECT_FALSE(annulerPossible());
    EXPECT_TRUE(retablirPossible());

    ASSERT_TRUE(historiqueRetablir());
    ASSERT_TRUE(historiqueRetablir());
    EXPECT_EQ(nomDiapo1(), "B");
    EXPECT_EQ(app().historiquePosition, 2);
    EXPECT_FALSE(retablirPossible());
    EXPECT_TRUE(fs::is_regular_file(temp() / "0"));  // restored snapshots stay
    // The connection is the same object, connected to the restored file and writable.
    executer("update diapositives set nom='C' where id=1");
    EXPECT_EQ(nomDiapo1(), "C");
}

// Library writes take no undo step: entries stored (and their id counter, info row 72) after the snapshot that an
// undo or a redo puts back are still there after it, entries removed stay removed, and the undone edit is undone.
TEST_F(HistoriqueTest, UndoAndRedoLeaveTheProjectLibraryAndItsCounterAsTheyAre)
{
    executer("insert into library (id,nom,type,categorie) values (1,'avant','rectangle','0')");
    executer("delete from info where id=72; insert into info (id,valeur) values (72,'1')");
    ASSERT_TRUE(addHistorique());
    renommer("A");
    executer("insert into library (id,nom,type,categorie) values (2,'après','oval','0'); "
             "insert into library (id,nom,type,categorie) values (3,'encore','ligne','0'); "
             "delete from library where id=1; update info set valeur='3' where id=72");
    const auto bibliotheque = [&] {
        return valeur(*app().dbProjet, "select group_concat(id||':'||nom, ' ') from (select * from library order by id)") +
               " / " + valeur(*app().dbProjet, "select valeur from info where id=72");
    };
    const QString attendu = QStringLiteral("2:après 3:encore / 3");
    ASSERT_EQ(bibliotheque(), attendu);

    ASSERT_TRUE(historiqueRetour());
    EXPECT_NE(nomDiapo1(), "A");
    EXPECT_EQ(bibliotheque(), attendu);
    ASSERT_TRUE(historiqueRetablir());
    EXPECT_EQ(nomDiapo1(), "A");
    EXPECT_EQ(bibliotheque(), attendu);
    EXPECT_EQ(valeur(*app().dbProjet, "pragma integrity_check"), "ok");
}

TEST_F(HistoriqueTest, ChangeAfterUndoReplacesTheNextSnapshotAndEndsRedo)
{
    ASSERT_TRUE(addHistorique());
    renommer("A");
    renommer("B");
    renommer("C");
    ASSERT_TRUE(historiqueRetour());
    ASSERT_TRUE(historiqueRetour());  // at 1 ("A")
    renommer("D");                    // replaces 2
    EXPECT_EQ(app().historiquePosition, 2);
    EXPECT_EQ(app().historiqueMax, 2);
    EXPECT_FALSE(retablirPossible());
    EXPECT_FALSE(historiqueRetablir());  // 3 is never reached: the position stays
    EXPECT_EQ(nomDiapo1(), "D");
    EXPECT_TRUE(fs::exists(temp() / "3"));
    ASSERT_TRUE(historiqueRetour());
    EXPECT_EQ(nomDiapo1(), "A");
}

TEST_F(HistoriqueTest, UndoWhileTheSonogramIsShownRepaintsItInsteadOfThePlan)
{
    ASSERT_TRUE(addHistorique());
    renommer("A");
    app().sonnaAffichage = true;
    appels.clear();
    ASSERT_TRUE(historiqueRetour());
    EXPECT_THAT(appels, ::testing::ElementsAre("selection", "page 13", "sonagramme", "scenario", "calculDiapo"));
}

TEST_F(HistoriqueTest, UndoWithoutNeighbourOnlyRecomputesTheSlide)
{
    // A later project of the run: its first snapshot is 1 and there is no 0.
    app().historiquePosition = 0;
    ASSERT_TRUE(addHistorique());
    EXPECT_FALSE(annulerPossible()) << "no snapshot 0: the menu offers no undo that would do nothing";
    const QByteArray avant = lire(paquet / "base");
    EXPECT_FALSE(historiqueRetour());
    EXPECT_THAT(appels, ::testing::ElementsAre("calculDiapo"));
    EXPECT_EQ(app().historiquePosition, 1);
    EXPECT_EQ(lire(paquet / "base"), avant);

    // Without TEMP at all nothing happens.
    fs::remove_all(temp());
    appels.clear();
    EXPECT_FALSE(historiqueRetour());
    EXPECT_TRUE(appels.empty());
}

// A snapshot that cannot be restored leaves base as it was, connected, at the same position.
TEST_F(HistoriqueTest, FailedRestoreKeepsBaseIntactAndConnected)
{
    struct Cas {
        const char* nom;
        std::function<void(const fs::path& instantane, const fs::path& dehors)> abimer;
    };
    const std::vector<Cas> cas = {
        {"a folder in its place", [](const fs::path& s, const fs::path&) {
             fs::remove(s);
             fs::create_directories(s / "x");
         }},
        {"not a database", [](const fs::path& s, const fs::path&) { ecrire(s, QByteArray(4096, 'x')); }},
        // The header reads, the tables do not: the restored file fails after the switch and the old one
        // comes back.
        {"truncated", [](const fs::path& s, const fs::path&) { ecrire(s, lire(s).left(100)); }},
        {"a link to a database outside", [](const fs::path& s, const fs::path& dehors) {
             fs::copy_file(s, dehors);
             fs::remove(s);
             fs::create_symlink(dehors, s);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(temp());
        fs::create_directory(temp());
        app().historiquePosition = -1;
        ASSERT_TRUE(addHistorique());
        renommer("apres");
        const fs::path dehors = scratch() / "dehors.db";
        fs::remove(dehors);
        c.abimer(temp() / "0", dehors);
        const QByteArray avant = lire(paquet / "base");

        EXPECT_FALSE(historiqueRetour());
        EXPECT_EQ(app().historiquePosition, 1);
        EXPECT_EQ(lire(paquet / "base"), avant);
        EXPECT_TRUE(app().dbProjet->IsConnected());
        EXPECT_EQ(nomDiapo1(), "apres");
        EXPECT_FALSE(fs::exists(paquet / "base.restauree"));
        EXPECT_FALSE(fs::exists(paquet / "base.precedente"));
        executer("update diapositives set nom='encore' where id=1");
        EXPECT_EQ(nomDiapo1(), "encore");
    }
}

TEST_F(HistoriqueTest, SnapshotCommitsWhatTheCallerLeftPending)
{
    executer("update diapositives set nom='en attente' where id=1", false);
    ASSERT_TRUE(addHistorique());
    EXPECT_FALSE(app().dbProjet->InTransaction());
    fw::Database instantane(temp() / "0");
    ASSERT_TRUE(instantane.Connect());
    EXPECT_EQ(valeur(instantane, "select nom from diapositives where id=1"), "en attente");
}

// A snapshot that fills the disk is told as a full disk (a file size limit under the base's size stands in for
// it), with the snapshot's file, and leaves nothing of it.
TEST_F(HistoriqueTest, ASnapshotOnAFullDiskSaysTheDiskIsFull)
{
    ASSERT_TRUE(addHistorique());
    const auto taille = fs::file_size(paquet / "base");
    ASSERT_GT(taille, 8192u);
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    bool ecrit = true;
    {
        orvtest::DisquePlein plein(taille / 2);
        ASSERT_TRUE(plein.ok());
        ecrit = addHistorique();
    }
    EXPECT_FALSE(ecrit);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    const fs::path instantane = temp() / std::to_string(app().historiquePosition);
    EXPECT_EQ(fw::DialogService::lastRecord()->text.toStdString(),
              erreurs::message(tradErreurs::ThistoriqueImpossible(), QString::fromStdString(instantane.string()),
                               tradErreurs::TdisquePlein())
                  .toStdString());
    EXPECT_FALSE(fs::exists(instantane));
    EXPECT_FALSE(fs::exists(temp() / "base"));
}

TEST_F(HistoriqueTest, FailedSnapshotNeverStopsTheEditNorLeavesAStaleFile)
{
    ASSERT_TRUE(addHistorique());
    renommer("A");
    ecrire(temp() / "2", "old branch");
    // The copy's working name is taken by a folder that cannot be removed: the copy fails.
    fs::create_directories(temp() / "base" / "occupe");
    executer("update diapositives set nom='B' where id=1");
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    EXPECT_FALSE(addHistorique());
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.startsWith(tradErreurs::ThistoriqueImpossible()))
        << "the snapshot's failure is told";
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QString::fromStdString((temp() / "2").string())));
    EXPECT_EQ(app().historiquePosition, 2);
    EXPECT_FALSE(fs::exists(temp() / "2"));
    EXPECT_EQ(nomDiapo1(), "B");  // the edit stands
    ASSERT_TRUE(historiqueRetour());  // undo reaches the state before it
    EXPECT_EQ(nomDiapo1(), "A");

    // TEMP replaced by a file: no snapshot, the edit goes on.
    fs::remove_all(temp());
    ecrire(temp(), "file");
    executer("update diapositives set nom='C' where id=1");
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    EXPECT_FALSE(addHistorique());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.endsWith(tradErreurs::TpasUnDossier()));
    EXPECT_FALSE(annulerPossible());
    EXPECT_EQ(nomDiapo1(), "C");
}

// A snapshot left under the next number in a TEMP that takes no write (a package on a read-only folder): the
// user is told the folder refuses it, not that a file already has that name.
TEST_F(HistoriqueTest, AStaleSnapshotInATempThatRefusesWritesIsSaidAsRefused)
{
    ASSERT_TRUE(addHistorique());
    const fs::path suivant = temp() / std::to_string(app().historiquePosition + 1);
    ecrire(suivant, "old branch");
    fs::permissions(temp(), fs::perms::owner_read | fs::perms::owner_exec);
    executer("update diapositives set nom='B' where id=1");
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    bool ecrit = true;
    {
        const orvtest::SansPasseDroits utilisateur;  // root, too, is refused by the folder
        ASSERT_TRUE(utilisateur.actif()) << "the rights cannot be made to hold here";
        ecrit = addHistorique();
    }
    fs::permissions(temp(), fs::perms::owner_all);
    EXPECT_FALSE(ecrit);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_EQ(fw::DialogService::lastRecord()->text.toStdString(),
              erreurs::message(tradErreurs::ThistoriqueImpossible(), QString::fromStdString(suivant.string()),
                               tradErreurs::TaccesRefuse())
                  .toStdString());
    EXPECT_EQ(nomDiapo1(), "B");  // the edit stands
}

TEST_F(HistoriqueTest, SnapshotDeletionEmptiesTempAtCloseAndNeverLeavesThePackage)
{
    ASSERT_TRUE(addHistorique());
    renommer("A");
    ecrire(temp() / "notes.txt", "x");
    fs::create_directories(temp() / "dossier" / "sous");
    const fs::path dehors = scratch() / "garde";
    ecrire(dehors / "precieux", "keep");
    fs::create_directory_symlink(dehors, temp() / "lien");

    historique::fermetureProjet();
    EXPECT_TRUE(fs::is_empty(temp()));
    EXPECT_EQ(app().historiquePosition, 0);
    EXPECT_EQ(app().historiqueMax, 1);
    EXPECT_TRUE(fs::exists(dehors / "precieux"));

    // TEMP itself a link: nothing behind it is deleted.
    fs::remove(temp());
    fs::create_directory_symlink(dehors, temp());
    historique::supprHistorique();
    EXPECT_TRUE(fs::exists(dehors / "precieux"));
}

}  // namespace
