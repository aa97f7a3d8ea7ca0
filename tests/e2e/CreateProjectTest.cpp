// A user's first project, end to end: the program starts, a project is made from a tone through the start
// window, the main window comes up, one setting is edited and undone, and closing the main window leads back
// to the start window with the package complete on disk.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/DataFolders.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "model/Waveform.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/PreparedStatement.h"
#include "framework/ui/Dialogs.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using orvtest::info;
using orvtest::q;

using CreateProject = orvtest::ProgrammeTest;

TEST_F(CreateProject, FromAToneToTheMainWindowEditUndoAndBack)
{
    App& a = demarrerProgramme();
    ASSERT_TRUE(WinOpen::isOpen() && WinOpen::instance().Visible());

    const fs::path ton = scratch() / "ton.wav";
    orvtest::ToneSpec spec;
    spec.seconds = 3.0;
    orvtest::writeWavTone(ton, spec);
    const fs::path package = scratch() / "Concert.v2.orvalune";

    // What the sound-choice page sets before it starts the chain.
    WinOpen& w = orvtest::choisirSon(package, ton, true);
    ASSERT_NO_FATAL_FAILURE(orvtest::lancerCreation(w));

    ASSERT_TRUE(orvtest::runUntil(
        [&] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
        30s));
    EXPECT_TRUE(fw::DialogService::history().empty());
    EXPECT_TRUE(a.chargement);
    EXPECT_TRUE(a.WinGenOpen);
    EXPECT_EQ(a.historiquePosition, 0);

    // One edit of a setting, committed, then its snapshot; undo brings the first state back.
    ASSERT_TRUE(a.dbProjet && a.dbProjet->IsConnected());
    const QString auteur = info(*a.dbProjet, 53);
    auto st = a.dbProjet->Prepare(QStringLiteral("update info set valeur=? where id=53"));
    ASSERT_TRUE(st);
    ASSERT_TRUE(st->SQLExecute(QStringLiteral("Quelqu'un d'autre")));
    ASSERT_TRUE(a.dbProjet->Commit());
    EXPECT_TRUE(a.addHistorique());
    EXPECT_EQ(a.historiquePosition, 1);
    EXPECT_TRUE(fs::is_regular_file(package / "TEMP/1"));
    EXPECT_TRUE(a.historiqueRetour());
    EXPECT_EQ(a.historiquePosition, 0);
    EXPECT_EQ(info(*a.dbProjet, 53), auteur);
    EXPECT_EQ(dict::diapoListe, std::vector<int>{1});

    // Closing the main window: snapshots gone, model emptied, the start window back on its first page.
    WinGen::instance().Close();
    EXPECT_TRUE(orvtest::runUntil([&] {
        return dict::diapoListe.empty() && !a.WinGenOpen && WinOpen::isOpen() && WinOpen::instance().Visible();
    }, 10s));
    EXPECT_TRUE(dict::diapoListe.empty());
    EXPECT_FALSE(a.WinGenOpen);
    ASSERT_TRUE(WinOpen::isOpen());
    EXPECT_TRUE(WinOpen::instance().Visible());
    EXPECT_EQ(WinOpen::instance().PagePanel1.Value(), 0);
    EXPECT_TRUE(WinOpen::instance().PlasticButtonClass1.Enabled());

    // The package as it stays on disk.
    for (const char* fichier : {"base", "Contents/PkgInfo", "SONS/projetSon.aif", "SONS/projetSon.wf",
                                "SONS/projetSon.pct", "Quicklook/Thumbnail.jpg"})
        EXPECT_TRUE(fs::is_regular_file(package / fichier)) << fichier;
    EXPECT_TRUE(fs::is_empty(package / "TEMP"));
    EXPECT_FALSE(fs::exists(fs::path(DataFolders::dossierTemporaire().path()) / "projetSon.aif"));
    // The waveform the conversion reduced as it wrote the sound is the one its sound gives read back.
    ASSERT_TRUE(projet::ecrireWaveform(q(package / "SONS/projetSon.aif"), q(scratch() / "relu.wf")).ok);
    EXPECT_EQ(projet::lireWaveform(q(package / "SONS/projetSon.wf")), projet::lireWaveform(q(scratch() / "relu.wf")));
    fw::Database base(package / "base");
    ASSERT_TRUE(base.Connect());
    EXPECT_EQ(info(base, 3), QStringLiteral("true"));
    EXPECT_NEAR(fw::Val(info(base, 2)), 3.0, 0.05);
    EXPECT_EQ(info(base, 4), info(base, 2));
    EXPECT_EQ(info(base, 53), auteur);
    EXPECT_EQ(info(base, 98), QString());

    // The recent projects: one row, named up to the first ".".
    auto rs = a.dbPref->SQLSelect(QStringLiteral("select id, chemin, nom from fichiers"));
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 1);
    EXPECT_EQ(rs->IdxField(2).StringValue(), q(package));
    EXPECT_EQ(rs->IdxField(3).StringValue(), QStringLiteral("Concert"));
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
}

}  // namespace
