#pragma once
// Texts of the splash window WinInit.
// Only the texts other areas need so far; the rest of the module joins this table later.

#include <QString>

namespace tradWinInit {

QString Tinit1();
QString Tinit3();

}  // namespace tradWinInit
