#pragma once
// Texts of three controls of the main window.

#include <QString>

namespace tradControles {

QString Tvolume();
QString Ttempo();
QString Thauteur();

}  // namespace tradControles
