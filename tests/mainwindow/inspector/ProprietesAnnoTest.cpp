// The rest of the annotation inspector on a fixture project: each write-back handler as one table (column,
// key, snapshot, rebuild) on the slide and on the sonogram; typed numbers stored as integers; the note kept in
// the record; "Origine" on the sonogram keeping the box and the times in step; the snaps and spans as tables of
// cases (worked numbers, both views, the 0.1 s margins, refusals); the play-position buttons with the clock set
// here; the signs put at the caret.

#include "mainwindow/inspector/InspecteurAnnoFixture.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/ProprietesAnno.h"
#include "mainwindow/inspector/TempsAnno.h"
#include "model/dict.h"
#include "support/TestEnv.h"

#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/RadioButton.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Base of the tests below. It adds a sonogram page, a row builder and a slide builder to the
// shared fixture. Slide annotations store times counted from their slide's start, sonogram
// annotations store times of the whole sound.
class ProprietesAnnoTest : public orvtest::InspecteurAnnoTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the lines below change the state of the
        // application and window it prepares.
        InspecteurAnnoTest::SetUp();
        // The sonogram page: 10 s long, the third one shown (20 to 30 s), on a canvas of 1024 pixels (scale 1).
        app().SonnaTaillePage = 10;
        // The sound ends inside page 3, so the page shown (20 to 30 s) is longer than what is left
        // to play. The page span has to stop at 25, not 30.
        app().dureeMax = 25.0;
        g().cSonagramme.setBounds(0, 0, 1024, 768);
        g().SonagrammeEnCours = 3;
        g().datesSonaEnCours = {20.0, 30.0, 0.0};
    }
    // Inserts a complete row, so that handlers and concatenated queries meet no null column. The
    // far corner agrees with the box: x 100 and w 200 give x2 300, and y 20 with h 150 gives y2
    // 170. The side flags are seeded as the text 'true' or 'false'.
    int annoDans(const QString& table, const QString& type, double debut, double fin, int x = 100, int w = 200)
    {
        // One counter serves every table. The records in dict::aProprietes are looked up by id
        // alone, so a slide row and a sonogram row must not share one.
        const int id = ++dernier_;
        executer(QStringLiteral("insert into %1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,"
                                "visible,calque,niveau,zoom,image,imageW,imageH,texte,x2,y2,transparence,rotation,"
                                "arrondi,affichNom,x1,fondTransp,coteA,coteB,coteC,coteD,typeLiaison,flecheDebut,"
                                "flecheFin,flecheMilieu,orientation,note) values (%2,'n',%3,20,%4,150,%5,%6,'%7',"
                                "'&h00FF00','&h000000',1,'true',1,3,0,0,640,480,'',%8,170,0,0,0,0,0,'false','true',"
                                "'true','false','true',0,0,0,0,0,'')")
                     .arg(table).arg(id).arg(x).arg(w).arg(debut).arg(fin).arg(type).arg(x + w));
        // The last id used is stored in the project before the reload, so that the reloaded state
        // agrees with the counter.
        executer(QStringLiteral("update info set valeur='%1' where id=21").arg(dernier_));
        recharger();
        return id;
    }
public:
    // Public because the table's lambdas reach it through a plain ProprietesAnnoTest&. C++ refuses
    // a protected member through a base reference, even inside a test body, whose class derives
    // from this one.
    template <class T>
    T& ctl(const char* nom, int index = -1)
    {
        auto* c = index < 0 ? g().control(nom) : g().control(nom, index);
        // The name must belong to an existing control of type T, as the cast's result is
        // dereferenced at once.
        return *dynamic_cast<T*>(c);
    }

protected:
    // Slides of the project at these starts (slide 1 kept, moved to the first), the current one chosen.
    void diapos(std::initializer_list<double> debuts, int courante)
    {
        // The first start goes to the row with id 1, which is kept, and the others are inserted as
        // 2, 3 and so on. With {0, 30, 40, 60} and courante 2, the current slide starts at 30.
        int id = 1;
        executer("delete from diapositives where id>1");
        for (double d : debuts) {
            if (id == 1) executer(QStringLiteral("update diapositives set debut=%1 where id=1").arg(d));
            else
                executer(QStringLiteral("insert into diapositives (id,nom,debut,zoom) values (%1,'s',%2,50)").arg(id).arg(d));
            ++id;
        }
        g().diapo = courante;
        // Read back from the table, so the window's idea of the slide's start cannot differ from
        // the row. The value courante must be one of the ids just written.
        g().debutDiapoEnCours = valeur(QStringLiteral("select debut from diapositives where id=%1").arg(courante)).toDouble();
    }
};

