#pragma once
// Texts of the library category window WinCateBiblio.

#include <QString>

namespace tradWinCateBiblio {

QString Ttitre();
QString Ttitre2();
QString Tnom();
QString Tsuppr();
QString Ttransfert();
QString Tsuppr2();
QString TlecDestination();

}  // namespace tradWinCateBiblio
