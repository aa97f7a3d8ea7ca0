// The program ended while work runs on its threads: a PDF import, a folder import, a MusicXML import, a movie
// export and a creation from a movie, each ended half-way by SIGTERM (a logout), SIGINT (Ctrl+C), SIGHUP (the
// terminal gone), Fichier ▸ Quitter and the event loop left with no quit (the application object then goes under
// the work); a creation from a sound by SIGTERM, and both creations by the start window's close; and the project
// closed under the work, by the window system's close of
// the main window or by Fichier ▸ Nouveau/Ouvrir. The program runs as main runs it, in a child process of the
// test; the work ends at its next whole step as its own cancel ends it, the run exits 0 (a closed project first
// gives the start window back, which opens it again), the project holds whole steps only (pictures each on its
// slide, a score kept whole or not at all, no part of a movie, no half-made package), and the next start asks
// nothing; of a creation taken back, given its package to open, it says once what became of it, as after a kill. Then the user's own roads out, through the X server where they are keys or a close: Ctrl+Q, Fichier ▸
// Quitter, the main window's close, Ctrl+N (Nouveau/Ouvrir) and SIGTERM during a long import, export or typed
// command end it within a second, and a stopped import is said at the next opening and undone in one step; the
// window manager's close key on the work window stops the work as its « Annuler » does. Last, what a stop
// promised outlives a run killed after showing it.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "support/Enfants.h"
#include "support/PdfFixtures.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"
#include "support/EcranX.h"
#include "support/Lenteur.h"

#include "support/programme/CommeMain.h"
#include "app/App.h"
#include "app/MenuWinGen.h"
#include "app/SignauxArret.h"
#include "app/StartupHooks.h"
#include "dialogs/WinDb.h"
#include "export/TachesExport.h"
#include "export/WinExporter.h"
#include "import/WinImage.h"
#include "import/musicxml/WinMusicXML.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"
#include "stores/CreationInterrompue.h"
#include "stores/Erreurs.h"
#include "model/Historique.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/threads/ThreadWork.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StoppableRun.h"
#include "framework/ui/WindowSystemClose.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QElapsedTimer>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kPages = 80;  // of the PDF, and pictures of the folder

bool en(const fw::Thread& t) { return t.State() != fw::Thread::NotRunning; }

// A movie export: from its start ("film"), or well into it ("filmMilieu", of a long sound).
bool film(const QString& travail) { return travail.startsWith(QLatin1String("film")); }


// Starts the work named `travail` on the fixtures of `dossier`; what is true once it is half-way, or nothing
// when it could not start.
std::function<bool()> demarrer(const QString& travail, const fs::path& dossier)
{
    const fs::path paquet = dossier / "Projet.orvalune";
    if (travail == QLatin1String("creation") || travail == QLatin1String("son")) {
        orvtest::demarrerCommeMain();
        const bool film = travail == QLatin1String("creation");
        const fs::path media = dossier / (film ? "film.mov" : "ton.wav");
        WinOpen& w = orvtest::choisirSon(paquet, media, true);
        if (film) {
            w.fvideo = fw::FolderItem(media);
            app().video = true;
        }
        // As the movie page or the sound-choice page starts the chain.
        w.PagePanel1.setValue(film ? 6 : 3);
        w.PlasticButtonClass1.setEnabled(false);
        if (!w.demarrerThread(QStringLiteral("convertSon"))) return {};
        // Once the package has its base, in any later step of the chain.
        return [&w, paquet] {
            return fs::exists(paquet / "base") && (en(w.convertSon) || en(w.creationProjet) || en(w.creationWF) ||
                                                   en(w.dessinWF) || en(w.video) || en(w.creationFin));
        };
    }
    if (!orvtest::projetCommeMain(paquet, travail == QLatin1String("filmMilieu") ? 900.0 : 10.0)) return {};
    if (travail == QLatin1String("pdf") || travail == QLatin1String("dossier")) {
        const bool pdf = travail == QLatin1String("pdf");
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& w = WinImage::instance();
        w.tbImage1.Item(pdf ? 3 : 1)->push();
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / (pdf ? "pages.pdf" : "photos")));
        orvtest::cliquerSur((pdf ? w.PushButton8 : w.PushButton2).widget());
        // Each picture on a new slide.
        (pdf ? w.CheckBox7 : w.CheckBox3).setValue(true);
        (pdf ? w.CheckBox8 : w.CheckBox4).setValue(false);
        fw::PushButton& debut = pdf ? w.PushButton12 : w.PushButton10;
        if (!debut.Enabled()) return {};
        orvtest::cliquerSur(debut.widget());
        return [&w] { return w.enImport() && w.ProgressBar1.Value() >= 3; };
    }
    if (travail == QLatin1String("musicxml")) {
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "partition.musicxml"));
        fw::MenuHandlers::invoke(QStringLiteral("mImportMusicXML"));
        if (!WinMusicXML::isOpen()) return {};
        WinMusicXML& w = WinMusicXML::instance();
        w.RadioButton1.Push();  // "Durée": the score over the whole sound
        w.PushButton1.Push();
        return [&w] { return en(w.importXML); };
    }
    if (film(travail)) {
        fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
        if (!WinExporter::isOpen()) return {};
        WinExporter& w = WinExporter::instance();
        w.tbExporter1.item(QStringLiteral("ToolItem2"))->push();
        w.PopupMenu6.setListIndex(0);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "Film.m4v"));
        w.PushButton11.Push();
        // Well into it: a tenth of its frames written.
        const int part = travail == QLatin1String("filmMilieu") ? 10 : 0;
        return [&w, part] {
            return exportation::taches().enCours(w) && w.ProgressBar1.Maximum() > 0 && w.ProgressBar1.Value() > 0 &&
                   (part == 0 || w.ProgressBar1.Value() * part >= w.ProgressBar1.Maximum());
        };
    }
    return {};
}


