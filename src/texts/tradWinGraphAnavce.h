#pragma once
// Texts of the two-axis chart options dialog WinGraphAvance (the module keeps its historic spelling).

#include <QString>

namespace tradWinGraphAnavce {

QString Tg1();
QString Tg2();

}  // namespace tradWinGraphAnavce
