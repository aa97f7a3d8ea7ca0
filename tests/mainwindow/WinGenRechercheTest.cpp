// The main window's search field drives the search over the open project: accepting its text searches and
// writes the count behind it, clearing it stops the filter and empties the field.

#include "stores/StoresFixture.h"
#include "app/MenuFixture.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"
#include "support/Souris.h"
#include "support/Tours.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Toolbar.h"

#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class WinGenRecherche : public orvtest::FenetresDemarreesTest {
protected:
    void SetUp() override
    {
        FenetresDemarreesTest::SetUp();
        std::filesystem::create_directories(scratch());
        db = std::make_shared<fw::Database>(scratch() / "base");
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(projet::creerTables(*db));
        ASSERT_TRUE(projet::insererInfo(*db, projet::InfoContexte{}));
        ASSERT_TRUE(projet::addDbAnnotation(*db, 1));
        for (const char* sql : {
                 "insert into diapositives (id, nom, commentaire) values (1, 'Ouverture', 'thème en mi')",
                 "insert into diapositives (id, nom, commentaire) values (2, 'Coda', null)",
                 "insert into marqueurs (id, nom) values (5, 'Thème B')",
                 "insert into d1 (id, nom, texte, note) values (140, 'flèche', '10,20', 'le theme')",
             })
            ASSERT_TRUE(db->SQLExecute(QString::fromUtf8(sql))) << sql;
        ASSERT_TRUE(db->Commit());
        app().dbProjet = db;
        dict::chargementDict();
    }
    void TearDown() override
    {
        App::destroy();
        ASSERT_TRUE(orvtest::runPosted());
        dict::suppressionDict();
        if (db) db->Close();
        FenetresDemarreesTest::TearDown();
    }
    std::shared_ptr<fw::Database> db;
};

TEST_F(WinGenRecherche, TheFieldSearchesTheProjectAndClearingStopsTheFilter)
{
    WinGen& w = WinGen::instance();
    fw::SearchFieldItem* champ = w.champRecherche();
    ASSERT_NE(champ, nullptr);
    ASSERT_TRUE(champ->TextAccepted && champ->Cancel);

    struct Cas { const char* texte; const char* resultat; const char* champ; };
    const Cas cas[] = {
        {"thème", "d1,m5,", "thème  (2)"},  // the marker's capital T is found too
        {"theme", "a140,", "theme  (1)"},
        {"introuvable", "", "introuvable  (0)"},
    };
    for (const Cas& c : cas) {
        champ->setText(QString::fromUtf8(c.texte));
        champ->TextAccepted();
        ASSERT_TRUE(orvtest::runUntil([&] { return !w.recherche_.enCours(); }, 2s)) << c.texte;
        EXPECT_TRUE(w.recherche_.recherche);
        EXPECT_EQ(w.recherche_.resultatRecherche, QString::fromUtf8(c.resultat)) << c.texte;
        EXPECT_EQ(champ->Text(), QString::fromUtf8(c.champ));
    }

    champ->setText(QStringLiteral("theme"));
    champ->TextAccepted();
    champ->Cancel();
    EXPECT_FALSE(w.recherche_.enCours());
    EXPECT_FALSE(w.recherche_.recherche);
    EXPECT_EQ(champ->Text(), QString());
    // Turns in which the search's thread would have run on and told its count.
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(champ->Text(), QString()) << "a cancelled search writes no count";
}

}  // namespace

namespace {

using RechercheDebordee = orvtest::MenuProjetTest;

// At its smallest width the main window's toolbar has no room for the field: its overflow entry "Recherche"
// gives a field the user types the search into.
TEST_F(RechercheDebordee, TheOverflowEntryGivesAFieldToTypeTheSearchInto)
{
    WinGen& w = WinGen::instance();
    w.Show();
    w.setSize(1024, 692);  // the window's smallest width
    // The desktop's fonts are wider than the headless platform's: the bar's captions as they take room there.
    QToolBar* barre = w.palette.tbWinGen1.widget();
    QFont police = barre->font();
    police.setPointSizeF(police.pointSizeF() * 1.6);
    barre->setFont(police);
    fw::SearchFieldItem* champ = w.champRecherche();
    QToolButton* chevron = barre->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(chevron, nullptr);
    ASSERT_TRUE(orvtest::runUntil([&] { return chevron->isVisible() && !champ->lineEdit()->isVisible(); }))
        << "the field is in the overflow";
    fw::ContextualMenu::setTestMode(0);
    const bool vu = orvtest::choisirDansMenu(w.widget(), orvtest::dansFenetre(chevron), champ->Caption());
    fw::ContextualMenu::setTestMode(-1);
    ASSERT_TRUE(vu);
    ASSERT_TRUE(orvtest::runUntil([] { return orvtest::menuOuvert() != nullptr; })) << "the field's pop-up";
    orvtest::taper(w.widget(), "theme");
    EXPECT_EQ(champ->Text(), "theme");
    orvtest::touche(w.widget(), Qt::Key_Return);
    ASSERT_TRUE(orvtest::runUntil([&] { return !w.recherche_.enCours() && w.recherche_.recherche; }, 2s));
    EXPECT_EQ(champ->Text(), "theme  (0)");
    EXPECT_FALSE(orvtest::menuOuvert()) << "Return closes it";
}

}  // namespace