// The program as main runs it does the work ORVTEST_TRAVAIL on the fixtures of ORVTEST_DOSSIER and is ended
// half-way the way ORVTEST_FIN says ("SIGTERM", "SIGINT", "SIGHUP", "Quitter" for Fichier ▸ Quitter, "Fermer"
// for the main window's close, "Nouveau" for Fichier ▸ Nouveau/Ouvrir, "FermerAccueil" for the start window's
// close under a creation). It exits with the event loop's status: 0
// for a quit carried out; 2 when the work could not start, 3 when it did not reach its half, 4 when the run did
// not end, 5 when a box came up that nobody answered, 6 when a closed project did not give the start window
// back, 7 when the start window could not open the project again, 8 when the close did not wait for the work
// ("Fermer+SIGTERM", SIGTERM while the main window's close waits), 9 when the close did not wait for the work
// (ended before it came, or closed under it). "Sortie" leaves the event loop with no quit, as a run ended from
// outside the program's own roads: the application object goes with the work still under way.
ORVTEST_ENFANT(travailArrete)
{
    const orvtest::EnfantProgramme programme;
    const QString fin = qEnvironmentVariable("ORVTEST_FIN");
    const std::function<bool()> aMiChemin = demarrer(qEnvironmentVariable("ORVTEST_TRAVAIL"),
                                                      fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()));
    if (!aMiChemin) return 2;
    if (!orvtest::runUntil(aMiChemin, 60s)) return 3;
    // The start window closed by the window system under its creation: with no project, the run ends.
    if (fin == QLatin1String("FermerAccueil")) {
        QTimer::singleShot(0, [] { WinOpen::instance().widget()->close(); });
        const QObject filet;
        QTimer::singleShot(60000, &filet, [] { QCoreApplication::exit(4); });
        const int code = QCoreApplication::exec();
        App::destroy();
        return code == 0 && fw::DialogService::unansweredCount() > 0 ? 5 : code;
    }
    if (fin == QLatin1String("Fermer") || fin == QLatin1String("Nouveau")) {
        // The project closed, not the program: the window system's close of the main window, or Fichier ▸
        // Nouveau/Ouvrir. The start window comes back once the work has ended, with no box, and opens the
        // project again; the run then ends by Fichier ▸ Quitter.
        // Whether the close waited for the work (else it came after the work's end and the row checks nothing).
        bool attendu = false;
        WinGen& g = WinGen::instance();
        g.CancelClose = [&attendu, avant = g.CancelClose](bool quitte) {
            const bool differee = avant(quitte);
            attendu = attendu || differee;
            return differee;
        };
        QTimer::singleShot(0, [fin, &attendu] {
            if (fin == QLatin1String("Fermer")) {
                WinGen::instance().widget()->close();
                return;
            }
            // Nouveau/Ouvrir stops the work at once, before the main window's fade-out, which waits for it (with
            // no work under way, the stop is given up at once).
            app().menuBar().Child(QStringLiteral("Mnouveau"))->choose();
            attendu = fw::ThreadWork::stopAsked();
        });
        if (!orvtest::runUntil([] {
                return !WinGen::isOpen() && WinOpen::isOpen() && WinOpen::instance().Visible() &&
                       fw::ThreadWork::count() == 0;
            }, 60s))
            return 6;
        if (!attendu) return 9;
        if (fw::DialogService::unansweredCount() > 0) return 5;
        // An import stopped by the close is said at the opening (the table below checks what).
        const QString travail = qEnvironmentVariable("ORVTEST_TRAVAIL");
        if (travail == QLatin1String("pdf") || travail == QLatin1String("dossier"))
            fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        if (!projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Projet"))) return 7;
        if (!orvtest::runUntil([] { return app().chargement && WinGen::isOpen() && !WinOpen::isOpen(); }, 30s))
            return 7;
        if (fw::DialogService::unansweredCount() > 0) return 5;
    }
    if (fin == QLatin1String("Fermer+SIGTERM")) {
        // A logout while the project's close waits for the work: the quit takes the wait over and ends the run.
        QTimer::singleShot(0, [] { WinGen::instance().widget()->close(); });
        if (!orvtest::runUntil([] { return WinGen::isOpen() && fw::ThreadWork::stopping(); }, 30s)) return 8;
    }
    QTimer::singleShot(0, [fin] {
        if (fin == QLatin1String("SIGTERM") || fin == QLatin1String("Fermer+SIGTERM")) std::raise(SIGTERM);
        if (fin == QLatin1String("SIGINT")) std::raise(SIGINT);
        if (fin == QLatin1String("SIGHUP")) std::raise(SIGHUP);
        if (fin == QLatin1String("Quitter") || fin == QLatin1String("Fermer") || fin == QLatin1String("Nouveau"))
            app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
        // The loop left under the work, with no quit: the application's end comes with the work still going.
        if (fin == QLatin1String("Sortie")) QCoreApplication::exit(0);
    });
    const QObject filet;
    QTimer::singleShot(60000, &filet, [] { QCoreApplication::exit(4); });
    const int code = QCoreApplication::exec();
    App::destroy();
    // A box that came up on the way out (the import's count of what it kept, a failure) would hold a logout.
    return code == 0 && fw::DialogService::unansweredCount() > 0 ? 5 : code;
}

