#pragma once
// The program's version and the fixed texts that name it. Kept in step with project(... VERSION) in the top
// CMakeLists.txt, which is the release's number of record.

#include <QString>

namespace Version {

inline constexpr int kMajeure = 0;
inline constexpr int kMineure = 1;
inline constexpr int kCorrectif = 0;

// "0.1.0": each number in plain decimal.
inline QString texte()
{
    return QString::number(kMajeure) + QLatin1Char('.') + QString::number(kMineure) + QLatin1Char('.') +
           QString::number(kCorrectif);
}

inline const QString kNomProduit = QStringLiteral("Orvalune");
// The program's web page, shown and opened by the about box.
inline const QString kSiteWeb = QStringLiteral("https://orvalune.example.org");
// The about box's legal notice line.
inline const QString kMentionLegale = QString::fromUtf8("© 2008-2026 l'équipe Orvalune. Logiciel libre.");

}  // namespace Version
