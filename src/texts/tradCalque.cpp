/*
 * Holds the French default texts of the layer window and hands them out as a table through
 * moduleTable, with one ORV_TEXT line for each key.
 */
#include "texts/tradCalque.h"

#include "texts/TextTable.h"

namespace tradCalque {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradCalque;

// The first member is the key that a translation file gives after "tradCalque.", so renaming it
// cuts off existing translations.
constexpr texts::Text kTexts[] = {
    {"Tcalques", u"Gestion des calques"},
    {"Texplications", u"Si vous supprimez ce calque, toutes les annotations qui lui sont associées seront supprimées !"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradCalque", kTexts};
    return table;
}

ORV_TEXT(Tcalques)
ORV_TEXT(Texplications)

}  // namespace tradCalque
