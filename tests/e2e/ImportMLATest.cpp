// An ML Annotation project imported end to end: the program starts, the start page's button chooses the
// document (or the desktop hands it to the program), the linked-files page lists its files, continuing makes the project, and the main window shows
// the first page's slide with its rectangle. The package is then read back by sqlite3 and ffprobe. A document
// the import refuses, and one whose picture fails half-way, leave no package behind. An import that replaces an
// item beside the document and is killed (a child process of the test) at any point loses nothing: the next
// start has the old item back under its name, says so once, and a half-imported project never opens.

#include "support/ArretDisque.h"
#include "support/DisquePlein.h"
#include "support/Enfants.h"
#include "support/MLAFixture.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"

#include "support/programme/CommeMain.h"
#include "app/App.h"
#include "app/StartupHooks.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "model/VerrouProjet.h"
#include "stores/AppState.h"
#include "stores/CreationInterrompue.h"
#include "stores/PrefsStore.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/io/FileLock.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/ListBox.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

QString sortie(const QString& programme, const QStringList& args)
{
    QProcess p;
    p.start(programme, args);
    EXPECT_TRUE(p.waitForFinished(20000)) << programme.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString sqlite(const fs::path& base, const QString& sql)
{
    return sortie(QStringLiteral("sqlite3"), {QStringLiteral("-separator"), QStringLiteral("|"), orvtest::q(base), sql});
}

void cliquer(fw::Control& c)
{
    orvtest::cliquerSur(c.widget(), QPoint(5, 5));
}

std::string lire(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file and folder under `p` with its bytes ("/" for a folder), by path inside it.
std::map<std::string, std::string> arbre(const fs::path& p)
{
    std::map<std::string, std::string> m;
    if (!fs::is_directory(p)) return m;
    for (const auto& e : fs::recursive_directory_iterator(p))
        m[fs::relative(e.path(), p).string()] = e.is_directory() ? std::string("/") : lire(e.path());
    return m;
}

// The user's project that the import is to replace: a base whose row 3 a project of an older version leaves
// "false", and a picture.
void ecrireAncien(const fs::path& p)
{
    fs::create_directories(p / "IMAGES");
    {
        fw::Database db(p / "base");
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.SQLExecute("create table info (id integer, valeur varchar); insert into info values (3, 'false');"
                                  "insert into info values (1, '4'); create table diapositives (id integer, nom varchar);"
                                  "insert into diapositives values (4, 'Kyrie')"));
        ASSERT_TRUE(db.Commit());
    }
    orvtest::ecrireTexte(p / "IMAGES/4.pct", "l'image du Kyrie");
}

// The names beside `p` that begin with "." and its name.
std::vector<fs::path> aCote(const fs::path& p)
{
    std::vector<fs::path> v;
    std::string debut(1, '.');
    debut.append(p.filename().string()).push_back('.');
    for (const auto& e : fs::directory_iterator(p.parent_path()))
        if (e.path().filename().string().rfind(debut, 0) == 0) v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

QString ligne3(const fs::path& paquet)
{
    return fs::exists(paquet / "base") ? sqlite(paquet / "base", "select valeur from info where id=3") : QString();
}

// The start page's button with the document chosen; true once the linked-files page shows its check.
bool choisirDocument(WinOpen& w, const fs::path& doc)
{
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(doc));
    cliquer(w.BevelButton11);
    return orvtest::runUntil([&] { return w.PagePanel1.Value() == 5 && w.verifMLA.State() == fw::Thread::NotRunning; },
                             10s);
}

// The program as main starts it imports ORVTEST_DOC over the item of the project's name beside it ("Oui" to
// replacing). It is killed just before disk event ORVTEST_TUER_A of the databases, or at ORVTEST_ARRET: "deplace"
// as soon as the press has moved the old item aside, "import" half-way through the import thread. Uninterrupted,
// it prints the disk events counted before the press and at the end. With ORVTEST_ARRET "demarrage" it only
// starts (the same account's next start), answering its notice, and prints the boxes it met, one a line.
ORVTEST_ENFANT(importRemplacant)
{
    orvtest::sansSonNiBoites();
    orvtest::tuerAvantEvenementDisque(qEnvironmentVariableIntValue("ORVTEST_TUER_A"));
    const QString arret = qEnvironmentVariable("ORVTEST_ARRET");
    if (arret == QLatin1String("demarrage")) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    App& a = orvtest::demarrerCommeMain();
    if (arret == QLatin1String("demarrage")) {
        for (const fw::DialogRecord& r : fw::DialogService::history()) {
            QString t = r.text;
            t.replace(QChar(13), QLatin1Char('|'));
            std::printf("%s\n", t.toUtf8().constData());
        }
        std::fflush(stdout);
        a.Quit(true);
        App::destroy();
        return 0;
    }
    WinOpen& w = WinOpen::instance();
    if (!choisirDocument(w, fs::path(qEnvironmentVariable("ORVTEST_DOC").toStdString())) || !w.BevelButton12.Enabled())
        return 2;
    const int avant = orvtest::evenementsDisque();
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(6));
    cliquer(w.BevelButton12);
    if (arret == QLatin1String("deplace")) std::raise(SIGKILL);
    if (arret == QLatin1String("import")) {
        orvtest::runUntil(
            [&] {
                return w.importMLA.State() != fw::Thread::NotRunning &&
                       w.ProgressBar1.Value() * 2 >= w.ProgressBar1.Maximum();
            },
            60s);
        std::raise(SIGKILL);
    }
    if (!orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 60s))
        return 3;
    std::printf("%d %d\n", avant, orvtest::evenementsDisque());
    std::fflush(stdout);
    a.Quit(true);
    App::destroy();
    return 0;
}

