// Deleting, copying, pasting, styling and aligning annotations, guides and the region paste, on the slide and
// the sonogram of a fixture project: what each command writes, where the copy lands and when, and its one undo
// step.

#include "mainwindow/sonogram/SonaEditionFixture.h"

#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/ProjectSchema.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

// The fixtures further down derive from this one. Its timeline is fixed: slide 1 runs from 0 to 30
// s and slide 2 from 30 to 40 s, and the expected times of the paste cases are worked out from
// these bounds.
class EditionAnno : public SonaEditionTest {
protected:
    void SetUp() override
    {
        SonaEditionTest::SetUp();
        // The sound's length bounds a paste on the last slide: one made at 37 s ends at 40 s,
        // stored as 10 because slide 2 begins at 30.
        app().dureeMax = 40.0;
        // Slide 2 from 30 s to the end.
        executer("insert into diapositives (id,nom,debut,zoom,imageX,imageY) values (2,'b',30,50,0,0)");
        executer(QStringLiteral("create table d2 ") + projet::colonnesAnnotation());
        executer("update info set valeur='2' where id=1");
        vue(false, 1);
    }
    void TearDown() override
    {
        // Closing the project empties the copied region held in the application object, so it must
        // come before the base teardown for one test's buffer not to reach the next. It also runs
        // after a test that has already closed the project, so a second call has to be harmless.
        editionAnno::fermetureProjet();
        SonaEditionTest::TearDown();
    }
    // The view shown: the sonogram or slide `diapo`.
    void vue(bool sona, int diapo = 1)
    {
        app().sonnaAffichage = sona;
        g().diapo = diapo;
    }
    QString champ(const QString& table, int id, const char* col)
    {
        return valeur(QStringLiteral("select %1 from %2 where id=%3").arg(QLatin1String(col), table).arg(id));
    }
    // Tests read this before and after a command and compare the difference, so steps taken while
    // preparing the rows don't count.
    int etapes() const { return app().historiquePosition; }
};