// ---- Write-back handlers.

struct Cas {
    // One handler run: agir acts on a control, then the row's column is compared with stocke and
    // the record's entry cle with modele. The two texts may differ for one value: a ticked box is
    // "1" in the row and "True" in the record.
    const char* nom;
    const char* type;
    std::function<void(ProprietesAnnoTest&)> agir;
    const char* colonne;
    QString stocke;
    int cle;
    QString modele;  // the record's value as text; empty: left alone
    bool reconstruit;
};

// Each case gets a new annotation, controls put back to a known state and an emptied shape entry,
// then a single action. The row, the record, the snapshot count and the shape's presence are each
// checked, so a handler that skips one step fails on that step alone.
TEST_F(ProprietesAnnoTest, EachHandlerWritesItsColumnMirrorsTheRecordTakesOneUndoStepAndRebuildsOnBothViews)
{
    using T = ProprietesAnnoTest;
    // The menu cases tell a row's index from its value: row 8 of the name sizes stores 36 and row
    // 1 stores 0. An emptied number stores 0. The note is the one case that must leave the shape
    // alone.
    const Cas cas[] = {
        {"name size 36", "rectangle", [](T& t) { t.ctl<fw::PopupMenu>("PopupMenu7").setListIndex(8); }, "affichNom", "36", 3, "36", true},
        {"name size '-'", "rectangle", [](T& t) { t.ctl<fw::PopupMenu>("PopupMenu7").setListIndex(1); }, "affichNom", "0", 3, "0", true},
        {"transparent fill", "rectangle", [](T& t) { t.ctl<fw::CheckBox>("CheckBox3").setValue(true); }, "fondTransp", "1", 22, "True", true},
        {"note", "rectangle", [](T& t) { t.ctl<fw::EditField>("EditField47").setText("à revoir"); }, "note", "à revoir", 46, "à revoir", false},
        {"side B off", "liaison", [](T& t) { t.ctl<fw::CheckBox>("coteB").setValue(false); }, "coteB", "0", 37, "False", true},
        {"side C on", "liaison", [](T& t) { t.ctl<fw::CheckBox>("coteC").setValue(true); }, "coteC", "1", 38, "True", true},
        {"curved link", "liaison", [](T& t) { t.ctl<fw::RadioButton>("liaisonC", 1).setValue(true); }, "typeLiaison", "1", 35, "1", true},
        {"end head", "ligne", [](T& t) { t.ctl<fw::PopupMenu>("flecheFin").setListIndex(1); }, "flecheFin", "1", 30, "1", true},
        {"start head", "ligne", [](T& t) { t.ctl<fw::PopupMenu>("flecheDebut").setListIndex(3); }, "flecheDebut", "3", 29, "3", true},
        {"dashed", "ligne", [](T& t) { t.ctl<fw::PopupMenu>("flecheMilieu").setListIndex(3); }, "flecheMilieu", "3", 44, "3", true},
        {"vertical", "ligne", [](T& t) { t.ctl<fw::PopupMenu>("orientation").setListIndex(3); }, "orientation", "3", 45, "3", true},
        {"x typed", "rectangle", [](T& t) { t.ctl<fw::EditField>("EditField10").setText("250"); }, "x", "250", 4, "250", true},
        {"y emptied", "rectangle", [](T& t) { t.ctl<fw::EditField>("EditField11").setText(""); }, "y", "0", 5, "0", true},
        {"h typed", "rectangle", [](T& t) { t.ctl<fw::EditField>("EditField9").setText("120"); }, "h", "120", 7, "120", true},
    };
    // The 14 cases run on both views, 28 runs in all. The trace names the case and the view, as
    // the expectations are shared.
    for (const bool sonagramme : {false, true})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (sonagramme ? " (sonogram)" : " (slide)"));
            const QString table = sonagramme ? QStringLiteral("sonagramme") : QStringLiteral("d1");
            // The sonogram row runs from 21 to 24 s, inside the page shown. The slide row's 0 to
            // 10 are counted from its slide's start.
            const int id = annoDans(table, c.type, sonagramme ? 21 : 0, sonagramme ? 24 : 10);
            choisir(id, sonagramme);
            // The controls show the row first, as the inspector fills them.
            g().affBlock = true;
            for (const char* m : {"PopupMenu7", "flecheDebut", "flecheFin", "flecheMilieu", "orientation"})
                ctl<fw::PopupMenu>(m).setListIndex(0);
            for (const auto& [b, v] : {std::pair{"CheckBox3", false}, {"coteB", true}, {"coteC", false}})
                ctl<fw::CheckBox>(b).setValue(v);
            ctl<fw::RadioButton>("liaisonC", 0).setValue(true);
            for (const char* f : {"EditField10", "EditField11", "EditField9"}) ctl<fw::EditField>(f).setText("20");
            ctl<fw::EditField>("EditField47").setText("");
            g().affBlock = false;
            // Entry 0 holds the sonogram's shapes and entry 1 the slide's. With the shape taken
            // out first, finding it again proves that the handler rebuilt it.
            dict::aShape.ref(sonagramme ? 0 : 1).Remove(id);
            // Counted after the preparation, so the difference belongs to the action alone.
            const int avant = instantanes();
            c.agir(*this);
            EXPECT_EQ(colonne(table, id, c.colonne), c.stocke);
            EXPECT_EQ(dict::aProprietes[id][c.cle].StringValue(), c.modele);
            EXPECT_EQ(instantanes(), avant + 1);
            // The entry may be a null pointer; that counts as no shape, which is what the note
            // case expects.
            const auto* formes = dict::aShape.at(sonagramme ? 0 : 1);
            EXPECT_EQ(formes && formes->HasKey(id), c.reconstruit) << "the shape rebuilt, where it draws the column";
        }
}

