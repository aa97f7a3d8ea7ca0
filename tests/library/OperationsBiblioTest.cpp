// Storing, pasting and importing library entries on the fixture's project and global library: ids and
// counters of both stores, categories by id and by name, pictures copied or not, and the paste's times.

#include "BibliothequeFixture.h"

#include "framework/core/QtPrinters.h"

#include "dialogs/WinAttente.h"
#include "library/OperationsBiblio.h"
#include "mainwindow/objects/EditionAnno.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "startwindow/ouverture/Bibliotheque.h"
#include "texts/tradMenuWinGen.h"

#include <QFile>

#include "framework/core/Numbers.h"
#include "framework/ui/Dialogs.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using orvtest::q;

// Stores, pastes and imports library entries, then reads the outcome back from the two databases,
// the picture folders, the model and the recorded dialog boxes. The fixture supplies one project
// and one global library; valeur, info and compte read the project's base, g1 the global one. A
// box opens inside the call under test, so its answer is queued before that call. Tests that write
// rows by SQL and need the model to know of them call recharger before going on. The first two
// tests need no project and check the time and point arithmetic alone.
class OperationsBiblio : public orvtest::BibliothequeTest {};

TEST(TempsCollage, StartsAtThePlayPositionForFiveSecondsInsideTheSlide)
{
    // The first three values are times in the recording, while debut and fin count from the
    // slide's start. With a slide at 10, the next at 14 and the play position at 12, the start is
    // 12 - 10 = 2 and the end is 2 + 5 = 7, cut to 14 - 10 = 4.
    struct Cas {
        double diapo, suivante, t, debut, fin;
    } cas[] = {
        {10, 20, 12, 2, 7},   // the plain case
        {10, 14, 12, 2, 4},   // cut at the next slide
        {10, 17, 12, 2, 7},   // ends exactly there
        {10, 15, 12, 2, 5},   // the sound's end as the last slide's end
        {10, 20, 25, 5, 10},  // past the next slide: the slide's last 5 s, never an end before the start
        {10, 20, 20, 5, 10},  // at the next slide's start
        {10, 13, 25, 0, 3},   // a slide shorter than 5 s: all of it
        {10, 20, 4, 0, 5},    // before the slide: from its start
    };
    for (const Cas& c : cas) {
        const biblio::Temps t = biblio::tempsCollage(c.diapo, c.suivante, c.t);
        EXPECT_DOUBLE_EQ(t.debut, c.debut) << c.suivante << " " << c.t;
        EXPECT_DOUBLE_EQ(t.fin, c.fin) << c.suivante << " " << c.t;
        // Checked for every row because a position past the slide is where the order could flip:
        // at 25 in a slide from 10 to 20, a plain subtraction would start at 15 and end at 10.
        EXPECT_LE(t.debut, t.fin);
    }
}

TEST(DeplacerPoints, TheTopLeftOfThePointsLandsOnTheDropAndControlOffsetsStay)
{
    // The corner is that of the box around the points, not a point of the list: the smallest x is
    // 10 and the smallest y is 5, from two different points. The shift is therefore +90, +195, and
    // 10,20 becomes 100,215.
    EXPECT_EQ(biblio::deplacerPoints("10,20;30,5;25,40", false, 100, 200), "100,215;120,200;115,235");
    // With true, each point carries two control points after its @, written relative to the point.
    // Only the part before the @ moves, here by -10, -10, so 50,30 becomes 40,20; shifting the
    // offsets too would bend the curve.
    EXPECT_EQ(biblio::deplacerPoints("10,10@-40,40@40,40;50,30@-40,40@40,40", true, 0, 0),
              "0,0@-40,40@40,40;40,20@-40,40@40,40");
    // No points means no corner to measure from, and the text comes back empty rather than as a
    // lone pair of coordinates.
    EXPECT_EQ(biblio::deplacerPoints("", false, 5, 5), "");
}

