#pragma once
// Texts of menu bar and toolbar texts.

#include <QString>

namespace tradMenu {

QString Tnouveau();
QString Texporter();
QString Taffichage();
QString Tinterpolation();
QString Tbiblio();
QString TpleinEcran();
QString Tpreferences();
QString Timage();
QString Tanalyse();
QString TMenuStop();
QString TMenuPause();
QString TbiblioImage();
QString Tnav();
QString Tplan1();
QString Tplan3();
QString Timprimer();

}  // namespace tradMenu