QString sortie(const QString& programme, const QStringList& args)
{
    QProcess p;
    p.start(programme, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programme.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

struct Cas {
    const char* travail;
    const char* fin;
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.travail << " ended by " << c.fin; }

class ArretTravaux : public orvtest::ProgrammeTest, public ::testing::WithParamInterface<Cas> {
protected:
    // A new project's creation, from a movie or a sound.
    static bool creation(const QString& travail)
    {
        return travail == QLatin1String("creation") || travail == QLatin1String("son");
    }
    fs::path paquet() const { return scratch() / "Projet.orvalune"; }
    QString sql(const QString& requete) const
    {
        return sortie(QStringLiteral("sqlite3"), {orvtest::q(paquet() / "base"), requete});
    }

    // The PDF of `pages` pages, or the folder of `photos` pictures, that the import `travail` reads.
    void ecrireImages(const QString& travail, int pages, int photos)
    {
        if (travail == QLatin1String("pdf")) {
            ASSERT_TRUE(orvtest::ecrirePdf(scratch() / "pages.pdf", std::vector<QSizeF>(pages, QSizeF(300, 200))));
        }
        if (travail == QLatin1String("dossier")) {
            fs::create_directories(scratch() / "photos");
            for (int i = 0; i < photos; ++i) {
                QImage im(800, 600, QImage::Format_RGB32);
                im.fill(orvtest::couleurPage(i + 1));
                ASSERT_TRUE(im.save(orvtest::q(scratch() / "photos" / (QString::asprintf("%03d.png", i).toStdString()))));
            }
        }
    }

    // `mesures`: the score's length, longer where the reading must outlast the main window's fade-out.
    void ecrireFixtures(const QString& travail, int mesures)
    {
        ASSERT_NO_FATAL_FAILURE(ecrireImages(travail, kPages, kPages));
        if (travail == QLatin1String("musicxml")) {
            // A long score: its reading lasts a while on a worker.
            std::ofstream x(scratch() / "partition.musicxml", std::ios::binary);
            x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                 "<score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list><part id=\"P1\">";
            const char* pas[] = {"C", "D", "E", "F", "G", "A", "B"};
            for (int m = 1; m <= mesures; ++m) {
                x << "<measure number=\"" << m << "\">";
                if (m == 1) x << "<attributes><divisions>1</divisions></attributes>";
                for (int n = 0; n < 8; ++n)
                    x << "<note><pitch><step>" << pas[(m + n) % 7] << "</step><octave>" << 4 + n % 2
                      << "</octave></pitch><duration>1</duration><voice>1</voice></note>"
                      << (n == 3 ? "<backup><duration>4</duration></backup>" : "");
                x << "</measure>";
            }
            x << "</part></score-partwise>\n";
        }
        if (travail == QLatin1String("creation")) {
            ASSERT_NO_FATAL_FAILURE(orvtest::ecrireFilm(scratch() / "film.mov", 20));
        }
        // Long enough for its chain to be under way when the end comes.
        if (travail == QLatin1String("son")) orvtest::writeWavTone(scratch() / "ton.wav", {.seconds = 120.0});
    }

    // What the run left: whole steps only.
    void verifierProjet(const QString& travail)
    {
        if (creation(travail)) {
            // A creation ended before its end is taken back whole, as its own stop does, its record left saying
            // so for the next start.
            EXPECT_FALSE(fs::exists(paquet())) << "a half-made package stays";
            EXPECT_EQ(CreationInterrompue::enregistrements().size(), 1u);
            return;
        }
        ASSERT_TRUE(fs::exists(paquet() / "base"));
        EXPECT_EQ(sql("pragma integrity_check"), "ok");
        if (travail == QLatin1String("pdf") || travail == QLatin1String("dossier")) {
            // The pictures stored before the stop, each on the new slide made for it, each with its file.
            const int n = sql("select count(*) from images").toInt();
            EXPECT_GE(n, 1) << "the steps done before the stop are kept, as the import's stop keeps them";
            EXPECT_LT(n, kPages) << "the import was not stopped";
            EXPECT_EQ(sql("select count(*) from diapositives where image in (select id from images)").toInt(), n)
                << "pictures without their slide";
            EXPECT_EQ(sql("select count(*) from diapositives").toInt(), n + 1);
            for (const QString& id : sql("select id from images").split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                EXPECT_TRUE(fs::is_regular_file(paquet() / "IMAGES" / (id.toStdString() + ".pct"))) << id.toStdString();
            EXPECT_GE(sql("select valeur from info where id=9").toInt(), sql("select max(id) from images").toInt());
        }
        if (travail == QLatin1String("musicxml")) {
            // Kept whole, the base naming it and its copy as read, or not at all.
            const bool notee = sql("select count(*) from info where id=200") == QLatin1String("1");
            const fs::path copie = paquet() / "IMPORT" / "musicXML.xml";
            EXPECT_EQ(notee, fs::exists(copie));
            if (notee) {
                EXPECT_EQ(fs::file_size(copie), fs::file_size(scratch() / "partition.musicxml"));
            }
        }
        if (travail == QLatin1String("film")) {
            // Nothing of a stopped movie stays, not even its hidden part.
            for (const auto& e : fs::directory_iterator(scratch()))
                EXPECT_EQ(e.path().string().find("Film"), std::string::npos) << e.path();
        }
    }
};

TEST_P(ArretTravaux, TheWorkEndsAtAWholeStepTheRunExitsCleanAndTheNextStartAsksNothing)
{
    const Cas c = GetParam();
    const QString travail = QString::fromLatin1(c.travail);
    ASSERT_NO_FATAL_FAILURE(ecrireFixtures(travail, std::strcmp(c.fin, "Nouveau") == 0 ? 30000 : 3000));

    const orvtest::FinEnfant fin = orvtest::lancerEnfant(
        "travailArrete",
        {{QStringLiteral("ORVTEST_TRAVAIL"), travail},
         {QStringLiteral("ORVTEST_FIN"), QString::fromLatin1(c.fin)},
         {QStringLiteral("ORVTEST_DOSSIER"), orvtest::q(scratch())}},
        180s);
    ASSERT_TRUE(fin.fini) << fin.erreurs.toStdString();
    ASSERT_FALSE(fin.crash) << fin.erreurs.toStdString();
    EXPECT_EQ(fin.code, 0) << fin.erreurs.toStdString();
    ASSERT_NO_FATAL_FAILURE(verifierProjet(travail));

    // The next start: no question about an unexpected end. Of a creation taken back, given its package to open
    // (as the desktop gives it, the name the user had chosen), it says what became of it, once, as it says it
    // after a kill; and nothing at the start after.
    if (creation(travail)) {
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        orvtest::demarrerCommeMain({orvtest::q(paquet())});
        ASSERT_TRUE(orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, 10s));
        EXPECT_TRUE(orvtest::runPosted());
        ASSERT_EQ(fw::DialogService::history().size(), 1u);
        EXPECT_EQ(fw::DialogService::history()[0].text,
                  erreurs::message(tradErreurs::TcreationInterrompue(), orvtest::q(paquet()),
                                   tradErreurs::TcreationRetiree()));
        EXPECT_FALSE(fs::exists(paquet()));
        EXPECT_TRUE(CreationInterrompue::enregistrements().empty());
        App::destroy();
        fw::DialogService::reset();
    }
    demarrerProgramme();
    ASSERT_TRUE(orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, 10s));
    EXPECT_TRUE(fw::DialogService::history().empty())
        << fw::DialogService::history().front().text.toStdString();
}

std::vector<Cas> tableau()
{
    std::vector<Cas> cas;
    for (const char* travail : {"pdf", "dossier", "musicxml", "film", "creation"})
        for (const char* fin : {"SIGTERM", "SIGINT", "SIGHUP", "Quitter", "Sortie"}) cas.push_back({travail, fin});
    // A creation from a sound ended by a logout; both creations by the start window's close.
    cas.push_back({"son", "SIGTERM"});
    cas.push_back({"son", "FermerAccueil"});
    cas.push_back({"creation", "FermerAccueil"});
    // The project closed under its work (the creation has no main window yet).
    for (const char* travail : {"pdf", "dossier", "musicxml", "film"}) cas.push_back({travail, "Fermer"});
    cas.push_back({"musicxml", "Nouveau"});
    cas.push_back({"musicxml", "Fermer+SIGTERM"});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Table, ArretTravaux, ::testing::ValuesIn(tableau()),
                         [](const ::testing::TestParamInfo<Cas>& i) {
                             std::string fin = i.param.fin;
                             std::replace(fin.begin(), fin.end(), '+', '_');
                             return std::string(i.param.travail) + "_" + fin;
                         });

// ---- The user's own roads out of the work: the keys and the window system ----
//
// Ctrl+Q, Fichier ▸ Quitter, the window system's close of the main window, Ctrl+N (Fichier ▸ Nouveau/Ouvrir)
// and SIGTERM, while a work window is at work (the PDF import, the folder import, the movie export at its start
// and well into a long one, all modal) or the database browser runs a long command: the keys typed through the
// window system reach the work window the user is in, the close reaches the main window that window holds. Each row is a child started as
// main starts the program; the work lasts far longer than the stop may take, so that the stop is a whole step's,
// not the work's end. Then the next start: what it says, and Ctrl+Z.

constexpr int kPagesLongues = 2000;  // of the PDF
constexpr int kPhotosLongues = 400;  // of the folder
// The stop's time bound: a second, as the user is promised (0.02 to 0.4 s here on a quiet machine), twice that
// at least, and as many seconds as the machine runs slower than an idle core, measured in the same run (a whole
// step is processor work: 2.4 s measured at load 100 on 15 cores, the machine 6 to 7 times slower); the rest of
// the work would take far longer.
constexpr long long kBorneMs = 2000;
long long borneArret() { return std::max(kBorneMs, std::llround(1000 * orvtest::lenteurMachine())); }

// Keys typed where the keyboard is: through the X server, or to the active window offscreen.
void taperTouches(const char* nomX, Qt::Key touche)
{
    if (orvtest::x::sousX()) orvtest::x::toucheX(nomX);
    else if (QWidget* f = QApplication::activeWindow()) orvtest::touche(f, touche, Qt::ControlModifier);
}

void arreterPar(const QString& fin)
{
    if (fin == QLatin1String("CtrlQ")) taperTouches("ctrl+q", Qt::Key_Q);
    if (fin == QLatin1String("Nouveau")) taperTouches("ctrl+n", Qt::Key_N);
    // Its item chosen: the bar is the main window's, which the work window holds, as the menus of every toolkit.
    if (fin == QLatin1String("Quitter")) app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
    if (fin == QLatin1String("Fermer")) fw::sendWindowSystemClose(WinGen::instance().widget()->windowHandle());
    if (fin == QLatin1String("SIGTERM")) std::raise(SIGTERM);
}

// The work window of `travail`: the import's or the export's.
fw::Window* fenetreDeTravail(const QString& travail)
{
    if (film(travail)) return WinExporter::isOpen() ? &WinExporter::instance() : nullptr;
    return WinImage::isOpen() ? &WinImage::instance() : nullptr;
}

// The window manager's close key on the work window, as the user's hand gives it: the window found by its title
// through the X server, made the active one, then Alt+F4 typed. Not waited for: the window system may ask the
// program on the way.
void fermerParLeGestionnaire(fw::Window& w)
{
    auto* outil = new QProcess(qApp);
    QObject::connect(outil, &QProcess::finished, outil, &QObject::deleteLater);
    outil->start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QLatin1Char('^') + w.Title() + QLatin1Char('$'),
                                             QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                             QStringLiteral("key"), QStringLiteral("alt+F4")});
}

