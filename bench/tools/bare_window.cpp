// The start-up benchmark's reference: a bare Qt program that shows one window and, once the window has been
// painted, says so ("@shown" and the steady clock's count, on its standard output, as the benchmark's own
// program says it; before, "@step" lines for the toolkit made and its first paint begun), closes it and ends.
// Linked with Qt Widgets alone, as the smallest program a user could start.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

// A line "<what> <ns>" on the standard output, the steady clock's count, as the benchmark's own program says it.
void say(const char* what)
{
    std::printf("%s %lld\n", what, static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::fflush(stdout);
}

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_) return;
        painted_ = true;
        say("@step window-paint");
        // The turn after the paint: the frame is laid down and handed to the window system by then.
        QTimer::singleShot(0, this, [this] {
            say("@shown");
            close();
            QCoreApplication::quit();
        });
    }

private:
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
