// Library pictures held as every other picture: by their files, within the picture table's bound. Another
// project's library of 30, 150 and 400 score pages imported (Edition ▸ « Importer la bibliothèque d'un projet… »)
// in one run of the program, as main runs it in a child: the resident size above the start stays within the bound,
// the program answers between two steps, each page is the other project's file copied as it is; SIGTERM in the
// middle of an import of 400 ends the run within a second with both libraries as before. Starts with 150 and 400
// picture entries in the global library: the start window comes up holding none of them. Last, damaged palette
// pictures dropped on the « Objet multimédia » tile are refused and named, and the player finds the damage in the
// movie such a picture was copied into.

#include "EnfantProgramme.h"

#include "support/Lenteur.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinAttente.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/dict.h"
#include "startwindow/WinOpen.h"
#include "stores/DataFolders.h"
#include "stores/Erreurs.h"
#include "stores/TableImages.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/media/MovieRemux.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using orvtest::q;

const int kTailles[] = {30, 150, 400};

// The columns every library table holds (the project's and the global one).
const char* const kColonnes =
    "id integer,nom varchar,affichNom integer,x integer,y integer,w integer,h integer,debut double,fin double,"
    "type varchar,couleurFond varchar,couleurBord varchar,tailleBord integer,arrondi integer,rotation integer,"
    "transparence integer,police varchar,tailletexte integer,texteGras boolean,texteItalic boolean,"
    "texteSouligne boolean,fondTransp boolean,visible boolean,calque integer,niveau integer,zoom double,image integer,"
    "verouillage boolean,flecheDebut integer,flecheFin integer,imageW integer,imageH integer,texte varchar,"
    "typeLigne integer,typeLiaison integer,coteA boolean,coteB boolean,coteC boolean,coteD boolean,x1 integer,"
    "x2 integer,fonction integer,y2 integer,flecheMilieu integer,orientation integer,note varchar,categorie";

// A score page as a scan gives it (A4 at 100 dpi, grey): staves of five lines, bar lines and note heads placed
// by `graine`.
void pageDePartition(const fs::path& fichier, int graine)
{
    QImage page(827, 1170, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.4));
    unsigned x = unsigned(graine) * 2654435761u + 1;
    for (int s = 0; s < 10; ++s) {
        const int y0 = 90 + s * 105;
        for (int l = 0; l < 5; ++l) p.drawLine(60, y0 + l * 9, 767, y0 + l * 9);
        for (int b = 0; b <= 4; ++b) p.drawLine(60 + b * 176, y0, 60 + b * 176, y0 + 36);
        p.setBrush(Qt::black);
        for (int n = 0; n < 24; ++n) {
            x = x * 1664525u + 1013904223u;
            const int nx = 80 + n * 28, ny = y0 - 9 + int((x >> 24) % 12) * 4;
            p.drawEllipse(QPointF(nx, ny), 5.5, 4.0);
            p.drawLine(nx + 5, ny, nx + 5, ny - 28);
        }
    }
    p.end();
    ASSERT_TRUE(page.save(q(fichier), "PNG"));
}

