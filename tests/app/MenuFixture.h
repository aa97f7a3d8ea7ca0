#pragma once
// An open project for the menu tests: a package made by the schema functions, connected as app().dbProjet,
// loaded into the model, with the main window open (hidden) and its first undo snapshot taken.

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"

#include <filesystem>
#include <memory>

namespace orvtest {

class MenuProjetTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fw::DialogService::reset();
        App::create();
        paquet = scratch() / "Menus.orvalune";
        ASSERT_NO_FATAL_FAILURE(connecterProjetEssai(paquet));
        // The settings as the opening reads them.
        App& a = app();
        a.eyeScenario[0] = info(69) == "true";
        a.eyeScenario[1] = info(15) == "true";
        a.eyeScenario[3] = info(14) == "true";
        a.eyeScenario[4] = info(10) == "true";
        a.eyeAnno = info(12).toInt();
        WinGen& w = WinGen::instance();
        ASSERT_TRUE(a.WinGenOpen);
        w.diapo = 1;
        w.affBlock = true;
        w.inspecteur.CheckBox38.setValue(info(47) == "true");
        w.affBlock = false;
        a.addHistorique();
    }

    void TearDown() override
    {
        App::destroy();
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }

    // A tone of that length (8 kHz) opened as the project's movie, the sound that long and the model ready.
    void ouvrirSon(double secondes)
    {
        const auto son = scratch() / "son.wav";
        writeWavTone(son, {.seconds = secondes, .sampleRate = 8000});
        app().m = fw::Movie::Open(QString::fromStdString(son.string()));
        ASSERT_TRUE(app().m);
        app().dureeMax = secondes;
        app().chargement = true;
    }

    fw::Database& db() { return *app().dbProjet; }
    QString valeur(const QString& sql)
    {
        auto rs = db().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    QString info(int id) { return valeur(QStringLiteral("select valeur from info where id=%1").arg(id)); }
    int compte(const QString& table) { return valeur("select count(*) from " + table).toInt(); }
    void executer(const QString& sql)
    {
        ASSERT_TRUE(db().SQLExecute(sql)) << db().ErrorMessage().toStdString();
        ASSERT_TRUE(db().Commit());
    }
    QString legende(const char* nom) { return app().menuBar().Child(nom)->Text(); }
    bool choisir(const char* nom) { return fw::MenuHandlers::invoke(QString::fromLatin1(nom)); }

    std::filesystem::path paquet;
};

}  // namespace orvtest
