#pragma once
// A small open project for the tests of the project commands: a package in the test's home with a base made
// by the schema functions, connected as app().dbProjet, loaded into the model, and the main window's hooks
// recorded instead of a window.

#include "app/App.h"
#include "model/Historique.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

class ProjetOuvertTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        App::create();
        projet::reinitialiserVueCommandes();
        fw::DialogService::reset();
        paquet = scratch() / "Essai.orvalune";
        ASSERT_NO_FATAL_FAILURE(connecterProjetEssai(paquet));
        app().chargement = true;
        ecouterVue();
    }

    void TearDown() override
    {
        dict::suppressionDict();
        if (app().dbProjet) app().dbProjet->Close();
        projet::reinitialiserVueCommandes();
        App::destroy();
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }

    // Every hook of the main window writes what it was asked into `appels`.
    void ecouterVue()
    {
        auto& v = projet::vueCommandes();
        v.diapo = [this] { return diapo; };
        v.effacerSelection = [this] { appels.push_back("selection"); };
        v.effacerSelectionImpression = [this] { appels.push_back("selection impression"); };
        v.pageInspecteur = [this](int p) { appels.push_back("page " + std::to_string(p)); };
        v.rafraichirPlan = [this] { appels.push_back("plan"); };
        v.rafraichirSonagramme = [this] { appels.push_back("sonagramme"); };
        v.rafraichirScenario = [this] { appels.push_back("scenario"); };
        v.calculDiapo = [this](double) { appels.push_back("calculDiapo"); };
    }

    void executer(const QString& sql, bool valider = true)
    {
        ASSERT_TRUE(app().dbProjet->SQLExecute(sql)) << app().dbProjet->ErrorMessage().toStdString();
        if (valider) {
            ASSERT_TRUE(app().dbProjet->Commit());
        }
    }

    // The first field of the first row, read through the connection given (the project's by default).
    static QString valeur(fw::Database& db, const QString& sql)
    {
        auto rs = db.SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    QString valeur(const QString& sql) { return valeur(*app().dbProjet, sql); }
    QString nomDiapo1() { return valeur("select nom from diapositives where id=1"); }

    static QByteArray lire(const std::filesystem::path& f)
    {
        std::ifstream in(f, std::ios::binary);
        return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static void ecrire(const std::filesystem::path& f, const QByteArray& octets)
    {
        std::filesystem::create_directories(f.parent_path());
        std::ofstream(f, std::ios::binary | std::ios::trunc).write(octets.constData(), octets.size());
    }
    std::filesystem::path temp() const { return paquet / "TEMP"; }

    std::filesystem::path paquet;
    int diapo = 1;
    std::vector<std::string> appels;
};

}  // namespace orvtest
