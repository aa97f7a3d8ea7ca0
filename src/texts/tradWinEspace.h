#pragma once
// Texts of the motion-path window WinEspace.

#include <QString>

namespace tradWinEspace {

QString Tesp1();
QString Tesp2();
QString Tesp3();
QString Tesp4();
QString Tesp5();
QString Tesp6();

}  // namespace tradWinEspace