// One copy and one paste. The name also becomes the test's suffix, so it has to be unique and made
// of letters, digits or underscores.
struct CasCollage {
    const char* nom;
    bool copieSona;    // copied from the sonogram (else from slide 1, or slide 2 when copieDiapo is 2)
    int copieDiapo;
    bool collageSona;  // pasted on the sonogram (else on slide collageDiapo)
    int collageDiapo;
    // Counted from the start of the recording, even for a paste on slide 2.
    double t;          // play time of the paste
    // On a slide these count from the slide's own start: a paste at 32 s on slide 2 is stored as
    // 2. On the sonogram they are recording times.
    double debut, fin; // as stored
    int x, y;
    // 0 is expected on a slide and -1 on the sonogram, whatever the source row held.
    double zoom;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const CasCollage& c, std::ostream* os) { *os << c.nom; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class Collage : public EditionAnno, public ::testing::WithParamInterface<CasCollage> {};

// Copied: on a slide from 2 to 4 s of that slide, on the sonogram from 12 to 15 s; at (100, 50) 40 by 30.
TEST_P(Collage, StartsAtThePlayTimeAndShiftsOnlyOverItsOriginal)
{
    const CasCollage& c = GetParam();
    int source = 0;
    if (c.copieSona) {
        source = annoSona("rectangle", 100, 50, 40, 30);
        executer(QStringLiteral("update sonagramme set debut=12,fin=15 where id=%1").arg(source));
        vue(true);
    } else {
        // The zoom of 1 and the function 7 differ from what the paste must write (0 for both on a
        // slide), so a paste that merely duplicated the row would fail.
        executer(QStringLiteral("insert into d%1 (id,nom,x,y,w,h,debut,fin,type,calque,zoom,x2,y2,fonction) values "
                                "(50,'r',100,50,40,30,2,4,'rectangle',1,0,140,80,7)").arg(c.copieDiapo));
        // Row 21 of info holds the last annotation id given out. It must follow the hand-written
        // id 50, since the paste takes its own id from there and the test checks the row again
        // afterwards.
        executer("update info set valeur='50' where id=21");
        source = 50;
        vue(false, c.copieDiapo);
    }
    editionAnno::copieAnno(source);
    ASSERT_EQ(compte("copie"), 1);
    // The link to a function is dropped at the copy already: 7 in the source row is 0 in the
    // buffer.
    EXPECT_EQ(valeur("select fonction from copie"), "0");

    // View and play time are switched between copy and paste, as the destination and the start
    // date come from them and not from the buffer.
    vue(c.collageSona, c.collageDiapo);
    app().m->Time(c.t);
    const int avant = etapes();
    const int id = editionAnno::collerAnno();
    ASSERT_GT(id, 0);
    const QString table = c.collageSona ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(c.collageDiapo);
    EXPECT_NEAR(champ(table, id, "debut").toDouble(), c.debut, 1e-6);
    EXPECT_NEAR(champ(table, id, "fin").toDouble(), c.fin, 1e-6);
    EXPECT_EQ(champ(table, id, "x").toInt(), c.x);
    EXPECT_EQ(champ(table, id, "y").toInt(), c.y);
    EXPECT_EQ(champ(table, id, "zoom").toDouble(), c.zoom);
    // The far corner goes with the box.
    EXPECT_EQ(champ(table, id, "x2").toInt(), c.x + 40);
    EXPECT_EQ(champ(table, id, "y2").toInt(), c.y + 30);
    EXPECT_EQ(champ(table, id, "fonction"), "0");
    // An annotation has a companion row in espace under the same id; deleting the annotation must
    // remove it too, as the deletion test below checks.
    EXPECT_EQ(valeur(QStringLiteral("select tableau from espace where id=%1").arg(id)).isEmpty(), false);
    EXPECT_EQ(info(21).toInt(), id);
    EXPECT_EQ(etapes(), avant + 1);
    EXPECT_EQ(g().annoSelect, id);
    // The in-memory list and properties are kept beside the database, so a paste has to update
    // both. Property 0 is the slide's number, or 0 for the sonogram.
    EXPECT_NE(std::find(dict::annoListe.begin(), dict::annoListe.end(), id), dict::annoListe.end());
    EXPECT_EQ(dict::aProprietes[id].integer(0), c.collageSona ? 0 : c.collageDiapo);
}

// From slide to slide a copy lasts 5 s whatever its original's length, cut at the slide's end: 27
// gives 27 to 30. With the sonogram on either side the original's length is kept: 2 s from 15
// gives 17. A paste at the original's start moves by 10 both ways, except that x on the sonogram
// is (12 - 10) / 10 * 1024 = 204. A paste at 2 s on slide 2 is stored as 2 - 30 = -28 and isn't
// shifted, so the comparison is made in recording time.
INSTANTIATE_TEST_SUITE_P(
    Cas, Collage,
    ::testing::Values(
        CasCollage{"OverItsOriginalOnTheFirstSlide", false, 1, false, 1, 2.0, 2.0, 7.0, 110, 60, 0.0},
        CasCollage{"LaterFiveSeconds", false, 1, false, 1, 5.0, 5.0, 10.0, 100, 50, 0.0},
        CasCollage{"CutAtTheNextSlide", false, 1, false, 1, 27.0, 27.0, 30.0, 100, 50, 0.0},
        // Slide 2 starts at 30 s: its annotation at 2 s is at 32 s of the recording.
        CasCollage{"OverItsOriginalOnALaterSlide", false, 2, false, 2, 32.0, 2.0, 7.0, 110, 60, 0.0},
        CasCollage{"NotOverItOnALaterSlide", false, 2, false, 2, 2.0, -28.0, -23.0, 100, 50, 0.0},
        CasCollage{"LastSlideCutAtTheSoundsEnd", false, 2, false, 2, 37.0, 7.0, 10.0, 100, 50, 0.0},
        // On the sonogram x follows the play time on page 2 (10 to 20 s, 1024 pixels).
        CasCollage{"SonogramOverItsOriginal", true, 0, true, 0, 12.0, 12.0, 15.0, 204, 60, -1.0},
        CasCollage{"SonogramOnASlideKeepsItsLength", true, 0, false, 1, 27.0, 27.0, 30.0, 100, 50, 0.0},
        CasCollage{"SlideOnTheSonogramKeepsItsLength", false, 1, true, 0, 15.0, 15.0, 17.0, 512, 50, -1.0}),
    [](const ::testing::TestParamInfo<CasCollage>& i) { return std::string(i.param.nom); });

TEST_F(EditionAnno, APolygonsPointsFollowItsPasteAndItsAlignment)
{
    const int p = anno("polygone", 100, 50, 40, 30, "100,50;140,50;120,80");
    // Each curve point is written as its position, then two control offsets relative to it,
    // separated by @. Moving the curve must therefore change only the first pair.
    const int b = anno("bezier", 300, 50, 40, 30, "300,50@5,5@-5,-5;340,80@0,0@0,0");
    EXPECT_EQ(editionAnno::pointsDecales("rectangle", "a,b", 5, 5), "a,b") << "only the kinds with points";
    app().m->Time(0.0);
    editionAnno::copieAnno(p);
    // The buffer's start is set to the play time, 0, so the paste counts as lying over its
    // original and takes the shift of 10 that the points must follow.
    executer("update copie set debut=0");
    const int copie = editionAnno::collerAnno();
    EXPECT_EQ(champ("d1", copie, "texte"), "110,60;150,60;130,90");
    EXPECT_EQ(dict::aProprietes[copie].text(33), "110,60;150,60;130,90");

    // Bottom edges on the polygon: the curve's points move, its control offsets stay.
    app().outil = 9;
    // Slot 1 holds the id of the reference. At 0 the next call to copieAlignement only records its
    // argument there; later calls move theirs.
    app().copieStyle[1] = 0;
    editionAnno::copieAlignement(p);
    editionAnno::copieAlignement(b);
    EXPECT_EQ(champ("d1", b, "texte"), "300,50@5,5@-5,-5;340,80@0,0@0,0") << "same bottom edge: no move";
    // The curve's bottom is now 50 + 10 = 60 against the polygon's 80, so it goes down by 20: y
    // becomes 70 and the points' heights 50 and 80 become 70 and 100.
    executer(QStringLiteral("update d1 set h=10 where id=%1").arg(b));
    editionAnno::copieAlignement(b);
    EXPECT_EQ(champ("d1", b, "y"), "70");
    EXPECT_EQ(champ("d1", b, "texte"), "300,70@5,5@-5,-5;340,100@0,0@0,0");
}

struct CasAlignement {
    int outil;
    int x, y, x2, y2;  // of the moved annotation (at 300, 200, 60 by 20; reference at 100, 50, 40 by 30)
};
class Alignement : public EditionAnno, public ::testing::WithParamInterface<CasAlignement> {};

TEST_P(Alignement, TheEdgeLinesUpAndTheBoxMovesWhole)
{
    const CasAlignement& c = GetParam();
    const int ref = anno("rectangle", 100, 50, 40, 30);
    const int a = anno("rectangle", 300, 200, 60, 20);
    app().outil = c.outil;
    // Cleared so that the first call below chooses the reference instead of moving it.
    app().copieStyle[1] = 0;
    const int avant = etapes();
    editionAnno::copieAlignement(ref);
    EXPECT_EQ(app().copieStyle[1], ref);
    EXPECT_EQ(etapes(), avant) << "choosing the reference changes nothing";
    editionAnno::copieAlignement(a);
    EXPECT_EQ(champ("d1", a, "x").toInt(), c.x);
    EXPECT_EQ(champ("d1", a, "y").toInt(), c.y);
    EXPECT_EQ(champ("d1", a, "x2").toInt(), c.x2);
    EXPECT_EQ(champ("d1", a, "y2").toInt(), c.y2);
    // Properties 4 and 43 are the in-memory x and y2; they must match the row just written.
    EXPECT_EQ(dict::aProprietes[a].integer(4), c.x);
    EXPECT_EQ(dict::aProprietes[a].integer(43), c.y2);
    EXPECT_EQ(champ("d1", a, "w"), "60");
    EXPECT_EQ(etapes(), avant + 1);
    EXPECT_EQ(app().copieStyle[1], ref) << "the reference stays";
}

// The reference spans 100 to 140 across and 50 to 80 down. Tool 6 lines up left edges (x = 100), 7
// right edges (140 - 60 = 80), 8 tops (y = 50) and 9 bottoms (80 - 20 = 60). The other axis stays
// put.
INSTANTIATE_TEST_SUITE_P(Outils, Alignement,
                         ::testing::Values(CasAlignement{6, 100, 200, 160, 220}, CasAlignement{7, 80, 200, 140, 220},
                                           CasAlignement{8, 300, 50, 360, 70}, CasAlignement{9, 300, 60, 360, 80}));

TEST_F(EditionAnno, AReferenceGoneLeavesTheAnnotationWhereItIs)
{
    const int a = anno("rectangle", 300, 200, 60, 20);
    app().outil = 6;
    // Not 0, so the call goes to the moving branch instead of choosing a reference, and there
    // finds no row for the id.
    app().copieStyle[1] = 999;
    const int avant = etapes();
    editionAnno::copieAlignement(a);
    EXPECT_EQ(champ("d1", a, "x"), "300");
    EXPECT_EQ(etapes(), avant);
}

TEST_F(EditionAnno, StylePasteCopiesTheStyleColumnsAndNothingElse)
{
    const int ref = anno("texte", 10, 10, 40, 30, "abc");
    const int cible = anno("rectangle", 300, 200, 60, 20);
    executer(QStringLiteral("update d1 set rotation=45,police='Times',tailletexte=6,texteGras='true',coteB='true',"
                            "flecheMilieu=2,orientation=1,couleurFond='&h112233' where id=%1").arg(ref));
    // Slot 0 switches the style copy on and slot 1 names the annotation it is taken from, the same
    // slot that alignment uses for its reference.
    app().copieStyle = {1, ref, 1, 0};
    const int avant = etapes();
    editionAnno::colleStyle(cible);
    for (const char* col : {"rotation", "police", "tailletexte", "flecheMilieu", "orientation", "couleurFond"})
        EXPECT_EQ(champ("d1", cible, col), champ("d1", ref, col)) << col;
    // Booleans as the database takes them back.
    for (const char* col : {"texteGras", "coteB"})
        EXPECT_EQ(valeur(QStringLiteral("select count(*) from d1 where id=%1 and %2 in (1,'true')").arg(cible).arg(col)), "1") << col;
    // Position, size, text and type belong to the target and must survive; the source's "abc" in
    // particular must not arrive.
    for (const auto& [col, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"x", "300"}, {"y", "200"}, {"w", "60"}, {"x2", "360"}, {"texte", ""}, {"type", "rectangle"}})
        EXPECT_EQ(champ("d1", cible, col), v) << col;
    EXPECT_EQ(dict::aProprietes[cible].integer(15), 45);
    EXPECT_EQ(etapes(), avant + 1);
    // After the eyedropper was switched again, nothing is copied but the step is taken.
    executer(QStringLiteral("update d1 set rotation=10 where id=%1").arg(cible));
    // The rotation was set to 10 just above, so a copy that still took place would show as 45.
    app().copieStyle[0] = 0;
    editionAnno::colleStyle(cible);
    EXPECT_EQ(champ("d1", cible, "rotation"), "10");
    EXPECT_EQ(etapes(), avant + 2);
}

