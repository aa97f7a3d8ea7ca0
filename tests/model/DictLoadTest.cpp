// Loading a project database into the model and clearing it.

#include "DictTestFixture.h"

#include "support/OuvriersTenus.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

using dicttest::DictProjectTest;
using Ids = std::vector<int>;

// A project with a row or a few in every loaded table; slide 3's annotation table is missing.
class DictLoad : public DictProjectTest {
protected:
    void SetUp() override
    {
        DictProjectTest::SetUp();
        ajouterDiapo(5, 12.5, 70);
        exec("insert into diapositives (id,nom,debut,zoom) values (3,'sans table',30.0,50)");
        ajouterDiapo(12000, 40.0, 20);  // ids have no upper bound
        ajouterAnno("d5", 20, 0.5, 2.0, 3, 0.0);
        ajouterAnno("d1", 21, 1.0, 4.0, 1, 0.0, false);
        ajouterAnno("d5", 22, 1.5, 3.0, 2, 0.0);
        ajouterAnno("d12000", 123456, 0.0, 1.0, 1, 0.0);
        ajouterAnno("sonagramme", 30, 10.0, 11.0, 1, -1.0);
        exec("insert into fonctions (id,nom,fonction,debut,fin,diapositive,annotation,couleurT,idfonction) "
             "values (7,'V7',4,1.0,2.0,5,-1,'&hFF0000',21), (8,'I',1,0,1,77,-1,'&h000000',1), "
             "(10001,'IV',2,0,1,1,20,'&h000000',2)");
        exec("insert into curseur (id,date,couleur,visible) values (9,5.0,'&h0000FF',1),(4,1.0,'&h0000FF',0),"
             "(6,3.0,'&h0000FF',1)");
        exec("insert into marqueurs (id,nom,date,couleur,type) values (2,'M2',3.5,'&hFF00FF',1),(1,'M1',1.5,'',2)");
        exec("insert into rapports (id,valeur,couleur) values (3,'2:1','&h112233')");
        exec("insert into guides (id,sens,position,sona) values (2,1,100,0),(5,2,300,1)");
        exec("insert into postit (id,diapo,x,y,texte,sona,date) values (4,1,10,20,'note',0,2.5)");
        exec("insert into espace (id,tableau) values (20,'175;175;0;true@200;180;1;false@210;190;2;true'),"
             "(22,'175;175;0;true')");
        exec("insert into multimedia (id,x,y,date,couleur,type,chemin,diapo) values (3,1,2,0.5,'&h000000',1,'a.png',1)");
        ASSERT_TRUE(db->Commit());
    }
};