// The program as main starts it imports ORVTEST_DOC over the item of the project's name ("Oui" to replacing) and
// is ended at step ORVTEST_ETAPE ("avant": the press just made, "conversion": during the sound's conversion,
// "apres": the project being made once it converted, "import": half-way through the import) in the way
// ORVTEST_FIN says: "fermer" the start window's close box, "quitter" Fichier > Quitter, "sigterm" the signal a
// logout sends, "sigkill". It exits 0 once the run has ended of itself, 4 when it did not end.
ORVTEST_ENFANT(importArrete)
{
    orvtest::sansSonNiBoites();
    const QString etape = qEnvironmentVariable("ORVTEST_ETAPE"), fin = qEnvironmentVariable("ORVTEST_FIN");
    orvtest::demarrerCommeMain();
    WinOpen& w = WinOpen::instance();
    if (!choisirDocument(w, fs::path(qEnvironmentVariable("ORVTEST_DOC").toStdString())) || !w.BevelButton12.Enabled())
        return 2;
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(6));
    cliquer(w.BevelButton12);
    const auto en = [](const fw::Thread& t) { return t.State() != fw::Thread::NotRunning; };
    bool atteinte = etape == QLatin1String("avant");
    if (etape == QLatin1String("conversion"))
        atteinte = orvtest::runUntil(
            [&] { return en(w.convertSon) && w.ProgressBar1.Value() > 0 && w.ProgressBar1.Value() < 90; }, 60s);
    if (etape == QLatin1String("apres"))
        atteinte = orvtest::runUntil([&] { return en(w.creationProjet) || en(w.creationWF) || en(w.dessinWF); }, 60s);
    if (etape == QLatin1String("import"))
        atteinte = orvtest::runUntil(
            [&] { return en(w.importMLA) && w.ProgressBar1.Value() * 2 >= w.ProgressBar1.Maximum(); }, 60s);
    if (!atteinte) return 3;
    if (fin == QLatin1String("sigkill")) std::raise(SIGKILL);
    QTimer::singleShot(0, [&] {
        if (fin == QLatin1String("fermer")) w.widget()->close();
        if (fin == QLatin1String("quitter")) app().Quit();
        if (fin == QLatin1String("sigterm")) std::raise(SIGTERM);
    });
    const QObject filet;
    QTimer::singleShot(30000, &filet, [] { QCoreApplication::exit(4); });
    const int fini = QCoreApplication::exec();
    App::destroy();
    return fini;
}

// The program as main starts it imports ORVTEST_DOC over the item of the project's name beside it, answering
// the box the press brings with ORVTEST_REPONSE, and prints the text of each box it met after the chooser, one a
// line ("|" for a line end), then "remplace=1" when it went on to make the project; with ORVTEST_JUSQUAU_BOUT, the
// import's end followed by the boxes it brought and "fini=1".
ORVTEST_ENFANT(importRemplacantRepond)
{
    orvtest::sansSonNiBoites();
    App& a = orvtest::demarrerCommeMain();
    WinOpen& w = WinOpen::instance();
    if (!choisirDocument(w, fs::path(qEnvironmentVariable("ORVTEST_DOC").toStdString())) || !w.BevelButton12.Enabled())
        return 2;
    const std::size_t avant = fw::DialogService::history().size();
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(qEnvironmentVariableIntValue("ORVTEST_REPONSE")));
    cliquer(w.BevelButton12);
    const auto& h = fw::DialogService::history();
    for (std::size_t i = avant; i < h.size(); ++i) {
        QString t = h[i].text;
        t.replace(QChar(13), QLatin1Char('|'));
        std::printf("%s\n", t.toUtf8().constData());
    }
    const bool remplace = w.MLA;
    std::printf("remplace=%d\n", int(remplace));
    // Asked to, an import begun is followed to its end, and what it said then printed the same way.
    if (remplace && qEnvironmentVariableIsSet("ORVTEST_JUSQUAU_BOUT")) {
        const std::size_t ensuite = h.size();
        const bool fini =
            orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 60s);
        for (std::size_t i = ensuite; i < h.size(); ++i) {
            QString t = h[i].text;
            t.replace(QChar(13), QLatin1Char('|'));
            std::printf("%s\n", t.toUtf8().constData());
        }
        std::printf("fini=%d\n", int(fini));
    }
    std::fflush(stdout);
    a.Quit(true);
    App::destroy();
    return 0;
}

class ImportMLA : public orvtest::ProgrammeTest {
protected:
    // The document and its files in Analyses, the old project Messe beside it.
    void preparerRemplacement()
    {
        doc_ = orvtest::ecrireProjetMLA(scratch() / "Analyses", "Messe.xml");
        paquet_ = scratch() / "Analyses" / "Messe";
        ASSERT_NO_FATAL_FAILURE(ecrireAncien(paquet_));
        ancien_ = arbre(paquet_);
    }
    orvtest::FinEnfant importer(const std::map<QString, QString>& env = {})
    {
        auto e = env;
        e[QStringLiteral("ORVTEST_DOC")] = orvtest::q(doc_);
        return orvtest::lancerEnfant(e.count(QStringLiteral("ORVTEST_FIN")) ? "importArrete" : "importRemplacant", e);
    }
    fs::path doc_, paquet_;
    std::map<std::string, std::string> ancien_;

    // The start page's button with the document chosen; true once the linked-files page shows its check.
    bool choisir(WinOpen& w, const fs::path& doc)
    {
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(doc));
        EXPECT_TRUE(w.BevelButton11.Visible());
        EXPECT_EQ(w.PagePanel1.Value(), 0) << "the button is on the start page";
        cliquer(w.BevelButton11);
        return orvtest::runUntil([&] { return w.PagePanel1.Value() == 5 && w.verifMLA.State() == fw::Thread::NotRunning; },
                                 10s);
    }
};