// The project, with the database browser open on a command that runs for minutes (not started yet).
std::function<bool()> demarrerRequete(const fs::path& dossier)
{
    if (!orvtest::projetCommeMain(dossier / "Projet.orvalune")) return {};
    if (!app().dbProjet->SQLExecute(QStringLiteral("create table compte (n integer)")) || !app().dbProjet->Commit())
        return {};
    fw::MenuHandlers::invoke(QStringLiteral("mDebogue"));
    if (!WinDb::isOpen()) return {};
    WinDb::instance().EditField1.setText(QStringLiteral(
        "with recursive c(x) as (select 1 union all select x+1 from c where x < 100000000) "
        "insert into compte select max(x) from c"));
    return [] { return WinDb::isOpen() && WinDb::instance().Visible(); };
}

// ORVTEST_TRAVAIL ("pdf", "dossier", "film", "filmMilieu", "requete") on the fixtures of ORVTEST_DOSSIER, ended
// half-way by ORVTEST_FIN ("CtrlQ", "Quitter", "Fermer", "Nouveau", "SIGTERM", "AltF4" for the window manager's
// close key on the work window). Says on its output the milliseconds from the stop to the end of the run ("arret"), for a
// closed project to the start window back with no work left ("fermeture"), which then quits, and for the work
// window's close to the work over and its window gone ("travail"), with each box said by then ("dit"), which
// then quits. Exits as travailArrete does; 77 for a road the platform has not (the window system's close
// offscreen, the manager's close key with no manager).
ORVTEST_ENFANT(arretParLUtilisateur)
{
    const orvtest::EnfantProgramme programme;
    const QString travail = qEnvironmentVariable("ORVTEST_TRAVAIL");
    const QString fin = qEnvironmentVariable("ORVTEST_FIN");
    if (fin == QLatin1String("Fermer") && !orvtest::x::sousX()) return 77;
    const bool parLeGestionnaire = fin == QLatin1String("AltF4");
    if (parLeGestionnaire && (!orvtest::x::sousX() || !orvtest::x::gestionnaire())) return 77;
    const fs::path dossier(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString());
    const bool requete = travail == QLatin1String("requete");
    const std::function<bool()> pret = requete ? demarrerRequete(dossier) : demarrer(travail, dossier);
    if (!pret) return 2;
    if (!orvtest::runUntil(pret, 60s)) return 3;

    QElapsedTimer depuis;
    bool arrete = false;
    // Typed keys count from their arrival (the tool that types them takes its own time to start).
    struct Arrivee : QObject {
        QElapsedTimer& depuis;
        bool vue = false;
        explicit Arrivee(QElapsedTimer& d) : depuis(d) { qApp->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (!vue && e->type() == QEvent::KeyPress &&
                (static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier)) {
                vue = true;
                depuis.start();
            }
            return false;
        }
    } arrivee(depuis);
    // The manager's close counts from its arrival at the work window.
    struct Fermeture : QObject {
        QElapsedTimer& depuis;
        QPointer<QWidget> fenetre;
        Fermeture(QElapsedTimer& d, QWidget* f) : depuis(d), fenetre(f) { qApp->installEventFilter(this); }
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Close && fenetre && o == fenetre) {
                fenetre = nullptr;
                depuis.start();
            }
            return false;
        }
    };
    fw::Window* travailEnCours = fenetreDeTravail(travail);
    const Fermeture fermetureVue(depuis, parLeGestionnaire && travailEnCours ? travailEnCours->widget() : nullptr);
    // The boxes up to the stop (the choosers of the work's start) are not what the stop said.
    std::size_t ditsAvant = 0;
    const auto arreter = [&] {
        depuis.start();
        arrete = true;
        ditsAvant = fw::DialogService::history().size();
        if (!parLeGestionnaire) {
            arreterPar(fin);
            return;
        }
        // What the import kept is said at once, as its stop button says it.
        if (!film(travail)) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        if (travailEnCours) fermerParLeGestionnaire(*travailEnCours);
    };
    std::function<void()> auMilieu;
    QElapsedTimer lancee;  // since the command started
    if (requete) {
        // In the middle of the command, as the user's keys come: the loop turns there between its checks.
        auMilieu = [&] {
            if (fw::StoppableRun::running() && lancee.isValid() && lancee.elapsed() > 300) {
                arreter();
                return;
            }
            if (fw::StoppableRun::running() && !lancee.isValid()) lancee.start();
            QMetaObject::invokeMethod(qApp, auMilieu, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(qApp, auMilieu, Qt::QueuedConnection);
        QMetaObject::invokeMethod(qApp, [] { orvtest::cliquerSur(WinDb::instance().PushButton1.widget()); },
                                  Qt::QueuedConnection);
    } else {
        QTimer::singleShot(0, arreter);
    }
    // The work window closed by the manager: the work over and the window gone, the project open, the time and
    // what was said given, then the run's own end.
    QTimer guetFenetre;
    QObject::connect(&guetFenetre, &QTimer::timeout, [&] {
        if (!arrete || !parLeGestionnaire || !App::exists() || fenetreDeTravail(travail) ||
            fw::ThreadWork::count() > 0 || !WinGen::isOpen())
            return;
        guetFenetre.stop();
        std::printf("travail %lld\n", depuis.elapsed());
        for (std::size_t i = ditsAvant; i < fw::DialogService::history().size(); ++i)
            std::printf("dit %s\n", qPrintable(fw::DialogService::history()[i].text));
        std::fflush(stdout);
        if (fw::DialogService::unansweredCount() > 0) QCoreApplication::exit(5);
        else app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
    });
    guetFenetre.start(5);
    // The project closed: the start window back with no work left, the time said, then the run's own end.
    QTimer guet;
    bool fermeture = false;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!arrete || fermeture || !App::exists() || WinGen::isOpen() || !WinOpen::isOpen() ||
            !WinOpen::instance().Visible() || fw::ThreadWork::count() > 0 || fw::StoppableRun::running())
            return;
        fermeture = true;
        std::printf("fermeture %lld\n", depuis.elapsed());
        std::fflush(stdout);
        if (fw::DialogService::unansweredCount() > 0) QCoreApplication::exit(5);
        else app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
    });
    guet.start(5);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] {
        std::printf("arret %lld\n", depuis.isValid() ? depuis.elapsed() : -1LL);
        std::fflush(stdout);
    });
    const QObject filet;
    QTimer::singleShot(90000, &filet, [] { QCoreApplication::exit(4); });
    const int code = QCoreApplication::exec();
    App::destroy();
    return code == 0 && fw::DialogService::unansweredCount() > 0 ? 5 : code;
}

