// Rules of the project's base made by another program (a trigger's RAISE, a CHECK, a unique index, a foreign key,
// a page limit) against the program's writes of several rows (a new slide with its table and the cut of the slide
// before it, a rectangle dropped with its motion path, a paste, a cut of a slide or an annotation): the user is
// told the rule as the base names it, never a full disk or a file that cannot be written, and nothing of the
// write stays, in the base or in the model, the undo history untouched and the base whole.

#include "../../library/BibliothequeFixture.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/objects/PostItMedia.h"
#include "mainwindow/objects/WinCalque.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/inspector/PageGraphiques.h"
#include "mainwindow/inspector/PagesTemps.h"
#include "mainwindow/inspector/WinFctAvance.h"
#include "mainwindow/inspector/WinGraphAvance.h"
#include "mainwindow/scenario/WinRapports.h"
#include "mainwindow/sonogram/WinSona.h"
#include "import/WinEspace.h"
#include "import/WinEspaceChemin.h"
#include "functions/SupprFonctions.h"
#include "functions/OperationsFonctions.h"
#include "library/CategoriesBiblio.h"
#include "library/OperationsBiblio.h"
#include "library/PageBiblio.h"
#include "library/VueBiblio.h"
#include "model/Identifiants.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace {

namespace ecrituresDuProgramme {

// A write of the program to a table of its bases: the table (d<n> for a slide's), the verb, and where these
// tests meet it with rules of the base, or why none does.
struct Ecriture {
    // Compared through cle(), which lowers the case and folds the slides' tables into d<n>;
    // "fctavancees" here therefore meets the "fctAvancees" of a test row, and a new slide needs no
    // row of its own.
    const char* table;
    // One of "insert", "update" or "delete", in lower case: cle() keeps the verb as it stands, so
    // another spelling would match nothing found in the sources and nothing in the tests' rows.
    const char* verbe;
    // Read by a test as well as by people: the word "Every:" with its colon must stand here
    // exactly when the long list of refused writes below holds this table and verb. The other
    // words before a colon are not compared with anything here.
    const char* rangee;
};

// Every : ReglesBase.EveryWriteOfTheUser... (a trigger that aborts, one that ignores); Each : ReglesBase.EachRule...;
// Rewrites : ReglesBase.ARowARuleRewrites... and ReglesBase.TheChartMediaAndFunctionPages... (a trigger that
// rewrites, one that takes the row away); MLA : MLAEcriture.AWriteTheBaseRefuses...; SaveAs :
// SaveAsTest.ARuleOfTheBase...; MusicXML : ImportMusicXMLProjet.AScoreShows...; Close :
// WinGenCycle.TheClosesWrites... and ReglesBaseSousX (told once, the close carried out); Opening :
// ReglagesFenetreTest.AnOlderPasswordWhoseHash... (told, the project opened); Import :
// Importations.ARuleOfTheBaseRefusingASlide...; none : no row yet, and why.
const char* const kCreation = "none: rows of a base the program has just made or is bringing up to date, before any rule of a user";
// Shared by the rows that have the same reason. It must not contain "Every:", or the cross-check
// at the end of the refusals test would expect a write of those tables in its list.
const char* const kPreferences = "none: the program's own base of preferences, or its list of set classes, not a project's";
// Holds one row for a pair, compared after cle(): a second row for the same table and verb fails
// the last test, as does a row the sources no longer bear out or a write of the sources without
// its row. Adding a write to the program thus means adding a row here.
const Ecriture kEcritures[] = {
    {"calques", "delete", "Every: a layer removed in the layers window"},
    {"calques", "insert", "Every: a layer added in the layers window (one transaction with its renames and removals)"},
    {"calques", "update", "Every: a layer hidden on the display page, a layer renamed in the layers window; Rewrites: the renamed layer's name"},
    {"attente", "delete", "none: the global library's note of a change to both libraries, taken away once both are whole (a base refusing it leaves the note for the next start)"},
    {"attente", "insert", "none: the global library's note of a change to both libraries, written in the transaction of the global writes of an annotation added to the library or a category renamed or deleted, whose refusal it shares"},
    {"categorie", "delete", "Every: a category deleted, an empty category removed"},
    {"categorie", "insert", "Every: a category added"},
    {"categorie", "update", "Every: a category renamed"},
    {"copie", "delete", "Every: the copy's earlier row cleared, in one transaction with its insert"},
    {"copie", "insert", "Every: a copy"},
    {"copie", "update", "Every: the copied row numbered, in one transaction with its insert; Rewrites: pasted as the buffer holds it"},
    {"couleurs", "insert", kPreferences},
    {"couleurs", "update", kPreferences},
    {"curseur", "delete", "Every: a cursor deleted"},
    {"curseur", "insert", "Every: Ctrl+U's cursor; Rewrites: taken away; MLA: a cursor taken away"},
    {"curseur", "update", "Every: a cursor's left typed in its page; MLA: a cursor placed"},
    {"d<n>", "delete", "Every: an annotation cut"},
    {"d<n>", "insert", "Every: a rectangle dropped, a paste; Rewrites: taken away; MLA: an annotation refused, taken away"},
    {"d<n>", "update", "Every: moved by the mouse and the arrow, resized, its left typed; Rewrites: a move, a typed left"},
    {"diapositives", "delete", "Every: a slide cut"},
    {"diapositives", "insert", "Every: Ctrl+D's new slide; Rewrites: taken away"},
    {"diapositives", "update", "Every: the slide's name typed; Rewrites: a name in capitals"},
    {"espace", "delete", "Each: a trigger keeping the motion paths, an annotation cut"},
    {"espace", "insert", "Each: a RAISE(FAIL) on the dropped rectangle's motion path"},
    {"espace", "update", "Every: a motion path's key dragged in its window"},
    {"fctavancees", "insert", kCreation},
    {"fctavancees", "update", "Every: the advanced display of the sets; Rewrites: the same"},
    {"fctvisible", "insert", kCreation},
    {"fctvisible", "update", "Every: a function kind hidden on the display page"},
    {"fichiers", "delete", kPreferences},
    {"fichiers", "insert", "Every: the project recorded in the global library with its first entry (a picture's, its file copied after)"},
    {"fonctionglobale", "insert", kCreation},
    {"fonctionglobale", "update", "Every: a function style's text colour; Rewrites: the same"},
    {"fonctions", "delete", "Every: a function deleted (its annotation's link cleared too), an annotation cut with its function"},
    {"fonctions", "insert", "Every: a function"},
    {"fonctions", "update", "Every: a function's left typed in its page; Rewrites: its left, its own text colour"},
    {"forte", "delete", kPreferences},
    {"forte", "insert", kPreferences},
    {"graphiques", "insert", kCreation},
    {"graphiques", "update", "Every: the chart's transparency; Rewrites: the same, the chart's advanced filter"},
    {"guides", "delete", "Every: the guides removed (one kept of two too)"},
    {"guides", "insert", "Every: a guide"},
    {"images", "delete", "Every: a picture removed on the project's pictures page, a picture annotation cut"},
    {"images", "insert", "Every: a picture annotation added from a file, the picture of a library imported from another project; Rewrites: its name on the pictures page; Import: a picture's row dropped"},
    {"info", "delete", "SaveAs: the stopped import's notice kept by a rule"},
    {"info", "insert", "Every: a setting of the time line's display whose row the project lacked; Rewrites: the same, written otherwise or taken away"},
    {"info", "update", "Every: the ids counted of a marker, a layer, a guide, a rectangle, a mask's picture, a paste (a mask's picture from the library), a report, a library entry and an import of a library, a setting of the time line's display, the selection's play; Rewrites: a setting of the plan's, the interpolation's and the time line's display written otherwise or taken away; MLA: a cursor's counter; SaveAs: the movie's row; MusicXML: the score's row; Close: the date of the close; Opening: the lock's password hashed; Import: a picture's number counted"},
    {"library", "delete", "Every: a category deleted with its entries, an entry thrown away"},
    {"library", "insert", "Every: an annotation added to the library, in the project's and the global one (either commit failing), a library imported from another project; Rewrites: in both"},
    {"library", "update", "Every: a category renamed or removed, an entry dropped on a category"},
    {"marqueurs", "delete", "Every: a marker deleted"},
    {"marqueurs", "insert", "Every: a marker; Rewrites: taken away"},
    {"marqueurs", "update", "Every: a marker's name typed in its page; SaveAs: a marker's linked file"},
    {"multimedia", "delete", "Every: a media item deleted"},
    {"multimedia", "insert", "Every: a media item added; Rewrites: taken away, no id left"},
    {"multimedia", "update", "Every: a media item's title typed in its page; Rewrites: the same"},
    {"ouverts", "insert", kPreferences},
    {"postit", "delete", "Every: a post-it deleted"},
    {"postit", "insert", "Every: a post-it; Rewrites: taken away"},
    {"postit", "update", "Every: a post-it's text typed"},
    {"pref", "insert", kPreferences},
    {"pref", "update", "Every: a category's id counted"},
    {"rapports", "delete", "Every: a report deleted"},
    {"rapports", "insert", "Every: a report added"},
    {"sonaliste", "insert", kCreation},
    {"sonaliste", "update", "Every: the sonogram's settings"},
    {"supprimage", "delete", "Close: the pictures removed at the close, forgotten once removed"},
    {"supprimage", "insert", "Every: a picture removed on the project's pictures page, a picture annotation cut"},
};

// The (table, verb) of every write the program's sources make: SQL text (in any string of them), a record
// inserted, a column written through the inspector's road, a row of a select written back by a record set.
// The key of a table and a verb as the table above writes them.
std::pair<QString, QString> cle(const char* table, const char* verbe)
{
    // Matches a slide's table by its number or by the placeholder of a format string: "d12" and
    // "d%1" both become d<n>, while "diapositives" does not match, a letter following its d.
    static const QRegularExpression diapo(QStringLiteral("^d(\\d+|%\\d)$"));
    // SQLite takes table names in any case and the program writes them in several, so the case is
    // dropped before the comparison: "sonaListe" and "sonaliste" give one key.
    QString t = QString::fromLatin1(table).toLower();
    if (diapo.match(t).hasMatch()) t = QStringLiteral("d<n>");
    return {t, QString::fromLatin1(verbe)};
}

// Reads the program's sources as text, line by line, and returns for each pair the files that
// write it. Nothing is parsed as C++: the patterns below look for SQL in string literals and for
// the calls that write without SQL text, so a new kind of writing call needs a pattern of its own
// to be seen.
std::map<std::pair<QString, QString>, QStringList> lues()
{
    namespace fs = std::filesystem;
    // Captures what stands between two double quotes, an escaped quote inside being part of the
    // text. As lines are taken one at a time and literals one by one, a verb and its table are
    // paired when they stand in the same literal.
    static const QRegularExpression chaine(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    // Captures the verb and the table. It accepts "insert or replace into", a main. or temp.
    // prefix, which it leaves out of the name, and a quoted name. A name may hold a percent sign
    // so that "d%1" is read whole and cle() can recognise a slide's table.
    static const QRegularExpression ecriture(
        QStringLiteral(R"re(\b(insert(?:\s+or\s+\w+)?\s+into|update|delete\s+from)\s+(?:(?:main|temp)\.)?\\?"?([A-Za-z_%][A-Za-z_0-9%]*))re"),
        QRegularExpression::CaseInsensitiveOption);
    // Finds the table a select reads, the first one after its "from". It serves the writes made by
    // changing a row of a record set, where the SQL text names the table in a select and no update
    // appears.
    static const QRegularExpression choix(QStringLiteral(R"re(\bselect\s.*?\sfrom\s+\\?"?([A-Za-z_%][A-Za-z_0-9%]*))re"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The table name is the first argument, given as a bare literal or wrapped in QStringLiteral(
    // or S(; a table passed as a variable is not matched by this pattern.
    static const QRegularExpression enregistrement(QStringLiteral(R"re(InsertRecord\(\s*(?:QStringLiteral\(|S\()?"(\w+)")re"));
    // These calls name their table in their first argument and count as updates, whatever column
    // follows. The match asks for a literal right after the parenthesis.
    static const QRegularExpression colonne(QStringLiteral(R"re(\b(?:ecrireColonne|colonne|ecrireCase)\("(\w+)")re"));
    // A row deleted by the helper of the objects of the time line, its table named by the caller.
    static const QRegularExpression effacee(QStringLiteral(R"re(\beffacerLigne\([^,]+,\s*"(\w+)")re"));
    // A call without arguments, through a pointer or an object: the sign that a record set is
    // written back. Which table it writes is then sought in the selects near it.
    static const QRegularExpression miseAJour(QStringLiteral(R"re((->|\.)Update\(\))re"));
    // A select kept as a constant of its file, for the road's call further on.
    static const QRegularExpression constante(QStringLiteral(R"re(constexpr const char\* k\w+ = ")re"));
    std::map<std::pair<QString, QString>, QStringList> paires;
    // Files one write under its key with the source it came from, each source once. Both the SQL
    // patterns and the call patterns end here, so the exclusions below hold for all of them.
    const auto noter = [&paires](const QString& table, const char* verbe, const QString& ou) {
        const std::pair<QString, QString> k = cle(table.toLatin1().constData(), verbe);
        // Not tables: a name that begins with a placeholder is known only when the program runs,
        // and "of", "on" and "set" are what follows the word "update" in a trigger or a foreign
        // key. For instance "after update of nom" would otherwise record a table called "of".
        if (k.first.startsWith(QLatin1Char('%')) || k.first == "of" || k.first == "on" || k.first == "set") return;
        QStringList& l = paires[k];
        if (!l.contains(ou)) l << ou;
    };
    const fs::path src = orvtest::sourceDir() / "src";
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        // Headers are passed over, so SQL text placed in one would not be found by this scan.
        if (e.path().extension() != ".cpp") continue;
        const QString ou = QString::fromStdString(fs::relative(e.path(), src).generic_string());
        if (ou.startsWith(QLatin1String("framework/"))) continue;  // the writers' own machinery names no table
        QFile f(QString::fromStdString(e.path().string()));
        // A source that cannot be opened is skipped without a word; the test that uses the result
        // guards against a tree that was not read by asking for more than 30 pairs.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Says whether the file writes rows back at all. Without it, a constant select in a file
        // that merely reads would be counted as an update further down. The lambda captures
        // nothing, miseAJour being static.
        const bool ecritDesLignes = std::any_of(lignes.begin(), lignes.end(), [](const QString& l) {
            return l.contains(QLatin1String("ecrireLigne(")) || miseAJour.match(l).hasMatch();
        });
        for (int i = 0; i < lignes.size(); ++i) {
            for (auto c = chaine.globalMatch(lignes[i]); c.hasNext();) {
                const QString texte = c.next().captured(1);
                for (auto m = ecriture.globalMatch(texte); m.hasNext();) {
                    const auto w = m.next();
                    // Keeps the first word, since the capture may be "insert or replace into" or
                    // "delete from": these give "insert" and "delete".
                    const QString v = w.captured(1).section(QLatin1Char(' '), 0, 0).toLower();
                    // Turned into literals again because noter() takes a C string; v is a
                    // temporary QString.
                    noter(w.captured(2), v == "insert" ? "insert" : v == "update" ? "update" : "delete", ou);
                }
            }
            if (const auto m = enregistrement.match(lignes[i]); m.hasMatch()) noter(m.captured(1), "insert", ou);
            // A select kept as a constant may stand far above the call that uses it, beyond the 25
            // lines looked at below, so its table is taken as updated as soon as the file writes
            // rows back somewhere.
            if (ecritDesLignes && constante.match(lignes[i]).hasMatch())
                for (auto c = chaine.globalMatch(lignes[i]); c.hasNext();)
                    for (auto m = choix.globalMatch(c.next().captured(1)); m.hasNext();) noter(m.next().captured(1), "update", ou);
            for (auto m = colonne.globalMatch(lignes[i]); m.hasNext();) noter(m.next().captured(1), "update", ou);
            for (auto m = effacee.globalMatch(lignes[i]); m.hasNext();) noter(m.next().captured(1), "delete", ou);
            // A record set written back: the select it came from, a few lines above (or just below the road's
            // call that takes it).
            const bool route = lignes[i].contains(QLatin1String("ecrireLigne("));
            if (!route && !miseAJour.match(lignes[i]).hasMatch()) continue;
            // The window runs from 25 lines above to the call itself, or two lines below it for
            // ecrireLigne(, whose select may be an argument on a following line. At index 40 it
            // reads 15 to 40, or 15 to 42; at index 10 it starts at 0, and it stops at the last
            // line. Selects met there that belong to another statement are counted too.
            for (int j = std::max(0, i - 25); j <= std::min(int(lignes.size()) - 1, route ? i + 2 : i); ++j)
                for (auto c = chaine.globalMatch(lignes[j]); c.hasNext();)
                    for (auto m = choix.globalMatch(c.next().captured(1)); m.hasNext();)
                        noter(m.next().captured(1), "update", ou);
        }
    }
    return paires;
}

}  // namespace ecrituresDuProgramme

// Builds a small project, then lets a test set a rule in the base, make a write and compare.
// dehors() and reconstruire() set the rules from a second connection, etat() pictures the bases,
// the model and the files before and after, and verifierBase() checks that tables, slides and
// motion paths still agree once the rule is gone.
class ReglesBase : public orvtest::BibliothequeTest {
protected:
    // A function, linked from annotation 12.
    void fonctionLiee()
    {
        // A function left by an earlier round is used again. The cases that call this run twice,
        // once refused and once dropped, and the function survives both because neither write may
        // succeed.
        if (dict::fonctionListe.empty()) {
            fonctions::ValeursFonction v;
            v.type = 1;
            v.fonction = 2;
            v.valeurA = QStringLiteral("I");
            v.x = 40;
            v.y = 300;
            ASSERT_GT(fonctions::AddFonction(v), 0);
        }
        // The link is written in the row behind the model's back; the reload that follows is what
        // makes the model know it.
        executer(QStringLiteral("update d1 set fonction=%1 where id=12").arg(dict::fonctionListe.front()));
        recharger();
    }
    // Entry 8 of the global library, of kind `type`, alone under that id.
    void entreeSeule(const char* type)
    {
        // Removed first so that a second round starts from the same single entry, whatever kind
        // the round before gave it.
        gexec("delete from library where id=8");
        entree(8, QString::fromLatin1(type), 40, 30);
    }
    // A text field of the main window by its name.
    static fw::EditField& champNomme(WinGen& w, const char* nom)
    {
        auto* champ = dynamic_cast<fw::EditField*>(w.control(QString::fromLatin1(nom)));
        EXPECT_TRUE(champ) << nom;
        return *champ;
    }
    void SetUp() override
    {
        // The parent's project must exist before the sound, the slides and the annotations are put
        // in it.
        BibliothequeTest::SetUp();
        // An ASSERT in a helper leaves that helper alone. The macro carries the failure up to
        // here, so that SetUp does not go on with half a project.
        ASSERT_NO_FATAL_FAILURE(son(100.0));
        // Slide 1 from 0 with annotation 11 from 2 to 60 (a slide added at 20 cuts it) and 12 from 30 to 40 (it
        // moves to that slide); slide 2 from 70 with annotation 21.
        ASSERT_NO_FATAL_FAILURE(diapo(2, 70.0));
        ASSERT_NO_FATAL_FAILURE(annotation(1, 11, 2.0, 60.0));
        ASSERT_NO_FATAL_FAILURE(annotation(1, 12, 30.0, 40.0));
        ASSERT_NO_FATAL_FAILURE(annotation(2, 21, 0.0, 5.0));
        // Raised to 21 to go with the annotation ids written just above by hand, the highest of
        // which is 21.
        executer("update info set valeur='21' where id=21");
        // The rows above were put straight into the base; from here on the model holds the same,
        // which the comparisons of etat() rest on.
        recharger();
    }

    void placer(double t) { app().m->Time(t); }
    // A still picture to make a media item of.
    QString photo()
    {
        // The path is the same at each call and the picture is written over, so a case may ask for
        // it as often as it likes.
        const QString chemin = QString::fromStdString((scratch() / "photo.png").string());
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_TRUE(image.save(chemin));
        return chemin;
    }
    // Post-it 7 on slide 1, read into the model.
    void postIt()
    {
        // The delete makes the helper repeatable: it gives the same row 7 whether or not the round
        // before left one.
        executer("delete from postit where id=7; insert into postit (id,diapo,x,y,texte,sona,date) values "
                 "(7,1,20,20,'note','false',0)");
        recharger();
    }
    // Picture 5 of the project, used by no slide, in its file and its row.
    void imageProjet()
    {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The format is named because Qt would otherwise choose it from the suffix, and .pct is
        // not one that says PNG.
        ASSERT_TRUE(image.save(QString::fromStdString((paquet / "IMAGES" / "5.pct").string()), "PNG"));
        // The row and the file carry the same number, 5: the file IMAGES/5.pct belongs to the row
        // of id 5, and the tests on removing a picture need both.
        executer("delete from images where id=5; insert into images (id,nom,largeur,hauteur,fond) values "
                 "(5,'bleue',16,12,'true')");
        recharger();
    }
    // Another project whose library holds a rectangle, a picture (its file IMAGES/12.pct) and an oval, in that
    // order: an import stores the picture between the two.
    std::filesystem::path autreProjet()
    {
        const std::filesystem::path autre = scratch() / "Autre.orvalune";
        // Made once in a test's scratch folder and then returned as it is. The list of writes
        // below calls this several times while it is built, and creating the base a second time
        // over the first would not give a new one.
        if (std::filesystem::exists(autre / "base")) return autre;
        // Creates the project's folder and IMAGES inside it together; the base file made next
        // needs the folder.
        std::filesystem::create_directories(autre / "IMAGES");
        fw::Database b(autre / "base");
        EXPECT_TRUE(b.CreateDatabaseFile());
        EXPECT_TRUE(projet::creerTables(b));
        EXPECT_TRUE(b.SQLExecute("insert into library (id,nom,type,w,h,image,texte,categorie) values "
                                 "(1,'r','rectangle',10,10,0,'',0), (2,'i','image',8,6,12,'',0), (3,'o','oval',10,10,0,'',0)"));
        // Committed and closed before the path is handed out, so the import opens a finished base
        // that no connection of the test still holds.
        EXPECT_TRUE(b.Commit());
        b.Close();
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(orvtest::q(autre / "IMAGES" / "12.pct"), "PNG"));
        return autre;
    }
    // Its row chosen on the project's pictures page and the page's remove button pressed.
    static void retirerImageProjet(WinGen& w)
    {
        // The list is filled again first, because the row of picture 5 was put in the base
        // directly and the page may still show what it read earlier. The row is then found by the
        // id in column 1, not by its place.
        gen::listeImageDeFond();
        auto* liste = dynamic_cast<fw::ListBox*>(w.control(QStringLiteral("ListBox3")));
        ASSERT_TRUE(liste);
        for (int r = 0; r < liste->ListCount(); ++r)
            if (liste->Cell(r, 1) == "5") liste->setListIndex(r);
        // Stops here when picture 5 is not in the list, rather than pressing the button with no
        // row chosen and blaming the write for the result.
        ASSERT_GE(liste->ListIndex(), 0);
        pagesTemps::AddRemoveButtons3_Remove(w);
    }
    // Annotation `id`'s motion path of one key at (175, 175), read into the model.
    void trajet(int id)
    {
        // QString::arg replaces each occurrence of %1, so the single argument serves both the
        // delete and the insert. The earlier row goes first, which lets the helper run before each
        // round.
        executer(QStringLiteral("delete from espace where id=%1; insert into espace (id,tableau) values "
                                "(%1,'175;175;0;true')").arg(id));
        recharger();
    }
    // That key dragged by the mouse to (120, 80) in the motion path window, opened by its command on the
    // annotation selected, then closed.
    void glisserCle(WinGen& w, int id)
    {
        w.annoSelect = id;
        app()._mOutilEspace_Action();
        WinEspace& e = WinEspace::instance();
        // Pressed at (177, 173), two pixels off the key's place at (175, 175) on each axis: near
        // enough to take the key, as a hand would. A move on the way and one to the end make it a
        // drag and not a jump, and the release stands where the last move was.
        orvtest::sendMouse(e.cEspace.widget(), QEvent::MouseButtonPress, 177, 173);
        orvtest::sendMouse(e.cEspace.widget(), QEvent::MouseMove, 150, 130);
        orvtest::sendMouse(e.cEspace.widget(), QEvent::MouseMove, 120, 80);
        orvtest::sendMouse(e.cEspace.widget(), QEvent::MouseButtonRelease, 120, 80);
        // Closed here so that the next round opens the window afresh on what the base then holds.
        e.Close();
    }
    // SQL run on the package's base by a connection of its own, as another program would.
    void dehors(const QString& sql)
    {
        // An open transaction of the program's own connection would keep the base locked against
        // the second one, so it is committed before. The consequence for callers: whatever the
        // test had pending is made permanent by this call.
        if (db().InTransaction()) { ASSERT_TRUE(db().Commit()); }
        fw::Database autre(db().DatabaseFile);
        ASSERT_TRUE(autre.Connect());
        // Several statements may stand in one text, separated by semicolons; the message of the
        // base is shown when one fails, since a rule that was not set would make the case after it
        // meaningless.
        ASSERT_TRUE(autre.SQLExecute(sql)) << autre.ErrorMessage().toStdString();
        ASSERT_TRUE(autre.Commit());
        autre.Close();
    }
    // A table made again from `sql`, its rows kept.
    void reconstruire(const QString& table, const QString& sql)
    {
        // The old table steps aside under another name, so that `sql` can create the new one under
        // the true name, then its rows are copied and it goes. The copy takes the columns in their
        // order, so `sql` must keep them all and in place, and the rows already there must satisfy
        // the new rule or the copy itself is refused.
        dehors("alter table " + table + " rename to " + table + "_avant; " + sql + "; insert into " + table +
               " select * from " + table + "_avant; drop table " + table + "_avant");
    }

    // What the base and the model hold: every row of the project's tables and the tables there are; the model's
    // slides and annotations, the undo history's place.
    QStringList etat()
    {
        // The result is a list of plain lines, compared whole: two states are equal when no row,
        // table, model entry or file differs. When a comparison fails, the line that differs says
        // which table or which part it is.
        QStringList l;
        auto tables = db().SQLSelect("select name from sqlite_master where type='table' order by name");
        QStringList noms;
        for (; tables && !tables->EOF_(); tables->MoveNext()) noms << tables->IdxField(1).StringValue();
        tables.reset();
        // The names come first as a line of their own, so a table left behind by a refused write
        // is seen even when it holds no row.
        l << noms.join(' ');
        for (const QString& t : noms) {
            // Ordered by rowid so that two readings of the same base give the same lines; the
            // quotes let any table name through.
            auto rs = db().SQLSelect("select * from \"" + t + "\" order by rowid");
            for (; rs && !rs->EOF_(); rs->MoveNext()) {
                QStringList ligne{t};
                // Fields are counted from 1 here, hence the bounds.
                for (int i = 1; i <= rs->FieldCount(); ++i) ligne << rs->IdxField(i).StringValue();
                l << ligne.join('|');
            }
        }
        QStringList modele;
        for (int d : dict::diapoListe) modele << "d" + QString::number(d);
        for (int a : dict::annoListe) {
            // An id in the list without its record is written as "?", so that a model half undone,
            // the list kept and the record gone, does not pass for the one before. Field 4 is the
            // left, which tests below compare with column x.
            const dict::Record* r = dict::aProprietes.find(a);
            modele << QString::number(a) + (r ? "@" + r->text(0) + ":" + r->text(8) + "-" + r->text(9) + ":" +
                                                    r->text(4) + "," + r->text(5) + "," + r->text(6) + "," + r->text(7)
                                              : "?");
        }
        for (int d : dict::diapoListe)
            if (const dict::Record* r = dict::dProprietes.find(d)) modele << "nom" + QString::number(d) + "=" + r->text(2);
        // Counts are enough for these kinds: their rows are already compared above, and a refused
        // insert or delete shows as one more or one less in the model.
        modele << "curseurs:" + QString::number(dict::curseurListe.size()) +
                      " marqueurs:" + QString::number(dict::marqueurListe.size()) +
                      " fonctions:" + QString::number(dict::fonctionListe.size()) +
                      " guides:" + QString::number(dict::listeGuide.size()) +
                      " post-its:" + QString::number(dict::noteListe.size()) +
                      " medias:" + QString::number(dict::multiListe.size());
        // Looks at a fixed range of ids, 1 to 9 for the layers and 1 to 40 for the motion paths
        // below. A test that relied on larger ones would need the range widened to have them
        // compared.
        for (int id = 1; id <= 9; ++id)
            if (dict::calquePropr.has(id)) modele << "calque:" + QString::number(id);
        for (int id = 1; id <= 40; ++id)
            if (dict::eProprietes.has(id)) modele << "espace:" + QString::number(id);
        // The number of undo steps: a refused write must not leave one, or undoing would take back
        // something that never happened.
        modele << "historique:" + QString::number(instantanes());
        l << modele.join(' ');
        // The global library's categories, entries, counter and projects, and its pictures' files.
        for (const char* t : {"categorie", "library", "pref", "fichiers"}) {
            // Read through the global library's own connection and marked "biblio.", because the
            // project has a table called library too and the two must not be taken for one
            // another.
            auto rs = glob().SQLSelect(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(t)));
            for (; rs && !rs->EOF_(); rs->MoveNext()) {
                QStringList ligne{QStringLiteral("biblio.") + QLatin1String(t)};
                for (int i = 1; i <= rs->FieldCount(); ++i) ligne << rs->IdxField(i).StringValue();
                l << ligne.join('|');
            }
        }
        // With an error code the iterator does not throw: a folder that is not there gives an
        // empty list, which is a state like another.
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(imgBiblio(), ec))
            l << QStringLiteral("img-biblio/") + QString::fromStdString(f.path().filename().string());
        // The project's picture files and the pictures the run holds for it.
        QStringList fichiers;
        for (const auto& f : std::filesystem::directory_iterator(paquet / "IMAGES", ec))
            fichiers << QStringLiteral("IMAGES/") + QString::fromStdString(f.path().filename().string());
        // The order in which a folder is listed is not specified, so the names are sorted before
        // they are compared.
        fichiers.sort();
        l << fichiers;
        QStringList images;
        for (int id : app().image.ids()) images << QString::number(id);
        // Sorted as text, "10" before "5"; the order itself has no meaning, it has merely to be
        // the same in both readings.
        images.sort();
        l << QStringLiteral("images:") + images.join(',');
        return l;
    }
    // The base whole: SQLite's check, every slide with its table and every slide table with its slide, no motion
    // path without its annotation.
    void verifierBase()
    {
        // SQLite answers the single word "ok" when it finds nothing wrong, and otherwise a text
        // for each problem.
        EXPECT_EQ(valeur("pragma integrity_check"), "ok");
        // Looks for a row of diapositives without its table: slide 3 needs a table named d3. This
        // is what a new slide undone by half would leave.
        EXPECT_EQ(valeur("select count(*) from diapositives where not exists (select 1 from sqlite_master where "
                         "type='table' and name='d'||diapositives.id)"),
                  "0");
        // The other way round: the table d3 gives "3", which must be the id of a slide. The digit
        // asked for after the d keeps diapositives out. A table set aside as d1_ailleurs would
        // give "1_ailleurs" and be counted, which is why the tests take their rule out before they
        // call this.
        EXPECT_EQ(valeur("select count(*) from sqlite_master where type='table' and name glob 'd[0-9]*' and "
                         "substr(name,2) not in (select cast(id as text) from diapositives)"),
                  "0");
        // The query is a union of one select for the sonogram and one for each slide's table, so
        // it reads the annotations wherever they are; beginning with the sonogram's keeps it valid
        // even without a slide.
        QStringList annotations{"select id from sonagramme"};
        auto rs = db().SQLSelect("select id from diapositives");
        for (; rs && !rs->EOF_(); rs->MoveNext()) annotations << "select id from d" + rs->IdxField(1).StringValue();
        rs.reset();
        // A motion path whose id is found in none of these tables has outlived its annotation, or
        // was written for one that was refused.
        EXPECT_EQ(valeur("select count(*) from espace where id not in (" + annotations.join(" union ") + ")"), "0");
    }
};

