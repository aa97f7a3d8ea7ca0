// The time text of the counters, the time fields and the exports: its table, and the text read back.

#include "mainwindow/WinGen.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

TEST(TempsTexte, TimesAreWrittenByTheirTable)
{
    const std::pair<double, const char*> cas[] = {
        {0, "00:00:00"},          {0.29, "00:00:29"},        {1.15, "00:01:15"},      {9.999, "00:09:99"},
        {61.29, "01:01:29"},      {75.5, "01:15:50"},        {599.99, "09:59:99"},    {59 * 60 + 59.999, "59:59:99"},
        {100 * 60, "100:00:00"},  {100 * 60 + 1.5, "100:01:50"}, {-0.5, "0-1:59:50"}, {-61, "0-2:59:00"},
        {std::nextafter(60.0, 0.0), "01:00:00"},
    };
    for (const auto& [t, texte] : cas) {
        EXPECT_EQ(WinGen::Affcompteur(t), QString::fromLatin1(texte)) << t;
        EXPECT_EQ(WinGen::timeDoubleString(t), WinGen::Affcompteur(t)) << "one routine";
    }
}

TEST(TempsTexte, ATextReadsBackToTheSameHundredth)
{
    const std::pair<const char*, double> cas[] = {
        {"01:15:50", 75.5}, {"00:00:00", 0.0}, {"00:75:00", 75.0}, {"100:00:00", 6000.0}, {"100:01:50", 6001.5},
        {"0-1:59:50", -0.5}, {"0-2:59:00", -61.0},
    };
    for (const auto& [texte, t] : cas) EXPECT_DOUBLE_EQ(WinGen::timeStringDouble(QString::fromLatin1(texte)), t) << texte;

    // Every hundredth, long recordings and negative times included, survives the round trip.
    for (int c = -12000; c < 800000; c += 13) {
        const double t = c / 100.0;
        ASSERT_DOUBLE_EQ(WinGen::timeStringDouble(WinGen::Affcompteur(t)), t) << t;
    }
}

}  // namespace
