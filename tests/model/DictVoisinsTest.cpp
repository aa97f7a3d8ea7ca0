// Neighbours in time: current and next cursor, the end of a slide's or a cursor's span, the slide at a time.

#include "DictTestFixture.h"

#include "framework/media/Movie.h"

#include <filesystem>

#include <vector>

namespace {

using dicttest::DictModelTest;

// One row of the cursor table: `curseurs` holds (id, date) pairs in insertion order, which decides
// ties, and -1 in `actuel` or `suivant` means no such cursor.
struct CasCurseur {
    const char* nom;
    std::vector<std::pair<int, double>> curseurs;  // list order
    double t;
    int actuel, suivant;
};

// The sound lasts 60 s.
TEST_F(DictModelTest, CurrentAndNextCursor)
{
    const CasCurseur cas[] = {
        {"no cursor", {}, 5.0, -1, -1},
        {"before the earliest", {{3, 10.0}, {1, 4.0}}, 2.0, -1, 1},
        {"exactly at a date: current, not next", {{3, 10.0}, {1, 4.0}, {2, 20.0}}, 10.0, 3, 2},
        {"between, list order not time order", {{3, 10.0}, {1, 4.0}, {2, 20.0}}, 7.0, 1, 3},
        {"same date: last listed is current", {{5, 8.0}, {6, 8.0}}, 9.0, 6, -1},
        {"same date: first listed is next", {{5, 8.0}, {6, 8.0}}, 1.0, -1, 5},
        {"a negative date is never current", {{7, -1.0}}, 3.0, -1, -1},
        {"dated 0: current from 0 on", {{7, 0.0}}, 0.0, 7, -1},
        {"at or after the end: never next", {{8, 60.0}, {9, 61.0}}, 30.0, -1, -1},
        {"a time at the end has no next", {{8, 59.0}}, 60.0, 8, -1},
    };
    app().dureeMax = 60.0;
    for (const CasCurseur& c : cas) {
        // The fixture empties the model once per test, not per row, so the id list and the records
        // are both cleared here; otherwise cursors of earlier rows would still count.
        dict::curseurListe.clear();
        dict::cProprietes.clear();
        for (const auto& [id, date] : c.curseurs) curseur(id, date);
        // 42 is no id in the table, so a call that leaves either global untouched fails, even in
        // rows expecting -1.
        dict::curseurActuel = 42;
        dict::curseurSuivant = 42;
        dict::curseurActuelSuivant(c.t);
        EXPECT_EQ(dict::curseurActuel, c.actuel) << c.nom;
        EXPECT_EQ(dict::curseurSuivant, c.suivant) << c.nom;
    }
}

TEST_F(DictModelTest, EndOfASlidesSpan)
{
    app().dureeMax = 60.0;
    diapo(1, 0.0);
    diapo(4, 30.0);
    diapo(2, 10.0);
    diapo(3, 10.0);  // starts with slide 2
    diapo(5, 70.0);  // beyond the end of the sound
    struct Cas {
        int slide;
        double fin;
    } cas[] = {{1, 10.0}, {2, 30.0}, {3, 30.0}, {4, 60.0}, {5, 60.0}, {99, 60.0}};
    // Slides 2 and 3 both start at 10, and each ends at the next strictly later start, 30, rather
    // than having an empty span. Slide 4 is followed only by a start at 70, so its end is capped
    // at 60; the unknown id 99 also gives 60.
    for (const Cas& c : cas) EXPECT_DOUBLE_EQ(dict::diapoSuivante(c.slide), c.fin) << c.slide;
}

TEST_F(DictModelTest, EndOfACursorsSpan)
{
    app().dureeMax = 60.0;
    curseur(1, 5.0);
    curseur(2, 2.0);
    curseur(3, 5.0);
    curseur(4, 9.0);
    app().chargement = false;
    // Cursor 2 has a later neighbour at 5.0, yet the result is 0 while `chargement` is false; the
    // spans below need it true.
    EXPECT_DOUBLE_EQ(dict::curseurSuivantCalc(2), 0.0);
    app().chargement = true;
    struct Cas {
        int cursor;
        double fin;
    } cas[] = {{2, 5.0}, {1, 9.0}, {3, 9.0}, {4, 60.0}, {99, 60.0}};
    for (const Cas& c : cas) EXPECT_DOUBLE_EQ(dict::curseurSuivantCalc(c.cursor), c.fin) << c.cursor;
}

TEST_F(DictModelTest, SlideInForceAndNextSlide)
{
    app().dureeMax = 60.0;
    EXPECT_EQ(dict::diapoEnCours(3.0), -1);
    EXPECT_EQ(dict::diapoProchaine(3.0), -1);
    diapo(7, 20.0);
    diapo(3, 2.0);
    diapo(8, 20.0);
    diapo(9, 75.0);
    struct Cas {
        double t;
        int enCours, prochaine;
    } cas[] = {
        {0.0, 3, 3},    // before the first slide starts: that first slide
        {2.0, 3, 7},    // at the first start
        {19.9, 3, 7},
        {20.0, 8, -1},  // same start: the last listed; the one beyond the sound is never next
        {80.0, 9, -1},
    };
    // At 0.0 slide 3 is both answers: in force for want of an earlier one, and next because it
    // starts at 2.0. Slides 7 and 8 tie at 20: the first listed is next at 19.9, the last listed
    // is in force at 20.0.
    for (const Cas& c : cas) {
        EXPECT_EQ(dict::diapoEnCours(c.t), c.enCours) << c.t;
        EXPECT_EQ(dict::diapoProchaine(c.t), c.prochaine) << c.t;
    }
}

TEST_F(DictModelTest, MovieTimeWithoutMovieIsZero)
{
    EXPECT_DOUBLE_EQ(dict::tempsCourant(), 0.0);
    EXPECT_DOUBLE_EQ(dict::soundPlayerPosition(-1), 0.0);
    EXPECT_DOUBLE_EQ(dict::soundPlayerPosition(2.5), 0.0);
}

TEST_F(DictModelTest, MovieTimeReadsTheProjectsMovieWithoutMovingIt)
{
    const auto wav = scratch() / "ton.wav";
    std::filesystem::create_directories(scratch());
    orvtest::writeWavTone(wav, {.seconds = 2.0});
    app().m = fw::Movie::Open(QString::fromStdString(wav.string()));
    ASSERT_TRUE(app().m);
    // A non-zero position tells a real reading from the 0 returned without a movie.
    app().m->Time(0.5);
    EXPECT_NEAR(dict::tempsCourant(), 0.5, 1e-3);
    EXPECT_NEAR(dict::soundPlayerPosition(-1), 0.5, 1e-3);
    // An explicit position comes back multiplied by the movie's time scale, whereas -1 gives the
    // current time in seconds.
    EXPECT_DOUBLE_EQ(dict::soundPlayerPosition(2.0), 2.0 * app().m->TimeScaleMBS());
    // Still 0.5: asking about 2.0 must not seek.
    EXPECT_NEAR(app().m->Time(), 0.5, 1e-3);
    app().m.reset();
}

}  // namespace
