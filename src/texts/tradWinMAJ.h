#pragma once
// Texts of the update window WinMAJ.

#include <QString>

namespace tradWinMAJ {

QString Tmaj1();
QString Tmaj2();
QString Tmaj3();

}  // namespace tradWinMAJ
