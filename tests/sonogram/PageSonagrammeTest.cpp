// The geometry of a sonogram page: annotations placed from their times, point lists following them, a
// polygon's box and times from its points, and the pitch of a frequency.

#include "sonogram/PageSonagramme.h"

#include <gtest/gtest.h>

namespace {

using namespace sonagramme;

// Index 0 is do, so a name's position is its semitone within the octave. kOctaves starts at -2,
// and the 12 names over 11 octaves give the 132 pitches that can be named.
const std::array<QString, 12> kNoms = {"do", "do#", "ré", "ré#", "mi", "fa", "fa#", "sol", "sol#", "la", "la#", "si"};
const std::array<int, 11> kOctaves = {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// Fields 8 and 9 hold the start and end in seconds, 10 the type and 33 the point list. Box fields
// stay unset, so each test supplies or computes them.
dict::Record annotation(double debut, double fin, const QString& type = QStringLiteral("rectangle"),
                        const QString& texte = QString())
{
    dict::Record r;
    r.setValue(8, debut);
    r.setValue(9, fin);
    r.setValue(10, type);
    r.setValue(33, texte);
    return r;
}

// Page 2 of 10 s pages on an 800 by 600 canvas: scale 0.78125.
constexpr double kDebut = 10.0;
constexpr int kW = 800;
constexpr int kP = 10;
// 800 / 1024 and 600 / 768 both give this ratio. Stored coordinates are canvas pixels divided by
// it, so a full page is 1024 units wide whatever the canvas.
constexpr double kS = 0.78125;

TEST(PageSonagramme, DatesOfAPage)
{
    EXPECT_EQ(datesPage(1, 10), (std::array<double, 2>{0, 10}));
    EXPECT_EQ(datesPage(3, 60), (std::array<double, 2>{120, 180}));
}

TEST(PageSonagramme, AnAnnotationsBoxFollowsItsTimesOntoThePage)
{
    struct Cas {
        double debut, fin;
        double x, w;
    };
    // 12.5 s is 2.5 s into the page: 2.5 * 800 / 10 = 200 pixels, and 200 / 0.78125 = 256. Times
    // outside the page are not clamped, hence the negative x.
    const Cas cas[] = {
        {12.5, 15.0, 256, 256},
        // Ending at the page start and starting at its end: x + w = 0, x = W / s.
        {5.0, 10.0, -512, 512},
        {20.0, 25.0, 1024, 512},
    };
    for (const Cas& c : cas) {
        dict::Record r = annotation(c.debut, c.fin);
        r.setValue(5, 40);
        r.setValue(7, 90);
        placerAnnotation(r, kDebut, kW, kP, kS);
        EXPECT_DOUBLE_EQ(r.real(4), c.x) << c.debut;
        EXPECT_DOUBLE_EQ(r.real(6), c.w) << c.debut;
        // y and h stay as edited.
        EXPECT_EQ(r.integer(5), 40);
        EXPECT_EQ(r.integer(7), 90);
    }
}

TEST(PageSonagramme, PointListsMoveAcrossToTheirAnnotationsX)
{
    struct Cas {
        const char* nom;
        QString texte;
        bool bezier;
        int X;
        std::optional<QString> attendu;
    };
    // The smallest x lands on X and every point shifts by the same amount: 256 - 100 = 156 takes
    // 180 to 336. Bezier offsets after the @ are relative to their point, so they must not shift.
    // No value means there is nothing to rewrite.
    const Cas cas[] = {
        {"polygon", "100,40;180,90;140,200", false, 256, QStringLiteral("256,40;336,90;296,200")},
        {"smallest x not first", "180,90;100,40", false, 256, QStringLiteral("336,90;256,40")},
        {"fractions keep theirs", "100.5,40;180,90", false, 256, QStringLiteral("256.5,40;336,90")},
        {"already in place", "256,40;336,90", false, 256, std::nullopt},
        {"bezier keeps its offsets", "100,40@-40,40@40,40;180,90@-40,40@40,40", true, 256,
         QStringLiteral("256,40@-40,40@40,40;336,90@-40,40@40,40")},
        {"fields past y are dropped", "100,40,7;180,90", false, 0, QStringLiteral("0,40;80,90")},
        {"empty list", "", false, 256, std::nullopt},
    };
    for (const Cas& c : cas) EXPECT_EQ(recalerPoints(c.texte, c.bezier, c.X), c.attendu) << c.nom;
}

TEST(PageSonagramme, APolygonsBoxAndTimesComeFromItsPoints)
{
    // The same extremes in another order: the box must come from minima and maxima, not from the
    // first and last points.
    for (const char* texte : {"100,40;180,90;140,200", "140,200;100,90;180,40"}) {
        SCOPED_TRACE(texte);
        dict::Record r = annotation(0, 0, QStringLiteral("polygone"), QString::fromLatin1(texte));
        bornesPolygone(r, kS, kP, kW, kDebut);
        EXPECT_EQ(r.integer(4), 100);
        EXPECT_EQ(r.integer(5), 40);
        EXPECT_EQ(r.integer(41), 180);
        EXPECT_EQ(r.integer(43), 200);
        EXPECT_EQ(r.integer(6), 80);
        EXPECT_EQ(r.integer(7), 160);
        // 100 * 0.78125 = 78.125 pixels, at 10 s per 800 pixels 0.9765625 s, added to the page
        // start of 10 s.
        EXPECT_DOUBLE_EQ(r.real(8), 10.9765625);
        EXPECT_DOUBLE_EQ(r.real(9), 11.7578125);
        EXPECT_EQ(r.text(33), QString::fromLatin1(texte));
    }
    // A single point gives a box of no width and equal times; its fractions are cut, not rounded,
    // as 100.7 reads 100.
    dict::Record un = annotation(0, 0, QStringLiteral("polygone"), QStringLiteral("100.7,40.2"));
    bornesPolygone(un, kS, kP, kW, kDebut);
    EXPECT_EQ(un.integer(4), 100);
    EXPECT_EQ(un.integer(5), 40);
    EXPECT_EQ(un.integer(6), 0);
    EXPECT_EQ(un.real(8), un.real(9));
    // Without points the times already in the record are kept.
    dict::Record vide = annotation(3, 4, QStringLiteral("polygone"));
    bornesPolygone(vide, kS, kP, kW, kDebut);
    EXPECT_EQ(vide.real(8), 3.0);
}

TEST(PageSonagramme, PitchNamesOfFrequencies)
{
    struct Cas {
        int f;
        const char* nom;
    };
    // A frequency takes the highest pitch it has reached, not the nearest: la#3 is about 466.16
    // Hz, so 466 is still la3 and 467 is la#3. Below do-2 (about 8.18 Hz) or past si8 the name is
    // empty.
    const Cas cas[] = {{-5, ""},       {0, ""},       {8, ""},     {9, "do#-2"}, {16, "si-2"},  {17, "do-1"},
                       {55, "la0"},    {58, "la0"},   {59, "la#0"}, {261, "si2"}, {262, "do3"}, {440, "la3"},
                       {466, "la3"},   {467, "la#3"}, {16744, "si8"}, {16745, ""}};
    for (const Cas& c : cas) EXPECT_EQ(affichageHauteur(c.f, kNoms, kOctaves), QString::fromUtf8(c.nom)) << c.f;
}

}  // namespace
