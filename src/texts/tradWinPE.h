#pragma once
// Text of the full-screen window WinPE.

#include <QString>

namespace tradWinPE {

QString Tarret();

}  // namespace tradWinPE
