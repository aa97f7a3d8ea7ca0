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
// What the path's "+" and "-" do, for a reader.
QString TlecAjouterPosition();
QString TlecSupprimerPosition();
QString TlecVueEspace();

}  // namespace tradWinEspace