struct CasImage {
    const char* nom;
    // With a table named here, a second row numbered 77 refers to the same picture and must keep
    // it alive.
    const char* autre;  // the other row naming picture 12: a table, or "" for none
    bool garde;
};
void PrintTo(const CasImage& c, std::ostream* os) { *os << c.nom; }
class Suppression : public EditionAnno, public ::testing::WithParamInterface<CasImage> {};

TEST_P(Suppression, APictureGoesWithTheLastRowNamingIt)
{
    const CasImage& c = GetParam();
    executer("insert into images (id,nom,largeur,hauteur,fond) values (12,'p',10,10,'false')");
    executer("insert into fonctions (id,nom,annotation) values (6,'f',1)");
    // The list in memory is filled by hand to match the row just inserted, so that the deletion
    // can be seen to clear both.
    dict::fonctionListe.push_back(6);
    const int a = anno("image", 10, 10, 40, 30);
    executer(QStringLiteral("update d1 set image=12, fonction=6 where id=%1").arg(a));
    if (*c.autre) {
        const QString t = QString::fromLatin1(c.autre);
        executer(QStringLiteral("insert into %1 (id,type,image) values (77,'image',12)").arg(t));
    }
    g().annoSelect = a;
    const int avant = etapes();
    ASSERT_TRUE(editionAnno::supprAnno(a, true));
    // When the other row is in d1 itself it is still there after the deletion, hence the one taken
    // off the count.
    EXPECT_EQ(compte("d1") - (QString(c.autre) == "d1" ? 1 : 0), 0);
    EXPECT_EQ(compte("espace where id=" + QString::number(a)), 0);
    EXPECT_EQ(compte("fonctions"), 0);
    EXPECT_TRUE(dict::fonctionListe.empty());
    EXPECT_EQ(compte("images"), c.garde ? 1 : 0);
    // A removed picture leaves its file name in supprImage. With nothing removed, group_concat
    // runs over no rows and gives null, read here as an empty string.
    EXPECT_EQ(valeur("select group_concat(nom) from supprImage"), c.garde ? "" : "12.pct");
    EXPECT_EQ(g().annoSelect, 0);
    EXPECT_EQ(etapes(), avant + 1);
    EXPECT_EQ(gen::pagePanel1(), 0);
    // An id with no row: nothing, no step.
    EXPECT_FALSE(editionAnno::supprAnno(a, true));
    EXPECT_EQ(etapes(), avant + 1);
}