TEST_F(DictLoad, RecordsListsAndShapesFollowTheTables)
{
    dict::chargementDict();

    EXPECT_EQ(dict::diapoListe, (Ids{1, 5, 3, 12000}));
    // Slide by slide in slide order, each table in row order, then the sonogram's.
    EXPECT_EQ(dict::annoListe, (Ids{21, 20, 22, 123456, 30}));
    EXPECT_EQ(dict::fonctionListe, (Ids{7, 8, 10001}));
    EXPECT_EQ(dict::curseurListe, (Ids{9, 4, 6}));
    EXPECT_EQ(dict::marqueurListe, (Ids{2, 1}));
    EXPECT_EQ(dict::listeRapport, (Ids{3}));
    EXPECT_EQ(dict::listeGuide, (Ids{2, 5}));
    EXPECT_EQ(dict::noteListe, (Ids{4}));
    EXPECT_EQ(dict::multiListe, (Ids{3}));

    // Stored values as the database gives them: texts stay texts (colours too), times doubles.
    const dict::Record& slide5 = dict::dProprietes[5];
    EXPECT_EQ(slide5.Count(), 16);
    EXPECT_EQ(slide5[2].StringValue(), "D5");
    EXPECT_EQ(slide5[3].Type(), fw::Variant::TypeString);
    EXPECT_DOUBLE_EQ(slide5[6].DoubleValue(), 12.5);
    EXPECT_EQ(slide5[13].IntegerValue(), 70);

    const dict::Record& a = dict::aProprietes[22];
    EXPECT_EQ(a[0].IntegerValue(), 5);
    EXPECT_EQ(a.Count(), 47);  // keys 0..46
    EXPECT_EQ(a[10].StringValue(), "rectangle");
    EXPECT_EQ(a[8].Type(), fw::Variant::TypeDouble);
    EXPECT_EQ(dict::aProprietes[123456][0].IntegerValue(), 12000);
    EXPECT_EQ(dict::aProprietes[30][0].IntegerValue(), 0);
    EXPECT_FALSE(dict::aProprietes[21][23].BooleanValue());  // hidden rows are loaded like the others

    // Layers are the converted ones: id integer, name text, visible boolean.
    const dict::Record& layer = dict::calquePropr[3];
    EXPECT_EQ(layer.Count(), 3);
    EXPECT_EQ(layer[1].Type(), fw::Variant::TypeInteger);
    EXPECT_EQ(layer[3].Type(), fw::Variant::TypeBoolean);
    EXPECT_EQ(dict::fFonctionGlobale.count(), 50);
    EXPECT_EQ(dict::fFctVisible[50].Count(), 2);
    EXPECT_EQ(dict::fFctAvancees[0].Count(), 11);
    EXPECT_EQ(dict::graphiques[9].Count(), 14);
    EXPECT_EQ(dict::fProprietes[10001][2].StringValue(), "IV");
    EXPECT_EQ(dict::cProprietes[4].Count(), 13);
    EXPECT_DOUBLE_EQ(dict::mProprietes[1][3].DoubleValue(), 1.5);
    EXPECT_EQ(dict::rPropriete[3][2].StringValue(), "2:1");
    EXPECT_TRUE(dict::gProprietes[5][4].BooleanValue());
    EXPECT_EQ(dict::nProprietes[4][5].StringValue(), "note");
    EXPECT_EQ(dict::multiProprietes[3][7].StringValue(), "a.png");

    // Motion paths: one key per key point, and nothing else.
    EXPECT_EQ(dict::eProprietes[20].Count(), 3);
    EXPECT_FALSE(dict::eProprietes[20].HasKey(0));
    EXPECT_EQ(dict::eProprietes[20][2].StringValue(), "200;180;1;false");
    EXPECT_EQ(dict::eProprietes[22].Count(), 1);
    EXPECT_EQ(dict::eProprietes[22][1].StringValue(), "175;175;0;true");

    // Index 0: the sonogram's empty record and dictionaries.
    ASSERT_TRUE(dict::dProprietes.has(0));
    EXPECT_TRUE(dict::dProprietes[0].empty());
    ASSERT_NE(dict::aShape.at(0), nullptr);
    ASSERT_NE(dict::aShapeMasque.at(0), nullptr);

    // Every annotation and function has its group, at its slide's zoom (the plan is 1024 by 768 here).
    for (int slide : {1, 5, 3, 12000}) {
        EXPECT_NE(dict::aShape.at(slide), nullptr) << slide;
        EXPECT_NE(dict::aShapeMasque.at(slide), nullptr) << slide;
    }
    EXPECT_EQ(dict::aShape.at(3)->Count(), 0);
    ASSERT_TRUE(dict::aShape.at(5)->HasKey(22));
    EXPECT_DOUBLE_EQ(dict::aShape.at(5)->entry(22)->echelle, 3.0);  // zoom 70
    EXPECT_TRUE(dict::aShape.at(1)->HasKey(21));
    EXPECT_DOUBLE_EQ(dict::aShape.at(12000)->entry(123456)->echelle, 20 / 66.66 + 0.25);
    ASSERT_TRUE(dict::aShape.at(0)->HasKey(30));
    EXPECT_DOUBLE_EQ(dict::aShape.at(0)->entry(30)->echelle, 1.0);
    EXPECT_EQ(dict::aShapeMasque.at(5)->Count(), 0);  // display options off: no mask groups
    ASSERT_EQ(dict::fShape.Count(), 3);
    EXPECT_DOUBLE_EQ(dict::fShape.entry(7)->echelle, 3.0);    // slide 5 at zoom 70
    EXPECT_DOUBLE_EQ(dict::fShape.entry(8)->echelle, 1.0);    // slide 77 does not exist: 1:1
    EXPECT_DOUBLE_EQ(dict::fShape.entry(10001)->echelle, 1.0);
}

