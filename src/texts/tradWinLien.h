#pragma once
// Texts of the missing linked-file window WinLien and its file dialog.

#include <QString>

namespace tradWinLien {

QString T4();
QString T1();
QString T2();
QString T3();

}  // namespace tradWinLien
