// The export window as a user reaches it in the running program: the File menu's command opens it, the toolbar
// turns its pages, and each Export button asks where to write, prepares the main window, runs its thread to the
// end, closes the window and gives the user's guides back. What it wrote is read back: the text file byte for
// byte, the pictures and the movie with ffprobe (size, rate, frames, codecs, sound, user data). A cancelled
// movie leaves no file, and the same window then exports one that ends. Movies exported one after the other
// leave the resident size where the first left it.

#include "framework/ui/ControlTestKit.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "export/WinExporter.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"

#include "framework/core/Heap.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The independent readers: sqlite3 and ffprobe, run with argument lists.
namespace lire {
QString q(const fs::path& p) { return QString::fromStdString(p.string()); }
QString runTool(const QString& programme, const QStringList& args)
{
    QProcess p;
    p.start(programme, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << programme.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
QJsonObject probe(const QString& chemin)
{
    return QJsonDocument::fromJson(
               runTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_streams", "-show_format", "-of", "json", chemin}).toUtf8())
        .object();
}
QJsonObject firstStream(const QJsonObject& p, const char* type)
{
    for (const auto& s : p["streams"].toArray())
        if (s.toObject()["codec_type"].toString() == QLatin1String(type)) return s.toObject();
    return {};
}
QStringList entries(const fs::path& dossier)
{
    return QDir(q(dossier)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
}  // namespace lire

class ExportFenetre : public orvtest::ProgrammeTest {
protected:
    WinExporter& ouvrir(const char* page)
    {
        fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
        EXPECT_TRUE(WinExporter::isOpen());
        WinExporter& w = WinExporter::instance();
        w.tbExporter1.item(QString::fromLatin1(page))->push();
        return w;
    }
    // A click on the box of the chooser's row that carries `cle`.
    static void decocher(Exportation& l, int cle)
    {
        for (int r = 0; r < l.ListCount(); ++r) {
            if (l.cleDeLigne(r) != cle) continue;
            l.setListIndex(r);  // scrolled to it
            const QRect cell = l.cellRect(r, 0);
            ASSERT_TRUE(cell.isValid()) << cle;
            uitest::click(l.tree()->viewport(), QPoint(cell.left() + 10, cell.center().y()));
            return;
        }
        ADD_FAILURE() << "no row for key " << cle;
    }
    static QString sqlite(const fs::path& base, const char* sql)
    {
        return lire::runTool(QStringLiteral("sqlite3"), {lire::q(base), QString::fromLatin1(sql)}).trimmed();
    }
};

TEST_F(ExportFenetre, TextPicturesAndMovieAreWrittenWhereTheUserChose)
{
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(gen::checkBox38());
    ASSERT_DOUBLE_EQ(app().dureeMax, 2.0);
    g.inspecteur.EditField44.setText(QStringLiteral("Anne Auteur"));
    g.inspecteur.EditField46.setText(QString::fromUtf8("Notes à lire"));
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);

    // The text: the slides' dates and names, the sonogram's pages, separator ";".
    {
        WinExporter& w = ouvrir("ToolItem4");
        EXPECT_EQ(w.PagePanel2.Value(), 3);
        ASSERT_EQ(w.ListBoxTXT.ListCount(), 80);
        for (int cle : {3, 4, 5, 6, 9, 37, 65, 72}) decocher(w.ListBoxTXT, cle);
        EXPECT_FALSE(w.ListBoxTXT.elementsBool[9]);
        EXPECT_TRUE(w.ListBoxTXT.elementsBool[2]);
        w.PopupMenu8.setListIndex(1);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Sonate.orvalune.txt"));
        w.PushButton18.Push();
        EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Sonate.orvalune.txt");
        ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 10s));
    }
    QFile texte(lire::q(bureau / "Sonate.orvalune.txt"));
    ASSERT_TRUE(texte.open(QIODevice::ReadOnly));
    const QByteArray octets = texte.readAll();
    const QString nomDiapo = sqlite(paquet / "base", "select nom from diapositives order by debut");
    const QByteArray debut = "\xEF\xBB\xBF" "Sonate.orvalune\n" + QFile::encodeName(lire::q(paquet)) + "\nOrvalune - 0.1.0 - ";
    ASSERT_TRUE(octets.startsWith(debut)) << octets.toStdString();
    // The page length of a project just made is its info row's: one page for 2 s.
    const QByteArray fin = "\n\nDiapositives\n00:00:00;" + nomDiapo.toUtf8() + "\n\nSonagramme\n00:00:00\n";
    EXPECT_TRUE(octets.endsWith(fin)) << octets.toStdString();
    EXPECT_EQ(octets.count('\n'), 9);
    EXPECT_TRUE(gen::checkBox38());

    // The pictures: one JPEG per slide at 320 x 240; the guides go for them and come back, row 47 untouched.
    {
        WinExporter& w = ouvrir("ToolItem1");
        w.PopupMenu4.setListIndex(0);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Sonate"));
        w.PushButton9.Push();
        EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Sonate");
        ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 10s));
    }
    EXPECT_EQ(lire::entries(bureau / "Sonate"), QStringList{"Sonate-001.jpg"});
    const QJsonObject image = lire::probe(lire::q(bureau / "Sonate" / "Sonate-001.jpg"));
    EXPECT_EQ(lire::firstStream(image, "video")["codec_name"].toString(), "mjpeg");
    EXPECT_EQ(lire::firstStream(image, "video")["width"].toInt(), 320);
    EXPECT_EQ(lire::firstStream(image, "video")["height"].toInt(), 240);
    EXPECT_TRUE(gen::checkBox38());
    EXPECT_EQ(orvtest::info(*app().dbProjet, 47), "true");