TEST_F(DictLoad, MaskOptionsGiveTheSlideAnnotationsTheirMaskGroups)
{
    dict::vueGen().masqueCouleur = [] { return true; };
    dict::chargementDict();
    EXPECT_TRUE(dict::aShapeMasque.at(5)->HasKey(20));
    EXPECT_TRUE(dict::aShapeMasque.at(5)->HasKey(22));
    EXPECT_TRUE(dict::aShape.at(5)->HasKey(22));
    // The sonogram's annotations are loaded after the mask pass.
    EXPECT_FALSE(dict::aShapeMasque.at(0)->HasKey(30));
}

// The opening builds the groups again after the load only when they would differ from the load's: a mask
// option on, or the plan's size changed since. The load builds a slide without a zoom at 1:1, as a rebuild does.
TEST_F(DictLoad, GroupsAreAsTheLoadBuiltThemWhileNoMaskIsOnAndThePlanKeepsItsSize)
{
    QSize plan(1024, 768);
    dict::vueGen().taillePlan = [&] { return plan; };
    exec("update diapositives set zoom=null where id=5");
    ASSERT_TRUE(db->Commit());
    dict::chargementDict();
    EXPECT_TRUE(dict::masquesCommeAuChargement());
    const QRectF charge = dict::aShape.at(5)->Value(22)->paintBounds();
    dict::createMasqueAnno();
    EXPECT_EQ(dict::aShape.at(5)->Value(22)->paintBounds(), charge);

    plan = QSize(800, 600);
    EXPECT_FALSE(dict::masquesCommeAuChargement());
    plan = QSize(1024, 768);
    dict::vueGen().masqueTransparence = [] { return true; };
    EXPECT_FALSE(dict::masquesCommeAuChargement());
    dict::vueGen().taillePlan = nullptr;
}

// The load builds the sonogram's groups and leaves each slide's to its first use: whoever asks for a slide's
// dictionary finds the groups the load would have built, of the annotations still on it, at its zoom and the
// plan's size then. A rebuild for the screen leaves them to that use; one for another size builds them now; the
// building between events does them all, and a load into the project open starts it itself.
TEST_F(DictLoad, ASlidesGroupsAreBuiltAtItsFirstUseAsTheLoadWouldHaveBuiltThem)
{
    QSize plan(1024, 768);
    dict::vueGen().taillePlan = [&] { return plan; };
    app().chargement = false;
    dict::chargementDict();
    for (int slide : {1, 5, 12000}) EXPECT_TRUE(dict::aShape.attend(slide)) << slide;
    EXPECT_FALSE(dict::aShape.attend(3));  // no table, nothing to build
    EXPECT_FALSE(dict::aShape.attend(0));
    EXPECT_TRUE(dict::aShape.at(0)->HasKey(30));

    // Before slide 5 is asked for: annotation 20 moved to slide 1 in the model, 123456 deleted.
    dict::aProprietes.ref(20).setValue(0, 1);
    dict::aProprietes.remove(123456);
    plan = QSize(800, 600);
    const dict::ShapeDict* d5 = dict::aShape.at(5);
    ASSERT_NE(d5, nullptr);
    EXPECT_FALSE(dict::aShape.attend(5));
    EXPECT_EQ(d5->Count(), 1);
    ASSERT_TRUE(d5->HasKey(22));
    EXPECT_DOUBLE_EQ(d5->entry(22)->echelle, 3.0 * 800 / 1024.0);  // zoom 70, the plan's width then
    EXPECT_EQ(d5->Value(22)->paintBounds(), dict::groupeAnno(5, 22, 70, false, false, -1, -1, -1)->paintBounds());
    EXPECT_EQ(dict::aShape.at(12000)->Count(), 0);

    // The plan resized: nothing built for the slides still waiting; a print size builds them at that size.
    dict::MAJAnnoFonctions(-1, -1);
    EXPECT_TRUE(dict::aShape.attend(1));
    dict::MAJAnnoFonctions(2048, 1536);
    EXPECT_FALSE(dict::aShape.attend(1));
    EXPECT_DOUBLE_EQ(dict::aShape.at(1)->entry(21)->echelle, dict::facteurZoom(dict::zoomDiapo(1)) * 2.0);

    // Between events, every slide of a new load; a reload of the open project starts it without being asked.
    dict::suppressionDict();
    dict::chargementDict();
    ASSERT_TRUE(dict::aShape.attendQuelquUn());
    dict::construireFormesDifferees();
    ASSERT_TRUE(orvtest::runUntil([] { return !dict::aShape.attendQuelquUn(); }));
    EXPECT_TRUE(dict::aShape.at(5)->HasKey(20));
    app().chargement = true;
    dict::suppressionDict();
    dict::chargementDict();
    ASSERT_TRUE(dict::aShape.attendQuelquUn());
    EXPECT_TRUE(orvtest::runUntil([] { return !dict::aShape.attendQuelquUn(); }));
    EXPECT_TRUE(dict::aShape.at(12000)->HasKey(123456));
    app().chargement = false;
    dict::vueGen().taillePlan = nullptr;
}