// The milliseconds the child said after `cle`, -1 when it said none.
long long dit(const QByteArray& sortie, const char* cle)
{
    for (const QByteArray& ligne : sortie.split('\n'))
        if (ligne.startsWith(QByteArray(cle) + ' ')) return ligne.mid(int(std::strlen(cle)) + 1).trimmed().toLongLong();
    return -1;
}

// What a child said in its "dit" lines.
QStringList ditsDe(const QByteArray& sortie)
{
    QStringList dits;
    for (const QByteArray& ligne : sortie.split('\n'))
        if (ligne.startsWith("dit ")) dits << QString::fromUtf8(ligne.mid(4));
    return dits;
}

class ArretParLUtilisateur : public ArretTravaux {
protected:
    void ecrireLongues(const QString& travail)
    {
        ASSERT_NO_FATAL_FAILURE(ecrireImages(travail, kPagesLongues, kPhotosLongues));
    }
};

TEST_P(ArretParLUtilisateur, TheStopEndsTheWorkAtAWholeStepAtOnceAndTheNextOpeningSaysWhatItKeptAndUndoesIt)
{
    const Cas c = GetParam();
    const QString travail = QString::fromLatin1(c.travail);
    const QString fin = QString::fromLatin1(c.fin);
    ASSERT_NO_FATAL_FAILURE(ecrireLongues(travail));

    const orvtest::FinEnfant f = orvtest::lancerEnfant(
        "arretParLUtilisateur",
        {{QStringLiteral("ORVTEST_TRAVAIL"), travail},
         {QStringLiteral("ORVTEST_FIN"), fin},
         {QStringLiteral("ORVTEST_DOSSIER"), orvtest::q(scratch())}},
        240s);
    ASSERT_TRUE(f.fini) << f.erreurs.toStdString();
    ASSERT_FALSE(f.crash) << f.erreurs.toStdString();
    if (f.code == 77) GTEST_SKIP() << "the window system's close needs a window system";
    ASSERT_EQ(f.code, 0) << f.erreurs.toStdString();
    // At once: the work's next whole step, not its end (the rows below see that it was cut short).
    const bool ferme = fin == QLatin1String("Fermer") || fin == QLatin1String("Nouveau");
    // The manager's close of the work window stops the work as its « Annuler » does: the program goes on.
    const bool parLeGestionnaire = fin == QLatin1String("AltF4");
    const long long ms = dit(f.sortie, parLeGestionnaire ? "travail" : ferme ? "fermeture" : "arret");
    EXPECT_GE(ms, 0) << f.sortie.toStdString();
    const long long borne = borneArret();
    EXPECT_LE(ms, borne) << "the stop waited for more than the work's next step (" << borne << " ms on this machine now)";
    RecordProperty("ms", std::to_string(ms));

    // What is kept: the pictures stored before the stop, each on its slide; nothing of the movie; nothing of the
    // command.
    ASSERT_TRUE(fs::exists(paquet() / "base"));
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
    const bool import = travail == QLatin1String("pdf") || travail == QLatin1String("dossier");
    const int total = travail == QLatin1String("pdf") ? kPagesLongues : kPhotosLongues;
    const int n = sql("select count(*) from images").toInt();
    if (import) {
        EXPECT_GE(n, 1);
        EXPECT_LT(n, total) << "the import ran to its end";
        EXPECT_EQ(sql("select count(*) from diapositives where image in (select id from images)").toInt(), n);
        EXPECT_EQ(sql("select count(*) from diapositives").toInt(), n + 1);
    }
    if (parLeGestionnaire) {
        // Said at once, as the stop button says it; nothing for a movie, of which nothing is kept.
        EXPECT_EQ(ditsDe(f.sortie), import ? QStringList{tradErreurs::TimportArrete().arg(n)} : QStringList())
            << f.sortie.toStdString();
    }
    if (film(travail)) {
        for (const auto& e : fs::directory_iterator(scratch()))
            EXPECT_EQ(e.path().string().find("Film"), std::string::npos) << "the export ran to its end: " << e.path();
    }
    if (travail == QLatin1String("requete")) {
        EXPECT_EQ(sql("select count(*) from compte"), "0");
    }

    // The next start, the project opened: a stopped import is said with its real numbers, and Ctrl+Z takes it back.
    demarrerProgramme();
    ASSERT_TRUE(orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, 10s));
    EXPECT_TRUE(fw::DialogService::history().empty()) << fw::DialogService::history().front().text.toStdString();
    // Said in the run it was stopped in, the stop is not said again.
    const bool ditALOuverture = import && !parLeGestionnaire;
    if (ditALOuverture) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Projet")));
    ASSERT_TRUE(orvtest::runUntil([] {
        return app().chargement && WinGen::isOpen() && !WinOpen::isOpen() && WinGen::instance().apparition.Mode == 0;
    }, 30s));
    if (ditALOuverture) {
        // The real counts, the thousands apart as the texts write them.
        ASSERT_LT(n, 1000);
        const QString attendu =
            (travail == QLatin1String("pdf") ? QStringLiteral("L'importation a été arrêtée après %1 pages sur 2\u00A0000.")
                                             : QStringLiteral("L'importation a été arrêtée après %1 images sur 400."))
                .arg(n) +
            QLatin1Char(' ') +
            tradErreurs::TimportArreteAnnulable().arg(tradMenuWinGen::Tedition() + QStringLiteral(" ▸ ") +
                                                      tradGeneral::Tannuler());
        ASSERT_EQ(fw::DialogService::history().size(), 1u);
        EXPECT_EQ(fw::DialogService::history().front().text, attendu);
    } else {
        EXPECT_TRUE(fw::DialogService::history().empty()) << fw::DialogService::history().front().text.toStdString();
    }
    WinGen& g = WinGen::instance();
    g.SetFocus();
    orvtest::touche(g.widget(), Qt::Key_Z, Qt::ControlModifier);
    if (ditALOuverture) {
        EXPECT_TRUE(orvtest::runUntil([this] { return sql("select count(*) from images") == QLatin1String("0"); }, 20s))
            << "Ctrl+Z did not take the stopped import back";
        EXPECT_EQ(sql("select count(*) from diapositives"), "1");
        EXPECT_EQ(app().historiquePosition, 0);
    } else {
        EXPECT_FALSE(historique::annulerPossible()) << "an undo with nothing of the run to take back";
    }
    // Said once: the next opening says nothing more.
    EXPECT_EQ(sql("select count(*) from info where id=201"), "0");
}

