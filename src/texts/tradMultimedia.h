#pragma once
// Texts of the multimedia items: the add dialog, its error and an inspector check box.

#include <QString>

namespace tradMultimedia {

QString Tm1();
QString Tm2();
QString Tm3();
QString Tm4();

}  // namespace tradMultimedia