// A slide built a few annotations at a time (between events) ends as one built whole: its groups in the order of
// its rows, whether the steps finish it or its first use does, and a construction that asks for the slide's
// dictionary does not build the rest before the ones it is building.
TEST(ShapeStoreSteps, ASlideBuiltInStepsKeepsTheOrderOfItsRows)
{
    const std::vector<int> rangs{7, 3, 9, 1, 5};
    for (const bool finiParUsage : {false, true}) {
        dict::ShapeStore store;
        store.differer(2, rangs, [&store](int slide, const std::vector<int>& ids) {
            for (const int id : ids) store.ref(slide).setValue(id, nullptr);
        });
        ASSERT_TRUE(store.construireUn(2));
        EXPECT_TRUE(store.attend(2)) << "three left";
        if (!finiParUsage)
            while (store.construireUn(2)) {}
        std::vector<int> vus;
        for (const dict::ShapeDict::Entry& e : *store.at(2)) vus.push_back(e.id);
        EXPECT_FALSE(store.attend(2));
        EXPECT_EQ(vus, rangs) << (finiParUsage ? "finished by its use" : "finished by the steps");
    }
}

TEST_F(DictLoad, ClearingEmptiesListsAndShapesAndAReloadMirrorsTheDatabase)
{
    dict::chargementDict();
    dict::curseurActuelSuivant(2.0);
    dict::listeAnno(1.0, 1, 0.0);
    dict::listeFonctions(5);
    ASSERT_NE(dict::curseurActuel, -1);
    ASSERT_FALSE(dict::aAffich.empty());

    dict::suppressionDict();
    for (const Ids* l : {&dict::diapoListe, &dict::annoListe, &dict::fonctionListe, &dict::curseurListe,
                         &dict::marqueurListe, &dict::listeRapport, &dict::listeGuide, &dict::noteListe,
                         &dict::multiListe, &dict::aAffich, &dict::fAffich})
        EXPECT_TRUE(l->empty());
    EXPECT_EQ(dict::curseurActuel, -1);
    EXPECT_EQ(dict::curseurSuivant, -1);
    EXPECT_EQ(dict::fShape.Count(), 0);
    for (int slide : {1, 5, 3, 12000}) EXPECT_EQ(dict::aShape.at(slide), nullptr) << slide;
    EXPECT_NE(dict::aShape.at(0), nullptr);

    // Undo after a guide and a cursor were deleted: the restored tables, each id once.
    exec("delete from guides where id=2");
    exec("delete from curseur");
    ASSERT_TRUE(db->Commit());
    dict::chargementDict();
    EXPECT_EQ(dict::listeGuide, (Ids{5}));
    EXPECT_FALSE(dict::gProprietes.has(2));
    EXPECT_TRUE(dict::curseurListe.empty());
    EXPECT_EQ(dict::annoListe.size(), 5u);
}