TEST_F(OperationsBiblio, AddingStoresTheAnnotationInBothLibrariesWithTheirOwnCounters)
{
    const int a1 = anno("rectangle", 10, 20, 94, 46);
    // Both columns get a value of their own first, so that the 0 and the empty note read back
    // below show a reset and not a default.
    executer(QStringLiteral("update d1 set fonction=4, note='secret' where id=%1").arg(a1));
    ASSERT_EQ(info(72), "0");
    ASSERT_EQ(g1("select valeur from pref where id=1"), "1");

    biblio::addLibrary(a1);
    EXPECT_EQ(info(72), "1");
    EXPECT_EQ(valeur("select categorie from library where id=1"), "0");
    EXPECT_EQ(valeur("select fonction from library where id=1"), "0");
    EXPECT_EQ(valeur("select note from library where id=1"), "");
    EXPECT_EQ(valeur("select w||','||h||','||type from library where id=1"), "94,46,rectangle");
    // The global entry takes the shared counter: category 1 holds 1, so the first entry is 2.
    EXPECT_EQ(g1("select valeur from pref where id=1"), "2");
    EXPECT_EQ(g1("select categorie||','||numFichier||','||fonction||','||note from library where id=2"), "0,77,0,");
    // The project is registered in fichiers under its number when its first entry is stored. The
    // same count after the second entry shows that the row is not added again.
    EXPECT_EQ(g1("select count(*) from fichiers where numero='77'"), "1");

    // With category 1 open, the project files it by name and the global library by id; the note follows pref 17.
    app().preferences.set(16, "true");
    g().categorieSelect = 1;
    // The same annotation stored again is a new entry, not an update: the project goes from 1 to 2
    // and the global library from 2 to 3, each following its own counter.
    biblio::addLibrary(a1);
    EXPECT_EQ(info(72), "2");
    EXPECT_EQ(valeur("select categorie||'|'||note from library where id=2"), "catégorie sans nom|secret");
    EXPECT_EQ(g1("select categorie||'|'||note from library where id=3"), "1|secret");
    EXPECT_EQ(g1("select count(*) from fichiers where numero='77'"), "1");

    // A sonogram annotation is read from the sonogram's table whatever the slide.
    executer("insert into sonagramme (id,nom,x,y,w,h,debut,fin,type,zoom,texte) values (90,'s',1,2,30,40,1,2,'oval',-1,'')");
    // The flag decides which table addLibrary reads. It is set back straight after the call
    // because it belongs to the shared application state, not to the call.
    app().sonnaAffichage = true;
    biblio::addLibrary(90);
    app().sonnaAffichage = false;
    EXPECT_EQ(g1("select type||','||w from library where id=4"), "oval,30");
}

TEST_F(OperationsBiblio, APictureEntryCopiesItsPictureOnceIntoTheLibraryFolder)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::green);
    // The file holds PNG data under the .pct suffix, so a reader has to go by the content and not
    // by the extension.
    ASSERT_TRUE(img.save(q(paquet / "IMAGES" / "5.pct"), "PNG"));
    const int a1 = anno("image", 0, 0, 40, 30);
    executer(QStringLiteral("update d1 set image=5 where id=%1").arg(a1));
    biblio::addLibrary(a1);
    // The library's file is named after the project's number and the picture's number, 77 and 5.
    // Both entries lead to that one name, which is why two rows with image=5 go with the single
    // file 77-5.pct.
    biblio::addLibrary(a1);
    EXPECT_TRUE(fs::exists(imgBiblio() / "77-5.pct"));
    EXPECT_EQ(g1("select count(*) from library where type='image' and image=5"), "2");
    EXPECT_TRUE(LibraryStore::imageParCle(app(), "77-5"));
}

