// Start-up to the start window with the stores of an earlier run in place: the program started as a whole
// process, exactly as its entry runs (Lancement::executer), until the start window has been painted, then
// quit as a signal quits it; side by side with a bare Qt program that shows a window and closes it once
// painted. Both are timed from the process's start to its end, interleaved, in the same home.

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
            QTimer::singleShot(0, [] { QCoreApplication::quit(); });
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

    const QString wait = QStringLiteral("start-up to the start window, existing stores");
    const QString reference = QStringLiteral("a bare Qt window shown and closed");
    // The first run of each, not counted, makes the stores the others open.
    const bench::Sides s = bench::interleave(
        bench::kPairs, [&] { return bench::timeProcess(self, {QStringLiteral("--program")}); },
        [&] { return bench::timeProcess(bare, {}); });
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("a process failed"));
        return 1;
    }
    std::printf("startup: whole processes, %d pairs\n", bench::kPairs);
    bench::report(wait, reference, s, 2.5, QStringLiteral("ms"));
    return 0;
}