// Asks SQLite for typeof(x) as well as the value, because a number stored as text would read the
// same through colonne().
TEST_F(ProprietesAnnoTest, TypedNumbersAreIntegersTheDragGeometryFollowsAndAMaskKeepsItsPictureSize)
{
    WinGen& w = g();
    const int id = annoDans("d1", "rectangle", 0, 10, 40, 200);
    choisir(id, false);
    auto& x = ctl<fw::EditField>("EditField10");
    const int avant = instantanes();
    // Three texts stand for three keystrokes. Each is a complete write of its own: 1, then 12,
    // then 120.
    for (const char* t : {"1", "12", "120"}) x.setText(t);
    EXPECT_EQ(colonne("d1", id, "typeof(x)"), "integer");
    EXPECT_EQ(colonne("d1", id, "x"), "120");
    // Element 2 of the drag geometry follows x, and element 6, checked further down, follows the
    // width.
    EXPECT_DOUBLE_EQ(w.annoSelectPositionNew[2], 120.0);
    EXPECT_EQ(instantanes(), avant + 3) << "one undo step a keystroke";
    // An empty field must store the integer 0, not an empty text or a null, and the record must
    // read 0 as well.
    x.setText("");
    EXPECT_EQ(colonne("d1", id, "typeof(x)"), "integer");
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(4), 0.0);

    // A mask 40,20 of height 150 widened to 120: its picture size and far corner follow.
    const int note = annoDans("d1", "note", 0, 10, 40, 60);
    choisir(note, false);
    ctl<fw::EditField>("EditField8").setText("120");
    // From x 40 and y 20, the width 120 and height 150 give x2 = 160 and y2 = 170. The picture
    // size takes the same 120 by 150 in place of the seeded 640 by 480.
    EXPECT_EQ(colonne("d1", note, "w||','||imageW||','||imageH||','||x2||','||y2"), "120,120,150,160,170");
    EXPECT_EQ(dict::aProprietes[note].integer(41), 160);
    EXPECT_DOUBLE_EQ(w.annoSelectPositionNew[6], 120.0);
    // Not a mask: those columns stay.
    choisir(id, false);
    ctl<fw::EditField>("EditField8").setText("90");
    // The rectangle now has x 0 and w 90, yet x2 keeps the 240 it was seeded with (40 + 200). A
    // recomputed corner would read 90.
    EXPECT_EQ(colonne("d1", id, "imageW||','||x2"), "640,240");
}

