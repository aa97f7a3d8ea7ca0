#pragma once
// Texts of the analysis charts: the charts page of the inspector, popup rows, legend entries, printout
// titles. Popups store positions, so the order of each popup's rows is part of the stored data.

#include <QString>

namespace tradWinAnalyse {

QString Tg56();
QString Tg2();
QString Tg3();
QString Tg4();
QString Tg63();
QString Tg6();
QString Tg7();
QString Tg21();
QString Tg22();
QString Tg23();
QString Tg24();
QString Tg25();
QString Tg26();
QString Tg27();
QString Tg28();
QString Tg29();
QString Tg30();
QString Tg31();
QString Tg32();
QString Tg33();
QString Tg34();
QString Tg35();
QString Tg36();
QString Tg37();
QString Tg38();
QString Tg39();
QString Tg40();
QString Tg41();
QString Tg42();
QString Tg43();
QString Tg44();
QString Tg45();
QString Tg46();
QString Tg47();
QString Tg48();
QString Tg49();
QString Tg50();
QString Tg51();
QString Tg52();
QString Tg53();
QString Tg54();
QString Tg58();
QString Tg60();
QString Tg15();
QString Tg61();
QString Tg59();
QString Tg62();
QString Tg12();
QString Tg13();
QString Tg14();
QString Tg57();
QString Tg55();
QString Tg5();

}  // namespace tradWinAnalyse