// The shown lists of the first listing after a load come from what the load worked out as it made the records;
// they are those a walk over the records gives, whether the rows were read ahead or not, with an annotation of a
// slide's table marked for the sonogram, an id two tables hold, and a record written after the load.
TEST_F(DictLoad, TheFirstListingAfterALoadShowsWhatTheRecordsSay)
{
    ajouterAnno("d5", 40, 0.0, 9.0, 4, -1.0);  // in a slide's table, on the sonogram
    ajouterAnno("d1", 41, 0.0, 9.0, 5, 0.0);
    ajouterAnno("d1", 42, 0.0, 9.0, 9, 0.0);   // no level of the plan's: never shown
    ASSERT_TRUE(db->Commit());
    app().eyeAnno = 0;
    struct Vue {
        Ids plan1, plan5, sona;
        bool operator==(const Vue&) const = default;
    };
    const auto vue = [] {
        Vue v;
        dict::listeAnno(1.2, 5, 0.0);
        v.plan5 = dict::aAffich;
        v.sona = dict::aAffichSona;
        dict::listeAnno(1.2, 1, 0.0);
        v.plan1 = dict::aAffich;
        return v;
    };
    // After any other change of places the index is made again by the walk over the records.
    const auto parLesFiches = [&] {
        dict::placesChangees();
        return vue();
    };
    for (const bool avance : {false, true}) {
        for (const bool doublon : {false, true}) {
            SCOPED_TRACE(testing::Message() << "read ahead " << avance << ", an id in two tables " << doublon);
            if (doublon) {
                ajouterAnno("d5", 41, 0.0, 9.0, 2, 0.0);
                ASSERT_TRUE(db->Commit());
            }
            dict::suppressionDict();
            if (avance) dict::lireAvance();
            dict::chargementDict();
            ASSERT_EQ(dict::chargeLueAvance(), avance);
            const Vue premiere = vue();
            EXPECT_EQ(premiere, parLesFiches());
            if (!doublon) {
                EXPECT_EQ(premiere.plan1, (Ids{41, 21}));
                EXPECT_EQ(premiere.plan5, (Ids{20}));
                EXPECT_EQ(premiere.sona, (Ids{40}));
            }
            // A time written after the load is read again at the next listing.
            dict::suppressionDict();
            dict::chargementDict();
            dict::aProprietes.ref(20).setValue(9, 1.0);
            const Vue apres = vue();
            EXPECT_EQ(apres, parLesFiches());
            EXPECT_EQ(std::count(apres.plan5.begin(), apres.plan5.end(), 20), 0);
            if (doublon) {
                exec("delete from d5 where id=41");
                ASSERT_TRUE(db->Commit());
            }
        }
    }
}

TEST_F(DictLoad, LoadingTwiceListsEveryIdOnce)
{
    dict::chargementDict();
    dict::chargementDict();
    EXPECT_EQ(dict::annoListe, (Ids{21, 20, 22, 123456, 30}));
    EXPECT_EQ(dict::diapoListe, (Ids{1, 5, 3, 12000}));
    EXPECT_EQ(dict::curseurListe, (Ids{9, 4, 6}));
}

// What the model holds, to compare two loads.
QStringList modele()
{
    QStringList m;
    for (const Ids* l : {&dict::diapoListe, &dict::annoListe, &dict::fonctionListe, &dict::curseurListe,
                         &dict::marqueurListe, &dict::listeRapport, &dict::listeGuide, &dict::noteListe,
                         &dict::multiListe}) {
        QStringList ids;
        for (int id : *l) ids << QString::number(id);
        m << ids.join(QLatin1Char(','));
    }
    for (int id : dict::annoListe) {
        const dict::Record& r = dict::aProprietes[id];
        for (int k = 0; k <= 46; ++k) m << QString::number(int(r[k].Type())) + r[k].StringValue();
    }
    for (int id : dict::diapoListe)
        for (int k = 1; k <= 16; ++k) m << dict::dProprietes[id][k].StringValue();
    for (int id : dict::fonctionListe) m << dict::fProprietes[id][2].StringValue();
    return m;
}

