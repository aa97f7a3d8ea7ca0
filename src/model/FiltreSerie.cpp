#include "model/FiltreSerie.h"

#include "framework/core/Text.h"

namespace filtreSerie {

bool Filtre::inclut(const QString& id) const
{
    if (tout) return true;
    for (const QString& i : ids)
        if (fw::textEquals(i, id)) return true;
    return false;
}

Filtre lire(const QString& texte)
{
    Filtre f;
    f.tout = fw::textEquals(texte, QLatin1String(kTout));
    // The empty text lists nothing (splitting it would give one empty item).
    if (!f.tout && !texte.isEmpty()) f.ids = texte.split(QLatin1Char(','));
    return f;
}

QString ecrire(const QStringList& ids) { return ids.join(QLatin1Char(',')); }

}  // namespace filtreSerie
