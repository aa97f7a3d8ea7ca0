// The one-time shift of old slide positions to the background picture's corner, and its all-or-nothing write.

#include "AncienProjet.h"

#include "model/upgrade/Upgrade.h"

#include <stdexcept>

using namespace upgradetest;

namespace {

TEST(DecalerPolygone, ShiftsEveryPointAndKeepsWhatItCannotRead) {
    struct Cas {
        const char* texte;
        int ox, oy;
        const char* attendu;
    };
    const Cas cas[] = {
        {"120,60;300,80;200,250", 100, 50, "20,10;200,30;100,200"},
        {"10,20", 5, 5, "5,15"},
        {"1.5,2", 1, 1, "0.5,1"},
        {"0,0", -3, 4, "3,-4"},
        {"", 5, 5, ""},
        {"abc;10,10", 5, 5, "abc;5,5"},
        {"7,8,9", 5, 5, "2,3"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(projet::decalerPolygone(S(c.texte), c.ox, c.oy), S(c.attendu)) << c.texte;
}

class UpgradeGeometryTest : public orvtest::TempHomeTest {
protected:
    // An older project (no row 102) whose slides 1 (at 0 s) and 2 (at 10 s) have their pictures at (100, 50)
    // and (7, 3), with annotations, functions and cursors placed from the slide's corner.
    void SetUp() override {
        orvtest::TempHomeTest::SetUp();
        paquet = std::make_unique<Paquet>(scratch() / "Projet.orvalune");
        fw::Database& db = *paquet->db;
        ASSERT_NO_FATAL_FAILURE(construire(db, kV102));
        exec(db, S("delete from info where id>100"));
        exec(db, S("drop table graphiques"));  // its notice comes after the conversion
        exec(db, S("update diapositives set imageX=100, imageY=50 where id=1"));
        exec(db, S("update diapositives set imageX=7, imageY=3 where id=2"));
        exec(db, S("update d1 set texte='120,60;300,80;200,250', x=120, y=60, w=180, h=190, x2=300, y2=250 where id=3"));
        exec(db, S("update d1 set texte='130,70;140,80' where id=1"));  // a rectangle's text is not a point list
        insererAnnotation(db, S("d1"), 6, "dessin", 200, 100, 10, 10, S("200,100;210,110"));
        insererAnnotation(db, S("d2"), 7, "ovale", 50, 50, 10, 10);
        exec(db, S("insert into fonctions (id,diapositive,x,y,w,h,x2,y2) values "
                   "(1,1,150,80,30,20,180,100),(2,0,150,80,30,20,0,0),(3,9,150,80,30,20,0,0)"));
        exec(db, S("insert into curseur (id,date,x,y,largeur,hauteur,x2,y2) values "
                   "(1,0,110,60,5,100,0,0),(2,10,110,60,5,100,0,0),(3,5,110,60,5,100,0,0),(4,-1,110,60,5,100,0,0),"
                   "(5,12,110,60,5,100,0,0)"));
        ASSERT_TRUE(db.Commit());
        options.dossierProjet = paquet->dossier();
        options.avis = [](const QString&) {};
    }

    QStringList boite(const QString& table, int id) {
        return colonne(*paquet->db, S("select x||','||y||','||x2||','||y2 from ") + table + S(" where id=") +
                                        QString::number(id));
    }

    std::unique_ptr<Paquet> paquet;
    projet::OptionsMiseAJour options;
};

TEST_F(UpgradeGeometryTest, PositionsCountFromThePictureCorner) {
    fw::Database& db = *paquet->db;
    const projet::ResultatMiseAJour r = projet::mettreAJourBase(db, options);
    ASSERT_TRUE(r.ok) << r.erreur.toStdString();
    EXPECT_TRUE(r.conversionGeometrie);

    struct Cas {
        const char* table;
        int id;
        const char* boite;
    };
    const Cas cas[] = {
        {"d1", 3, "20,10,200,200"},      // the polygon of the example
        {"d1", 1, "-90,-40,-70,-20"},    // x2, y2 follow the shifted box
        {"d1", 6, "100,50,110,60"},
        {"d2", 7, "43,47,53,57"},        // each slide by its own picture
        {"sonagramme", 4, "1,1,2,2"},    // the sonogram has no slide picture
        {"fonctions", 1, "50,30,80,50"},
        {"fonctions", 2, "150,80,0,0"},  // on no slide
        {"fonctions", 3, "150,80,0,0"},  // on a slide that is gone
        {"curseur", 1, "10,10,15,110"},  // at the first slide's start: that slide
        {"curseur", 2, "10,10,15,110"},  // exactly at slide 2's start: the slide before it
        {"curseur", 3, "10,10,15,110"},
        {"curseur", 4, "10,10,15,110"},  // before every slide: the first
        {"curseur", 5, "103,57,108,157"},  // after slide 2's start: slide 2
    };
    for (const Cas& c : cas) EXPECT_EQ(boite(S(c.table), c.id), QStringList{S(c.boite)}) << c.table << " " << c.id;

    EXPECT_EQ(colonne(db, S("select texte from d1 where id=3")), QStringList{S("20,10;200,30;100,200")});
    EXPECT_EQ(colonne(db, S("select texte from d1 where id=1")), QStringList{S("130,70;140,80")});
    EXPECT_EQ(colonne(db, S("select texte from d1 where id=6")), QStringList{S("200,100;210,110")});
    EXPECT_EQ(colonne(db, S("select w||','||h from d1 where id=3")), QStringList{S("180,190")});

    // Done once: the next opening leaves every position where it is.
    const QString apres = dump(db);
    ASSERT_TRUE(projet::mettreAJourBase(db, options).ok);
    EXPECT_EQ(dump(db), apres);
}

TEST_F(UpgradeGeometryTest, RecentProjectIsNotConverted) {
    fw::Database& db = *paquet->db;
    exec(db, S("insert into info (id,valeur) values (101,'true'),(102,'false')"));
    ASSERT_TRUE(db.Commit());
    const projet::ResultatMiseAJour r = projet::mettreAJourBase(db, options);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.conversionGeometrie);
    EXPECT_EQ(boite(S("d1"), 3), QStringList{S("120,60,300,250")});
    EXPECT_EQ(boite(S("curseur"), 1), QStringList{S("110,60,0,0")});
}

TEST_F(UpgradeGeometryTest, FailedWriteMidWayLeavesTheFileAsBefore) {
    fw::Database& db = *paquet->db;
    // Slide 1's rows convert, then every write to slide 2's table fails.
    exec(db, S("create trigger casse before update on d2 begin select raise(abort, 'disque plein'); end"));
    ASSERT_TRUE(db.Commit());
    const QString avant = dump(db);

    const projet::ResultatMiseAJour r = projet::mettreAJourBase(db, options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erreur.contains(S("disque plein"))) << r.erreur.toStdString();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(dump(db), avant);

    // Reopened once the fault is gone: the conversion is still due and runs whole.
    exec(db, S("drop trigger casse"));
    ASSERT_TRUE(db.Commit());
    const projet::ResultatMiseAJour r2 = projet::mettreAJourBase(db, options);
    ASSERT_TRUE(r2.ok);
    EXPECT_TRUE(r2.conversionGeometrie);
    EXPECT_EQ(boite(S("d1"), 3), QStringList{S("20,10,200,200")});
    EXPECT_EQ(boite(S("d2"), 7), QStringList{S("43,47,53,57")});
}

TEST_F(UpgradeGeometryTest, RunUnwoundAfterTheConversionLeavesTheFileAsBefore) {
    fw::Database& db = *paquet->db;
    const QString avant = dump(db);
    options.avis = [](const QString&) { throw std::runtime_error("arrêt"); };
    EXPECT_THROW(projet::mettreAJourBase(db, options), std::runtime_error);
    EXPECT_FALSE(db.InTransaction());
    // Closing commits what is pending: nothing of the run may reach the file.
    paquet->db->Close();
    fw::Database relu(paquet->chemin() / "base");
    ASSERT_TRUE(relu.Connect());
    EXPECT_EQ(dump(relu), avant);
}

}  // namespace
