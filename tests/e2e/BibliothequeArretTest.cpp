// The project's library and the global one as one change: a run killed just before disk events spread over
// each library write (a picture annotation added, a picture entry pasted, another project's library imported, a
// category added, renamed, deleted with its entries) leaves, once the next start has run, both bases and the
// picture files as they were before the write or as the uninterrupted write leaves them, no entry without its file; a start that had to put them in step says so once, and the start after it
// says nothing. Each run is the program started as main starts it, in a child process; the bases are read back
// with the sqlite3 program, the picture files by their contents.

#include "EnfantProgramme.h"

#include "app/MenuWinGen.h"
#include "library/CategoriesBiblio.h"
#include "library/OperationsBiblio.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "stores/AppState.h"
#include "support/ArretDisque.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kImage = 31;      // the picture annotation of slide 1
constexpr int kCategorie = 900; // the project library's entries under « Gloria »

fs::path dossierEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()); }
fs::path paquetEssai() { return dossierEssai() / "Biblio.orvalune"; }

int echec(int code, const char* quoi)
{
    std::fprintf(stderr, "step failed: %s\n", quoi);
    std::fflush(stderr);
    return code;
}

// The program started as main starts it with the package as its argument, the boxes of its start answered; with
// ORVTEST_ECRITURE it then makes that write ("ajout", "collage", "import", "categorie", "renommer", "supprimer"), killed just before disk event
// ORVTEST_TUER_A when set. It prints the boxes it met (one a line, "|" for a line end), then "evenements
// <before the write> <after it>".
ORVTEST_ENFANT(ecritureBibliotheque)
{
    const orvtest::EnfantProgramme programme;
    orvtest::tuerAvantEvenementDisque(qEnvironmentVariableIntValue("ORVTEST_TUER_A"));
    for (int i = 0; i < 3; ++i) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    App& a = orvtest::demarrerCommeMain({orvtest::q(paquetEssai())});
    if (!orvtest::runUntil([] { return !WinOpen::isOpen() && WinGen::isOpen() && WinGen::instance().Visible() && app().chargement; },
                           60s))
        return echec(2, "the package did not open");
    const int avant = orvtest::evenementsDisque();
    const QString ecriture = qEnvironmentVariable("ORVTEST_ECRITURE");
    if (ecriture == QLatin1String("ajout")) {
        WinGen::instance().annoSelect = kImage;
        a.menuBar().Child(QStringLiteral("mAjBiblio"))->choose();
    } else if (ecriture == QLatin1String("collage")) {
        const int id = orvtest::sqlite3(fs::path(qEnvironmentVariable("ORVTEST_BIBLIO").toStdString()),
                                        QStringLiteral("select id from library where type='image'"))
                           .toInt();
        if (id <= 0 || biblio::collerLibrary(id, 100, 100) <= 0) return echec(2, "nothing pasted");
    } else if (ecriture == QLatin1String("import")) {
        biblio::importBiblio(orvtest::q(dossierEssai() / "Autre.orvalune"));
    } else if (ecriture == QLatin1String("categorie")) {
        if (biblio::ajouterCategorie(QStringLiteral("Credo")) <= 0) return echec(2, "no category added");
    } else if (ecriture == QLatin1String("renommer") || ecriture == QLatin1String("supprimer")) {
        const int id = orvtest::sqlite3(fs::path(qEnvironmentVariable("ORVTEST_BIBLIO").toStdString()),
                                        QStringLiteral("select id from categorie where nom='Gloria'"))
                           .toInt();
        if (id <= 0) return echec(2, "no category");
        if (ecriture == QLatin1String("renommer")) biblio::renommerCategorie(id, QStringLiteral("Sanctus"));
        else biblio::supprimerCategorie(id, true, 0);
    }
    orvtest::runPosted();
    for (const fw::DialogRecord& r : fw::DialogService::history()) {
        QString t = r.text;
        t.replace(QChar(13), QLatin1Char('|'));
        std::printf("%s\n", t.toUtf8().constData());
    }
    std::printf("evenements %d %d\n", avant, orvtest::evenementsDisque());
    std::fflush(stdout);
    return orvtest::jusquALaFin([] { app().Quit(true); });
}

QString md5(const fs::path& f)
{
    QFile file(orvtest::q(f));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}

