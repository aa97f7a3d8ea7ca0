#pragma once
// A project database made with the schema functions in a fresh home, the application object holding it as the
// open project, and a model emptied before and after each test (the model is module-wide).

#include "support/TestEnv.h"

#include "app/App.h"
#include "framework/db/Database.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include <QString>

#include <filesystem>
#include <memory>

namespace dicttest {

// Everything of the module back to its state at program start.
inline void remettreAZero()
{
    dict::suppressionDict();
    for (dict::IdStore<dict::Record>* s :
         {&dict::dProprietes, &dict::aProprietes, &dict::calquePropr, &dict::fFonctionGlobale, &dict::fFctVisible,
          &dict::fFctAvancees, &dict::fProprietes, &dict::cProprietes, &dict::mProprietes, &dict::rPropriete,
          &dict::gProprietes, &dict::graphiques, &dict::nProprietes, &dict::eProprietes, &dict::multiProprietes,
          &dict::autoProprietes})
        s->clear();
    for (dict::ShapeStore* s : {&dict::aShape, &dict::aShapeMasque, &dict::aFlashShape, &dict::aFlashMaskShape})
        s->clear();
    for (dict::ShapeDict* d : {&dict::fShape, &dict::fdFlashShape, &dict::fdFlashMaskShape, &dict::fsFlashShape,
                               &dict::fsFlashMaskShape})
        d->Clear();
    dict::aAffichSona.clear();
    dict::vueGen() = dict::VueGen{};
}

// Model only: the application object without a project database.
class DictModelTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        App::create();
        remettreAZero();
    }
    void TearDown() override
    {
        remettreAZero();
        App::destroy();
        TempHomeTest::TearDown();
    }

    // An annotation record straight into the model (and its id at the end of annoListe).
    static void anno(int id, int slide, double debut, double fin, int niveau = 1, double zoom = 0.0)
    {
        dict::Record& r = dict::aProprietes.fresh(id);
        r.setValue(0, slide);
        r.setValue(1, id);
        r.setValue(8, debut);
        r.setValue(9, fin);
        r.setValue(25, niveau);
        r.setValue(26, zoom);
        dict::annoListe.push_back(id);
    }
    static void diapo(int id, double debut, int zoom = 50)
    {
        dict::Record& r = dict::dProprietes.fresh(id);
        r.setValue(1, id);
        r.setValue(6, debut);
        r.setValue(13, zoom);
        dict::diapoListe.push_back(id);
    }
    static void curseur(int id, double date)
    {
        dict::Record& r = dict::cProprietes.fresh(id);
        r.setValue(1, id);
        r.setValue(2, date);
        dict::curseurListe.push_back(id);
    }
    static void fonction(int id, int slide, double debut, double fin, int annotation = -1)
    {
        dict::Record& r = dict::fProprietes.fresh(id);
        r.setValue(1, id);
        r.setValue(18, debut);
        r.setValue(19, fin);
        r.setValue(26, slide);
        r.setValue(27, annotation);
        r.setValue(31, 1);  // the style of a new project's row 1
        if (!dict::fFonctionGlobale.has(1)) {
            dict::Record& st = dict::fFonctionGlobale.fresh(1);
            const fw::Variant v[] = {1, "&hFF0000", false, "&hDCDCDC", true, 1, 50, 100, 50};
            for (int c = 1; c <= 9; ++c) st.setValue(c, v[c - 1]);
        }
        dict::fonctionListe.push_back(id);
    }
};

// A real project database: every table of a new project with its default rows (slide 1, layers 1-5...).
class DictProjectTest : public DictModelTest {
protected:
    void SetUp() override
    {
        DictModelTest::SetUp();
        std::filesystem::create_directories(scratch());
        db = std::make_shared<fw::Database>(scratch() / "base");
        ASSERT_TRUE(db->CreateDatabaseFile());
        ASSERT_TRUE(projet::creerTables(*db)) << db->ErrorMessage().toStdString();
        ASSERT_TRUE(projet::insererLignesParDefaut(*db)) << db->ErrorMessage().toStdString();
        ASSERT_TRUE(projet::addDbAnnotation(*db, 1));
        ASSERT_TRUE(projet::addDbSonagramme(*db));
        app().dbProjet = db;
    }
    void TearDown() override
    {
        remettreAZero();
        if (App::exists()) app().dbProjet.reset();
        db.reset();
        DictModelTest::TearDown();
    }

    void exec(const QString& sql) { ASSERT_TRUE(db->SQLExecute(sql)) << sql.toStdString() << ": " << db->ErrorMessage().toStdString(); }

    // A slide row with its annotation table.
    void ajouterDiapo(int id, double debut, int zoom)
    {
        exec(QStringLiteral("insert into diapositives (id,nom,couleurFond,debut,zoom) values (%1,'D%1','&hFFFFFF',%2,%3)")
                 .arg(id)
                 .arg(debut)
                 .arg(zoom));
        ASSERT_TRUE(projet::addDbAnnotation(*db, id));
    }
    // An annotation row of a table (d<N> or sonagramme); zoom -1 on the sonogram, 0 on a slide.
    void ajouterAnno(const QString& table, int id, double debut, double fin, int niveau, double zoom,
                     bool visible = true)
    {
        exec(QStringLiteral("insert into %1 (id,nom,type,couleurFond,debut,fin,niveau,zoom,visible) "
                            "values (%2,'A%2','rectangle','&h00FF00',%3,%4,%5,%6,%7)")
                 .arg(table)
                 .arg(id)
                 .arg(debut)
                 .arg(fin)
                 .arg(niveau)
                 .arg(zoom)
                 .arg(visible ? 1 : 0));
    }

    std::shared_ptr<fw::Database> db;
};

}  // namespace dicttest
