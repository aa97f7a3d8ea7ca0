// The keyboard dispatcher on a held-key table of its own: each row of the key summary (keys held, the
// program's state) against the operations it calls, in order, at a key's press and at its repeats; and the rules behind the editing keys (point
// lists shifted, vertices removed, boxes, sonogram times).

#include "mainwindow/palette/Clavier.h"
#include "mainwindow/plan/CommitsPlan.h"

#include "framework/core/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <QStringList>

#include <functional>
#include <set>
#include <vector>

namespace {

using namespace clavier;

// The held keys and modifiers, the program's state, and a journal of the calls.
struct Faux {
    // Key codes, not text: the character passed to the dispatcher is set separately, so a row can
    // hold Right while the text is "a", or hold nothing and still type "x".
    std::set<int> tenues;
    bool repetition = false;  // the event is a held key's repeat
    bool cmd = false, opt = false, maj = false;
    // The rows use 3 for the timing step; at the default 0 the key c calls nothing.
    int etape = 0;
    // sonaDispo and sona are separate because Command-Up switches the view only when a sonogram is
    // available and not yet shown.
    bool video = false, sonaDispo = false, sona = false, lecture = false, pe = false;
    // -1 means no shape is under construction; a row sets another number to start one.
    int polygone = -1, bezier = -1;
    // One word for each operation called, in call order, so comparing the list checks both the
    // choice and the sequence.
    QStringList journal;

