// Entry of every test program: a headless application with a screen large enough for the program's windows.

#include "support/Enfants.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include <clocale>
#include <cstdlib>

// An unanswered dialog in a test is a failure of that test, reported at once instead of a hang.
extern "C" void orvDialogFailure(const char* message) { ADD_FAILURE() << message; }
// A picture the program asks for and does not ship is a failure of the test that asked.
extern "C" void orvPictureMissing(const char* name) { ADD_FAILURE() << "no picture named \"" << name << "\" is shipped"; }

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORV_OFFSCREEN_SCREENS);
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false;qt.multimedia.*=false");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // Run again by one of its own tests as a child process: the child, not the tests.
    if (const auto code = orvtest::executerEnfantDemande()) return *code;
    return RUN_ALL_TESTS();
}
