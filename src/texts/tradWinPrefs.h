#pragma once
// Texts of the preferences dialog WinPrefs.
// Only the texts other areas need so far; the rest of the module joins this table later.

#include <QString>

namespace tradWinPrefs {

QString Tp2();
QString Tp4();
QString Tp5();
QString Tp7();
QString Tp8();
QString Tp13();
QString Tp14();
QString Tp16();
QString Tp20();
QString Tp22();
QString Tp23();
QString Tp24();
QString Tp27();
QString Tp28();
QString Tp32();
QString Tp33();
QString Tp35();
QString Tp36();
QString Tp37();
QString Tp39();
QString Tp53();

}  // namespace tradWinPrefs
