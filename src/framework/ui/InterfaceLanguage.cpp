#include "framework/ui/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <QtCore/private/qlocale_p.h>

#include <memory>

namespace fw {

namespace {

// The toolkit's dialogs read sizes and dates in the system's forms (a file dialog's "Size" and "Date
// Modified" columns), not the default locale's: while the interface speaks another language than the machine,
// the system's forms are that language's.
class FormesDeLaLangue : public QSystemLocale {
public:
    explicit FormesDeLaLangue(const QLocale& langue) : langue_(langue) {}
    QVariant query(QueryType, QVariant) const override { return {}; }
    QLocale fallbackLocale() const override { return langue_; }

private:
    QLocale langue_;
};

// Texts of the toolkit whose class was renamed after its catalogs were made: asked under the old name, where
// the catalogs have them (a file's kind, "Folder", in the file dialog).
class AnciensNoms : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* contexte, const char* source, const char* desambiguation, int n) const override
    {
        if (qstrcmp(contexte, "QAbstractFileIconProvider") != 0)
            return {};
        const QString t = QCoreApplication::translate("QFileDialog", source, desambiguation, n);
        return t == QLatin1String(source) ? QString() : t;
    }
};

}  // namespace

bool useInterfaceLanguage(const QString& language)
{
    static std::unique_ptr<QTranslator> installed;
    static std::unique_ptr<QTranslator> anciens;
    static std::unique_ptr<FormesDeLaLangue> formes;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    formes.reset();  // the machine's own forms again, to compare with
    const QLocale langue(language);
    const bool autre = langue.language() != QLocale::C && langue.language() != QLocale::system().language();
    if (autre)
        formes = std::make_unique<FormesDeLaLangue>(langue);
    QLocale::setDefault(autre ? langue : QLocale::system());

    // "qt_<language>" gathers the catalogs of every Qt module the program uses (qtbase, qtmultimedia).
    auto t = std::make_unique<QTranslator>();
    if (!t->load(langue, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (!QCoreApplication::installTranslator(t.get())) return false;
    installed = std::move(t);
    if (!anciens) {
        anciens = std::make_unique<AnciensNoms>();
        QCoreApplication::installTranslator(anciens.get());
    }
    return true;
}

}  // namespace fw
