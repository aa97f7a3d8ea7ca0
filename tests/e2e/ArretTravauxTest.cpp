// The program ended while work runs on its threads: a PDF import, a folder import, a MusicXML import, a movie
// export and a creation from a movie, each ended half-way by SIGTERM (a logout), SIGINT (Ctrl+C), SIGHUP (the
// terminal gone) and Fichier ▸ Quitter; and the project closed under the work, by the window system's close of
// the main window or by Fichier ▸ Nouveau/Ouvrir. The program runs as main runs it, in a child process of the
// test; the work ends at its next whole step as its own cancel ends it, the run exits 0 (a closed project first
// gives the start window back, which opens it again), the project holds whole steps only (pictures each on its
// slide, a score kept whole or not at all, no part of a movie, no half-made package), and the next start asks
// nothing.

#include "support/Enfants.h"
#include "support/PdfFixtures.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "app/SignauxArret.h"
#include "app/StartupHooks.h"
#include "export/TachesExport.h"
#include "export/WinExporter.h"
#include "import/WinImage.h"
#include "import/musicxml/WinMusicXML.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"
#include "stores/CreationInterrompue.h"

#include "framework/threads/ThreadWork.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PushButton.h"

#include <QFile>
#include <QImage>
#include <QProcess>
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

// A project made from a 10-second tone through the start window, its sonogram question answered.
bool projet(const fs::path& paquet)
{
    App::create().Event_Open();
    const fs::path ton = paquet.parent_path() / "ton.wav";
    orvtest::writeWavTone(ton, {.seconds = 10.0});
    WinOpen& w = orvtest::choisirSon(paquet, ton, true);
    w.PagePanel1.setValue(3);
    if (!w.demarrerThread(QStringLiteral("convertSon"))) return false;
    if (!orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 60s))
        return false;
    if (!orvtest::runUntil([] { return WinSona::isOpen() && WinSona::instance().Visible(); }, 20s)) return false;
    QWidget* bouton = WinSona::instance().PushButton3.widget();
    orvtest::cliquer(bouton->window(), orvtest::dansFenetre(bouton));
    return orvtest::runUntil([] { return !WinSona::isOpen() || !WinSona::instance().Visible(); }, 20s);
}

// Starts the work named `travail` on the fixtures of `dossier`; what is true once it is half-way, or nothing
// when it could not start.
std::function<bool()> demarrer(const QString& travail, const fs::path& dossier)
{
    const fs::path paquet = dossier / "Projet.orvalune";
    if (travail == QLatin1String("creation")) {
        App::create().Event_Open();
        const fs::path film = dossier / "film.mov";
        WinOpen& w = orvtest::choisirSon(paquet, film, true);
        w.fvideo = fw::FolderItem(film);
        app().video = true;
        w.PagePanel1.setValue(6);
        if (!w.demarrerThread(QStringLiteral("convertSon"))) return {};
        // Once the package has its base, in any later step of the chain.
        return [&w, paquet] {
            return fs::exists(paquet / "base") && (en(w.convertSon) || en(w.creationProjet) || en(w.creationWF) ||
                                                   en(w.dessinWF) || en(w.video) || en(w.creationFin));
        };
    }
    if (!projet(paquet)) return {};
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
    if (travail == QLatin1String("film")) {
        fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
        if (!WinExporter::isOpen()) return {};
        WinExporter& w = WinExporter::instance();
        w.tbExporter1.item(QStringLiteral("ToolItem2"))->push();
        w.PopupMenu6.setListIndex(0);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "Film.m4v"));
        w.PushButton11.Push();
        return [&w] { return exportation::taches().enCours(w) && w.ProgressBar1.Maximum() > 0 && w.ProgressBar1.Value() > 0; };
    }
    return {};
}

