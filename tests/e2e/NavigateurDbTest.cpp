// The database browser end to end: the program starts as main starts it and a project is made from a tone.
// The help menu's "Fenêtre de débogage" opens the browser centred, on its prompt with the run button off;
// the layer table chosen with the keyboard shows the project's layers; a command typed into the field
// enables the button, a click runs it and the new row is listed at once; a command attaching a file outside
// the package is refused, and so is the drop of the slides' table; the list's rows are striped. The statements
// that would meet the program's work (a virtual table, a pragma set) are refused; the project opens after them.

#include "support/ControlHost.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinDb.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "startwindow/WinOpen.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/ui/Dialogs.h"
#include "framework/media/Movie.h"
#include "framework/ui/Menu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace std::chrono_literals;

namespace {

class NavigateurDbProgramme : public orvtest::ProgrammeTest {
protected:
    static void touche(QWidget* w, int key, const QString& texte = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        orvtest::frapper(w, key, texte, mods);
    }
    static void taper(QWidget* w, const QString& texte)
    {
        for (const QChar c : texte) touche(w, 0, QString(c));
    }
    // A new project made from the start window, then the browser opened from the help menu: its command field.
    static void navigateurSurNouveauProjet(const std::filesystem::path& paquet, double secondes, QPlainTextEdit*& champ)
    {
        ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet, secondes));
        ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
        app().menuBar().Child(QStringLiteral("mDebogue"))->choose();
        WinDb& w = WinDb::instance();
        ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
        champ = w.EditField1.textEdit();
        ASSERT_NE(champ, nullptr);
    }
    // The package opened as from the Finder: the opening stops on the object in the way of one of the program's
    // tables, names it as `objet` (its kind), `nom` and what to drop (`genre`), writes nothing, shows no project.
    static void ouvertureArretee(const std::filesystem::path& paquet, const QString& objet, const char* nom,
                                 const char* genre)
    {
        const auto octets = [&] {
            std::ifstream in(paquet / "base", std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string avant = octets();
        fw::DialogService::reset();
        App& a = App::create();
        a.Event_Open();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        a.Event_OpenDocument(fw::FolderItem(paquet));
        ASSERT_TRUE(orvtest::runUntil([] { return !fw::DialogService::history().empty(); }, 30s));
        EXPECT_EQ(fw::DialogService::history()[0].text,
                  erreurs::message(tradErreurs::TouvertureImpossible(), orvtest::q(paquet / "base"),
                                   tradErreurs::TobjetEnTravers().arg(objet, nom, genre)));
        EXPECT_TRUE(orvtest::runPosted());
        EXPECT_FALSE(WinGen::isOpen() && WinGen::instance().Visible());
        EXPECT_EQ(octets(), avant);
    }
};

TEST_F(NavigateurDbProgramme, TheHelpMenuOpensTheBrowserThatListsATableAndRunsATypedCommand)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Base.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    auto* item = app().menuBar().Child(QStringLiteral("mDebogue"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), tradGeneral::Tdebug());
    item->choose();
    ASSERT_TRUE(WinDb::isOpen());
    WinDb& w = WinDb::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    EXPECT_EQ(w.Title(), QStringLiteral("Fenêtre de débogage"));
    EXPECT_EQ(w.PopupMenu1.Text(), QStringLiteral("Choisissez une table"));
    EXPECT_FALSE(w.PushButton1.Enabled());
    EXPECT_EQ(w.ListBox1.ListCount(), 0);

    // The layer table, reached with the arrow key as a user would.
    int rang = -1;
    for (int i = 0; i < w.PopupMenu1.ListCount(); ++i)
        if (w.PopupMenu1.List(i) == QLatin1String("calques")) rang = i;
    ASSERT_GT(rang, 0);
    // The browser is the active window, its list of tables holding the keyboard (as a Tab brings it there).
    w.activate();
    QApplication::setActiveWindow(w.widget());
    w.PopupMenu1.combo()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < rang; ++i) touche(w.PopupMenu1.combo(), Qt::Key_Down);
    ASSERT_EQ(w.PopupMenu1.Text(), QStringLiteral("calques"));
    const int calques = orvtest::valeurProjet("select count(*) from calques").toInt();
    ASSERT_GT(calques, 0);
    EXPECT_EQ(w.ListBox1.ListCount(), calques);
    EXPECT_EQ(w.ListBox1.Heading(0), QStringLiteral("id"));

    // A command typed over the warning, then run by a click.
    QPlainTextEdit* champ = w.EditField1.textEdit();
    ASSERT_NE(champ, nullptr);
    orvtest::cliquerSur(champ);  // the field takes the keyboard
    champ->selectAll();
    touche(champ, Qt::Key_Backspace);
    EXPECT_FALSE(w.PushButton1.Enabled());
    taper(champ, QStringLiteral("insert into calques (id,nom,visible) values (77,'Réponses','true')"));
    EXPECT_TRUE(w.PushButton1.Enabled());
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
    ASSERT_TRUE(orvtest::runUntil([&] { return w.ListBox1.ListCount() == calques + 1; }, 5s));
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("1 ligne(s)")))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(orvtest::valeurProjet("select nom from calques where id=77"), QStringLiteral("Réponses"));
    const int dernier = w.ListBox1.ListCount() - 1;
    EXPECT_EQ(w.ListBox1.Cell(dernier, 0), QStringLiteral("77"));
    EXPECT_EQ(w.ListBox1.Cell(dernier, 1), QStringLiteral("Réponses"));

    // A command that would write a file outside the package is refused by the base itself; so is its second
    // statement, on the attachment; the base's own statements go on working.
    const std::filesystem::path dehors = scratch() / "dehors.db";
    orvtest::cliquerSur(champ);  // back in the field after the button's click
    champ->selectAll();
    touche(champ, Qt::Key_Backspace);
    taper(champ, QStringLiteral("attach '%1' as d; create table d.t (x); insert into calques (id,nom,visible) "
                                "values (78,'b','true')").arg(QString::fromStdString(dehors.string())));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
    ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::pendingAnswers() == 0; }, 5s));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("que sur la base du projet")))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dehors));
    EXPECT_EQ(orvtest::valeurProjet("select count(*) from calques where id=78"), QStringLiteral("0"));
    EXPECT_EQ(w.ListBox1.ListCount(), calques + 1);

    // The schema table written as rows would leave a base no opening reads: refused, said, and the project
    // reads as before.
    orvtest::cliquerSur(champ);  // back in the field after the button's click
    champ->selectAll();
    touche(champ, Qt::Key_Backspace);
    taper(champ, QStringLiteral("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='x' WHERE name='calques'"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
    ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::pendingAnswers() == 0; }, 5s));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("n'a pas été exécutée")));
    EXPECT_EQ(orvtest::valeurProjet("pragma integrity_check"), QStringLiteral("ok"));
    EXPECT_NE(orvtest::valeurProjet("select sql from sqlite_master where name='calques'"), QStringLiteral("x"));

    // A table no project opens without is not dropped: refused with its reason, and the project keeps its slides.
    const QString diapositives = orvtest::valeurProjet("select count(*) from diapositives");
    orvtest::cliquerSur(champ);
    champ->selectAll();
    touche(champ, Qt::Key_Backspace);
    taper(champ, QStringLiteral("DROP TABLE diapositives"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
    ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::pendingAnswers() == 0; }, 5s));
    EXPECT_EQ(fw::DialogService::lastRecord()->text,
              tradErreurs::TcommandeRefusee().arg(tradErreurs::TcommandeTableNecessaire().arg("diapositives")));
    EXPECT_EQ(orvtest::valeurProjet("select count(*) from diapositives"), diapositives);

    // What the user sees of the list: white first row, grey second.
    QImage img(w.ListBox1.tree()->viewport()->size(), QImage::Format_ARGB32);
    img.fill(Qt::black);
    w.ListBox1.tree()->viewport()->render(&img);
    for (int r = 0; r < 2; ++r) {
        const QRect c = w.ListBox1.cellRect(r, w.ListBox1.ColumnCount() - 1);
        ASSERT_TRUE(c.isValid());
        EXPECT_EQ(QColor(img.pixel(c.right() - 2, c.center().y())), r ? QColor(229, 229, 229) : QColor(Qt::white));
    }
    w.Close();
}