// Each case sets a rule, pictures the state, makes one write, and asks for one box with the right
// title and reason and for the same state after it. Then the rule goes and the base is checked. At
// the end the same writes are made without a rule, which shows that it was the rules that stopped
// them.
TEST_F(ReglesBase, EachRuleOfTheBaseIsToldAsItIsNamedAndTheWriteLeavesNothing)
{
    const QString retirer = tradErreurs::TrefusRegleRetirer();
    // The create statement as the base keeps it, so that the table can be rebuilt with a rule
    // added and later rebuilt as it was.
    const QString schema = valeur("select sql from sqlite_master where name='diapositives'");
    QString verifie = schema;
    // Put before the last parenthesis, where a table constraint belongs. The slides at 0 and 70
    // satisfy it, so the rebuilt table takes them back; a slide added at 20 falls between 10 and
    // 60 and is refused.
    verifie.insert(verifie.lastIndexOf(')'), ", constraint hors_milieu check (debut not between 10 and 60)");
    // The time is set inside the write because the loop goes back to 0 before each case. At 20 the
    // new slide falls within slide 1, which is therefore cut: its row, a new table and the rows of
    // d1 are all written.
    const auto nouvelleDiapo = [this] {
        placer(20.0);
        choisir("MdiapoAdd");
    };
    const auto deposerRectangle = [] { return creation::addrectangle(QStringLiteral("d1"), 300, 200); };
    const auto coller = [] { editionAnno::collerAnno(); };
    const auto couperDiapo = [] { objetsTemps::supprDiapo(2, true); };
    const auto couperAnno = [] { editionAnno::supprAnno(11, true); };
    struct Cas {
        const char* nom;
        // Run in this order: regle sets the rule, ecriture is what the user does, retrait undoes
        // regle. What retrait leaves is the start of the next case, so it must restore what regle
        // changed.
        std::function<void()> regle, ecriture, retrait;
        // The box must begin with titre, which says what was not done, and contain raison, which
        // says why.
        QString raison, titre;
        // A rule of the base the user is told to take out (not a limit, nor what the base lacks).
        bool aRetirer = true;
    };
    const Cas cas[] = {
        {"the base's page limit with room on the disk",
         [&] {
             // No free page left to take: the new slide's table needs one more.
             executer("vacuum");
             // The limit becomes the number of pages in use, so the first new page is refused
             // although the disk has room. SQLite keeps this limit by connection, which is why it
             // is set on the program's and not through dehors().
             executer("pragma max_page_count=" + valeur("pragma page_count"));
         }, nouvelleDiapo,
         [&] { executer("pragma max_page_count=1073741823"); }, tradErreurs::TbasePagesLimite(),
         tradErreurs::TdiapoNonAjoutee(), false},
        {"a slide id past the largest the program gives",
         [&] { dehors("insert into diapositives (id,nom,debut,zoom) values (9223372036854775807,'loin',90,50)"); },
         nouvelleDiapo, [&] { dehors("delete from diapositives where id=9223372036854775807"); },
         tradErreurs::TnumerosEpuises().arg("diapositives", "9223372036854775807", "2147483647"),
         tradErreurs::TdiapoNonAjoutee(), false},
        {"an annotation id past the largest the program gives, a rectangle dropped",
         [&] {
             // The id is the largest a 64-bit integer holds, far above the 2147483647 named in the
             // message. The next id, one more than the highest, cannot be given, and the expected
             // text names the table, the id found and the largest allowed.
             dehors("insert into d1 (id,nom,x,y,w,h,debut,fin,type,calque,visible,niveau) values "
                    "(9223372036854775807,'loin',10,10,40,40,80,90,'rectangle',1,'true',3)");
         },
         deposerRectangle, [&] { dehors("delete from d1 where id=9223372036854775807"); },
         tradErreurs::TnumerosEpuises().arg("d1", "9223372036854775807", "2147483647"),
         tradErreurs::TmodificationNonEnregistree(), false},
        {"an annotation id past the largest the program gives, a paste",
         [&] {
             // Copied before the rule is set: the paste alone is to meet it, and a copy made
             // afterwards could fail for a reason of its own.
             editionAnno::copieAnno(12);
             dehors("insert into d1 (id,nom,x,y,w,h,debut,fin,type,calque,visible,niveau) values "
                    "(9223372036854775807,'loin',10,10,40,40,80,90,'rectangle',1,'true',3)");
         },
         coller, [&] { dehors("delete from d1 where id=9223372036854775807"); },
         tradErreurs::TnumerosEpuises().arg("d1", "9223372036854775807", "2147483647"),
         tradErreurs::TmodificationNonEnregistree(), false},
        {"the slides' counter row gone", [&] { dehors("delete from info where id=1"); }, nouvelleDiapo,
         [&] { dehors("insert into info (id,valeur) values (1,'2')"); }, tradErreurs::TligneManquante().arg(1),
         tradErreurs::TdiapoNonAjoutee(), false},
        {"slide 1's table gone, a rectangle dropped on it", [&] { dehors("alter table d1 rename to d1_ailleurs"); },
         deposerRectangle, [&] { dehors("alter table d1_ailleurs rename to d1"); },
         tradErreurs::TtableManquante().arg("d1"), tradErreurs::TmodificationNonEnregistree(), false},
        {"slide 1's table gone, a paste on it",
         [&] {
             // The copy is taken while d1 still exists, since it reads the annotation there; the
             // paste then finds its target missing.
             editionAnno::copieAnno(12);
             dehors("alter table d1 rename to d1_ailleurs");
         },
         coller, [&] { dehors("alter table d1_ailleurs rename to d1"); }, tradErreurs::TtableManquante().arg("d1"),
         tradErreurs::TmodificationNonEnregistree(), false},
        {"the slides' table rebuilt with a named CHECK",
         [&] { reconstruire("diapositives", verifie); }, nouvelleDiapo, [&] { reconstruire("diapositives", schema); }, tradErreurs::TrefusVerification().arg("hors_milieu"),
         tradErreurs::TdiapoNonAjoutee()},
        {"a trigger on the cut slide's table, met after the new slide's row and table are made",
         [&] { dehors("create trigger fige before update on d1 begin select raise(abort, 'd1 figée'); end"); },
         nouvelleDiapo, [&] { dehors("drop trigger fige"); }, tradErreurs::TrefusDeclencheur().arg("d1 figée"),
         tradErreurs::TdiapoNonAjoutee()},
        {"a unique index on d1(calque), a rectangle dropped on slide 1",
         [&] {
             // The index could not be created while annotations 11 and 12 share a layer, so 12
             // goes to layer 2 first.
             dehors("update d1 set calque=2 where id=12; create unique index un_par_calque on d1(calque)");
             // The layer the dropped rectangle will take. It is the one annotation 11 is on, so
             // the insert breaks the unique index.
             app().dernierCalqueSelect = 1;
         },
         deposerRectangle, [&] { dehors("drop index un_par_calque; update d1 set calque=1 where id=12"); }, tradErreurs::TrefusUnicite().arg("d1.calque"),
         tradErreurs::TmodificationNonEnregistree()},
        {"a trigger's RAISE(FAIL) on the dropped rectangle's motion path",
         [&] { dehors("create trigger sans_trajet before insert on espace begin select raise(fail, 'pas de "
                      "trajet'); end"); },
         deposerRectangle, [&] { dehors("drop trigger sans_trajet"); },
         tradErreurs::TrefusDeclencheur().arg("pas de trajet"), tradErreurs::TmodificationNonEnregistree()},
        {"a trigger refusing a pasted row",
         [&] {
             // The copy goes to a buffer table, not to d1, but it is made first all the same so
             // that the state pictured afterwards already contains it.
             editionAnno::copieAnno(12);
             dehors("create trigger vide before insert on d1 begin select raise(abort, 'pas de collage'); end");
         },
         coller, [&] { dehors("drop trigger vide"); }, tradErreurs::TrefusDeclencheur().arg("pas de collage"),
         tradErreurs::TmodificationNonEnregistree()},
        {"a trigger keeping slide 2, met after its annotations are deleted",
         [&] { dehors("create trigger gardee before delete on diapositives begin select raise(abort, 'diapositive "
                      "gardée'); end"); },
         couperDiapo, [&] { dehors("drop trigger gardee"); },
         tradErreurs::TrefusDeclencheur().arg("diapositive gardée"), tradErreurs::TmodificationNonEnregistree()},
        {"a foreign key on the slides, with the foreign keys on",
         [&] {
             // A row pointing at slide 2, the one that is cut, from a table the program knows
             // nothing of.
             dehors("create table renvoi (diapo integer references diapositives(id)); insert into renvoi values (2)");
             executer("pragma foreign_keys=ON");
         },
         couperDiapo,
         [&] {
             executer("pragma foreign_keys=OFF");
             dehors("drop table renvoi");
         },
         tradErreurs::TrefusCleEtrangere(), tradErreurs::TmodificationNonEnregistree()},
        {"a trigger keeping the motion paths, an annotation cut",
         [&] { dehors("create trigger trajets before delete on espace begin select raise(abort, 'trajet gardé'); "
                      "end"); },
         couperAnno, [&] { dehors("drop trigger trajets"); }, tradErreurs::TrefusDeclencheur().arg("trajet gardé"),
         tradErreurs::TmodificationNonEnregistree()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(c.regle());
        // The rules may have changed rows or tables, so the model is read again before the state
        // is pictured; otherwise the change made by the rule would be taken for a trace of the
        // write.
        placer(0.0);
        recharger();
        const QStringList avant = etat();
        const std::size_t boites = fw::DialogService::history().size();
        // Queued before the write because the box is shown while the write is being refused, and
        // it needs its answer at that moment.
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        c.ecriture();
        // Runs what was posted to the event loop, so that a box or a redraw put off until later is
        // counted too.
        ASSERT_TRUE(orvtest::runPosted());
        ASSERT_EQ(fw::DialogService::history().size(), boites + 1) << "one box, nothing more";
        const QString texte = fw::DialogService::lastRecord()->text;
        EXPECT_TRUE(texte.startsWith(c.titre)) << texte.toStdString();
        EXPECT_TRUE(texte.contains(c.raison)) << texte.toStdString();
        // Compared both ways: the advice to take the rule out must be given for a trigger or a
        // constraint, and must be absent where there is nothing to take out, such as a page limit
        // or a missing table.
        EXPECT_EQ(texte.contains(retirer), c.aRetirer) << texte.toStdString();
        EXPECT_FALSE(texte.contains(tradErreurs::TdisquePlein()) || texte.contains(tradErreurs::TecritureImpossible()));
        // A transaction left open would let the next write of the user be committed together with
        // the remains of this one.
        EXPECT_FALSE(db().InTransaction());
        EXPECT_EQ(etat(), avant);
        // Before the check of the base: a slide's table still under its other name would look like
        // a slide without a table.
        ASSERT_NO_FATAL_FAILURE(c.retrait());
        ASSERT_NO_FATAL_FAILURE(verifierBase());
    }
    // Without the rules each write is made again, whole.
    placer(0.0);
    recharger();
    const std::size_t diapos = dict::diapoListe.size();
    nouvelleDiapo();
    EXPECT_EQ(dict::diapoListe.size(), diapos + 1);
    // The value returned is the new annotation's id, so more than 0 means it was made.
    EXPECT_GT(deposerRectangle(), 0);
    verifierBase();
}

// Every kind of write the user makes, each against a trigger of the table it writes that refuses it
// (RAISE(ABORT)) and one that drops it without a failure (RAISE(IGNORE)), and some against a CHECK, a NOT NULL
// column or a unique index: one box naming the rule (its message or name, or the trigger and the table), the
// base, the model and the undo history as they were, the pages showing what the base holds, and a reload finds
// the same.
TEST_F(ReglesBase, EveryWriteOfTheUserRefusedOrDroppedByTheBaseIsToldAndLeavesNothing)
{
    WinGen& w = g();
    w.Show();  // the keys are typed on it
    // Annotation 1, shown from the start of slide 1, for the mouse, the keys and the inspector.
    const int boite = anno("rectangle", 100, 100, 100, 50);
    // A press, moves and the release there, on the slide's canvas.
    const auto souris = [this](std::vector<QPoint> chemin) {
        // Returns the gesture instead of making it, for use in the list below. The path is held by
        // copy, as the vector passed to souris is gone when the gesture runs.
        return [this, chemin] {
            // The first point is pressed, the following ones are moves, and the release repeats
            // the last: the drag ends where the mouse already is.
            appuyer(chemin.front().x(), chemin.front().y());
            for (std::size_t k = 1; k < chemin.size(); ++k) glisser(chemin[k].x(), chemin[k].y());
            relacher(chemin.back().x(), chemin.back().y());
            ASSERT_TRUE(commitsFaits());
        };
    };
    const auto champAnno = [&w, boite](fw::EditField& champ, const char* texte) {
        return [&w, &champ, boite, texte] {
            // The annotation is selected and its page filled before the text is set, so that the
            // change of the field is written for this annotation and starts from its present
            // value.
            w.annoSelect = boite;
            w.AffproprAnnotations(boite);
            champ.setText(QString::fromUtf8(texte));
        };
    };
    struct Ecriture {
        // Also the key by which the rules further down find their write, so a name must stay
        // unique and be changed in both places.
        const char* nom;
        // With evenement it makes the trigger and the key in the table of writes. The message
        // expected for a dropped row quotes it, so its capitals must be those the program reports.
        const char* table;
        const char* evenement;
        // avant prepares the rows the write needs and runs before the rule exists, since the
        // trigger would refuse or drop them as well. ecriture runs under the rule.
        std::function<void()> avant, ecriture;
        QString titre = tradErreurs::TmodificationNonEnregistree();
        // The field that shows the written value, and the column the base holds it in.
        fw::EditField* champ = nullptr;
        // Run after the refusal; its result must be the text champ then shows. It is used when
        // champ is set, and the two are given together.
        const char* stocke = nullptr;
        // The table is the global library's.
        bool biblio = false;
        // The file the write asks for first, chosen in its dialog.
        std::filesystem::path fichier = {};
    };
    // Category 5 "Kyrie" of the global library, with entry 8 in it and a row of it in the project's library.
    const auto categorie = [this] {
        gexec("delete from categorie where id=5; insert into categorie (id,nom) values (5,'Kyrie')");
        entree(8, "rectangle", 40, 30, 5);
        // The project's row names the category by its text, the global one by its number, 5.
        // Renaming or deleting the category therefore has to write both bases, and cases below put
        // the rule on one or the other.
        executer("delete from library where id=8; insert into library (id,nom,type,categorie) values "
                 "(8,'e','rectangle','Kyrie')");
    };
    // The same text as the default title, given by name because the members are filled by
    // position: to reach biblio, the title, the field and the query must be written out first.
    const QString refusBiblio = tradErreurs::TmodificationNonEnregistree();
    const auto ajouterRapport = [] {
        // Used by two cases, one with the rule on the report's row and one on its counter; the
        // window is closed in both so that the next round opens it anew.
        WinRapports& r = WinRapports::instance();
        r.Show();
        r.EditField1.setText(QStringLiteral("Kyrie"));
        r.AddRemoveButtons1_Add();
        r.Close();
    };
    // Run twice each, against a trigger that aborts and one that ignores. The box spans 100 to 200
    // by 100 to 150: a press at (150, 120) is inside it and moves it, one at (199, 149) is at its
    // lower right corner and resizes it. Several cases make the same gesture with the rule on
    // another table, to refuse it at another of its writes.
    const std::vector<Ecriture> ecritures = {
        {"an annotation moved by the mouse", "d1", "update", nullptr, souris({{150, 120}, {160, 125}, {170, 130}})},
        {"an annotation resized by its corner", "d1", "update", nullptr, souris({{199, 149}, {220, 170}, {230, 180}})},
        {"Ctrl+D's new slide", "diapositives", "insert", nullptr, [this] { placer(20.0); choisir("MdiapoAdd"); },
         tradErreurs::TdiapoNonAjoutee()},
        {"a rectangle dropped", "d1", "insert", nullptr, [] { creation::addrectangle(QStringLiteral("d1"), 300, 200); }},
        {"a paste", "d1", "insert", [] { editionAnno::copieAnno(12); }, [] { editionAnno::collerAnno(); }},
        {"a copy", "copie", "insert", nullptr, [] { editionAnno::copieAnno(12); }},
        {"an annotation cut", "d1", "delete", nullptr, [] { editionAnno::supprAnno(11, true); }},
        {"a slide cut", "diapositives", "delete", nullptr, [] { objetsTemps::supprDiapo(2, true); }},
        {"an annotation moved by the arrow key", "d1", "update", nullptr,
         [&w, boite] {
             w.annoSelect = boite;
             // Press and release are both sent, as a keyboard does, so the write is made whichever
             // of the two completes the move.
             orvtest::cle(w.widget(), QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), false);
             orvtest::cle(w.widget(), QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), false);
         }},
        {"the annotation's left typed in the inspector", "d1", "update", nullptr,
         champAnno(w.inspecteur.EditField10, "130"), tradErreurs::TmodificationNonEnregistree(), &w.inspecteur.EditField10,
         "select x from d1 where id=1"},
        {"the slide's name typed in the inspector", "diapositives", "update", nullptr,
         [&w] {
             w.AffProprDiapo(1);
             w.inspecteur.EditField3.setText(QStringLiteral("Kyrie"));
         },
         tradErreurs::TmodificationNonEnregistree(), &w.inspecteur.EditField3, "select nom from diapositives where id=1"},
        {"Ctrl+U's cursor", "curseur", "insert", nullptr, [this] { choisir("mCurseurAdd"); }},
        {"a marker", "marqueurs", "insert", nullptr, [this] { choisir("MmarqueurAdd"); }},
        {"a marker's id counted", "info", "update", nullptr, [this] { choisir("MmarqueurAdd"); }},
        {"the sonogram's settings", "sonaListe", "update", nullptr,
         [] {
             WinSona& reglages = WinSona::instance();
             reglages.PushButton2.Action();
             // Closed if it is still open, so that the next round does not work on a window filled
             // earlier.
             if (WinSona::isOpen()) reglages.Close();
         }},
        {"a guide", "guides", "insert", nullptr, [] { editionAnno::addGuide(2, 100); }},
        {"a guide's id counted", "info", "update", nullptr, [] { editionAnno::addGuide(2, 100); }},
        {"a rectangle's id counted", "info", "update", nullptr,
         [] { creation::addrectangle(QStringLiteral("d1"), 300, 200); }},
        {"a mask's picture number counted", "info", "update", nullptr,
         [] { creation::addNote(QStringLiteral("d1"), 300, 200); }},
        {"a paste's id counted", "info", "update", [] { editionAnno::copieAnno(12); }, [] { editionAnno::collerAnno(); }},
        {"a paste from the library, its id counted", "info", "update", [this] { entreeSeule("rectangle"); },
         [] { biblio::collerLibrary(8, 50, 50); }},
        {"a mask pasted from the library, its picture's number counted", "info", "update",
         [this] { entreeSeule("note"); }, [] { biblio::collerLibrary(8, 50, 50); }},
        {"a report's id counted", "info", "update", nullptr, ajouterRapport},
        {"a post-it", "postit", "insert", nullptr, [] { medias::addPostIt(50, 50); }},
        {"a media item added", "multimedia", "insert", nullptr, [this] { medias::ajouterMedia(photo(), 1, 5, 5, -1.0); }},
        {"a cursor deleted", "curseur", "delete",
         [this] {
             executer("delete from curseur where id=7; insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,visible) "
                      "values (7,1,50,50,58,150,8,100,'true')");
             recharger();
         },
         [] { objetsTemps::supprCurseur(7, true); }},
        {"a marker deleted", "marqueurs", "delete",
         [this] {
             executer("delete from marqueurs where id=7; insert into marqueurs (id,nom,date,type,visible) values "
                      "(7,'m',1,1,'true')");
             recharger();
         },
         [] { objetsTemps::supprMarqueur(7, true); }},
        {"a post-it deleted", "postit", "delete", [this] { postIt(); }, [] { editionAnno::supprPostit(7, true); }},
        {"a media item deleted", "multimedia", "delete",
         [this] {
             executer("delete from multimedia where id=7; insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,"
                      "diapo,titre,calque,titreVisible,taille) values (7,5,5,0,'&h808080',1,'m.png',30,30,1,'m',1,"
                      "'false',30)");
             recharger();
         },
         [] { medias::SupprMultimedia(7, true); }},
        {"a post-it's text typed", "postit", "update", [this] { postIt(); },
         [&w] {
             // The window shows the post-it selected here, so the selection comes before it is
             // opened.
             w.postitSelect[0] = 7;
             WinPostIt::afficher();
             WinPostIt::instance().EditField1.setText(QStringLiteral("Kyrie"));
         },
         tradErreurs::TmodificationNonEnregistree(), &WinPostIt::instance().EditField1,
         "select texte from postit where id=7"},
        {"the guides removed", "guides", "delete",
         [this] {
             // Two guides, with the ids 1 and 2: a rule further down keeps the second one, to show
             // that the first does not go alone.
             executer("delete from guides; insert into guides (id,sens,position,sona) values (1,2,100,'false'), "
                      "(2,1,50,'false')");
             recharger();
         },
         [] { editionAnno::supprGuides(); }},
        {"a layer removed in the layers window", "calques", "delete",
         [this] {
             // The layer to remove is in use by annotation 12, so the window's OK has an
             // annotation to look after besides the layer's own row.
             executer("delete from calques where id=2; insert into calques (id,nom,visible) values (2,'analyse','true'); "
                      "update d1 set calque=2 where id=12");
             recharger();
         },
         [this] {
             choisir("mCalques");
             WinCalque& c = WinCalque::instance();
             // Column 1 holds the layer's id and column 4 the mark for removal. Nothing is written
             // by the mark; the button after the loop applies the list.
             for (int r = 0; r < c.ListBox1.ListCount(); ++r)
                 if (c.ListBox1.Cell(r, 1) == "2") c.ListBox1.setCell(r, 4, QString::fromLatin1(WinCalque::kSuppression));
             c.PushButton1.Push();
         }},
        {"a category added", "categorie", "insert", nullptr, [] { biblio::ajouterCategorie(QStringLiteral("Gloria")); },
         refusBiblio, nullptr, nullptr, true},
        {"a category's id counted", "pref", "update", nullptr, [] { biblio::ajouterCategorie(QStringLiteral("Gloria")); },
         refusBiblio, nullptr, nullptr, true},
        {"a category renamed", "categorie", "update", categorie,
         [] { biblio::renommerCategorie(5, QStringLiteral("Gloria")); }, refusBiblio, nullptr, nullptr, true},
        {"a category renamed, its project rows", "library", "update", categorie,
         [] { biblio::renommerCategorie(5, QStringLiteral("Gloria")); }},
        {"a category removed, its entries kept", "library", "update", categorie,
         [] { biblio::supprimerCategorie(5, false, 0); }, refusBiblio, nullptr, nullptr, true},
        {"a category deleted with its entries", "categorie", "delete", categorie,
         [] { biblio::supprimerCategorie(5, true, 0); }, refusBiblio, nullptr, nullptr, true},
        {"a category deleted, its entries", "library", "delete", categorie,
         [] { biblio::supprimerCategorie(5, true, 0); }, refusBiblio, nullptr, nullptr, true},
        {"a category deleted, its project rows", "library", "delete", categorie,
         [] { biblio::supprimerCategorie(5, true, 0); }},
        {"an empty category removed", "categorie", "delete",
         [this] { gexec("delete from categorie where id=6; insert into categorie (id,nom) values (6,'Sanctus')"); },
         [&w] {
             w.categorieSelect = 6;
             biblio::retirerCategorie();
         },
         refusBiblio, nullptr, nullptr, true},
        {"a library entry dropped on a category", "library", "update", categorie,
         [&w] {
             w.categorieDrag = 0;
             fw::DragItem entree;
             // The drop finds the entry by its id, carried as raw data of the kind "anno"; 8 is
             // the entry made by the preparation.
             entree.setRawData(QStringLiteral("anno"), "8");
             biblio::depot(biblio::vuePrincipale(), entree);
         },
         refusBiblio, nullptr, nullptr, true},
        {"a library entry thrown away", "library", "delete", categorie, [] { biblio::supprimerEntree(8, false); },
         refusBiblio, nullptr, nullptr, true},
        {"a marker's name typed in its page", "marqueurs", "update",
         [this] {
             executer("delete from marqueurs where id=7; insert into marqueurs (id,nom,date,type,visible) values "
                      "(7,'m',1,1,'true')");
             recharger();
         },
         [&w] {
             w.AffProprMarqueurs(7);
             champNomme(w, "EditField5").setText(QStringLiteral("Kyrie"));
         },
         tradErreurs::TmodificationNonEnregistree(), &champNomme(w, "EditField5"), "select nom from marqueurs where id=7"},
        {"a cursor's left typed in its page", "curseur", "update",
         [this] {
             executer("delete from curseur where id=7; insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,visible) "
                      "values (7,1,50,50,58,150,8,100,'true')");
             recharger();
         },
         [&w] {
             w.AffProprCurseur(7);
             champNomme(w, "EditField15").setText(QStringLiteral("130"));
         },
         tradErreurs::TmodificationNonEnregistree(), &champNomme(w, "EditField15"), "select x from curseur where id=7"},
        {"a media item's title typed in its page", "multimedia", "update",
         [this] {
             executer("delete from multimedia where id=7; insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,"
                      "diapo,titre,calque,titreVisible,taille) values (7,5,5,0,'&h808080',1,'m.png',30,30,1,'m',1,"
                      "'false',30)");
             recharger();
         },
         [&w] {
             w.multiSelect[0] = 7;
             w.AffProprMultimedia(7);
             w.inspecteur.EditField51.setText(QStringLiteral("Kyrie"));
         },
         tradErreurs::TmodificationNonEnregistree(), &w.inspecteur.EditField51, "select titre from multimedia where id=7"},
        {"the chart's transparency", "graphiques", "update", nullptr,
         [&w] {
             // The chart is chosen first, as the slider's value is written to the row of the chart
             // chosen. The handlers are called by hand after the controls are set.
             w.inspecteurPages.PopupMenu9.setListIndex(6);
             pageGraphiques::PopupMenu9_Change(w);
             w.inspecteurPages.SuperSlider14.value = 55;
             pageGraphiques::SuperSlider14_ValueChanged(w);
         }},
        {"a function's left typed in its page", "fonctions", "update",
         [] {
             // A function made by an earlier round is kept; a second one would serve nothing here.
             if (!dict::fonctionListe.empty()) return;
             fonctions::ValeursFonction v;
             v.type = 1;
             v.fonction = 2;
             v.valeurA = QStringLiteral("I");
             v.x = 40;
             v.y = 300;
             ASSERT_GT(fonctions::AddFonction(v), 0);
         },
         [&w] {
             w.AffproprFonctions(dict::fonctionListe.front(), true);
             w.inspecteurFonction.EditField19.setText(QStringLiteral("130"));
         }},
        {"the advanced display of the sets", "fctAvancees", "update", nullptr,
         [] {
             WinFctAvance& f = WinFctAvance::instance();
             f.Show();
             // Turned to the opposite of what it shows, so there is a change to write whatever the
             // base holds.
             f.CheckBox1.setValue(!f.CheckBox1.Value());
             f.PushButton1.Push();
         }},
        {"a function deleted", "fonctions", "delete", [this] { fonctionLiee(); },
         [] { fonctions::supprFonctions(dict::fonctionListe.front(), true); }},
        {"a function deleted, its annotation's link", "d1", "update", [this] { fonctionLiee(); },
         [] { fonctions::supprFonctions(dict::fonctionListe.front(), true); }},
        {"a report added", "rapports", "insert", nullptr, ajouterRapport},
        {"a report deleted", "rapports", "delete",
         [this] {
             executer("delete from rapports where id=7; insert into rapports (id,valeur,couleur) values (7,'r','&hFF0000')");
             recharger();
         },
         [] {
             // Opened afresh: its list is read as it opens.
             if (WinRapports::isOpen()) WinRapports::instance().Close();
             WinRapports& r = WinRapports::instance();
             r.Show();
             // Column 2 holds the report's id, and the row to remove is found by it.
             for (int k = 0; k < r.ListBox1.ListCount(); ++k)
                 if (r.ListBox1.Cell(k, 2) == "7") r.ListBox1.setListIndex(k);
             r.AddRemoveButtons1_Remove();
             r.Close();
         }},
        {"a function kind hidden on the display page", "fctVisible", "update", nullptr,
         [&w] {
             fw::ListBox& l = w.inspecteur.ListBox4;
             const bool avant = l.CellCheck(0, 0);
             // Setting the check and calling the action stand for a click. After a refusal the box
             // must be back to what it was, as the base still says so.
             l.setCellCheck(0, 0, !avant);
             l.CellAction(0, 0);
             EXPECT_EQ(l.CellCheck(0, 0), avant) << "the box shows the row";
         }},
        {"a layer hidden on the display page", "calques", "update", nullptr,
         [&w] {
             // Filled again to show the layers of the base before the first row is used.
             w.updateListeCalque();
             fw::ListBox& l = w.inspecteur.ListBox1;
             ASSERT_GT(l.ListCount(), 0);
             const bool avant = l.CellCheck(0, 0);
             l.setCellCheck(0, 0, !avant);
             l.CellAction(0, 0);
             EXPECT_EQ(l.CellCheck(0, 0), avant) << "the box shows the row";
         }},
        {"a setting of the time line's display", "info", "update", nullptr,
         [&w] {
             fw::CheckBox& c = w.inspecteur.CheckBox52;
             const bool avant = c.Value();
             // The write and its refusal both take place within this call, so the very next line
             // can expect the box to have gone back.
             c.setValue(!avant);
             EXPECT_EQ(c.Value(), avant) << "the box shows the row";
         }},
        {"the selection's play switched by its menu item", "info", "update", nullptr,
         [this] {
             const bool avant = app().debutFinActive;
             choisir("mExtrait");
             EXPECT_EQ(app().debutFinActive, avant) << "the setting as the row keeps it";
         }},
        {"a function style's text colour", "fonctionGlobale", "update",
         [this] {
             fonctionLiee();
             // Its style: the first of the project's.
             executer("update fonctions set idfonction=1");
             recharger();
         },
         [&w] {
             w.AffproprFonctions(dict::fonctionListe.front(), true);
             const QString avant = w.inspecteurFonction.SmartColorWell12.getColor().ToText();
             w.inspecteurFonction.SmartColorWell12.setColor(fw::Color(0, 255, 0));
             EXPECT_EQ(w.inspecteurFonction.SmartColorWell12.getColor().ToText(), avant) << "the well shows the row";
         }},
        {"a function", "fonctions", "insert", nullptr,
         [] {
             fonctions::ValeursFonction v;
             v.type = 1;
             v.fonction = 2;
             v.valeurA = QStringLiteral("I");
             v.x = 40;
             v.y = 300;
             fonctions::AddFonction(v);
         }},
        {"a layer added in the layers window", "calques", "insert",
         // Its number is counted as the row is added to the list, before the window's OK.
         [this] {
             // Adding the row to the list already writes the counter in info. It is done before
             // the rule is set, so the state pictured afterwards contains the counted number and
             // the OK alone is judged.
             choisir("mCalques");
             WinCalque::instance().AddRemoveButtons1_Add();
         },
         [] { WinCalque::instance().PushButton1.Push(); }},
        {"a layer's id counted as it is added to the layers window's list", "info", "update", nullptr,
         [this] {
             choisir("mCalques");
             WinCalque& c = WinCalque::instance();
             const int lignes = c.ListBox1.ListCount();
             c.AddRemoveButtons1_Add();
             // The number is refused before the row is added, so the list must be as long as it
             // was.
             EXPECT_EQ(c.ListBox1.ListCount(), lignes) << "no row added";
             // Leaves the window without applying its list, unlike PushButton1.
             c.PushButton2.Push();
         }},
        {"a layer renamed in the layers window", "calques", "update", nullptr,
         [this] {
             choisir("mCalques");
             WinCalque& c = WinCalque::instance();
             for (int r = 0; r < c.ListBox1.ListCount(); ++r)
                 if (c.ListBox1.Cell(r, 1) == "1") c.ListBox1.setCell(r, 2, QStringLiteral("Gloria"));
             c.PushButton1.Push();
         }},
        {"a motion path's key dragged in its window", "espace", "update", [this, boite] { trajet(boite); },
         [this, &w, boite] { glisserCle(w, boite); }, tradErreurs::TmiseAJourImpossible()},
        {"a picture removed on the project's pictures page", "images", "delete", [this] { imageProjet(); },
         [&w] { retirerImageProjet(w); }},
        {"a picture removed on the project's pictures page, noted for the close", "supprImage", "insert",
         [this] { imageProjet(); }, [&w] { retirerImageProjet(w); }},
        {"a picture annotation cut", "images", "delete",
         [this] {
             imageProjet();
             // Annotation 11 becomes a picture that uses image 5, so cutting it must also remove
             // the picture's row and note its file, all undone together if one is refused.
             executer("update d1 set type='image', image=5 where id=11");
             recharger();
         },
         [] { editionAnno::supprAnno(11, true); }},
        {"a picture annotation cut, its file noted for the close", "supprImage", "insert",
         [this] {
             imageProjet();
             executer("update d1 set type='image', image=5 where id=11");
             recharger();
         },
         [] { editionAnno::supprAnno(11, true); }},
        {"a picture annotation added from a file", "images", "insert", nullptr,
         [] { creation::addImageAnnotation(QStringLiteral("d1"), 100, 50); }, tradErreurs::TmodificationNonEnregistree(),
         nullptr, nullptr, false, photo().toStdString()},
        {"a setting of the time line's display, its row missing", "info", "insert",
         [this] {
             // Without its row the setting cannot be updated and has to be inserted, which is
             // another road and another rule to meet.
             executer("delete from info where id=88");
             recharger();
         },
         [&w] {
             fw::CheckBox& c = w.inspecteur.CheckBox52;
             const bool avant = c.Value();
             c.setValue(!avant);
             EXPECT_EQ(c.Value(), avant) << "the box shows the row";
         }},
        {"an annotation added to the library", "library", "insert", nullptr,
         [this, &w] {
             w.annoSelect = 12;
             choisir("mAjBiblio");
         }},
        {"an annotation added to the library, its global entry", "library", "insert", nullptr,
         [this, &w] {
             // The same gesture as the case before, but the rule is on the library table of the
             // global base: the entry written in the project must not stay either.
             w.annoSelect = 12;
             choisir("mAjBiblio");
         },
         refusBiblio, nullptr, nullptr, true},
        {"a picture annotation added to the library, the project recorded in its global entry", "fichiers", "insert",
         [this] {
             imageProjet();
             // The annotation must be a picture for the project to be recorded in the global
             // library, since the entry then refers to a picture of this project.
             executer("update d1 set type='image', image=5 where id=12");
             recharger();
         },
         [this, &w] {
             w.annoSelect = 12;
             choisir("mAjBiblio");
         },
         refusBiblio, nullptr, nullptr, true},
        {"an annotation added to the library, its id counted", "info", "update", nullptr,
         [this, &w] {
             w.annoSelect = 12;
             choisir("mAjBiblio");
         }},
        {"a library imported from another project", "library", "insert", nullptr, [this] { choisir("MimportBiblio"); },
         tradErreurs::TmodificationNonEnregistree(), nullptr, nullptr, false, autreProjet()},
        {"a library imported from another project, its ids counted", "info", "update", nullptr,
         [this] { choisir("MimportBiblio"); }, tradErreurs::TmodificationNonEnregistree(), nullptr, nullptr, false,
         autreProjet()},
        {"a library imported from another project, its picture", "images", "insert", nullptr,
         [this] { choisir("MimportBiblio"); }, tradErreurs::TmodificationNonEnregistree(), nullptr, nullptr, false,
         autreProjet()},
        {"a copy, the one before cleared", "copie", "delete", [] { editionAnno::copieAnno(11); },
         [] { editionAnno::copieAnno(12); }},
        {"a copy, its row numbered", "copie", "update", nullptr, [] { editionAnno::copieAnno(12); }},
        {"an annotation cut, its function", "fonctions", "delete", [this] { fonctionLiee(); },
         [] { editionAnno::supprAnno(12, true); }},
    };
    // The write `e` under the rule `regle` (taken out by `retrait`): one box under its title saying `raison`,
    // and nothing of the write anywhere.
    const auto refusee = [&](const Ecriture& e, const std::function<void()>& regle, const std::function<void()>& retrait,
                             const QString& raison, bool aRetirer) {
        // Begins from time 0 and a fresh model, so that what a former case left on the screen has
        // no part in this one.
        placer(0.0);
        recharger();
        if (e.avant) e.avant();
        ASSERT_NO_FATAL_FAILURE(regle());
        // Done a second time because the rule may have rebuilt a table or changed rows; the state
        // is pictured from a model that agrees with the base under the rule.
        placer(0.0);
        recharger();
        const QStringList avant = etat();
        const std::size_t boites = fw::DialogService::history().size();
        // Answers are used in the order they are queued: the file is asked for first, the box of
        // the refusal comes after it.
        if (!e.fichier.empty()) fw::DialogService::answerNext(fw::DialogAnswer::choosePath(e.fichier));
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        ASSERT_NO_FATAL_FAILURE(e.ecriture());
        ASSERT_TRUE(orvtest::runPosted());
        // One more record for a refusal, two when the write first asks for a file, the file's
        // dialog being counted too.
        ASSERT_EQ(fw::DialogService::history().size(), boites + (e.fichier.empty() ? 1 : 2)) << "one box, nothing more";
        const QString texte = fw::DialogService::lastRecord()->text;
        EXPECT_TRUE(texte.startsWith(e.titre)) << texte.toStdString();
        EXPECT_TRUE(texte.contains(raison)) << texte.toStdString();
        EXPECT_EQ(texte.contains(tradErreurs::TrefusRegleRetirer()), aRetirer) << texte.toStdString();
        EXPECT_FALSE(db().InTransaction());
        EXPECT_EQ(etat(), avant) << "the base and the model as they were";
        if (e.champ) { EXPECT_EQ(e.champ->Text(), valeur(QString::fromLatin1(e.stocke))) << "the page shows the base"; }
        // The model could have been put back by hand while the base kept a trace, or the other way
        // round; reading it again from the base settles which.
        recharger();
        EXPECT_EQ(etat(), avant) << "a reload finds the same";
        ASSERT_NO_FATAL_FAILURE(retrait());
        ASSERT_NO_FATAL_FAILURE(verifierBase());
    };
    for (const Ecriture& e : ecritures) {
        for (const bool ignore : {false, true}) {
            // Names the case and the kind of trigger in a failure message, the body being the same
            // for all of them.
            SCOPED_TRACE(std::string(e.nom) + (ignore ? ", dropped" : ", refused"));
            // For the first write this reads "create trigger garde before update on d1 begin
            // select raise(ignore); end". With raise(ignore) SQLite skips the row and reports no
            // error, so the program has to notice by itself that nothing was written.
            const QString regle = QStringLiteral("create trigger garde before %1 on %2 begin select %3; end")
                                      .arg(QLatin1String(e.evenement), QLatin1String(e.table),
                                           ignore ? QStringLiteral("raise(ignore)")
                                                  : QStringLiteral("raise(abort, 'écriture refusée')"));
            // A trigger has to live in the base of its table: the global library's go there by
            // gexec, the project's by a second connection.
            const auto regler = [&](const QString& sql) {
                if (!e.biblio) return dehors(sql);
                gexec(sql);
            };
            // The two kinds are told differently: an abort carries its own text, while an ignored
            // row has none, so the box must name the trigger and the table.
            refusee(e, [&] { regler(regle); }, [&] { regler("drop trigger garde"); },
                    ignore ? tradErreurs::TrefusIgnore().arg("garde", QLatin1String(e.table))
                           : tradErreurs::TrefusDeclencheur().arg("écriture refusée"),
                    true);
        }
    }
    // The other rules of a base, each against a write that meets it.
    const auto ecriture = [&](const char* nom) {
        // Finds a write by its exact name; `nom` must be one of the names in the list above. A
        // copy is returned, which is enough as refusee() only reads it.
        return *std::find_if(ecritures.begin(), ecritures.end(), [nom](const Ecriture& e) { return std::string(e.nom) == nom; });
    };
    const QString d1 = valeur("select sql from sqlite_master where name='d1'");
    const QString marqueurs = valeur("select sql from sqlite_master where name='marqueurs'");
    // Takes the schema by value and returns it with the constraint put before the last
    // parenthesis, leaving the caller's text unchanged for the return to the former table.
    const auto avec = [](QString schema, const char* contrainte) {
        return schema.insert(schema.lastIndexOf(')'), QLatin1String(contrainte));
    };
    // Pairs a rule of another kind with a write of the list above. With x < 110, the box at 100
    // passes when the table is rebuilt, then is refused at 120 when dragged by 20, or at 130 when
    // typed. These rules go through the same checks as the triggers.
    const struct {
        const char* ecriture;
        std::function<void()> regle, retrait;
        QString raison;
    } regles[] = {
        {"an annotation moved by the mouse", [&] { reconstruire("d1", avec(d1, ", constraint a_gauche check (x < 110)")); },
         [&] { reconstruire("d1", d1); }, tradErreurs::TrefusVerification().arg("a_gauche")},
        {"the annotation's left typed in the inspector",
         [&] { reconstruire("d1", avec(d1, ", constraint a_gauche check (x < 110)")); }, [&] { reconstruire("d1", d1); },
         tradErreurs::TrefusVerification().arg("a_gauche")},
        {"a marker",
         [&] {
             // Markers already there have no video, and copying them into the rebuilt table would
             // break the very rule being set.
             dehors("delete from marqueurs");
             reconstruire("marqueurs", avec(marqueurs, ", constraint avec_video check (video not null)"));
         },
         [&] { reconstruire("marqueurs", marqueurs); }, tradErreurs::TrefusVerification().arg("avec_video")},
        {"a marker",
         [&] {
             dehors("delete from marqueurs");
             // Changes the column's own definition in the text, which must therefore contain
             // "video varchar" as written here. A NOT NULL column is reported by its table and
             // name, unlike a named CHECK.
             reconstruire("marqueurs", QString(marqueurs).replace("video varchar", "video varchar not null"));
         },
         [&] { reconstruire("marqueurs", marqueurs); }, tradErreurs::TrefusNonNul().arg("marqueurs.video")},
        // One guide of two kept: none goes.
        {"the guides removed",
         [&] { dehors("create trigger garde before delete on guides when old.id=2 begin select raise(ignore); end"); },
         [&] { dehors("drop trigger garde"); }, tradErreurs::TrefusIgnore().arg("garde", "guides")},
        {"Ctrl+U's cursor",
         [&] {
             // The cursor placed here has the date 0. The test goes back to time 0 before the
             // write, so the new cursor gets the same date and meets the unique index.
             dehors("insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,visible) values (9,0,5,5,13,105,8,100,'true'); "
                    "create unique index un_par_date on curseur(date)");
         },
         [&] { dehors("drop index un_par_date; delete from curseur where id=9"); },
         tradErreurs::TrefusUnicite().arg("curseur.date")},
        // The last entry refused or dropped, after the picture of the one before is stored: none stays.
        {"a library imported from another project",
         [&] { dehors("create trigger garde before insert on library when new.type='oval' begin select raise(abort, "
                      "'pas d''ovale'); end"); },
         [&] { dehors("drop trigger garde"); }, tradErreurs::TrefusDeclencheur().arg("pas d'ovale")},
        {"a library imported from another project",
         [&] { dehors("create trigger garde before insert on library when new.type='oval' begin select raise(ignore); end"); },
         [&] { dehors("drop trigger garde"); }, tradErreurs::TrefusIgnore().arg("garde", "library")},
        // A commit that fails on a deferred foreign key, the project's after the global entry is written, and the
        // global one after the project's entry is committed: neither base keeps the entry.
        {"an annotation added to the library",
         [&] {
             // Given on the program's connection, where the commit takes place; without it the
             // missing parent would not be noticed.
             executer("pragma foreign_keys=ON");
             // No row of cible has the id -1, but a deferred key is checked at the commit. The
             // insert in library thus succeeds, and the failure comes when the program believes
             // its rows written.
             dehors("create table cible (id integer primary key); create table renvoi (x integer references cible(id) "
                    "deferrable initially deferred); create trigger renvoie after insert on library begin insert into "
                    "renvoi values (-1); end");
         },
         [&] {
             executer("pragma foreign_keys=OFF");
             dehors("drop trigger renvoie; drop table renvoi; drop table cible");
         },
         tradErreurs::TrefusCleEtrangere()},
        {"an annotation added to the library, its global entry",
         [&] {
             // The same trap in the global base, on its own connection. Here the project's entry
             // is already committed when the global commit fails, so it has to be taken out again.
             gexec("pragma foreign_keys=ON");
             gexec("create table cible (id integer primary key); create table renvoi (x integer references cible(id) "
                   "deferrable initially deferred); create trigger renvoie after insert on library begin insert into "
                   "renvoi values (-1); end");
         },
         [&] {
             gexec("pragma foreign_keys=OFF");
             gexec("drop trigger renvoie; drop table renvoi; drop table cible");
         },
         tradErreurs::TrefusCleEtrangere()},
    };
    for (const auto& r : regles) {
        // The reason is part of the trace because a write can stand here more than once under
        // different rules.
        SCOPED_TRACE(std::string(r.ecriture) + ": " + r.raison.toStdString());
        refusee(ecriture(r.ecriture), r.regle, r.retrait, r.raison, true);
    }
    // The table of the program's writes says which of them these rows meet, and no others.
    std::set<std::pair<QString, QString>> rangees;
    // Both sides go through cle(), so the case of the names and the number of the slide do not
    // count.
    for (const Ecriture& e : ecritures) rangees.insert(ecrituresDuProgramme::cle(e.table, e.evenement));
    // An equality, not an implication: a row that says "Every:" without a test fails, and so does
    // a tested pair whose row does not say it.
    for (const ecrituresDuProgramme::Ecriture& k : ecrituresDuProgramme::kEcritures)
        EXPECT_EQ(QString::fromUtf8(k.rangee).contains(QLatin1String("Every:")),
                  rangees.count(ecrituresDuProgramme::cle(k.table, k.verbe)) > 0)
            << k.table << " " << k.verbe << ": " << k.rangee;
    // A pair tested above but absent from the table of writes would escape the loop before, which
    // walks the table; this one walks the tests.
    for (const auto& r : rangees)
        EXPECT_TRUE(std::any_of(std::begin(ecrituresDuProgramme::kEcritures), std::end(ecrituresDuProgramme::kEcritures),
                                [&r](const ecrituresDuProgramme::Ecriture& k) { return ecrituresDuProgramme::cle(k.table, k.verbe) == r; }))
            << r.first.toStdString() << " " << r.second.toStdString();
    // Without the rule, the same writes are made.
    placer(0.0);
    recharger();
    const QString x = valeur("select x from d1 where id=1");
    // The gesture is built and run at once, the same as the one refused in the first case.
    souris({{150, 120}, {160, 125}, {170, 130}})();
    // The mouse went from 150 to 170, so the left is 20 more than it was.
    EXPECT_EQ(valeur("select x from d1 where id=1"), QString::number(x.toInt() + 20));
    const std::size_t curseurs = dict::curseurListe.size();
    choisir("mCurseurAdd");
    EXPECT_EQ(dict::curseurListe.size(), curseurs + 1);
}

