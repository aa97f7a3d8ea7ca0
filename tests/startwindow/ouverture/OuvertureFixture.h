#pragma once
// A project package made in the test (schema functions and a converted AIFF, as creation leaves it), and the
// opening chain driven from the start window until it has ended one way or the other.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/DataFolders.h"
#include "stores/PrefsStore.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "startwindow/WinOpen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/DatabaseRecord.h"
#include "framework/media/SoundConversion.h"
#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orvtest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Ouverture : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(demarrerApp(scratch(), true));
        ton = scratch() / "ton.wav";
        ToneSpec tonalite;
        tonalite.seconds = 2.0;
        tonalite.sampleRate = 22050;
        tonalite.channels = 1;
        writeWavTone(ton, tonalite);
    }
    void TearDown() override
    {
        fermerApp();
        TempHomeTest::TearDown();
    }

    // A package named `nom` in scratch: every table and default row, the settings rows, slide 1's table, the
    // sound in SONS/projetSon.aif (importer) or read from `ton` where it lies, recorded in `fichiers`.
    fs::path creerProjet(const QString& nom, bool importer = true)
    {
        const fs::path package = scratch() / (nom.toStdString() + ".orvalune");
        for (const char* d : {"", "SONS", "SONS/1", "IMAGES", "TEMP", "VIDEO", "MEDIAS"})
            fs::create_directories(package / d);
        {
            fw::Database db(package / "base");
            EXPECT_TRUE(db.CreateDatabaseFile());
            projet::InfoContexte ctx;
            ctx.importSon = importer;
            ctx.fsonName = q(ton.filename());
            ctx.fsonTaille = QString::number(fs::file_size(ton));
            ctx.fsonChemin = q(ton);
            ctx.numFichier = QStringLiteral("2026121901020301");
            EXPECT_TRUE(projet::creerTables(db));
            EXPECT_TRUE(projet::insererInfo(db, ctx));
            EXPECT_TRUE(projet::insererLignesParDefaut(db));
            EXPECT_TRUE(projet::addDbAnnotation(db, 1));
            EXPECT_TRUE(projet::addDbSonagramme(db));
            for (auto [id, v] : {std::pair{70, QStringLiteral("0")}, std::pair{71, QStringLiteral("2")},
                                 std::pair{98, QString()}}) {
                fw::DatabaseRecord rec;
                rec.IntegerColumn(QStringLiteral("id")) = id;
                rec.Column(QStringLiteral("valeur")) = v;
                EXPECT_TRUE(db.InsertRecord(QStringLiteral("info"), rec));
            }
            EXPECT_TRUE(db.Commit());
        }
        if (importer) {
            fw::SoundFormat format;
            EXPECT_TRUE(fw::convertSoundToAiff(q(ton), q(package / "SONS" / "projetSon.aif"), format));
        }
        PrefsStore::ajouterFichier(app(), q(package), nom);
        return package;
    }

    // Runs a statement on a package's base, committed.
    static void executer(const fs::path& package, const QString& sql)
    {
        fw::Database db(package / "base");
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute(sql)) << db.ErrorMessage().toStdString();
        ASSERT_TRUE(db.Commit());
    }

    static bool chaineArretee(WinOpen& w)
    {
        return w.ouvConvertSon.State() == fw::Thread::NotRunning && w.ouvSon.State() == fw::Thread::NotRunning &&
               w.OuvDessinWF.State() == fw::Thread::NotRunning;
    }

    // The open button's road: f and CheminProjet, then testFichier; waits until the chain has stopped and,
    // when it reached the end, until the start window has faded out.
    void ouvrir(const fs::path& package)
    {
        WinOpen& w = WinOpen::instance();
        w.f = fw::FolderItem(package);
        app().CheminProjet = w.f;
        w.testFichier();
        attendreFin();
    }
    void attendreFin()
    {
        ASSERT_TRUE(runUntil([] { return !WinOpen::isOpen() || chaineArretee(WinOpen::instance()); }, 20s));
        if (app().chargement) {
            ASSERT_TRUE(runUntil([] { return !WinOpen::isOpen(); }, 5s));
        }
    }

    static QString messages()
    {
        QString s;
        for (const fw::DialogRecord& r : fw::DialogService::history()) s += r.text + QStringLiteral(" | ");
        return s;
    }

    fs::path ton;
};

}  // namespace orvtest