TEST_F(OperationsBiblio, PastingMakesTheEntryAnAnnotationOfTheSlideWithOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(son(30.0));
    app().m->Time(12.0);
    executer("update diapositives set debut=10 where id=1");
    // The next slide at 14 is what shortens the paste: played at 12 in a slide starting at 10, it
    // runs from 2 to 4 instead of from 2 to 7.
    executer("insert into diapositives (id,nom,debut,imageX,imageY,zoom,image,imageVisible) values "
             "(2,'deux',14,0,0,50,0,'false')");
    ASSERT_TRUE(projet::addDbAnnotation(db(), 2));
    recharger();
    // Puts the annotation counter well away from the entry's id 10, so the expected 58 can only
    // come from row 21.
    executer("update info set valeur='57' where id=21");
    // The size 20 by 35 is that of the box around the three points, x from 10 to 30 and y from 5
    // to 40. Dropped at 100,200, the far corner must then be 120,235. The columns set at the end
    // show which values a paste keeps and which it resets.
    entree(10, "polygone", 20, 35, 0, "10,20;30,5;25,40", "77", 0, "calque=4, niveau=2, fonction=9, zoom=3");
    const int avant = app().historiquePosition;

    const int id = biblio::collerLibrary(10, 100, 200);
    ASSERT_EQ(id, 58);
    EXPECT_EQ(info(21), "58");
    EXPECT_EQ(valeur("select x||','||y||','||x2||','||y2||','||texte from d1 where id=58"),
              "100,200,120,235,100,215;120,200;115,235");
    // The layer and the level come from the entry; the function 9 and the zoom 3 do not, and both
    // end at 0.
    EXPECT_EQ(valeur("select debut||','||fin||','||zoom||','||fonction||','||calque||','||niveau from d1 where id=58"),
              "2.0,4.0,0.0,0,4,2");
    EXPECT_EQ(app().historiquePosition, avant + 1);
    EXPECT_EQ(g().annoSelect, 58);
    EXPECT_TRUE(dict::aProprietes.find(58));
    // Three points give 2 here: the value is one less than the number of points.
    EXPECT_EQ(g().polygoneNbrPoints, 2);
    EXPECT_EQ(valeur("select count(*) from espace where id=58"), "1");
}

TEST_F(OperationsBiblio, APasteTheBaseRefusesOrWithNoIdLeftLeavesNothingAndSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(son(30.0));
    app().m->Time(12.0);
    entree(10, "rectangle", 20, 35);
    const struct {
        // regle is the SQL that makes the base refuse, retrait the SQL that lifts it again. The
        // second rule is the quiet one: raise(ignore) skips the insert without any SQL error, so
        // the loss shows only if the paste checks that its row was really written.
        const char *regle, *retrait;
        QString raison;
    } cas[] = {
        {"create trigger garde before insert on d1 begin select raise(abort, 'pas de collage'); end",
         "drop trigger garde", tradErreurs::TrefusDeclencheur().arg("pas de collage")},
        // The row is written, its motion path dropped: the row goes back with it.
        {"create trigger garde before insert on espace begin select raise(ignore); end", "drop trigger garde",
         tradErreurs::TrefusIgnore().arg("garde", "espace")},
        {"update info set valeur='2147483647' where id=21", "update info set valeur='0' where id=21",
         tradErreurs::TnumerosAtteints().arg("info", "2147483647", "2147483647")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.regle);
        executer(c.regle);
        // Read again before the snapshot, so that the model's counts and the history position are
        // compared from a state that agrees with the base the rule has just changed.
        recharger();
        // Both row counts and the counter go into one text, so a single comparison afterwards
        // shows that the annotation, its motion path and its id were all given back.
        const QString avant = valeur("select count(*) from d1") + "/" + valeur("select count(*) from espace") + "/" + info(21);
        const std::size_t annotations = dict::annoListe.size(), boites = fw::DialogService::history().size();
        const int historique = app().historiquePosition;
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        EXPECT_EQ(biblio::collerLibrary(10, 100, 200), 0);
        ASSERT_EQ(fw::DialogService::history().size(), boites + 1) << "one box";
        EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(c.raison)) << fw::DialogService::lastRecord()->text.toStdString();
        EXPECT_EQ(valeur("select count(*) from d1") + "/" + valeur("select count(*) from espace") + "/" + info(21), avant);
        EXPECT_EQ(dict::annoListe.size(), annotations);
        EXPECT_EQ(app().historiquePosition, historique);
        // A transaction left open would hold the next case's statements too, and the failure would
        // show up far from its cause.
        EXPECT_FALSE(db().InTransaction());
        executer(c.retrait);
    }
    // The control for the loop: the same entry at the same place is accepted once the rules are
    // lifted, so the refusals came from them and not from the entry.
    EXPECT_GT(biblio::collerLibrary(10, 100, 200), 0) << "without the rules the paste is made";
}

