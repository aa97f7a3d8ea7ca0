// Entry of every test program: a headless application with a screen large enough for the program's windows.

#include "support/Enfants.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QLocale>

#include <clocale>
#include <filesystem>
#include <cstdlib>

#include <unistd.h>

// An unanswered dialog in a test is a failure of that test, reported at once instead of a hang.
extern "C" void orvDialogFailure(const char* message) { ADD_FAILURE() << message; }
// A picture the program asks for and does not ship is a failure of the test that asked.
extern "C" void orvPictureMissing(const char* name) { ADD_FAILURE() << "no picture named \"" << name << "\" is shipped"; }

namespace {
int bureauReelPermis = 0;
}  // namespace

orvtest::BureauReel::BureauReel() { ++bureauReelPermis; }
orvtest::BureauReel::~BureauReel() { --bureauReelPermis; }

// The desktop reached through the program's own openers: what it answers differs from machine to machine.
extern "C" bool orvDesktopReached(const char* what)
{
    if (bureauReelPermis > 0) return true;
    ADD_FAILURE() << "the test reached the desktop's " << what
                  << " without assigning its own (commandes::ouvrirAdresse, ouvrirDocument, programmePourDocument)";
    return false;
}

// No test reaches another machine (an update check's default server, say): that host is answered as by a
// machine without a network, the same wherever the suite runs. The tests' own servers listen on this machine.
extern "C" bool orvNetworkAllowed(const char* host)
{
    const QString h = QString::fromUtf8(host).toLower();
    return h == QLatin1String("localhost") || h == QLatin1String("::1") || h == QLatin1String("[::1]") ||
           h.startsWith(QLatin1String("127."));
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORV_OFFSCREEN_SCREENS);
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false;qt.multimedia.*=false");
    // Named here, before any thread, with the value that leaves the sound on: the tests and their children turn
    // it on and off later, while the program's threads read the environment (the font configuration's reading
    // at the entry among them). Setting a variable already there only replaces its text; adding one moves the
    // whole environment, and a thread reading it meanwhile reads freed memory.
    if (!qEnvironmentVariableIsSet("ORV_NO_AUDIO")) qputenv("ORV_NO_AUDIO", "0");
    // The machine's own language and forms (a French or an American desktop) and its desktop's look (platform
    // theme, style, session bus) never change what a test sees: the tests about a language choose it themselves.
    qputenv("LC_ALL", "C.UTF-8");
    for (const char* v : {"LANGUAGE", "ORVALUNE_LANG", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR",
                          "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                          "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "DBUS_SESSION_BUS_ADDRESS",
                          "BROWSER", "DEFAULT_BROWSER"})
        // A run given a private session bus of its own on purpose (the screen reader's, ORVTEST_BUS) keeps it.
        if (qstrcmp(v, "DBUS_SESSION_BUS_ADDRESS") != 0 || !qEnvironmentVariableIsSet("ORVTEST_BUS")) qunsetenv(v);
    // Elsewhere the session bus is one that cannot be reached: with none named, the bus library forks a helper to
    // launch one from whichever thread asks first, while the start's other threads run; under the sanitizer,
    // whose allocator is not ready for a fork, the helper could hang before it ran, and the start with it.
    if (!qEnvironmentVariableIsSet("ORVTEST_BUS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
    // Nor does the user's home: what the toolkit and fontconfig read when the application starts (font settings
    // and fonts of the user's own, the toolkit's settings) comes from an empty home of the run, before any test
    // gives itself one. A child run by a test keeps the home the test gave it.
    static std::filesystem::path maison;
    if (!qEnvironmentVariableIsSet("ORVTEST_ENFANT")) {
        QByteArray modele = qgetenv("TMPDIR");
        if (modele.isEmpty()) modele = "/tmp";
        modele += "/orv-test-home.XXXXXX";
        if (::mkdtemp(modele.data())) {
            maison = modele.constData();
            qputenv("HOME", modele);
            qputenv("XDG_CONFIG_HOME", modele + "/.config");
            qputenv("XDG_DATA_HOME", modele + "/.local/share");
            qputenv("XDG_CACHE_HOME", modele + "/.cache");
            // Also when a test ends the program by exit() (a quit command carried out to its end).
            std::atexit([] {
                std::error_code ignore;
                std::filesystem::remove_all(maison, ignore);
            });
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Run again by one of its own tests as a child process: the child, not the tests.
    if (const auto enfant = orvtest::executerEnfantDemande(argc, argv)) return *enfant;
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
