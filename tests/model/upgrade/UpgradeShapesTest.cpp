// Opening projects of older shapes: what each gains, what it keeps, and that a second opening changes nothing.

#include "AncienProjet.h"

#include "model/upgrade/Upgrade.h"

#include "framework/db/ReadTransaction.h"
#include "framework/ui/Dialogs.h"

#include <QSet>

#include <set>

using namespace upgradetest;

namespace {

struct Attendu {
    Forme forme;
    bool conversion;
    bool tailles;
    int progressions;  // the progress steps the upgrade takes
    bool avis;         // the chart notice was shown
};

class UpgradeShapesTest : public orvtest::TempHomeTest, public ::testing::WithParamInterface<Attendu> {
protected:
    void SetUp() override {
        orvtest::TempHomeTest::SetUp();
        paquet = std::make_unique<Paquet>(scratch() / "Projet.orvalune");
        ASSERT_NO_FATAL_FAILURE(construire(*paquet->db, GetParam().forme));
        options.dossierProjet = paquet->dossier();
        options.contexte.versionMajeure = 2;
        options.contexte.versionMineure = 1;
        options.contexte.versionCorrective = 4;
        options.avancer = [this] { ++progression; };
        options.avis = [this](const QString& t) { avis << t; };
        options.sonnaAffAnnoFct = &sonna;
    }
    std::unique_ptr<Paquet> paquet;
    projet::OptionsMiseAJour options;
    int progression = 0;
    QStringList avis;
    std::array<int, 3> sonna{3, 2, 7};
};

// Column names of a table, in order.
QStringList colonnesDe(fw::Database& db, const QString& table) {
    QStringList noms;
    auto rs = db.FieldSchema(table);
    if (!rs) return {S("<missing>")};
    for (; !rs->EOF_(); rs->MoveNext()) noms << rs->Field(S("ColumnName")).StringValue();
    return noms;
}

QStringList colonnesAttendues(const QString& instruction) {
    QStringList noms;
    for (const auto& c : projet::colonnesDeInstruction(instruction)) noms << c.first;
    return noms;
}

QStringList suite(int de, int a) {
    QStringList v;
    for (int i = de; i <= a; ++i) v << QString::number(i);
    return v;
}

TEST_P(UpgradeShapesTest, ReachesTheCurrentSchema) {
    fw::Database& db = *paquet->db;
    const Attendu& a = GetParam();
    const projet::ResultatMiseAJour r = projet::mettreAJourBase(db, options);
    ASSERT_TRUE(r.ok) << r.erreur.toStdString();
    EXPECT_EQ(r.conversionGeometrie, a.conversion);
    EXPECT_EQ(r.taillesConverties, a.tailles);
    EXPECT_EQ(progression, a.progressions);
    EXPECT_EQ(avis.size(), a.avis ? 1 : 0);
    EXPECT_EQ(sonna, (std::array<int, 3>{0, 0, 7}));
    EXPECT_FALSE(db.InTransaction());

    // Every table with exactly the current columns, in order.
    for (const QString& t : projet::tablesDuProjet())
        EXPECT_EQ(colonnesDe(db, t), colonnesAttendues(projet::instructionCreation(t))) << t.toStdString();
    const QStringList annotation = colonnesAttendues(projet::colonnesAnnotation());
    for (const char* t : {"d1", "d2", "sonagramme"}) EXPECT_EQ(colonnesDe(db, S(t)), annotation) << t;

    // Rows: settings 1..112 once each, the version in 90; shown kinds 1..50; the default chart and display rows.
    EXPECT_EQ(colonne(db, S("select id from info order by id")), suite(1, 112));
    EXPECT_EQ(colonne(db, S("select valeur from info where id=90")), QStringList{S("214")});
    EXPECT_EQ(colonne(db, S("select id from fctVisible order by id")), suite(1, 50));
    EXPECT_EQ(colonne(db, S("select id from graphiques order by id")), suite(1, 9));
    EXPECT_EQ(colonne(db, S("select id from fctAvancees")), QStringList{S("0")});
    EXPECT_EQ(colonne(db, S("select count(*) from sonaListe where id=1")), QStringList{S("1")});
    // One motion path per annotation, slides and sonogram alike.
    QStringList chemins;
    for (int id = 1; id <= (a.forme.sansSonagramme ? 3 : 5); ++id) chemins << QString::number(id) + S(":175;175;0;true");
    EXPECT_EQ(colonne(db, S("select id||':'||tableau from espace order by id")), chemins);
    const QStringList tailles = colonne(db, S("select distinct taille from fonctionGlobale"));
    EXPECT_EQ(tailles, QStringList{a.tailles ? S("110") : S("50")});

    // Folders: the sonogram and media folders exist, the media folders are owner-writable; none is invented.
    EXPECT_TRUE(std::filesystem::is_directory(paquet->chemin() / "SONS" / "1") || !a.forme.sansSonagramme);
    EXPECT_TRUE(std::filesystem::is_directory(paquet->chemin() / "MEDIAS") || !a.forme.sansSonagramme);
    EXPECT_EQ(std::filesystem::status(paquet->chemin() / "IMAGES").permissions() & std::filesystem::perms::owner_all,
              std::filesystem::perms::owner_all);
    EXPECT_FALSE(std::filesystem::exists(paquet->chemin() / "VIDEO"));
}

TEST_P(UpgradeShapesTest, SecondOpeningChangesNothing) {
    fw::Database& db = *paquet->db;
    ASSERT_TRUE(projet::mettreAJourBase(db, options).ok);
    const QString apres = dump(db);
    avis.clear();
    // Another connection reads the file meanwhile, as the load's readers do at an opening: a check that writes
    // nothing never waits for it (a write transaction's commit would, and fail once the busy time is over).
    fw::Database lecteur(paquet->chemin() / "base");
    ASSERT_TRUE(lecteur.ConnectForReading());
    const fw::ReadTransaction lecture(lecteur);
    ASSERT_TRUE(lecteur.SQLSelectReadOnly(S("select * from info")));
    const projet::ResultatMiseAJour r = projet::mettreAJourBase(db, options);
    ASSERT_TRUE(r.ok) << r.erreur.toStdString();
    EXPECT_FALSE(r.conversionGeometrie);
    EXPECT_FALSE(r.taillesConverties);
    EXPECT_TRUE(avis.isEmpty());
    EXPECT_EQ(dump(db), apres);
}

INSTANTIATE_TEST_SUITE_P(Formes, UpgradeShapesTest,
                         ::testing::Values(Attendu{kV88, true, true, 7, true}, Attendu{kV100, true, false, 7, false},
                                           Attendu{kV102, false, false, 7, false},
                                           Attendu{kV110, false, false, 7, false}),
                         [](const auto& info) { return std::string(info.param.forme.nom); });

class UpgradeTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override {
        orvtest::TempHomeTest::SetUp();
        paquet = std::make_unique<Paquet>(scratch() / "Projet.orvalune");
        options.dossierProjet = paquet->dossier();
        options.avis = [this](const QString& t) { avis << t; };
    }
    std::unique_ptr<Paquet> paquet;
    projet::OptionsMiseAJour options;
    QStringList avis;
};