// What a rule of the base makes of a write the program made is what the user sees: a row a trigger rewrites is
// drawn as the base holds it, one it takes away refuses the write by that reason, and ids too near the largest
// the program gives are told as at it or too few for the copies asked.
TEST_F(ReglesBase, ARowARuleRewritesOrTakesAwayAndIdsAtTheLimitAreShownAndToldAsTheBaseHoldsThem)
{
    WinGen& w = g();
    w.Show();
    const int boite = anno("rectangle", 100, 100, 100, 50);
    const auto boites = [] { return fw::DialogService::history().size(); };
    // For the writes to be refused in this test: one box with the reason, and bases, model and
    // files as before. The state is pictured as it is called, so whatever prepares the write must
    // be done before the call.
    const auto dire = [&](const std::function<void()>& ecriture, const QString& raison) {
        SCOPED_TRACE(raison.toStdString());
        const QStringList avant = etat();
        const std::size_t n = boites();
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        ecriture();
        ASSERT_TRUE(orvtest::runPosted());
        ASSERT_EQ(boites(), n + 1) << "one box";
        const QString texte = fw::DialogService::lastRecord()->text;
        EXPECT_TRUE(texte.contains(raison)) << texte.toStdString();
        EXPECT_FALSE(texte.contains(tradErreurs::TecritureImpossible())) << texte.toStdString();
        EXPECT_FALSE(db().InTransaction());
        EXPECT_EQ(etat(), avant);
    };

    // A move the base puts back to the left edge: drawn there, and nothing to tell.
    dehors("create trigger a_gauche after update of x on d1 begin update d1 set x=0, x2=w where id=new.id; end");
    placer(0.0);
    recharger();
    std::size_t n = boites();
    // The drag would take the left from 100 to 120, but the trigger sets it to 0 with the right
    // edge at the width. Its own update of x does not start it again, as SQLite leaves recursive
    // triggers off by default.
    appuyer(150, 120);
    glisser(160, 125);
    relacher(170, 130);
    ASSERT_TRUE(commitsFaits());
    // A rewritten row is no failure: the write was accepted, so there is nothing to tell.
    EXPECT_EQ(boites(), n);
    EXPECT_EQ(valeur(QStringLiteral("select x from d1 where id=%1").arg(boite)), "0");
    ASSERT_TRUE(dict::aProprietes.find(boite));
    // Field 4 of the record is the left. It must be read back from the base; a model keeping what
    // the drag asked for would hold 120.
    EXPECT_EQ(dict::aProprietes.find(boite)->integer(4), 0) << "the model holds what the base holds";
    EXPECT_EQ(w.inspecteur.EditField10.Text(), "0") << "the inspector shows it";

    // The same rule met by a left typed in the inspector: the field, the model and the drawing show the base's.
    placer(0.0);
    recharger();
    n = boites();
    w.annoSelect = boite;
    w.AffproprAnnotations(boite);
    w.inspecteur.EditField10.setText(QStringLiteral("130"));
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(boites(), n);
    EXPECT_EQ(valeur(QStringLiteral("select x from d1 where id=%1").arg(boite)), "0");
    EXPECT_EQ(dict::aProprietes.find(boite)->integer(4), 0);
    EXPECT_EQ(w.inspecteur.EditField10.Text(), "0");
    dehors("drop trigger a_gauche");

    // A slide's name the base writes otherwise: the page and the model show the base's.
    dehors("create trigger en_capitales after update of nom on diapositives begin update diapositives set "
           "nom=upper(new.nom) where id=new.id; end");
    placer(0.0);
    recharger();
    n = boites();
    w.AffProprDiapo(1);
    w.inspecteur.EditField3.setText(QStringLiteral("Kyrie"));
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(boites(), n);
    EXPECT_EQ(valeur("select nom from diapositives where id=1"), "KYRIE");
    // "Kyrie" was typed and the trigger stored "KYRIE": base, model and field must agree on the
    // second.
    EXPECT_EQ(dict::dProprietes.find(1)->text(2), "KYRIE");
    EXPECT_EQ(w.inspecteur.EditField3.Text(), "KYRIE");
    dehors("drop trigger en_capitales");

    // A layer's name the base writes otherwise, renamed in the layers window: the model and the window opened
    // again show the base's.
    dehors("create trigger en_capitales after update of nom on calques begin update calques set nom=upper(new.nom) "
           "where id=new.id; end");
    placer(0.0);
    recharger();
    n = boites();
    // Two uses in one: with a name it renames layer 1 and presses OK, with an empty string it
    // looks and leaves the window unchanged. It returns the name seen before any change, so a
    // second call shows what the first one led to.
    const auto nomCalque1 = [this](const QString& nouveau) {
        choisir("mCalques");
        WinCalque& c = WinCalque::instance();
        QString vu;
        for (int r = 0; r < c.ListBox1.ListCount(); ++r)
            if (c.ListBox1.Cell(r, 1) == "1") {
                vu = c.ListBox1.Cell(r, 2);
                if (!nouveau.isEmpty()) c.ListBox1.setCell(r, 2, nouveau);
            }
        if (nouveau.isEmpty()) c.PushButton2.Push();
        else c.PushButton1.Push();
        return vu;
    };
    nomCalque1(QStringLiteral("Gloria"));
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(boites(), n);
    EXPECT_EQ(valeur("select nom from calques where id=1"), "GLORIA");
    ASSERT_TRUE(dict::calquePropr.find(1));
    EXPECT_EQ(dict::calquePropr.find(1)->text(2), "GLORIA") << "the model holds what the base holds";
    EXPECT_EQ(nomCalque1(QString()), "GLORIA") << "the window shows it";
    dehors("drop trigger en_capitales");
    // A layer added, its name written otherwise as it is inserted: the model holds the base's.
    dehors("create trigger en_capitales after insert on calques begin update calques set nom=upper(new.nom) "
           "where id=new.id; end");
    choisir("mCalques");
    WinCalque::instance().AddRemoveButtons1_Add();
    // Read before the OK, while the window still has its list; the row just added is the last one,
    // with its id in column 1.
    const int ajoute = WinCalque::instance().ListBox1.Cell(WinCalque::instance().ListBox1.LastIndex(), 1).toInt();
    WinCalque::instance().PushButton1.Push();
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(boites(), n);
    const QString nomAjoute = valeur(QStringLiteral("select nom from calques where id=%1").arg(ajoute));
    // The name given to a new layer is not known here, so it is compared with its own capitals.
    EXPECT_EQ(nomAjoute, nomAjoute.toUpper());
    ASSERT_TRUE(dict::calquePropr.find(ajoute));
    EXPECT_EQ(dict::calquePropr.find(ajoute)->text(2), nomAjoute);
    dehors(QStringLiteral("drop trigger en_capitales; delete from calques where id=%1").arg(ajoute));
    // One taken away as it is inserted: refused by that reason, and not in the model.
    dehors("create trigger jete after insert on calques begin delete from calques where id=new.id; end");
    placer(0.0);
    recharger();
    // Opened and given its new row outside dire(), because adding the row counts an id in the
    // base, and that change would be seen as a trace of the refused OK.
    choisir("mCalques");
    WinCalque::instance().AddRemoveButtons1_Add();
    dire([] { WinCalque::instance().PushButton1.Push(); }, tradErreurs::TligneDisparue().arg("calques"));
    dehors("drop trigger jete");

    // A motion path's key the base writes otherwise as it is dragged in its window: the model holds the base's.
    trajet(boite);
    dehors("create trigger a_l_origine after update of tableau on espace begin update espace set tableau='10;10;0;true' "
           "where id=new.id; end");
    placer(0.0);
    recharger();
    n = boites();
    // The drag would leave the key at another place than (10, 10), so finding "10;10;0;true"
    // afterwards shows that the trigger's text was taken.
    glisserCle(w, boite);
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(boites(), n);
    EXPECT_EQ(valeur(QStringLiteral("select tableau from espace where id=%1").arg(boite)), "10;10;0;true");
    ASSERT_TRUE(dict::eProprietes.find(boite));
    // The model keeps the path in pieces; joindre() puts them together again in the form of the
    // column, so the two can be compared as text.
    EXPECT_EQ(espace::joindre(*dict::eProprietes.find(boite)), "10;10;0;true") << "the model holds what the base holds";
    dehors("drop trigger a_l_origine");

    // A copy the base writes otherwise into its buffer: the paste is the copy as the base holds it.
    dehors("create trigger en_capitales after update of id on copie begin update copie set nom='KYRIE'; end");
    placer(0.0);
    recharger();
    n = boites();
    // A copy inserts its row in the buffer and then numbers it; the trigger waits for the
    // numbering, so the name it puts is the last thing written there.
    editionAnno::copieAnno(12);
    const int colle = editionAnno::collerAnno();
    ASSERT_GT(colle, 0);
    EXPECT_EQ(boites(), n);
    // The paste must read the buffer, not a copy remembered when the annotation was copied.
    EXPECT_EQ(valeur(QStringLiteral("select nom from d1 where id=%1").arg(colle)), "KYRIE");
    ASSERT_TRUE(dict::aProprietes.find(colle));
    EXPECT_EQ(dict::aProprietes.find(colle)->text(2), "KYRIE") << "the model holds what the base holds";
    // The pasted annotation goes with its motion path, or the path would be left without an
    // annotation for the checks that follow.
    dehors(QStringLiteral("drop trigger en_capitales; delete from d1 where id=%1; delete from espace where id=%1").arg(colle));

    // A display setting whose row the project lacked, the row the base writes otherwise as it is inserted: the box
    // shows the base's.
    dehors("delete from info where id=88; create trigger a_l_envers after insert on info when new.id=88 begin update "
           "info set valeur=case new.valeur when 'true' then 'false' else 'true' end where id=88; end");
    placer(0.0);
    recharger();
    n = boites();
    {
        fw::CheckBox& c = w.inspecteur.CheckBox52;
        const bool avant = c.Value();
        // With the box ticked, "false" is written, the trigger turns it into "true", and the box
        // has to be ticked again. The change is thus seen to be undone by the base, without a
        // message.
        c.setValue(!avant);
        EXPECT_EQ(boites(), n);
        EXPECT_EQ(valeur("select valeur from info where id=88"), avant ? "true" : "false");
        EXPECT_EQ(c.Value(), avant) << "the box shows the row";
    }
    dehors("drop trigger a_l_envers");
    // The display settings of pages 1, 10 and 11, each changed by its control as a user changes it, from what a
    // new project shows: a rule of the base that writes the row otherwise, or takes it away (its row there or
    // not), is seen on the control as the base holds it; a row taken away shows what a project without it shows,
    // as the next opening does; one that refuses it is told, and the control goes back.
    {
        WinGenInspecteur& i = w.inspecteur;
        struct Reglage {
            const char* nom;
            // The id of its row in info, used to set the row, to aim the trigger at it and to read
            // the result.
            int ligne;
            QString neuf;                                // what a new project shows
            std::function<void(const QString&)> poser;  // the control shows that value, as the window fills it
            std::function<void()> geste;                 // the user's change, to another value
            std::function<QString()> vu;                 // what the control shows, as its row would hold it
            QString autre;                               // what the rule writes instead
            std::vector<fw::DialogAnswer> reponses = {};  // to the dialogs the change shows itself
        };
        // The flag tells the window that it is filling its controls itself, so setting them is not
        // taken for a change by the user and written to the base.
        const auto remplir = [&w](const std::function<void()>& f) {
            w.affBlock = true;
            f();
            w.affBlock = false;
        };
        // Makes the setting of a check box, the same in all of them except for the row, the page
        // and the value. A click turns the box to the opposite of `neuf`, so the rule that writes
        // otherwise has `neuf` to write. The name hides the annotation's id of the same name
        // within this block.
        const auto boite = [&](const char* nom, fw::CheckBox& c, int ligne, int page, const char* neuf) {
            return Reglage{nom, ligne, QString::fromLatin1(neuf),
                           [&w, &c, remplir](const QString& v) {
                               remplir([&] {
                                   // The master box of the interpolation enables the others.
                                   w.inspecteur.CheckBox33.setValue(true);
                                   c.setValue(v == "true");
                               });
                           },
                           [&w, &c, page] {
                               // The page is brought forward first, since the click is sent to the
                               // widget as a mouse would. Its number counts from 0: 9 is the tenth
                               // page.
                               w.inspecteur.PagePanel1.setValue(page);
                               // Five pixels from the left and at half height, on the tick box
                               // itself and not in the empty space after the label.
                               orvtest::cliquerSur(c.widget(), QPoint(5, c.widget()->height() / 2));
                           },
                           [&c] { return QString::fromLatin1(c.Value() ? "true" : "false"); },
                           QString::fromLatin1(neuf)};
        };
        std::vector<Reglage> reglages = {
            boite("the guides", i.CheckBox38, 47, 0, "true"),
            boite("the post-its", i.CheckBox39, 101, 0, "true"),
            boite("the mask by colour", i.CheckBox40, 43, 0, "false"),
            boite("the mask by transparency", i.CheckBox41, 45, 0, "false"),
            boite("the interpolation", i.CheckBox33, 25, 9, "false"),
            boite("the interpolation of x", i.CheckBox26, 26, 9, "true"),
            boite("the interpolation's direction", i.CheckBox34, 30, 9, "false"),
            boite("the reports' names on the time line", i.CheckBox52, 88, 10, "true"),
        };
        // The sonogram's play head, enabled as the sonogram's view enables it.
        reglages.push_back(boite("the sonogram's play head", i.CheckBox62, 108, 0, "true"));
        // Wraps the function made just before. The old one is captured by copy before the
        // assignment replaces it, so the new one calls that and not itself.
        reglages.back().poser = [&i, poser = reglages.back().poser](const QString& v) {
            poser(v);
            i.CheckBox62.setEnabled(true);
        };
        reglages.push_back({"the mask's colour", 44, "&h000000",
                            [&i, remplir](const QString& v) { remplir([&] { i.SmartColorWell10.setColor(fw::Color::FromText(v)); }); },
                            [&i] {
                                i.PagePanel1.setValue(0);
                                // The colour asked for in the dialog is red, the rule writes blue
                                // and a new project shows black: three different values, so the
                                // one seen tells where it came from.
                                orvtest::cliquerSur(i.SmartColorWell10.widget());
                            },
                            [&i] { return i.SmartColorWell10.getColor().ToText(); }, "&h0000FF",
                            {fw::DialogAnswer::chooseColor(QColor(255, 0, 0))}});
        reglages.push_back({"the mask's transparency", 46, "100",
                            [&i, remplir](const QString& v) { remplir([&] { i.SuperSlider10.SetValue(v.toInt()); }); },
                            [&w, &i] {
                                i.PagePanel1.setValue(0);
                                // A press at the track's middle, released there.
                                orvtest::cliquerSur(i.SuperSlider10.widget());
                                // Waits for tMasques to be back in mode 0 before the gesture
                                // counts as finished; what the control shows is read right after
                                // it.
                                ASSERT_TRUE(orvtest::runUntil([&w] { return w.tMasques.mode() == 0; }));
                            },
                            [&i] { return QString::number(i.SuperSlider10.value); }, "40"});
        // The slides shown: the popup governs the sonogram's annotations on the time line.
        reglages.push_back({"the sonogram's annotations on the time line", 105, "0",
                            [this, &i, remplir](const QString& v) {
                                // Sets the popup and the value the time line uses together. With
                                // the flag up the popup's change is not handled, so the second
                                // would otherwise keep the value of the case before.
                                remplir([&] { i.PopupMenu13.setListIndex(v.toInt()); });
                                app().sonnaAffAnnoFct[1] = v.toInt();
                            },
                            [&i] {
                                i.PagePanel1.setValue(10);
                                // Chosen, and put back at once by what the base holds: the list's own check of the choice
                                // cannot hold, the base's row tells that it was written.
                                orvtest::choisirDansListe(i.PopupMenu13.combo(), i.PopupMenu13.List(1));
                            },
                            [this, &i] {
                                const int k = i.PopupMenu13.ListIndex();
                                return k == app().sonnaAffAnnoFct[1]
                                           ? QString::number(k)
                                           : QStringLiteral("%1, the time line %2").arg(k).arg(app().sonnaAffAnnoFct[1]);
                            },
                            "2"});
        // The popup acts on the setting of the view not shown, so the case holds only while the
        // slides are displayed.
        ASSERT_FALSE(app().sonnaAffichage);
        // Reecrit changes the row after the update, Jete deletes it after the update,
        // JeteALInsertion deletes it after an insert made for want of a row, and Refuse aborts
        // before anything is written. The first three succeed for SQLite; the last is an error.
        enum class Regle { Reecrit, Jete, JeteALInsertion, Refuse };
        for (const Reglage& r : reglages)
            for (Regle regle : {Regle::Reecrit, Regle::Jete, Regle::JeteALInsertion, Regle::Refuse}) {
                // The row missing before the write: one setting is enough for that road.
                if (regle == Regle::JeteALInsertion && r.ligne != 88) continue;
                SCOPED_TRACE(QStringLiteral("%1, %2")
                                 .arg(QLatin1String(r.nom),
                                      regle == Regle::Reecrit           ? "written otherwise"
                                      : regle == Regle::Jete            ? "taken away"
                                      : regle == Regle::JeteALInsertion ? "taken away as it is inserted"
                                                                        : "refused")
                                 .toStdString());
                const QString id = QString::number(r.ligne);
                // The row starts with the value of a new project, or is absent for the insertion
                // road. It runs ahead of the trigger's creation in the same text, so the trigger
                // does not act on it.
                const QString avant = regle == Regle::JeteALInsertion
                                          ? "delete from info where id=" + id
                                          : "update info set valeur='" + r.neuf + "' where id=" + id;
                const QString corps = regle == Regle::Reecrit ? "update info set valeur='" + r.autre + "' where id=" + id
                                      : regle == Regle::Refuse  ? QStringLiteral("select raise(abort, 'reglage fige')")
                                                                : "delete from info where id=" + id;
                // For row 88 rewritten, this ends as "create trigger autrement after update on
                // info when new.id=88 begin update info set valeur='true' where id=88; end". The
                // condition on the id leaves the other settings and counters of info alone.
                dehors(avant + "; create trigger autrement " + (regle == Regle::Refuse ? "before" : "after") + " " +
                       (regle == Regle::JeteALInsertion ? "insert" : "update") + " on info when new.id=" + id +
                       " begin " + corps + "; end");
                placer(0.0);
                recharger();
                // After the reload, so that the control starts from the new project's value and
                // the gesture is a real change.
                r.poser(r.neuf);
                n = boites();
                // The dialogs belonging to the gesture, such as the colour chooser, come first;
                // the box of a refusal is answered last.
                for (const fw::DialogAnswer& reponse : r.reponses) fw::DialogService::answerNext(reponse);
                if (regle == Regle::Refuse) fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
                r.geste();
                ASSERT_TRUE(orvtest::runPosted());
                if (regle == Regle::Refuse) {
                    ASSERT_EQ(boites(), n + r.reponses.size() + 1) << "told";
                    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("reglage fige"));
                    // The trigger acts before the update, so the row still has the value it was
                    // given at the start.
                    EXPECT_EQ(valeur("select valeur from info where id=" + id), r.neuf);
                    EXPECT_EQ(r.vu(), r.neuf) << "the control goes back";
                } else if (regle == Regle::Reecrit) {
                    EXPECT_EQ(boites(), n + r.reponses.size()) << "nothing told";
                    EXPECT_EQ(valeur("select valeur from info where id=" + id), r.autre);
                    EXPECT_EQ(r.vu(), r.autre) << "the control shows the row the base holds";
                } else {
                    EXPECT_EQ(boites(), n + r.reponses.size()) << "nothing told";
                    EXPECT_EQ(valeur("select count(*) from info where id=" + id), "0");
                    // Without its row a setting takes the value of a new project. The control must
                    // show that at once, and not keep the user's change until the next opening.
                    EXPECT_EQ(r.vu(), r.neuf) << "the control shows what a project without the row shows";
                }
                // Replaces the row if it is there and inserts it if the rule took it away, so that
                // the next case has it in either event.
                dehors("drop trigger autrement; insert or replace into info (id,valeur) values (" + id + ",'" +
                       r.neuf + "')");
            }
    }

    // A picture added from a file, its row named otherwise by the base: the project's pictures page shows the base's.
    dehors("create trigger en_capitales after insert on images begin update images set nom='KYRIE', fond='true' where "
           "id=new.id; end");
    placer(0.0);
    recharger();
    n = boites();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(photo().toStdString()));
    const int image = creation::addImageAnnotation(QStringLiteral("d1"), 100, 50);
    ASSERT_GT(image, 0);
    ASSERT_TRUE(orvtest::runPosted());
    // The chooser of the file is recorded in the history too, hence one more and not none.
    EXPECT_EQ(boites(), n + 1) << "the file's dialog alone";
    {
        auto* liste = dynamic_cast<fw::ListBox*>(w.control(QStringLiteral("ListBox3")));
        ASSERT_TRUE(liste);
        QStringList vus;
        // Trimmed because the cell may hold spaces around the name, which are of no interest here.
        for (int r = 0; r < liste->ListCount(); ++r) vus << liste->Cell(r, 0).trimmed();
        EXPECT_TRUE(vus.contains("KYRIE")) << vus.join(", ").toStdString();
    }
    dehors(QStringLiteral("drop trigger en_capitales; delete from d1 where id=%1; delete from espace where id=%1").arg(image));

    // An annotation added to the library, its entry written otherwise by the project's base and by the global one:
    // taken as the bases keep it, nothing refused.
    dehors("create trigger en_capitales after insert on library begin update library set nom='KYRIE' where id=new.id; end");
    gexec("create trigger en_capitales after insert on library begin update library set nom='GLORIA' where id=new.id; end");
    placer(0.0);
    recharger();
    n = boites();
    // Annotation 12 is added to both libraries at once, and each base has its own trigger: the two
    // names differ so that one base's entry cannot pass for the other's.
    w.annoSelect = 12;
    choisir("mAjBiblio");
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(boites(), n);
    // The entry just added has the highest id, so the first in descending order is the one to look
    // at.
    EXPECT_EQ(valeur("select nom from library order by id desc limit 1"), "KYRIE");
    EXPECT_EQ(g1("select nom from library order by id desc limit 1"), "GLORIA");
    dehors("drop trigger en_capitales");
    gexec("drop trigger en_capitales");

    // A row the base takes away as the inspector writes it: told, and gone from the model.
    dehors(QStringLiteral("create table garde as select * from d1 where id=%1; create trigger jete after update on d1 "
                          "begin delete from d1 where id=new.id; end")
               .arg(boite));
    placer(0.0);
    recharger();
    n = boites();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    w.annoSelect = boite;
    w.AffproprAnnotations(boite);
    w.inspecteur.EditField10.setText(QStringLiteral("130"));
    ASSERT_TRUE(orvtest::runPosted());
    ASSERT_EQ(boites(), n + 1);
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(tradErreurs::TobjetDisparu()));
    // The row no longer exists, so its record must go as well; kept, it would be drawn and offered
    // for changes that can no longer be written.
    EXPECT_FALSE(dict::aProprietes.find(boite));
    // The row comes back from the copy put aside before the trigger took it, with its id and its
    // columns, as the cases below still use this annotation.
    dehors("drop trigger jete; insert into d1 select * from garde; drop table garde");

    // A new object the base takes away as it is written: refused, by that reason, and not drawn.
    const struct {
        const char* table;
        std::function<void()> ecriture;
    } jetees[] = {
        {"d1", [] { creation::addrectangle(QStringLiteral("d1"), 300, 200); }},
        {"diapositives", [this] { placer(20.0); choisir("MdiapoAdd"); }},
        {"marqueurs", [this] { choisir("MmarqueurAdd"); }},
        {"curseur", [this] { choisir("mCurseurAdd"); }},
        {"postit", [] { medias::addPostIt(50, 50); }},
        {"multimedia", [this] { medias::ajouterMedia(photo(), 1, 5, 5, -1.0); }},
    };
    for (const auto& j : jetees) {
        // The insert succeeds and the row is gone when the statement ends. SQLite reports nothing,
        // so the program finds out by looking for the row it has just written.
        dehors(QStringLiteral("create trigger jete after insert on %1 begin delete from %1 where id=new.id; end").arg(j.table));
        placer(0.0);
        recharger();
        // The state must be the same as before, so the other rows of the write go too: a slide's
        // table, for instance, must not outlive the slide's row.
        dire(j.ecriture, tradErreurs::TligneDisparue().arg(j.table));
        dehors("drop trigger jete");
    }

    // The arrow on an annotation another program deleted: told as the drag tells it, and gone from the model.
    placer(0.0);
    recharger();
    // Deleted from another connection after the reload, so the model still has the annotation and
    // the key is accepted for it.
    dehors(QStringLiteral("delete from d1 where id=%1").arg(boite));
    n = boites();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    w.annoSelect = boite;
    orvtest::cle(w.widget(), QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), false);
    orvtest::cle(w.widget(), QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), false);
    ASSERT_TRUE(orvtest::runPosted());
    ASSERT_EQ(boites(), n + 1);
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(tradErreurs::TobjetDisparu()));
    EXPECT_FALSE(dict::aProprietes.find(boite));

    // A guide id at the largest: « atteint », not past it.
    dehors("insert into guides (id,sens,position,sona) values (2147483647,2,10,'false')");
    placer(0.0);
    recharger();
    // An id already at the largest is told in other words than one beyond it; the message has the
    // table, the id found and the largest, which are the same number here.
    dire([] { editionAnno::addGuide(2, 100); }, tradErreurs::TnumerosAtteints().arg("guides", "2147483647", "2147483647"));
    dehors("delete from guides");
    // A media item with no id left: refused by that reason, no file copied.
    dehors("insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,diapo,titre,calque,titreVisible,taille) values "
           "(2147483647,5,5,0,'&h808080',1,'m.png',30,30,1,'m',1,'false',30)");
    placer(0.0);
    recharger();
    dire([this] { medias::ajouterMedia(photo(), 1, 5, 5, -1.0); },
         tradErreurs::TnumerosAtteints().arg("multimedia", "2147483647", "2147483647"));
    EXPECT_FALSE(std::filesystem::exists(scratch() / "Essai.orvalune" / "MEDIAS" / "0.mov"));
    dehors("delete from multimedia");
    // A layer added to the layers window's list, its counter at the largest: no row for it.
    const QString compteurCalques = valeur("select valeur from info where id=22");
    // Here the limit lies in a counter and not in an existing row, so the message names info, the
    // table the counter is in, and not calques.
    dehors("update info set valeur='2147483647' where id=22");
    placer(0.0);
    recharger();
    choisir("mCalques");
    {
        WinCalque& c = WinCalque::instance();
        const int lignes = c.ListBox1.ListCount();
        dire([&c] { c.AddRemoveButtons1_Add(); }, tradErreurs::TnumerosAtteints().arg("info", "2147483647", "2147483647"));
        // The number comes before the row: without one, the list must not grow.
        EXPECT_EQ(c.ListBox1.ListCount(), lignes);
        c.PushButton2.Push();
    }
    // The value read before the case is put back, or no layer could be added afterwards.
    dehors("update info set valeur='" + compteurCalques + "' where id=22");
    // A report the same way.
    dehors("insert into rapports (id,valeur,couleur) values (2147483647,'r','&hFF0000')");
    placer(0.0);
    recharger();
    dire(
        [] {
            // Closed and opened again, so that its list is read from the base as it now is.
            if (WinRapports::isOpen()) WinRapports::instance().Close();
            WinRapports& r = WinRapports::instance();
            r.Show();
            r.AddRemoveButtons1_Add();
            r.Close();
        },
        tradErreurs::TnumerosAtteints().arg("rapports", "2147483647", "2147483647"));
    dehors("delete from rapports");
    // Another project's library of three entries imported with one library id left, then with no picture id left:
    // nothing of it imported, said so. The ids this connection has given are forgotten, as at an opening.
    const std::filesystem::path autre = autreProjet();
    dehors("insert into library (id,nom,type,categorie) values (2147483646,'loin','rectangle','0')");
    projet::oublierIds();
    placer(0.0);
    recharger();
    // From 2147483646 one id is left, and three entries are to be written: the message adds the
    // number wanted, the last argument. Being told before the first entry, the import does not
    // have to stop in the middle.
    dire([&autre] { biblio::importBiblio(orvtest::q(autre)); },
         tradErreurs::TnumerosInsuffisants().arg("library", "2147483646", "2147483647").arg(3));
    // The row that filled the library is removed, so the entries now have their ids and the
    // picture alone lacks one.
    dehors("delete from library where id=2147483646; insert into images (id,nom,largeur,hauteur,fond) values "
           "(2147483647,'loin',8,6,'false')");
    projet::oublierIds();
    placer(0.0);
    recharger();
    // One picture needs one id and none is left, so the limit is said to be reached rather than
    // too few left.
    dire([&autre] { biblio::importBiblio(orvtest::q(autre)); },
         tradErreurs::TnumerosAtteints().arg("images", "2147483647", "2147483647"));
    dehors("delete from images where id=2147483647");
    // A copied mask pasted and a mask drawn, the counter of the masks' pictures at the largest: « atteint »,
    // nothing made.
    const QString compteurMasques = valeur("select valeur from info where id=89");
    // The type "note" is the mask's. Annotation 12 is turned into one for the copy, and the end of
    // this case makes it a rectangle again.
    executer("update d1 set type='note' where id=12");
    recharger();
    // Copied before the counter is put at its limit, so the paste and the drawing alone ask for a
    // picture number.
    editionAnno::copieAnno(12);
    dehors("update info set valeur='2147483647' where id=89");
    placer(0.0);
    recharger();
    const QString masquesAtteints = tradErreurs::TnumerosAtteints().arg("info", "2147483647", "2147483647");
    dire([] { editionAnno::collerAnno(); }, masquesAtteints);
    dire([] { creation::addNote(QStringLiteral("d1"), 300, 200); }, masquesAtteints);
    dehors("update info set valeur='" + compteurMasques + "' where id=89; update d1 set type='rectangle' where id=12");
    // A cursor whose id leaves one id for the two copies on the later slides: too few ids, said so.
    ASSERT_NO_FATAL_FAILURE(diapo(3, 85.0));
    executer("insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,visible) values (2147483646,1,50,50,58,150,8,100,"
             "'true')");
    // One second in, on slide 1, where the cursor is: slides 2 and 3 come after it and would each
    // receive a copy.
    placer(1.0);
    recharger();
    ASSERT_EQ(gen::diapo(), 1);
    // Two copies are wanted and 2147483646 leaves one id, hence the 2 at the end of the message;
    // not even the copy that could be numbered is made.
    dire([] { objetsTemps::curseursDiapoSuivantes(); },
         tradErreurs::TnumerosInsuffisants().arg("curseur", "2147483646", "2147483647").arg(2));
}

