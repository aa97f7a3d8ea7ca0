// The program started where there is no display to open its windows on: it says so in one line and ends
// with a failure status, instead of aborting.

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

TEST(SansAffichage, TheProgramSaysSoInOneLineAndEnds)
{
    const struct {
        const char* cas;
        const char* variable;  // set to `valeur` once the display variables are gone
        const char* valeur;
    } cas[] = {
        {"no display named", nullptr, nullptr},
        {"a display that is not there", "DISPLAY", ":4093"},
        {"the X platform asked for without a display", "QT_QPA_PLATFORM", "xcb"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
        if (c.variable) env.insert(c.variable, c.valeur);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORV_PROGRAM), {});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "aborted instead of ending";
        EXPECT_EQ(p.exitCode(), 1);
        const QString sortie = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(sortie.count(QLatin1Char('\n')), 1) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("no display"))) << sortie.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
}

}  // namespace
