#pragma once
// Texts of the splash window WinInit.

#include <QString>

namespace tradWinInit {

QString Tinit1();
QString Tinit3();

}  // namespace tradWinInit
