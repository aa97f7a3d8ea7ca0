// The XML data export of a small project, byte for byte, over a table of ticked keys: the frame, every section
// with and without rows, attributes off, picture annotations, functions on their own box, labelling an
// annotation of their slide, of the sonogram or of a deleted slide, texts holding markup characters, line
// breaks and tabs, and the sonogram pages for several durations and page lengths. Every document passes
// xmllint and reads back, through pugixml, to the stored values. A section whose table is gone stops the
// document; a function of a deleted slide does not.

#include "export/ExportXML.h"

#include "model/ProjectSchema.h"
#include "sonogram/PagesSonagramme.h"
#include "support/ProjectFixtures.h"

#include "framework/db/Database.h"
#include "framework/io/TextOutputStream.h"
#include "framework/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <array>
#include <set>

namespace {

namespace fs = std::filesystem;

using Cles = std::set<int>;

// Both ends are included, so plage(1, 6) holds the six keys 1 to 6, and a start above the end adds
// nothing. The set c is taken by value: the range is added to a copy and the caller's own set
// stays as it was.
Cles plage(int de, int a, Cles c = {})
{
    for (int k = de; k <= a; ++k) c.insert(k);
    return c;
}

// The 36 columns shared by the rows put into d1, d3 and sonagramme, in the order their values must
// follow. Several names differ from the attributes they are exported under: w and h become largeur
// and hauteur, tailleBord becomes tailleBordure, typeLigne becomes ligneStyle and typeLiaison
// becomes liaisonType.
const char* const kColonnesAnno =
    "(id,type,debut,fin,nom,couleurFond,couleurBord,x,y,w,h,calque,image,transparence,tailleBord,arrondi,rotation,"
    "police,tailletexte,texteGras,texteItalic,texteSouligne,fondTransp,niveau,flecheDebut,flecheFin,texte,typeLigne,"
    "typeLiaison,coteA,coteB,coteC,coteD,fonction,orientation,note)";

// Each test gets a database of its own, filled in SetUp, so one test may drop a table or change a
// setting without touching the others. The expected texts below are written against these rows: a
// value changed here has to be changed there too.
class ExportXML : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The directory has to exist before the database, and later sortie.xml, are created in it.
        fs::create_directories(scratch());
        db = std::make_unique<fw::Database>(scratch() / "base");
        // A fatal assertion inside a helper only leaves the helper. The wrapper makes SetUp stop
        // as well, so that the inserts below do not run on a base that was only half made.
        ASSERT_NO_FATAL_FAILURE(orvtest::creerBaseEssai(*db, 3));
        // Builds one annotation insert for the given table. The values go through fromUtf8 because
        // they hold accented text such as 'Thème'; the table name and the column list are plain
        // ASCII, for which Latin-1 is enough.
        const auto anno = [](const char* table, const char* valeurs) {
            return QStringLiteral("insert into ") + QLatin1String(table) + u' ' + QLatin1String(kColonnesAnno) +
                   QStringLiteral(" values (") + QString::fromUtf8(valeurs) + u')';
        };
        // Rows are inserted out of time order on purpose, to show that the export sorts them:
        // slide 3 starts at 12.5 and slide 2 at 30, and the cursors are stored at 12.5, 3 and 7.
        // Stored ids such as 11, 31 and 90 also differ from the ranks the document gives, so the
        // two cannot be confused. The doubled quote in l''air is SQL's way of writing one
        // apostrophe.
        for (const QString& sql : {
                 // Slide 1 (at 0, no picture) is the project's first; 3 before 2 in time.
                 QStringLiteral("insert into diapositives (id,nom,image,debut,imageX,imageY,zoom,commentaire) values "
                                "(3,'Ré',5,12.5,10,20,75,'deux\nlignes\tet tab')"),
                 QStringLiteral("insert into diapositives (id,nom,image,debut,imageX,imageY,zoom,commentaire) values "
                                "(2,'A & <B> \"C\"\nl''air >',5,30,-4,7,100,'')"),
                 QStringLiteral("insert into images (id,nom) values (5,'fond.png')"),
                 anno("d1", "11,'texte',1.5,4.25,'Thème','&hFFFFFF','&h000000',10,20,100,40,1,0,0,1,0,0,'Arial',3,"
                                "'true','false','false','true',2,0,0,'Texte\nsur deux',0,0,'false','false','false',"
                                "'false',0,0,''"),
                 anno("d3", "32,'imagePlus',2,3,'Plus','&h0','&h0',0,0,1,1,1,10,0,0,0,0,'Arial',0,'false','false',"
                                "'false','false',1,0,0,'',0,0,'false','false','false','false',0,0,''"),
                 anno("d3", "31,'image',0,12.5,'Photo','&h112233','&h445566',5,6,70,80,1,9,20,2,5,90,'Arial',2,"
                                "'false','false','false','false',1,1,2,'',1,2,'true','false','true','false',0,1,'n'"),
                 anno("sonagramme", "90,'rectangle',0.5,1,'Sona','&h0','&h0',1,2,3,4,1,0,0,0,0,0,'Arial',0,"
                                        "'false','false','false','false',1,0,0,'',0,0,'false','false','false',"
                                        "'false',0,0,'x'"),
                 QStringLiteral("delete from curseur"),
                 QStringLiteral("insert into curseur (id,date,x,y,largeur,hauteur,couleur,visible,interpole,"
                                "transparence) values (1,12.5,1,2,3,4,'&hFF0000','true','false',50),"
                                "(2,3,5,6,7,8,'','false','true',0),(3,7,9,10,11,12,'&h00FF00','true','true',100)"),
                 // On its own box; labelling an annotation of slide 3; a sonogram annotation (not in d1); an
                 // annotation of a deleted slide 7.
                 QStringLiteral("insert into fonctions (id,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,"
                                "debut,fin,x,y,diapositive,annotation,couleurT,couleurF) values "
                                "(1,4,'C','maj','',1,2,3,10,11,100,200,1,-1,'&h000000','&hFFFFFF'),"
                                "(2,9,'a','b','c',4,5,6,2,2.5,1,1,3,31,'&h1','&h2'),"
                                "(3,13,'','','',0,0,0,5,6,7,8,1,90,'',''),"
                                "(4,8,'z','','',0,0,0,20,21,3,4,7,70,'','')"),
             })
            ASSERT_TRUE(db->SQLExecute(sql)) << sql.toStdString() << db->ErrorMessage().toStdString();
        ASSERT_TRUE(db->Commit());
    }

    // The document of the keys on, as the file holds it.
    QByteArray exporter(const Cles& cles, double duree, int page, exportXML::Resultat* r = nullptr)
    {
        // One fixed name serves every call, so a test that exports several times finds only the
        // last document on disk; the earlier ones live in the returned byte arrays.
        const fs::path fichier = scratch() / "sortie.xml";
        auto out = fw::TextOutputStream::Create(fichier);
        EXPECT_TRUE(out);
        // A function that returns a value cannot use ASSERT, hence the EXPECT followed by a
        // return. The empty array then fails the caller's comparison too.
        if (!out) return {};
        // The key test is a function and not a copied set: the writer calls it while it runs, and
        // here it looks the key up in cles, which outlives the call.
        const exportXML::Sources s{*db, [&](int k) { return cles.count(k) > 0; }, duree, page};
        const exportXML::Resultat res = exportXML::ecrire(*out, s);
        // Closed before the file is read back, so that the bytes compared are the whole document
        // and not what had been flushed so far.
        EXPECT_TRUE(out->Close());
        // A caller that passes r expects a stop and judges the result itself; without r anything
        // but a full export fails the test. The file is read in both cases, which lets a test look
        // at a document cut short.
        if (r) *r = res;
        else EXPECT_TRUE(res.ok());
        QFile f(QString::fromStdString(fichier.string()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Puts the frame common to all documents around a body: byte order mark, declaration and root
    // element. An empty body gives the opening and closing root lines with nothing between them.
    // The '<' after \xBF is no hexadecimal digit, so the escape ends where it should.
    static QByteArray document(const char* corps)
    {
        return QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orvalune>\n") + corps +
               "</orvalune>\n";
    }

    // Gives the document to xmllint on its standard input; --noout keeps the parsed tree from
    // being printed. What the tool writes to its error stream comes back in sortie, for the
    // message of the failed expectation.
    static bool xmllint(const QByteArray& doc, std::string& sortie)
    {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
        // A machine without xmllint fails the test with the reason in sortie; the check is not
        // skipped.
        if (!p.waitForStarted(10000)) {
            sortie = "xmllint does not start: " + p.errorString().toStdString();
            return false;
        }
        p.write(doc);
        // xmllint reads its input to the end, so the channel must be closed after the write;
        // otherwise it would go on waiting for more and the wait below would run to its ten
        // seconds.
        p.closeWriteChannel();
        p.waitForFinished(10000);
        sortie = p.readAllStandardError().toStdString();
        // The exit code has a meaning only after a normal exit, so a crash of the tool is ruled
        // out first.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Held by pointer because the database can be opened only in SetUp, once the scratch directory
    // is there.
    std::unique_ptr<fw::Database> db;
};

// The id is the rank in time, not the stored id: stored slide 3, at 12.5, is item 2, and stored
// slide 2, at 30, is item 3. The image is written by name, 5 giving fond.png, and is empty for a
// slide without one. Line breaks and tabs become &#10; and &#9; because an XML parser turns raw
// ones inside an attribute into spaces; '>' and the apostrophe may stand as they are.
const char* const kDiapositives =
    "\t<diapositives>\n"
    "\t\t<item id=\"1\" date=\"0\" nom=\"Diapositive n°1\" image=\"\" x=\"0\" y=\"0\" zoom=\"50\" commentaire=\"\"></item>\n"
    "\t\t<item id=\"2\" date=\"12.5\" nom=\"Ré\" image=\"fond.png\" x=\"10\" y=\"20\" zoom=\"75\" "
    "commentaire=\"deux&#10;lignes&#9;et tab\"></item>\n"
    "\t\t<item id=\"3\" date=\"30\" nom=\"A &amp; &lt;B> &quot;C&quot;&#10;l'air >\" image=\"fond.png\" x=\"-4\" "
    "y=\"7\" zoom=\"100\" commentaire=\"\"></item>\n"
    "\t</diapositives>\n";

// Pages start at each multiple of the length up to and including the duration, and the id is the
// start plus one: 125.7 s at 60 gives 0, 60 and 120 with ids 1, 61 and 121. A duration of exactly
// 120 gives the same three, the last page starting right at the end, while 59.9 or 0 leaves page 1
// alone.
const char* const kPages125 =
    "\t<sonagramme>\n"
    "\t\t<item id=\"1\" date=\"0\"></item>\n"
    "\t\t<item id=\"61\" date=\"60\"></item>\n"
    "\t\t<item id=\"121\" date=\"120\"></item>\n"
    "\t</sonagramme>\n";

// Slides follow time order here too, so diapositive 2 holds the rows of table d3, and diapositive
// 3, which has no annotation, still gets its frame. Item ids start again at 1 in each slide. For
// type image the picture's id comes straight after the name; for the others, imagePlus included,
// it comes after calque. Stored 'true' and 'false' are written True and False.
const char* const kAnnotations =
    "\t<annotationsDiapositive>\n"
    "\t\t<diapositive id=\"1\">\n"
    "\t\t\t<item id=\"1\" type=\"texte\" debut=\"1.5\" fin=\"4.25\" nom=\"Thème\" couleurfond=\"&amp;hFFFFFF\" "
    "couleurbord=\"&amp;h000000\" x=\"10\" y=\"20\" largeur=\"100\" hauteur=\"40\" calque=\"1\" image=\"0\" "
    "transparence=\"0\" tailleBordure=\"1\" arrondi=\"0\" rotation=\"0\" police=\"Arial\" tailleTexte=\"3\" "
    "texteGras=\"True\" texteItalique=\"False\" texteSouligne=\"False\" fondTransparent=\"True\" niveau=\"2\" "
    "flecheDebut=\"0\" flecheFin=\"0\" texte=\"Texte&#10;sur deux\" ligneStyle=\"0\" liaisonType=\"0\" "
    "coteA=\"False\" coteB=\"False\" coteC=\"False\" coteD=\"False\" fonction=\"0\" orientation=\"0\" note=\"\"></item>\n"
    "\t\t</diapositive>\n"
    "\t\t<diapositive id=\"2\">\n"
    "\t\t\t<item id=\"1\" type=\"image\" debut=\"0\" fin=\"12.5\" nom=\"Photo\" image=\"9\" couleurfond=\"&amp;h112233\" "
    "couleurbord=\"&amp;h445566\" x=\"5\" y=\"6\" largeur=\"70\" hauteur=\"80\" calque=\"1\" transparence=\"20\" "
    "tailleBordure=\"2\" arrondi=\"5\" rotation=\"90\" police=\"Arial\" tailleTexte=\"2\" texteGras=\"False\" "
    "texteItalique=\"False\" texteSouligne=\"False\" fondTransparent=\"False\" niveau=\"1\" flecheDebut=\"1\" "
    "flecheFin=\"2\" texte=\"\" ligneStyle=\"1\" liaisonType=\"2\" coteA=\"True\" coteB=\"False\" coteC=\"True\" "
    "coteD=\"False\" fonction=\"0\" orientation=\"1\" note=\"n\"></item>\n"
    "\t\t\t<item id=\"2\" type=\"imagePlus\" debut=\"2\" fin=\"3\" nom=\"Plus\" couleurfond=\"&amp;h0\" "
    "couleurbord=\"&amp;h0\" x=\"0\" y=\"0\" largeur=\"1\" hauteur=\"1\" calque=\"1\" image=\"10\" transparence=\"0\" "
    "tailleBordure=\"0\" arrondi=\"0\" rotation=\"0\" police=\"Arial\" tailleTexte=\"0\" texteGras=\"False\" "
    "texteItalique=\"False\" texteSouligne=\"False\" fondTransparent=\"False\" niveau=\"1\" flecheDebut=\"0\" "
    "flecheFin=\"0\" texte=\"\" ligneStyle=\"0\" liaisonType=\"0\" coteA=\"False\" coteB=\"False\" coteC=\"False\" "
    "coteD=\"False\" fonction=\"0\" orientation=\"0\" note=\"\"></item>\n"
    "\t\t</diapositive>\n"
    "\t\t<diapositive id=\"3\">\n"
    "\t\t</diapositive>\n"
    "\t</annotationsDiapositive>\n"
    "\t<annotationsSonagramme>\n"
    "\t\t<item id=\"1\" type=\"rectangle\" debut=\"0.5\" fin=\"1\" nom=\"Sona\" couleurfond=\"&amp;h0\" "
    "couleurbord=\"&amp;h0\" x=\"1\" y=\"2\" largeur=\"3\" hauteur=\"4\" calque=\"1\" image=\"0\" transparence=\"0\" "
    "tailleBordure=\"0\" arrondi=\"0\" rotation=\"0\" police=\"Arial\" tailleTexte=\"0\" texteGras=\"False\" "
    "texteItalique=\"False\" texteSouligne=\"False\" fondTransparent=\"False\" niveau=\"1\" flecheDebut=\"0\" "
    "flecheFin=\"0\" texte=\"\" ligneStyle=\"0\" liaisonType=\"0\" coteA=\"False\" coteB=\"False\" coteC=\"False\" "
    "coteD=\"False\" fonction=\"0\" orientation=\"0\" note=\"x\"></item>\n"
    "\t</annotationsSonagramme>\n";

// Sorted by date: stored cursors 2, 3 and 1, at 3, 7 and 12.5, become items 1, 2 and 3. An empty
// colour is written as an empty attribute.
const char* const kCurseurs =
    "\t<curseur>\n"
    "\t\t<item id=\"1\" date=\"3\" x=\"5\" y=\"6\" largeur=\"7\" hauteur=\"8\" couleur=\"\" visible=\"False\" "
    "interpolation=\"True\" transparence=\"0\"></item>\n"
    "\t\t<item id=\"2\" date=\"7\" x=\"9\" y=\"10\" largeur=\"11\" hauteur=\"12\" couleur=\"&amp;h00FF00\" "
    "visible=\"True\" interpolation=\"True\" transparence=\"100\"></item>\n"
    "\t\t<item id=\"3\" date=\"12.5\" x=\"1\" y=\"2\" largeur=\"3\" hauteur=\"4\" couleur=\"&amp;hFF0000\" "
    "visible=\"True\" interpolation=\"False\" transparence=\"50\"></item>\n"
    "\t</curseur>\n";

// Sorted by the functions' own start: 2, 5, 10, 20. Item 1 labels annotation 31, so its times and
// place are that annotation's, 0 to 12.5 at 5,6, and not its own 2 to 2.5 at 1,1. Item 3 has
// annotation -1 and keeps its own box. Items 2 and 4 name annotations that cannot be found, so
// debut, fin, x and y are left out altogether. The annotation attribute keeps the stored id, 31,
// although the document numbers that item 1. Kind 13 gives an empty type.
const char* const kFonctions =
    "\t<fonction>\n"
    "\t\t<item id=\"1\" type=\"serielle\" debut=\"0\" fin=\"12.5\" valeurA=\"a\" valeurB=\"b\" valeurC=\"c\" "
    "valeurD=\"4\" valeurE=\"5\" valeurF=\"6\" x=\"5\" y=\"6\" diapositive=\"Ré\" annotation=\"31\" "
    "couleurA=\"&amp;h1\" couleurB=\"&amp;h2\"></item>\n"
    "\t\t<item id=\"2\" type=\"\" valeurA=\"\" valeurB=\"\" valeurC=\"\" valeurD=\"0\" valeurE=\"0\" valeurF=\"0\" "
    "diapositive=\"Diapositive n°1\" annotation=\"90\" couleurA=\"\" couleurB=\"\"></item>\n"
    "\t\t<item id=\"3\" type=\"accord\" debut=\"10\" fin=\"11\" valeurA=\"C\" valeurB=\"maj\" valeurC=\"\" "
    "valeurD=\"1\" valeurE=\"2\" valeurF=\"3\" x=\"100\" y=\"200\" diapositive=\"Diapositive n°1\" "
    "annotation=\"-1\" couleurA=\"&amp;h000000\" couleurB=\"&amp;hFFFFFF\"></item>\n"
    "\t\t<item id=\"4\" type=\"divers\" valeurA=\"z\" valeurB=\"\" valeurC=\"\" valeurD=\"0\" valeurE=\"0\" "
    "valeurF=\"0\" diapositive=\"\" annotation=\"70\" couleurA=\"\" couleurB=\"\"></item>\n"
    "\t</fonction>\n";

TEST_F(ExportXML, DocumentsOfTheTickedKeysByteForByte)
{
    const Cles tout = plage(0, 79);
    // Takes out the six keys that open a section and leaves every attribute key on. The expected
    // body is empty, since an attribute key writes nothing when its section is off.
    const Cles sansSections = [&] {
        Cles c = tout;
        for (int s : {0, 7, 9, 37, 65, 72}) c.erase(s);
        return c;
    }();
    // Each case names its ticked keys, the duration and page length given to the export, and the
    // exact body expected. The cases share one database and run in order, so the one that deletes
    // rows has to stay last: its change is committed and would empty the sections of any case
    // placed after it.
    const struct {
        const char* cas;
        Cles cles;
        double duree;
        int page;
        std::string corps;
        const char* avant = nullptr;  // SQL run before the case
    } cas[] = {
        {"every key", tout, 125.7, 60,
         std::string(kDiapositives) + kPages125 + kAnnotations + kCurseurs + kFonctions},
        {"every section off", sansSections, 125.7, 60, ""},
        {"slides without their attributes", {0}, 0, 60,
         "\t<diapositives>\n\t\t<item id=\"1\"></item>\n\t\t<item id=\"2\"></item>\n\t\t<item id=\"3\"></item>\n"
         "\t</diapositives>\n"},
        {"attributes without their section", plage(1, 6), 0, 60, ""},
        {"pages of 120 s at 60", {7, 8}, 120.0, 60, kPages125},
        {"pages of 59.9 s at 60", {7, 8}, 59.9, 60, "\t<sonagramme>\n\t\t<item id=\"1\" date=\"0\"></item>\n\t</sonagramme>\n"},
        {"pages of 0 s", {7, 8}, 0, 60, "\t<sonagramme>\n\t\t<item id=\"1\" date=\"0\"></item>\n\t</sonagramme>\n"},
        {"a page length of 0", {7, 8}, 125.7, 0, "\t<sonagramme>\n\t</sonagramme>\n"},
        {"page lines off", {7}, 125.7, 60, "\t<sonagramme>\n\t</sonagramme>\n"},
        {"names: a picture's id after its name only", {9, 12}, 0, 60,
         "\t<annotationsDiapositive>\n\t\t<diapositive id=\"1\">\n\t\t\t<item id=\"1\" nom=\"Thème\"></item>\n"
         "\t\t</diapositive>\n\t\t<diapositive id=\"2\">\n\t\t\t<item id=\"1\" nom=\"Photo\" image=\"9\"></item>\n"
         "\t\t\t<item id=\"2\" nom=\"Plus\"></item>\n\t\t</diapositive>\n\t\t<diapositive id=\"3\">\n"
         "\t\t</diapositive>\n\t</annotationsDiapositive>\n"},
        {"pictures: every id after the layer", {9, 15, 16}, 0, 60,
         "\t<annotationsDiapositive>\n\t\t<diapositive id=\"1\">\n\t\t\t<item id=\"1\" calque=\"1\" image=\"0\"></item>\n"
         "\t\t</diapositive>\n\t\t<diapositive id=\"2\">\n\t\t\t<item id=\"1\" calque=\"1\" image=\"9\"></item>\n"
         "\t\t\t<item id=\"2\" calque=\"1\" image=\"10\"></item>\n\t\t</diapositive>\n\t\t<diapositive id=\"3\">\n"
         "\t\t</diapositive>\n\t</annotationsDiapositive>\n"},
        {"names and pictures: a picture's id once", {9, 12, 15, 16}, 0, 60,
         "\t<annotationsDiapositive>\n\t\t<diapositive id=\"1\">\n"
         "\t\t\t<item id=\"1\" nom=\"Thème\" calque=\"1\" image=\"0\"></item>\n"
         "\t\t</diapositive>\n\t\t<diapositive id=\"2\">\n\t\t\t<item id=\"1\" nom=\"Photo\" image=\"9\" calque=\"1\"></item>\n"
         "\t\t\t<item id=\"2\" nom=\"Plus\" calque=\"1\" image=\"10\"></item>\n\t\t</diapositive>\n"
         "\t\t<diapositive id=\"3\">\n\t\t</diapositive>\n\t</annotationsDiapositive>\n"},
        {"the sonogram's own keys", {10, 12, 37, 38, 40, 61}, 0, 60,
         "\t<annotationsSonagramme>\n\t\t<item id=\"1\" type=\"rectangle\" nom=\"Sona\" coteA=\"False\" "
         "coteB=\"False\" coteC=\"False\" coteD=\"False\"></item>\n\t</annotationsSonagramme>\n"},
        {"cursors: the frame's four together", {65, 67}, 0, 60,
         "\t<curseur>\n\t\t<item id=\"1\" x=\"5\" y=\"6\" largeur=\"7\" hauteur=\"8\"></item>\n"
         "\t\t<item id=\"2\" x=\"9\" y=\"10\" largeur=\"11\" hauteur=\"12\"></item>\n"
         "\t\t<item id=\"3\" x=\"1\" y=\"2\" largeur=\"3\" hauteur=\"4\"></item>\n\t</curseur>\n"},
        {"functions: kinds and times", {72, 73, 74}, 0, 60,
         "\t<fonction>\n\t\t<item id=\"1\" type=\"serielle\" debut=\"0\" fin=\"12.5\"></item>\n"
         "\t\t<item id=\"2\" type=\"\"></item>\n\t\t<item id=\"3\" type=\"accord\" debut=\"10\" fin=\"11\"></item>\n"
         "\t\t<item id=\"4\" type=\"divers\"></item>\n\t</fonction>\n"},
        {"functions: places, slides, colours", {72, 76, 77, 79}, 0, 60,
         "\t<fonction>\n\t\t<item id=\"1\" x=\"5\" y=\"6\" diapositive=\"Ré\" couleurA=\"&amp;h1\" couleurB=\"&amp;h2\"></item>\n"
         "\t\t<item id=\"2\" diapositive=\"Diapositive n°1\" couleurA=\"\" couleurB=\"\"></item>\n"
         "\t\t<item id=\"3\" x=\"100\" y=\"200\" diapositive=\"Diapositive n°1\" couleurA=\"&amp;h000000\" "
         "couleurB=\"&amp;hFFFFFF\"></item>\n"
         "\t\t<item id=\"4\" diapositive=\"\" couleurA=\"\" couleurB=\"\"></item>\n\t</fonction>\n"},
        {"sections without rows", {0, 9, 37, 65, 72}, 0, 60,
         "\t<diapositives>\n\t</diapositives>\n\t<annotationsDiapositive>\n\t</annotationsDiapositive>\n"
         "\t<annotationsSonagramme>\n\t</annotationsSonagramme>\n\t<curseur>\n\t</curseur>\n"
         "\t<fonction>\n\t</fonction>\n",
         "delete from diapositives; delete from sonagramme; delete from curseur; delete from fonctions"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The deletions leave the rows of d1 and d3 in place, yet the slides' annotation section
        // comes out empty: it goes through the slides, and there are none left.
        if (c.avant) {
            // The text is cut at each semicolon and the statements run one by one, so a statement
            // given here must hold no semicolon inside a value.
            for (const QString& sql : QString::fromLatin1(c.avant).split(u';'))
                ASSERT_TRUE(db->SQLExecute(sql.trimmed()));
            ASSERT_TRUE(db->Commit());
        }
        const QByteArray doc = exporter(c.cles, c.duree, c.page);
        // Compared as std::string so that a difference is printed as readable text, line by line.
        EXPECT_EQ(doc.toStdString(), document(c.corps.c_str()).toStdString());
        std::string erreurs;
        // Equality alone would accept a mistake made both in the writer and in the expected text;
        // a separate parser checks that the document is well formed.
        EXPECT_TRUE(xmllint(doc, erreurs)) << erreurs;
    }
}

// Looks at the values from the reader's side: whatever escapes the writer chose, a parser must
// give back the stored text.
TEST_F(ExportXML, ReadBackGivesTheStoredValues)
{
    const QByteArray doc = exporter(plage(0, 79), 125.7, 60);
    fw::XmlDocument x;
    ASSERT_TRUE(x.LoadData(doc)) << x.ErrorMessage().toStdString();
    const fw::XmlNode racine = x.DocumentElement();
    ASSERT_EQ(racine.Name(), "orvalune");
    // Four of the sections stand for one table each or for the pages, two for annotations: slides,
    // pages, slide annotations, sonogram annotations, cursors and functions make six.
    ASSERT_EQ(racine.ChildCount(), 6);
    const fw::XmlNode diapos = racine.FirstChildNamed("diapositives");
    ASSERT_EQ(diapos.ChildCount(), 3);
    // Child 1 is stored slide 3, second in time. Its line break and tab come back only because
    // they were written as character references.
    EXPECT_EQ(diapos.Child(1).GetAttribute("commentaire"), "deux\nlignes\tet tab");
    EXPECT_EQ(diapos.Child(2).GetAttribute("nom"), "A & <B> \"C\"\nl'air >");
    const fw::XmlNode texte = racine.FirstChildNamed("annotationsDiapositive").Child(0).Child(0);
    EXPECT_EQ(texte.GetAttribute("texte"), "Texte\nsur deux");
    EXPECT_EQ(texte.GetAttribute("couleurfond"), "&hFFFFFF");
    EXPECT_EQ(texte.GetAttribute("nom"), "Thème");
    // Child 2 is stored function 1, third by its start at 10, whose kind 4 is written accord.
    EXPECT_EQ(racine.FirstChildNamed("fonction").Child(2).GetAttribute("type"), "accord");
}

TEST_F(ExportXML, ATickChangedDuringTheRunAppliesToTheEntriesAfterIt)
{
    // The key test sees the run go by: the name key goes off once the second slide entry asked for it.
    int demandes = 0;
    const fs::path fichier = scratch() / "sortie.xml";
    auto out = fw::TextOutputStream::Create(fichier);
    ASSERT_TRUE(out);
    const exportXML::Sources s{*db,
                               [&](int k) {
                                   // Keys 0 to 6 other than the name's are always on and are not
                                   // counted. Only requests for key 2 raise demandes: the first
                                   // two get true, the third and later ones false. This relies on
                                   // the writer asking for the name key once per slide entry.
                                   if (k != 2) return k <= 6;
                                   return ++demandes <= 2;
                               },
                               0, 60};
    ASSERT_TRUE(exportXML::ecrire(*out, s).ok());
    ASSERT_TRUE(out->Close());
    QFile f(QString::fromStdString(fichier.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = f.readAll().split('\n');
    ASSERT_GE(lignes.size(), 6);
    EXPECT_TRUE(lignes[3].contains(" nom=")) << lignes[3].toStdString();
    EXPECT_TRUE(lignes[4].contains(" nom=")) << lignes[4].toStdString();
    // The third entry has lost its name: the key is asked again for each entry and not read once
    // at the start.
    EXPECT_FALSE(lignes[5].contains(" nom=")) << lignes[5].toStdString();
}

TEST_F(ExportXML, ASectionWhoseTableIsGoneStopsTheDocumentWithWhatWasWritten)
{
    // Table d3 belongs to the slide second in time, so the failure comes in the middle of a
    // section, after one slide has been written in full.
    ASSERT_TRUE(db->SQLExecute("drop table d3"));
    ASSERT_TRUE(db->Commit());
    exportXML::Resultat r;
    const QByteArray doc = exporter(Cles{0, 9}, 0, 60, &r);
    // The result tells both the kind of stop, a failed read, and the table concerned.
    EXPECT_EQ(r.arret, exportXML::Resultat::Lecture);
    EXPECT_EQ(r.table, "d3");
    // The text ends right after the opening of the slide whose table is missing: no closing tag is
    // added for the slide, the section or the root, so a stopped document is not valid XML.
    EXPECT_TRUE(doc.endsWith("\t\t<diapositive id=\"2\">\n")) << doc.toStdString();

    // A function of that slide is no failure: its lookups are left out.
    const QByteArray fonctions = exporter(Cles{72, 74, 76}, 0, 60);
    // Item 1 is the function that labels annotation 31 of d3. Keys 74 and 76 ask for its times and
    // place, which can no longer be looked up, so only the id remains. No result is passed to
    // exporter, which therefore also requires the export to succeed.
    EXPECT_TRUE(fonctions.contains("\t\t<item id=\"1\"></item>\n")) << fonctions.toStdString();
}

TEST_F(ExportXML, ThePageLengthIsTheProjectsSetting)
{
    // The setting is row 103 of table info, and a new project already has it.
    EXPECT_EQ(sonagramme::taillePageProjet(*db), 60) << "a new project's";
    // A negative length is brought to 0. With 0 the export writes the sonogram section without
    // page lines, as the case of a page length of 0 above shows.
    for (const auto& [valeur, attendu] : std::array<std::pair<const char*, int>, 3>{{{"5", 5}, {"0", 0}, {"-3", 0}}}) {
        ASSERT_TRUE(db->SQLExecute(QStringLiteral("update info set valeur='%1' where id=103").arg(valeur)));
        EXPECT_EQ(sonagramme::taillePageProjet(*db), attendu) << valeur;
    }
    ASSERT_TRUE(db->SQLExecute("delete from info where id=103"));
    // A project without the row gives 0 and not the 60 of a new project.
    EXPECT_EQ(sonagramme::taillePageProjet(*db), 0);
}

}  // namespace
