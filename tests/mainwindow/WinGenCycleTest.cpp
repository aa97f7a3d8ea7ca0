// Opening and closing of the main window over a project package made for the test: the project's sound as the
// clock, the settings written back on close, temporary files, snapshots and unused pictures removed, and the
// start window back; a sound that can not be opened sends the run back to the start window with a message.

#include "stores/StoresFixture.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "startwindow/WinOpen.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/PreparedStatement.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"

#include <QDateTime>

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

class WinGenCycle : public orvtest::FenetresDemarreesTest {
protected:
    void SetUp() override
    {
        FenetresDemarreesTest::SetUp();
        paquet = scratch() / "Projet.orvalune";
        fs::create_directories(paquet / "IMAGES");
        fs::create_directories(paquet / "TEMP");
        base = paquet / "base";
        auto db = std::make_shared<fw::Database>(base);
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(projet::creerTables(*db));
        projet::InfoContexte ctx;
        ctx.fsonName = "son.wav";
        ASSERT_TRUE(projet::insererInfo(*db, ctx));
        db->Commit();
        App& a = app();
        a.dbProjet = db;
        a.CheminProjet = fw::FolderItem(paquet);
        a.chargement = true;
    }
    void sonDuProjet(const fs::path& f) { WinOpen::instance().ftemp = fw::FolderItem(f); }
    static void toucher(const fs::path& f) { writeAll(f, "x"); }
    QString info(int id)
    {
        const auto r = rows(*open(base), QStringLiteral("select valeur from info where id=%1").arg(id));
        return r.empty() ? QStringLiteral("<missing>") : r[0][0];
    }

    fs::path paquet, base;
};

TEST_F(WinGenCycle, OpeningMakesTheSoundTheClockAndClosingWritesBackAndCleansUp)
{
    App& a = app();
    const fs::path son = scratch() / "son.wav";
    orvtest::writeWavTone(son, {.seconds = 0.5});
    sonDuProjet(son);
    a.boucle = {12.5, 30.0, 0.0};

    // Leftovers the closing removes, and a picture it must keep.
    toucher(paquet / "tmp.txt");
    toucher(paquet / "TEMP" / "1");
    toucher(paquet / "IMAGES" / "3.pct");
    toucher(paquet / "IMAGES" / "5.pct");
    toucher(paquet / "IMAGES" / "9.pct");
    toucher(scratch() / "dehors.pct");
    for (const char* nom : {"3.pct", "4.pct", "5.pct", "../../dehors.pct"}) {
        auto st = a.dbProjet->Prepare("insert into supprImage (nom) values (?)");
        ASSERT_TRUE(st);
        st->SQLExecute(fw::Variant(QString::fromLatin1(nom)));
    }
    a.dbProjet->Commit();
    // Slide 1 shows background picture 7; slide 2 has none; picture 8 belongs to no slide.
    dict::diapoListe = {1, 2};
    dict::dProprietes.ref(1).setValue(5, fw::Variant(7));
    dict::dProprietes.ref(2).setValue(5, fw::Variant(0));
    a.imageFond.set(7, nullptr);
    a.imageFond.set(8, nullptr);

    WinGen& w = WinGen::instance();
    EXPECT_FALSE(w.ouvertureEchouee());
    ASSERT_NE(w.SoundPlayer, nullptr);
    EXPECT_TRUE(w.SoundPlayer->RateChangesPreservePitchMBS());
    EXPECT_EQ(a.cheminAudio.NativePath(), QString::fromStdString(son.string()));
    EXPECT_TRUE(a.WinGenOpen);
    EXPECT_EQ(w.Title(), a.CheminProjet.AbsolutePath());
    EXPECT_DOUBLE_EQ(w.Opacity(), 0.0) << "transparent until the fade-in";
    // The test screen is 1680 x 1050, without window decorations. The Mac's top of 100 would put the bottom
    // under the screen's edge once the window's own menu bar and toolbar are counted: the window moves up.
    ASSERT_LE(w.barsHeight(), 1050 - 968);
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()), QRect(0, std::min(100, 1050 - 968), 1422, 968));
    EXPECT_TRUE(QRect(0, 0, 1680, 1050).contains(w.widget()->frameGeometry()));
    EXPECT_EQ(w.taillePlan[0], 1041) << "the sheets are fitted to the opening's size";
    EXPECT_EQ(w.hauteurNotes[9], "la");
    EXPECT_EQ(w.hauteurNotes[3], QString::fromUtf8("ré#"));
    EXPECT_EQ(w.hauteurNotesNum[5], 3);
    EXPECT_EQ(w.hauteurNotesNum[0], -2);

    a.nouveau = true;
    ASSERT_TRUE(w.Close());
    EXPECT_FALSE(WinGen::isOpen());
    EXPECT_FALSE(a.WinGenOpen);
    EXPECT_EQ(a.dbProjet, nullptr);
    EXPECT_FALSE(a.chargement);
    EXPECT_FALSE(a.nouveau);
    EXPECT_TRUE(WinOpen::isOpen() && WinOpen::instance().Visible());

    EXPECT_DOUBLE_EQ(fw::Val(info(7)), 12.5);
    EXPECT_DOUBLE_EQ(fw::Val(info(8)), 30.0);
    EXPECT_EQ(info(7), "12.5");
    EXPECT_TRUE(QDateTime::fromString(info(52), "yyyy-MM-dd HH:mm:ss").isValid()) << info(52).toStdString();
    EXPECT_TRUE(rows(*open(base), "select * from supprImage").empty()) << "emptied and committed";

    EXPECT_FALSE(a.imageFond.has(7)) << "the slides' background pictures are released";
    EXPECT_FALSE(a.imageFond.has(8));
    EXPECT_TRUE(dict::diapoListe.empty()) << "the model is emptied";
    EXPECT_FALSE(fs::exists(paquet / "tmp.txt"));
    EXPECT_FALSE(fs::exists(paquet / "TEMP" / "1"));
    EXPECT_FALSE(fs::exists(paquet / "IMAGES" / "3.pct"));
    EXPECT_FALSE(fs::exists(paquet / "IMAGES" / "5.pct"));
    EXPECT_TRUE(fs::exists(paquet / "IMAGES" / "9.pct")) << "a picture not listed stays";
    EXPECT_TRUE(fs::exists(scratch() / "dehors.pct")) << "a listed name never reaches outside IMAGES";
}