TEST_F(UpgradeTest, OldestShapeTakesShownKindsFromItsSettingsAndGetsTheNoticeOnce) {
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV88));
    const char* flags[] = {"true", "false", "TRUE", "true", "false", "false", "true", "false"};
    for (int k = 0; k < 8; ++k)
        exec(db, S("update info set valeur='") + S(flags[k]) + S("' where id=") + QString::number(77 + k));
    exec(db, S("delete from info where id=84"));  // a missing flag counts as shown
    ASSERT_TRUE(db.Commit());

    ASSERT_TRUE(projet::mettreAJourBase(db, options).ok);
    QStringList attendu = {S("1"), S("0"), S("1"), S("1"), S("0"), S("0"), S("1"), S("1")};
    while (attendu.size() < 50) attendu << S("1");
    EXPECT_EQ(colonne(db, S("select visible from fctVisible order by id")), attendu);
    EXPECT_EQ(avis, QStringList{projet::texteAvisGraphiques()});
    // The old flags stay; the missing one was added back with its default.
    EXPECT_EQ(colonne(db, S("select valeur from info where id=78")), QStringList{S("false")});
    EXPECT_EQ(colonne(db, S("select valeur from info where id=84")), QStringList{S("true")});
    // The sonogram an upgraded project gains uses colour scheme 1.
    EXPECT_EQ(colonne(db, S("select couleur from sonaListe")), QStringList{S("1")});
    EXPECT_EQ(colonne(db, S("select count(*) from postit")), QStringList{S("0")});
}