// The pages whose writes go by one column (the chart's, a media item's, a function's and its style's) and the
// two advanced windows: a value a rule of the base rewrites as it is written is what the model holds and the
// control shows, nothing told; a row the base takes away is told and gone from the model.
TEST_F(ReglesBase, TheChartMediaAndFunctionPagesAndTheAdvancedWindowsShowWhatTheBaseMadeOfTheirWrite)
{
    WinGen& w = g();
    w.Show();
    // Row 7 is the one the media case names below; the others are cleared so that it is the sole
    // item.
    executer("delete from multimedia; insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,diapo,titre,calque,"
             "titreVisible,taille) values (7,5,5,0,'&h808080',1,'m.png',30,30,1,'m',1,'false',30)");
    fonctions::ValeursFonction v;
    v.type = 1;
    v.fonction = 2;
    v.valeurA = QStringLiteral("I");
    v.x = 40;
    v.y = 300;
    const int fonction = fonctions::AddFonction(v);
    ASSERT_GT(fonction, 0);
    executer(QStringLiteral("update fonctions set idfonction=1 where id=%1").arg(fonction));  // its style: the first
    struct Cas {
        const char* nom;
        const char* table;
        const char* colonne;
        // The row the write reaches, which has to be the one the page shows: choosing entry 6 of
        // the chart's popup, for example, leads to row 9, and entry 2 to row 2.
        int id;
        // Compared with three things: the column, the model and the control. It must therefore be
        // written as each of them gives it back as text.
        const char* reecrite;  // what the rule puts, as the base keeps it
        std::function<void()> ecriture;
        // modele looks the record up again at each call, because a reload may have replaced it.
        // controle left empty also skips the second half of the loop, where the row is taken away.
        std::function<QString()> modele, controle;  // empty: the window is gone once written
    };
    const Cas cas[] = {
        {"the chart's transparency", "graphiques", "transparence", 9, "10",
         [&w] {
             w.inspecteurPages.PopupMenu9.setListIndex(6);
             pageGraphiques::PopupMenu9_Change(w);
             w.inspecteurPages.SuperSlider14.value = 55;
             pageGraphiques::SuperSlider14_ValueChanged(w);
         },
         [] { return dict::graphiques.find(9)->text(4); },
         [&w] { return QString::number(w.inspecteurPages.SuperSlider14.value); }},
        {"a media item's title", "multimedia", "titre", 7, "KYRIE",
         [&w] {
             w.multiSelect[0] = 7;
             w.AffProprMultimedia(7);
             w.inspecteur.EditField51.setText(QStringLiteral("Kyrie"));
         },
         [] { return dict::multiProprietes.find(7)->text(11); }, [&w] { return w.inspecteur.EditField51.Text(); }},
        {"a function's left", "fonctions", "x", fonction, "0",
         [&w, fonction] {
             w.AffproprFonctions(fonction, true);
             w.inspecteurFonction.EditField19.setText(QStringLiteral("130"));
         },
         [fonction] { return dict::fProprietes.find(fonction)->text(20); },
         [&w] { return w.inspecteurFonction.EditField19.Text(); }},
        {"a function's own text colour", "fonctions", "couleurT", fonction, "&h00FF00",
         [&w, fonction] {
             w.AffproprFonctions(fonction, true);
             // The box gives the function a colour of its own; without it the colour shown would
             // be that of its style.
             w.inspecteurFonction.CheckBox1.setValue(true);
             w.inspecteurFonction.SmartColorWell13.setColor(fw::Color(255, 0, 0));
         },
         [fonction] { return fw::Color::FromText(dict::fProprietes.find(fonction)->text(28)).ToText(); },
         [&w] { return w.inspecteurFonction.SmartColorWell13.getColor().ToText(); }},
        {"a function style's text colour", "fonctionGlobale", "couleurT", 1, "&h00FF00",
         [&w, fonction] {
             w.AffproprFonctions(fonction, true);
             w.inspecteurFonction.SmartColorWell12.setColor(fw::Color(0, 0, 255));
         },
         [] { return fw::Color::FromText(dict::fFonctionGlobale.find(1)->text(2)).ToText(); },
         [&w] { return w.inspecteurFonction.SmartColorWell12.getColor().ToText(); }},
        {"the advanced display of the sets", "fctAvancees", "varA", 0, "0",
         [] {
             WinFctAvance& f = WinFctAvance::instance();
             f.Show();
             // Ticked here, while the rule writes 0: the model must come out as not ticked.
             f.CheckBox1.setValue(true);
             f.PushButton1.Push();
         },
         [] { return QString::number(int(dict::fFctAvancees.find(0)->boolean(2))); }, nullptr},
        {"the chart's advanced filter", "graphiques", "optionA", 2, "a,b",
         [&w] {
             w.inspecteurPages.PopupMenu9.setListIndex(2);
             pageGraphiques::PopupMenu9_Change(w);
             WinGraphAvance& f = WinGraphAvance::instance();
             f.Show();
             f.PushButton1.Push();
         },
         [] { return dict::graphiques.find(2)->text(13); }, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Bound to the one column the case writes, so other updates of the table pass. The
        // trigger's own update of that column does not set it off again, recursive triggers being
        // off by default in SQLite.
        dehors(QStringLiteral("create trigger reecrit after update of %2 on %1 begin update %1 set %2='%3' where "
                              "id=new.id; end")
                   .arg(QLatin1String(c.table), QLatin1String(c.colonne), QLatin1String(c.reecrite)));
        placer(0.0);
        recharger();
        const std::size_t boites = fw::DialogService::history().size();
        ASSERT_NO_FATAL_FAILURE(c.ecriture());
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_EQ(fw::DialogService::history().size(), boites) << "nothing to tell";
        EXPECT_EQ(valeur(QStringLiteral("select %1 from %2 where id=%3").arg(c.colonne, c.table).arg(c.id)), c.reecrite);
        EXPECT_EQ(c.modele(), c.reecrite) << "the model holds what the base holds";
        if (c.controle) { EXPECT_EQ(c.controle(), c.reecrite) << "the page shows it"; }
        EXPECT_FALSE(db().InTransaction());
        dehors("drop trigger reecrit");

        // The row taken away as it is written: told, and gone from the model.
        if (!c.controle) continue;
        // The row is put aside in garde before the trigger exists; it is the sole copy left once
        // the write has made the base delete it.
        dehors(QStringLiteral("create table garde as select * from %1 where id=%2; create trigger jete after update of "
                              "%3 on %1 begin delete from %1 where id=new.id; end")
                   .arg(QLatin1String(c.table)).arg(c.id).arg(QLatin1String(c.colonne)));
        placer(0.0);
        recharger();
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        ASSERT_NO_FATAL_FAILURE(c.ecriture());
        ASSERT_TRUE(orvtest::runPosted());
        // Counted from the start of the case: the first half showed no box, so this one is the
        // first.
        ASSERT_EQ(fw::DialogService::history().size(), boites + 1) << "one box";
        EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(tradErreurs::TobjetDisparu()))
            << fw::DialogService::lastRecord()->text.toStdString();
        EXPECT_FALSE(db().InTransaction());
        // The trigger goes first and the row returns with all its columns, then the copy is
        // dropped, leaving the table as the next case expects it.
        dehors(QStringLiteral("drop trigger jete; insert into %1 select * from garde; drop table garde").arg(c.table));
    }
}


