#pragma once
// Texts of the layer window WinCalque.

#include <QString>

namespace tradCalque {

QString Tcalques();
QString Texplications();

}  // namespace tradCalque