TEST_F(ImportMLA, ADocumentWithItsPicturesBecomesAProject)
{
    demarrerProgramme();
    WinOpen& w = WinOpen::instance();
    ASSERT_EQ(w.PagePanel1.Value(), 0);
    const fs::path dossier = scratch() / "Analyses";
    const fs::path doc = orvtest::ecrireProjetMLA(dossier, "Messe.mlx");

    ASSERT_TRUE(choisir(w, doc));
    EXPECT_EQ(w.EditField1.Text(), QStringLiteral("Messe"));
    ASSERT_EQ(w.ListBox1().ListCount(), 4);
    const char* noms[] = {"son.wav", "page1.png", "motif.png", "page2.png"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(w.ListBox1().Cell(r, 1), QString::fromLatin1(noms[r]));
        EXPECT_EQ(w.ListBox1().Cell(r, 3), QStringLiteral("ok"));
    }
    EXPECT_TRUE(w.BevelButton12.Enabled());

    cliquer(w.BevelButton12);
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  40s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    EXPECT_TRUE(fw::DialogService::history().size() == 1);  // the document chooser only

    const fs::path paquet = dossier / "Messe";
    const fs::path base = paquet / "base";
    // Two slides from the two pages, the second at its marker's time; their pictures fitted into 768.
    EXPECT_EQ(sqlite(base, "select id,nom,debut,image,imageX,imageY,imageW,imageH from diapositives order by id"),
              QStringLiteral("1|Diapositive n°1|0.0|1|128|96|768|576\n2|Diapositive n°2|1.5|3|224|0|576|768"));
    EXPECT_EQ(sqlite(base, "select id,nom,largeur,hauteur,fond from images order by id"),
              "1|page1.png|768|576|1\n2|motif.png|130|65|0\n3|page2.png|576|768|1\n4|Dessin main libre|210|60|0");
    EXPECT_EQ(sortie("ffprobe", {"-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0",
                                 orvtest::q(paquet / "IMAGES/3.pct")}),
              "576,768");
    EXPECT_EQ(sqlite(base, "select * from calques order by id"), "3|Harmonie|1\n7|Formes|1");
    EXPECT_EQ(sqlite(base, "select id,date,x,y,x2,y2,largeur,hauteur from curseur order by id"),
              "1|0.0|200|34|208|61|8|27\n2|1.5|431|226|439|260|8|34");
    // Counters past every imported id; interpolated cursors.
    EXPECT_EQ(sqlite(base, "select id,valeur from info where id in (1,9,21,22,24,25) order by id"),
              "1|2\n9|4\n21|6\n22|7\n24|2\n25|true");
    // Each page's items on its own slide, in their layers, open ends closed at their slide's end.
    EXPECT_EQ(sqlite(base, "select id,type,x,y,w,h,debut,round(fin,2),calque,image from d1 order by id"),
              "1|rectangle|204|38|153|76|0.0|1.5|3|0\n2|oval|512|307|78|63|0.5|1.0|3|0\n"
              "3|image|663|74|103|53|0.0|1.5|3|2");
    EXPECT_EQ(sqlite(base, "select id,type,x,y,w,h,debut,round(fin,2),calque,image from d2 order by id"),
              "4|liaison|327|399|200|100|0.0|1.5|7|0\n5|ligne|227|199|201|101|0.5|1.0|7|0\n"
              "6|imagePlus|428|250|210|60|0.0|1.5|7|4");
    EXPECT_TRUE(fs::is_regular_file(paquet / "Messe.mlx"));

    // The slide on screen: the rectangle's red fill inside its box (the plan counts annotations from the
    // slide picture's corner, 128, 96), none to its left.
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Opacity() >= 1.0; }, 10s));
    EXPECT_EQ(g.diapo, 1);
    const double z = g.facteurZoom();
    const int x = int((128 + 220) * z), y = int((96 + 50) * z), l = int(110 * z), h = int(50 * z);
    EXPECT_GT(orvtest::pixelsProches(g.cPlan, qRgb(255, 0, 0), x, y, l, h), l * h * 8 / 10);
    EXPECT_EQ(orvtest::pixelsProches(g.cPlan, qRgb(255, 0, 0), int((128 + 60) * z), y, int(100 * z), h), 0);

    // The package the import made, named as the user typed it, is a project to « Ouvrir un projet » as well.
    app().Quit(true);
    App::destroy();
    ASSERT_TRUE(orvtest::runPosted());
    fw::DialogService::reset();
    demarrerProgramme();
    WinOpen& w2 = WinOpen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w2.Visible() && w2.BevelButton2.widget()->isVisible(); }));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(paquet));
    orvtest::cliquerSur(w2.BevelButton2.widget());
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  40s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    EXPECT_EQ(app().CheminProjet.path(), paquet);
}

// A document the desktop hands to the program (its .mlx type is the program's) is no package: it starts the import
// as the start page's button does, with no chooser, even over an open project, and continuing makes the project.
TEST_F(ImportMLA, ADocumentHandedToTheProgramStartsTheImport)
{
    App& a = demarrerProgramme();
    const fs::path dossier = scratch() / "Analyses";
    const fs::path doc = orvtest::ecrireProjetMLA(dossier, "Messe.mlx");
    a.Event_OpenDocument(fw::FolderItem(doc));
    ASSERT_TRUE(WinOpen::isOpen());
    WinOpen& w = WinOpen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.PagePanel1.Value() == 5 && w.verifMLA.State() == fw::Thread::NotRunning; },
                                  10s));
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(fw::DialogService::history().empty()) << "no chooser, and no lock put inside the document";
    EXPECT_FALSE(fs::exists(doc.string() + "/.verrou"));
    EXPECT_EQ(w.EditField1.Text(), QStringLiteral("Messe"));
    ASSERT_EQ(w.ListBox1().ListCount(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(w.ListBox1().Cell(r, 3), QStringLiteral("ok")) << r;
    ASSERT_TRUE(w.BevelButton12.Enabled());

    cliquer(w.BevelButton12);
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  40s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    EXPECT_EQ(sqlite(dossier / "Messe" / "base", "select count(*) from diapositives"), QStringLiteral("2"));

    // Handed while that project is open: its window closes and the start window lists the document's files; a
    // document the reader refuses is said, the start page stays.
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().Opacity() >= 1.0; }, 10s));
    a.Event_OpenDocument(fw::FolderItem(doc));
    EXPECT_FALSE(WinGen::isOpen());
    ASSERT_TRUE(WinOpen::isOpen());
    WinOpen& encore = WinOpen::instance();
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return encore.PagePanel1.Value() == 5 && encore.verifMLA.State() == fw::Thread::NotRunning; }, 10s));
    EXPECT_EQ(encore.ListBox1().ListCount(), 4);
    orvtest::ecrireTexte(dossier / "Faux.mlx", "<mla><media>");
    encore.PagePanel1.setValue(0);
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    a.Event_OpenDocument(fw::FolderItem(dossier / "Faux.mlx"));
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("XML")) << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(encore.PagePanel1.Value(), 0);
    EXPECT_FALSE(fs::exists(dossier / "Faux"));
}

