// The system's reasons for a write that failed, as the user reads them: each error number the disk, the rights
// or the medium gives has its own words, a read-only medium apart from a refusal of rights.

#include "stores/Erreurs.h"
#include "texts/Texts.h"
#include "texts/tradErreurs.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(Erreurs, EachSystemReasonForAFailedWriteHasItsWords)
{
    texts::ScopedCatalog french{texts::Catalog()};
    const struct {
        int numero;
        QString (*texte)();
    } cas[] = {
        {ENOSPC, &tradErreurs::TdisquePlein},       {EDQUOT, &tradErreurs::TdisquePlein},
        {EFBIG, &tradErreurs::TdisquePlein},        {EACCES, &tradErreurs::TaccesRefuse},
        {EPERM, &tradErreurs::TaccesRefuse},        {EROFS, &tradErreurs::TdisqueLectureSeule},
        {EISDIR, &tradErreurs::TpasUnFichier},      {ENOENT, &tradErreurs::Tintrouvable},
        {EIO, &tradErreurs::TerreurDisque},         {EINVAL, &tradErreurs::TecritureImpossible},
    };
    for (const auto& c : cas) EXPECT_EQ(erreurs::raisonEcriture(c.numero), c.texte()) << c.numero;
    EXPECT_NE(tradErreurs::TdisqueLectureSeule(), tradErreurs::TaccesRefuse());
}

}  // namespace
