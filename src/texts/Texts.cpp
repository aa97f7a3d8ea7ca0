/*
 * Holds the catalog in use behind an atomic pointer and answers text requests from it. At start,
 * selectLanguage loads a translation through loadLanguage, hands it to keep() and publishes it;
 * with none published, the first request installs the French defaults. Requests for a text go
 * through reading(), which sets g_read and so closes the choice of language, while inUse() gives
 * the same catalog without setting it. Replaced catalogs are kept, so a reference already given
 * out stays valid.
 */
#include "texts/Texts.h"

#include "texts/TextTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace texts {

namespace {

std::atomic<const Catalog*> g_current{nullptr};
std::atomic<bool> g_read{false};

// Catalogs stay alive until the end of the run: a caller may still be reading one that was replaced.
std::mutex g_keptMutex;
std::vector<std::unique_ptr<const Catalog>> g_kept;

// The catalog's address is stable: when g_kept grows, only the unique_ptrs move.
const Catalog* keep(Catalog catalog)
{
    std::lock_guard lock(g_keptMutex);
    g_kept.push_back(std::make_unique<const Catalog>(std::move(catalog)));
    return g_kept.back().get();
}

const Catalog& inUse()
{
    const Catalog* c = g_current.load(std::memory_order_acquire);
    if (c != nullptr)
        return *c;
    static const Catalog* const french = keep(Catalog());
    const Catalog* expected = nullptr;
    // Installs French only if the pointer is still null. If another thread published a catalog
    // meanwhile, that one stays, and the load below returns it.
    g_current.compare_exchange_strong(expected, french, std::memory_order_acq_rel);
    return *g_current.load(std::memory_order_acquire);
}

const Catalog& reading()
{
    // Testing before storing spares the shared flag a write on each lookup.
    if (!g_read.load(std::memory_order_relaxed))
        g_read.store(true, std::memory_order_relaxed);
    return inUse();
}

}  // namespace

QString text(ModuleId id, int index)
{
    return reading().text(id, index);
}

const Catalog& current()
{
    return reading();
}

QString lookup(const QString& key)
{
    return reading().find(key).value_or(QString());
}

// Asks the key index alone, so it does not fix the language.
bool contains(const QString& key)
{
    return slotOf(key).has_value();
}

QString currentLanguage()
{
    return inUse().language();
}

bool isLanguageCode(const QString& language)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8}){0,3}$"));
    return code.match(language).hasMatch();
}

QStringList translationFolders()
{
    QStringList folders;
    const auto add = [&folders](const QString& folder) {
        if (folder.isEmpty())
            return;
        // Cleaned paths let the same folder spelled two ways be recognised as a duplicate.
        const QString clean = QDir::cleanPath(folder);
        if (!folders.contains(clean))
            folders << clean;
    };
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!userData.isEmpty())
        add(userData + QStringLiteral("/Orvalune/texts"));
    // applicationDirPath() needs the application object, so this folder is left out before it
    // exists.
    if (QCoreApplication::instance() != nullptr)
        add(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvalune/texts"));
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (data != userData)
            add(data + QStringLiteral("/orvalune/texts"));
    }
    return folders;
}

std::optional<Catalog> loadLanguage(const QString& language, const QStringList& folders)
{
    if (!isLanguageCode(language))
        return std::nullopt;

    // "pt-BR" becomes "pt_BR", the spelling used for file names, and the base "pt" is tried after
    // it.
    QString full = language;
    full.replace(u'-', u'_');
    QStringList names{full};
    const QString base = full.section(u'_', 0, 0);
    if (base != full)
        names << base;

    // Names are the outer loop, so pt_BR.txt in the last folder wins over pt.txt in the first.
    for (const QString& name : names) {
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(name + QStringLiteral(".txt"));
            if (!QFileInfo(path).isFile())
                continue;
            std::optional<Translation> translation = readTranslationFile(path);
            if (!translation) {
                qWarning("texts: cannot read %s", qUtf8Printable(path));
                continue;
            }
            for (const QString& problem : translation->problems)
                qWarning("texts: %s, %s", qUtf8Printable(path), qUtf8Printable(problem));
            // The catalog takes the name of the file found: "pt" when "pt_BR" was asked for and
            // only pt.txt exists.
            Catalog catalog(name, *translation);
            for (const QString& key : catalog.unknownKeys())
                qWarning("texts: %s, unknown key %s", qUtf8Printable(path), qUtf8Printable(key));
            return catalog;
        }
    }
    // Reached when no file could be used: "fr_CA" then gets the built-in French, whose language is
    // "fr".
    if (base.compare(QLatin1String("fr"), Qt::CaseInsensitive) == 0)
        return Catalog();
    return std::nullopt;
}

bool selectLanguage(const QString& language, const QStringList& folders)
{
    if (g_read.load(std::memory_order_relaxed))
        return false;
    std::optional<Catalog> catalog = loadLanguage(language, folders);
    if (!catalog)
        return false;
    // The release store pairs with the acquire load in inUse(), so a thread that sees the pointer
    // sees a fully built catalog.
    g_current.store(keep(std::move(*catalog)), std::memory_order_release);
    return true;
}

QString systemLanguage()
{
    const QString chosen = qEnvironmentVariable("ORVALUNE_LANG");
    // A variable set to an empty text counts as unset.
    return chosen.isEmpty() ? QLocale::system().name() : chosen;
}

bool startLanguage()
{
    return selectLanguage(systemLanguage());
}

// inUse() installs French if nothing is in use yet, so previous_ is never null.
ScopedCatalog::ScopedCatalog(Catalog catalog) : previous_(&inUse())
{
    g_current.store(keep(std::move(catalog)), std::memory_order_release);
}

// Nested objects must end in reverse order of creation, or an outer catalog's restoration is
// overwritten by an inner one's.
ScopedCatalog::~ScopedCatalog()
{
    g_current.store(previous_, std::memory_order_release);
}

}  // namespace texts