// The kept cases cover another annotation, the copy buffer, the library and the sonogram: a
// picture may go only when none of them names it.
INSTANTIATE_TEST_SUITE_P(Cas, Suppression,
                         ::testing::Values(CasImage{"Alone", "", false}, CasImage{"APaste", "d1", true},
                                           CasImage{"TheCopyBuffer", "copie", true},
                                           CasImage{"TheLibrary", "library", true},
                                           CasImage{"TheSonogram", "sonagramme", true}),
                         [](const ::testing::TestParamInfo<CasImage>& i) { return std::string(i.param.nom); });

TEST_F(EditionAnno, RemovingTheGuidesOfBothViewsIsOneUndoStep)
{
    vue(true);
    editionAnno::addGuide(1, 30);
    vue(false);
    editionAnno::addGuide(2, 40);
    ASSERT_EQ(compte("guides"), 2);
    EXPECT_EQ(valeur("select sona from guides where id=1"), "1");
    const int avant = etapes();
    // The guides were added one in each view and the slide is showing now, so the removal has to
    // reach beyond the current view.
    editionAnno::supprGuides();
    EXPECT_EQ(compte("guides"), 0);
    EXPECT_TRUE(dict::listeGuide.empty());
    EXPECT_EQ(etapes(), avant + 1);
    choisir("Mannuler");
    EXPECT_EQ(compte("guides"), 2);
    EXPECT_EQ(dict::listeGuide.size(), 2u);
    // Row 38 is the last guide id given out. Undo restores it along with the guides, and the next
    // one gets 3, not an id already in use.
    EXPECT_EQ(info(38), "2");
    // The next guide takes the id after the last one given out.
    EXPECT_EQ(editionAnno::addGuide(1, 5), 3);
}

