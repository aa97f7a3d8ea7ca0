// The start-up benchmark's reference: a bare Qt program that shows one window and, once the window has been
// painted (on an X server, once the screen read back shows it), says so ("@shown" and the steady clock's count, on its standard output, as the benchmark's own
// program says it; before, "@step" lines for the toolkit made and its first paint begun), closes it and ends.
// Linked with Qt Widgets alone, as the smallest program a user could start.

#include "support/Ecran.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// A line "<what> <ns>" on the standard output, the steady clock's count, as the benchmark's own program says it.
void say(const char* what, std::chrono::steady_clock::time_point when = std::chrono::steady_clock::now())
{
    std::printf("%s %lld\n", what, static_cast<long long>(when.time_since_epoch().count()));
    std::fflush(stdout);
}

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_) return;
        painted_ = true;
        say("@step window-paint");
        // The turn after the paint: the frame is laid down and handed to the window system by then; on an X server
        // the wait ends when the screen read back shows it.
        QTimer::singleShot(0, this, [this] {
            const std::optional<std::chrono::steady_clock::time_point> vu = bench::quandSurEcran(this, ecran_);
            if (!vu) {
                std::fprintf(stderr, "bare window: the screen did not show the window\n");
                std::_Exit(1);
            }
            say("@shown", *vu);
            close();
            QCoreApplication::quit();
        });
    }

private:
    const bench::EcranAVenir ecran_ = bench::ouvrirEcranEnFond();
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    say("@step toolkit");
    Window w;
    w.resize(1024, 700);
    w.show();
    return QApplication::exec();
}
