#pragma once
// Texts of the main window's menus and menu commands.
// Only the texts other areas need so far; the rest of the module joins this table later.

#include <QString>

namespace tradMenuWinGen {

QString Tn13();
QString Tn14();

}  // namespace tradMenuWinGen