TEST_F(ImportMLA, RefusedDocumentsAndFailedImportsLeaveNoPackage)
{
    demarrerProgramme();
    WinOpen& w = WinOpen::instance();
    const fs::path dossier = scratch() / "Analyses";
    orvtest::ecrireProjetMLA(dossier, "Messe.xml");

    // Not XML: said at once, nothing else happens.
    orvtest::ecrireTexte(dossier / "Faux.xml", "<mla><media>");
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "Faux.xml"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    cliquer(w.BevelButton11);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("XML")) << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(w.PagePanel1.Value(), 0);

    // A page path that leads out of the document's folder is missing, until the user locates the file by a
    // click on its row; going back forgets what was located.
    orvtest::ecrireTexte(dossier / "Dehors.xml", orvtest::documentMLA("son.wav", "..\\page2.png"));
    ASSERT_TRUE(choisir(w, dossier / "Dehors.xml"));
    ASSERT_EQ(w.ListBox1().ListCount(), 4);
    EXPECT_EQ(w.ListBox1().Cell(3, 1), QStringLiteral("page2.png"));
    EXPECT_EQ(w.ListBox1().Cell(3, 3), QString());
    EXPECT_FALSE(w.BevelButton12.Enabled());
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "images/page2.png"));
    const QRect cellule = w.ListBox1().cellRect(3, 1);
    ASSERT_TRUE(cellule.isValid());
    QWidget* vue = w.ListBox1().tree()->viewport();
    orvtest::cliquer(vue->window(), orvtest::dansFenetre(vue, cellule.topLeft() + QPoint(10, 3)));
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return w.verifMLA.State() == fw::Thread::NotRunning && w.ListBox1().Cell(3, 3) == QLatin1String("ok"); },
        10s));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.endsWith(QStringLiteral("page2.png' ?")));
    EXPECT_TRUE(w.BevelButton12.Enabled());
    cliquer(w.BevelButton13);
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_EQ(w.ListBox2().ListCount(), 0);

    // A file located for one document is not the next one's: with a text located for the outside page, the
    // start page reached again by "Annuler" and a second document chosen there, it lists its own page2.png, and
    // continuing names no text.
    ASSERT_TRUE(choisir(w, dossier / "Dehors.xml"));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "Faux.xml"));
    orvtest::cliquer(vue->window(), orvtest::dansFenetre(vue, cellule.topLeft() + QPoint(10, 3)));
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return w.verifMLA.State() == fw::Thread::NotRunning && w.ListBox1().Cell(3, 3) == QLatin1String("ok"); },
        10s));
    cliquer(w.BevelButton13);
    ASSERT_TRUE(choisir(w, dossier / "Messe.xml"));
    EXPECT_TRUE(w.ListBox1().Cell(3, 4).endsWith(QStringLiteral("images/page2.png"))) << w.ListBox1().Cell(3, 4).toStdString();
    EXPECT_TRUE(w.ListBox2().Cell(3, 0).isEmpty());
    cliquer(w.BevelButton13);

    // An item of the new project's name beside the document: the user is asked only once everything was
    // checked, and it stays until the new package is whole.
    fs::create_directories(dossier / "Messe");
    orvtest::ecrireTexte(dossier / "Messe/base", "ancien");
    const auto ancien = [&] {
        std::ifstream in(dossier / "Messe/base", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {}) == "ancien";
    };
    const auto cote = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dossier)) n += e.path().filename().string().rfind(".Messe", 0) == 0;
        return n;
    };

    // A picture that does not read: named when the user continues, before any project is made.
    const fs::path motif = dossier / "images/motif.png";
    const QByteArray png = [&] {
        QFile f(orvtest::q(motif));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto ecrire = [&](const QByteArray& octets) {
        QFile f(orvtest::q(motif));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    };
    // Its header alone, or cut half-way (its size read, its rows not).
    for (const QByteArray& coupe : {png.left(30), png.left(png.size() / 2)}) {
        SCOPED_TRACE(coupe.size());
        ecrire(coupe);
        if (w.PagePanel1.Value() == 5) cliquer(w.BevelButton13);
        ASSERT_TRUE(choisir(w, dossier / "Messe.xml"));
        ASSERT_TRUE(w.BevelButton12.Enabled());
        const std::size_t avant = fw::DialogService::history().size();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        cliquer(w.BevelButton12);
        ASSERT_EQ(fw::DialogService::history().size(), avant + 1) << "no question asked";
        EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("motif.png"));
        EXPECT_EQ(w.PagePanel1.Value(), 5);
        EXPECT_FALSE(w.MLA);
        EXPECT_TRUE(ancien());
    }

    // Whatever fails after "Oui" to replacing, the user is told why, the old item is back under its name with
    // nothing of it left beside, and no project is listed: a recording that is a text under the name son.wav, a
    // disk that fills while the recording converts (a file size limit stands in for it), a picture that goes
    // while the project is made.
    ecrire(png);
    const fs::path son = dossier / "son.wav";
    const std::string wav = [&] {
        std::ifstream in(son, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::optional<orvtest::DisquePlein> plein;
    struct Cas {
        const char* nom;
        std::function<void()> avant;  // just before "Importer" is pressed
        std::function<void()> apres;  // once it was pressed
        QString dit;                  // in the message
    };
    const Cas cas[] = {
        {"a text named son.wav", [&] { orvtest::ecrireTexte(son, "pas un son\n"); }, [] {}, QStringLiteral("son.wav")},
        {"a full disk", [&] { plein.emplace(100000); }, [] {}, tradErreurs::TdisquePlein()},
        {"a picture gone", [] {}, [&] { fs::remove(motif); }, QStringLiteral("motif.png")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (w.PagePanel1.Value() == 5) cliquer(w.BevelButton13);
        ASSERT_TRUE(choisir(w, dossier / "Messe.xml"));
        ASSERT_TRUE(w.BevelButton12.Enabled());
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(6));
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        c.avant();
        cliquer(w.BevelButton12);
        c.apres();
        const bool fini = orvtest::runUntil(
            [&] {
                for (const fw::Thread* t : {&w.convertSon, &w.creationProjet, &w.creationWF, &w.dessinWF,
                                            &w.creationFin, &w.importMLA})
                    if (t->State() != fw::Thread::NotRunning) return false;
                return w.PagePanel1.Value() != 1;
            },
            40s);
        plein.reset();
        ASSERT_TRUE(fini) << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
        ASSERT_TRUE(fw::DialogService::lastRecord());
        EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(c.dit))
            << fw::DialogService::lastRecord()->text.toStdString();
        EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u);
        EXPECT_TRUE(ancien());
        EXPECT_EQ(cote(), 0);
        EXPECT_TRUE(CreationInterrompue::enregistrements().empty()) << "nothing left for the next start";
        EXPECT_FALSE(w.MLA);
        EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
        EXPECT_FALSE(WinGen::isOpen() && WinGen::instance().Visible());
        EXPECT_EQ(sqlite(fs::path(app().dbPref->DatabaseFile), "select count(*) from fichiers"), "0");
        orvtest::ecrireTexte(son, wav);
        ecrire(png);
    }
    if (w.PagePanel1.Value() == 5) cliquer(w.BevelButton13);

    // Whole at last: the new package has the name, and nothing of the old one is left beside it.
    ASSERT_TRUE(choisir(w, dossier / "Messe.xml"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(6));
    cliquer(w.BevelButton12);
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  40s));
    EXPECT_EQ(sqlite(dossier / "Messe/base", "select count(*) from diapositives"), "2");
    EXPECT_EQ(cote(), 0);
}