class BibliothequeArret : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!orvtest::x::outil("sqlite3")) GTEST_SKIP() << "needs sqlite3";
    }

    fs::path donnees() const { return dataHome() / "Orvalune"; }
    fs::path biblio() const { return donnees() / "biblio"; }
    fs::path paquet() const { return scratch() / "Biblio.orvalune"; }
    fs::path copie() const { return home() / "pristine"; }

    QString sqlP(const QString& r) const { return orvtest::sqlite3(paquet() / "base", r); }
    QString sqlG(const QString& r) const { return orvtest::sqlite3(biblio(), r); }

    // Both libraries and the picture files as the user meets them, ids and counters left out.
    QString releve() const
    {
        QString r = QStringLiteral("global:\n") +
                    sqlG(QStringLiteral("select l.type,l.nom,l.w,l.h,l.image,l.numFichier,ifnull(c.nom,'-') from library l "
                                        "left join categorie c on c.id=l.categorie order by 1,2,5,7")) +
                    QStringLiteral("\ncategories:\n") + sqlG(QStringLiteral("select nom from categorie order by nom")) +
                    QStringLiteral("\nprojet:\n") +
                    sqlP(QStringLiteral("select type,nom,w,h,categorie from library order by 1,2,5")) +
                    QStringLiteral("\nannotations:\n") + sqlP(QStringLiteral("select type,nom,w,h from d1 order by 1,2")) +
                    QStringLiteral("\nsans leur fichier: ") + QString::number(manquants()) + QStringLiteral("\nfichiers:\n");
        std::vector<QString> fichiers;
        for (const auto& e : fs::directory_iterator(donnees() / "img-biblio"))
            fichiers.push_back(QString::fromStdString(e.path().filename().string()) + ' ' + md5(e.path()));
        std::sort(fichiers.begin(), fichiers.end());
        for (const QString& f : fichiers) r += f + '\n';
        return r;
    }

    // The picture entries and annotations whose picture file is not there.
    int manquants() const
    {
        int n = 0;
        for (const QString& l : sqlG(QStringLiteral("select numFichier||'-'||image from library where type='image'")).split('\n', Qt::SkipEmptyParts))
            n += !fs::exists(donnees() / "img-biblio" / (l + ".pct").toStdString());
        for (const QString& l : sqlP(QStringLiteral("select image from library where type='image' union all "
                                                    "select image from d1 where type='image'"))
                                    .split('\n', Qt::SkipEmptyParts))
            n += !fs::exists(paquet() / "IMAGES" / (l + ".pct").toStdString());
        return n;
    }

    orvtest::FinEnfant lancer(const QString& ecriture, int tuer = 0)
    {
        std::map<QString, QString> env{{"ORVTEST_DOSSIER", orvtest::q(scratch())}, {"ORVTEST_BIBLIO", orvtest::q(biblio())}};
        if (!ecriture.isEmpty()) env["ORVTEST_ECRITURE"] = ecriture;
        if (tuer > 0) env["ORVTEST_TUER_A"] = QString::number(tuer);
        return orvtest::lancerEnfant("ecritureBibliotheque", env, 120s);
    }

    void sauver()
    {
        fs::remove_all(copie());
        fs::create_directories(copie());
        fs::copy(donnees(), copie() / "donnees", fs::copy_options::recursive);
        fs::copy(paquet(), copie() / "paquet", fs::copy_options::recursive);
    }
    void restaurer()
    {
        fs::remove_all(donnees());
        fs::remove_all(paquet());
        fs::copy(copie() / "donnees", donnees(), fs::copy_options::recursive);
        fs::copy(copie() / "paquet", paquet(), fs::copy_options::recursive);
    }
};

