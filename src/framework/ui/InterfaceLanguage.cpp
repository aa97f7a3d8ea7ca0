#include "framework/ui/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace fw {

bool useInterfaceLanguage(const QString& language)
{
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QLocale langue(language);
    const bool autre = langue.language() != QLocale::C && langue.language() != QLocale::system().language();
    QLocale::setDefault(autre ? langue : QLocale::system());

    // "qt_<language>" gathers the catalogs of every Qt module the program uses (qtbase, qtmultimedia).
    auto t = std::make_unique<QTranslator>();
    if (!t->load(langue, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (!QCoreApplication::installTranslator(t.get())) return false;
    installed = std::move(t);
    return true;
}

}  // namespace fw
