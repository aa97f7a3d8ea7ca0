// The store and the placement every picture import shares: stored sizes, ids that never land on a picture in
// use, the counter kept with each picture, slides taken by start with locked ones left out, new slides after
// the latest one, one undo step per import, and a failed run taken back whole.

#include "support/DisquePlein.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "import/ImportImages.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/Historique.h"
#include "model/ImportArrete.h"
#include "model/dict.h"
#include "stores/EcrituresRefusees.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using importImages::Importation;
using importImages::Preparee;

TEST(TailleStockee, ReducesOnlyAPictureWithASideAbove1448)
{
    struct Cas {
        int w, h, sw, sh;
    };
    for (const Cas c : {Cas{1448, 1448, 1448, 1448}, Cas{1449, 1449, 1448, 1448}, Cas{3000, 1000, 1448, 482},
                        Cas{1000, 2000, 724, 1448}, Cas{1000, 2896, 500, 1448}, Cas{5000, 10, 1448, 2},
                        Cas{4000, 3000, 1448, 1086}, Cas{2896, 1448, 1448, 724}, Cas{1450, 725, 1447, 723},
                        Cas{2896, 10, 1448, 5}, Cas{2000, 1000, 1448, 724}, Cas{1449, 1, 1448, 0}, Cas{1, 1, 1, 1}})
        EXPECT_EQ(importImages::tailleStockee(c.w, c.h), QSize(c.sw, c.sh)) << c.w << "x" << c.h;
}

TEST(TaillePagePdf, FourPixelsAPointThenTheSameReduction)
{
    struct Cas {
        double w, h;
        QSize attendue;
    };
    for (const Cas& c : {Cas{595.276, 841.89, {1023, 1448}}, Cas{612, 792, {1118, 1447}}, Cas{300, 200, {1200, 800}},
                         Cas{362, 362, {1448, 1448}}, Cas{842, 595, {1448, 1023}}, Cas{0.25, 100, {1, 400}},
                         Cas{0.2, 100, {}}, Cas{0, 0, {}}, Cas{2000, 0.3, {}}})
        EXPECT_EQ(importImages::taillePagePdf(QSizeF(c.w, c.h)), c.attendue) << c.w << "x" << c.h;
}

// A PICT the user gives (whatever its name) is read as the page it was written from, and stored as PNG.
TEST(LireImage, APictIsReadAsItsPageAndStoredAsPng)
{
    const QImage page(QString::fromStdString((orvtest::fixturesDir() / "pict" / "page.png").string()));
    for (const char* nom : {"page-palette.pct", "page-direct.pct"}) {
        const QImage lue = importImages::lireImage(QString::fromStdString((orvtest::fixturesDir() / "pict" / nom).string()));
        ASSERT_EQ(lue.size(), page.size()) << nom;
        int autres = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) autres += (lue.pixel(x, y) ^ page.pixel(x, y)) & 0xFFFFFF ? 1 : 0;
        EXPECT_EQ(autres, 0) << nom;
        const Preparee p = importImages::preparer(lue);
        ASSERT_TRUE(p.ok()) << nom;
        EXPECT_TRUE(p.fichier.startsWith("\x89PNG")) << nom;
    }
}