// The table of the program's writes is whole: every (table, verb) its sources write has a row saying where these
// tests meet it with a rule of the base (or why none does), and no row names a write the program no longer makes.
TEST(EcrituresDuProgramme, TheTableOfWritesHasARowForEveryWriteOfTheSources)
{
    const auto lues = ecrituresDuProgramme::lues();
    // A wrong source folder would give an empty map, and the loop below would then blame each row
    // of the table; this says the true cause first.
    ASSERT_GT(lues.size(), 30u) << "the sources were not read";
    std::set<std::pair<QString, QString>> table;
    for (const ecrituresDuProgramme::Ecriture& e : ecrituresDuProgramme::kEcritures) {
        const std::pair<QString, QString> k = ecrituresDuProgramme::cle(e.table, e.verbe);
        // insert() reports whether the key was new. Two rows that differ in case alone, or for two
        // slides' tables, count as the same.
        EXPECT_TRUE(table.insert(k).second) << "twice: " << e.table << " " << e.verbe;
        // A row outlives its write when the program is changed; it then has to be removed, with
        // the test it refers to if that has lost its purpose.
        EXPECT_TRUE(lues.count(k)) << "no longer written: " << e.table << " " << e.verbe;
    }
    // The message gives the row's beginning as it should be typed into the table, and the files
    // where the write was found. Within this loop `cle` is the pair, not the function of that
    // name.
    for (const auto& [cle, ou] : lues)
        EXPECT_TRUE(table.count(cle)) << "no row: {\"" << cle.first.toStdString() << "\", \"" << cle.second.toStdString()
                                      << "\"} (" << ou.join(", ").toStdString() << ")";
}

}  // namespace
