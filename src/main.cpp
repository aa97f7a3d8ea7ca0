// Entry: the run's language, the framework's application, the application object with its menu bar, the
// event loop. A termination or interrupt signal (logout, kill, Ctrl+C) ends the run as a normal quit, so
// that the crash marker records a clean end.

#include "app/App.h"
#include "app/SignauxArret.h"
#include "texts/Texts.h"

#include "framework/io/FolderItem.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

namespace {

// Project packages named on the command line, opened as if the desktop had handed them over.
QStringList documentsOfCommandLine()
{
    QStringList docs;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i)
        if (!args[i].startsWith(QLatin1Char('-'))) docs << args[i];
    return docs;
}

}  // namespace

int main(int argc, char** argv)
{
    texts::startLanguage();

    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("Orvalune");
    QApplication::setOrganizationName("Orvalune");
    QApplication::setQuitOnLastWindowClosed(false);
    SignauxArret::installer();

    App& application = App::create();
    QObject::connect(&qtApp, &QCoreApplication::aboutToQuit, [] {
        if (App::exists()) app().Event_Close();
    });
    QTimer::singleShot(0, [&application] {
        application.Event_Open();
        if (application.isClosed()) return;  // the start gave up (screen too small)
        for (const QString& doc : documentsOfCommandLine()) application.Event_OpenDocument(fw::FolderItem(doc));
    });
    const int status = QApplication::exec();
    App::destroy();
    return status;
}
