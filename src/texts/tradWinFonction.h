#pragma once
// Texts of the function palette WinAddFonction.
// Only the texts other areas need so far; the rest of the module joins this table later.

#include <QString>

namespace tradWinFonction {

QString Tf32();

}  // namespace tradWinFonction