// Killed half-way through the import: the next start has the old project back under its name, removes the
// half-imported one, of no use now, and says so once; a half-imported project is refused when opened.
TEST_F(ImportMLA, AStartAfterAKillInMidImportPutsTheOldProjectBackAndSaysSoOnce)
{
    ASSERT_NO_FATAL_FAILURE(preparerRemplacement());
    const orvtest::FinEnfant tue = importer({{QStringLiteral("ORVTEST_ARRET"), QStringLiteral("import")}});
    ASSERT_TRUE(tue.fini && tue.crash) << tue.code << tue.erreurs.toStdString();
    // What the kill leaves: the old project hidden beside the half-imported one, which holds the name, and the
    // lock that kept it from any other start while the run lived.
    ASSERT_EQ(aCote(paquet_), (std::vector<fs::path>{paquet_.parent_path() / ".Messe.remplace-1",
                                                     paquet_.parent_path() / ".Messe.remplace-1.verrou"}));
    ASSERT_EQ(ligne3(paquet_), QStringLiteral("importation"));
    // A copy of the half-imported package elsewhere, for the opening below.
    const fs::path inacheve = scratch() / "Moitie";
    fs::copy(paquet_, inacheve, fs::copy_options::recursive);

    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    App& a = demarrerProgramme();
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    const QString avis = fw::DialogService::history()[0].text;
    for (const QString& t : {tradErreurs::TmlaInterrompue(), orvtest::q(paquet_), tradErreurs::TmlaRemis(),
                             tradErreurs::TmlaDemiRetire()})
        EXPECT_TRUE(avis.contains(t)) << avis.toStdString();
    EXPECT_TRUE(arbre(paquet_) == ancien_);
    EXPECT_TRUE(aCote(paquet_).empty());
    std::vector<std::string> dossier;
    for (const auto& e : fs::directory_iterator(paquet_.parent_path())) dossier.push_back(e.path().filename().string());
    for (const std::string& n : dossier) EXPECT_EQ(n.find("inacheve"), std::string::npos) << n;
    EXPECT_TRUE(CreationInterrompue::enregistrements().empty());

    // Asked for by the desktop, the half-imported project is refused with the reason.
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    a.Event_OpenDocument(fw::FolderItem(orvtest::q(inacheve)));
    ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::history().size() == 2; }, 30s));
    const QString refus = fw::DialogService::lastRecord()->text;
    EXPECT_TRUE(refus.contains(tradErreurs::TprojetInacheve()) && refus.contains(tradErreurs::TimportInacheve()))
        << refus.toStdString();
    ASSERT_TRUE(orvtest::runUntil([&] { return WinOpen::isOpen() && WinOpen::instance().PagePanel1.Value() == 0; }, 10s));
    EXPECT_FALSE(a.chargement);
    EXPECT_FALSE(WinGen::isOpen() && WinGen::instance().Visible());
    App::destroy();

    // Told once: the next start says nothing and changes nothing.
    fw::DialogService::reset();
    demarrerProgramme();
    EXPECT_TRUE(fw::DialogService::history().empty());
    EXPECT_TRUE(arbre(paquet_) == ancien_);
    EXPECT_TRUE(aCote(paquet_).empty());
}

// Killed at any point of a replacing import, from the press of "Importer" to the main window: the next start
// leaves under the project's name the old project as it was or the whole import, never a half-made one, and
// nothing beside it.
TEST_F(ImportMLA, AKillAtAnyPointOfAReplacingImportLosesNoProject)
{
    ASSERT_NO_FATAL_FAILURE(preparerRemplacement());
    // The stores made by a first start, so that every run below starts as the measured one does.
    demarrerProgramme();
    App::destroy();
    const orvtest::FinEnfant complet = importer();
    ASSERT_TRUE(complet.fini && !complet.crash && complet.code == 0) << complet.code << complet.erreurs.toStdString();
    const QStringList compte = QString::fromUtf8(complet.sortie).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(compte.size(), 2) << complet.sortie.toStdString();
    const int avant = compte[0].toInt(), total = compte[1].toInt();
    ASSERT_GT(total, avant + 10);
    EXPECT_EQ(sqlite(paquet_ / "base", "select count(*) from diapositives"), "2");
    EXPECT_EQ(ligne3(paquet_), QStringLiteral("true"));
    EXPECT_TRUE(aCote(paquet_).empty());

    std::vector<std::map<QString, QString>> arrets{{{QStringLiteral("ORVTEST_ARRET"), QStringLiteral("deplace")}},
                                                   {{QStringLiteral("ORVTEST_ARRET"), QStringLiteral("import")}}};
    // Every disk event of the first ones (the package's making), then spread to the end.
    for (int n = avant + 1; n <= total; n += (n < avant + 12 ? 1 : std::max(1, (total - avant) / 32)))
        arrets.push_back({{QStringLiteral("ORVTEST_TUER_A"), QString::number(n)}});
    arrets.push_back({{QStringLiteral("ORVTEST_TUER_A"), QString::number(total)}});

    int anciens = 0;
    for (const auto& arret : arrets) {
        const std::string nom = (arret.begin()->first + QLatin1Char('=') + arret.begin()->second).toStdString();
        SCOPED_TRACE(nom);
        fs::remove_all(paquet_);
        for (const fs::path& c : aCote(paquet_)) fs::remove_all(c);
        ASSERT_NO_FATAL_FAILURE(ecrireAncien(paquet_));
        ancien_ = arbre(paquet_);

        // A run may take an event fewer or more than the measured one: one that ends is a whole import.
        const orvtest::FinEnfant tue = importer(arret);
        ASSERT_TRUE(tue.fini && (tue.crash || tue.code == 0)) << tue.code << tue.erreurs.toStdString();

        fw::DialogService::reset();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        demarrerProgramme();
        for (const fw::DialogRecord& r : fw::DialogService::history())
            EXPECT_TRUE(r.text.startsWith(tradErreurs::TmlaInterrompue())) << r.text.toStdString();
        fw::DialogService::reset();
        EXPECT_TRUE(CreationInterrompue::enregistrements().empty());

        ASSERT_TRUE(fs::exists(paquet_));
        if (arbre(paquet_) == ancien_) {
            ++anciens;
        } else {
            EXPECT_EQ(ligne3(paquet_), QStringLiteral("true"));
            EXPECT_EQ(sqlite(paquet_ / "base", "select count(*) from diapositives"), "2");
        }
        // Nothing of either is kept beside it: the old project back whole, a half-import has no use left.
        EXPECT_TRUE(aCote(paquet_).empty());
        EXPECT_FALSE(fs::exists(paquet_.parent_path() / "Messe.inacheve-1"));
        App::destroy();
    }
    // The import's commit is the last disk event it makes: the runs above stop before it, but for one that
    // took an event fewer than the measured run.
    EXPECT_GE(anciens, int(arrets.size()) - 1);
}