// Runs the same four actions under each refusal, then compares the row and the snapshot count. The
// count matters too: a handler that wrote back an unchanged value would leave the row equal but
// add an undo step.
TEST_F(ProprietesAnnoTest, FillingTheLockAndNoSelectionWriteNothing)
{
    WinGen& w = g();
    const int id = annoDans("d1", "ligne", 0, 10);
    const struct {
        const char* nom;
        std::function<void()> poser, defaire;
    } refus[] = {
        {"filling", [&] { w.affBlock = true; }, [&] { w.affBlock = false; }},
        {"locked project", [] { app().Verouillage = true; }, [] { app().Verouillage = false; }},
        {"no selection", [&] { choisir(0, false); }, [&] { w.annoSelect = id; }},
    };
    // Joined into one text so that a single comparison covers the four columns. In SQL one null
    // would turn the whole text null, which the row's complete seeding rules out.
    const char* tout = "orientation||'/'||note||'/'||coteC||'/'||debut";
    const QString ligne = colonne("d1", id, tout);
    for (const auto& r : refus) {
        SCOPED_TRACE(r.nom);
        choisir(id, false);
        const int avant = instantanes();
        r.poser();
        ctl<fw::PopupMenu>("orientation").setListIndex(2);
        ctl<fw::EditField>("EditField47").setText(r.nom);
        // Inverted rather than set to a fixed value, so it is a change in every round, whatever
        // the round before left in the box.
        ctl<fw::CheckBox>("coteC").setValue(!ctl<fw::CheckBox>("coteC").Value());
        tempsAnno::BevelButton57_Action(w);
        r.defaire();
        EXPECT_EQ(colonne("d1", id, tout), ligne);
        EXPECT_EQ(instantanes(), avant);
        // Back to row 0, so that choosing row 2 is a change again in the next round. It matches
        // the seeded orientation of 0, so the row compared with stays valid.
        ctl<fw::PopupMenu>("orientation").setListIndex(0);
    }
    // The note field claims the Edit menu's paste even while filling.
    w.affBlock = true;
    proprietesAnno::EditField47_GotFocus(w);
    w.affBlock = false;
    EXPECT_EQ(app().quiALeFocus, 12);
}

// Presses the button twice, first with the seeded picture size and then with a width chosen for an
// easy end time. The start must keep its stored 21; working it out again from x 100 would give
// about 20.98.
TEST_F(ProprietesAnnoTest, OrigineOnTheSonogramKeepsTheSelectionAndPutsTheEndAtTheNewRightEdge)
{
    WinGen& w = g();
    // Page 3 of 10 s, 1024 units wide: x 100 with a picture 300 wide ends at 20 + 400 x 10 / 1024 s.
    const int id = annoDans("sonagramme", "image", 21, 23, 100, 150);
    choisir(id, true);
    const int avant = instantanes();
    w.inspecteurPages.AquaButton36.Action();
    EXPECT_EQ(colonne("sonagramme", id, "w||','||h"), "640,480");
    // The width is changed in the row and in the record (key 31), so both agree before the second
    // press.
    executer(QStringLiteral("update sonagramme set imageW=300 where id=%1").arg(id));
    dict::aProprietes.ref(id).setValue(31, fw::Variant(300));
    w.inspecteurPages.AquaButton36.Action();
    // The right edge is 100 + 300 = 400 units, and 400 x 10 / 1024 = 3.90625, so the end is
    // 23.90625 s.
    EXPECT_DOUBLE_EQ(reel("sonagramme", id, "fin"), 20 + 4000 / 1024.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(9), 20 + 4000 / 1024.0);
    EXPECT_DOUBLE_EQ(reel("sonagramme", id, "debut"), 21.0);
    EXPECT_EQ(w.annoSelect, id) << "still selected";
    EXPECT_EQ(instantanes(), avant + 2);
}

// ---- Snaps and spans.

struct Accroche {
    // One search: an annotation with its own times, the menu row asked for and the time expected.
    // On the slide the times are counted from its start, so 5 on the slide from 30 s means 35 s of
    // the sound. Rows 0 to 3 look for a slide, a cursor, a marker and another annotation.
    const char* nom;
    bool sonagramme;
    int ligne;          // row of the menu
    double debut, fin;  // the annotation's stored times
    double attendu;     // the new stored time; NAN: refused
};