    // Each callback captures this and reads the fields when it is called, not when the table is
    // built. The Faux must therefore outlive the returned table, and a state changed during
    // dispatch is seen at once.
    Commandes commandes()
    {
        Commandes c;
        // Makes a callback that only logs its word. It keeps the bare pointer, so pass string
        // literals and nothing shorter-lived.
        const auto note = [this](const char* s) { return [this, s] { journal << QString::fromLatin1(s); }; };
        // True at the press and at each repeat, which lets stepping keys go on while they are
        // held.
        c.touche = [this](int code) { return tenues.count(code) != 0; };
        // True at the press only. It reads the same table as touche, so the two differ only when
        // the event is a repeat.
        c.appui = [this](int code) { return !repetition && tenues.count(code) != 0; };
        c.commande = [this] { return cmd; };
        c.option = [this] { return opt; };
        c.majuscule = [this] { return maj; };
        c.etapeCurseurRapide = [this] { return etape; };
        c.videoAffichee = [this] { return video; };
        c.sonagrammeDisponible = [this] { return sonaDispo; };
        c.sonagrammeAffiche = [this] { return sona; };
        c.enLecture = [this] { return lecture; };
        c.presentation = [this] { return pe; };
        c.polygoneEnCours = [this] { return polygone; };
        c.bezierEnCours = [this] { return bezier; };
        c.tempsCurseurRapide = note("c");
        c.controleLecture = [this](const QString& s) { journal << s; };
        c.marqueurSuivant = note("marqueur+");
        c.marqueurPrecedent = note("marqueur-");
        c.curseurSuivant = note("curseur+");
        c.curseurPrecedent = note("curseur-");
        c.diapoSuivante = note("diapo+");
        c.diapoPrecedente = note("diapo-");
        c.pageSonagramme = [this](bool s) { journal << (s ? "page+" : "page-"); };
        // A view switch is seen by the later tests of the same key.
        c.affSonagramme = [this](bool s) {
            // Logged before the state changes, so the journal shows the request itself.
            journal << (s ? "sona" : "plan");
            sona = s;
        };
        c.synchroVideo = note("video");
        // Any code other than the first three is logged as "bas", so an unexpected code would show
        // up as a Down arrow.
        c.fleche = [this](int code) {
            journal << (code == kDroite ? "droite" : code == kGauche ? "gauche" : code == kHaut ? "haut" : "bas");
        };
        c.effacer = note("effacer");
        c.finirPolygone = note("finPolygone");
        c.finirBezier = note("finBezier");
        c.pleinEcran = [this](bool sansVideo) { journal << (sansVideo ? "pleinEcranSansVideo" : "pleinEcran"); };
        return c;
    }
};

// One row of a key table: the text and held keys going in, the calls expected out. The fields are
// filled by position in the tables below, so a new field belongs at the end or every row must
// change.
struct Cas {
    const char* nom;
    QString touche;
    // A set has no order: the sequence expected when several arrows are held comes from the
    // dispatcher, not from how the row lists them.
    std::set<int> tenues;
    // Letters combine: "co" holds Command and Option together. An empty string means no modifier.
    const char* modificateurs;  // "c" Command, "o" Option, "s" Shift
    // Changes the default state before the key is dispatched; it must be callable, so rows that
    // need no change pass rien.
    std::function<void(Faux&)> etat;
    // The exact journal; an empty list asserts that nothing at all is called.
    QStringList attendu;
};

// The calls the dispatcher makes for a case, at the key's press or at one of its repeats.
QStringList journal(const Cas& c, bool repetition)
{
    // A fresh one for each row, otherwise a view switched by one row would still be switched in
    // the next.
    Faux f;
    f.tenues = c.tenues;
    f.repetition = repetition;
    const QString m = QString::fromLatin1(c.modificateurs);
    f.cmd = m.contains(QLatin1Char('c'));
    f.opt = m.contains(QLatin1Char('o'));
    f.maj = m.contains(QLatin1Char('s'));
    // Must run before raccourcis, which reads this state through the callbacks.
    c.etat(f);
    raccourcis(c.touche, f.commandes());
    return f.journal;
}

// In these rows a held modifier brings exactly one "video", even when the key does nothing else,
// and a key without a modifier brings none. The sync comes after marker, cursor, slide and page
// steps but before a switch between sonogram and plan.
TEST(Clavier, EachRowOfTheKeySummaryCallsItsOperationsInOrder)
{
    const auto rien = [](Faux&) {};
    const std::vector<Cas> cas = {
        {"c in the timing step", "c", {kC}, "", [](Faux& f) { f.etape = 3; }, {"c"}},
        {"c outside the timing step", "c", {kC}, "", rien, {}},
        {"C is not c", "C", {kC}, "s", [](Faux& f) { f.etape = 3; }, {"video"}},
        {"c with Shift still c", "c", {kC}, "s", [](Faux& f) { f.etape = 3; }, {"c", "video"}},
        {"Command-Return stops", "\r", {kRetour}, "c", rien, {"stop", "video"}},
        {"Command-Right next marker", "", {kDroite}, "c", rien, {"marqueur+", "video"}},
        {"Command-Left previous marker", "", {kGauche}, "c", rien, {"marqueur-", "video"}},
        {"Command with both arrows, synced once", "", {kDroite, kGauche}, "c", rien,
         {"marqueur+", "marqueur-", "video"}},
        {"Command-Up shows the sonogram", "", {kHaut}, "c", [](Faux& f) { f.sonaDispo = true; }, {"video", "sona"}},
        {"Command-Up without a sonogram", "", {kHaut}, "c", rien, {"video"}},
        {"Command-Up while shown", "", {kHaut}, "c", [](Faux& f) { f.sonaDispo = f.sona = true; }, {"video"}},
        {"Command-Down shows the plan", "", {kBas}, "c", [](Faux& f) { f.sona = true; }, {"video", "plan"}},
        {"Command-Down on the plan", "", {kBas}, "c", rien, {"video"}},
        {"Option-Right next cursor", "", {kDroite}, "o", rien, {"curseur+", "video"}},
        {"Option-Left previous cursor", "", {kGauche}, "o", rien, {"curseur-", "video"}},
        {"Command wins over Option", "", {kDroite}, "co", rien, {"marqueur+", "video"}},
        {"Shift-Right next slide", "", {kDroite}, "s", rien, {"diapo+", "video"}},
        {"Shift-Left previous slide", "", {kGauche}, "s", rien, {"diapo-", "video"}},
        {"Shift-Right next sonogram page", "", {kDroite}, "s", [](Faux& f) { f.sona = true; }, {"page+", "video"}},
        {"Shift-Left previous sonogram page", "", {kGauche}, "s", [](Faux& f) { f.sona = true; }, {"page-", "video"}},
        {"Shift-Escape opens the presentation without the video", "\x1b", {kEchap}, "s", rien,
         {"pleinEcranSansVideo", "video"}},
        {"Shift-Escape while it is shown", "\x1b", {kEchap}, "s", [](Faux& f) { f.pe = true; }, {"video"}},
        {"a modifier keeps the shape", " ", {kEspace}, "o", [](Faux& f) { f.polygone = 4; }, {"video"}},
        {"Space plays", " ", {kEspace}, "", rien, {"play"}},
        {"Space pauses", " ", {kEspace}, "", [](Faux& f) { f.lecture = true; }, {"pause"}},
        {"a letter while Right is held moves", "a", {kDroite}, "", rien, {"droite"}},
        {"Right and Left in one key, Right first", "", {kGauche, kDroite}, "", rien, {"droite", "gauche"}},
        {"all four arrows", "", {kHaut, kBas, kDroite, kGauche}, "", rien, {"droite", "gauche", "haut", "bas"}},
        {"BackSpace deletes", "\b", {kEffacer}, "", rien, {"effacer"}},
        {"Delete deletes", "\x7f", {kSupprimer}, "", rien, {"effacer"}},
        {"both at once delete once", "\b", {kEffacer, kSupprimer}, "", rien, {"effacer"}},
        {"Return alone does nothing", "\r", {kRetour}, "", rien, {}},
        {"any key ends a polygon", "x", {}, "", [](Faux& f) { f.polygone = 4; }, {"finPolygone"}},
        {"any key ends a Bezier curve", "x", {}, "", [](Faux& f) { f.bezier = 5; }, {"finBezier"}},
        {"the polygon first", "x", {}, "", [](Faux& f) { f.polygone = 4, f.bezier = 5; }, {"finPolygone"}},
        {"Escape ends the shape, no full screen", "\x1b", {kEchap}, "", [](Faux& f) { f.polygone = 4; },
         {"finPolygone"}},
        {"Escape opens the presentation", "\x1b", {kEchap}, "", rien, {"pleinEcran"}},
        {"Escape while it is shown", "\x1b", {kEchap}, "", [](Faux& f) { f.pe = true; }, {}},
        {"Space toggles and ends the shape", " ", {kEspace}, "", [](Faux& f) { f.bezier = 2; }, {"play", "finBezier"}},
        {"Delete then the ending", "\b", {kEffacer}, "", [](Faux& f) { f.polygone = 4; }, {"effacer", "finPolygone"}},
    };
    // The row's name is printed on failure, since all rows share this one line.
    for (const Cas& c : cas) EXPECT_EQ(journal(c, false), c.attendu) << c.nom;
}

// A held key's repeats: what steps moves again, what toggles or opens is left as its press left it.
TEST(Clavier, AHeldKeysRepeatsStepAndToggleNothing)
{
    // The default state, as in the press table, so a row found in both differs only by the repeat.
    // Space gives "play" at the press and nothing here.
    const auto rien = [](Faux&) {};
    // Where a modifier is held, "video" stays although the action itself is dropped:
    // Command-Return gives "stop", "video" at its press and only "video" at a repeat.
    const std::vector<Cas> cas = {
        {"Space", " ", {kEspace}, "", rien, {}},
        {"Escape", "\x1b", {kEchap}, "", rien, {}},
        {"Shift-Escape", "\x1b", {kEchap}, "s", rien, {"video"}},
        {"Command-Return", "\r", {kRetour}, "c", rien, {"video"}},
        {"Command-Up", "", {kHaut}, "c", [](Faux& f) { f.sonaDispo = true; }, {"video"}},
        {"Command-Down", "", {kBas}, "c", [](Faux& f) { f.sona = true; }, {"video"}},
        {"c in the timing step", "c", {kC}, "", [](Faux& f) { f.etape = 3; }, {}},
        {"Right", "", {kDroite}, "", rien, {"droite"}},
        {"Shift-Right", "", {kDroite}, "s", rien, {"diapo+", "video"}},
        {"Shift-Left on the sonogram", "", {kGauche}, "s", [](Faux& f) { f.sona = true; }, {"page-", "video"}},
        {"Command-Right", "", {kDroite}, "c", rien, {"marqueur+", "video"}},
        {"Option-Left", "", {kGauche}, "o", rien, {"curseur-", "video"}},
        {"Delete", "\x7f", {kSupprimer}, "", rien, {"effacer"}},
    };
    for (const Cas& c : cas) EXPECT_EQ(journal(c, true), c.attendu) << c.nom;
}

// Results are compared as text, so number formatting counts too: 10 less 2 must read "8"-style
// without a decimal part, while 10.5 less 2 reads 8.5.
TEST(Clavier, PointListsMoveAlongOneAxisKeepingTheirTextElsewhere)
{
    // axeX picks the axis, true for x and false for y, and d is the signed distance added to it.
    struct Decalage {
        const char* avant;
        bool axeX;
        double d;
        const char* apres;
    };
    // What follows an @ is an offset from its vertex and must not shift: 100,50@-40,40@40,40 moved
    // by 2 in y becomes 100,52 with both offsets untouched. An entry that is not a point, such as
    // "oops", is kept as it stands while its neighbours move, so the number of entries never
    // changes.
    const Decalage cas[] = {
        {"10,20;30,40;50,20", false, -2, "10,18;30,38;50,18"},
        {"10.5,20", true, -2, "8.5,20"},
        {"100,50@-40,40@40,40", false, 2, "100,52@-40,40@40,40"},
        {"100,50@-40,40@40,40;7.25,3@1,1@2,2", true, 2, "102,50@-40,40@40,40;9.25,3@1,1@2,2"},
        {"12,18;32,38", true, 0, "12,18;32,38"},
        {"oops;1,2", true, 2, "oops;3,2"},
    };
    for (const Decalage& c : cas)
        EXPECT_EQ(decalerPoints(QString::fromLatin1(c.avant), c.axeX, c.d), QString::fromLatin1(c.apres)) << c.avant;
    // Right and Up in one key: both axes, the same number of points.
    EXPECT_EQ(decalerPoints(decalerPoints(QStringLiteral("10,20;30,40"), true, 2), false, -2),
              QStringLiteral("12,18;32,38"));
}

// Checks the helpers on plain and Bezier lists, where a vertex and its two offsets form one entry
// between semicolons.
TEST(Clavier, VerticesGoWithTheirOffsetsAndBoxesSpanTheVerticesOnly)
{
    // The index counts from 0, so 1 removes 2,2. An index equal to the number of vertices is
    // already past the end and leaves the list as it was.
    EXPECT_EQ(retirerSommet(QStringLiteral("1,1;2,2;3,3;4,4;5,5"), 1), QStringLiteral("1,1;3,3;4,4;5,5"));
    EXPECT_EQ(retirerSommet(QStringLiteral("1,1@-4,4@4,4;2,2@4,4@-4,4;3,3@1,1@1,1;4,4@2,2@2,2"), 0),
              QStringLiteral("2,2@4,4@-4,4;3,3@1,1@1,1;4,4@2,2@2,2"));
    EXPECT_EQ(retirerSommet(QStringLiteral("1,1;2,2;3,3"), 3), QStringLiteral("1,1;2,2;3,3")) << "no vertex there";
    EXPECT_EQ(nombreSommets(QStringLiteral("1,1;2,2")), 2);

    // The extremes come from different vertices: x runs from 30 to 100 and y from 10 to 80, hence
    // a width and height of 70.
    const commitsPlan::Boite p = commitsPlan::boitePoints(QStringLiteral("100,50;30,80;70,10"));
    EXPECT_EQ((std::array<int, 6>{p.x, p.y, p.w(), p.h(), p.x2, p.y2}), (std::array<int, 6>{30, 10, 70, 70, 100, 80}));
    // If the offsets counted, the left edge would be 100 - 400 = -300 instead of 100. The right
    // edge 120.9 becomes 120, where rounding would give 121.
    const commitsPlan::Boite b = commitsPlan::boitePoints(QStringLiteral("100,50@-400,400@400,400;120.9,60.5@1,1@1,1"));
    EXPECT_EQ((std::array<int, 4>{b.x, b.y, b.x2, b.y2}), (std::array<int, 4>{100, 50, 120, 60}))
        << "fractions dropped, the control offsets outside";
    // A single vertex gives a box of zero size placed on it, not one at the origin.
    const commitsPlan::Boite un = commitsPlan::boitePoints(QStringLiteral("40,30@-40,40@40,40"));
    EXPECT_EQ((std::array<int, 4>{un.x, un.y, un.w(), un.h()}), (std::array<int, 4>{40, 30, 0, 0}));
}

// The time is the page start plus the share of the canvas width times the page length: 120 + 512 /
// 1024 * 60 = 150.
TEST(Clavier, SonogramTimesFollowTheStoredX)
{
    // Page 3 of 60 s on a canvas 1024 wide at scale 1.
    EXPECT_DOUBLE_EQ(tempsSonagramme(512, 1.0, 60, 1024, 120.0), 150.0);
    // Two pixels to the left take off 2 / 1024 * 60 = 0.1171875 s; the fraction is kept, not
    // rounded.
    EXPECT_DOUBLE_EQ(tempsSonagramme(510, 1.0, 60, 1024, 120.0), 149.8828125);
    // A polygon from x 512 to 768 on a 10 s page starting at 20 s.
    EXPECT_DOUBLE_EQ(tempsSonagramme(512, 1.0, 10, 1024, 20.0), 25.0);
    // 768 / 1024 of 10 s is 7.5 s, added to the start at 20.
    EXPECT_DOUBLE_EQ(tempsSonagramme(768, 1.0, 10, 1024, 20.0), 27.5);
    // A width of 0 cannot serve as a divisor, so x is ignored.
    EXPECT_DOUBLE_EQ(tempsSonagramme(100, 1.0, 10, 0, 20.0), 20.0) << "no canvas: the page start";
}

}  // namespace
