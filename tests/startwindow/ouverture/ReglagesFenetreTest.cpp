// The main window's settings restored from the info rows of an opened project.

#include "model/DictTestFixture.h"

#include "startwindow/ouverture/ReglagesFenetre.h"

#include "stores/PasswordHash.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Starts each test from a full set of info rows and a fresh settings record. A test then replaces
// or deletes the rows it is about, runs restaurerReglagesFenetre, and looks at both the record and
// the application state, since the settings are spread over the two.
class ReglagesFenetreTest : public dicttest::DictProjectTest {
protected:
    void SetUp() override
    {
        DictProjectTest::SetUp();
        // The movie's path is built from this folder, so it has to be set before any restore.
        app().CheminProjet = fw::FolderItem(scratch());
        app().video = false;
        projet::InfoContexte ctx;
        ctx.fsonName = QStringLiteral("son.aif");
        ASSERT_TRUE(projet::insererInfo(*db, ctx)) << db->ErrorMessage().toStdString();
        // The record is shared and outlives a test. Without this reset, a value left by an earlier
        // test could pass for one restored or kept here.
        projet::reglagesFenetre() = projet::ReglagesFenetre{};
    }
    // Deletes before inserting, so it works whether or not the row is there and leaves one row for
    // the id. The value is bound, so accents, line breaks and an empty text go in unchanged.
    void ligne(int id, const QString& valeur)
    {
        exec(QStringLiteral("delete from info where id=%1").arg(id));
        ASSERT_TRUE(db->Prepare(QStringLiteral("insert into info (id,valeur) values (?,?)"))->SQLExecute(id, valeur));
    }
};

TEST_F(ReglagesFenetreTest, FlagsNumbersAndTextsReachTheRecordAndTheApp)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));  // as a French interface leaves it
    ligne(25, QStringLiteral("True"));
    ligne(47, QStringLiteral("false"));
    ligne(85, QStringLiteral("true"));
    ligne(46, QStringLiteral("35"));
    // Only the leading digits count: "1234abc" gives 1234, while the text of row 103, with no
    // digit in front, gives 0.
    ligne(40, QStringLiteral("1234abc"));
    ligne(103, QStringLiteral("pas un nombre"));
    ligne(104, QStringLiteral("2"));
    ligne(105, QStringLiteral("3"));
    ligne(41, QStringLiteral("protégé"));
    // Flags are read whatever their case: "True", "TRUE" and "true" all count as true in this
    // test.
    ligne(99, QStringLiteral("TRUE"));
    const QString empreinte = PasswordHash::hacher(QStringLiteral("mot"));
    ligne(100, empreinte);
    ligne(102, QStringLiteral("true"));
    ligne(53, QString());
    ligne(55, QStringLiteral("ligne 1\nligne 2"));
    ligne(44, QStringLiteral("&h12AB34"));
    ligne(51, QStringLiteral("2024-03-05 14:07:09"));
    // A text that cannot be read as a date is shown as it stands, not dropped.
    ligne(52, QStringLiteral("pas une date"));
    // In seconds: 125.5 is 2 minutes, 5 seconds and 50 hundredths, hence the 02:05:50 expected
    // below.
    app().dureeMax = 125.5;

    projet::restaurerReglagesFenetre();

    const projet::ReglagesFenetre& r = projet::reglagesFenetre();
    EXPECT_TRUE(r.interpolation);
    EXPECT_EQ(r.iconeInterpolation, QStringLiteral("interpo2"));
    EXPECT_FALSE(r.guides);
    EXPECT_TRUE(r.selectionLecture);
    EXPECT_TRUE(app().debutFinActive);
    EXPECT_EQ(r.transparence, 35);
    EXPECT_EQ(app().longueurMax, 1234);
    EXPECT_EQ(app().SonnaTaillePage, 0);
    EXPECT_EQ(app().sonnaAffAnnoFct[0], 2);
    EXPECT_EQ(app().sonnaAffAnnoFct[1], 3);
    EXPECT_EQ(app().protection, QStringLiteral("protégé"));
    EXPECT_TRUE(app().Verouillage);
    EXPECT_EQ(app().MDP, empreinte);  // a stored hash is kept as it is
    EXPECT_TRUE(app().SonnaDisponible);
    EXPECT_TRUE(r.auteur.isEmpty());
    EXPECT_EQ(r.notes, QStringLiteral("ligne 1\nligne 2"));
    EXPECT_EQ(r.couleurMasqueTexte, QStringLiteral("&h12AB34"));
    // The short date and the long time, which has its seconds but no time zone.
    EXPECT_EQ(r.dateCreation, QStringLiteral("05/03/2024 - 14:07:09"));
    EXPECT_EQ(r.dateModification, QStringLiteral("pas une date"));
    EXPECT_EQ(r.duree, QStringLiteral("Durée : 02:05:50"));
}