// Adds a fixed set of marks around which every expected time can be worked out by hand. Tests must
// call poser() themselves, as it is not part of SetUp.
class AccrocheTest : public ProprietesAnnoTest {
protected:
    // Slides at 0, 30, 40, 60 s (the second current), cursors at 29, 33, 38 and 62 s, markers at 31, 39.95 and 125.3
    // s; in the slide's table two neighbours ending at 5 and starting at 7; on the sonogram two ending at 120.5
    // and starting at 126.
    void poser()
    {
        diapos({0, 30, 40, 60}, 2);
        app().dureeMax = 200;
        for (double t : {29.0, 33.0, 38.0, 62.0})
            executer(QStringLiteral("insert into curseur (date,x,y,largeur,hauteur,couleur,visible) values (%1,0,0,1,1,'&h0','true')").arg(t));
        for (double t : {31.0, 39.95, 125.3})
            executer(QStringLiteral("insert into marqueurs (date,nom) values (%1,'m')").arg(t));
        // The condition "where 0" selects no row, so d2 gets the columns of d1 and starts empty.
        executer("create table if not exists d2 as select * from d1 where 0");
        annoDansTable("d2", 1, 5);
        annoDansTable("d2", 7, 9);
        annoDansTable("sonagramme", 100, 120.5);
        annoDansTable("sonagramme", 126, 140);
    }
    // Writes a bare row and reloads nothing, unlike annoDans. That is enough for the searches,
    // which take the database. A test that needs the record has to load the dictionaries again.
    int annoDansTable(const QString& table, double debut, double fin)
    {
        const int id = ++dernier_;
        executer(QStringLiteral("insert into %1 (id,nom,x,y,w,h,debut,fin,type,visible,calque,niveau) values "
                                "(%2,'v',0,0,10,10,%3,%4,'rectangle','true',1,3)").arg(table).arg(id).arg(debut).arg(fin));
        return id;
    }
    // The searches' frame on slide 2 (from 30 s) of a 200 s sound.
    static tempsAnno::Repere repere()
    {
        // The id, the view and, for spans, the page are left for the caller to fill in before a
        // search.
        tempsAnno::Repere r;
        r.diapo = 2;
        r.debutDiapo = 30;
        r.dureeMax = 200;
        r.taillePage = 10;
        return r;
    }
};

TEST_F(AccrocheTest, TheStartAndEndMenusFindThePreviousAndNextMarkWithTheirMarginsAndBounds)
{
    poser();
    tempsAnno::Repere r = repere();
    // Each case on an annotation of its own, taken away again.
    const auto parcourir = [&](std::span<const Accroche> cas, auto chercher) {
        for (const Accroche& a : cas) {
            SCOPED_TRACE(a.nom);
            r.sonagramme = a.sonagramme;
            r.id = annoDansTable(a.sonagramme ? "sonagramme" : "d2", a.debut, a.fin);
            const auto v = chercher(db(), r, a.ligne);
            // NaN stands for a refusal and equals nothing, itself included, hence isnan rather
            // than a comparison.
            if (std::isnan(a.attendu)) EXPECT_FALSE(v);
            else EXPECT_NEAR(v.value_or(std::nan("")), a.attendu, 1e-9);
            executer(QStringLiteral("delete from %1 where id=%2").arg(r.table()).arg(r.id));
        }
    };
    const double non = std::nan("");
    // On the slide from 30 s, a start of 5 is 35 s: the cursor before it is at 33, stored as 3. A
    // start of 2 is 32 s, where the cursor before is at 29, ahead of the slide, so it is refused.
    // The last case has that same cursor before 32.5 s, and the slide's start bounds the sonogram
    // too. A start of 0 looks strictly before 30 s and finds the slide at 0, stored as -30.
    const Accroche debuts[] = {
        {"previous slide: its own", false, 0, 3, 9, 0},
        {"previous slide: strict, the one before", false, 0, 0, 9, -30},
        {"previous cursor", false, 1, 5, 9, 3},
        {"previous cursor at or before the slide start: refused", false, 1, 2, 9, non},
        {"previous marker", false, 2, 5, 9, 1},
        {"previous annotation's end", false, 3, 7, 9, 5},
        {"an end less than 0.1 s after the start counts", false, 3, 4.95, 9, 5},
        {"sonogram: previous marker", true, 2, 125.5, 130, 125.3},
        {"sonogram: previous end", true, 3, 125.5, 130, 120.5},
        {"no previous cursor", true, 1, 32.5, 130, non},
    };
    parcourir(debuts, &tempsAnno::debutPrecedent);
    // Slide 2 ends at 40 s, where slide 3 starts. An end of 10.05 is 40.05 s, within 0.1 s of that
    // start, so the answer is 10 and not the next slide's 30. An end of 8.5 is 38.5 s; the next
    // cursor is at 62, past the slide, so it is refused. On the sonogram the marker at 125.3 is
    // refused for the same reason, while the neighbour's start at 126 is accepted.
    const Accroche fins[] = {
        {"next slide", false, 0, 1, 9.9, 10},
        {"an end 0.05 s after a slide start goes back to it", false, 0, 1, 10.05, 10},
        {"next slide beyond the current one", false, 0, 1, 15, 30},
        {"next cursor", false, 1, 1, 5, 8},
        {"next cursor at or after the slide's end: refused", false, 1, 1, 8.5, non},
        {"next marker within the margin of the slide's end", false, 2, 1, 9.9, 9.95},
        {"next annotation's start", false, 3, 1, 5, 7},
        {"sonogram: a marker after the current slide's end: refused", true, 2, 100, 120, non},
        {"sonogram: next annotation's start", true, 3, 100, 125, 126},
        {"nothing after", true, 0, 100, 150, non},
    };
    parcourir(fins, &tempsAnno::finSuivante);
    r.id = 0;
    EXPECT_FALSE(tempsAnno::debutPrecedent(db(), r, 0)) << "no row";
    EXPECT_FALSE(tempsAnno::finSuivante(db(), r, 4)) << "no such menu row";
}