    // A movie cancelled after its first frames leaves nothing; the user goes back to the page before the
    // thread ends, and the same window's next export runs to its end.
    const fs::path film = bureau / "Sonate.m4v";
    WinExporter& w = ouvrir("ToolItem2");
    w.PopupMenu6.setListIndex(0);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
    w.PushButton11.Push();
    EXPECT_EQ(fw::DialogService::lastRecord()->suggestedName, "Sonate.m4v");
    ASSERT_TRUE(orvtest::runUntil([&] { return w.ProgressBar1.Maximum() == 200 && w.ProgressBar1.Value() > 0; }, 20s));
    EXPECT_TRUE(w.StaticText3.Visible());
    w.PushButton19.Push();
    w.tbExporter1.item(QStringLiteral("ToolItem2"))->push();
    ASSERT_TRUE(orvtest::runUntil([&] { return !exportation::taches().enCours(w); }, 20s));
    ASSERT_TRUE(WinExporter::isOpen());
    EXPECT_FALSE(fs::exists(film));
    EXPECT_TRUE(lire::entries(bureau).filter(QStringLiteral(".m4v")).isEmpty());
    EXPECT_TRUE(gen::checkBox38());

    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
    w.PushButton11.Push();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 60s));
    const QJsonObject probe = lire::probe(lire::q(film));
    const QJsonObject video = lire::firstStream(probe, "video");
    EXPECT_EQ(video["codec_name"].toString(), "h264");
    EXPECT_EQ(video["width"].toInt(), 320);
    EXPECT_EQ(video["height"].toInt(), 240);
    EXPECT_EQ(video["r_frame_rate"].toString(), "20/1");
    // 40 frames of the plan from 0.05 s to 2 s, then the end page.
    EXPECT_EQ(video["nb_frames"].toString(), "41");
    const QJsonObject son = lire::firstStream(probe, "audio");
    EXPECT_EQ(son["codec_name"].toString(), "aac");
    EXPECT_NEAR(son["duration"].toString().toDouble(), 2.0, 0.05);
    const QJsonObject tags = probe["format"].toObject()["tags"].toObject();
    EXPECT_EQ(tags["copyright"].toString(), "Anne Auteur");
    EXPECT_EQ(tags["director"].toString(), "Anne Auteur");
    EXPECT_EQ(tags["comment"].toString(), QString::fromUtf8("Notes à lire"));
    EXPECT_EQ(tags["date"].toString(), g.inspecteur.StaticText75.Text());
    EXPECT_TRUE(gen::checkBox38());
    EXPECT_EQ(app().preferences[3], app().preferencePE[0]);
    EXPECT_TRUE(g.Visible());
}