TEST_F(ReglagesFenetreTest, InterpolationOffAndEmptyNumber)
{
    ligne(25, QStringLiteral("false"));
    // A row that is there but empty gives 0; a row that is absent leaves the former value alone,
    // as MissingRowsKeepTheirValues checks.
    ligne(46, QString());
    ligne(47, QStringLiteral("true"));
    projet::restaurerReglagesFenetre();
    EXPECT_FALSE(projet::reglagesFenetre().interpolation);
    EXPECT_EQ(projet::reglagesFenetre().iconeInterpolation, QStringLiteral("interpo3"));
    EXPECT_EQ(projet::reglagesFenetre().transparence, 0);
    EXPECT_TRUE(projet::reglagesFenetre().guides);
}

TEST_F(ReglagesFenetreTest, MissingRowsKeepTheirValues)
{
    exec(QStringLiteral("delete from info where id in (53,46,99)"));
    // Values no default would give are set beforehand, so a restore that wrote a default for a
    // missing row would show.
    projet::reglagesFenetre().auteur = QStringLiteral("avant");
    projet::reglagesFenetre().transparence = 17;
    app().Verouillage = true;
    projet::restaurerReglagesFenetre();
    EXPECT_EQ(projet::reglagesFenetre().auteur, QStringLiteral("avant"));
    EXPECT_EQ(projet::reglagesFenetre().transparence, 17);
    EXPECT_TRUE(app().Verouillage);
}

// Older projects kept the password itself, or one SHA-256 round of it: after the opening neither memory nor
// the file holds either.
TEST_F(ReglagesFenetreTest, AnOlderLockPasswordIsHashedInMemoryAndInTheFile)
{
    // stocke is the text found in the row, clair the password that must still open the lock once
    // that text is replaced.
    struct Cas {
        QString stocke, clair;
    };
    // The second password holds the same dollar sign that splits the last entry in two, so the
    // sign alone must not make a text pass for a hash. The accented ones check that the text's
    // encoding survives the change.
    const Cas cas[] = {
        {QStringLiteral("s3cret"), QStringLiteral("s3cret")},
        {QStringLiteral("ab$cd"), QStringLiteral("ab$cd")},
        {QStringLiteral("éàü mot"), QStringLiteral("éàü mot")},
        {QStringLiteral("6465666768696a6b6c6d6e6f70717273$"
                        "6360ba33310c57043a010e8ece936d6ec05f06bf6952f08bff007cec63778170"),
         QStringLiteral("été")},
    };
    for (const auto& [stocke, clair] : cas) {
        SCOPED_TRACE(stocke.toStdString());
        ligne(99, QStringLiteral("true"));
        ligne(100, stocke);
        db->Commit();
        projet::restaurerReglagesFenetre();
        EXPECT_TRUE(PasswordHash::estHache(app().MDP));
        EXPECT_NE(app().MDP, stocke);
        EXPECT_TRUE(app().verifierMDP(clair));
        // A check that accepted anything would pass the line above, so a password one character
        // longer must fail.
        EXPECT_FALSE(app().verifierMDP(clair + QStringLiteral("x")));
        auto rs = db->SQLSelect(QStringLiteral("select valeur from info where id=100"));
        ASSERT_TRUE(rs && !rs->EOF_());
        // The row must hold the very hash kept in memory, not a second one made from the same
        // password.
        EXPECT_EQ(rs->IdxField(1).StringValue(), app().MDP);
        // The old text is replaced in its own row; a second row with id 100 would leave it in the
        // file.
        EXPECT_EQ(db->SQLSelect(QStringLiteral("select count(*) from info where id=100"))->IdxField(1).IntegerValue(), 1);
        // A second opening finds the hash and keeps it.
        const QString premier = app().MDP;
        projet::restaurerReglagesFenetre();
        EXPECT_EQ(app().MDP, premier);
    }
    // No password: nothing to hash.
    ligne(100, QString());
    projet::restaurerReglagesFenetre();
    EXPECT_TRUE(app().MDP.isEmpty());
}