void executer(fw::Database& db, const QString& sql)
{
    ASSERT_TRUE(db.SQLExecute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
}

// Another project's package whose library holds `n` picture entries, each its page in IMAGES (four pages in turn).
void autreProjet(const fs::path& paquet, int n, const std::vector<fs::path>& pages)
{
    fs::create_directories(paquet / "IMAGES");
    fw::Database db((paquet / "base").string());
    ASSERT_TRUE(db.CreateDatabaseFile());
    ASSERT_NO_FATAL_FAILURE(executer(db, QStringLiteral("create table library (%1)").arg(QString::fromLatin1(kColonnes))));
    for (int k = 1; k <= n; ++k) {
        fs::copy_file(pages[std::size_t(k % int(pages.size()))], paquet / "IMAGES" / (std::to_string(k) + ".pct"));
        ASSERT_NO_FATAL_FAILURE(executer(db, QStringLiteral("insert into library (id,nom,x,y,w,h,debut,fin,type,image,"
                                                            "imageW,imageH,visible,calque,categorie) values "
                                                            "(%1,'page %1',0,0,827,1170,0,3,'image',%1,827,1170,"
                                                            "'true',1,'0')")
                                                 .arg(k)));
    }
    ASSERT_TRUE(db.Commit());
}

// The four pages the fixtures share, made once in `dossier`.
std::vector<fs::path> pages(const fs::path& dossier)
{
    std::vector<fs::path> p;
    for (int i = 0; i < 4; ++i) {
        p.push_back(dossier / ("page" + std::to_string(i) + ".png"));
        pageDePartition(p.back(), i + 1);
    }
    return p;
}

double mo(std::size_t octets) { return double(octets) / (1024.0 * 1024.0); }


// Calls posted to the event loop from another thread ten times a second, as the desktop's bus hands a reader's
// questions over: how long the loop left one waiting at most while `mesurer` holds.
class Sonde {
public:
    Sonde()
        : fil_([this] {
              while (!fin_) {
                  const auto envoi = std::chrono::steady_clock::now();
                  bool compte = false;
                  {
                      const std::lock_guard<std::mutex> g(lock_);
                      compte = mesure_;
                  }
                  QMetaObject::invokeMethod(qApp, [this, envoi, compte] { repondue(envoi, compte); }, Qt::QueuedConnection);
                  std::this_thread::sleep_for(100ms);
              }
          })
    {
    }
    ~Sonde()
    {
        fin_ = true;
        fil_.join();
        // Those not answered yet go with it.
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    }
    void mesurer(bool oui)
    {
        const std::lock_guard<std::mutex> g(lock_);
        mesure_ = oui;
        if (oui) pire_ = 0;
    }
    // The longest wait of the calls sent while measuring, those still waiting answered first.
    long long pireMs() const
    {
        QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
        const std::lock_guard<std::mutex> g(lock_);
        return pire_;
    }
    // Called on the loop's thread with each answered call.
    std::function<void()> aChaqueReponse;

private:
    void repondue(std::chrono::steady_clock::time_point envoi, bool compte)
    {
        {
            const std::lock_guard<std::mutex> g(lock_);
            if (compte)
                pire_ = std::max<long long>(
                    pire_, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - envoi).count());
        }
        if (aChaqueReponse) aChaqueReponse();
    }
    mutable std::mutex lock_;
    bool mesure_ = false;
    long long pire_ = 0;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

// Under the address sanitizer what is freed waits in its quarantine (256 MB at most) before it goes.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kQuarantaine = 256.0;
#else
constexpr double kQuarantaine = 0.0;
#endif

// The stop's bound: a second as the user is promised, stretched as much as the machine runs slower than an idle
// core now (an import step is processor work).
long long borneMs() { return std::max(1000LL, std::llround(1000 * orvtest::lenteurMachine())); }

// The program as main runs it makes the project ORVTEST_DOSSIER/Projet.orvalune, then imports the libraries of
// Autre30, Autre150 and Autre400 there one after the other through the Edit menu, the chooser answered; with
// ORVTEST_FIN=SIGTERM, only Autre400's, ended by SIGTERM once a quarter is done; with ORVTEST_FIN=Arreter, the
// same stopped by the wait window's button, clicked as the mouse does (Echap: Escape typed in the window), the run
// then quit. Exits 0 when the run ended;
// 2 when the project could not be made, 3 when an import did not end, 10 when SIGTERM took longer than its bound,
// 11 when the resident size passed the picture table's bound, 12 when the program left a call waiting longer than
// a second, 5 for a box nobody answered. Its figures go to the standard output.
ORVTEST_ENFANT(importBibliothequeImages)
{
    const orvtest::EnfantProgramme programme;
    const fs::path dossier(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString());
    const bool sigterm = qEnvironmentVariable("ORVTEST_FIN") == QLatin1String("SIGTERM");
    const bool echap = qEnvironmentVariable("ORVTEST_FIN") == QLatin1String("Echap");
    const bool bouton = echap || qEnvironmentVariable("ORVTEST_FIN") == QLatin1String("Arreter");
    const bool arreter = sigterm || bouton;
    if (!orvtest::projetCommeMain(dossier / "Projet.orvalune")) return 2;
    const double depart = orvtest::resident();
    const double borne = mo(TableImages::kOctets) + 8.0 + kQuarantaine;
    const long long borneReponse = borneMs();
    Sonde sonde;
    int code = 0;
    QElapsedTimer depuisSignal;
    QTimer::singleShot(0, [&] {
        for (int n : kTailles) {
            if (arreter && n != 400) continue;
            bool signale = false;
            sonde.aChaqueReponse = [&signale, n, arreter, sigterm, echap, &depuisSignal] {
                if (!arreter || signale || !WinAttente::isOpen() || WinAttente::instance().ProgressBar1.Value() < n / 4)
                    return;
                signale = true;
                depuisSignal.start();
                if (sigterm) std::raise(SIGTERM);
                else if (echap) orvtest::touche(WinAttente::instance().widget(), Qt::Key_Escape);
                else orvtest::cliquerSur(WinAttente::instance().PushButton1.widget());
            };
            fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / ("Autre" + std::to_string(n) + ".orvalune")));
            sonde.mesurer(true);
            QElapsedTimer t;
            t.start();
            app().menuBar().Child(QStringLiteral("MimportBiblio"))->choose();
            sonde.mesurer(false);
            sonde.aChaqueReponse = nullptr;
            if (sigterm) return;  // the quit the signal asked follows
            if (bouton) {
                const qint64 arrete = depuisSignal.isValid() ? depuisSignal.elapsed() : -1;
                std::printf("%s: the import ended %lld ms after it (bound %lld ms)\n", echap ? "Escape" : "The stop button",
                            arrete, borneReponse);
                std::fflush(stdout);
                if (arrete < 0) code = 3;
                else if (arrete > borneReponse) code = 10;
                break;
            }
            const double apres = orvtest::resident();
            std::printf("%d entries: %lld ms, resident %+.1f MB above the start (bound %.0f MB), a call waited %lld ms at "
                        "most\n",
                        n, t.elapsed(), apres - depart, borne, sonde.pireMs());
            std::fflush(stdout);
            if (apres - depart > borne) code = 11;
            if (sonde.pireMs() > borneReponse) code = 12;
        }
        app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
    });
    const QObject filet;
    QTimer::singleShot(120000, &filet, [] { QCoreApplication::exit(3); });
    const int fin = QCoreApplication::exec();
    const qint64 arret = depuisSignal.isValid() ? depuisSignal.elapsed() : -1;
    App::destroy();
    if (sigterm) {
        std::printf("SIGTERM: the run ended %lld ms after it (bound %lld ms)\n", arret, borneReponse);
        std::fflush(stdout);
        if (arret < 0) return 3;
        if (arret > borneReponse) return 10;
    }
    if (fin != 0) return fin;
    if (fw::DialogService::unansweredCount() > 0) return 5;
    return code;
}

