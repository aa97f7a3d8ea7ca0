// Start-up to the start window on screen, in-process: make the application object, run its Event_Open, wait
// until the start window is visible, then quit and destroy it. "fresh" starts each run in new, empty XDG
// folders (every store and shipped library made anew); "existing" runs again and again in one home whose
// stores the first run made. Median, best and worst of several runs each, side by side with making the
// three store files alone through the sqlite3 program, the floor of the fresh path.

#include "app/App.h"
#include "app/StartupHooks.h"
#include "dialogs/WinInit.h"
#include "mainwindow/WinGen.h"

#include "framework/ui/Window.h"

#include "BenchTools.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 7;

using bench::Clock;

void useHome(const QString& home)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
    QDir().mkpath(home + "/.local/share");
    QDir().mkpath(home + "/.config");
    QDir().mkpath(home + "/.cache");
}

bool startWindowShown()
{
    for (fw::Window* w : fw::Window::windows())
        if (w->Visible() && !dynamic_cast<WinInit*>(w) && !dynamic_cast<WinGen*>(w)) return true;
    return false;
}

// One start to the start window; its time in milliseconds, or -1 when the window never came.
double oneStart()
{
    const auto t0 = Clock::now();
    App& a = App::create();
    a.Event_Open();
    QElapsedTimer wait;
    wait.start();
    while (!startWindowShown() && wait.elapsed() < 5000) QCoreApplication::processEvents();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const bool shown = startWindowShown();
    App::destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown ? ms : -1;
}

struct Figures {
    double median, best, worst;
};

Figures figures(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void print(const char* what, const Figures& f)
{
    std::printf("%-34s median %8.2f ms   best %8.2f ms   worst %8.2f ms\n", what, f.median, f.best, f.worst);
}

// The three store files made by the sqlite3 program, one table each, for scale.
double sqliteFloor(const QString& dir)
{
    const auto t0 = Clock::now();
    for (const char* f : {"preferences", "fonctions", "biblio"}) {
        QProcess p;
        p.start("sqlite3", {dir + "/" + f, "create table t (id integer, valeur varchar);"});
        if (!p.waitForFinished(5000) || p.exitCode() != 0) return -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    StartupHooks::simulerTailleEcran(QSize(1680, 1050));  // the offscreen screen is smaller than the minimum

    std::vector<double> fresh, existing, floor;
    for (int i = 0; i < kRuns; ++i) {
        QTemporaryDir home;
        useHome(home.path());
        const double ms = oneStart();
        if (ms < 0) {
            std::printf("the start window did not appear\n");
            return 1;
        }
        fresh.push_back(ms);
    }

    QTemporaryDir home;
    useHome(home.path());
    oneStart();  // makes the stores
    for (int i = 0; i < kRuns; ++i) existing.push_back(oneStart());

    for (int i = 0; i < kRuns; ++i) {
        QTemporaryDir dir;
        const double ms = sqliteFloor(dir.path());
        if (ms < 0) break;
        floor.push_back(ms);
    }

    std::printf("start-up to the start window, %d runs each\n", kRuns);
    print("fresh home (stores made)", figures(fresh));
    print("existing stores (opened)", figures(existing));
    if (!floor.empty()) print("sqlite3: three store files alone", figures(floor));
    else std::printf("sqlite3 program not found: no comparison\n");
    return 0;
}