// The hash's write refused by a rule of the base (a trigger that aborts, one that drops it): told once, the
// project opens all the same with its lock kept by the hash in memory, and the row keeps its old text for the
// next opening to replace.
TEST_F(ReglagesFenetreTest, AnOlderPasswordWhoseHashTheBaseRefusesIsToldAndTheProjectOpensLocked)
{
    // The two rules refuse differently. With raise(abort) the update fails with an error; with
    // raise(ignore) SQLite skips the row and reports no error, so the statement's success does not
    // prove that the hash was written.
    for (const char* regle : {"raise(abort, 'mot gardé')", "raise(ignore)"}) {
        SCOPED_TRACE(regle);
        ligne(99, QStringLiteral("true"));
        ligne(100, QStringLiteral("s3cret"));
        ligne(101, QStringLiteral("true"));
        // The trigger fires on updates of row 100 alone. It is created after the rows are set, and
        // the delete and insert used by ligne would not set it off in any case.
        exec(QStringLiteral("create trigger garde before update on info when old.id=100 begin select %1; end")
                 .arg(QString::fromUtf8(regle)));
        ASSERT_TRUE(db->Commit());
        // Cleared so that the true found afterwards can only come from row 101, read after the
        // refused write.
        projet::reglagesFenetre().postits = false;
        // The history may already hold boxes, in the second round the one from the first, so the
        // count is compared with this starting point.
        const std::size_t boites = fw::DialogService::history().size();
        // Queued before the restore, because the box is shown and answered inside that call.
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        projet::restaurerReglagesFenetre();
        ASSERT_EQ(fw::DialogService::history().size(), boites + 1) << "one box";
        const QString texte = fw::DialogService::lastRecord()->text;
        EXPECT_TRUE(texte.startsWith(tradErreurs::TenregistrementImpossible())) << texte.toStdString();
        // Character 6 is the first after "raise(": 'a' for abort, whose own message must be
        // quoted, and 'i' for ignore, which carries none, so the trigger and the table are named
        // instead.
        EXPECT_TRUE(texte.contains(regle[6] == 'a' ? tradErreurs::TrefusDeclencheur().arg("mot gardé")
                                                   : tradErreurs::TrefusIgnore().arg("garde", "info")))
            << texte.toStdString();
        // The refused write must not leave a transaction open behind it, or later changes to the
        // project would join it.
        EXPECT_FALSE(db->InTransaction());
        EXPECT_TRUE(app().Verouillage);
        EXPECT_TRUE(PasswordHash::estHache(app().MDP));
        EXPECT_TRUE(app().verifierMDP(QStringLiteral("s3cret")));
        EXPECT_TRUE(projet::reglagesFenetre().postits) << "the rows after it are read";
        auto rs = db->SQLSelect(QStringLiteral("select valeur from info where id=100"));
        ASSERT_TRUE(rs && !rs->EOF_());
        EXPECT_EQ(rs->IdxField(1).StringValue(), "s3cret");
        // Lets go of the result before the trigger is dropped and the change committed, so no read
        // stays open across them.
        rs.reset();
        // Without the rule the next opening replaces it.
        exec(QStringLiteral("drop trigger garde"));
        ASSERT_TRUE(db->Commit());
        projet::restaurerReglagesFenetre();
        // The hash is now accepted, so no further box is added to the one already counted.
        EXPECT_EQ(fw::DialogService::history().size(), boites + 1);
        rs = db->SQLSelect(QStringLiteral("select valeur from info where id=100"));
        ASSERT_TRUE(rs && !rs->EOF_());
        EXPECT_EQ(rs->IdxField(1).StringValue(), app().MDP);
    }
}

TEST_F(ReglagesFenetreTest, FunctionKindsFollowFctVisible)
{
    struct Cas {
        const char* nom;
        QString remplir;  // statements after clearing fctVisible
        // The kinds expected to be unchecked; every other kind in the list must be checked.
        std::vector<int> caches;
    };
    const Cas cas[] = {
        {"rows 1 to 50, kind 12 hidden",
         "update fctVisible set visible=1; update fctVisible set visible=0 where id=12", {12}},
        {"only rows 1 to 10, all hidden: the others keep their check",
         "delete from fctVisible where id>10; update fctVisible set visible=0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"no table: every kind stays checked", "drop table fctVisible", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        exec(QStringLiteral("drop table if exists fctVisible"));
        // Built anew for each case, since one case deletes rows from the table and another drops
        // it.
        ASSERT_TRUE(projet::creerTable(*db, QStringLiteral("fctVisible")));
        for (int id = 1; id <= 50; ++id) exec(QStringLiteral("insert into fctVisible (id,visible) values (%1,1)").arg(id));
        exec(c.remplir);
        projet::restaurerReglagesFenetre();
        const auto& liste = projet::reglagesFenetre().fonctionsVisibles;
        ASSERT_EQ(liste.size(), 17u);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            // The list keeps the order of codesFonctionsListe, not that of the numbers, so a row's
            // id has to be matched with the kind and not with the position. Hiding row 12 unchecks
            // the entry at index 2, which holds kind 12.
            EXPECT_EQ(liste[i].first, projet::codesFonctionsListe()[i]);
            const bool cache = std::find(c.caches.begin(), c.caches.end(), liste[i].first) != c.caches.end();
            EXPECT_EQ(liste[i].second, !cache) << "kind " << liste[i].first;
        }
    }
    EXPECT_EQ(projet::reglagesFenetre().fonctionsVisibles[2].first, 12);
}

TEST_F(ReglagesFenetreTest, TheMovieIsLocatedInTheStep)
{
    exec(QStringLiteral("delete from info where id=98"));
    exec(QStringLiteral("insert into info (id,valeur) values (98,'film.mov')"));
    projet::restaurerReglagesFenetre();
    // SetUp put this to false, so the row alone turns it on.
    EXPECT_TRUE(app().video);
    // The row holds only a file name; the folder of the project and its VIDEO subfolder are put in
    // front of it.
    EXPECT_EQ(app().cheminVideo.path(), scratch() / "VIDEO" / "film.mov");
}

}  // namespace