// The expected spans come from the same slides at 0, 30, 40 and 60 s. The rows are not removed
// between cases, as the neighbours' times play no part in a span.
TEST_F(AccrocheTest, TheSpanIsTheSlidesOrThePagesAndTheLastSlideRunsToTheSoundsEnd)
{
    poser();
    tempsAnno::Repere r = repere();
    const struct {
        const char* nom;
        bool sonagramme;
        double debutDiapo, debut;
        int page;
        // An annotation at 15 on the slide from 30 s starts at 45 s, so its span runs to the slide
        // at 60, stored as 30. On the slide from 60 s no slide follows and the end is 200 - 60 =
        // 140. A start exactly at 60 s looks strictly before and finds the slide at 40, hence -20.
        // Page 3 would end at 30 but stops at the sound's 25.
        double dureeMax, attenduDebut, attenduFin;
    } cas[] = {
        {"a slide with a successor", false, 30, 3, 0, 200, 0, 10},
        {"a start after a later slide's start", false, 30, 15, 0, 200, 0, 30},
        {"the last slide", false, 60, 5, 0, 200, 0, 140},
        {"a start on the last slide's start", false, 60, 0, 0, 200, -20, 140},
        {"sonogram page 3 of a 25 s sound", true, 30, 21, 3, 25, 20, 25},
        {"sonogram page 2", true, 30, 11, 2, 25, 10, 20},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        r.sonagramme = c.sonagramme;
        r.debutDiapo = c.debutDiapo;
        r.page = c.page;
        r.dureeMax = c.dureeMax;
        r.id = annoDansTable(r.table(), c.debut, c.debut + 1);
        const auto s = tempsAnno::etendue(db(), r);
        ASSERT_TRUE(s);
        EXPECT_DOUBLE_EQ(s->first, c.attenduDebut);
        EXPECT_DOUBLE_EQ(s->second, c.attenduFin);
    }
    // A single slide and an annotation at its start: from the slide's start to the sound's end.
    diapos({12}, 1);
    r.sonagramme = false;
    r.diapo = 1;
    r.debutDiapo = 12;
    r.dureeMax = 50;
    r.id = annoDansTable("d1", 0, 1);
    const auto seule = tempsAnno::etendue(db(), r);
    ASSERT_TRUE(seule);
    EXPECT_DOUBLE_EQ(seule->first, 0);
    EXPECT_DOUBLE_EQ(seule->second, 38);
}

