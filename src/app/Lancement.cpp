#include "app/Lancement.h"

#include "app/App.h"
#include "app/SignauxArret.h"
#include "app/StartupHooks.h"
#include "dialogs/WinInit.h"
#include "startwindow/WinOpen.h"
#include "texts/Texts.h"

#include "framework/core/Heap.h"
#include "framework/graphics/FontConfiguration.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/media/FFmpegLibraries.h"
#include "framework/ui/InterfaceLanguage.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <future>
#include <thread>

#include <dlfcn.h>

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

constexpr const char* kSansAffichage =
    "orvalune: no display to open windows on; start it from a desktop session (DISPLAY or WAYLAND_DISPLAY), "
    "or headless with QT_QPA_PLATFORM=offscreen\n";

// While the toolkit connects to the display, its complaints about a display it cannot reach wait here, and
// its abort for want of one becomes the one line above: a missing display is a matter of how the program was
// started, not a crash.
QtMessageHandler gPrecedent = nullptr;
bool gConnexion = false;

void pendantConnexion(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (gConnexion && type == QtFatalMsg) {
        std::fputs(kSansAffichage, stderr);
        std::_Exit(1);
    }
    if (gConnexion && ctx.category && std::strncmp(ctx.category, "qt.qpa", 6) == 0) return;
    if (gPrecedent) gPrecedent(type, ctx, msg);
}

// The program's icon drawn at the sizes the window system takes for a window (resources/desktop/icons, the
// SVG's drawing): every new window hands them over, and the SVG itself would be drawn at each of them for the
// first window, some 3 ms before the splash comes up. Decoded on a thread while the toolkit's start goes on
// (on X, while it asks the session bus for the accessibility bridge), and given to the application before
// its first window is shown.
QList<QImage> imagesIcone()
{
    QList<QImage> images;
    for (int taille : {16, 32, 64, 128})
        if (const auto image = fw::Picture::Open(QStringLiteral(":/desktop/orvalune-%1.png").arg(taille)))
            images << image->image();
    return images;
}

QIcon iconeProgramme(const QList<QImage>& images)
{
    QIcon icone;
    for (const QImage& image : images) icone.addPixmap(QPixmap::fromImage(image));
    return icone;
}

// The program's icon, decoded on a thread and given to every window once the start window's first frame is up:
// the start does not wait for it (set before, the splash's first frame would wait for its pictures to go to the
// window system), and the windows shown before get it as it comes (the window system shows it a few
// milliseconds later).
std::future<void> decoderIcone()
{
    return std::async(std::launch::async, [] {
        QList<QImage> images = imagesIcone();
        QMetaObject::invokeMethod(
            qApp,
            [images = std::move(images)] {
                StartupHooks::apresPremiereImage(
                    [images] { QApplication::setWindowIcon(iconeProgramme(images)); });
            },
            Qt::QueuedConnection);
    });
}

// The toolkit's image format modules, loaded on a thread from the start: its first read of a picture by
// content (the menu bar's own button icon, as the start window is made) asks every module, and finds their
// libraries loaded. The dynamic loader alone loads them here, as the toolkit does (lazily, never unloaded):
// the toolkit's own loading holds its lock of picture reading throughout, and the start's pictures read
// meanwhile (the program's icon, the Initialisation window's backdrop) waited for all of it.
// Those of the toolkit's own folder alone, built with it: a module of another folder (QT_PLUGIN_PATH), which
// the toolkit might refuse for its version, is left to the toolkit. Once they are loaded, the toolkit's list
// of formats, asked here, makes its instance of each module (its loader's own lock, short now, not that of
// picture reading): the menu bar's button icon, read on the main thread as the start window is made, finds
// them made. The folder is read there too: the main thread does not wait for the file system.
std::thread chargerModulesImages()
{
    return std::thread([] {
        const QDir d(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
        for (const QString& f : d.entryList({QStringLiteral("*.so")}, QDir::Files))
            dlopen(QFile::encodeName(d.filePath(f)).constData(), RTLD_LAZY | RTLD_NODELETE);
        QImageReader::supportedImageFormats();
    });
}

// The toolkit's accessibility bridge (on X and Wayland) looks for the session bus as the event loop starts, and
// the main thread waits for the answer: with no bus named in the environment, the bus library tries to launch
// one (a process started and waited for), some 5 ms, and the larger the process the dearer its copy. The same
// lookup, made on a thread from the entry, runs while the toolkit connects to the display; the bridge then
// finds the session's connection made, or known to be missing. The main thread is the toolkit's own first
// (the bus's thread would otherwise be taken for the main one). Not for a platform without the bridge.
std::thread chercherBusSession(int argc, char** argv)
{
    QString plateforme = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) plateforme = QString::fromLocal8Bit(argv[i + 1]);
    if (!plateforme.isEmpty() && !plateforme.startsWith(QLatin1String("xcb")) &&
        !plateforme.startsWith(QLatin1String("wayland")))
        return {};
    QThread::currentThread();
    return std::thread([] { QDBusConnection::sessionBus(); });
}

