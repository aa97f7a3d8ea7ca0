// The project's annotation library merged into the global library at opening.

#include "model/DictTestFixture.h"

#include "stores/Erreurs.h"
#include "stores/LibraryStore.h"
#include "startwindow/ouverture/Bibliotheque.h"
#include "texts/tradErreurs.h"

#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"

#include <QImage>

namespace {

// Each test runs projet::fusionnerBibliotheque against a project library table and a global
// library database made under a temporary data folder. Rows go into the project with entree, the
// merge runs, and the outcome is read back from the global side with entier, globales and the
// counts built on entier. What the merge does depends on state held in app(): the open dbLibrary,
// the project number in numFichier and preference 5, so these are set before it is called. The
// tests cover id numbering, merging once per project number, undoing after a failure, and
// pictures.
class BibliothequeOuvertureTest : public dicttest::DictProjectTest {
protected:
    void SetUp() override
    {
        DictProjectTest::SetUp();
        donnees = dataHome() / "Orvalune";
        std::filesystem::create_directories(donnees);
        std::filesystem::create_directories(scratch() / "IMAGES");
        app().dossierDonnees = fw::FolderItem(donnees);
        // Needs dossierDonnees, set just above, since the global library is opened in that folder.
        LibraryStore::ouvrir(app(), app().dossierDonnees);
        ASSERT_TRUE(app().dbLibrary && app().dbLibrary->IsConnected());
        app().CheminProjet = fw::FolderItem(scratch());
        app().numFichier = QStringLiteral("20240101120000-42");
        // Preference 5 switches the merge on; with "false" the call returns false and writes
        // nothing.
        app().preferences.set(5, QStringLiteral("true"));
        // Clears the dialogs recorded earlier, so that a test can count on history() holding its
        // own alone.
        fw::DialogService::reset();
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp stopped it early, hence the two checks.
        // The library is closed before the base class takes its own set-up down.
        if (App::exists() && app().dbLibrary) app().dbLibrary->Close();
        DictProjectTest::TearDown();
    }

    // Writes to the project's database, not the global one. The category is given as text, "0"
    // standing for none, and is bound last because the fixed values 12, 30 and 'remarque' come
    // before it in the column list.
    void entree(int id, const QString& nom, const QString& categorie, const QString& type = QStringLiteral("texte"),
                int image = 0)
    {
        ASSERT_TRUE(db->Prepare(QStringLiteral("insert into library (id,nom,type,image,x,w,note,categorie) "
                                               "values (?,?,?,?,12,30,'remarque',?)"))
                        ->SQLExecute(id, nom, type, image, categorie));
    }
    fw::Database& biblio() { return *app().dbLibrary; }
    int entier(const QString& sql)
    {
        auto rs = biblio().SQLSelect(sql);
        EXPECT_TRUE(rs) << sql.toStdString();
        // Columns count from 1. A failed query or an empty result gives -1, which no count(*) can
        // equal, so a comparison with an expected count then fails.
        return rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : -1;
    }
    // The last id handed out. Categories and entries draw from this one counter, which stands at 1
    // in a new library: the first id given is 2.
    int compteur() { return entier(QStringLiteral("select valeur from pref where id=1")); }
    // The number written here must stay the one SetUp puts in numFichier.
    int fichiers() { return entier(QStringLiteral("select count(*) from fichiers where numero='20240101120000-42'")); }
    int lignes() { return entier(QStringLiteral("select count(*) from library")); }
    // (id, nom, categorie name or "" for none) of the global entries, by id.
    std::vector<std::tuple<int, QString, QString>> globales()
    {
        std::vector<std::tuple<int, QString, QString>> v;
        // The left join keeps the entries without a category; their null name is read as an empty
        // string.
        auto rs = biblio().SQLSelect(QStringLiteral(
            "select l.id,l.nom,c.nom,l.numFichier from library l left join categorie c on c.id=l.categorie order by l.id"));
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            // Each copied row must carry the number of the project it came from.
            EXPECT_EQ(rs->IdxField(4).StringValue(), app().numFichier);
            v.emplace_back(rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue(), rs->IdxField(3).StringValue());
        }
        return v;
    }

