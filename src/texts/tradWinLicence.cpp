/*
 * Supplies the French wording for choosing, showing and switching off a Creative Commons licence
 * on a project, with the web address of each contract. The addresses and the summaries of rights
 * are rows of the same table as the labels, so they are reached by key in the same way and
 * moduleTable() hands them out together.
 */
#include "texts/tradWinLicence.h"

#include "texts/TextTable.h"

namespace tradWinLicence {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinLicence;

// Turl and Tu numbers don't run in step. Turl2 is by-sa, whose summary is Tu3; Turl3 is by-nd,
// with Tu5; Turl4 is by-nc, with Tu2; Turl5 is by-nc-sa, with Tu4. Only 1 and 6 agree. Each Tu
// text holds two lines parted by a carriage return, so splitting on a line feed would give one
// piece. The %1 in the two Tlec texts is a QString::arg place marker and must survive any
// rewording.
constexpr texts::Text kTexts[] = {
    {"Tl1", u"Licence Creative Commons"},
    {"Tl2", u"Vous devez avoir une licence d'utilisation et de distribution de l'ensemble des documents contenus dans le projet pour pouvoir distribuer votre projet sous licence Creative Commons."},
    {"Tl3", u"Autorisez-vous les utilisations commerciales de votre création ? "},
    {"Tl4", u"Autorisez-vous les modifications de votre création ?"},
    {"Tl7", u"Oui, à la condition que les créations dérivées soient partagées selon les mêmes conditions que la création initiale"},
    {"Tl8", u"Juridiction de votre contrat : France"},
    {"Tl9", u"Ce fichier est mise à disposition sous un contrat Creative Commons."},
    {"Tl16", u"J'accepte la licence"},
    {"Tl17", u"Ouvrir le fichier"},
    {"Tl19", u"Ne pas activer"},
    {"Tl20", u"Voir le manuel pour les modalités de cette licence."},
    {"Tl21", u"Activer/désactiver la licence"},
    {"Tl22", u"Voir le contrat sur Internet"},
    {"Tl23", u"Désactiver la licence"},
    {"Tl28", u"Licence"},
    {"Turl1", u"https://creativecommons.org/licenses/by/2.0/fr/"},
    {"Turl2", u"https://creativecommons.org/licenses/by-sa/2.0/fr/"},
    {"Turl3", u"https://creativecommons.org/licenses/by-nd/2.0/fr/"},
    {"Turl4", u"https://creativecommons.org/licenses/by-nc/2.0/fr/"},
    {"Turl5", u"https://creativecommons.org/licenses/by-nc-sa/2.0/fr/"},
    {"Turl6", u"https://creativecommons.org/licenses/by-nc-nd/2.0/fr/"},
    {"Tu1", u"- utilisation commerciale autorisée\r- modifications autorisées"},
    {"Tu2", u"- pas d'utilisation commerciale autorisée\r- modifications autorisées"},
    {"Tu3", u"- utilisation commerciale autorisée\r- modifications autorisées si distribuées avec la même licence"},
    {"Tu4", u"- pas d'utilisation commerciale autorisée\r- modifications autorisées si distribuées avec la même licence"},
    {"Tu5", u"- utilisation commerciale autorisée\r- pas de modifications autorisées"},
    {"Tu6", u"- pas d'utilisation commerciale autorisée\r- pas de modifications autorisées"},
    {"TlecCommerciales", u"Utilisations commerciales : %1"},
    {"TlecModifications", u"Modifications : %1"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinLicence", kTexts};
    return table;
}

ORV_TEXT(Tl1)
ORV_TEXT(Tl2)
ORV_TEXT(Tl3)
ORV_TEXT(Tl4)
ORV_TEXT(Tl7)
ORV_TEXT(Tl8)
ORV_TEXT(Tl9)
ORV_TEXT(Tl16)
ORV_TEXT(Tl17)
ORV_TEXT(Tl19)
ORV_TEXT(Tl20)
ORV_TEXT(Tl21)
ORV_TEXT(Tl22)
ORV_TEXT(Tl23)
ORV_TEXT(Tl28)
ORV_TEXT(Turl1)
ORV_TEXT(Turl2)
ORV_TEXT(Turl3)
ORV_TEXT(Turl4)
ORV_TEXT(Turl5)
ORV_TEXT(Turl6)
ORV_TEXT(Tu1)
ORV_TEXT(Tu2)
ORV_TEXT(Tu3)
ORV_TEXT(Tu4)
ORV_TEXT(Tu5)
ORV_TEXT(Tu6)
ORV_TEXT(TlecCommerciales)
ORV_TEXT(TlecModifications)

}  // namespace tradWinLicence
