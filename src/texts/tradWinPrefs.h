#pragma once
// Texts of the preferences dialog WinPrefs and of the sonogram settings.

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
QString Tp41();
QString Tp42();
QString Tp43();
QString Tp44();
QString Tp46();
QString Tp47();
QString Tp48();
QString Tp49();
QString Tp50();
QString Tp51();
QString Tp54();
QString Tp55();
QString Tp56();
QString Tp58();

}  // namespace tradWinPrefs
