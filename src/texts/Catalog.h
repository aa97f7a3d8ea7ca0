#pragma once
// The texts of one language: every module's French defaults with a translation laid over them. A catalog
// never changes once built, so a key answers the same text for as long as the catalog is in use.

#include "texts/TextModules.h"
#include "texts/TranslationFile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace texts {

class Catalog {
public:
    // French defaults only.
    Catalog();
    // `translation` replaces the default of every key the tables know; other keys are kept in unknownKeys().
    Catalog(QString language, const Translation& translation);

    const QString& language() const { return language_; }

    // Exact key, letter case and accents included.
    std::optional<QString> find(const QString& key) const;
    QString text(ModuleId module, int index) const;

    int translatedCount() const { return translated_; }
    const QStringList& unknownKeys() const { return unknown_; }

private:
    QString language_;
    std::array<std::vector<QString>, kModuleCount> texts_;
    int translated_ = 0;
    QStringList unknown_;
};

// Where a key's text sits: its module and its row in that module's table.
struct TextSlot {
    ModuleId module;
    int index;
};

std::optional<TextSlot> slotOf(const QString& key);

// Every key, module by module, each module's texts in table order.
const QStringList& allKeys();

// The French default of a key, whatever the run's language.
std::optional<QString> frenchDefault(const QString& key);

}  // namespace texts
