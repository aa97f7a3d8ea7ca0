// The time objects on a fixture project: slides added (the slide they cut in two keeping, shortening or giving
// up its annotations) and deleted with what hangs on them, markers and cursors with their defaults, stepping
// between them, the time line's scroll to the play head, and the undo step each takes.

#include "ObjetsFixture.h"

#include "framework/core/QtPrinters.h"

#include "app/App.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/ProjectSchema.h"

#include "framework/media/Movie.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QRegion>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ObjetsTemps : public orvtest::ObjetsTest {
protected:
    void SetUp() override
    {
        ObjetsTest::SetUp();
        App& a = app();
        a.preferences.set(17, "&hFFEE00");  // a new slide's colour
        a.preferences.set(18, "&h0000FF");  // a new cursor's colour
        a.preferences.set(19, "70");        // its transparency
        a.preferences.set(20, "&hFF9900");  // a new marker's colour
        ASSERT_NO_FATAL_FAILURE(son(100.0));
    }
    void placer(double t) { app().m->Time(t); }
    double t() const { return objetsTemps::tempsLecture(); }
    double colonneReelle(const QString& sql) { return valeur(sql).toDouble(); }
};

TEST_F(ObjetsTemps, ASlideCutsThePrecedingOneKeepingShorteningOrMovingItsAnnotations)
{
    // Slide 1 from 0: annotations from 2 to 10, 6 to 8, 1 to 4, 5 to 9 and a sonogram-timed one at 20 to 30.
    annotation(1, 11, 2.0, 10.0);
    annotation(1, 12, 6.0, 8.0, 0.0, "rectangle", 0, 30);
    annotation(1, 13, 1.0, 4.0);
    annotation(1, 14, 5.0, 9.0);
    annotation(1, 15, 20.0, 30.0, -1.0);
    executer("insert into fonctions (id,nom,annotation,diapositive) values (30,'f',12,1)");
    recharger();
    const int avant = instantanes();
    placer(5.0);
    objetsTemps::addDiapositive(5.0, 0, 0, 0, 0, 0, false);
    const int id = info(1).toInt();
    ASSERT_GT(id, 1);
    EXPECT_EQ(valeur(QStringLiteral("select nom from diapositives where id=%1").arg(id)), QStringLiteral("Diapositive n°%1").arg(id));
    EXPECT_EQ(valeur(QStringLiteral("select couleurFond from diapositives where id=%1").arg(id)), "&hFFEE00");
    EXPECT_EQ(valeur(QStringLiteral("select zoom from diapositives where id=%1").arg(id)), "50");
    EXPECT_EQ(instantanes(), avant + 1) << "one undo step even without the refresh";
    // Running across the new start: ends there; before it: unchanged; after it: on the new slide, from its start.
    struct Cas {
        int anno, diapo;
        double debut, fin;
    } const cas[] = {{11, 1, 2.0, 5.0}, {13, 1, 1.0, 4.0}, {15, 1, 20.0, 30.0}, {12, id, 1.0, 3.0},
                     // Starting right where the new slide does: on it, whole.
                     {14, id, 0.0, 4.0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.anno);
        EXPECT_DOUBLE_EQ(colonneReelle(QStringLiteral("select debut from d%1 where id=%2").arg(c.diapo).arg(c.anno)), c.debut);
        EXPECT_DOUBLE_EQ(colonneReelle(QStringLiteral("select fin from d%1 where id=%2").arg(c.diapo).arg(c.anno)), c.fin);
        const dict::Record& r = dict::aProprietes[c.anno];
        EXPECT_EQ(r.integer(0), c.diapo);
        EXPECT_DOUBLE_EQ(r.real(8), c.debut);
        EXPECT_DOUBLE_EQ(r.real(9), c.fin);
    }
    EXPECT_EQ(compte("d1"), 3);
    EXPECT_EQ(valeur("select count(*) from espace where id=12"), "1") << "the moved annotation keeps its motion path";
    ASSERT_TRUE(dict::aShape.at(id));
    EXPECT_TRUE(dict::aShape.at(id)->HasKey(12));
    EXPECT_EQ(valeur("select diapositive from fonctions where id=30"), QString::number(id)) << "its function goes along";
    EXPECT_EQ(dict::fProprietes[30].integer(26), id);

    // A slide less than 0.1 s after the previous one cuts nothing.
    objetsTemps::addDiapositive(5.05, 0, 0, 0, 0, 0, true);
    EXPECT_DOUBLE_EQ(colonneReelle(QStringLiteral("select fin from d%1 where id=12").arg(id)), 3.0);
    // Not made at the play time: the views, the slide page among them, stay on the slide there.
    EXPECT_EQ(g().diapoClic, 0);
    EXPECT_EQ(gen::pagePanel1(), 5) << "the slide's page of the inspector";
    EXPECT_EQ(g().pagesTemps.diapoAffichee, g().diapo);
    // With a picture: shown, its size kept twice.
    objetsTemps::addDiapositive(50.0, 12, 3, 4, 800, 600, false);
    auto rs = db().SQLSelect(QStringLiteral("select imageVisible,image,imageX,imageY,imageW,imageH,imageWo,imageHo "
                                            "from diapositives where id=%1").arg(id + 2));
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_TRUE(rs->IdxField(1).BooleanValue());
    const int attendu[] = {12, 3, 4, 800, 600, 800, 600};
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(rs->IdxField(i).IntegerValue(), attendu[i - 2]) << "column " << i;
    rs.reset();
    // The cut slide deleted: the moved annotation keeps its function.
    ASSERT_TRUE(objetsTemps::supprDiapo(1, false));
    EXPECT_EQ(valeur("select count(*) from fonctions where id=30"), "1");
    EXPECT_TRUE(dict::fProprietes.has(30));
}

