// The toolbar search over a small project: tokens, accent folding, the LIKE pre-selection, stopping.

#include "mainwindow/Recherche.h"

#include "app/App.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "support/TestEnv.h"

#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

class RechercheTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        App::create();
        db = std::make_shared<fw::Database>(scratch() / "base");
        std::filesystem::create_directories(scratch());
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(projet::creerTables(*db));
        ASSERT_TRUE(projet::insererInfo(*db, projet::InfoContexte{}));
        ASSERT_TRUE(projet::addDbAnnotation(*db, 1));
        ASSERT_TRUE(projet::addDbAnnotation(*db, 2));
        ASSERT_TRUE(projet::addDbSonagramme(*db));
        for (const char* sql : {
                 "insert into diapositives (id, nom, commentaire) values (1, 'Ouverture', 'thème en mi')",
                 "insert into diapositives (id, nom, commentaire) values (2, 'Développement', null)",
                 "insert into diapositives (id, nom, commentaire) values (3, 'Sans table', 'thème')",
                 "insert into marqueurs (id, nom, url, video) values (5, 'Reprise', 'http://x/theme', null)",
                 "insert into marqueurs (id, nom, son) values (6, 'Coda', 'sons/l''air.aif')",
                 "insert into d1 (id, nom, texte, note) values (140, 'flèche', '10,20,30', 'thème et thème')",
                 "insert into d2 (id, nom, texte, note) values (141, 'cadre', 'x_y', null)",
                 "insert into sonagramme (id, nom, texte) values (150, 'thème', 'thème')",
                 "insert into postit (id, texte) values (160, 'thème')",
                 "insert into fonctions (id, nom, recherche) values (7, 'x', 'Thème B')",
                 "insert into multimedia (id, titre) values (9, 'Église')",
                 "insert into multimedia (id, titre) values (10, null)",
             })
            ASSERT_TRUE(db->SQLExecute(QString::fromUtf8(sql))) << sql;
        ASSERT_TRUE(db->Commit());
        app().dbProjet = db;
        dict::chargementDict();

        r = std::make_unique<Recherche>(thread);
        r->vue.texte = [this] { return champ; };
        r->vue.changerTexte = [this](const QString& t) { champ = t; };
        r->vue.rafraichir = [this] { ++rafraichis; };
        r->vue.reconstruireFormes = [this] { ++formes; };
    }

    void TearDown() override
    {
        r.reset();
        dict::suppressionDict();
        db->Close();
        App::destroy();
        TempHomeTest::TearDown();
    }

    // Many multimedia rows, each a pause: the search is caught running once it has found the first.
    void demarrerLongueRecherche()
    {
        ASSERT_TRUE(db->SQLExecute(QStringLiteral(
            "insert into multimedia (id, titre) with recursive c(i) as (select 100 union all select i + 1 from c "
            "where i < 400099) select i, 'x' from c")));
        ASSERT_TRUE(db->Commit());
        champ = QStringLiteral("x");
        r->SearchFieldToolbarItem1_TextAccepted();
        ASSERT_TRUE(orvtest::runUntil([this] { return r->resultatRecherche.contains(QStringLiteral("i100,")); }, 60s));
        ASSERT_TRUE(r->enCours());
    }

    // Accepts the text and waits for the search to end (a search through the long table takes a while in a
    // sanitized build on a busy machine).
    QString chercher(const QString& texte)
    {
        champ = texte;
        r->SearchFieldToolbarItem1_TextAccepted();
        EXPECT_TRUE(orvtest::runUntil([this] { return !r->enCours(); }, 15s));
        return r->resultatRecherche;
    }

    std::shared_ptr<fw::Database> db;
    fw::Thread thread;
    std::unique_ptr<Recherche> r;
    QString champ;
    int rafraichis = 0, formes = 0;
};

