/*
 * Turns "module.name" keys into table positions and keeps one language's texts in columns that
 * mirror the module tables row for row. The key index is built from allModules() on first use and
 * shared by all catalogs. A catalog starts as the French defaults, then a translation overwrites
 * single rows through slotOf. A search by key finds the module and row in the index, then reads
 * that same position in the column, so rows must never be added, dropped or moved in a column.
 */
#include "texts/Catalog.h"

#include "texts/TextTable.h"

#include <QHash>

namespace texts {

namespace {

struct KeyIndex {
    QHash<QString, TextSlot> byKey;
    QStringList keys;
};

// The static is filled by the first caller, with later and concurrent callers getting the finished
// index. References to it stay valid because nothing changes it afterwards.
const KeyIndex& keyIndex()
{
    static const KeyIndex index = [] {
        KeyIndex built;
        for (const Module* m : allModules()) {
            for (int i = 0; i < int(m->texts.size()); ++i) {
                const std::string_view name = m->texts[i].name;
                // The length is passed because a string_view need not end with a zero.
                QString key = QString::fromUtf8(m->name.data(), qsizetype(m->name.size()));
                key += u'.';
                key += QString::fromUtf8(name.data(), qsizetype(name.size()));
                built.byKey.insert(key, TextSlot{m->id, i});
                built.keys << key;
            }
        }
        return built;
    }();
    return index;
}

QString defaultOf(const Text& t)
{
    // The tables live for the whole run: share their characters instead of copying them.
    return QString::fromRawData(reinterpret_cast<const QChar*>(t.fallback.data()), qsizetype(t.fallback.size()));
}

}  // namespace

Catalog::Catalog() : language_(QStringLiteral("fr"))
{
    for (const Module* m : allModules()) {
        auto& column = texts_[static_cast<std::size_t>(m->id)];
        column.reserve(m->texts.size());
        for (const Text& t : m->texts)
            column.push_back(defaultOf(t));
    }
}

// Delegating first fills each row with French, so keys absent from the translation keep their
// default.
Catalog::Catalog(QString language, const Translation& translation) : Catalog()
{
    language_ = std::move(language);
    for (auto it = translation.texts.cbegin(); it != translation.texts.cend(); ++it) {
        const std::optional<TextSlot> slot = slotOf(it.key());
        // An empty translated text leaves the French one in place and is not counted in
        // translated_; only a key no table has goes to unknown_.
        if (!slot || it.value().isEmpty()) {
            if (!slot)
                unknown_ << it.key();
            continue;
        }
        texts_[static_cast<std::size_t>(slot->module)][std::size_t(slot->index)] = it.value();
        ++translated_;
    }
    unknown_.sort();
}

std::optional<QString> Catalog::find(const QString& key) const
{
    const std::optional<TextSlot> slot = slotOf(key);
    if (!slot)
        return std::nullopt;
    return text(slot->module, slot->index);
}

// Q_ASSERT vanishes in release builds, so the caller must pass a row that exists, as slotOf and
// indexIn provide.
QString Catalog::text(ModuleId module, int index) const
{
    const auto& column = texts_[static_cast<std::size_t>(module)];
    Q_ASSERT(index >= 0 && std::size_t(index) < column.size());
    return column[std::size_t(index)];
}

std::optional<TextSlot> slotOf(const QString& key)
{
    const KeyIndex& index = keyIndex();
    const auto it = index.byKey.constFind(key);
    if (it == index.byKey.cend())
        return std::nullopt;
    return *it;
}

const QStringList& allKeys()
{
    return keyIndex().keys;
}

// Reads the module's table and not a catalog, so a translation in use has no effect on the answer.
std::optional<QString> frenchDefault(const QString& key)
{
    const std::optional<TextSlot> slot = slotOf(key);
    if (!slot)
        return std::nullopt;
    const Module* m = allModules()[static_cast<std::size_t>(slot->module)];
    return defaultOf(m->texts[std::size_t(slot->index)]);
}

}  // namespace texts
