#pragma once
// Texts of the floating hint panel WinInfo.

#include <QString>

namespace tradWinInfo {

QString Tcurseur3();
QString Tcurseur1();
QString Tcurseur4();
QString Tcurseur2();
QString Tpolygone1();
QString Tbezier();

}  // namespace tradWinInfo