TEST(RechercheAccents, FoldsTheTableAndNothingElse)
{
    struct Cas { const char* entree; const char* attendu; };
    const Cas cas[] = {
        {"Église", "eglise"},
        {"ÉÈÊËéèêë", "eeeeeeee"},
        {"ãàáâäåÅ", "aaaaaaa"},
        {"Ça, ùúûü", "ca, uuuu"},
        {"õöôóòøØ", "ooooooo"},
        {"ïîíìÝýÿñÑ", "iiiiyyynn"},
        {"œuvre æ ß", "œuvre æ ß"},
        {"", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Recherche::RechercheAccents(QString::fromUtf8(c.entree)), QString::fromUtf8(c.attendu)) << c.entree;
}

TEST(RechercheJetons, TokensAreFoundWholeOnly)
{
    const QString res = QStringLiteral("d3,d12,m5,a140,");
    EXPECT_TRUE(Recherche::trouve(res, u'd', 3));
    EXPECT_TRUE(Recherche::trouve(res, u'a', 140));
    EXPECT_FALSE(Recherche::trouve(res, u'a', 14));
    EXPECT_FALSE(Recherche::trouve(res, u'd', 2));   // inside "d12,"
    EXPECT_FALSE(Recherche::trouve(res, u'm', 3));
    EXPECT_FALSE(Recherche::trouve(QString(), u'd', 3));
    const std::vector<Recherche::Element> attendu{{u'd', 3}, {u'd', 12}, {u'm', 5}, {u'a', 140}};
    EXPECT_EQ(Recherche::elements(res), attendu);
}

TEST_F(RechercheTest, FindsEveryKindInOrderWithFoldedAccents)
{
    struct Cas { const char* texte; const char* resultat; };
    const Cas cas[] = {
        // Slides 1 and 3, annotation 140 once although two columns hold it, function 7; the sonogram's
        // annotation and the post-it are never found.
        {"thème", "d1,d3,a140,f7,"},
        // The database's LIKE folds ASCII letter case only, so it leaves out the accented rows here.
        {"THEME", "m5,"},
        {"eglise", "i9,"},
        {"ÉGLISE", "i9,"},
        {"développ", "d2,"},
        {"l'air", "m6,"},       // a quote is a plain character
        {"_", "a141,"},         // LIKE wildcard, but taken literally by the match test
        {"%", ""},
        {"20,", "a140,"},       // a shape's point list
        {"introuvable", ""},
        // An empty text is in every text: every row the LIKE test returns, and every multimedia item.
        {"", "d1,d2,d3,m5,m6,a140,a141,f7,i9,i10,"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(chercher(QString::fromUtf8(c.texte)), QString::fromUtf8(c.resultat)) << c.texte;
        EXPECT_TRUE(r->recherche);
    }
}

TEST_F(RechercheTest, CountGoesBehindTheTextAndASecondAcceptSearchesItToo)
{
    chercher(QStringLiteral("thème"));
    EXPECT_EQ(champ, QStringLiteral("thème  (4)"));
    EXPECT_EQ(rafraichis, 1);
    chercher(champ);
    EXPECT_EQ(r->resultatRecherche, QString());
    EXPECT_EQ(champ, QStringLiteral("thème  (4)  (0)"));
}

TEST_F(RechercheTest, CancelStopsARunningSearchAndKeepsItsTokens)
{
    demarrerLongueRecherche();
    r->SearchFieldToolbarItem1_Cancel();
    EXPECT_FALSE(r->enCours());
    const QString garde = r->resultatRecherche;
    // Stopped for good: the thread has ended, so nothing of the run can come later.
    ASSERT_TRUE(orvtest::runUntil([this] { return thread.State() == fw::Thread::NotRunning; }, 60s));
    EXPECT_EQ(r->resultatRecherche, garde);
    EXPECT_FALSE(r->recherche);
    EXPECT_EQ(champ, QString());
    EXPECT_EQ(formes, 1);
    EXPECT_EQ(rafraichis, 1);  // the cancel's own, none from the stopped run
}

TEST_F(RechercheTest, ANewAcceptStopsTheRunningSearch)
{
    demarrerLongueRecherche();
    EXPECT_EQ(chercher(QStringLiteral("coda")), QStringLiteral("m6,"));
    EXPECT_EQ(champ, QStringLiteral("coda  (1)"));
    EXPECT_EQ(rafraichis, 1);
}

TEST_F(RechercheTest, CancelWithoutSearchAndAClosedProject)
{
    r->SearchFieldToolbarItem1_Cancel();
    EXPECT_FALSE(r->recherche);
    EXPECT_EQ(formes, 1);
    app().dbProjet.reset();
    EXPECT_EQ(chercher(QStringLiteral("coda")), QString());
    EXPECT_EQ(champ, QStringLiteral("coda  (0)"));
}

}  // namespace
