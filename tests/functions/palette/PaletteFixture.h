#pragma once
// What the palette tests share: a small forte table holding the classes of the worked examples (and no
// whole-tone hexachord), palette states written slot by slot, and readable values on failure.

#include "functions/ValeursFonction.h"
#include "functions/palette/Composition.h"

#include "framework/db/Database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

namespace fonctions {
inline void PrintTo(const ValeursFonction& v, std::ostream* os)
{
    *os << "{type " << v.type << ", fonction " << v.fonction << ", A \"" << v.valeurA.toStdString() << "\", B \""
        << v.valeurB.toStdString() << "\", C \"" << v.valeurC.toStdString() << "\", D " << v.valeurD << ", E "
        << v.valeurE << ", F " << v.valeurF << ", K " << v.valeurK << ", J " << v.valeurJ << ", L " << v.valeurL
        << ", G " << v.valeurG << ", x " << v.x << ", y " << v.y << ", idfonction " << v.idfonction
        << ", recherche \"" << v.recherche.toStdString() << "\"}";
}
}  // namespace fonctions

namespace palettetest {

// A forte table in `dossier` with the classes the examples reach.
inline std::unique_ptr<fw::Database> forte(const std::filesystem::path& dossier)
{
    std::filesystem::create_directories(dossier);
    auto db = std::make_unique<fw::Database>(dossier / "fonctions");
    EXPECT_TRUE(db->CreateDatabaseFile());
    EXPECT_TRUE(db->SQLExecute(
        "create table forte(name varchar,primeForm varchar,icVector varchar,invariance varchar,zMate varchar);"
        "insert into forte values('3-9','027','010020','1,1','');"
        "insert into forte values('3-11','037','001110','1,0','');"
        "insert into forte values('3-12','048','000300','3,3','');"
        "insert into forte values('4-9','0167','200022','2,2','');"
        "insert into forte values('4-Z15','0146','111111','1,0','4-Z29');"
        "insert into forte values('4-Z29','0137','111111','1,0','4-Z15');"
        "insert into forte values('6-Z29','023679','224232','1,1','6-Z50');"
        "insert into forte values('6-Z50','014679','224232','1,1','6-Z29');"));
    EXPECT_TRUE(db->Commit());
    return db;
}

// The palette as it opens, then these reglages set.
inline palette::EtatPalette etat(std::initializer_list<std::pair<int, int>> reglages = {})
{
    palette::EtatPalette e = palette::EtatPalette::initial();
    for (const auto& [s, v] : reglages) e.fonction[std::size_t(s)] = v;
    return e;
}

// The pitch classes chosen (reglages 27 + p).
inline void choisir(palette::EtatPalette& e, std::initializer_list<int> hauteurs)
{
    for (int p = 0; p < 12; ++p) e.fonction[std::size_t(palette::kSlotHauteurs + p)] = 0;
    for (int p : hauteurs) e.fonction[std::size_t(palette::kSlotHauteurs + p)] = 1;
}

}  // namespace palettetest