// No object the user makes in the browser takes a name the program's statements read: a table, a view, an index,
// a trigger or a table renamed, under the name of each table of the project (the slides' to come among them),
// of SQLite's own tables and of its pragma functions, are each refused; the project, quit, opens again at the
// next start. One made outside the program under a pragma function's name turns none of its statements: it opens
// too. A view made outside under a table's name is named, with what to do, and the opening changes nothing.
TEST_F(NavigateurDbProgramme, NoObjectOfTheUsersTakesANameTheProgramReadsAndTheProjectOpensAgain)
{
    namespace fs = std::filesystem;
    const fs::path paquet = scratch() / "Noms.orvalune";
    QPlainTextEdit* champ = nullptr;
    ASSERT_NO_FATAL_FAILURE(navigateurSurNouveauProjet(paquet, 2.0, champ));
    WinDb& w = WinDb::instance();
    // The command pasted over the field's text and run by a click; what the box that follows says.
    const auto lancer = [&](const QString& commande) {
        orvtest::cliquerSur(champ);
        champ->selectAll();
        champ->insertPlainText(commande);
        const std::size_t avant = fw::DialogService::history().size();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
        EXPECT_TRUE(orvtest::runUntil([&] { return fw::DialogService::history().size() > avant; }, 5s));
        return fw::DialogService::history().size() > avant ? fw::DialogService::history().back().text : QString();
    };
    ASSERT_TRUE(lancer("create table mienne (x); create table mienne2 (x)").startsWith(tradErreurs::TcommandeFaite().arg(0)));

    const QString aVenir = projet::tableDiapo(orvtest::valeurProjet("select max(id) from diapositives").toInt() + 1);
    QStringList noms = projet::tablesDuProjet();
    noms << QStringLiteral("sonagramme") << QStringLiteral("d1") << aVenir << QStringLiteral("pragma_table_info")
         << QStringLiteral("PRAGMA_TABLE_LIST") << QStringLiteral("pragma_index_list") << QStringLiteral("sqlite_master")
         << QStringLiteral("sqlite_schema");
    const char* genres[] = {"create table %1 (name)", "create view %1 as select 1 as name",
                            "create index %1 on mienne (x)",
                            "create trigger %1 after insert on mienne begin select 1; end",
                            "alter table mienne2 rename to %1"};
    const QString refusee = tradErreurs::TcommandeRefusee().arg(QString());
    for (const QString& nom : noms)
        for (const char* genre : genres) {
            const QString commande = QString::fromLatin1(genre).arg(nom);
            const QString dit = lancer(commande);
            EXPECT_TRUE(dit.startsWith(refusee)) << commande.toStdString() << ": " << dit.toStdString();
        }
    // A pragma function's name is said to be SQLite's.
    EXPECT_EQ(lancer(QStringLiteral("CREATE VIEW pragma_table_info AS SELECT 1 AS name")),
              tradErreurs::TcommandeRefusee().arg(
                  tradErreurs::TcommandeNomMoteur().arg(tradErreurs::TobjetVue(), QStringLiteral("pragma_table_info"))));
    EXPECT_EQ(lancer(QStringLiteral("ALTER TABLE mienne2 RENAME TO pragma_table_info")),
              tradErreurs::TcommandeRefusee().arg(tradErreurs::TcommandeRenommageMoteur().arg("pragma_table_info")));
    EXPECT_EQ(orvtest::valeurProjet("select count(*) from sqlite_master where name like 'pragma%'"), "0");
    w.Close();

    // Quit, and the project given to the next start to open: it opens, without a word.
    const auto quitter = [] {
        if (!App::exists()) return;
        app().Quit(true);
        App::destroy();
    };
    const auto ouvrir = [&] {
        quitter();
        fw::DialogService::reset();
        App& a = App::create();
        a.Event_Open();
        a.Event_OpenDocument(fw::FolderItem(paquet));
    };
    const auto ouvert = [] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); };
    ouvrir();
    ASSERT_TRUE(orvtest::runUntil(ouvert, 30s));
    EXPECT_TRUE(fw::DialogService::history().empty());

    // Objects under the pragma functions' names made outside the program (an older version let them be made):
    // none turns its statements.
    const auto dehors = [&](const char* sql) {
        quitter();
        fw::Database base(paquet / "base");
        ASSERT_TRUE(base.Connect());
        ASSERT_TRUE(base.SQLExecute(QString::fromLatin1(sql))) << base.ErrorMessage().toStdString();
        ASSERT_TRUE(base.Commit());
        base.Close();
    };
    ASSERT_NO_FATAL_FAILURE(dehors("CREATE VIEW pragma_table_info AS SELECT 1 AS name; "
                                   "CREATE TABLE pragma_index_list (name); ALTER TABLE info ADD COLUMN ajout"));
    ouvrir();
    ASSERT_TRUE(orvtest::runUntil(ouvert, 30s)) << (fw::DialogService::lastRecord()
                                                        ? fw::DialogService::lastRecord()->text.toStdString()
                                                        : std::string());
    EXPECT_TRUE(fw::DialogService::history().empty());

    // A view in the place of the sonogram's table: the opening names it and what to do, and writes nothing.
    ASSERT_NO_FATAL_FAILURE(dehors("DROP TABLE sonagramme; CREATE VIEW sonagramme AS SELECT 1 AS id"));
    ASSERT_NO_FATAL_FAILURE(ouvertureArretee(paquet, tradErreurs::TobjetVue(), "sonagramme", "VIEW"));
}