// Two programs at once: the first replaces Messe and is killed once it moved the old project aside, while the
// second (started before) makes a project of its own from start to end. Each creation keeps its own record: the
// second's leaves the first's, and the next start puts the old Messe back under its name and says so.
TEST_F(ImportMLA, ASecondProgramsCreationLeavesTheRecordOfAKilledReplacingImport)
{
    ASSERT_NO_FATAL_FAILURE(preparerRemplacement());
    App::create().Event_Open();
    WinOpen& w = WinOpen::instance();
    const orvtest::FinEnfant premier = importer({{QStringLiteral("ORVTEST_ARRET"), QStringLiteral("deplace")}});
    ASSERT_TRUE(premier.fini && premier.crash) << premier.code << premier.erreurs.toStdString();
    // The new package may have been begun by then (it is made while the sound converts): never a whole one.
    ASSERT_TRUE(ligne3(paquet_).isEmpty());
    ASSERT_EQ(aCote(paquet_).size(), 2u) << "the old project hidden, and its lock";
    ASSERT_EQ(CreationInterrompue::enregistrements().size(), 1u);

    const fs::path autre = scratch() / "Autre" / "Vêpres";
    const fs::path ton = scratch() / "Autre" / "ton.wav";
    fs::create_directories(ton.parent_path());
    orvtest::writeWavTone(ton, {.seconds = 2.0});
    orvtest::choisirSon(autre, ton, true);
    ASSERT_NO_FATAL_FAILURE(orvtest::lancerCreation(w));
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  30s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    const std::vector<fw::FolderItem> restent = CreationInterrompue::enregistrements();
    ASSERT_EQ(restent.size(), 1u) << "the first program's record, the second's gone";
    EXPECT_TRUE(QString::fromStdString(lire(restent[0].path())).contains(orvtest::q(paquet_)));
    app().Quit(true);
    App::destroy();

    fw::DialogService::reset();
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    demarrerProgramme();
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_TRUE(fw::DialogService::history()[0].text.contains(tradErreurs::TmlaRemis()))
        << fw::DialogService::history()[0].text.toStdString();
    EXPECT_TRUE(arbre(paquet_) == ancien_);
    EXPECT_TRUE(aCote(paquet_).empty());
    EXPECT_TRUE(fs::exists(autre / "base"));
    EXPECT_TRUE(CreationInterrompue::enregistrements().empty());
}

// A project another program has open is not replaced: the press names who has it open before any question, and
// the project stays as it was, its lock with it; let go there, it is replaced.
TEST_F(ImportMLA, AProjectOpenInAnotherProgramIsNotReplaced)
{
    ASSERT_NO_FATAL_FAILURE(preparerRemplacement());
    auto autre = fw::FileLock::tryLock(paquet_ / ".verrou");
    ASSERT_TRUE(autre);
    ASSERT_TRUE(autre->write("4242\nposte-7\nclaire\n"));
    ancien_ = arbre(paquet_);
    demarrerProgramme();
    WinOpen& w = WinOpen::instance();
    ASSERT_TRUE(choisir(w, doc_));
    const std::size_t avant = fw::DialogService::history().size();
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    cliquer(w.BevelButton12);
    ASSERT_EQ(fw::DialogService::history().size(), avant + 1) << "no question asked";
    EXPECT_EQ(fw::DialogService::lastRecord()->text,
              erreurs::message(tradErreurs::TcreationImpossible(), orvtest::q(paquet_),
                               tradErreurs::TremplacerOuvert().arg("claire", "poste-7", "4242")));
    EXPECT_FALSE(w.MLA);
    EXPECT_EQ(w.PagePanel1.Value(), 5);
    EXPECT_TRUE(arbre(paquet_) == ancien_);
    EXPECT_TRUE(aCote(paquet_).empty());

    autre.reset();
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(6));
    cliquer(w.BevelButton12);
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  40s));
    EXPECT_EQ(ligne3(paquet_), QStringLiteral("true"));
}

// Two accounts of one shared folder: while the first has Messe open, the second's replacing import names who
// has it open before any question, and Messe stays as it was, its lock with it.
TEST_F(ImportMLA, AProjectAnotherAccountHasOpenIsNotReplaced)
{
    if (const QString pourquoi = orvtest::pourquoiImpossible(orvtest::Droits::DUnAutreCompte); !pourquoi.isEmpty())
        GTEST_SKIP() << pourquoi.toStdString();
    ASSERT_NO_FATAL_FAILURE(preparerRemplacement());
    ASSERT_TRUE(orvtest::partagerAvecLeGroupe(paquet_.parent_path()));
    ASSERT_TRUE(projet::prendreVerrou(fw::FolderItem(paquet_)).isEmpty());
    ASSERT_EQ(fs::status(paquet_ / ".verrou").permissions() & fs::perms::group_write, fs::perms::none);
    ancien_ = arbre(paquet_);

    const orvtest::FinEnfant second = orvtest::lancerEnfant(
        "importRemplacantRepond", {{QStringLiteral("ORVTEST_DOC"), orvtest::q(doc_)}, {QStringLiteral("ORVTEST_REPONSE"), "1"}},
        std::chrono::seconds(60), orvtest::Droits::DUnAutreCompte);
    ASSERT_TRUE(second.fini && !second.crash && second.code == 0) << second.code << second.erreurs.toStdString();
    QString attendu = erreurs::message(
        tradErreurs::TcreationImpossible(), orvtest::q(paquet_),
        tradErreurs::TremplacerOuvert().arg(QStringLiteral("root"), QSysInfo::machineHostName(), QString::number(::getpid())));
    attendu.replace(QChar(13), QLatin1Char('|'));
    EXPECT_EQ(QString::fromUtf8(second.sortie).toStdString(), (attendu + QStringLiteral("\nremplace=0\n")).toStdString());
    EXPECT_TRUE(arbre(paquet_) == ancien_);
    EXPECT_TRUE(aCote(paquet_).empty());
    projet::libererVerrou();
}

