// Which annotations and functions are shown at a time.

#include "DictTestFixture.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using dicttest::DictModelTest;
using Ids = std::vector<int>;

// One slide annotation (slide 2, times from its slide's start, which is 10 s) and one sonogram annotation at
// the same absolute times, both level 1; sonogram page [8, 16].
class DictListeAnno : public DictModelTest {
protected:
    void SetUp() override
    {
        DictModelTest::SetUp();
        dict::vueGen().datesSonaEnCours = [this] { return page; };
    }
    std::array<double, 2> page{8.0, 16.0};
};

struct CasAnno {
    int mode;
    double t;
    double debut, fin;  // the slide annotation's; the sonogram one takes debut + 10, fin + 10
    bool plan, sona;
};

TEST_F(DictListeAnno, ModesAndBounds)
{
    const CasAnno cas[] = {
        // modes 0 and 1: current at both bounds, not outside (slide and sonogram alike)
        {0, 11.0, 1.0, 3.0, true, true},
        {1, 13.0, 1.0, 3.0, true, true},
        {0, 12.0, 2.0, 2.0, true, true},    // zero length, exactly at it
        {1, 13.01, 1.0, 3.0, false, false},
        {0, 10.99, 1.0, 3.0, false, false},
        {0, 12.0, 3.0, 1.0, false, false},  // end before start: never current
        {-1, 12.0, 1.0, 3.0, true, true},   // negative modes read as below 2
        // mode 2: from its start on, also beyond its end; the sonogram one only while it overlaps the page
        {2, 50.0, 1.0, 3.0, true, true},
        {2, 50.0, 7.0, 9.0, true, false},   // 17..19 lies after the page [8, 16]
        {2, 10.5, 1.0, 3.0, false, false},
        {2, 13.5, 3.0, 1.0, true, true},    // end before start: only the table's tests apply
        // mode 3: everything of the slide, sonogram ones overlapping the page
        {3, 0.0, 1.0, 3.0, true, true},
        {3, 0.0, 7.0, 9.0, true, false},
        {4, 12.0, 1.0, 3.0, false, false},  // 4 and above: nothing
    };
    for (const CasAnno& c : cas) {
        dicttest::remettreAZero();
        dict::vueGen().datesSonaEnCours = [this] { return page; };
        app().eyeAnno = c.mode;
        anno(1, 2, c.debut, c.fin);
        anno(2, 0, c.debut + 10.0, c.fin + 10.0, 1, -1.0);
        dict::listeAnno(c.t, 2, 10.0);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " t " << c.t);
        EXPECT_EQ(dict::aAffich, c.plan ? Ids{1} : Ids{});
        EXPECT_EQ(dict::aAffichSona, c.sona ? Ids{2} : Ids{});
    }
}

TEST_F(DictListeAnno, SonogramPageBoundsExcludeTouchingAnnotations)
{
    struct Cas {
        double debut, fin;
        bool liste;
    } cas[] = {
        {4.0, 8.0, false},    // ends at the page start
        {16.0, 20.0, false},  // starts at the page end
        {4.0, 8.01, true},
        {15.99, 20.0, true},
    };
    for (int mode : {2, 3}) {
        for (const Cas& c : cas) {
            dicttest::remettreAZero();
            dict::vueGen().datesSonaEnCours = [this] { return page; };
            app().eyeAnno = mode;
            anno(2, 0, c.debut, c.fin, 1, -1.0);
            dict::listeAnno(100.0, 0, -1.0);
            EXPECT_EQ(dict::aAffichSona.size(), c.liste ? 1u : 0u) << "mode " << mode << " " << c.debut << "-" << c.fin;
        }
    }
}

TEST_F(DictListeAnno, LevelsOrderTheListsAndOutOfRangeLevelsAreNeverShown)
{
    app().eyeAnno = 3;
    anno(10, 1, 0, 1, 1);
    anno(11, 1, 0, 1, 5);
    anno(12, 1, 0, 1, 0);
    anno(13, 1, 0, 1, 3);
    anno(14, 1, 0, 1, 6);
    anno(15, 1, 0, 1, 5);
    anno(16, 4, 0, 1, 1);  // another slide
    anno(20, 0, 0, 1, 2, -1.0);
    anno(21, 0, 0, 1, 4, -1.0);
    dict::vueGen().datesSonaEnCours = [] { return std::array<double, 2>{0.0, 10.0}; };
    dict::listeAnno(0.5, 1, 0.0);
    EXPECT_EQ(dict::aAffich, (Ids{11, 15, 13, 10}));
    EXPECT_EQ(dict::aAffichSona, (Ids{21, 20}));
}

