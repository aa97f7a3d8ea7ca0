/*
 * Supplies the French wording for linking a marker to a file, a sound or a video.
 */
#include "texts/tradWinMarqueur.h"

#include "texts/TextTable.h"

namespace tradWinMarqueur {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinMarqueur;

// Link captions and chooser prompts pair up unevenly: T3 goes with T1, T4 with T2, but T6 with T7.
constexpr texts::Text kTexts[] = {
    {"T1", u"Choisissez un fichier"},
    {"T2", u"Choisissez un fichier son"},
    {"T3", u"Lien vers un fichier"},
    {"T4", u"Lien vers un fichier son"},
    {"T5", u"Position"},
    {"T6", u"Lien vers un fichier vidéo"},
    {"T7", u"Choisissez un fichier vidéo"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinMarqueur", kTexts};
    return table;
}

ORV_TEXT(T1)
ORV_TEXT(T2)
ORV_TEXT(T3)
ORV_TEXT(T4)
ORV_TEXT(T5)
ORV_TEXT(T6)
ORV_TEXT(T7)

}  // namespace tradWinMarqueur