TEST_F(OperationsBiblio, PastingOnTheSonogramCountsFromTheRecordingsStart)
{
    ASSERT_NO_FATAL_FAILURE(son(30.0));
    app().m->Time(12.0);
    executer("update diapositives set debut=10 where id=1");
    entree(10, "rectangle", 20, 35);
    app().sonnaAffichage = true;
    const int id = biblio::collerLibrary(10, 5, 6);
    app().sonnaAffichage = false;
    ASSERT_GT(id, 0);
    // Same slide start and play position as for a paste at 2 on the slide, but the times stay
    // those of the recording: 12 to 17, without taking off the slide's 10. The zoom is -1 here,
    // where a paste on a slide writes 0.
    EXPECT_EQ(valeur(QStringLiteral("select debut||','||fin||','||zoom from sonagramme where id=%1").arg(id)), "12.0,17.0,-1.0");
}

TEST_F(OperationsBiblio, APastedPictureEntryGetsAPictureOfItsOwnAndAMissingOneIsReported)
{
    ASSERT_NO_FATAL_FAILURE(son(30.0));
    // Sets the picture counter to 12, so the first pasted copy must be picture 13 and the second
    // 14.
    executer("update info set valeur='12' where id=9");
    ASSERT_NO_FATAL_FAILURE(imageBiblio("77-3", 20, 10, Qt::blue));
    entree(10, "image", 20, 10, 0, "", "77", 3);
    const int a1 = biblio::collerLibrary(10, 0, 0);
    EXPECT_EQ(info(9), "13");
    EXPECT_TRUE(fs::exists(paquet / "IMAGES" / "13.pct"));
    // The copy is renamed after its new number on disk, and the images table keeps the name it had
    // in the library.
    EXPECT_EQ(valeur("select nom from images where id=13"), "77-3.pct");
    EXPECT_EQ(valeur(QStringLiteral("select image from d1 where id=%1").arg(a1)), "13");
    // The library's file as it is, byte for byte, and the picture held by it as the project's other pictures:
    // within the table's bound, let go when the bound asks.
    const auto octets = [](const fs::path& f) {
        QFile fichier(q(f));
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    };
    EXPECT_EQ(octets(paquet / "IMAGES" / "13.pct"), octets(imgBiblio() / "77-3.pct"));
    EXPECT_EQ(valeur("select largeur||'x'||hauteur from images where id=13"), "20x10");
    // 20 by 10 pixels at 4 bytes each make 800 bytes, the least the table must count once it holds
    // this picture.
    EXPECT_GE(app().image.octetsTenus(), std::size_t(20 * 10 * 4)) << "held by its file, within the bound";
    biblio::collerLibrary(10, 0, 0);
    EXPECT_EQ(info(9), "14") << "a second paste, a second copy";

    // Picture 4 has no file in the library's folder. The paste still makes its annotation, with
    // image 0, and must not use up a picture number: the counter stays at 14.
    entree(11, "image", 20, 10, 0, "", "77", 4);
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    const int a3 = biblio::collerLibrary(11, 0, 0);
    EXPECT_GT(a3, 0) << "the annotation is made all the same";
    EXPECT_EQ(valeur(QStringLiteral("select image from d1 where id=%1").arg(a3)), "0");
    EXPECT_EQ(info(9), "14");
}