TEST_F(DictListeAnno, SlideStartAndSlideZero)
{
    app().eyeAnno = 0;
    anno(1, 2, 1.0, 2.0);
    anno(2, 0, 1.0, 2.0, 1, 0.0);  // key 0 = 0 but a slide's zoom: a plan annotation of "slide 0"
    dict::vueGen().debutDiapoEnCours = [] { return 20.0; };
    // d = -1 takes the main window's slide start, whatever the slide asked for.
    dict::listeAnno(21.5, 2, -1.0);
    EXPECT_EQ(dict::aAffich, (Ids{1}));
    dict::listeAnno(1.5, 2, -1.0);
    EXPECT_TRUE(dict::aAffich.empty());
    dict::listeAnno(1.5, 0, 0.0);
    EXPECT_EQ(dict::aAffich, (Ids{2}));
    EXPECT_TRUE(dict::aAffichSona.empty());
}

TEST_F(DictListeAnno, EmptyModelGivesEmptyLists)
{
    dict::aAffich = {5};
    dict::aAffichSona = {6};
    dict::listeAnno(1.0, 1, 0.0);
    EXPECT_TRUE(dict::aAffich.empty());
    EXPECT_TRUE(dict::aAffichSona.empty());
}

// Functions: slide 1 (id 1, 0-1 s), slide 2 (id 2, 5-9 s), slide 0 (id 3, 2-4 s), and id 4 of slide 2 attached
// to annotation 50 (20-30 s) with its own times 0-1; id 5 with its end before its start (10 .. 9).
class DictListeFonctions : public DictModelTest {
protected:
    void SetUp() override
    {
        DictModelTest::SetUp();
        dict::vueGen().datesSonaEnCours = [this] { return page; };
        fonction(1, 1, 0.0, 1.0);
        fonction(2, 2, 5.0, 9.0);
        fonction(3, 0, 2.0, 4.0);
        anno(50, 0, 20.0, 30.0, 1, -1.0);
        fonction(4, 2, 0.0, 1.0, 50);
        fonction(5, 1, 10.0, 9.0);
    }
    std::array<double, 2> page{0.0, 8.0};
};

TEST_F(DictListeFonctions, SlideModeListsTheSlidesFunctionsWhateverTheTime)
{
    app().sonnaAffichage = false;
    struct Cas {
        int s;
        Ids attendu;
    } cas[] = {{1, {1, 5}}, {2, {2, 4}}, {0, {3}}, {9, {}}};
    for (const Cas& c : cas) {
        dict::listeFonctions(c.s);
        EXPECT_EQ(dict::fAffich, c.attendu) << "slide " << c.s;
    }
}

TEST_F(DictListeFonctions, SonogramModeFollowsThePageAndAttachedAnnotations)
{
    app().sonnaAffichage = true;
    struct Cas {
        double S, E;
        Ids attendu;
    } cas[] = {
        {0.0, 8.0, {1, 2, 3}},
        {1.0, 5.0, {1, 3}},    // fin = S is in; debut = E is out
        {9.0, 20.0, {2, 5}},   // end before start still overlaps by the two tests
        {20.0, 21.0, {4}},     // the attached function follows its annotation, not its own times
        {30.0, 40.0, {4}},
        {30.01, 40.0, {}},
    };
    for (const Cas& c : cas) {
        page = {c.S, c.E};
        for (int s : {0, 1, 2}) {  // s plays no part
            dict::listeFonctions(s);
            EXPECT_EQ(dict::fAffich, c.attendu) << c.S << "-" << c.E << " slide " << s;
        }
    }
    // Moving the annotation moves the function.
    dict::aProprietes.ref(50).setValue(8, 0.5);
    dict::aProprietes.ref(50).setValue(9, 0.6);
    page = {0.0, 1.0};
    dict::listeFonctions(0);
    EXPECT_EQ(dict::fAffich, (Ids{1, 4}));
}

TEST_F(DictListeFonctions, BrokenAttachmentFallsBackOnTheFunctionsOwnTimes)
{
    app().sonnaAffichage = true;
    fonction(6, 1, 3.0, 4.0, 999);  // annotation 999 has no record
    dict::listeFonctions(0);
    EXPECT_EQ(dict::fAffich, (Ids{1, 2, 3, 6}));
}

