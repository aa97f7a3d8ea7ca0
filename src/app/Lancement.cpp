#include "app/Lancement.h"

#include "app/App.h"
#include "app/SignauxArret.h"
#include "texts/Texts.h"

#include "framework/io/FolderItem.h"
#include "framework/media/FFmpegLibraries.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <thread>

namespace Lancement {

namespace {

constexpr int kChargementMedias = 1000;  // ms after the start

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

int executer(int argc, char** argv, const std::function<void(QApplication&)>& regard)
{
    texts::startLanguage();

    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("Orvalune");
    QApplication::setOrganizationName("Orvalune");
    QApplication::setQuitOnLastWindowClosed(false);
    SignauxArret::installer();
    if (regard) regard(qtApp);

    App& application = App::create();
    QObject::connect(&qtApp, &QCoreApplication::aboutToQuit, [] {
        if (App::exists()) app().Event_Close();
    });
    QTimer::singleShot(0, [&application] {
        application.Event_Open();
        if (application.isClosed()) return;  // the start gave up (screen too small)
        for (const QString& doc : documentsOfCommandLine()) application.Event_OpenDocument(fw::FolderItem(doc));
        // The media libraries load while the user looks at the start window (the start does not wait for them),
        // so that the first project made or opened does not wait either.
        QTimer::singleShot(kChargementMedias, [] { std::thread(fw::ffmpeg::load).detach(); });
    });
    const int status = QApplication::exec();
    App::destroy();
    return status;
}

}  // namespace Lancement