TEST_F(OperationsBiblio, AnImportedLibraryTakesProjectLibraryIdsSoThatOpeningCopiesTheRightEntries)
{
    // Another project with two entries, one a picture.
    const fs::path autre = scratch() / "Autre.orvalune";
    fs::create_directories(autre / "IMAGES");
    {
        // The inner block ends the database object before the import opens the same file.
        fw::Database b((autre / "base").string());
        ASSERT_TRUE(b.CreateDatabaseFile());
        ASSERT_TRUE(projet::creerTables(b));
        b.SQLExecute("insert into library (id,nom,type,w,h,image,texte,categorie,fonction) values "
                     "(1,'r','rectangle',10,10,0,'',0,3)");
        b.SQLExecute("insert into library (id,nom,type,w,h,image,texte,categorie) values (2,'i','image',10,10,12,'',0)");
        b.Commit();
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(q(autre / "IMAGES" / "12.pct"), "PNG"));
    }
    // The project has an entry of its own already, and many annotations (row 21 far from row 72).
    const int a1 = anno("oval", 0, 0, 10, 10);
    biblio::addLibrary(a1);
    // With row 21 at 300 and row 72 at 1, a mix-up of the two counters shows at once: the imported
    // entries would be numbered from 301 instead of 2 and 3.
    executer("update info set valeur='300' where id=21");
    const QString images = info(9);

    // The Edit menu's command, its folder chooser answered.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(autre));
    app().menuBar().Child("MimportBiblio")->choose();
    // The entries 1 and 2 of the other project become 2 and 3, since id 1 is taken by the oval
    // stored above.
    EXPECT_EQ(valeur("select group_concat(id) from (select id from library order by id)"), "1,2,3");
    EXPECT_EQ(info(72), "3");
    EXPECT_EQ(info(21), "300") << "annotation ids are not used";
    EXPECT_EQ(valeur("select fonction||','||categorie from library where id=2"), "0,0");
    // Only one of the two imported entries has a picture, so exactly one number is taken after the
    // value noted before the import.
    const int p = images.toInt() + 1;
    EXPECT_EQ(valeur("select image from library where id=3"), QString::number(p));
    EXPECT_TRUE(fs::exists(paquet / "IMAGES" / (QString::number(p) + ".pct").toStdString()));
    EXPECT_EQ(valeur(QStringLiteral("select nom from images where id=%1").arg(p)), "12.pct");
    EXPECT_EQ(g().inspecteur.PagePanel1.Value(), 4);

    // Opened where the global library has not seen this project: every entry copied, each as itself.
    app().numFichier = QStringLiteral("88");
    app().preferences.set(5, "true");
    ASSERT_TRUE(projet::fusionnerBibliotheque());
    EXPECT_EQ(g1("select group_concat(type) from (select type from library where numFichier='88' order by id)"),
              "oval,rectangle,image");
}

// What the box of the last library road said.
QString dernierTexte()
{
    const fw::DialogRecord* r = fw::DialogService::lastRecord();
    // With no box recorded the text is empty, so a test expecting a message fails on its
    // comparison instead of reading through a null pointer.
    return r ? r->text : QString();
}

void ecrireOctets(const fs::path& f, const QByteArray& octets)
{
    QFile file(q(f));
    // A failed ASSERT returns from this helper only. A test that has to stop there wraps the call
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(octets);
}

