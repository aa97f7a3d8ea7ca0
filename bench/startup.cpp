// Start-up to the start window with the stores of an earlier run in place: the program started as a whole
// process, exactly as its entry runs (Lancement::executer), until the start window has been painted whole (the
// turn after its first paint, when the frame has been handed to the window system), then quit as a signal quits
// it; side by side with a bare Qt program that shows a window and says the same once painted. Both are timed
// from the process's start to that frame, which each process notes on the clock all processes share (the end
// of the run after it is no wait of the user's), interleaved, in the same home. Under an X server of its own
// (bench/run's startup_x), the same on its windows.

#include "app/Lancement.h"
#include "startwindow/WinOpen.h"

#include "support/Bench.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Ends the run at the start window's first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (done_ || e->type() != QEvent::Paint || !WinOpen::isOpen()) return false;
        auto* w = qobject_cast<QWidget*>(o);
        QWidget* start = WinOpen::instance().widget();
        if (w && start && (w == start || w->window() == start->window())) {
            done_ = true;
            // The turn after the paint, as the reference says it: the frame is laid down and handed over.
            QTimer::singleShot(0, [] {
                bench::markShown();
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--program") {
        return Lancement::executer(argc, argv, [](QApplication& a) { a.installEventFilter(new FirstPaint); });
    }

    bench::Home home(QStringLiteral("startup"));
    bench::setUpProcess();
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/orv_bench_bare_window");

    const QString wait = QStringLiteral("start-up to the start window's first frame, existing stores%1")
                             .arg(qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("xcb"))
                                      ? QStringLiteral(", X server")
                                      : QString());
    const QString reference = QStringLiteral("a bare Qt window to its first frame");
    // The first run of each, not counted, makes the stores the others open.
    const bench::Sides s = bench::interleave(
        bench::kPairs, [&] { return bench::timeProcessToShown(self, {QStringLiteral("--program")}); },
        [&] { return bench::timeProcessToShown(bare, {}); });
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("a process failed"));
        return 1;
    }
    std::printf("startup: whole processes to the window's first frame, %d pairs, %s\n", bench::kPairs,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0)));
    bench::report(wait, reference, s, 1.5, QStringLiteral("ms"));
    return 0;
}
