// The French texts of the six licences the acceptance window shows, fixed in the program (not translated):
// the licence's name, then its terms in plain words, with the way to the full legal code on the deed page;
// paragraphs apart by an empty line.

#include "dialogs/LicenceProjet.h"

#include <QStringList>

namespace licence {

QString texteLicence(int page)
{
    if (page < 0 || page > 5) return QString();
    static const char16_t* const noms[6] = {
        u"Paternité - 2.0",
        u"Paternité - Pas d'Utilisation Commerciale 2.0",
        u"Paternité - Partage Des Conditions Initiales A l'Identique 2.0",
        u"Paternité - Pas d'Utilisation Commerciale - Partage Des Conditions Initiales A l'Identique 2.0",
        u"Paternité - Pas de Modification 2.0",
        u"Paternité - Pas d'Utilisation Commerciale - Pas de Modification 2.0",
    };
    static const char16_t* const modifications[3] = {
        u"2. Modifications. Vous pouvez aussi modifier l'Œuvre, la traduire, l'adapter, l'arranger ou "
        u"l'incorporer à une œuvre dérivée, et reproduire, distribuer et communiquer au public l'œuvre qui en "
        u"résulte.",
        u"2. Modifications. Vous pouvez modifier l'Œuvre, la traduire, l'adapter, l'arranger ou l'incorporer à "
        u"une œuvre dérivée, à la condition que l'œuvre qui en résulte ne soit distribuée que selon un contrat "
        u"identique à celui-ci (Partage des Conditions Initiales à l'Identique).",
        u"2. Modifications. Vous ne pouvez pas modifier, transformer ni adapter l'Œuvre : seule l'Œuvre "
        u"intégrale et non modifiée peut être reproduite, distribuée et communiquée au public (Pas de "
        u"Modification).",
    };
    static const char16_t* const usages[2] = {
        u"3. Usage commercial. Les utilisations permises par ce contrat le sont à des fins commerciales comme "
        u"non commerciales.",
        u"3. Usage commercial. Vous ne pouvez pas utiliser l'Œuvre à des fins commerciales : aucune "
        u"utilisation ne doit viser principalement un avantage commercial ou une compensation financière "
        u"(Pas d'Utilisation Commerciale).",
    };
    const QStringList paragraphes{
        QStringLiteral("Creative Commons"),
        QString::fromUtf16(noms[page]),
        QStringLiteral("Contrat"),
        QStringLiteral("Le projet et les documents qu'il contient (l'« Œuvre ») sont mis à disposition selon les "
                       "termes du présent contrat Creative Commons, juridiction France. L'Œuvre est protégée par le "
                       "droit de la propriété littéraire et artistique ou toute autre loi applicable : toute "
                       "utilisation qui n'est pas autorisée par ce contrat ou par la loi est interdite. Exercer "
                       "sur l'Œuvre l'un des droits proposés ci-dessous vaut acceptation du contrat."),
        QStringLiteral("1. Droits accordés. Vous pouvez reproduire l'Œuvre, l'incorporer à une œuvre collective, "
                       "la distribuer et la communiquer au public, par tout moyen et sur tout support, dans le "
                       "monde entier et pour toute la durée des droits sur l'Œuvre."),
        QString::fromUtf16(modifications[page / 2]),
        QString::fromUtf16(usages[page % 2]),
        QStringLiteral("4. Paternité. À chaque utilisation ou distribution, vous devez citer le nom de l'auteur "
                       "de l'Œuvre de la manière qu'il a indiquée, le titre de l'Œuvre, et faire apparaître "
                       "clairement les conditions de ce contrat, par exemple par l'adresse de la page qui le "
                       "présente. Vous ne pouvez pas restreindre les droits que ce contrat accorde à d'autres."),
        QStringLiteral("5. Garantie et fin du contrat. L'Œuvre est mise à disposition en l'état, sans garantie "
                       "d'aucune sorte. Le contrat prend fin de plein droit si vous n'en respectez pas les "
                       "termes ; les personnes qui ont reçu de vous l'Œuvre en gardent les droits tant qu'elles "
                       "les respectent. Le contrat est régi par le droit français."),
        QStringLiteral("Le code juridique complet de ce contrat se trouve sur le site de Creative Commons : "
                       "« Voir le contrat sur Internet »."),
    };
    return paragraphes.join(QStringLiteral("\r\r"));
}

}  // namespace licence