TEST(Preparer, CutsCopiesOrReducesTheRegionWithItsThumbnail)
{
    QImage source(1001, 600, QImage::Format_RGB32);
    source.fill(Qt::white);
    for (int y = 0; y < 600; ++y)
        for (int x = 500; x < 1001; ++x) source.setPixel(x, y, qRgb(200, 0, 0));
    const Preparee droite = importImages::preparer(source, QRect(500, 0, 500, 600));
    ASSERT_TRUE(droite.ok());
    EXPECT_EQ(droite.stockee, QSize(500, 600));
    EXPECT_EQ(QImage::fromData(droite.fichier).pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(droite.vignette.size(), QSize(20, 20));
    EXPECT_EQ(QImage::fromData(droite.fichier).size(), QSize(500, 600)) << "the file's bytes are the picture";

    QImage grande(3000, 1000, QImage::Format_RGB32);
    grande.fill(qRgb(10, 20, 30));
    const Preparee r = importImages::preparer(grande);
    EXPECT_EQ(r.stockee, QSize(1448, 482));
    EXPECT_EQ(r.taille, QSize(3000, 1000));
    EXPECT_EQ(r.vignette.size(), QSize(20, 20));

    EXPECT_FALSE(importImages::preparer(QImage()).ok());
    EXPECT_FALSE(importImages::preparer(QImage(5000, 1, QImage::Format_RGB32)).ok()) << "reduced to 0 pixels high";
    EXPECT_FALSE(importImages::preparer(source, QRect(2000, 0, 10, 10)).ok());
}

class Importations : public orvtest::AppDemarreeTest {
protected:
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::connecterProjetEssai(paquet()));
        app().dureeMax = 120.0;
    }
    void TearDown() override
    {
        if (app().dbProjet) app().dbProjet->Close();
        AppDemarreeTest::TearDown();
    }
    fs::path paquet() const { return scratch() / "Essai.orvalune"; }
    static QString valeur(const QString& sql) { return orvtest::valeurProjet(sql); }
    static Preparee image(int w, int h, QRgb c = qRgb(0, 90, 200))
    {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(c);
        return importImages::preparer(i);
    }
    // The slides as "start:picture" in start order, "L" for a locked one.
    static QString diapos()
    {
        QStringList l;
        auto rs = app().dbProjet->SQLSelect(
            QStringLiteral("select debut,image,verouillage from diapositives order by debut, id"));
        for (; rs && !rs->EOF_(); rs->MoveNext())
            l << QString::number(rs->IdxField(1).DoubleValue()) + QLatin1Char(':') +
                     QString::number(rs->IdxField(2).IntegerValue()) +
                     (rs->IdxField(3).BooleanValue() ? QStringLiteral("L") : QString());
        return l.join(QLatin1Char(' '));
    }
    // A run of three pictures opened, the first two stored and placed each on a new slide.
    static void deuxSurTrois(Importation& imp)
    {
        ASSERT_TRUE(imp.ouvrir());
        imp.prevoirSerie(true, false, 3);
        for (int k = 1; k <= 2; ++k) {
            const int id = imp.enregistrer(image(30, 30), QStringLiteral("p%1").arg(k));
            ASSERT_GT(id, 0);
            ASSERT_TRUE(imp.placerSerie(id, true, false, false));
            imp.avancer();
        }
    }
    static void diapo(double debut, bool verrouillee = false)
    {
        objetsTemps::addDiapositive(debut, 0, 0, 0, 0, 0, false);
        if (!verrouillee) return;
        const int id = dict::diapoListe.back();
        ASSERT_TRUE(app().dbProjet->SQLExecute(
            QStringLiteral("update diapositives set verouillage='true' where id=%1").arg(id)));
        app().dbProjet->Commit();
    }
};

