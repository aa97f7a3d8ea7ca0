// The iPhoto library reader over any bytes: a library it accepts lists every album with keys it can look up,
// whatever the file holds; anything else gives nothing.

#include "FuzzSupport.h"

#include "import/BibliothequeIPhoto.h"

#include <QtGlobal>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    bool malformee = false;
    const std::optional<BibliothequeIPhoto> b = BibliothequeIPhoto::depuis(xml, &malformee);
    if (b && malformee) qFatal("accepted and malformed");
    if (!b) return 0;
    for (const BibliothequeIPhoto::Album& a : b->albums()) {
        if (!a.aCles && !a.cles.empty()) qFatal("keys without a key list");
        for (long long cle : a.cles) {
            const BibliothequeIPhoto::Photo p = b->photo(cle);
            if (!p.trouvee && (!p.titre.isEmpty() || !p.chemin.isEmpty())) qFatal("a missing picture with a name");
        }
    }
    return 0;
}
