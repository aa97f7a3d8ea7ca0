#pragma once
// Texts of the duration-ratio window WinRapports.

#include <QString>

namespace tradWinRapport {

QString Tr1();
QString Tr2();
QString Tr4();

}  // namespace tradWinRapport