// Through the window as the user types them, the statements that would meet the program's work are refused with
// their reason: a virtual table under the next slide's name, a foreign key switched on over a table of the user's
// that refers to the slides, a page limit, an index under the sonogram's name. The slide made after gets its table,
// the slide deleted goes; quit, the base reads whole with sqlite3, and the project opens again. A virtual table made
// outside under a program table's name stops the opening, named with its DROP, the base untouched; dropped as told,
// the project opens.
TEST_F(NavigateurDbProgramme, StatementsThatWouldMeetTheProgramsWorkAreRefusedAndTheProjectOpensAgain)
{
    namespace fs = std::filesystem;
    const fs::path paquet = scratch() / "Porte.orvalune";
    QPlainTextEdit* champ = nullptr;
    ASSERT_NO_FATAL_FAILURE(navigateurSurNouveauProjet(paquet, 6.0, champ));
    WinDb& w = WinDb::instance();
    const auto lancer = [&](const QString& commande) {
        orvtest::cliquerSur(champ);
        champ->selectAll();
        touche(champ, Qt::Key_Backspace);
        taper(champ, commande);
        const std::size_t avant = fw::DialogService::history().size();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
        EXPECT_TRUE(orvtest::runUntil([&] { return fw::DialogService::history().size() > avant; }, 5s));
        return fw::DialogService::history().size() > avant ? fw::DialogService::history().back().text : QString();
    };
    const QString aVenir = projet::tableDiapo(orvtest::valeurProjet("select valeur from info where id=1").toInt() + 1);
    EXPECT_TRUE(lancer("create table mien (a, diapo integer references diapositives (id))").startsWith(
        tradErreurs::TcommandeFaite().arg(0)));
    const auto refus = [](const QString& raison) { return tradErreurs::TcommandeRefusee().arg(raison); };
    EXPECT_EQ(lancer("CREATE VIRTUAL TABLE " + aVenir + " USING rtree(id, a, b)"),
              refus(tradErreurs::TcommandeTableVirtuelle().arg(tradErreurs::TobjetTableVirtuelle(), aVenir, "rtree")));
    EXPECT_EQ(lancer("PRAGMA foreign_keys=ON"), refus(tradErreurs::TcommandeReglageProgramme().arg("foreign_keys")));
    EXPECT_EQ(lancer("PRAGMA max_page_count=1"), refus(tradErreurs::TcommandeReglageProgramme().arg("max_page_count")));
    EXPECT_EQ(lancer("CREATE INDEX sonagramme ON mien(a)"),
              refus(tradErreurs::TcommandeNomReserve().arg(tradErreurs::TobjetIndex(), "sonagramme")));
    w.Close();

    // A new slide (Ctrl+D's command), a row of the user's referring to it, then the slide deleted.
    app().m->Time(3.0);
    ASSERT_TRUE(orvtest::runUntil([] { return app().menuBar().Child(QStringLiteral("MdiapoAdd"))->Enabled(); }, 5s));
    app().menuBar().Child(QStringLiteral("MdiapoAdd"))->action()->trigger();
    ASSERT_TRUE(orvtest::runUntil([&] { return orvtest::valeurProjet("select count(*) from diapositives") == "2"; }, 5s));
    const QString nouvelle = orvtest::valeurProjet("select max(id) from diapositives");
    ASSERT_EQ(projet::tableDiapo(nouvelle.toInt()), aVenir);
    EXPECT_EQ(orvtest::valeurProjet("select type || ':' || substr(sql, 1, 12) from sqlite_master where name='" + aVenir + "'"),
              "table:CREATE TABLE");
    ASSERT_TRUE(app().dbProjet->SQLExecute("insert into mien values (1, " + nouvelle + ")"));
    ASSERT_TRUE(app().dbProjet->Commit());
    WinGen::instance().diapoClic = nouvelle.toInt();
    app().menuBar().Child(QStringLiteral("Msupprimer"))->choose();
    ASSERT_TRUE(orvtest::runUntil([&] { return orvtest::valeurProjet("select count(*) from diapositives") == "1"; }, 5s));

    // Quit; the base as sqlite3 reads it; the next start opens the project without a word.
    const auto quitter = [] {
        if (!App::exists()) return;
        app().Quit(true);
        App::destroy();
    };
    const auto sqlite3 = [&](const QString& sql) {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {orvtest::q(paquet / "base"), sql});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    const auto ouvrir = [&] {
        quitter();
        fw::DialogService::reset();
        App& a = App::create();
        a.Event_Open();
        a.Event_OpenDocument(fw::FolderItem(paquet));
    };
    const auto ouvert = [] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); };
    quitter();
    EXPECT_EQ(sqlite3("pragma integrity_check"), "ok");
    EXPECT_EQ(sqlite3("select count(*) from sqlite_master where sql like 'CREATE VIRTUAL%'"), "0");
    EXPECT_EQ(sqlite3("select count(*) from sqlite_master where name in ('sonagramme', '" + aVenir + "') and type<>'table'"), "0");
    ouvrir();
    ASSERT_TRUE(orvtest::runUntil(ouvert, 30s));
    EXPECT_TRUE(fw::DialogService::history().empty());

    // A virtual table made outside in the place of the notes' table: named, with what to do; nothing written.
    quitter();
    EXPECT_EQ(sqlite3("drop table postit; create virtual table postit using fts5(texte); select 'fait'"), "fait");
    ASSERT_NO_FATAL_FAILURE(ouvertureArretee(paquet, tradErreurs::TobjetTableVirtuelle(), "postit", "TABLE"));
    // Dropped as the message says: the opening makes the table again.
    quitter();
    EXPECT_EQ(sqlite3("DROP TABLE \"postit\"; select 'fait'"), "fait");
    ouvrir();
    ASSERT_TRUE(orvtest::runUntil(ouvert, 30s)) << (fw::DialogService::lastRecord()
                                                        ? fw::DialogService::lastRecord()->text.toStdString()
                                                        : std::string());
    EXPECT_EQ(orvtest::valeurProjet("select type || ':' || substr(sql, 1, 12) from sqlite_master where name='postit'"),
              "table:CREATE TABLE");
}

}  // namespace