// What a movie export killed on the way left in a folder (its hidden temporary file) goes at the next export
// of any kind into that folder, not only at the next movie.
TEST_F(ExportFenetre, AKilledMoviesLeftoverGoesAtAnyExportIntoItsFolder)
{
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    const struct {
        const char* nom;
        const char* page;
        fw::PushButton WinExporter::*bouton;
        const char* destination;
    } cas[] = {
        {"text", "ToolItem4", &WinExporter::PushButton18, "Sonate.txt"},
        {"XML", "ToolItem6", &WinExporter::PushButton21, "Sonate.xml"},
        {"pictures", "ToolItem1", &WinExporter::PushButton9, "Images"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const fs::path dossier = scratch() / c.nom;
        fs::create_directories(dossier);
        const fs::path reste = dossier / ".Sonate.m4v-Ab12Cd.part";
        std::ofstream(reste) << "moitié d'un film";
        WinExporter& w = ouvrir(c.page);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / c.destination));
        (w.*c.bouton).Push();
        ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 20s));
        EXPECT_TRUE(fs::exists(dossier / c.destination)) << "the export written";
        EXPECT_FALSE(fs::exists(reste));
    }
}

// Movies of 1024 x 768 exported one after the other, a cancelled one among them, each drawn and encoded on
// every core, each thread in a heap of its own: what an export freed goes back to the system at its end, and
// the resident size stays near where the first export left it, give or take the heaps' tops (up to 16 MB each
// in the program's setting). Kept, the freed blocks of every export's peak added up: 230 MB after the first
// export and 70 to 125 MB more over the next five, where it is 50 to 65 MB and at most 45 MB more.
TEST_F(ExportFenetre, MoviesInARowLeaveTheResidentSizeWhereTheFirstLeftIt)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory aside on purpose";
#endif
    // The program's heaps, as its entry sets them.
    fw::growHeapsInLargeSteps();
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    ASSERT_TRUE(orvtest::runPosted());
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);
    const fs::path film = bureau / "Sonate.m4v";
    const double avant = orvtest::resident();
    std::vector<double> apres;
    std::string releve = std::to_string(int(avant)) + " MB before:";
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool annule = i == 2;
        WinExporter& w = ouvrir("ToolItem2");
        w.PopupMenu6.setListIndex(2);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
        w.PushButton11.Push();
        if (annule) {
            ASSERT_TRUE(orvtest::runUntil([&] { return w.ProgressBar1.Value() > 50; }, 20s));
            w.PushButton19.Push();
            ASSERT_TRUE(orvtest::runUntil([&] { return !exportation::taches().enCours(w); }, 20s));
            w.Close();
        }
        ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 60s));
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_EQ(fs::exists(film), !annule);
        fs::remove(film);
        apres.push_back(orvtest::resident());
        releve += ' ' + std::to_string(int(apres.back()));
    }
    // What the first export leaves: the codecs' libraries and some heaps' tops.
    EXPECT_LE(apres[0] - avant, 150.0) << releve;
    // Then a few more heaps' tops at most, not each export's peak again.
    for (std::size_t i = 1; i < apres.size(); ++i) EXPECT_LE(apres[i] - apres[0], 80.0) << releve;
}

// A movie export killed on the way into a folder no export comes to again: the next start removes its file.
TEST_F(ExportFenetre, AKilledMoviesLeftoverGoesAtTheNextStart)
{
    const fs::path paquet = scratch() / "Sonate.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    const fs::path dossier = scratch() / "Films";
    fs::create_directories(dossier);
    WinExporter& w = ouvrir("ToolItem2");
    w.PopupMenu6.setListIndex(0);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "Sonate.m4v"));
    w.PushButton11.Push();
    // The export under way, its file begun: what a kill leaves of it is that file, its lock gone.
    fs::path part;
    ASSERT_TRUE(orvtest::runUntil(
        [&] {
            for (const auto& e : fs::directory_iterator(dossier))
                if (e.path().extension() == ".part") part = e.path();
            return !part.empty();
        },
        30s));
    const fs::path reste = dossier / ".Sonate.m4v-Zz99Yy.part";
    fs::copy_file(part, reste);
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 60s));
    app().Quit(true);
    App::destroy();
    ASSERT_TRUE(fs::exists(reste));

    orvtest::ProgrammeTest::demarrerProgramme();
    EXPECT_FALSE(fs::exists(reste));
    EXPECT_TRUE(fs::exists(dossier / "Sonate.m4v")) << "what the export finished stays";
}

}  // namespace