// The tables read ahead on a worker give the model a load of its own gives, and serve only while nothing was
// committed since they were read and nothing is pending: otherwise the load reads what the base holds now.
TEST_F(DictLoad, AReadingAheadServesOnlyWhatTheBaseStillHolds)
{
    dict::chargementDict();
    EXPECT_FALSE(dict::chargeLueAvance());
    const QStringList seul = modele();

    dict::suppressionDict();
    dict::lireAvance();
    dict::chargementDict();
    EXPECT_TRUE(dict::chargeLueAvance());
    EXPECT_EQ(dict::tablesHorsLectureAvance(), 0) << "tables the parts of the reading left to the load";
    EXPECT_EQ(modele(), seul);

    // The notes' rows, taken by the opening before the load, are those the base gives; the load still takes
    // the rest of the reading.
    exec("update d5 set type='NOTE', x=7, image=40 where id=22");
    exec("update d5 set type='note ' where id=20");
    ASSERT_TRUE(db->Commit());
    dict::suppressionDict();
    dict::lireAvance();
    {
        // Found among the annotations' rows as the notes' own select finds them: "NOTE" is a note, "note " is not.
        const auto champs = [](const std::vector<dict::NoteDiapo>& v) {
            QStringList l;
            for (const dict::NoteDiapo& n : v)
                l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(n.x).arg(n.y).arg(n.w).arg(n.h).arg(n.image)
                          .arg(n.couleurFond).arg(n.arrondi);
            return l;
        };
        QHash<int, std::vector<dict::NoteDiapo>> notes = dict::prendreNotesAvance(*db);
        EXPECT_EQ(notes.size(), 3);  // every slide with a table
        ASSERT_TRUE(notes.contains(5));
        const std::optional<std::vector<dict::NoteDiapo>> ici = dict::lireNotes(*db, 5);
        ASSERT_TRUE(ici);
        ASSERT_EQ(notes[5].size(), 1u);
        EXPECT_EQ(champs(notes[5]), champs(*ici));
        EXPECT_EQ(notes[5][0].x, 7);
        EXPECT_EQ(notes[5][0].image, 40);
        EXPECT_TRUE(notes[1].empty());
        EXPECT_FALSE(dict::lireNotes(*db, 3));  // no table
    }
    dict::chargementDict();
    EXPECT_TRUE(dict::chargeLueAvance());
    EXPECT_EQ(dict::aProprietes[22][10].StringValue(), QStringLiteral("NOTE"));
    // A commit after the reading was started: whatever was read ahead is what the base holds now.
    dict::suppressionDict();
    dict::lireAvance();
    exec("update d5 set x=8 where id=22");
    ASSERT_TRUE(db->Commit());
    if (const auto notes = dict::prendreNotesAvance(*db).value(5); !notes.empty()) {
        EXPECT_EQ(notes[0].x, 8);
    }
    dict::chargementDict();
    EXPECT_EQ(dict::aProprietes[22][4].IntegerValue(), 8);

    struct Cas {
        const char* nom;
        bool valide;  // committed before the load
    };
    for (const Cas& c : {Cas{"committed", true}, Cas{"pending", false}}) {
        SCOPED_TRACE(c.nom);
        dict::suppressionDict();
        dict::lireAvance();
        exec(QStringLiteral("update d5 set nom='changé %1' where id=22").arg(QLatin1String(c.nom)));
        if (c.valide) {
            ASSERT_TRUE(db->Commit());
        }
        dict::chargementDict();
        // Written by the program's own connection once the reading began: read again, whenever the readers
        // started.
        EXPECT_FALSE(dict::chargeLueAvance());
        EXPECT_EQ(dict::aProprietes[22][2].StringValue(), QStringLiteral("changé %1").arg(QLatin1String(c.nom)));
        EXPECT_EQ(dict::annoListe, (Ids{21, 20, 22, 123456, 30}));
        ASSERT_TRUE(db->Commit());
    }

    // Dropped, or read from another base: not taken.
    dict::suppressionDict();
    dict::lireAvance();
    dict::oublierLectureAvance();
    dict::chargementDict();
    EXPECT_FALSE(dict::chargeLueAvance());
    dict::suppressionDict();
    dict::lireAvance();
    auto autre = std::make_shared<fw::Database>(scratch() / "autre");
    ASSERT_TRUE(autre->CreateDatabaseFile());
    ASSERT_TRUE(projet::creerTables(*autre));
    app().dbProjet = autre;
    dict::chargementDict();
    EXPECT_FALSE(dict::chargeLueAvance());
    EXPECT_TRUE(dict::annoListe.empty());
    app().dbProjet = db;
}