    std::filesystem::path donnees;
};

using Globale = std::tuple<int, QString, QString>;

TEST_F(BibliothequeOuvertureTest, CategoriesTravelByNameAndTheProjectIsRecordedOnce)
{
    entree(1, QStringLiteral("a1"), QStringLiteral("A"));
    entree(2, QStringLiteral("a2"), QStringLiteral("A"));
    // The apostrophe checks that a name holding a quote goes through the category search and
    // insertion unharmed.
    entree(3, QStringLiteral("b"), QStringLiteral("l'été"));
    entree(4, QStringLiteral("libre"), QStringLiteral("0"));
    entree(5, QStringLiteral("connue"), QStringLiteral("catégorie sans nom"));

    ASSERT_TRUE(projet::fusionnerBibliotheque());

    // Category A takes 2, its entries 3 and 4; l'été 5, its entry 6; then 7 and 8 for the others.
    const std::vector<Globale> attendu{{3, "a1", "A"}, {4, "a2", "A"}, {6, "b", "l'été"}, {7, "libre", ""},
                                       {8, "connue", "catégorie sans nom"}};
    EXPECT_EQ(globales(), attendu);
    // 1 at the start, plus 2 new categories and 5 entries, makes 8.
    EXPECT_EQ(compteur(), 8);
    // The two created here and "catégorie sans nom", which the library already had: its entry took
    // 8 right after 7, with no id spent on a category.
    EXPECT_EQ(entier(QStringLiteral("select count(*) from categorie")), 3);
    EXPECT_EQ(fichiers(), 1);
    // Columns copied; the note only with its preference on.
    EXPECT_EQ(entier(QStringLiteral("select x from library where id=3")), 12);
    EXPECT_EQ(entier(QStringLiteral("select w from library where id=3")), 30);
    EXPECT_EQ(entier(QStringLiteral("select count(*) from library where note='remarque'")), 0);
    EXPECT_FALSE(biblio().InTransaction());

    // A second opening, even with a grown library, copies nothing.
    entree(9, QStringLiteral("tard"), QStringLiteral("0"));
    // Still true although nothing is copied: a project already recorded counts as a success, not
    // as a refusal.
    EXPECT_TRUE(projet::fusionnerBibliotheque());
    EXPECT_EQ(lignes(), 5);
    EXPECT_EQ(compteur(), 8);
    EXPECT_EQ(fichiers(), 1);
}

TEST_F(BibliothequeOuvertureTest, IdsFollowTheCounter)
{
    // The global table is empty here, so a first id of 11 can come from the counter alone and not
    // from the highest id present.
    ASSERT_TRUE(biblio().SQLExecute(QStringLiteral("update pref set valeur=10 where id=1")));
    biblio().Commit();
    entree(1, QStringLiteral("x"), QStringLiteral("0"));
    entree(2, QStringLiteral("y"), QStringLiteral("0"));
    ASSERT_TRUE(projet::fusionnerBibliotheque());
    EXPECT_EQ(globales(), (std::vector<Globale>{{11, "x", ""}, {12, "y", ""}}));
    EXPECT_EQ(compteur(), 12);
}

TEST_F(BibliothequeOuvertureTest, EmptyLibraryRecordsTheNumberAndPreferenceOffChangesNothing)
{
    app().preferences.set(5, QStringLiteral("false"));
    entree(1, QStringLiteral("x"), QStringLiteral("0"));
    // With the preference off the project number must not be recorded either, otherwise the later
    // opening would take the project as already merged.
    EXPECT_FALSE(projet::fusionnerBibliotheque());
    EXPECT_EQ(lignes(), 0);
    EXPECT_EQ(fichiers(), 0);
    // Merged at the first later opening with the preference on ("TRUE" in any case).
    app().preferences.set(5, QStringLiteral("TRUE"));
    EXPECT_TRUE(projet::fusionnerBibliotheque());
    EXPECT_EQ(lignes(), 1);

    // A new number makes this another project, and its emptied table has nothing to copy: the
    // merge succeeds and still records the number.
    app().numFichier = QStringLiteral("autre");
    exec(QStringLiteral("delete from library"));
    EXPECT_TRUE(projet::fusionnerBibliotheque());
    EXPECT_EQ(entier(QStringLiteral("select count(*) from fichiers where numero='autre'")), 1);
}

