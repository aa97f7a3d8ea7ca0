#pragma once
// Texts of the link choices of markers: open dialogs and the link button of the marker page.

#include <QString>

namespace tradWinMarqueur {

QString T1();
QString T2();
QString T3();
QString T4();
QString T5();
QString T6();
QString T7();

}  // namespace tradWinMarqueur