// Slide 1's background: blue left half, yellow right half, 1024 by 768 at scale 2.
class CollageRegion : public EditionAnno {
protected:
    void SetUp() override
    {
        EditionAnno::SetUp();
        // Two pixels per unit: the colours meet at pixel 1024, which is unit 512 on the slide.
        QImage fond(2048, 1536, QImage::Format_RGB32);
        fond.fill(QColor(0, 0, 255));
        for (int y = 0; y < fond.height(); ++y)
            for (int x = 1024; x < fond.width(); ++x) fond.setPixelColor(x, y, QColor(255, 255, 0));
        app().imageFond.set(1, std::make_shared<fw::Picture>(fond));
        app().dernierCalqueSelect = 3;
        executer("insert into calques (id,nom,visible) values (3,'c','true')");
        app().m->Time(5.0);
    }
    void copier(double x1, double y1, double x2, double y2, int source = 1)
    {
        // Two opposite corners, then the slide or page number (0 for an empty buffer), the
        // picture's pixels per unit, and 1 for a slide or 2 for a sonogram page.
        app().selectionCopie = {x1, y1, x2, y2, double(source), 2.0, 1.0, 0.0};
    }
};

TEST_F(CollageRegion, TheRegionBecomesAPictureOfOnePixelPerUnitOnTheChosenLayer)
{
    // Drawn from its bottom right corner: the same rectangle, 40 by 20 units across the halves' border.
    copier(532, 120, 492, 100);
    const int avant = etapes();
    const int id = editionAnno::collerSelection();
    ASSERT_GT(id, 0);
    const int image = champ("d1", id, "image").toInt();
    EXPECT_EQ(valeur(QStringLiteral("select nom||' '||largeur||'x'||hauteur from images where id=%1").arg(image)),
              "copie de la diapositive 1 40x20");
    const QImage fichier(q(paquet / "IMAGES" / (QString::number(image) + ".pct").toStdString()));
    // The region is 80 by 40 pixels in the background and is reduced to one pixel per unit. Units
    // 492 to 532 straddle the border at 512, so column 5 is blue and column 35 yellow.
    ASSERT_EQ(fichier.size(), QSize(40, 20));
    EXPECT_EQ(fichier.pixelColor(5, 10), QColor(0, 0, 255));
    EXPECT_EQ(fichier.pixelColor(35, 10), QColor(255, 255, 0));
    for (const auto& [col, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"x", "492"}, {"y", "100"}, {"w", "40"}, {"h", "20"}, {"x2", "532"}, {"y2", "120"}, {"calque", "3"},
             {"niveau", "3"}, {"zoom", "100"}, {"type", "image"}, {"imageW", "40"}, {"debut", "5"}, {"fin", "10"}})
        EXPECT_EQ(champ("d1", id, col), v) << col;
    EXPECT_EQ(etapes(), avant + 1);
    EXPECT_EQ(g().annoSelect, id);
    // Pasted again: another picture and annotation.
    const int id2 = editionAnno::collerSelection();
    // Pasting doesn't use up the buffer: the same region can be pasted again under the next id.
    EXPECT_EQ(id2, id + 1);
    EXPECT_EQ(compte("images"), 2);
}

