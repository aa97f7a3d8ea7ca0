#pragma once
// Texts of the project licence windows WinLicence and WinLicenceOuv, and the licence controls of WinGen.

#include <QString>

namespace tradWinLicence {

QString Tl1();
QString Tl2();
QString Tl3();
QString Tl4();
QString Tl7();
QString Tl8();
QString Tl9();
QString Tl16();
QString Tl17();
QString Tl19();
QString Tl20();
QString Tl21();
QString Tl22();
QString Tl23();
QString Tl28();
QString Turl1();
QString Turl2();
QString Turl3();
QString Turl4();
QString Turl5();
QString Turl6();
QString Tu1();
QString Tu2();
QString Tu3();
QString Tu4();
QString Tu5();
QString Tu6();
QString TlecCommerciales();
QString TlecModifications();

}  // namespace tradWinLicence
