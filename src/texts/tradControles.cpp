/*
 * Holds the French default captions of three controls, which moduleTable hands out as one table
 * and ORV_TEXT names one by one.
 */
#include "texts/tradControles.h"

#include "texts/TextTable.h"

namespace tradControles {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradControles;

// A new caption needs its entry here, an ORV_TEXT line below and a declaration in the header.
constexpr texts::Text kTexts[] = {
    {"Tvolume", u"Volume"},
    {"Ttempo", u"Tempo"},
    {"Thauteur", u"Hauteur"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradControles", kTexts};
    return table;
}

ORV_TEXT(Tvolume)
ORV_TEXT(Ttempo)
ORV_TEXT(Thauteur)

}  // namespace tradControles