TEST_F(CollageRegion, NothingIsPastedFromAnEmptyRegionAMissingPictureOrAClosedProject)
{
    // Row 21 is the last annotation id; comparing both rows at the end shows that refused pastes
    // use up no number.
    const QString avant = info(9) + "/" + info(21);
    copier(100, 100, 100, 140);
    EXPECT_EQ(editionAnno::collerSelection(), 0) << "no width";
    copier(100, 100, 140, 140, 2);
    app().imageFond.remove(2);
    app().selectionCopie[6] = 2.0;  // a sonogram page that has no picture
    // At the paste the buffer names sonogram page 99, for which no picture was set.
    app().selectionCopie[4] = 99.0;
    EXPECT_EQ(editionAnno::collerSelection(), 0);
    // A valid region again, so that the refusal below comes from the closed project and not from
    // the selection.
    copier(100, 100, 140, 140);
    editionAnno::fermetureProjet();
    EXPECT_EQ(app().selectionCopie[4], 0.0) << "the buffer goes with its project";
    EXPECT_EQ(editionAnno::collerSelection(), 0);
    EXPECT_EQ(info(9) + "/" + info(21), avant);
    EXPECT_EQ(compte("images"), 0);
}

TEST_F(CollageRegion, ASonogramPageIsPastedAtThePlayTime)
{
    QImage page(1024, 768, QImage::Format_RGB32);
    page.fill(QColor(0, 200, 0));
    app().imageSonagramme.setNombre(4);
    app().imageSonagramme.set(2, std::make_shared<fw::Picture>(page));
    app().SonnaDisponible = true;
    app().sonaFond.construire(1024, 768);
    // A region 50 by 30 from page 2, whose picture has one pixel per unit.
    app().selectionCopie = {10, 10, 60, 40, 2.0, 1.0, 2.0, 0.0};
    vue(true);
    app().m->Time(15.0);
    const int id = editionAnno::collerSelection();
    ASSERT_GT(id, 0);
    EXPECT_EQ(valeur("select nom from images"), "copie de la page 2 du sonagramme");
    EXPECT_EQ(champ("sonagramme", id, "x"), "512");
    EXPECT_EQ(champ("sonagramme", id, "zoom"), "-1");
    // The end follows from the width, not from a fixed length: the picture starts at x = 512, the
    // play time's place on page 2, and is 50 wide, so it ends at 10 + 562 * 10 / 1024, about 15.49
    // s.
    EXPECT_NEAR(champ("sonagramme", id, "fin").toDouble(), 10.0 + (512.0 + 50.0) * 10.0 / 1024.0, 1e-6);
}

}  // namespace