TEST_F(Importations, StoresUnderFreeIdsAndKeepsTheCounterWithEachPicture)
{
    ASSERT_TRUE(app().dbProjet->SQLExecute("update info set valeur='12' where id=9"));
    app().dbProjet->Commit();
    // A file left under the next id (a run that stopped short) is never written over.
    const fs::path reste = paquet() / "IMAGES" / "13.pct";
    {
        QFile f(QString::fromStdString(reste.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("reste");
    }
    Importation imp;
    ASSERT_TRUE(imp.ouvrir()) << imp.raison().toStdString();
    const int a = imp.enregistrer(image(3000, 1000), QStringLiteral("vue.png"));
    EXPECT_EQ(a, 14);
    EXPECT_EQ(valeur("select valeur from info where id=9"), "14") << "written with the picture";
    imp.avancer();
    const int b = imp.enregistrer(image(40, 30), QStringLiteral("vue.png 0-1"), 80, 60);
    EXPECT_EQ(b, 15);
    ASSERT_TRUE(imp.terminer());
    EXPECT_EQ(valeur("select valeur from info where id=9"), "15");

    EXPECT_EQ(valeur("select nom||'|'||largeur||'|'||hauteur||'|'||fond from images where id=14"), "vue.png|1448|482|1");
    EXPECT_EQ(valeur("select nom||'|'||largeur||'|'||hauteur from images where id=15"), "vue.png 0-1|80|60");
    QFile reste13(QString::fromStdString(reste.string()));
    ASSERT_TRUE(reste13.open(QIODevice::ReadOnly));
    EXPECT_EQ(reste13.readAll(), "reste");
    QImageReader r(QString::fromStdString((paquet() / "IMAGES" / "14.pct").string()));
    EXPECT_EQ(r.format(), "png");
    EXPECT_EQ(r.size(), QSize(1448, 482));
    ASSERT_TRUE(app().image[14]);
    EXPECT_EQ(app().image[14]->Width(), 1448);
    ASSERT_TRUE(app().imageTumb[15]);
    EXPECT_EQ(app().imageTumb[15]->Width(), 20);
    EXPECT_EQ(app().imageTumb[15]->Height(), 20);
}

TEST_F(Importations, SeriesTakeUnlockedSlidesByStartThenNewOnesAfterTheLatest)
{
    // Slide 1 at 0 s, then stored out of start order: 60 s, 30 s, and 45 s locked.
    diapo(60);
    diapo(30);
    diapo(45, true);
    ASSERT_EQ(diapos(), "0:0 30:0 45:0L 60:0");
    const int historique = app().historiquePosition;

    struct Cas {
        bool placer, existantes;
        int n;
        QString apres;
    };
    // Each case on the project as the case before left it; a run of several pictures leaves the counter one
    // past its last id, so the next starts two above it.
    const Cas cas[] = {
        {false, true, 2, "0:0 30:0 45:0L 60:0"},
        {true, true, 5, "0:4 30:5 45:0L 60:6 80:7 100:8"},
        {true, false, 2, "0:4 30:5 45:0L 60:6 80:7 100:8 106.667:10 113.333:11"},
    };
    for (const Cas& c : cas) {
        const int avant = app().historiquePosition;
        Importation imp;
        ASSERT_TRUE(imp.ouvrir());
        imp.prevoirSerie(c.placer, c.existantes, c.n);
        for (int k = 1; k <= c.n; ++k) {
            const int id = imp.enregistrer(image(100, 50), QStringLiteral("p%1").arg(k));
            ASSERT_GT(id, 0);
            ASSERT_TRUE(imp.placerSerie(id, c.placer, c.existantes, k == c.n));
            imp.avancer();
        }
        ASSERT_TRUE(imp.terminer());
        EXPECT_EQ(diapos(), c.apres);
        EXPECT_EQ(app().historiquePosition, avant + 1) << "one undo step per import";
    }
    EXPECT_EQ(app().historiquePosition, historique + 3);
    // A picture laid on an existing slide: at 0, 0 at its stored size, in the row and the model alike.
    EXPECT_EQ(valeur("select imageVisible||imageX||imageY||'|'||imageW||'x'||imageH||'|'||imageWo||'x'||imageHo "
                     "from diapositives where image=5"),
              "100|100x50|100x50");
    const int d = valeur("select id from diapositives where image=5").toInt();
    EXPECT_EQ(dict::dProprietes[d][5].IntegerValue(), 5);
    EXPECT_EQ(dict::dProprietes[d][9].IntegerValue(), 100);
}

TEST_F(Importations, SinglePlacementNeedsAFreeCurrentSlideAndOtherwiseStartsHalfwayAfterTheLatest)
{
    diapo(100);
    Importation imp;
    ASSERT_TRUE(imp.ouvrir());
    const int id = imp.enregistrer(image(64, 48), QStringLiteral("une.png"));
    ASSERT_GT(id, 0);
    // No main window: no current slide takes it.
    EXPECT_FALSE(imp.placerSeul(id, true, true));
    EXPECT_EQ(imp.raison(), tradErreurs::TsansDiapoCourante());
    ASSERT_TRUE(imp.placerSeul(id, true, false));
    ASSERT_TRUE(imp.terminer());
    EXPECT_EQ(diapos(), "0:0 100:0 110:1");
    EXPECT_EQ(valeur("select valeur from info where id=9"), "1") << "one picture keeps its own id as the counter";
}

TEST_F(Importations, AFailedRunIsTakenBackWhole)
{
    const QString lignesAvant = valeur("select count(*) from images") + valeur("select count(*) from diapositives") +
                                valeur("select valeur from info where id=9") + valeur("select valeur from info where id=1");
    const std::size_t diaposAvant = dict::diapoListe.size();
    Importation imp;
    ASSERT_NO_FATAL_FAILURE(deuxSurTrois(imp));
    EXPECT_EQ(dict::diapoListe.size(), diaposAvant + 2);
    EXPECT_EQ(imp.enregistrer(Preparee(), QStringLiteral("p3")), 0);
    imp.annuler();
    EXPECT_EQ(valeur("select count(*) from images") + valeur("select count(*) from diapositives") +
                  valeur("select valeur from info where id=9") + valeur("select valeur from info where id=1"),
              lignesAvant);
    EXPECT_FALSE(fs::exists(paquet() / "IMAGES" / "1.pct"));
    EXPECT_FALSE(fs::exists(paquet() / "IMAGES" / "2.pct"));
    EXPECT_FALSE(app().image.has(1));
    EXPECT_EQ(dict::diapoListe.size(), diaposAvant) << "the model is the restored base's";
    EXPECT_FALSE(fs::exists(paquet() / "TEMP" / "avant-import"));
}

// A rule of the base made by another program refusing a slide the run makes, or dropping its second picture's row
// or the count of its number without a failure (RAISE(IGNORE)): the rule named as the reason, and the run taken back whole as any failed run.
TEST_F(Importations, ARuleOfTheBaseRefusingASlideIsNamedAndTheRunTakenBackWhole)
{
    const struct {
        const char* regle;
        bool imageRefusee;  // the second picture's row is refused, else its slide
        QString raison;
    } cas[] = {
        {"create trigger assez before insert on diapositives when (select count(*) from diapositives) >= 2 begin "
         "select raise(abort, 'assez de diapositives'); end",
         false, tradErreurs::TrefusDeclencheur().arg("assez de diapositives")},
        {"create trigger assez before insert on images when (select count(*) from images) >= 1 begin select "
         "raise(ignore); end",
         true, tradErreurs::TrefusIgnore().arg("assez", "images")},
        // The second picture's number not counted: the next run would give it again.
        {"create trigger assez before update on info when new.id=9 and (select count(*) from images) >= 2 begin "
         "select raise(ignore); end",
         true, tradErreurs::TrefusIgnore().arg("assez", "info")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.regle);
        {
            fw::Database& db = *app().dbProjet;
            if (db.InTransaction()) { ASSERT_TRUE(db.Commit()); }
            fw::Database autre(db.DatabaseFile);
            ASSERT_TRUE(autre.Connect());
            ASSERT_TRUE(autre.SQLExecute(QString::fromLatin1(c.regle)));
            ASSERT_TRUE(autre.Commit());
        }
        const QString lignesAvant = valeur("select count(*) from images") + valeur("select count(*) from diapositives") +
                                    valeur("select valeur from info where id=9") + valeur("select valeur from info where id=1");
        const std::size_t diaposAvant = dict::diapoListe.size();
        Importation imp;
        ASSERT_TRUE(imp.ouvrir());
        imp.prevoirSerie(true, false, 2);
        const int premiere = imp.enregistrer(image(30, 30), QStringLiteral("p1"));
        ASSERT_TRUE(imp.placerSerie(premiere, true, false, false));
        imp.avancer();
        const int seconde = imp.enregistrer(image(30, 30), QStringLiteral("p2"));
        if (c.imageRefusee) {
            EXPECT_EQ(seconde, 0);
        } else {
            EXPECT_FALSE(imp.placerSerie(seconde, true, false, true));
        }
        EXPECT_EQ(imp.raison(), c.raison + ' ' + tradErreurs::TrefusRegleRetirer());
        EXPECT_EQ(fs::path(imp.fichierEnCause().toStdString()).filename(), "base");
        imp.annuler();
        EXPECT_EQ(valeur("select count(*) from images") + valeur("select count(*) from diapositives") +
                      valeur("select valeur from info where id=9") + valeur("select valeur from info where id=1"),
                  lignesAvant);
        EXPECT_EQ(dict::diapoListe.size(), diaposAvant);
        EXPECT_EQ(valeur("pragma integrity_check"), "ok");
        ASSERT_TRUE(app().dbProjet->SQLExecute(QStringLiteral("drop trigger assez")) && app().dbProjet->Commit());
    }
}

// A run the program's end stopped keeps what it made, and notes in the project what it did of all with the base
// of before it; the next opening says so, the base of before as the undo of the opening's own snapshot, until a
// run that showed it has closed the project. A commit of that end that fails takes the run back whole, as any
// failed run.
TEST_F(Importations, AStopOfTheProgramIsNotedWithTheBaseOfBeforeAndSaidUntilARunThatShowedItClosesTheProject)
{
    const QString avant = valeur("select count(*) from images") + valeur("select count(*) from diapositives") +
                          valeur("select valeur from info where id=9");
    const auto deuxSurTroisArretees = [](Importation& imp) {
        ASSERT_NO_FATAL_FAILURE(deuxSurTrois(imp));
        imp.noterArret(2, 1200, true);
    };
    const fs::path gardee = paquet() / "IMPORT" / "avant-import";
    {
        Importation imp;
        ASSERT_NO_FATAL_FAILURE(deuxSurTroisArretees(imp));
        bool termine = true;
        {
            orvtest::DisquePlein plein(1);
            ASSERT_TRUE(plein.ok());
            termine = imp.terminer();
        }
        EXPECT_FALSE(termine);
        imp.annuler();
        // As the import window does: its own box says the failure.
        erreurs::oublierEchecNote();
        EXPECT_EQ(valeur("select count(*) from images") + valeur("select count(*) from diapositives") +
                      valeur("select valeur from info where id=9"),
                  avant);
        EXPECT_EQ(valeur("select count(*) from info where id=201"), "0");
        EXPECT_FALSE(fs::exists(gardee)) << "a copy kept for an undo that nothing names";
    }

    Importation imp;
    ASSERT_NO_FATAL_FAILURE(deuxSurTroisArretees(imp));
    ASSERT_TRUE(imp.terminer()) << imp.raison().toStdString();
    EXPECT_EQ(valeur("select valeur from info where id=201"), "2/1200/pages");
    EXPECT_EQ(valeur("select count(*) from images"), "2");
    ASSERT_TRUE(fs::is_regular_file(gardee));

    // The next openings, each with its history emptied: the notice and its undo last until it has been seen
    // and the project closed (a run killed before that, or one that closed the project before the notice
    // showed, leaves them to the next).
    const QString avis =
        QStringLiteral("L'importation a été arrêtée après 2 pages sur 1\u00A0200. Ce qui a été importé est gardé ; ") +
        tradMenuWinGen::Tedition() + QStringLiteral(" ▸ ") + tradGeneral::Tannuler() + QStringLiteral(" le retire.");
    const auto ouverture = [] {
        historique::supprHistorique();
        app().historiquePosition = -1;
        app().historiqueMax = 0;
        return importArrete::reprendre();
    };
    EXPECT_EQ(ouverture(), avis);
    EXPECT_EQ(app().historiquePosition, 0) << "the base of before is the first snapshot";
    importArrete::fermer();  // not seen
    EXPECT_EQ(ouverture(), avis) << "a notice never seen is gone";
    importArrete::avisVu();  // seen, then the run killed: no close
    EXPECT_EQ(ouverture(), avis) << "a run killed after the notice took it away";
    EXPECT_EQ(app().historiquePosition, 0);
    importArrete::avisVu();
    importArrete::fermer();
    EXPECT_EQ(valeur("select count(*) from info where id=201"), "0");
    EXPECT_FALSE(fs::exists(gardee));
    EXPECT_TRUE(ouverture().isEmpty()) << "said again after a run that saw it and closed the project";

    // A stop noted after the notice was seen (the close stopped another import) is the next opening's.
    Importation encore;
    ASSERT_NO_FATAL_FAILURE(deuxSurTroisArretees(encore));
    ASSERT_TRUE(encore.terminer()) << encore.raison().toStdString();
    EXPECT_FALSE(ouverture().isEmpty());
    importArrete::avisVu();
    Importation autre;
    ASSERT_NO_FATAL_FAILURE(deuxSurTroisArretees(autre));
    ASSERT_TRUE(autre.terminer()) << autre.raison().toStdString();
    importArrete::fermer();
    EXPECT_EQ(valeur("select count(*) from info where id=201"), "1");
    EXPECT_TRUE(fs::is_regular_file(gardee));
    EXPECT_FALSE(ouverture().isEmpty());
}

// A run whose thread is killed in its middle (the window that ran it destroyed) keeps nothing, also once the
// base is closed, which commits what is pending: no picture without its slide, no file left of it.
TEST_F(Importations, ARunKilledInItsMiddleKeepsNothing)
{
    const QString lignesAvant = valeur("select count(*) from images") + valeur("select count(*) from diapositives") +
                                valeur("select valeur from info where id=9");
    int stockees = 0;
    fw::Thread t;
    t.Event_Run = [&] {
        Importation imp;
        if (!imp.ouvrir()) return;
        imp.prevoirSerie(true, false, 3);
        for (int k = 1; k <= 3; ++k) {
            const int id = imp.enregistrer(image(30, 30), QStringLiteral("p%1").arg(k));
            if (id <= 0) return;
            // The third is stored and not placed yet when the thread goes.
            if (k < 3 && !imp.placerSerie(id, true, false, false)) return;
            imp.avancer();
            stockees = k;
        }
        for (;;) t.Sleep(10);
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return stockees == 3; }, 10s));
    t.Kill();
    ASSERT_EQ(t.State(), fw::Thread::NotRunning);
    app().dbProjet->Close();
    app().dbProjet = std::make_shared<fw::Database>(paquet() / "base");
    ASSERT_TRUE(app().dbProjet->Connect());
    EXPECT_EQ(valeur("select count(*) from images") + valeur("select count(*) from diapositives") +
                  valeur("select valeur from info where id=9"),
              lignesAvant);
    for (const char* f : {"1.pct", "2.pct", "3.pct"}) EXPECT_FALSE(fs::exists(paquet() / "IMAGES" / f)) << f;
}

}  // namespace
