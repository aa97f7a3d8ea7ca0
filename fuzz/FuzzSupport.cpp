/*
 * Sets up what the fuzz targets run in and gives them their file and value helpers. The
 * environment is written first, then the Qt application is built on it, then the application
 * object, so demarrer must come before creerApp and before any use of the scratch folder. The
 * folder root set by demarrer is shared by the later calls and is deleted at exit. A dialog left
 * unanswered ends the process through qFatal, which the fuzzer sees as a crash.
 */
#include "FuzzSupport.h"

#include "app/App.h"
#include "framework/ui/Window.h"

#include "framework/db/Database.h"
#include "framework/db/RecordSet.h"

#include <QApplication>
#include <QtGlobal>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

// An unanswered dialog in a fuzz run is a fault of the code under test, never something to wait for.
extern "C" void orvDialogFailure(const char* message)
{
    qFatal("fuzz: unanswered dialog: %s", message);
}

namespace fuzz {

namespace {
std::filesystem::path racine;
}

void demarrer(int* argc, char*** argv)
{
    // Set before the QApplication is constructed, because Qt picks its platform plugin at that
    // moment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;qt.*=false");
    qputenv("ORV_NO_AUDIO", "1");
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The process id keeps parallel runs apart, and
    // since ids come round again, a leftover folder of the same name is removed first.
    racine = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("orv-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(racine);
    for (const char* d : {"home/.local/share", "home/.config", "home/.cache", "scratch"})
        std::filesystem::create_directories(racine / d);
    qputenv("HOME", QByteArray::fromStdString((racine / "home").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((racine / "home/.local/share").string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((racine / "home/.config").string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((racine / "home/.cache").string()));
    static std::unique_ptr<QApplication> application(new QApplication(*argc, *argv));
    // Exit handlers run in reverse order of registration, so the folder goes before the
    // QApplication above is destroyed.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(racine, ec);
    });
}

void creerApp()
{
    // The windows' registry made first, so that it outlives the application object's end at exit (an import
    // shows its wait window).
    fw::Window::windows();
    App::create();
    std::atexit([] { App::destroy(); });
}

const std::filesystem::path& dossier()
{
    // Computed at the first call and then fixed, so a call made before demarrer would keep a path
    // without the private root.
    static const std::filesystem::path d = racine / "scratch";
    return d;
}

void ecrire(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void ecrire(const std::filesystem::path& file, const QByteArray& bytes)
{
    ecrire(file, reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

QByteArray lire(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), {});
    return QByteArray(s.data(), qsizetype(s.size()));
}

QStringList colonnes(fw::Database& db, const QString& table)
{
    QStringList c;
    auto rs = db.SQLSelect(QStringLiteral("select name from pragma_table_info('") + table + QStringLiteral("')"));
    for (; rs && !rs->EOF_(); rs->MoveNext()) c << rs->IdxField(1).StringValue();
    return c;
}

fw::Variant valeur(std::uint8_t choix, int nombre, const QStringList& textes)
{
    switch (choix % 4) {
    case 0: return fw::Variant(nombre);
    case 1: return fw::Variant(nombre / 7.0);
    case 2: return fw::Variant();
    default: return textes.isEmpty() ? fw::Variant() : fw::Variant(textes[choix % textes.size()]);
    }
}

}  // namespace fuzz