TEST_F(UpgradeTest, NoticeGoesThroughAMessageBoxWhenTheCallerShowsNone) {
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV88));
    options.avis = nullptr;
    fw::DialogService::reset();
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    ASSERT_TRUE(projet::mettreAJourBase(db, options).ok);
    const fw::DialogRecord* d = fw::DialogService::lastRecord();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text, projet::texteAvisGraphiques());
    EXPECT_EQ(d->icon, 0);  // note
    EXPECT_TRUE(d->title.isEmpty());
}

TEST_F(UpgradeTest, EveryOpeningUnlocksTheLockedSlidesOnly) {
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV110));
    insererDiapo(db, 3, 20.0, 0, 0, true);
    insererDiapo(db, 4, 30.0, 0, 0, true);
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(projet::mettreAJourBase(db, options).ok);
    EXPECT_EQ(colonne(db, S("select count(*) from diapositives where verouillage")), QStringList{S("0")});
    EXPECT_EQ(colonne(db, S("select count(*) from diapositives")), QStringList{S("4")});
}

TEST_F(UpgradeTest, DatabaseThatIsNoProjectIsLeftAlone) {
    fw::Database& db = *paquet->db;
    exec(db, S("create table autre (a integer)"));
    ASSERT_TRUE(db.Commit());
    const QString avant = dump(db);
    const projet::ResultatMiseAJour r = projet::mettreAJourBase(db, options);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erreur.isEmpty());
    EXPECT_EQ(dump(db), avant);
}

// The folders the program writes in get their owner's rights back, and nothing else changes: not the group's
// or others' rights, not a folder that is a link (out of the package or not), not what such a link leads to.
TEST_F(UpgradeTest, FolderRightsAreGivenBackToTheOwnerOnlyAndNeverThroughALink) {
    namespace fs = std::filesystem;
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV110));
    ASSERT_TRUE(db.Commit());
    const fs::path p = paquet->chemin();
    const fs::path partage = scratch() / "partage";
    fs::create_directories(partage);
    fs::permissions(partage, fs::perms(0555));
    fs::create_symlink(partage, p / "VIDEO");
    fs::remove(p / "TEMP");
    fs::create_symlink(p / "SONS", p / "TEMP");
    fs::permissions(p / "IMAGES", fs::perms(0575));  // copied from a read-only medium, group may write
    fs::permissions(p / "SONS", fs::perms(0750));

    ASSERT_TRUE(projet::mettreAJourBase(db, options).ok);
    EXPECT_EQ(fs::status(p / "IMAGES").permissions(), fs::perms(0775));
    EXPECT_EQ(fs::status(p / "SONS").permissions(), fs::perms(0750));
    EXPECT_EQ(fs::status(partage).permissions(), fs::perms(0555));
    EXPECT_TRUE(fs::is_symlink(p / "TEMP"));
    fs::permissions(partage, fs::perms(0755));
}

// The schema is read once for the whole completion: a table completed earlier in the pass, or listed twice, is
// not altered a second time.
TEST_F(UpgradeTest, SlideTableListedTwiceIsCompletedOnce) {
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV110));
    exec(db, S("drop table d2"));
    exec(db, S("create table d2 (id integer, nom varchar)"));
    exec(db, S("insert into d2 (id, nom) values (7, 'ancienne')"));
    exec(db, S("insert into diapositives (id, nom, debut) values (2, 'Diapositive', 10)"));
    ASSERT_TRUE(db.Commit());
    ASSERT_EQ(colonne(db, S("select count(*) from diapositives where id=2")), QStringList{S("2")});
    ASSERT_TRUE(projet::mettreAJourBase(db, options).ok) << db.ErrorMessage().toStdString();
    EXPECT_EQ(colonnesDe(db, S("d2")), colonnesDe(db, S("d1")));
    EXPECT_EQ(colonne(db, S("select nom from d2")), QStringList{S("ancienne")});
}

TEST_F(UpgradeTest, SlideWithoutItsTableGetsAnEmptyOne) {
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV100));
    exec(db, S("drop table d2"));
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(projet::mettreAJourBase(db, options).ok);
    EXPECT_EQ(colonne(db, S("select count(*) from d2")), QStringList{S("0")});
    EXPECT_EQ(colonne(db, S("select count(*) from espace")), QStringList{S("3")});
}

}  // namespace