// Goes through the real buttons, so the menu choice, the search, the write and the box are tested
// together. The steps build on one another: each starts from the times the previous one left.
TEST_F(AccrocheTest, TheButtonsWriteThroughTheCycleKeepTheBoxInStepAndRefuseALockedTrackOrAnEmptySpan)
{
    WinGen& w = g();
    poser();
    app().dureeMax = 200;
    // Sonogram, page 13 (120 to 130 s): 102.4 units a second; the last slide current, so the marker is within it.
    w.diapo = 4;
    w.SonagrammeEnCours = 13;
    w.datesSonaEnCours = {120.0, 130.0, 0.0};
    const int id = annoDans("sonagramme", "rectangle", 121, 124, 100, 300);
    choisir(id, true);
    auto& debut = ctl<fw::BevelButton>("BevelButton56");
    auto& fin = ctl<fw::BevelButton>("BevelButton107");
    int avant = instantanes();
    fin.setMenuValue(2);  // next marker: 125.3
    fin.Action();
    EXPECT_DOUBLE_EQ(reel("sonagramme", id, "fin"), 125.3);
    // The end lies 5.3 s into the page, at 542.72 units. With x still at 100, the width becomes
    // 442.72.
    EXPECT_NEAR(reel("sonagramme", id, "w"), 5.3 * 102.4 - 100, 1e-6) << "the box ends with the time";
    EXPECT_NEAR(dict::aProprietes[id].real(6), 5.3 * 102.4 - 100, 1e-6);
    EXPECT_EQ(instantanes(), avant + 1);
    debut.setMenuValue(3);  // previous end: 120.5
    debut.Action();
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(8), 120.5);
    // The start lies 0.5 s into the page, so x is 51.2 and the width 491.52. The right edge stays
    // at 542.72, as the end has not moved.
    EXPECT_NEAR(reel("sonagramme", id, "x"), 0.5 * 102.4, 1e-6);
    EXPECT_NEAR(reel("sonagramme", id, "w"), 4.8 * 102.4, 1e-6);
    EXPECT_EQ(instantanes(), avant + 2);

    // The annotations' track locked: nothing moves.
    app().lockScenario[2] = true;
    ctl<fw::BevelButton>("BevelButton57").Action();
    app().lockScenario[2] = false;
    EXPECT_DOUBLE_EQ(reel("sonagramme", id, "debut"), 120.5);
    EXPECT_EQ(instantanes(), avant + 2);
    // A start snapped onto or past the end is refused.
    executer(QStringLiteral("update sonagramme set debut=126.5, fin=126.6 where id=%1").arg(id));
    // No end is given here, so the new start is held against the one the annotation already has:
    // 127 is past 126.6. The refusal shows as false, with no write and no snapshot.
    EXPECT_FALSE(tempsAnno::ecrire(w, 127.0, std::nullopt));
    EXPECT_DOUBLE_EQ(reel("sonagramme", id, "debut"), 126.5);
    EXPECT_EQ(instantanes(), avant + 2);
    // The page span: 120 to 130, the box the whole page.
    ctl<fw::BevelButton>("BevelButton57").Action();
    EXPECT_DOUBLE_EQ(reel("sonagramme", id, "debut"), 120);
    EXPECT_DOUBLE_EQ(reel("sonagramme", id, "fin"), 130);
    EXPECT_NEAR(reel("sonagramme", id, "x"), 0, 1e-6);
    EXPECT_NEAR(reel("sonagramme", id, "w"), 1024, 1e-6);

    // The slide view: slide 2 from 30 s, an annotation 3 to 9; "previous slide" stores 0.
    const int s = annoDansTable("d2", 3, 9);
    w.diapo = 2;
    dict::suppressionDict();
    dict::chargementDict();
    choisir(s, false);
    debut.setMenuValue(0);
    debut.Action();
    EXPECT_DOUBLE_EQ(reel("d2", s, "debut"), 0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[s].real(8), 0);
}