// ---- What a stop promised: the notice at the next opening and its undo, until a run that showed it ends well ----

// Whether ORVTEST_FIN is a command typed or sent over the notice itself, through the X server: Ctrl+Q, Ctrl+N,
// the main window's close ("Fermer"), SIGTERM.
bool surLAvis(const QString& fin)
{
    return fin == QLatin1String("CtrlQ") || fin == QLatin1String("CtrlN") || fin == QLatin1String("Fermer") ||
           fin == QLatin1String("SIGTERM");
}

// The start, the project opened from the recent list, its notices answered: after a run killed (ORVTEST_TUE),
// first the question the unexpected end asks, declined. Each box said on the output ("dit"); then the run
// killed (ORVTEST_FIN "SIGKILL", nothing closed or written) or quit by Fichier ▸ Quitter ("Quitter"). Or the
// notice left unanswered, shown for real, and a command given over it (surLAvis): for Ctrl+N and the close, the
// start window back, then Fichier ▸ Quitter. Exits 2 when the start window did not come, 3 when the project did
// not open, 6 when the notice never came up with the keyboard, else as the program's quit does.
ORVTEST_ENFANT(avisALOuverture)
{
    const orvtest::EnfantProgramme programme;
    const QString fin = qEnvironmentVariable("ORVTEST_FIN");
    orvtest::demarrerCommeMain();
    if (!orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, 20s)) return 2;
    if (qEnvironmentVariableIsSet("ORVTEST_TUE"))
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Cancel));
    if (surLAvis(fin)) {
        bool vu = false, fermeture = false;
        // Up with the keyboard as the X server has it too: the main window, shown just before, may be given it
        // after the box by a busy window manager.
        orvtest::quand([] {
            auto* d = orvtest::x::dialogueMontre<QMessageBox>(true);
            return d && d->text().contains(QStringLiteral("arrêtée")) &&
                   orvtest::x::executer("xdotool", {"getwindowfocus"}).trimmed().toULongLong() == qulonglong(d->winId());
        }, [&vu, fin] {
            vu = true;
            if (fin == QLatin1String("CtrlQ")) orvtest::x::toucheX("ctrl+q");
            if (fin == QLatin1String("CtrlN")) orvtest::x::toucheX("ctrl+n");
            if (fin == QLatin1String("Fermer")) fw::sendWindowSystemClose(WinGen::instance().widget()->windowHandle());
            if (fin == QLatin1String("SIGTERM")) std::raise(SIGTERM);
        }, 60s);
        if (!projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Projet"))) return 3;
        // The project closed: the start window back, then the run's own end.
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            if (!vu || fermeture || !App::exists() || WinGen::isOpen() || !WinOpen::isOpen() ||
                !WinOpen::instance().Visible())
                return;
            fermeture = true;
            app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
        });
        guet.start(10);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            for (const fw::DialogRecord& r : fw::DialogService::history()) std::printf("dit %s\n", qPrintable(r.text));
            std::fflush(stdout);
        });
        const QObject filet;
        QTimer::singleShot(90000, &filet, [] { QCoreApplication::exit(4); });
        const int code = QCoreApplication::exec();
        App::destroy();
        return !vu ? 6 : code;
    }
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    if (!projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Projet"))) return 3;
    if (!orvtest::runUntil([] {
            return app().chargement && WinGen::isOpen() && !WinOpen::isOpen() && WinGen::instance().apparition.Mode == 0;
        }, 30s))
        return 3;
    for (const fw::DialogRecord& r : fw::DialogService::history()) std::printf("dit %s\n", qPrintable(r.text));
    std::fflush(stdout);
    if (qEnvironmentVariable("ORVTEST_FIN") == QLatin1String("SIGKILL")) std::raise(SIGKILL);
    const int code = orvtest::jusquALaFin([] { app().menuBar().Child(QStringLiteral("FileQuit"))->choose(); });
    return code == 0 && fw::DialogService::unansweredCount() > 0 ? 5 : code;
}