// The program as main runs it up to its start window, the global library as the test left it: the resident size
// there on the standard output. Exits 0, or 3 when the start window did not come.
ORVTEST_ENFANT(demarrageBibliothequeImages)
{
    const orvtest::EnfantProgramme programme;
    orvtest::demarrerCommeMain();
    if (!orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible() && app().dbLibrary; }, 60s))
        return 3;
    orvtest::runPosted();
    std::printf("resident %.1f MB\n", orvtest::resident());
    std::fflush(stdout);
    return orvtest::jusquALaFin([] { app().menuBar().Child(QStringLiteral("FileQuit"))->choose(); });
}

class ImagesBibliothequeProjet : public orvtest::ProgrammeTest {
protected:
    QString sql(const fs::path& base, const QString& requete) { return orvtest::sqlite3(base, requete); }
    // The md5 sums of `fichiers` by the md5sum program, in their order.
    static QStringList md5(const std::vector<fs::path>& fichiers)
    {
        QStringList args;
        for (const fs::path& f : fichiers) args << q(f);
        QProcess p;
        p.start(QStringLiteral("md5sum"), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        QStringList sommes;
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            sommes << l.section(QLatin1Char(' '), 0, 0);
        return sommes;
    }
    fs::path donnees() const { return fs::path(qEnvironmentVariable("XDG_DATA_HOME").toStdString()) / "Orvalune"; }
};

// Three imports in one run: what each holds above the start, the calls answered meanwhile; the project's library
// then holds every entry with its picture, each picture the other project's file as it was; the global library
// took none of it.
TEST_F(ImagesBibliothequeProjet, ImportsOfManyPicturesHoldNoneOfThemAndCopyTheirFilesAsTheyAre)
{
    const std::vector<fs::path> p = pages(scratch());
    for (int n : kTailles)
        ASSERT_NO_FATAL_FAILURE(autreProjet(scratch() / ("Autre" + std::to_string(n) + ".orvalune"), n, p));
    const fs::path autre = scratch() / "Autre400.orvalune" / "base";
    const QStringList sourceAvant = md5({autre});
    const orvtest::FinEnfant fin = orvtest::lancerEnfant("importBibliothequeImages", {{"ORVTEST_DOSSIER", q(scratch())}}, 300s);
    std::printf("%s", fin.sortie.constData());
    ASSERT_TRUE(fin.fini && !fin.crash) << fin.erreurs.right(4000).toStdString();
    ASSERT_EQ(fin.code, 0) << fin.sortie.toStdString() << fin.erreurs.right(4000).toStdString();

    const fs::path base = scratch() / "Projet.orvalune" / "base";
    EXPECT_EQ(sql(base, "select count(*) from library where type='image' and image>0"), "580");
    EXPECT_EQ(sql(base, "select count(*) from images"), "580");
    // Each picture of the last import is its source file byte for byte: the entries in order, page k from
    // IMAGES/k.pct of the other project.
    const QStringList ids = sql(base, "select image from library order by id desc limit 400").split(QLatin1Char('\n'));
    ASSERT_EQ(ids.size(), 400);
    std::vector<fs::path> copies, sources;
    for (int k = 0; k < 400; ++k) {
        copies.push_back(scratch() / "Projet.orvalune" / "IMAGES" / (ids[399 - k].toStdString() + ".pct"));
        sources.push_back(scratch() / "Autre400.orvalune" / "IMAGES" / (std::to_string(k + 1) + ".pct"));
    }
    EXPECT_EQ(md5(copies), md5(sources));
    EXPECT_EQ(md5({autre}), sourceAvant) << "the other project is only read";
    EXPECT_EQ(sql(donnees() / "biblio", "select count(*) from library"), "0");
}

// SIGTERM a quarter into an import of 400: the run ends within a second; the wait window's stop button clicked
// there, or Escape typed in it: the import ends within a second. Either way the project's library and pictures as before the import
// (none: a new project), the global library untouched, the other project as it was.
TEST_F(ImagesBibliothequeProjet, SigtermOrTheStopInTheMiddleOfAnImportEndsItWithinASecondLeavingBothLibrariesAsBefore)
{
    ASSERT_NO_FATAL_FAILURE(autreProjet(scratch() / "Autre400.orvalune", 400, pages(scratch())));
    const QStringList sourceAvant = md5({scratch() / "Autre400.orvalune" / "base"});
    for (const char* stop : {"SIGTERM", "Arreter", "Echap"}) {
        SCOPED_TRACE(stop);
        const fs::path dossier = scratch() / stop;
        fs::create_directories(dossier);
        fs::create_directory_symlink(scratch() / "Autre400.orvalune", dossier / "Autre400.orvalune");
        const orvtest::FinEnfant fin = orvtest::lancerEnfant(
            "importBibliothequeImages", {{"ORVTEST_DOSSIER", q(dossier)}, {"ORVTEST_FIN", stop}}, 300s);
        std::printf("%s", fin.sortie.constData());
        ASSERT_TRUE(fin.fini && !fin.crash) << fin.erreurs.right(4000).toStdString();
        ASSERT_EQ(fin.code, 0) << fin.sortie.toStdString() << fin.erreurs.right(4000).toStdString();
        const fs::path paquet = dossier / "Projet.orvalune";
        EXPECT_EQ(sql(paquet / "base", "select count(*) from library"), "0");
        EXPECT_EQ(sql(paquet / "base", "select count(*) from images"), "0");
        int fichiers = 0;
        for (const auto& e : fs::directory_iterator(paquet / "IMAGES")) fichiers += e.path().extension() == ".pct";
        EXPECT_EQ(fichiers, 0) << "no picture file of the stopped import is left";
        EXPECT_EQ(sql(donnees() / "biblio", "select count(*) from library"), "0");
        EXPECT_EQ(md5({scratch() / "Autre400.orvalune" / "base"}), sourceAvant);
    }
}

// Starts with 0, 150 and 400 picture entries in the global library (their pages in img-biblio): at the start
// window the resident size is within the picture table's bound of the empty library's, and the library's files
// as they were.
TEST_F(ImagesBibliothequeProjet, AStartWithManyLibraryPicturesHoldsNoneOfThem)
{
    const std::vector<fs::path> p = pages(scratch());
    const fs::path biblio = donnees() / "biblio";
    const auto demarrer = [&]() -> double {
        const orvtest::FinEnfant fin = orvtest::lancerEnfant("demarrageBibliothequeImages", {}, 120s);
        EXPECT_TRUE(fin.fini && !fin.crash && fin.code == 0) << fin.erreurs.right(4000).toStdString();
        std::printf("%s", fin.sortie.constData());
        double r = -1;
        std::sscanf(fin.sortie.constData(), "resident %lf", &r);
        return r;
    };
    // The first start makes the data folder and the global library.
    const double vide = demarrer();
    ASSERT_GT(vide, 0);
    ASSERT_TRUE(fs::exists(biblio));
    int faites = 0;
    for (int n : {150, 400}) {
        SCOPED_TRACE(n);
        {
            fw::Database db(biblio.string());
            ASSERT_TRUE(db.Connect());
            for (int k = faites + 1; k <= n; ++k) {
                fs::copy_file(p[std::size_t(k % 4)], donnees() / "img-biblio" / ("55-" + std::to_string(k) + ".pct"));
                ASSERT_NO_FATAL_FAILURE(executer(db, QStringLiteral("insert into library (id,nom,w,h,type,image,imageW,"
                                                                    "imageH,categorie,numFichier) values (%1,'page',"
                                                                    "827,1170,'image',%1,827,1170,0,'55')")
                                                         .arg(k)));
            }
            ASSERT_TRUE(db.Commit());
            faites = n;
        }
        std::vector<fs::path> fichiers;
        for (int k = 1; k <= n; ++k) fichiers.push_back(donnees() / "img-biblio" / ("55-" + std::to_string(k) + ".pct"));
        const QStringList avant = md5(fichiers);
        const double r = demarrer();
        std::printf("%d library pictures: %+.1f MB above the empty library's start\n", n, r - vide);
        EXPECT_LT(r - vide, mo(TableImages::kOctets) + 8.0 + kQuarantaine);
        EXPECT_EQ(sql(biblio, "select count(*) from library where type='image'"), QString::number(n));
        EXPECT_EQ(md5(fichiers), avant);
    }
}

// ---- The media item's damaged pictures ----

class MediasAbimes : public orvtest::ProgrammeTest {};

// The picture import's damaged palette pictures dropped on the « Objet multimédia » tile, the chooser answered
// with each: refused, named by its file, nothing kept; the same picture within its palette makes its item. Then
// the player given the movie a damaged one was copied into (what the drop made before it checked): refused, the
// item's file named as a picture that does not read.
TEST_F(MediasAbimes, DamagedPicturesDroppedOnTheMediaTileAreRefusedAndNamedAndThePlayerFindsThem)
{
    const fs::path paquet = scratch() / "Medias.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));
    const struct {
        const char* nom;
        orvtest::PngEnPlus enPlus;
    } abimes[] = {
        {"hors-palette.png", orvtest::PngEnPlus::Rien},
        {"fenetre.png", orvtest::PngEnPlus::Fenetre1Ko},
        {"texte.png", orvtest::PngEnPlus::TexteCrcFaux},
        {"apres-flux.png", orvtest::PngEnPlus::OctetsApresFlux},
    };
    const auto deposer = [&](const fs::path& fichier, bool refus) {
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichier));
        if (refus) fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        fw::DragItem outil;
        outil.setRawData(QStringLiteral("creationAnno"), "12");
        return fw::deliverDrop(g.cPlan, outil, 240, 200);
    };
    const auto medias = [&] {
        int n = 0;
        if (fs::exists(paquet / "MEDIAS"))
            for (const auto& e : fs::directory_iterator(paquet / "MEDIAS")) n += e.is_regular_file();
        return n;
    };
    for (const auto& a : abimes) {
        SCOPED_TRACE(a.nom);
        const fs::path f = scratch() / a.nom;
        ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(f, 24, 16, a.enPlus));
        deposer(f, true);
        const fw::DialogRecord* m = fw::DialogService::lastRecord();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text.toStdString(),
                  erreurs::message(tradErreurs::TmediaIlisible(), fw::FolderItem(f), tradErreurs::TpasUneImage()).toStdString());
        EXPECT_EQ(orvtest::valeurProjet("select count(*) from multimedia"), "0");
        EXPECT_EQ(medias(), 0) << "nothing copied";
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
    }
    // The same picture within its palette: an item, its movie in MEDIAS.
    const fs::path bonne = scratch() / "bonne.png";
    ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(bonne, 24, 16, orvtest::PngEnPlus::Rien, false));
    deposer(bonne, false);
    const int id = orvtest::valeurProjet("select id from multimedia").toInt();
    ASSERT_GT(id, 0);
    const QString chemin = orvtest::valeurProjet(QStringLiteral("select chemin from multimedia where id=%1").arg(id));
    const fs::path film = paquet / "MEDIAS" / chemin.toStdString();
    ASSERT_TRUE(fs::exists(film));

    // The player: the item's movie plays; the movie of a damaged picture, as the drop's copy makes it, is refused.
    const auto jouer = [&] {
        g.multiSelect[0] = id;
        WinMulti& w = WinMulti::instance();
        w.Show();
        return &w;
    };
    WinMulti* w = jouer();
    EXPECT_TRUE(w->MoviePlayer1.Movie()) << "the picture within its palette plays";
    w->Close();
    EXPECT_TRUE(orvtest::runPosted());
    for (const auto& a : abimes) {
        SCOPED_TRACE(a.nom);
        fs::remove(film);
        ASSERT_TRUE(fw::copyLastVideoAndSound(q(scratch() / a.nom), q(film)).ok());
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        w = jouer();
        const fw::DialogRecord* m = fw::DialogService::lastRecord();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text.toStdString(),
                  erreurs::message(tradErreurs::TmediaIlisible(),
                                   erreurs::cheminDans(app().CheminProjet, QStringLiteral("MEDIAS/") + chemin),
                                   tradErreurs::TpasUneImage())
                      .toStdString());
        EXPECT_FALSE(w->MoviePlayer1.Movie());
        w->Close();
        EXPECT_TRUE(orvtest::runPosted());
    }
}

}  // namespace