// Sets the clock by hand instead of playing, so each position is exact. The annotation's 2 to 10
// on the slide from 30 s are 32 and 40 s of the sound, the two times shown in the fields.
TEST_F(AccrocheTest, ThePlayPositionButtonsStoreTheClockOnlyOnTheRightSideOfTheOtherEnd)
{
    WinGen& w = g();
    diapos({30, 60}, 1);
    const std::filesystem::path ton = scratch() / "ton.wav";
    // The sound must last beyond the latest clock position tested, 50 s.
    orvtest::writeWavTone(ton, {.seconds = 90.0, .sampleRate = 8000});
    app().m = fw::Movie::Open(orvtest::q(ton));
    ASSERT_TRUE(app().m);
    const int id = annoDans("d1", "rectangle", 2, 10);
    choisir(id, false);
    auto poserChamps = [&](const char* d, const char* f) {
        // Filled under affBlock, so that the typed times do not write the row themselves and add
        // snapshots.
        w.affBlock = true;
        ctl<fw::EditField>("EditField42").setText(d);
        ctl<fw::EditField>("EditField43").setText(f);
        w.affBlock = false;
    };
    auto& debut = ctl<fw::BevelButton>("BevelButton113");
    auto& fin = ctl<fw::BevelButton>("BevelButton114");
    // Clock units per second. The movie's clock takes whole units, so one unit is the smallest
    // step that can tell "at the end" from "just before it".
    const double echelle = app().m->TimeScaleMBS();
    const struct {
        const char* nom;
        bool debut;
        double horloge;  // seconds
        // Counted from the slide's start: a clock at 35 s gives 35 - 30 = 5. Equality with the
        // other end is refused on both sides, and a single unit less is accepted.
        double attendu;  // stored; NAN: refused
    } cas[] = {
        {"start at 35 s on a slide from 30 s", true, 35.0, 5.0},
        {"start at the shown end: refused", true, 40.0, std::nan("")},
        {"start one unit before the shown end", true, 40.0 - 1.0 / echelle, 10.0 - 1.0 / echelle},
        {"end at the shown start: refused", false, 32.0, std::nan("")},
        {"end at 50 s", false, 50.0, 20.0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Every case starts again from 2 to 10, in the row and in the record, since an accepted
        // case changes both.
        executer(QStringLiteral("update d1 set debut=2,fin=10 where id=%1").arg(id));
        dict::aProprietes.ref(id).setValue(8, fw::Variant(2.0));
        dict::aProprietes.ref(id).setValue(9, fw::Variant(10.0));
        poserChamps("00:32:00", "00:40:00");
        app().m->TimeMBS(std::int32_t(std::llround(c.horloge * echelle)));
        const int avant = instantanes();
        (c.debut ? debut : fin).Action();
        const double stocke = reel("d1", id, c.debut ? "debut" : "fin");
        if (std::isnan(c.attendu)) {
            EXPECT_DOUBLE_EQ(stocke, c.debut ? 2.0 : 10.0);
            EXPECT_EQ(instantanes(), avant);
        } else {
            EXPECT_NEAR(stocke, c.attendu, 1e-6);
            EXPECT_NEAR(dict::aProprietes[id].real(c.debut ? 8 : 9), c.attendu, 1e-6);
            EXPECT_EQ(instantanes(), avant + 1);
        }
    }
    app().m->StopMBS();
}

// ---- Signs.

TEST_F(ProprietesAnnoTest, TheSignButtonsInsertAtTheCaretAndLeaveTheClipboardAlone)
{
    WinGen& w = g();
    const int id = annoDans("d1", "texte", 0, 10);
    choisir(id, false);
    QGuiApplication::clipboard()->setText("ce que j'avais");
    auto& texte = ctl<fw::EditField>("EditField2");
    // The starting text is put in as filling, so the first write to the row is the one made by the
    // sign button.
    w.affBlock = true;
    texte.setText("Fa");
    w.affBlock = false;
    texte.setSelStart(1);
    ctl<fw::BevelButton>("BevelButton101").Action();
    EXPECT_EQ(colonne("d1", id, "texte"), QString::fromUtf16(u"F\u266Fa"));
    texte.setSelStart(0);
    // With one character selected, the sign takes its place: the F goes and the sharp and the a
    // stay.
    texte.setSelLength(1);
    ctl<fw::BevelButton>("BevelButton102").Action();
    EXPECT_EQ(texte.Text(), QString::fromUtf16(u"\U0001D12B\u266Fa"));
    EXPECT_EQ(dict::aProprietes[id].text(33), texte.Text());
    // The sign picker puts its choice at the caret too.
    texte.setSelStart(int(texte.Text().size()));
    // The answer is queued before the press, because the menu asks for it during Action().
    fw::ContextualMenu::answerNext(QString::fromUtf16(u"\u266E"));
    ctl<fw::BevelButton>("BevelButton95").Action();
    EXPECT_EQ(colonne("d1", id, "texte"), QString::fromUtf16(u"\U0001D12B\u266Fa\u266E"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ce que j'avais");
    EXPECT_EQ(ctl<fw::BevelButton>("BevelButton103").Caption(), QString::fromUtf16(u"\U0001D12A"));
    EXPECT_EQ(ctl<fw::BevelButton>("BevelButton103").TextFont(), "Orvalune");
}

}  // namespace
