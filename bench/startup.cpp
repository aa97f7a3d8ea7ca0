// Start-up to the start window with the stores of an earlier run in place: the program started as a whole
// process, exactly as its entry runs (Lancement::executer), until the start window has been painted whole (the
// turn after its first paint, when the frame has been handed to the window system), then quit as a signal quits
// it; side by side with a bare Qt program that shows a window and says the same once painted. Both are timed
// from the process's start to that frame, which each process notes on the clock all processes share (the end
// of the run after it is no wait of the user's), interleaved, in the same home. Under an X server of its own
// (bench/run's startup_x), the same on its windows. Below the row, the moments of the last pair on the way there,
// each as its process said it: the toolkit made, then ours the Initialisation window shown and its first paint
// begun, the start window shown and its first paint begun; the bare window its first paint begun.

#include "app/Lancement.h"
#include "dialogs/WinInit.h"
#include "startwindow/WinOpen.h"

#include "support/Bench.h"
#include "support/Ecran.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Whether `o` is a widget of the window whose content is `contenu`.
bool dans(QObject* o, QWidget* contenu)
{
    auto* w = qobject_cast<QWidget*>(o);
    return w && contenu && (w == contenu || w->window() == contenu->window());
}

// Says the moments of the way (the two windows shown, their first paints begun) and ends the run at the start
// window's first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (done_ || (e->type() != QEvent::Paint && e->type() != QEvent::Show)) return false;
        const bool paint = e->type() == QEvent::Paint;
        if (!splashShown_ && !paint && WinInit::isOpen() && o == WinInit::instance().widget()->window()) {
            splashShown_ = true;
            bench::markStep("Initialisation-shown");
        }
        if (!splashPainted_ && paint && WinInit::isOpen() && dans(o, WinInit::instance().widget())) {
            splashPainted_ = true;
            bench::markStep("Initialisation-paint");
        }
        if (!WinOpen::isOpen()) return false;
        QWidget* start = WinOpen::instance().widget();
        if (!startShown_ && !paint && start && o == start->window()) {
            startShown_ = true;
            bench::markStep("start-window-shown");
        }
        if (paint && dans(o, start)) {
            done_ = true;
            bench::markStep("start-window-paint");
            // The turn after the paint, as the reference says it: the frame is laid down and handed over; on an X
            // server, the wait ends when the screen read back shows it.
            QTimer::singleShot(0, [this, haut = start->window()] {
                const std::optional<bench::Clock::time_point> vu = bench::quandSurEcran(haut, ecran_);
                if (!vu) {
                    std::fprintf(stderr, "startup: the screen did not show the start window\n");
                    std::_Exit(1);
                }
                bench::markShown(*vu);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    const bench::EcranAVenir ecran_ = bench::ouvrirEcranEnFond();
    bool done_ = false, splashShown_ = false, splashPainted_ = false, startShown_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--program") {
        return Lancement::executer(argc, argv, [](QApplication& a) {
            bench::markStep("toolkit");
            a.installEventFilter(new FirstPaint);
        });
    }

    bench::Home home(QStringLiteral("startup"));
    bench::setUpProcess();
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/orv_bench_bare_window");

    const QString wait = QStringLiteral("start-up to the start window's first frame, existing stores%1")
                             .arg(qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("xcb"))
                                      ? QStringLiteral(", on the screen read back from the X server")
                                      : QString());
    const QString reference = QStringLiteral("a bare Qt window to its first frame, the same way");
    // The first run of each, not counted, makes the stores the others open.
    bench::Steps nos, siens;
    const bench::Sides s = bench::interleave(
        bench::kPairs, [&] { return bench::timeProcessToShown(self, {QStringLiteral("--program")}, &nos); },
        [&] { return bench::timeProcessToShown(bare, {}, &siens); });
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("a process failed"));
        return 1;
    }
    std::printf("startup: whole processes to the window's first frame, %d pairs, %s\n", bench::kPairs,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0)));
    std::printf("    the last pair's way (ms from the process's start): ours %s, on screen %.1f; the bare window %s, "
                "on screen %.1f\n",
                qPrintable(bench::stepsText(nos)), s.ours.back() * 1e3, qPrintable(bench::stepsText(siens)),
                s.theirs.back() * 1e3);
    bench::report(wait, reference, s, 1.1, QStringLiteral("ms"));
    return 0;
}