TEST_F(BibliothequeArret, AWriteToBothLibrariesKilledAtAnyMomentIsWholeInBothOrInNeitherAfterTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet()));
    app().Quit(true);
    App::destroy();
    // A picture annotation on slide 1, and three library entries under « Gloria », one a picture, which the next
    // opening copies into the global library with its picture file.
    fs::create_directories(paquet() / "IMAGES");
    for (const auto& [n, couleur] : {std::pair{9, Qt::red}, std::pair{12, Qt::blue}}) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(couleur);
        ASSERT_TRUE(img.save(orvtest::q(paquet() / "IMAGES" / (std::to_string(n) + ".pct")), "PNG"));
    }
    sqlP(QStringLiteral("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,visible,calque,"
                        "niveau,zoom,image,transparence,texte,x2,y2) values (%1,'page',10,10,40,30,0,1,'image','&hFFFFFF',"
                        "'&h000000',0,'true',1,3,0,12,0,'',50,40)").arg(kImage));
    for (int i = 0; i < 3; ++i)
        sqlP(QStringLiteral("insert into library (id,nom,x,y,w,h,debut,fin,type,image,texte,categorie,fonction,visible,calque,"
                            "niveau) values (%1,'e%2',0,0,40,30,0,3,'%3',%4,'','Gloria',0,'true',1,3)")
                 .arg(kCategorie + i).arg(i).arg(i == 2 ? "image" : "rectangle").arg(i == 2 ? 9 : 0));
    sqlP(QStringLiteral("update info set valeur='%1' where id=72").arg(kCategorie + 2));
    // Another project, whose library the import takes: this one's as it is now.
    fs::create_directories(scratch() / "Autre.orvalune" / "IMAGES");
    fs::copy_file(paquet() / "base", scratch() / "Autre.orvalune" / "base");
    fs::copy_file(paquet() / "IMAGES" / "9.pct", scratch() / "Autre.orvalune" / "IMAGES" / "9.pct");
    const orvtest::FinEnfant premiere = lancer(QString());
    ASSERT_TRUE(premiere.fini && !premiere.crash && premiere.code == 0) << premiere.erreurs.right(3000).toStdString();
    ASSERT_EQ(sqlG("select count(*) from library l join categorie c on c.id=l.categorie where c.nom='Gloria'"), "3")
        << premiere.erreurs.right(3000).toStdString();
    ASSERT_EQ(sqlG("select count(*) from fichiers"), "1");
    sauver();
    const QString avant = releve();
    const QString titre = tradErreurs::TbiblioInterrompue();

    for (const QString ecriture : {QStringLiteral("ajout"), QStringLiteral("collage"), QStringLiteral("import"),
                                   QStringLiteral("categorie"), QStringLiteral("renommer"), QStringLiteral("supprimer")}) {
        SCOPED_TRACE(ecriture.toStdString());
        restaurer();
        const orvtest::FinEnfant entier = lancer(ecriture);
        ASSERT_TRUE(entier.fini && !entier.crash && entier.code == 0) << entier.erreurs.right(3000).toStdString();
        const QString sortie = QString::fromUtf8(entier.sortie);
        ASSERT_FALSE(sortie.contains(titre)) << sortie.toStdString();
        const QStringList ev = sortie.section(QStringLiteral("evenements "), -1).trimmed().split(' ');
        const int debut = ev.value(0).toInt(), fin = ev.value(1).toInt();
        ASSERT_GT(fin, debut) << sortie.toStdString();
        const QString apres = releve();
        ASSERT_NE(apres, avant);
        // Nine moments spread over the write's disk events, its last among them: a run is deterministic, so each
        // is the same moment at every run.
        const int pas = std::max(1, (fin - debut + 8) / 9);
        int repris = 0, entiers = 0;
        for (int n = fin; n > debut; n -= pas) {
            SCOPED_TRACE(n);
            restaurer();
            const orvtest::FinEnfant tue = lancer(ecriture, n);
            ASSERT_TRUE(tue.fini && tue.crash) << tue.erreurs.right(3000).toStdString();
            ASSERT_TRUE(tue.erreurs.contains("killed before event")) << tue.erreurs.right(3000).toStdString();
            // The next start, then the one after it: told once at most.
            const orvtest::FinEnfant suivant = lancer(QString());
            ASSERT_TRUE(suivant.fini && !suivant.crash && suivant.code == 0) << suivant.erreurs.right(3000).toStdString();
            const QString dit = QString::fromUtf8(suivant.sortie);
            const QString trouve = releve();
            EXPECT_TRUE(trouve == avant || trouve == apres) << trouve.toStdString() << "\nbefore:\n"
                                                            << avant.toStdString() << "\nafter:\n" << apres.toStdString();
            EXPECT_EQ(sqlG("select count(*) from attente"), "0");
            entiers += trouve == apres;
            if (dit.contains(titre)) {
                ++repris;
                EXPECT_TRUE(dit.contains(orvtest::q(paquet()))) << dit.toStdString();
                const orvtest::FinEnfant encore = lancer(QString());
                ASSERT_TRUE(encore.fini && !encore.crash && encore.code == 0);
                EXPECT_FALSE(QString::fromUtf8(encore.sortie).contains(titre)) << "said once";
                EXPECT_EQ(releve(), trouve);
            }
        }
        // A write to both: the kills fell on both sides of its first commit, and some between the two. (A write
        // to one base is killed before its one commit ends, its last disk event.)
        if (ecriture == "ajout" || ecriture == "renommer" || ecriture == "supprimer") {
            EXPECT_GT(repris, 0);
            EXPECT_GT(entiers, 0);
        }
    }
}

}  // namespace