// Two accounts of one shared folder: the second replaces, by the import, the first's Messe. Made with the first's
// usual umask (022), its folders are not the second's to empty: the press refuses before anything moves, naming
// the project and its owner, and Messe stays whole; made with 002, it is replaced whole, unless the folder has
// its sticky bit, which keeps the project its owner's to remove: refused, saying so. Nothing is left hidden
// beside it either way, and the first account's next start has nothing to tell.
TEST_F(ImportMLA, AnotherAccountsProjectIsReplacedWholeOrNotAtAll)
{
    if (const QString pourquoi = orvtest::pourquoiImpossible(orvtest::Droits::DUnAutreCompte); !pourquoi.isEmpty())
        GTEST_SKIP() << pourquoi.toStdString();
    struct Cas {
        mode_t masque;
        bool collant;
    };
    for (const Cas cas : {Cas{022, false}, Cas{002, false}, Cas{022, true}, Cas{002, true}}) {
        const mode_t masque = cas.masque;
        SCOPED_TRACE(std::string(masque == 022 ? "umask 022" : "umask 002") + (cas.collant ? ", sticky" : ""));
        fs::remove_all(scratch() / "Analyses");
        doc_ = orvtest::ecrireProjetMLA(scratch() / "Analyses", "Messe.xml");
        paquet_ = scratch() / "Analyses" / "Messe";
        ASSERT_TRUE(orvtest::partagerAvecLeGroupe(paquet_.parent_path()));
        if (cas.collant) fs::permissions(paquet_.parent_path(), fs::perms::sticky_bit, fs::perm_options::add);
        const bool refuse = masque == 022 || cas.collant;
        const mode_t avant = ::umask(masque);
        ecrireAncien(paquet_);
        ::umask(avant);
        ASSERT_FALSE(HasFatalFailure());
        ancien_ = arbre(paquet_);

        // Refused, the box is the refusal's, which has one button; else the question's, answered "Oui".
        const orvtest::FinEnfant second = orvtest::lancerEnfant(
            "importRemplacantRepond",
            {{QStringLiteral("ORVTEST_DOC"), orvtest::q(doc_)},
             {QStringLiteral("ORVTEST_REPONSE"), refuse ? "1" : "6"},
             {QStringLiteral("ORVTEST_JUSQUAU_BOUT"), "1"}},
            std::chrono::seconds(90), orvtest::Droits::DUnAutreCompte);
        ASSERT_TRUE(second.fini && !second.crash && second.code == 0) << second.code << second.erreurs.toStdString();
        const std::string sortie = QString::fromUtf8(second.sortie).toStdString();
        if (refuse) {
            // The project and its owner named; the sticky bit, where it is what refuses.
            const QString raison =
                cas.collant ? tradErreurs::TremplacerCollant().arg(orvtest::q(paquet_), QStringLiteral("root"),
                                                                   orvtest::q(paquet_.parent_path()))
                            : tradErreurs::TremplacerDroits().arg(orvtest::q(paquet_), QStringLiteral("root"));
            QString attendu = erreurs::message(tradErreurs::TcreationImpossible(), orvtest::q(paquet_), raison);
            attendu.replace(QChar(13), QLatin1Char('|'));
            EXPECT_EQ(sortie, (attendu + QStringLiteral("\nremplace=0\n")).toStdString());
            EXPECT_TRUE(arbre(paquet_) == ancien_);
        } else {
            EXPECT_EQ(sortie, (tradErreurs::TmlaRemplacer().arg(QStringLiteral("Messe")) +
                               QStringLiteral("\nremplace=1\nfini=1\n"))
                                  .toStdString());
            EXPECT_EQ(ligne3(paquet_), QStringLiteral("true"));
            EXPECT_EQ(sqlite(paquet_ / "base", "select count(*) from diapositives"), "2");
            EXPECT_FALSE(arbre(paquet_) == ancien_);
        }
        EXPECT_TRUE(aCote(paquet_).empty());
        for (const auto& e : fs::directory_iterator(paquet_.parent_path()))
            for (const char* reste : {".remplace-", ".ancien-", ".inacheve-"})
                EXPECT_EQ(e.path().filename().string().find(reste), std::string::npos) << e.path();

        // The first account's next start: nothing hidden, nothing to tell.
        fw::DialogService::reset();
        demarrerProgramme();
        EXPECT_TRUE(fw::DialogService::history().empty());
        App::destroy();
    }
}

// The second account's replacing import of the first's Messe, killed once it moved Messe aside or half-way
// through its import, the first account having only opened Messe (its own projects do not list it): whichever
// account starts first, Messe is back whole under its name and no half project is left under it or beside it.
// The first account's start puts Messe back (a half import that held the name goes beside it, and away when this
// account may take it away whole), the second's takes away its own half, kept in sight beside it when the first
// could not; each says what it did, and a start after that says nothing. While the lock beside the hidden copy is
// held (the import at work), no start touches it.
TEST_F(ImportMLA, AKilledReplacingImportOfAnotherAccountLeavesNoHalfProjectWhoeverStartsFirst)
{
    if (const QString pourquoi = orvtest::pourquoiImpossible(orvtest::Droits::DUnAutreCompte); !pourquoi.isEmpty())
        GTEST_SKIP() << pourquoi.toStdString();
    doc_ = orvtest::ecrireProjetMLA(scratch() / "Analyses", "Messe.xml");
    paquet_ = scratch() / "Analyses" / "Messe";
    const fs::path dossier = paquet_.parent_path();
    ASSERT_TRUE(orvtest::partagerAvecLeGroupe(dossier));
    // The first account's files are the group's to write (umask 002), so that the second may take Messe away.
    struct Masque {
        mode_t avant = ::umask(002);
        ~Masque() { ::umask(avant); }
    } masque;
    // Messe made, then opened (never made) by the first account's program.
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet_));
    ASSERT_TRUE(app().dbPref->SQLExecute(QStringLiteral("delete from fichiers")) && app().dbPref->Commit());
    app().Quit(true);
    App::destroy();
    {
        App& a = demarrerProgramme();
        a.Event_OpenDocument(fw::FolderItem(orvtest::q(paquet_)));
        ASSERT_TRUE(orvtest::runUntil(
            [] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 40s));
        a.Quit(true);
        App::destroy();
    }
    ancien_ = arbre(paquet_);
    const fs::path modele = scratch() / "Messe-modele";
    fs::copy(paquet_, modele, fs::copy_options::recursive);

    const auto autre = [&](const char* arret) {
        return orvtest::lancerEnfant("importRemplacant",
                                     {{QStringLiteral("ORVTEST_DOC"), orvtest::q(doc_)},
                                      {QStringLiteral("ORVTEST_ARRET"), QString::fromLatin1(arret)}},
                                     std::chrono::seconds(90), orvtest::Droits::DUnAutreCompte);
    };
    // The first account's start: the boxes it showed.
    const auto premierDemarre = [] {
        fw::DialogService::reset();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        demarrerProgramme();
        QStringList boites;
        for (const fw::DialogRecord& r : fw::DialogService::history()) boites << r.text;
        App::destroy();
        fw::DialogService::reset();
        return boites;
    };
    const auto secondDemarre = [&] {
        const orvtest::FinEnfant fin = autre("demarrage");
        EXPECT_TRUE(fin.fini && !fin.crash && fin.code == 0) << fin.code << fin.erreurs.toStdString();
        QStringList boites = QString::fromUtf8(fin.sortie).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& b : boites) b.replace(QLatin1Char('|'), QChar(13));
        return boites;
    };
    const auto rien = [&](const char* qui) {
        for (const auto& e : fs::directory_iterator(dossier))
            for (const char* reste : {".remplace-", ".ancien-", ".inacheve-"})
                EXPECT_EQ(e.path().filename().string().find(reste), std::string::npos) << qui << ": " << e.path();
    };
    const auto repris = [&](const QStringList& boites, bool demi) {
        ASSERT_EQ(boites.size(), 1) << boites.join(QLatin1Char('\n')).toStdString();
        QStringList phrases{tradErreurs::TmlaRemis()};
        if (demi) phrases << tradErreurs::TmlaDemiRetire();
        EXPECT_EQ(boites[0].toStdString(), erreurs::message(tradErreurs::TmlaInterrompue(), orvtest::q(paquet_),
                                                            phrases.join(QLatin1Char(' ')))
                                               .toStdString());
    };

    struct Cas {
        const char* arret;
        enum { Premier, Second, PremierGardeEnVue } debut;
    };
    bool verifieTenu = false;
    for (const Cas cas : {Cas{"import", Cas::Premier}, Cas{"import", Cas::Second}, Cas{"deplace", Cas::Premier},
                          Cas{"deplace", Cas::Second}, Cas{"import", Cas::PremierGardeEnVue}}) {
        SCOPED_TRACE(std::string(cas.arret) + (cas.debut == Cas::Second ? ", the second account first"
                                               : cas.debut == Cas::Premier ? ", the first account first"
                                                                            : ", its half kept in sight"));
        fs::remove_all(paquet_);
        fs::copy(modele, paquet_, fs::copy_options::recursive);
        ASSERT_TRUE(arbre(paquet_) == ancien_);
        const orvtest::FinEnfant tue = autre(cas.arret);
        ASSERT_TRUE(tue.fini && tue.crash) << tue.code << tue.erreurs.toStdString();
        ASSERT_TRUE(fs::exists(dossier / ".Messe.remplace-1"));
        const bool demi = fs::exists(fs::symlink_status(paquet_));
        const bool importe = std::string(cas.arret) == "import";
        if (importe) {
            ASSERT_EQ(ligne3(paquet_), QStringLiteral("importation"));
        }

        if (!verifieTenu) {
            verifieTenu = true;
            const std::unique_ptr<fw::FileLock> aLOeuvre = fw::FileLock::tryLock(dossier / ".Messe.remplace-1.verrou");
            ASSERT_TRUE(aLOeuvre);
            EXPECT_TRUE(premierDemarre().isEmpty());
            EXPECT_TRUE(arbre(dossier / ".Messe.remplace-1") == ancien_);
        }

        switch (cas.debut) {
        case Cas::Premier:
            repris(premierDemarre(), demi);
            EXPECT_TRUE(arbre(paquet_) == ancien_);
            rien("after the first account's start");
            EXPECT_TRUE(secondDemarre().isEmpty());
            break;
        case Cas::Second:
            // Its own start names the half it took away when the import had begun (the creation's beginnings
            // go without a word, as for a creation).
            repris(secondDemarre(), importe);
            EXPECT_TRUE(arbre(paquet_) == ancien_);
            rien("after the second account's start");
            EXPECT_TRUE(premierDemarre().isEmpty());
            break;
        case Cas::PremierGardeEnVue: {
            // What the first account's start does where it may not take the half away: Messe back, the half
            // in sight beside it; the second's start takes it away.
            fs::rename(paquet_, dossier / "Messe.inacheve-1");
            fs::rename(dossier / ".Messe.remplace-1", paquet_);
            fs::remove(dossier / ".Messe.remplace-1.verrou");
            const QStringList boites = secondDemarre();
            ASSERT_EQ(boites.size(), 1) << boites.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(boites[0], erreurs::message(tradErreurs::TmlaInterrompue(), orvtest::q(paquet_),
                                                  tradErreurs::TmlaRemis() + QLatin1Char(' ') +
                                                      tradErreurs::TmlaDemiRetire()));
            break;
        }
        }
        EXPECT_TRUE(arbre(paquet_) == ancien_);
        rien("after both starts");
        EXPECT_TRUE(premierDemarre().isEmpty());
        EXPECT_TRUE(secondDemarre().isEmpty());
    }
}