TEST_F(OperationsBiblio, AnotherProjectsLibraryThatDoesNotOpenIsNamedByItsFileWithWhatIsWrong)
{
    const fs::path racine = scratch() / "autres";
    struct Cas {
        const char* nom;
        std::function<void(const fs::path&)> faire;
        bool nommePaquet;  // named as the package, which is not there
        QString raison;
    } cas[] = {
        {"Absent.orvalune", [](const fs::path&) {}, true, tradErreurs::Tintrouvable()},
        {"SansBase.orvalune", [](const fs::path& p) { fs::create_directories(p); }, false, tradErreurs::Tintrouvable()},
        {"Abime.orvalune",
         [](const fs::path& p) {
             fs::create_directories(p);
             // The length 16 is given so that the zero byte closing SQLite's signature is kept.
             // The file then looks like a database by its first bytes and is damaged from there
             // on, which sets it apart from a file that is missing.
             ecrireOctets(p / "base", QByteArray("SQLite format 3\0", 16) + QByteArray(4000, '\x5a'));
         },
         false, tradErreurs::TbaseEndommagee()},
        {"Vide.orvalune",
         [](const fs::path& p) {
             fs::create_directories(p);
             fw::Database b((p / "base").string());
             // A database with no table lacks library as well, but info is the one named: it is
             // missed first.
             b.CreateDatabaseFile();
         },
         false, tradErreurs::TtableManquante().arg("info")},
        {"SansBibliotheque.orvalune",
         [](const fs::path& p) {
             fs::create_directories(p);
             fw::Database b((p / "base").string());
             b.CreateDatabaseFile();
             // The whole schema is made and one table dropped, so that library is the only thing
             // wanting and must be the one named.
             projet::creerTables(b);
             b.SQLExecute("drop table library");
             b.Commit();
         },
         false, tradErreurs::TtableManquante().arg("library")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const fs::path p = racine / c.nom;
        c.faire(p);
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        biblio::importBiblio(q(p));
        const QString texte = dernierTexte();
        EXPECT_TRUE(texte.startsWith(tradMenuWinGen::Timport2())) << texte.toStdString();
        // When the package itself is missing, its own path is named; when the package is there,
        // the path goes down to the base inside it.
        const QString fichier = c.nommePaquet ? q(p) : q(p / "base");
        // The carriage returns on both sides make sure the path stands whole on a line of its own;
        // without them the package's path would also match inside the longer path of its base.
        EXPECT_TRUE(texte.contains(QChar(13) + fichier + QChar(13))) << texte.toStdString();
        EXPECT_TRUE(texte.endsWith(c.raison)) << texte.toStdString();
        EXPECT_EQ(compte("library"), 0);
    }
}

TEST_F(OperationsBiblio, ALibraryPictureThatDoesNotOpenIsNamedByItsFileOnEveryRoad)
{
    ASSERT_NO_FATAL_FAILURE(son(30.0));
    // Missing, and a file that is no picture.
    ASSERT_NO_FATAL_FAILURE(ecrireOctets(imgBiblio() / "77-5.pct", QByteArray(300, '\x01')));
    entree(10, "image", 20, 10, 0, "", "77", 4);
    entree(11, "image", 20, 10, 0, "", "77", 5);
    struct Cas {
        int entree;
        fs::path fichier;
        QString raison;
    } collages[] = {{10, imgBiblio() / "77-4.pct", tradErreurs::Tintrouvable()},
                    {11, imgBiblio() / "77-5.pct", tradErreurs::TpasUneImage()}};
    for (const Cas& c : collages) {
        SCOPED_TRACE(c.entree);
        fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
        // An unreadable picture does not stop the paste: the annotation is made and the box only
        // reports the file.
        EXPECT_GT(biblio::collerLibrary(c.entree, 0, 0), 0);
        const QString texte = dernierTexte();
        EXPECT_TRUE(texte.startsWith(tradErreurs::TimageBibliothequeIllisible())) << texte.toStdString();
        EXPECT_TRUE(texte.contains(q(c.fichier))) << texte.toStdString();
        EXPECT_TRUE(texte.endsWith(c.raison)) << texte.toStdString();
    }

    // The start names both in its notice.
    QString avis;
    // Opening the library collects its complaints in avis instead of asking for an answer, so no
    // dialog answer is queued here.
    LibraryStore::ouvrir(app(), app().dossierDonnees, &avis);
    for (const Cas& c : collages) {
        EXPECT_TRUE(avis.contains(q(c.fichier) + QChar(13) + c.raison)) << avis.toStdString();
    }
    // The heading comes once for each bad picture, so two of them show that neither entry hides
    // the other.
    EXPECT_EQ(avis.count(tradErreurs::TimageBibliothequeIllisible()), 2) << avis.toStdString();

    // The import of another project's library names the picture of its own that does not open.
    const fs::path autre = scratch() / "Autre.orvalune";
    fs::create_directories(autre / "IMAGES");
    {
        fw::Database b((autre / "base").string());
        ASSERT_TRUE(b.CreateDatabaseFile());
        ASSERT_TRUE(projet::creerTables(b));
        b.SQLExecute("insert into library (id,nom,type,w,h,image,texte,categorie) values (2,'i','image',10,10,12,'',0)");
        b.Commit();
    }
    // Only the eight bytes of the PNG signature: the format can be recognised but there is no
    // image to decode, and the reason must still be that it is not a picture.
    ASSERT_NO_FATAL_FAILURE(ecrireOctets(autre / "IMAGES" / "12.pct", QByteArray("\x89PNG\r\n\x1a\n", 8)));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    biblio::importBiblio(q(autre));
    const QString texte = dernierTexte();
    EXPECT_TRUE(texte.startsWith(tradErreurs::TimagesBibliothequeModifiees())) << texte.toStdString();
    EXPECT_TRUE(texte.contains(q(autre / "IMAGES" / "12.pct") + QChar(13) + tradErreurs::TpasUneImage())) << texte.toStdString();
}

TEST_F(OperationsBiblio, ALibraryWithoutItsTableIsNoProject)
{
    const fs::path autre = scratch() / "Vide";
    fs::create_directories(autre);
    {
        fw::Database b((autre / "base").string());
        ASSERT_TRUE(b.CreateDatabaseFile());
    }
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    biblio::importBiblio(q(autre));
    // No entry may come in from a base that exists but has no tables.
    EXPECT_EQ(compte("library"), 0);
}

}  // namespace

