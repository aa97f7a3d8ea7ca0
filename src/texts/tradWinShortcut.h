#pragma once
// Texts of the shortcut reference window WinShortcut.

#include <QString>

namespace tradWinShortcut {

QString Ts1();
QString Ts3();
QString Ts4();
QString Ts5();
QString Ts6();
QString Ts7();
QString Ts8();
QString Ts9();
QString Ts11();
QString Ts12();

}  // namespace tradWinShortcut