// The program as main runs it does the work ORVTEST_TRAVAIL on the fixtures of ORVTEST_DOSSIER and is ended
// half-way the way ORVTEST_FIN says ("SIGTERM", "SIGINT", "SIGHUP", "Quitter" for Fichier ▸ Quitter, "Fermer"
// for the main window's close, "Nouveau" for Fichier ▸ Nouveau/Ouvrir). It exits with the event loop's status: 0
// for a quit carried out; 2 when the work could not start, 3 when it did not reach its half, 4 when the run did
// not end, 5 when a box came up that nobody answered, 6 when a closed project did not give the start window
// back, 7 when the start window could not open the project again, 8 when the close did not wait for the work
// ("Fermer+SIGTERM", SIGTERM while the main window's close waits), 9 when the close did not wait for the work
// (ended before it came, or closed under it).
ORVTEST_ENFANT(travailArrete)
{
    orvtest::sansSonNiBoites();
    SignauxArret::installer();
    // An early way out says its code, not a crash of what it left.
    struct Fin {
        ~Fin()
        {
            if (App::exists()) App::destroy();
        }
    } finPropre;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        if (App::exists()) app().Event_Close();
    });
    const QString fin = qEnvironmentVariable("ORVTEST_FIN");
    const std::function<bool()> aMiChemin = demarrer(qEnvironmentVariable("ORVTEST_TRAVAIL"),
                                                      fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()));
    if (!aMiChemin) return 2;
    if (!orvtest::runUntil(aMiChemin, 60s)) return 3;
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
        QTimer::singleShot(0, [fin] {
            if (fin == QLatin1String("Fermer")) WinGen::instance().widget()->close();
            else app().menuBar().Child(QStringLiteral("Mnouveau"))->choose();
        });
        if (!orvtest::runUntil([] {
                return !WinGen::isOpen() && WinOpen::isOpen() && WinOpen::instance().Visible() &&
                       fw::ThreadWork::count() == 0;
            }, 60s))
            return 6;
        if (!attendu) return 9;
        if (fw::DialogService::unansweredCount() > 0) return 5;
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
    fs::path paquet() const { return scratch() / "Projet.orvalune"; }
    QString sql(const QString& requete) const
    {
        return sortie(QStringLiteral("sqlite3"), {orvtest::q(paquet() / "base"), requete});
    }

    // `mesures`: the score's length, longer where the reading must outlast the main window's fade-out.
    void ecrireFixtures(const QString& travail, int mesures)
    {
        if (travail == QLatin1String("pdf")) {
            ASSERT_TRUE(orvtest::ecrirePdf(scratch() / "pages.pdf", std::vector<QSizeF>(kPages, QSizeF(300, 200))));
        }
        if (travail == QLatin1String("dossier")) {
            fs::create_directories(scratch() / "photos");
            for (int i = 0; i < kPages; ++i) {
                QImage im(800, 600, QImage::Format_RGB32);
                im.fill(orvtest::couleurPage(i + 1));
                ASSERT_TRUE(im.save(orvtest::q(scratch() / "photos" / (QString::asprintf("%03d.png", i).toStdString()))));
            }
        }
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
    }

    // What the run left: whole steps only.
    void verifierProjet(const QString& travail)
    {
        if (travail == QLatin1String("creation")) {
            // A creation ended before its end is taken back whole, as its own stop does.
            EXPECT_FALSE(fs::exists(paquet())) << "a half-made package stays";
            EXPECT_FALSE(fs::exists(CreationInterrompue::fichier().path()));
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

    // The next start: no question about an unexpected end, no notice of a creation taken back.
    demarrerProgramme();
    ASSERT_TRUE(orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, 10s));
    EXPECT_TRUE(fw::DialogService::history().empty())
        << fw::DialogService::history().front().text.toStdString();
}

std::vector<Cas> tableau()
{
    std::vector<Cas> cas;
    for (const char* travail : {"pdf", "dossier", "musicxml", "film", "creation"})
        for (const char* fin : {"SIGTERM", "SIGINT", "SIGHUP", "Quitter"}) cas.push_back({travail, fin});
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

}  // namespace
