#pragma once
// Texts of the set-theory display options dialog WinFctAvance.

#include <QString>

namespace tradWinFctAvance {

QString tfa1();
QString tfa2();
QString tfa4();
QString tfa6();
QString tfa7();
QString tfa8();
QString tfa9();

}  // namespace tradWinFctAvance
