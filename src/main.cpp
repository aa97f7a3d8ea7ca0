// Entry: framework start, the application object, the event loop.

#include "app/App.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("Orvalune");
    QApplication::setOrganizationName("Orvalune");
    QApplication::setQuitOnLastWindowClosed(false);

    App& application = App::create();
    QObject::connect(&qtApp, &QCoreApplication::aboutToQuit, [] { app().Event_Close(); });
    QTimer::singleShot(0, [&application] { application.Event_Open(); });
    const int status = QApplication::exec();
    App::destroy();
    return status;
}
