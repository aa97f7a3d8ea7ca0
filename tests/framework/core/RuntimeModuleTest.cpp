// Runtime modules: looked for in fixed places from the program's folder, never loaded twice, nothing when
// missing.

#include "framework/core/RuntimeModule.h"

#include <gtest/gtest.h>

TEST(RuntimeModule, LooksBesideTheProgramFirstAndAnswersNothingForAModuleThatIsNot)
{
    const QStringList places = fw::runtimeModuleFolders(QStringLiteral("/opt/orv/bin"));
    ASSERT_GE(places.size(), 3);
    EXPECT_EQ(places[0], QStringLiteral("/opt/orv/lib/orvalune"));
    EXPECT_EQ(places[1], QStringLiteral("/opt/orv/bin"));
    EXPECT_FALSE(fw::runtimeModuleFolders(QString()).contains(QStringLiteral("/lib/orvalune")));

    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fw::runtimeModuleEntry("liborv_nothing_here.so", "orv_nothing", nullptr), nullptr);
}