TEST_F(DictModelTest, NoFunctionsGiveEmptyListsInBothModes)
{
    for (bool sona : {false, true}) {
        app().sonnaAffichage = sona;
        dict::fAffich = {3};
        dict::listeFonctions(1);
        EXPECT_TRUE(dict::fAffich.empty());
    }
}

}  // namespace

// Every change of where and when an annotation lies, made after the lists were taken once, shows in the next
// lists: the slide it is on (written in place, through a pointer, or with its record replaced), its sonogram mark,
// its times and level, the ids listed and their order, and the records read again under the same ids.
TEST_F(DictListeAnno, TheListsFollowEveryChangeOfWhereTheAnnotationsLie)
{
    struct Cas {
        const char* quoi;
        std::function<void()> changer;
        Ids diapo1, diapo2, sona;
    };
    const auto fiche = [](int slide, double zoom) {
        dict::Record r;
        for (const auto& [k, v] : {std::pair<int, fw::Variant>{0, slide}, {8, 0.0}, {9, 10.0}, {25, 1}, {26, zoom}})
            r.setValue(k, v);
        return r;
    };
    const Cas cas[] = {
        {"nothing", [] {}, {1, 2}, {3, 4}, {5}},
        {"a slide written in place", [] { dict::aProprietes.ref(3).setValue(0, 1); }, {1, 2, 3}, {4}, {5}},
        {"a slide written through a pointer", [] { dict::aProprietes.find(4)->ref(0) = fw::Variant(1); },
         {1, 2, 4}, {3}, {5}},
        {"a record replaced", [&] { *dict::aProprietes.find(1) = fiche(2, 0.0); }, {2}, {1, 3, 4}, {5}},
        {"a plan annotation marked for the sonogram", [] { dict::aProprietes.ref(2).setValue(26, -1.0); }, {1},
         {3, 4}, {2, 5}},
        {"a start written in place", [] { dict::aProprietes.ref(1).setValue(8, 5.0); }, {2}, {3, 4}, {5}},
        {"a level written through a pointer", [] { dict::aProprietes.find(2)->ref(25) = fw::Variant(3); }, {2, 1},
         {3, 4}, {5}},
        {"a level out of range", [] { dict::aProprietes.ref(4).setValue(25, 6); }, {1, 2}, {3}, {5}},
        {"a sonogram annotation's end", [] { dict::aProprietes.ref(5).setValue(9, 0.5); }, {1, 2}, {3, 4}, {}},
        {"an annotation added", [] { anno(6, 2, 0.0, 10.0); }, {1, 2}, {3, 4, 6}, {5}},
        {"a record removed", [] { dict::aProprietes.remove(3); }, {1, 2}, {4}, {5}},
        {"the ids in another order", [] { std::swap(dict::annoListe[0], dict::annoListe[1]); }, {2, 1}, {3, 4}, {5}},
        {"the records read again under the same ids",
         [&] {
             dict::aProprietes.clear();
             for (const int id : {1, 2}) dict::aProprietes.set(id, fiche(2, 0.0));
             for (const int id : {3, 4}) dict::aProprietes.set(id, fiche(1, 0.0));
             dict::aProprietes.set(5, fiche(0, -1.0));
         },
         {3, 4}, {1, 2}, {5}},
    };
    app().eyeAnno = 1;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        dicttest::remettreAZero();
        dict::vueGen().datesSonaEnCours = [] { return std::array<double, 2>{0.0, 20.0}; };
        anno(1, 1, 0.0, 10.0);
        anno(2, 1, 0.0, 10.0);
        anno(3, 2, 0.0, 10.0);
        anno(4, 2, 0.0, 10.0);
        anno(5, 0, 0.0, 10.0, 1, -1.0);
        Ids liste;
        dict::listeAnno(1.0, 1, 0.0);
        dict::annotationsMontrees(1.0, 2, 0.0, liste);
        c.changer();
        dict::listeAnno(1.0, 1, 0.0);
        EXPECT_EQ(dict::aAffich, c.diapo1);
        EXPECT_EQ(dict::aAffichSona, c.sona);
        dict::annotationsMontrees(1.0, 2, 0.0, liste);
        EXPECT_EQ(liste, c.diapo2);
    }
}