// With every worker held, as on a machine whose cores are all taken, the reading ahead is finished by whoever
// first asks for it, through the project's own connection and its schema: no part opens a connection of its own
// then, the load takes every table from the reading, and a write since the reading began still drops it.
TEST_F(DictLoad, AReadingNoWorkerTookIsFinishedByItsAskerThroughTheProjectsConnection)
{
    dict::chargementDict();
    const QStringList seul = modele();
    struct Cas {
        const char* nom;
        bool notesDAbord;  // the opening takes the notes before the load
        bool ecrite;       // a commit by the project's connection once the reading began
    };
    for (const Cas& c : {Cas{"the load alone", false, false}, Cas{"the notes first", true, false},
                         Cas{"written since", false, true}}) {
        SCOPED_TRACE(c.nom);
        dict::suppressionDict();
        orvtest::OuvriersTenus tenus;
        ASSERT_TRUE(tenus.tousTenus());
        dict::lireAvance();
        if (c.ecrite) {
            exec("update d5 set nom='écrit' where id=22");
            ASSERT_TRUE(db->Commit());
        }
        if (c.notesDAbord) {
            EXPECT_EQ(dict::prendreNotesAvance(*db).size(), 3);
        }
        dict::chargementDict();
        EXPECT_TRUE(tenus.tousTenus()) << "the load waited for a held worker";
        EXPECT_EQ(dict::chargeLueAvance(), !c.ecrite);
        EXPECT_EQ(dict::tablesHorsLectureAvance(), 0);
        EXPECT_EQ(dict::connexionsLectureAvance(), 0);
        if (c.ecrite) {
            EXPECT_EQ(dict::aProprietes[22][2].StringValue(), QStringLiteral("écrit"));
            exec("update d5 set nom='A22' where id=22");
            ASSERT_TRUE(db->Commit());
        } else {
            EXPECT_EQ(modele(), seul);
        }
    }
}

// A later schema with more columns loads without the extra ones; an empty project leaves the lists empty.
TEST_F(DictProjectTest, ExtraColumnsAreNotLoadedAndEmptyTablesGiveEmptyLists)
{
    exec("alter table guides add column epaisseur integer");
    exec("insert into guides (id,sens,position,sona,epaisseur) values (1,1,5,0,9)");
    exec("drop table sonagramme");
    ASSERT_TRUE(db->Commit());
    dict::chargementDict();
    EXPECT_EQ(dict::gProprietes[1].Count(), 4);
    EXPECT_FALSE(dict::gProprietes[1].HasKey(5));
    EXPECT_EQ(dict::diapoListe, (Ids{1}));
    EXPECT_TRUE(dict::annoListe.empty());
    EXPECT_TRUE(dict::curseurListe.empty());
    EXPECT_TRUE(dict::fonctionListe.empty());
    EXPECT_NE(dict::aShape.at(0), nullptr);
    EXPECT_NE(dict::aShape.at(1), nullptr);
}

}  // namespace
