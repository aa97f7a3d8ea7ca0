/*
 * Checks a proposed project name, reporting the first reason for refusal, and shortens package
 * names.
 */
#include "model/NomProjet.h"

namespace NomProjet {

Refus verifier(const QString& nom)
{
    if (nom.isEmpty()) return Refus::Vide;
    for (QChar c : nom)
        if (c == QLatin1Char('\'') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return Refus::Caractere;
    if (nom == QLatin1String(".") || nom == QLatin1String("..")) return Refus::Reserve;
    return Refus::Aucun;
}

QString nomCourt(const QString& nomPackage)
{
    const qsizetype point = nomPackage.indexOf(QLatin1Char('.'));
    // "a.b.c" gives "a"; a name without a dot comes back whole.
    return point < 0 ? nomPackage : nomPackage.left(point);
}

}  // namespace NomProjet
