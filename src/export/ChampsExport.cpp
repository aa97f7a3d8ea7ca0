#include "export/ChampsExport.h"

#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGen.h"
#include "texts/tradExporter.h"

#include <algorithm>

namespace exportation {

namespace {

// Two captions are the export's own and not translated.
QString cotes() { return QStringLiteral("Côtés"); }
QString interpolation() { return QStringLiteral("Interpolation"); }

using Texte = QString (*)();

// The data of an annotation, slides' (keys 10 to 36) and sonogram's (38 to 64) alike.
constexpr std::array<Texte, 27> kAnnotation{
    &tradWinExportData::Te6,  &tradWinExportData::Te2,  &tradInspecteur::Tnoms,       &tradInspecteur::Tcouleur,
    &tradWinExportData::Te5,  &tradWinExportData::Texp8, &tradInspecteur::Timage,     &tradInspecteur::Ttransparence,
    &tradWinExportData::Te18, &tradInspecteur::Tarrondi, &tradInspecteur::Trotation,  &tradInspecteur::Tpolice,
    &tradWinExportData::Te22, &tradWinExportData::Te23, &tradWinExportData::Te24,    &tradWinExportData::Te25,
    &tradInspecteur::Tfond,   &tradWinExportData::Te27, &tradWinExportData::Te28,    &tradWinExportData::Te29,
    &tradGeneral::Ttexte,     &tradInspecteur::Ttype,   &tradWinExportData::Te32,    &cotes,
    &tradWinGen::Tfonction,   &tradInspecteur::Torientation, &tradWinExportData::Te36,
};

Texte texte(int cle)
{
    switch (cle) {
    case 0: return &tradWinGen::Trech3;
    case 1: return &tradWinExportData::Te2;
    case 2: return &tradInspecteur::Tnoms;
    case 3: return &tradMenuWinGen::Tm1;
    case 4: return &tradWinExportData::Te12;
    case 5: return &tradWinExportData::Te14;
    case 6: return &tradInspecteur::TcommentaireS;
    case 7: return &tradMenu::Tplan3;
    case 8: return &tradWinExportData::Te2;
    case 9: return &tradExporter::TE43;
    case 37: return &tradExporter::TE42;
    case 65: return &tradWinGen::Trech4;
    case 66: return &tradWinExportData::Te2;
    case 67: return &tradWinExportData::Te5;
    case 68: return &tradInspecteur::TcouleurS;
    case 69: return &tradInspecteur::Tvisible;
    case 70: return &interpolation;
    case 71: return &tradInspecteur::Ttransparence;
    case 72: return &tradWinGen::Trech6;
    case 73: return &tradWinExportData::Te9;
    case 74: return &tradWinExportData::Te2;
    case 75: return &tradWinFonction::Tvaleur;
    case 76: return &tradWinExportData::Te11;
    case 77: return &tradWinGen::Trech3;
    case 78: return &tradWinGen::Tannotation;
    case 79: return &tradInspecteur::Tcouleur;
    default: break;
    }
    if (cle >= 10 && cle <= 36) return kAnnotation[std::size_t(cle - 10)];
    if (cle >= 38 && cle <= 64) return kAnnotation[std::size_t(cle - 38)];
    return nullptr;
}

}  // namespace

QString legende(int cle)
{
    const Texte t = texte(cle);
    return t ? t() : QString();
}

bool estSection(int cle) { return std::find(kSections.begin(), kSections.end(), cle) != kSections.end(); }

int sectionDe(int cle)
{
    if (cle < 0 || cle >= kNombreCles) return -1;
    int s = kSections.front();
    for (int k : kSections)
        if (k <= cle) s = k;
    return s;
}

int derniereCle(int section)
{
    const auto it = std::upper_bound(kSections.begin(), kSections.end(), section);
    return it == kSections.end() ? kNombreCles - 1 : *it - 1;
}

}  // namespace exportation