// A shared package whose IMAGES is a link to one of the user's folders: the names its supprImage lists are the
// user's own files there, and closing deletes none of them; nor a link inside IMAGES, nor a folder.
TEST_F(WinGenCycle, ClosingNeverDeletesThroughALinkOutOfThePackage)
{
    App& a = app();
    const fs::path son = scratch() / "son.wav";
    orvtest::writeWavTone(son, {.seconds = 0.5});
    sonDuProjet(son);
    const fs::path mesImages = scratch() / "Mes images";
    fs::create_directories(mesImages / "vacances");
    for (const char* nom : {"1.pct", "2.pct"}) toucher(mesImages / nom);
    for (const char* nom : {"1.pct", "2.pct", "vacances", "vacances/3.pct"}) {
        auto st = a.dbProjet->Prepare("insert into supprImage (nom) values (?)");
        ASSERT_TRUE(st);
        st->SQLExecute(fw::Variant(QString::fromLatin1(nom)));
    }
    a.dbProjet->Commit();
    toucher(mesImages / "vacances" / "3.pct");
    fs::remove_all(paquet / "IMAGES");
    fs::create_symlink(mesImages, paquet / "IMAGES");

    WinGen& w = WinGen::instance();
    ASSERT_TRUE(w.Close());
    for (const char* nom : {"1.pct", "2.pct", "vacances/3.pct"}) EXPECT_TRUE(fs::exists(mesImages / nom)) << nom;
    EXPECT_TRUE(rows(*open(base), "select * from supprImage").empty());

    // IMAGES the package's own, but the listed names links to the user's files, or a folder.
    fs::remove(paquet / "IMAGES");
    fs::create_directories(paquet / "IMAGES" / "dossier");
    fs::create_symlink(mesImages / "1.pct", paquet / "IMAGES" / "4.pct");
    toucher(paquet / "IMAGES" / "5.pct");
    a.dbProjet = std::make_shared<fw::Database>(base);
    ASSERT_TRUE(a.dbProjet->Connect());
    a.CheminProjet = fw::FolderItem(paquet);
    for (const char* nom : {"4.pct", "dossier", "5.pct"}) {
        auto st = a.dbProjet->Prepare("insert into supprImage (nom) values (?)");
        st->SQLExecute(fw::Variant(QString::fromLatin1(nom)));
    }
    a.dbProjet->Commit();
    ASSERT_TRUE(WinGen::instance().Close());
    EXPECT_TRUE(fs::exists(mesImages / "1.pct"));
    EXPECT_TRUE(fs::is_directory(paquet / "IMAGES" / "dossier"));
    EXPECT_FALSE(fs::exists(paquet / "IMAGES" / "5.pct"));
}

