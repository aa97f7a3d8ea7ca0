#pragma once
// The text modules the program knows. A module's table is registered here once; its texts are then found
// by key ("tradGeneral.Tannuler") and by its accessors (tradGeneral::Tannuler()).

#include <array>
#include <cstddef>

namespace texts {

struct Module;

// One entry per module, in the order of allModules().
enum class ModuleId {
    tradGeneral,
    tradMenu,
    tradControles,
    tradWinEspace,
    tradWinLicence,
    tradWinGen,
    tradWinMarqueur,
    tradWinMAJ,
    tradInspecteur,
    tradWinInit,
    tradMenuWinGen,
    tradWinFonction,
    tradWinPrefs,
    tradWinOpen,
    tradExporter,
    tradWinExportData,
    tradWinAnalyse,
    tradWinImage,
    tradWinShortcut,
    tradWinPE,
    tradCalque,
    tradWinInfo,
    tradWinCateBiblio,
    tradWinLien,
    tradMultimedia,
    tradWinSona,
    tradWinFctAvance,
    tradWinGraphAnavce,
    tradWinRapport,
    tradErreurs,  // the program's own: what went wrong with a file, and why
    count
};

inline constexpr std::size_t kModuleCount = static_cast<std::size_t>(ModuleId::count);

// Every module's table, at the position of its id.
const std::array<const Module*, kModuleCount>& allModules();

}  // namespace texts
