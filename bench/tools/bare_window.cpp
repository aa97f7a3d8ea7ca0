// The start-up benchmark's reference: a bare Qt program that shows one window and, once the window has been
// painted, closes it and ends. Linked with Qt Widgets alone, as the smallest program a user could start.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_) return;
        painted_ = true;
        QTimer::singleShot(0, this, [this] {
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