class AvisImportArrete : public ArretTravaux {};

// A PDF import stopped by a quit; the next run shows its notice and is killed, or ended by a command given over
// the notice (Ctrl+Q, Ctrl+N, SIGTERM: not an answer); the run after shows it again, and
// then ends by Quitter (the one after that says nothing more) or takes the import back by Ctrl+Z.
TEST_P(AvisImportArrete, TheNoticeAndItsUndoOutliveARunKilledAfterShowingItAndGoOnceARunThatShowedItEnds)
{
    const QString apres = QString::fromLatin1(GetParam().fin);
    const bool commande = surLAvis(apres);
    if (commande && (!orvtest::x::sousX() || !orvtest::x::outil("xdotool")))
        GTEST_SKIP() << "a command over the notice needs an X server and xdotool";
    ASSERT_NO_FATAL_FAILURE(ecrireImages(QStringLiteral("pdf"), kPagesLongues, 0));
    const std::map<QString, QString> dossier{{QStringLiteral("ORVTEST_DOSSIER"), orvtest::q(scratch())}};
    const auto lancer = [&](const char* enfant, std::map<QString, QString> env) {
        env.insert(dossier.begin(), dossier.end());
        return orvtest::lancerEnfant(enfant, env, 240s);
    };
    // The stop itself as the rows offscreen make it: what is under test here is the run after.
    std::map<QString, QString> arretEnv{{QStringLiteral("ORVTEST_TRAVAIL"), QStringLiteral("pdf")},
                                        {QStringLiteral("ORVTEST_FIN"), QStringLiteral("Quitter")}};
    if (commande) arretEnv.emplace(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const orvtest::FinEnfant arret = lancer("arretParLUtilisateur", arretEnv);
    ASSERT_TRUE(arret.fini && !arret.crash && arret.code == 0) << arret.erreurs.toStdString();
    const int n = sql("select count(*) from images").toInt();
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 1000);
    const QString avis = QStringLiteral("L'importation a été arrêtée après %1 pages sur 2\u00A0000.").arg(n) +
                         QLatin1Char(' ') +
                         tradErreurs::TimportArreteAnnulable().arg(tradMenuWinGen::Tedition() + QStringLiteral(" ▸ ") +
                                                                   tradGeneral::Tannuler());

    const orvtest::FinEnfant tue =
        lancer("avisALOuverture", {{QStringLiteral("ORVTEST_FIN"), commande ? apres : QStringLiteral("SIGKILL")}});
    ASSERT_TRUE(tue.fini) << tue.erreurs.toStdString();
    if (commande) ASSERT_TRUE(!tue.crash && tue.code == 0) << tue.code << tue.erreurs.toStdString();
    else ASSERT_TRUE(tue.crash) << "the run was not killed: " << tue.code << tue.erreurs.toStdString();
    ASSERT_EQ(ditsDe(tue.sortie), QStringList{avis}) << tue.sortie.toStdString();

    if (apres == QLatin1String("Quitter")) {
        const orvtest::FinEnfant vu = lancer("avisALOuverture", {{QStringLiteral("ORVTEST_FIN"), apres},
                                                                 {QStringLiteral("ORVTEST_TUE"), QStringLiteral("1")}});
        ASSERT_TRUE(vu.fini && !vu.crash && vu.code == 0) << vu.code << vu.erreurs.toStdString();
        EXPECT_EQ(ditsDe(vu.sortie), (QStringList{tradGeneral::Tbog1(), avis})) << "the kill took the notice away";
        EXPECT_EQ(sql("select count(*) from info where id=201"), "0");
        EXPECT_FALSE(fs::exists(paquet() / "IMPORT" / "avant-import")) << "an undo copy that nothing names any more";
    }

    // The start after, in this process.
    demarrerProgramme();
    ASSERT_TRUE(orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, 10s));
    const bool apresLeKill = apres != QLatin1String("Quitter");
    // A run that ended by its own road asks nothing of its end.
    if (apresLeKill && !commande) fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Cancel));
    if (apresLeKill) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Projet")));
    ASSERT_TRUE(orvtest::runUntil([] {
        return app().chargement && WinGen::isOpen() && !WinOpen::isOpen() && WinGen::instance().apparition.Mode == 0;
    }, 30s));
    QStringList dits;
    for (const fw::DialogRecord& r : fw::DialogService::history()) dits << r.text;
    const QStringList attendus =
        !apresLeKill ? QStringList() : commande ? QStringList{avis} : QStringList{tradGeneral::Tbog1(), avis};
    EXPECT_EQ(dits, attendus) << "the command over the notice took it away";
    WinGen& g = WinGen::instance();
    g.SetFocus();
    orvtest::touche(g.widget(), Qt::Key_Z, Qt::ControlModifier);
    if (apresLeKill) {
        EXPECT_TRUE(orvtest::runUntil([this] { return sql("select count(*) from images") == QLatin1String("0"); }, 20s))
            << "Ctrl+Z did not take the stopped import back";
        EXPECT_EQ(sql("select count(*) from diapositives"), "1");
    } else {
        EXPECT_FALSE(historique::annulerPossible()) << "an undo of an import the user was told of and kept";
        EXPECT_EQ(sql("select count(*) from images").toInt(), n);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AvisImportArrete,
                         ::testing::Values(Cas{"pdf", "Quitter"}, Cas{"pdf", "Annuler"}, Cas{"pdf", "CtrlQ"},
                                           Cas{"pdf", "CtrlN"}, Cas{"pdf", "SIGTERM"}),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.fin); });

std::vector<Cas> tableauUtilisateur()
{
    std::vector<Cas> cas;
    for (const char* travail : {"pdf", "dossier", "film", "filmMilieu", "requete"})
        for (const char* fin : {"CtrlQ", "Quitter", "Fermer", "Nouveau", "SIGTERM"}) cas.push_back({travail, fin});
    // The window manager's close key on the work window.
    for (const char* travail : {"pdf", "dossier", "film"}) cas.push_back({travail, "AltF4"});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Table, ArretParLUtilisateur, ::testing::ValuesIn(tableauUtilisateur()),
                         [](const ::testing::TestParamInfo<Cas>& i) {
                             return std::string(i.param.travail) + "_" + i.param.fin;
                         });

}  // namespace
