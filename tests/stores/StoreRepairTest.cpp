// The global stores after a first start cut short: a table missing from any store is made again at the next
// start with its first rows, and a first start killed at any moment of its disk work leaves stores that the
// next start makes whole, exactly as an uninterrupted first start leaves them.

#include "support/programme/CommeMain.h"
#include "stores/StoresFixture.h"

#include "stores/PrefsStore.h"
#include "support/ArretDisque.h"
#include "support/Enfants.h"

#include <cstdio>

namespace {

using orvtest::StoresTest;

const char* const kStores[] = {"preferences", "fonctions", "biblio"};

// A first start as main makes it, killed just before disk event ORVTEST_TUER_A (none when unset); prints the
// number of disk events the start took.
ORVTEST_ENFANT(premierDemarrage)
{
    orvtest::tuerAvantEvenementDisque(qEnvironmentVariableIntValue("ORVTEST_TUER_A"));
    orvtest::demarrerCommeMain();
    std::printf("%d\n", orvtest::evenementsDisque());
    std::fflush(stdout);
    App::destroy();
    return 0;
}

class StoreRepair : public StoresTest {
protected:
    // Where a store lies: found by its name anywhere in the test's home, whichever folder holds it.
    std::filesystem::path fichier(const char* store) const
    {
        for (const auto& e : std::filesystem::recursive_directory_iterator(home()))
            if (e.is_regular_file() && e.path().filename() == store) return e.path();
        return {};
    }
    // Removes every store and the folders of the program's own data, as before a first start.
    void effacer()
    {
        for (const char* store : kStores)
            if (const auto f = fichier(store); !f.empty()) std::filesystem::remove(f);
        std::filesystem::remove_all(data());
    }

    // Every table of every store, with its statement and its rows in stored order.
    QString contenu()
    {
        QString out;
        for (const char* store : kStores) {
            out += QStringLiteral("== %1\n").arg(QLatin1String(store));
            fw::Database db(fichier(store));
            if (!db.Connect()) {
                out += QStringLiteral("(no database)\n");
                continue;
            }
            for (const auto& t : rows(db, "select name,sql from sqlite_master where type='table' order by name")) {
                out += t[1] + '\n';
                for (const auto& r : rows(db, "select * from \"" + t[0] + "\" order by rowid"))
                    out += QStringLiteral("  ") + QStringList(r.begin(), r.end()).join(u'|') + '\n';
            }
        }
        return out;
    }

    void expectLoaded(const App& a)
    {
        for (const auto& d : PrefsStore::defautsPref()) EXPECT_EQ(a.preferences[d.id - 1], d.valeur) << d.id;
        const auto& couleurs = PrefsStore::defautsCouleurs();
        for (int i = 0; i < int(couleurs.size()); ++i) EXPECT_EQ(a.paletteCouleur[i], couleurs[std::size_t(i)]) << i;
        EXPECT_TRUE(a.dbLibrary->IsConnected());
        EXPECT_TRUE(std::filesystem::is_directory(data() / "img-biblio"));
    }
};

TEST_F(StoreRepair, EveryMissingTableIsMadeWithItsFirstRowsAndTheRestIsKept)
{
    struct Cas {
        const char* store;
        const char* table;
        const char* ailleurs;  // an edit of the user's in another table of the store, which must stay
    };
    const Cas cas[] = {
        {"preferences", "pref", "insert into fichiers values (1,'/x/A.orvalune','A')"},
        {"preferences", "fichiers", "update pref set valeur='&h123456' where id=1"},
        {"preferences", "couleurs", "update pref set valeur='&h123456' where id=1"},
        {"fonctions", "fonctions", "update forte set zMate='?' where name='3-1'"},
        {"fonctions", "forte", "insert into fonctions values (1,'x')"},
        {"biblio", "pref", "insert into categorie values (2,'mine')"},
        {"biblio", "categorie", "update pref set valeur=5"},
        {"biblio", "fichiers", "insert into categorie values (2,'mine')"},
        {"biblio", "library", "insert into fichiers values (1,'12')"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.store) + " " + c.table);
        effacer();
        start();
        quit();
        {
            auto db = open(fichier(c.store));
            ASSERT_TRUE(db->SQLExecute(QString::fromLatin1(c.ailleurs)));
            db->Commit();
        }
        const QString avant = contenu();
        {
            auto db = open(fichier(c.store));
            ASSERT_TRUE(db->SQLExecute(QStringLiteral("drop table %1").arg(QLatin1String(c.table))));
            db->Commit();
        }
        start();
        quit();
        EXPECT_EQ(contenu(), avant);
    }
}

TEST_F(StoreRepair, AFirstStartKilledAtAnyMomentIsMadeWholeByTheNextStart)
{
    // An uninterrupted first start: what the stores hold, and how many disk events it takes.
    const orvtest::FinEnfant complet = orvtest::lancerEnfant("premierDemarrage");
    ASSERT_TRUE(complet.fini && !complet.crash && complet.code == 0) << complet.erreurs.toStdString();
    const int evenements = complet.sortie.trimmed().toInt();
    ASSERT_GT(evenements, 10) << complet.sortie.toStdString();
    const QString attendu = contenu();
    for (const char* t : {"CREATE TABLE couleurs", "CREATE TABLE forte", "CREATE TABLE library", "catégorie sans nom"})
        ASSERT_TRUE(attendu.contains(QString::fromUtf8(t))) << t;

    for (int n = 1; n <= evenements; ++n) {
        SCOPED_TRACE(n);
        effacer();
        const orvtest::FinEnfant tue =
            orvtest::lancerEnfant("premierDemarrage", {{QStringLiteral("ORVTEST_TUER_A"), QString::number(n)}});
        ASSERT_TRUE(tue.fini && tue.crash) << tue.erreurs.toStdString();
        ASSERT_TRUE(tue.erreurs.contains("killed before event")) << tue.erreurs.toStdString();

        expectLoaded(start());
        quit();
        EXPECT_EQ(contenu(), attendu) << tue.erreurs.toStdString();
    }
}

}  // namespace