// Every end of a replacing import, at each of its steps, leaves the old project under its name as it was: the
// window's close, Fichier > Quitter and SIGTERM at once (and the run ends), a kill once the next start has put
// it back. Nothing of the old project stays hidden beside it.
TEST_F(ImportMLA, EveryEndOfAReplacingImportKeepsTheOldProjectWhole)
{
    // A recording long enough for its conversion to be caught under way.
    doc_ = orvtest::ecrireProjetMLA(scratch() / "Analyses", "Messe.xml", 240.0);
    paquet_ = scratch() / "Analyses" / "Messe";
    demarrerProgramme();
    App::destroy();

    for (const char* etape : {"avant", "conversion", "apres", "import"}) {
        for (const char* fin : {"fermer", "quitter", "sigterm", "sigkill"}) {
            SCOPED_TRACE(std::string(etape) + " " + fin);
            fs::remove_all(paquet_);
            for (const fs::path& c : aCote(paquet_)) fs::remove_all(c);
            ASSERT_NO_FATAL_FAILURE(ecrireAncien(paquet_));
            ancien_ = arbre(paquet_);
            const bool tue = std::string(fin) == "sigkill";

            const orvtest::FinEnfant r = importer({{QStringLiteral("ORVTEST_ETAPE"), QString::fromLatin1(etape)},
                                                   {QStringLiteral("ORVTEST_FIN"), QString::fromLatin1(fin)}});
            ASSERT_TRUE(r.fini) << r.erreurs.toStdString();
            if (tue) {
                ASSERT_TRUE(r.crash) << r.code << r.erreurs.toStdString();
            } else {
                ASSERT_FALSE(r.crash) << r.code << " " << r.erreurs.toStdString();
                ASSERT_EQ(r.code, 0) << "the run ended of itself" << r.erreurs.toStdString();
                EXPECT_TRUE(arbre(paquet_) == ancien_) << "back at once" << r.erreurs.toStdString();
                EXPECT_TRUE(aCote(paquet_).empty());
                // Only the note that the run's end stopped it, for the next start to say.
                EXPECT_LE(CreationInterrompue::enregistrements().size(), 1u);
            }

            // The next start says it once, over its window, whatever the end; the start after it says nothing.
            const bool misDeCote = std::string(etape) != "avant";
            fw::DialogService::reset();
            fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
            demarrerProgramme();
            const std::size_t dits = fw::DialogService::history().size();
            if (tue || misDeCote) {
                ASSERT_EQ(dits, 1u);
                EXPECT_TRUE(fw::DialogService::history()[0].text.startsWith(tradErreurs::TmlaInterrompue()))
                    << fw::DialogService::history()[0].text.toStdString();
            }
            if (dits == 1 && !tue)
                EXPECT_EQ(fw::DialogService::history()[0].text,
                          erreurs::message(tradErreurs::TmlaInterrompue(), orvtest::q(paquet_), tradErreurs::TmlaRemis()));
            App::destroy();
            if (dits == 0) fw::DialogService::reset();
            else EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
            fw::DialogService::reset();
            demarrerProgramme();
            EXPECT_TRUE(fw::DialogService::history().empty()) << "said once";
            App::destroy();
            fw::DialogService::reset();
            EXPECT_TRUE(arbre(paquet_) == ancien_);
            for (const fs::path& c : aCote(paquet_))
                EXPECT_EQ(c.filename().string().find(".remplace-"), std::string::npos) << c;
        }
    }
}

}  // namespace
