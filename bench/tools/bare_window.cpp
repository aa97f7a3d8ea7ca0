// The start-up benchmark's reference: a bare Qt program that shows one window and, once the window has been
// painted, says so ("@shown" and the steady clock's count, on its standard output, as the benchmark's own
// program says it), closes it and ends. Linked with Qt Widgets alone, as the smallest program a user could start.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_) return;
        painted_ = true;
        // The turn after the paint: the frame is laid down and handed to the window system by then.
        QTimer::singleShot(0, this, [this] {
            std::printf("@shown %lld\n",
                        static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
            std::fflush(stdout);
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
    Window w;
    w.resize(1024, 700);
    w.show();
    return QApplication::exec();
}