namespace {

// Another project's library whose pictures are copied as they are: a damaged one leaves its entry without a
// picture and is said once the import is over; a picture that cannot be written takes the whole import back,
// said with the file and the reason once the wait window has gone; the window is gone either way.
TEST_F(OperationsBiblio, AnImportCopiesThePicturesAsTheyAreAndSaysWhatFailedOnceItsWaitWindowIsGone)
{
    const fs::path autre = scratch() / "Autre.orvalune";
    fs::create_directories(autre / "IMAGES");
    {
        fw::Database b((autre / "base").string());
        ASSERT_TRUE(b.CreateDatabaseFile());
        ASSERT_TRUE(projet::creerTables(b));
        b.SQLExecute("insert into library (id,nom,type,w,h,image,texte,categorie) values "
                     "(1,'p','image',8,6,12,'',0),(2,'abimee','image',24,16,13,'',0)");
        b.Commit();
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(q(autre / "IMAGES" / "12.pct"), "PNG"));
        ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(autre / "IMAGES" / "13.pct", 24, 16));
    }
    // The number the import will give to its first picture, worked out beforehand so that the
    // destination can be blocked.
    const int p = info(9).toInt() + 1;
    // Where the first picture is to go, a folder: nothing of the import is kept.
    fs::create_directories(paquet / "IMAGES" / (std::to_string(p) + ".pct"));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    biblio::importBiblio(q(autre));
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_TRUE(fw::DialogService::history().front().text.startsWith(tradErreurs::TimageNonEnregistree()))
        << fw::DialogService::history().front().text.toStdString();
    EXPECT_TRUE(fw::DialogService::history().front().text.contains(QStringLiteral("IMAGES/%1.pct").arg(p)));
    EXPECT_FALSE(WinAttente::isOpen());
    EXPECT_EQ(compte("library"), 0);
    // The entries and the picture rows are both back to none: a failed write undoes the rows as
    // well, not just the picture concerned.
    EXPECT_EQ(compte("images"), 0);

    // The folder gone: the good picture is its file byte for byte, the damaged one's entry kept without one and said.
    fs::remove(paquet / "IMAGES" / (std::to_string(p) + ".pct"));
    // Clears the recorded boxes, so that the count of one and front() below speak of the second
    // import only.
    fw::DialogService::reset();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    biblio::importBiblio(q(autre));
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    // Said after the run, naming the picture that did not open.
    EXPECT_TRUE(fw::DialogService::history().front().text.startsWith(tradErreurs::TimagesBibliothequeModifiees()));
    EXPECT_TRUE(fw::DialogService::history().front().text.contains(QStringLiteral("Autre.orvalune/IMAGES/")));
    EXPECT_FALSE(WinAttente::isOpen());
    // image>0 turns each number into 1 or 0: the sound picture has one, the damaged entry is kept
    // with none.
    EXPECT_EQ(valeur("select group_concat(nom||':'||(image>0)) from (select nom,image from library order by id)"),
              "p:1,abimee:0");
    // The number is read from the row rather than taken to be p, so the check holds whatever the
    // failed import did to the counter.
    const QString image = valeur("select image from library where nom='p'");
    QFile copie(q(paquet / "IMAGES" / (image + ".pct").toStdString())), source(q(autre / "IMAGES" / "12.pct"));
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    EXPECT_EQ(copie.readAll(), source.readAll());
    EXPECT_EQ(valeur(QStringLiteral("select largeur||'x'||hauteur from images where id=%1").arg(image)), "8x6");
}

}  // namespace
