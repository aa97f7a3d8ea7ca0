/*
 * Gathers the module tables, each handed over by its own namespace's moduleTable(), into one array
 * indexed by ModuleId. The array is built and checked on the first call of allModules(), and later
 * calls return the same one. Code elsewhere indexes it directly with an id, as frenchDefault does,
 * and sizes catalog columns from it. A table in the wrong position would therefore give another
 * module's texts, which is why a bad id ends the program.
 */
#include "texts/TextModules.h"

#include "texts/TextTable.h"

#include <cstdio>
#include <cstdlib>

// Each module's .cpp defines its table's accessor; text names begin with T, t or r, so `moduleTable`
// never collides with a text.
namespace tradGeneral { const texts::Module& moduleTable(); }
namespace tradMenu { const texts::Module& moduleTable(); }
namespace tradControles { const texts::Module& moduleTable(); }
namespace tradWinEspace { const texts::Module& moduleTable(); }
namespace tradWinLicence { const texts::Module& moduleTable(); }
namespace tradWinGen { const texts::Module& moduleTable(); }
namespace tradWinMarqueur { const texts::Module& moduleTable(); }
namespace tradWinMAJ { const texts::Module& moduleTable(); }
namespace tradInspecteur { const texts::Module& moduleTable(); }
namespace tradWinInit { const texts::Module& moduleTable(); }
namespace tradMenuWinGen { const texts::Module& moduleTable(); }
namespace tradWinFonction { const texts::Module& moduleTable(); }
namespace tradWinPrefs { const texts::Module& moduleTable(); }
namespace tradWinOpen { const texts::Module& moduleTable(); }
namespace tradExporter { const texts::Module& moduleTable(); }
namespace tradWinExportData { const texts::Module& moduleTable(); }
namespace tradWinAnalyse { const texts::Module& moduleTable(); }
namespace tradWinImage { const texts::Module& moduleTable(); }
namespace tradWinShortcut { const texts::Module& moduleTable(); }
namespace tradWinPE { const texts::Module& moduleTable(); }
namespace tradCalque { const texts::Module& moduleTable(); }
namespace tradWinInfo { const texts::Module& moduleTable(); }
namespace tradWinCateBiblio { const texts::Module& moduleTable(); }
namespace tradWinLien { const texts::Module& moduleTable(); }
namespace tradMultimedia { const texts::Module& moduleTable(); }
namespace tradWinSona { const texts::Module& moduleTable(); }
namespace tradWinFctAvance { const texts::Module& moduleTable(); }
namespace tradWinGraphAnavce { const texts::Module& moduleTable(); }
namespace tradWinRapport { const texts::Module& moduleTable(); }
namespace tradErreurs { const texts::Module& moduleTable(); }

namespace texts {

namespace {

// Places each table by the id it carries and returns the array with no null entry, or does not
// return at all.
std::array<const Module*, kModuleCount> collect()
{
    // The order of this list is free, since the position comes from m->id. Adding a module takes a
    // ModuleId entry before count, a moduleTable() declaration above and a line here.
    const Module* listed[] = {
        &tradGeneral::moduleTable(),     &tradMenu::moduleTable(),       &tradControles::moduleTable(),
        &tradWinEspace::moduleTable(),   &tradWinLicence::moduleTable(), &tradWinGen::moduleTable(),
        &tradWinMarqueur::moduleTable(), &tradWinMAJ::moduleTable(),     &tradInspecteur::moduleTable(),
        &tradWinInit::moduleTable(),     &tradMenuWinGen::moduleTable(), &tradWinFonction::moduleTable(),
        &tradWinPrefs::moduleTable(),       &tradWinOpen::moduleTable(),        &tradExporter::moduleTable(),
        &tradWinExportData::moduleTable(),  &tradWinAnalyse::moduleTable(),     &tradWinImage::moduleTable(),
        &tradWinShortcut::moduleTable(),    &tradWinPE::moduleTable(),          &tradCalque::moduleTable(),
        &tradWinInfo::moduleTable(),        &tradWinCateBiblio::moduleTable(),  &tradWinLien::moduleTable(),
        &tradMultimedia::moduleTable(),     &tradWinSona::moduleTable(),        &tradWinFctAvance::moduleTable(),
        &tradWinGraphAnavce::moduleTable(), &tradWinRapport::moduleTable(),     &tradErreurs::moduleTable(),
    };
    // Catches a forgotten or surplus line at compile time; a table listed twice in place of
    // another passes here and is caught by the loop below.
    static_assert(std::size(listed) == kModuleCount, "every module id needs its table listed here");
    // The empty braces set all pointers to null, which the loop reads as "position still free".
    std::array<const Module*, kModuleCount> byId{};
    for (const Module* m : listed) {
        const auto slot = static_cast<std::size_t>(m->id);
        // The range test must come first, as it guards the array access after it. With 30 modules
        // the valid slots are 0 to 29, so an id equal to ModuleId::count gives 30 and is refused.
        if (slot >= kModuleCount || byId[slot] != nullptr) {
            // A table registered under a wrong or doubled id would make texts answer for another module.
            std::fprintf(stderr, "texts: module %.*s has a wrong id\n", int(m->name.size()), m->name.data());
            std::abort();
        }
        // For example tradMenu, the second id, lands in byId[1] wherever it stands in the list.
        byId[slot] = m;
    }
    // As many tables as slots, with none out of range and none doubled, means that each slot is
    // filled, so callers need no null test.
    return byId;
}

}  // namespace

const std::array<const Module*, kModuleCount>& allModules()
{
    // Built on first use rather than at program start, so it does not depend on the order in which
    // static objects of different source files are initialised.
    static const std::array<const Module*, kModuleCount> modules = collect();
    return modules;
}

}  // namespace texts
