// A project locked by an older version, whose info rows hold the lock's password itself, opened here: it
// comes back locked, the password is replaced by its hash in the file, and the padlock unlocks it with it.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/PasswordHash.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class ProjetVerrouille : public orvtest::AppDemarreeTest {
protected:
    fs::path package() const { return scratch() / "Verrou.orvalune"; }

    // The package made, as an older version left it: locked, the password in the clear; `regle`, a rule of another
    // program's put in its base with it.
    void laisserVerrouilleEnClair(const char* regle = nullptr)
    {
        const fs::path ton = scratch() / "ton.wav";
        orvtest::writeWavTone(ton, {.seconds = 1.0});
        ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(package(), ton));
        fw::Database& db = *app().dbProjet;
        ASSERT_TRUE(db.SQLExecute("update info set valeur='true' where id=99"));
        ASSERT_TRUE(db.SQLExecute("update info set valeur='ancien mot' where id=100"));
        if (regle) ASSERT_TRUE(db.SQLExecute(regle));
        ASSERT_TRUE(db.Commit());
    }

    // The old password typed into the padlock's field once the window is ready (the end of the time line's drawing
    // puts the lock's controls back as the lock stands, its password fields emptied), and the padlock pressed.
    static void deverrouiller(WinGen& g)
    {
        ASSERT_TRUE(orvtest::runUntil([&] { return g.palette.dessinWF.State() == fw::Thread::NotRunning; },
                                      std::chrono::seconds(30)));
        g.inspecteur.EditField49.setText(QStringLiteral("ancien mot"));
        orvtest::cliquerSur(g.inspecteur.Canvas44.widget(), QPoint(5, 5));
    }
};

TEST_F(ProjetVerrouille, AnOlderLockComesBackLockedWithItsPasswordHashed)
{
    App& a = app();
    ASSERT_NO_FATAL_FAILURE(laisserVerrouilleEnClair());

    ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Verrou")));
    WinGen& g = WinGen::instance();
    EXPECT_TRUE(a.Verouillage);
    const QString stocke = orvtest::info(*a.dbProjet, 100);
    EXPECT_TRUE(PasswordHash::estHache(stocke)) << stocke.toStdString();
    EXPECT_EQ(stocke, a.MDP);
    {
        // Nothing of the clear text is left in the file (the journal is gone after the commit).
        a.dbProjet->Commit();
        std::ifstream f(package() / "base", std::ios::binary);
        const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(octets.empty());
        EXPECT_EQ(octets.find("ancien mot"), std::string::npos);
    }
    EXPECT_EQ(g.palette.PagePanel3.Value(), 10);
    EXPECT_FALSE(g.BevelButton94.Enabled());
    EXPECT_FALSE(g.inspecteur.EditField44.Enabled());
    EXPECT_TRUE(g.DropsRefused());

    // The old password unlocks it.
    ASSERT_NO_FATAL_FAILURE(deverrouiller(g));
    EXPECT_FALSE(a.Verouillage);
    EXPECT_EQ(orvtest::info(*a.dbProjet, 99), QStringLiteral("false"));
    EXPECT_EQ(g.palette.PagePanel3.Value(), 0);
    EXPECT_TRUE(g.BevelButton94.Enabled());
}

// The same package under a rule of its base that keeps the old row (another program's trigger): the opening says
// so once and opens it all the same, locked, the old password unlocking it; the row keeps its text.
TEST_F(ProjetVerrouille, AnOlderLockWhoseHashTheBaseRefusesIsToldAndComesBackLocked)
{
    App& a = app();
    ASSERT_NO_FATAL_FAILURE(laisserVerrouilleEnClair("create trigger mot_garde before update on info when old.id=100 "
                                                     "begin select raise(abort, 'mot gardé'); end"));

    const std::size_t boites = fw::DialogService::history().size();
    orvtest::mettreDeCote();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Verrou")));
    ASSERT_TRUE(orvtest::runUntil([&] { return a.chargement && !WinOpen::isOpen(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(WinGen::isOpen());
    ASSERT_EQ(fw::DialogService::history().size(), boites + 1) << "one box";
    const QString texte = fw::DialogService::lastRecord()->text;
    EXPECT_TRUE(texte.startsWith(tradErreurs::TenregistrementImpossible())) << texte.toStdString();
    EXPECT_TRUE(texte.contains(tradErreurs::TrefusDeclencheur().arg(QStringLiteral("mot gardé")))) << texte.toStdString();
    WinGen& g = WinGen::instance();
    EXPECT_TRUE(a.chargement);
    EXPECT_TRUE(a.Verouillage);
    EXPECT_TRUE(g.DropsRefused());
    EXPECT_EQ(orvtest::info(*a.dbProjet, 100), QStringLiteral("ancien mot"));

    // The rule taken out as the box asks: the old password unlocks it.
    ASSERT_TRUE(a.dbProjet->SQLExecute("drop trigger mot_garde") && a.dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(deverrouiller(g));
    EXPECT_FALSE(a.Verouillage);
    EXPECT_EQ(fw::DialogService::history().size(), boites + 1);
}

}  // namespace
