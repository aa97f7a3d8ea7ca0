#pragma once
// Texts of the sonogram settings dialog WinSona and the start window's sonogram page.

#include <QString>

namespace tradWinSona {

QString Ts1();
QString Ts2();
QString Ts4();
QString Ts5();
QString Ts6();
QString Ts7();

}  // namespace tradWinSona
