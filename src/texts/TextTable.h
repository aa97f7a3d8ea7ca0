#pragma once
// The form of a text table: one constexpr array per module of { name, French default }, and the macro that
// writes a module's accessor for one name. The accessor finds its row at compile time, so a name missing from
// its table does not compile and rows may be kept in any order.

#include "texts/TextModules.h"

#include <QString>

#include <span>
#include <string_view>

namespace texts {

struct Text {
    std::string_view name;         // UTF-8, exactly as the key spells it after the module's name
    std::u16string_view fallback;  // the French default; a line break is one "\r"
};

struct Module {
    ModuleId id;
    std::string_view name;  // "tradGeneral"
    std::span<const Text> texts;
};

// Row of `name` in a module's table; not a constant expression (so a compile error) when the name is absent.
consteval int indexIn(std::span<const Text> table, std::string_view name)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name)
            return static_cast<int>(i);
    }
    throw "text name missing from its module's table";
}

// The text of row `index` of module `id` in the language of the run (defined in Texts.cpp).
QString text(ModuleId id, int index);

}  // namespace texts

// Inside a module's .cpp, after its `kTexts` array and `kId`: defines `QString name()`.
#define ORV_TEXT(name) \
    QString name() { return ::texts::text(kId, ::texts::indexIn(kTexts, #name)); }