// Rules of the base against the close's writes (a trigger keeping the date of the last close, one dropping the
// clearing of the pictures removed): each told once, the other rows written, and the close carried out; the
// close of a quit is held by no box.
TEST_F(WinGenCycle, TheClosesWritesARuleOfTheBaseRefusesAreToldOnceAndTheCloseGoesOn)
{
    App& a = app();
    const fs::path son = scratch() / "son.wav";
    orvtest::writeWavTone(son, {.seconds = 0.5});
    sonDuProjet(son);
    a.boucle = {12.5, 30.0, 0.0};
    toucher(paquet / "IMAGES" / "3.pct");
    ASSERT_TRUE(a.dbProjet->SQLExecute(
        "insert into supprImage (nom) values ('3.pct'); "
        "create trigger date_gardee before update on info when old.id=52 begin select raise(abort, 'date gardée'); end; "
        "create trigger notes before delete on supprImage begin select raise(ignore); end"));
    ASSERT_TRUE(a.dbProjet->Commit());
    const QString date = info(52);

    WinGen& w = WinGen::instance();
    const std::size_t boites = fw::DialogService::history().size();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    ASSERT_TRUE(w.Close());
    ASSERT_TRUE(orvtest::runPosted());
    ASSERT_EQ(fw::DialogService::history().size(), boites + 2) << "one box for each";
    const auto& h = fw::DialogService::history();
    for (const auto& [boite, raison] : {std::pair{boites, tradErreurs::TrefusDeclencheur().arg("date gardée")},
                                        {boites + 1, tradErreurs::TrefusIgnore().arg("notes", "supprImage")}}) {
        EXPECT_TRUE(h[boite].text.startsWith(tradErreurs::TenregistrementImpossible())) << h[boite].text.toStdString();
        EXPECT_TRUE(h[boite].text.contains(raison)) << h[boite].text.toStdString();
    }
    EXPECT_FALSE(WinGen::isOpen());
    EXPECT_EQ(a.dbProjet, nullptr);
    EXPECT_TRUE(WinOpen::isOpen() && WinOpen::instance().Visible());
    EXPECT_EQ(info(52), date) << "the row the rule keeps";
    EXPECT_EQ(info(7), "12.5") << "the others written";
    EXPECT_EQ(info(8), "30");
    EXPECT_FALSE(fs::exists(paquet / "IMAGES" / "3.pct"));
    EXPECT_EQ(rows(*open(base), "select nom from supprImage").size(), 1u) << "the next close looks again";

    // The close of a quit holds it by no box: the log has the refusals, and the other rows are written.
    a.boucle = {40.0, 50.0, 0.0};
    a.dbProjet = std::make_shared<fw::Database>(base);
    ASSERT_TRUE(a.dbProjet->Connect());
    a.CheminProjet = fw::FolderItem(paquet);
    a.chargement = true;
    ASSERT_TRUE(WinGen::instance().Close(true));
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(fw::DialogService::history().size(), boites + 2) << "no box";
    EXPECT_EQ(a.dbProjet, nullptr);
    EXPECT_EQ(info(52), date);
    EXPECT_EQ(info(7), "40");
    EXPECT_EQ(info(8), "50");
}

TEST_F(WinGenCycle, ASoundThatCanNotBeOpenedSendsTheRunBackToTheStartWindow)
{
    const fs::path son = scratch() / "abime.aif";
    writeAll(son, "not a sound at all");
    sonDuProjet(son);

    const QString dateAvant = info(52);
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    WinGen& w = WinGen::instance();
    EXPECT_TRUE(w.ouvertureEchouee());
    EXPECT_EQ(w.SoundPlayer, nullptr);
    EXPECT_TRUE(orvtest::runUntil([] { return !WinGen::isOpen(); }));
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_EQ(fw::DialogService::history()[0].text, tradWinOpen::Tson4());
    EXPECT_FALSE(app().WinGenOpen);
    EXPECT_EQ(app().dbProjet, nullptr) << "the project is closed again";
    EXPECT_EQ(info(52), dateAvant) << "a project that was never shown keeps its modification date";
    EXPECT_TRUE(WinOpen::isOpen() && WinOpen::instance().Visible());
}

}  // namespace