TEST_F(BibliothequeOuvertureTest, AFailedEntryRecordsNothingAndTheNextOpeningMergesOnce)
{
    entree(1, QStringLiteral("bon"), QStringLiteral("Nouvelle"));
    entree(2, QStringLiteral("casse"), QStringLiteral("0"));
    entree(3, QStringLiteral("fin"), QStringLiteral("0"));
    // The trigger refuses the second of three entries, once "bon" and its category have been
    // inserted. In SQLite, abort undoes the refused insert alone and keeps the earlier changes of
    // the transaction, so the empty tables checked below depend on the merge rolling back the
    // rest.
    ASSERT_TRUE(biblio().SQLExecute(QStringLiteral(
        "create trigger refus before insert on library when new.nom='casse' begin select raise(abort,'refus'); end")));
    // Committed before the merge, so that its rollback could not remove the trigger as well.
    biblio().Commit();

    EXPECT_FALSE(projet::fusionnerBibliotheque());
    EXPECT_EQ(lignes(), 0);
    EXPECT_EQ(fichiers(), 0);
    // The counter is rolled back too, so the retry numbers as a first merge would: category 2,
    // then entries 3, 4 and 5.
    EXPECT_EQ(compteur(), 1);
    EXPECT_EQ(entier(QStringLiteral("select count(*) from categorie where nom='Nouvelle'")), 0);

    ASSERT_TRUE(biblio().SQLExecute(QStringLiteral("drop trigger refus")));
    biblio().Commit();
    ASSERT_TRUE(projet::fusionnerBibliotheque());
    EXPECT_EQ(globales(), (std::vector<Globale>{{3, "bon", "Nouvelle"}, {4, "casse", ""}, {5, "fin", ""}}));
    EXPECT_EQ(fichiers(), 1);
}

TEST_F(BibliothequeOuvertureTest, PictureEntriesBringTheirPictureOrAreReported)
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The file is named after the entry's image value, 4. The format is given explicitly because
    // the .pct extension does not tell Qt to write a PNG.
    ASSERT_TRUE(img.save(QString::fromStdString((scratch() / "IMAGES" / "4.pct").string()), "PNG"));
    entree(1, QStringLiteral("photo"), QStringLiteral("0"), QStringLiteral("image"), 4);
    // No file 1500.pct is made, so this entry has a picture to report.
    entree(2, QStringLiteral("perdue"), QStringLiteral("0"), QStringLiteral("image"), 1500);

    // The answer is queued before the merge, which shows its dialog while it runs.
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_TRUE(projet::fusionnerBibliotheque());

    EXPECT_TRUE(std::filesystem::exists(donnees / "img-biblio" / "20240101120000-42-4.pct"));
    // The key is the project number, a hyphen and the picture's id in the project, so equal ids
    // from two projects do not collide.
    const PictureRef pic = LibraryStore::imageParCle(app(), QStringLiteral("20240101120000-42-4"));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Width(), 8);
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    // The missing picture named with its reason.
    EXPECT_EQ(fw::DialogService::history().front().text,
              erreurs::message(tradErreurs::TmodifieDehors(),
                               QString::fromStdString((std::filesystem::absolute(scratch()) / "IMAGES" / "1500.pct").string()),
                               tradErreurs::Tintrouvable()));
    // The entry whose picture is missing is still copied.
    EXPECT_EQ(lignes(), 2);
}

}  // namespace