// Each slide added takes its place in the main window's table of slide starts as a reload of it from the base
// gives it (an import adds thousands one by one without reading every slide again each time): before, between
// and after the others; at the start of another one, and where the table is short of slides, it is read again.
TEST_F(ObjetsTemps, EachSlideAddedTakesItsPlaceInTheTableOfStartsAsAReloadGivesIt)
{
    diapo(2, 20.0);
    diapo(3, 40.0);
    recharger();
    g().aDiapoMAJ();
    const auto commeRelue = [&](const char* quoi) {
        SCOPED_TRACE(quoi);
        const std::vector<double> dates = g().aDiapoDate;
        const std::vector<int> ids = g().aDiapoId;
        g().aDiapoMAJ();
        EXPECT_EQ(dates, g().aDiapoDate);
        EXPECT_EQ(ids, g().aDiapoId);
    };
    struct Cas {
        const char* quoi;
        double debut;
    } const cas[] = {{"between two", 30.0}, {"after the last", 60.0}, {"right after the first", 10.0},
                     {"at another one's start", 20.0}, {"at the first's start", 0.0}};
    std::size_t n = g().aDiapoId.size();
    for (const Cas& c : cas) {
        objetsTemps::addDiapositive(c.debut, 0, 0, 0, 0, 0, false);
        EXPECT_EQ(g().aDiapoId.size(), ++n) << c.quoi;
        commeRelue(c.quoi);
    }
    // A table that does not hold the other slides (not read yet): read whole.
    g().aDiapoDate.resize(2);
    g().aDiapoId.resize(2);
    objetsTemps::addDiapositive(55.0, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(g().aDiapoId.size(), ++n);
    commeRelue("a table short of slides");
}

TEST_F(ObjetsTemps, DeletingASlideTakesWhatHangsOnItAndKeepsTheFirstAtZero)
{
    diapo(2, 30.0);
    diapo(3, 60.0);
    executer("insert into images (id,nom,largeur,hauteur,fond) values (7,'p',10,10,'false')");
    annotation(2, 21, 0.0, 5.0, 0.0, "imagePlus", 7, 9);
    annotation(2, 22, 1.0, 5.0, 0.0, "note", 7);
    executer("insert into fonctions (id,nom,annotation,diapositive) values (9,'f',21,2)");
    executer("insert into fonctions (id,nom,annotation,diapositive) values (10,'g',0,2)");
    executer("insert into fonctions (id,nom,annotation,diapositive) values (11,'h',0,3)");
    recharger();
    const int avant = instantanes();
    EXPECT_TRUE(objetsTemps::supprDiapo(2));
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(valeur("select count(*) from sqlite_master where name='d2'"), "0");
    EXPECT_EQ(valeur("select group_concat(id) from fonctions"), "11");
    EXPECT_EQ(valeur("select count(*) from espace where id in (21,22)"), "0");
    EXPECT_EQ(valeur("select group_concat(nom) from supprImage"), "7.pct") << "only the picture annotation's";
    EXPECT_EQ(compte("images"), 0);
    for (int a : {21, 22}) {
        EXPECT_FALSE(dict::aProprietes.find(a));
        EXPECT_EQ(std::count(dict::annoListe.begin(), dict::annoListe.end(), a), 0);
    }
    EXPECT_FALSE(dict::dProprietes.find(2));
    EXPECT_EQ(std::count(dict::fonctionListe.begin(), dict::fonctionListe.end(), 10), 0);
    EXPECT_EQ(std::count(dict::fonctionListe.begin(), dict::fonctionListe.end(), 11), 1);

    // The slide at 0 goes: the next one starts at 0, in the table and the model.
    EXPECT_TRUE(objetsTemps::supprDiapo(1));
    EXPECT_EQ(valeur("select debut from diapositives where id=3"), "0");
    EXPECT_DOUBLE_EQ(dict::dProprietes[3].real(6), 0.0);
    EXPECT_EQ(gen::pagePanel1(), 0);
    // The last slide stays, and an unknown one changes nothing.
    const int apres = instantanes();
    EXPECT_FALSE(objetsTemps::supprDiapo(3));
    EXPECT_FALSE(objetsTemps::supprDiapo(44));
    EXPECT_EQ(compte("diapositives"), 1);
    EXPECT_EQ(instantanes(), apres);
}

TEST_F(ObjetsTemps, AMarkerGetsItsDefaultsTheNextIdAndIsTheOneDeleteRemoves)
{
    executer("update info set valeur='41' where id=6");
    placer(12.5);
    const int avant = instantanes();
    objetsTemps::addmarqueur();
    EXPECT_EQ(info(6), "42");
    auto rs = db().SQLSelect("select * from marqueurs where id=42");
    ASSERT_TRUE(rs && !rs->EOF_());
    const QStringList attendu = {"42", "Marqueur n°42", "", "&hFF9900", "", "1", "0", "http://", "", "", "0",
                                 "3000", "false", "0", "true", "false", "<null>"};
    for (int i = 1; i <= 17; ++i) {
        if (i == 3) continue;
        const fw::Variant v = rs->IdxField(i).Value();
        const QString texte = v.IsNull() ? QStringLiteral("<null>") : v.StringValue();
        EXPECT_EQ(texte.toLower(), attendu[i - 1].toLower()) << "column " << i;
        EXPECT_EQ(dict::mProprietes[42][i].IsNull(), v.IsNull()) << "column " << i;
    }
    EXPECT_NEAR(rs->IdxField(3).DoubleValue(), 12.5, 1e-3);
    rs.reset();
    EXPECT_EQ(dict::marqueurListe.back(), 42);
    EXPECT_EQ(g().marqueurClic, 42);
    EXPECT_EQ(g().marqueur, 42);
    EXPECT_EQ(gen::pagePanel1(), 6);
    EXPECT_EQ(instantanes(), avant + 1);

    EXPECT_TRUE(objetsTemps::supprMarqueur(42, true));
    EXPECT_EQ(compte("marqueurs"), 0);
    EXPECT_EQ(g().marqueurClic, 0);
    objetsTemps::addmarqueur();
    EXPECT_EQ(info(6), "43") << "ids are not given again";
}

// A counter left behind its table (a copy of an older project, an edit elsewhere) gives out no id a row holds:
// the new marker, cursor and slide are made, past the table's last id, and the counter follows.
TEST_F(ObjetsTemps, AnIdCounterBehindItsTableStillMakesTheNewObject)
{
    executer("insert into marqueurs (id,nom,date,type) values (7,'m',1,1)");
    executer("update info set valeur='3' where id=6");
    executer("insert into curseur (id,date,x,y,largeur,hauteur) values (5,1,0,0,8,20)");
    executer("update info set valeur='2' where id=24");
    diapo(9, 40.0);
    executer("update info set valeur='4' where id=1");
    recharger();
    placer(20.0);
    objetsTemps::addmarqueur();
    objetsTemps::addCurseur(2.0, -1, -1);
    objetsTemps::addDiapositive(60.0, 0, 0, 0, 0, 0, false);
    const struct {
        const char* table;
        int ligne, attendu;
    } cas[] = {{"marqueurs", 6, 8}, {"curseur", 24, 6}, {"diapositives", 1, 10}};
    for (const auto& c : cas) {
        EXPECT_EQ(valeur(QStringLiteral("select count(*) from %1 where id=%2").arg(c.table).arg(c.attendu)), "1")
            << c.table << ": the new row was not made";
        EXPECT_EQ(info(c.ligne), QString::number(c.attendu)) << c.table;
    }
}

TEST_F(ObjetsTemps, ACursorTakesTheEarlierOnesLookOrTheDefaultsAndCopiesKeepEverything)
{
    // The first cursor: the defaults and the preferences.
    objetsTemps::addCurseur(2.0, -1, -1);
    EXPECT_EQ(info(24), "1");
    const auto ligne = [this](int id) {
        auto rs = db().SQLSelect(QStringLiteral("select x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,"
                                                "transparence,alignement from curseur where id=%1").arg(id));
        QStringList l;
        for (int i = 1; rs && !rs->EOF_() && i <= 11; ++i) l << rs->IdxField(i).StringValue();
        return l.join(' ');
    };
    EXPECT_EQ(ligne(1), "100 100 108 300 8 200 &h0000FF true true 70 false");
    EXPECT_EQ(g().curseurSelect, 1);
    EXPECT_EQ(gen::pagePanel1(), 8);
    // An earlier cursor's size and look; its place when none is given; its alignment never.
    executer("update curseur set x=40, y=50, largeur=12, hauteur=90, couleur='&h112233', transparence=20, "
             "alignement='true' where id=1");
    recharger();
    placer(1.0);
    objetsTemps::addCurseur(5.0, 300, -1);
    EXPECT_EQ(ligne(2), "300 50 312 140 12 90 &h112233 true true 20 false");
    EXPECT_EQ(dict::curseurActuel, 2) << "current whatever the play time";
    // Equal dates are not earlier; in the timing step a given x is centred on the earlier width.
    g().curseurRapide = 3;
    objetsTemps::addCurseur(5.0, 100, 60);
    EXPECT_EQ(ligne(3), "94 60 106 150 12 90 &h112233 true true 20 false");
    g().curseurRapide = 0;

    // A copy keeps everything, edges and flags included; the slide command copies with one undo step.
    executer("update curseur set x2=999, visible='false', alignement='true' where id=3");
    recharger();
    const int avant = instantanes();
    const int copie = objetsTemps::addCurseurParam(40.0, 3, true);
    EXPECT_EQ(ligne(copie), "94 60 999 150 12 90 &h112233 false true 20 true");
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(objetsTemps::addCurseurParam(40.0, 77, true), 0) << "no source, no copy";
    diapo(2, 30.0);
    diapo(3, 60.0);
    recharger();
    const int n = compte("curseur");
    objetsTemps::curseursDiapoSuivantes();  // slide 1 holds cursors 1, 2, 3 (2, 5 and 5 s)
    EXPECT_EQ(compte("curseur"), n + 6);
    EXPECT_EQ(instantanes(), avant + 2) << "one step for the whole command";
    EXPECT_EQ(valeur("select count(*) from curseur where date=32 or date=62"), "2");

    // Deleting clears the selection and takes the inspector back to its first page.
    EXPECT_TRUE(objetsTemps::supprCurseur(2, true));
    EXPECT_EQ(g().curseurSelect, 0);
    EXPECT_EQ(gen::pagePanel1(), 0);
}

TEST_F(ObjetsTemps, StepsPassOverWhatLiesWithinATenthOfASecond)
{
    diapo(2, 30.0);
    diapo(3, 60.0);
    for (auto [id, date] : {std::pair{1, 8.0}, {2, 10.0}, {3, 12.0}})
        executer(QStringLiteral("insert into curseur (id,date,x,y) values (%1,%2,0,0)").arg(id).arg(date));
    for (auto [id, date] : {std::pair{1, 5.0}, {2, 20.0}})
        executer(QStringLiteral("insert into marqueurs (id,nom,date,type) values (%1,'m',%2,1)").arg(id).arg(date));
    recharger();
    g().aDiapoMAJ();
    struct Cas {
        const char* nom;
        void (*pas)();
        double depuis, attendu;
    } const cas[] = {
        {"next cursor over one 0.05 s ahead", objetsTemps::curseurSuivant, 9.95, 12.0},
        {"next cursor", objetsTemps::curseurSuivant, 10.0, 12.0},
        {"previous cursor", objetsTemps::curseurPrecedent, 10.0, 8.0},
        {"no next marker", objetsTemps::marqueurSuivant, 20.0, 20.0},
        {"previous marker", objetsTemps::marqueurPrecedent, 20.0, 5.0},
        {"previous slide: the current one's start", objetsTemps::diapoPrecedente, 31.0, 30.0},
        {"previous slide from a start", objetsTemps::diapoPrecedente, 30.0, 0.0},
        {"next slide", objetsTemps::diapoSuivante, 31.0, 60.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        placer(c.depuis);
        c.pas();
        EXPECT_NEAR(t(), c.attendu, 1e-3);
    }
    placer(31.0);
    objetsTemps::diapoSuivante();
    EXPECT_EQ(g().diapo, 3) << "the slide of the new time is current";
    EXPECT_EQ(g().palette.StaticText1.Text(), "01:00:00");

    // The same steps from the keys of the main window (shown, to take them): Shift, Command (Ctrl) or Option (Alt)
    // with an arrow.
    g().Show();
    struct Touche {
        Qt::KeyboardModifiers mod;
        int cle;
        double depuis, attendu;
    } const touches[] = {{Qt::ShiftModifier, Qt::Key_Left, 61.0, 60.0},
                         {Qt::ControlModifier, Qt::Key_Left, 21.0, 20.0},
                         {Qt::AltModifier, Qt::Key_Right, 8.5, 10.0},
                         {Qt::NoModifier, Qt::Key_Right, 8.5, 8.5}};
    for (const Touche& k : touches) {
        placer(k.depuis);
        orvtest::frapper(g().widget(), k.cle, {}, k.mod);
        EXPECT_NEAR(t(), k.attendu, 1e-3) << k.depuis;
    }
}

// Slides and markers start between two samples (a start stored at a pause, an import's spread starts): a step
// lands where the object aimed at is the one in force, never a sample before it. What is drawn then goes on that
// slide, with its length, and the marker's own action is the one shown.
TEST_F(ObjetsTemps, StepsLandOnStartsThatFallBetweenTwoSamples)
{
    ASSERT_EQ(app().m->TimeScaleMBS(), 8000);
    const double debuts[] = {3.488431511, 51.5134693877551, 70.00006};
    for (int k = 0; k < 3; ++k) ASSERT_NO_FATAL_FAILURE(diapo(k + 2, debuts[k]));
    executer("insert into marqueurs (id,nom,date,type,position) values (1,'m',20.0000625,1,0)");
    executer("insert into marqueurs (id,nom,date,type,position) values (2,'m',33.3333333,2,40.00001)");
    recharger();
    g().aDiapoMAJ();
    struct Cas {
        const char* nom;
        void (*pas)();
        double depuis, attendu;
        int diapo;
    } const cas[] = {
        {"next slide", objetsTemps::diapoSuivante, 0.0, debuts[0], 2},
        {"next slide again", objetsTemps::diapoSuivante, debuts[0], debuts[1], 3},
        {"next slide to a start just past a sample", objetsTemps::diapoSuivante, 60.0, debuts[2], 4},
        {"previous slide: the current one's start", objetsTemps::diapoPrecedente, 60.0, debuts[1], 3},
        {"previous slide from a start", objetsTemps::diapoPrecedente, debuts[1], debuts[0], 2},
        {"next marker", objetsTemps::marqueurSuivant, 10.0, 20.0000625, 2},
        {"previous marker", objetsTemps::marqueurPrecedent, 40.0, 33.3333333, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        placer(c.depuis);
        c.pas();
        EXPECT_GE(t(), c.attendu) << "on the start itself, not the sample before it";
        EXPECT_LT(t(), c.attendu + 1.0 / 8000);
        EXPECT_EQ(g().diapo, c.diapo) << "the slide in force is the one aimed at";
        EXPECT_EQ(g().palette.StaticText1.Text(), WinGen::timeDoubleString(t()));
    }

    // A rectangle dropped after "next slide" is the new slide's, with its length (five seconds), in the base.
    app().preferences.set(7, "5");
    placer(10.0);
    objetsTemps::diapoSuivante();
    ASSERT_EQ(g().diapo, 3);
    const int id = creation::addrectangle(QStringLiteral("d%1").arg(g().diapo), 20, 20);
    ASSERT_GT(id, 0);
    EXPECT_EQ(valeur(QStringLiteral("select count(*) from d3 where id=%1").arg(id)), "1");
    const double debut = colonneReelle(QStringLiteral("select debut from d3 where id=%1").arg(id));
    const double fin = colonneReelle(QStringLiteral("select fin from d3 where id=%1").arg(id));
    EXPECT_NEAR(debut, 0.0, 1.0 / 8000);
    EXPECT_NEAR(fin - debut, 5.0, 1e-9) << "not cut to nothing by its own slide's start";

    // The marker reached is the one in force: its jump is what "show the current marker" does.
    placer(25.0);
    objetsTemps::marqueurSuivant();
    objetsTemps::affMarqueurBouton();
    EXPECT_GE(t(), 40.00001);
    EXPECT_LT(t(), 40.00001 + 1.0 / 8000);
    EXPECT_EQ(g().palette.StaticText1.Text(), "00:40:00") << "the counter shows the jump while paused";
}

TEST_F(ObjetsTemps, TheTimeLineScrollsThePlayHeadIntoItsLeftHalfWithinItsBar)
{
    WinGen& w = g();
    w.cScenario.setBounds(0, 0, 710, 80);
    w.zoomScenario.value = 4;
    struct Cas {
        double t;
        int depart, attendu;
    } const cas[] = {{50.0, 0, 51}, {99.0, 7, 7}, {88.1, 0, 100} /* 101 found, the bar ends at 100 */, {10.0, 30, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.t);
        w.ScrollBar1.setValue(c.depart);
        placer(c.t);
        objetsTemps::gotoCurseur();
        EXPECT_EQ(w.ScrollBar1.Value(), c.attendu);
    }
    // Zoom 1: the start when the head is in the left half, else unchanged.
    w.zoomScenario.value = 1;
    w.ScrollBar1.setValue(40);
    placer(70.0);
    objetsTemps::gotoCurseur();
    EXPECT_EQ(w.ScrollBar1.Value(), 40);
    placer(20.0);
    objetsTemps::gotoCurseur();
    EXPECT_EQ(w.ScrollBar1.Value(), 0);
}

// A step repaints the time line where it shows something else, never every bar of a long project: its tracks
// draw no play time, so a step that neither scrolls it nor changes a selection draws none of it again but where
// the play line was; one that unpicks a slide picked on it draws that slide's box; one that scrolls it, all of it.
TEST_F(ObjetsTemps, AStepRepaintsTheTimeLineWhereItShowsSomethingElse)
{
    diapo(2, 30.0);
    diapo(3, 60.0);
    recharger();
    WinGen& w = g();
    w.aDiapoMAJ();
    w.Show();
    struct Peintures : QObject {
        QWidget *ligne = nullptr, *plan = nullptr;
        QRegion zone;
        bool planPeint = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::Paint) return false;
            if (o == ligne) zone += static_cast<QPaintEvent*>(e)->region();
            if (o == plan) planPeint = true;
            return false;
        }
    } p;
    p.ligne = w.cScenario.widget();
    p.plan = w.cPlan.widget();
    p.ligne->installEventFilter(&p);
    p.plan->installEventFilter(&p);
    const int W = w.cScenario.Width(), H = w.cScenario.Height();
    ASSERT_GE(H, 150) << "the slides' band shows";
    struct Cas {
        const char* nom;
        int zoom, diapoClic;
        bool toute;
    } const cas[] = {{"nothing picked", 1, 0, false}, {"slide 2 picked on the time line", 1, 2, false},
                     {"zoomed in: the time line scrolls to the play head", 4, 0, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        w.zoomScenario.value = c.zoom;
        w.ScrollBar1.setValue(0);
        placer(31.0);
        w.MdiapoEnCours();
        w.diapoClic = c.diapoClic;
        // At rest: every paint asked so far made.
        p.planPeint = false;
        w.cScenario.Refresh();
        w.cPlan.Refresh();
        ASSERT_TRUE(orvtest::runUntil([&] { return p.planPeint; }));
        p.zone = QRegion();
        p.planPeint = false;
        objetsTemps::diapoSuivante();
        ASSERT_EQ(w.diapo, 3);
        // The time line's parts are painted in the pass that paints the plan.
        ASSERT_TRUE(orvtest::runUntil([&] { return p.planPeint; }));
        const bool toute = (QRegion(0, 0, W, H) - p.zone).isEmpty();
        EXPECT_EQ(toute, c.toute);
        // Slide 2's box, from 30 s to 60 s of the 100 s sound.
        EXPECT_EQ(p.zone.contains(QPoint(W * 45 / 100, 138)), c.toute || c.diapoClic == 2);
    }
    p.ligne->removeEventFilter(&p);
    p.plan->removeEventFilter(&p);
}

}  // namespace