// The toolkit's font database, filled on a thread once the configuration is read, with the fallback lists of
// the families the first windows draw with (the system font, "arial"'s, the toolkit's own font of the menu
// bar): the database and those lists are shared by every thread (each keeps its own font engines), and the
// Initialisation window's first text, then the start window's, find them made.
std::thread remplirPolices()
{
    return std::thread([] {
        fw::awaitFontConfiguration();
        QFontDatabase::families();
        for (const QFont& f : {QGuiApplication::font(), fw::makeFont(QString(), 12, false, false, false),
                               fw::makeFont(QStringLiteral("arial"), 26, true, false, false)})
            QFontMetricsF(f).height();
    });
}

bool affichageNomme(int argc, char** argv)
{
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(v)) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return true;
    return false;
}

}  // namespace

void demarrer(App& application, const QStringList& documents)
{
    application.Event_Open();
    if (application.isClosed()) return;  // the start gave up (screen too small)
    for (const QString& doc : documents) application.Event_OpenDocument(fw::FolderItem(doc));
    // The media libraries load while the user looks at the start window (the start does not wait for them),
    // so that the first project made or opened does not wait either.
    QTimer::singleShot(kChargementMedias, [] { fw::ffmpeg::loadAhead(); });
}

int executer(int argc, char** argv, const std::function<void(QApplication&)>& regard,
             const std::function<int()>& deroule)
{
    if (!affichageNomme(argc, argv)) {
        std::fputs(kSansAffichage, stderr);
        return 1;
    }
    // Before the first thread: the reading of fonts below is one.
    fw::growHeapsInLargeSteps();
    fw::readFontConfigurationAhead();
    texts::startLanguage();
    std::thread bus = chercherBusSession(argc, argv);

    gPrecedent = qInstallMessageHandler(pendantConnexion);
    gConnexion = true;
    QApplication qtApp(argc, argv);
    gConnexion = false;
    // Before the threads below: the names, the default locale and the system's forms are the toolkit's globals,
    // which a thread reading a file of the resources reads meanwhile (changed then, a crash now and then).
    QApplication::setApplicationName("Orvalune");
    QApplication::setOrganizationName("Orvalune");
    // The desktop finds the program's entry (orvalune.desktop), and with it its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvalune"));
    QApplication::setQuitOnLastWindowClosed(false);
    fw::useInterfaceLanguage(texts::currentLanguage());
    std::thread polices = remplirPolices();
    std::future<void> icone = decoderIcone();
    WinInit::preparerFondAvance();  // the splash's backdrop, meanwhile
    WinOpen::dessinerFondAvance();  // the start window's backdrop, meanwhile

    SignauxArret::installer();
    if (regard) regard(qtApp);
    QObject::connect(&qtApp, &QCoreApplication::aboutToQuit, [] {
        if (App::exists()) app().Event_Close();
    });

    int status = 0;
    std::thread modulesImages;
    if (deroule) {
        modulesImages = chargerModulesImages();
        status = deroule();
    } else {
        App& application = App::create();
        // After the threads of the start: a thread is made under the dynamic loader's lock, which loading the
        // modules holds, library after library.
        modulesImages = chargerModulesImages();
        QTimer::singleShot(0, [&application] { demarrer(application, documentsOfCommandLine()); });
        status = QApplication::exec();
    }
    App::destroy();
    // Before the toolkit's end.
    modulesImages.join();
    polices.join();
    if (bus.joinable()) bus.join();
    return status;
}

}  // namespace Lancement
