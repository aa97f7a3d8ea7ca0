#pragma once
// Texts of the main window WinGen: labels, popups, read-out prefixes, navigation list, scenario, sonogram prompts.

#include <QString>

namespace tradWinGen {

QString Tsuivre();
QString TmodifierCalque();
QString Tpopup1();
QString Tpopup2();
QString Tpopup3();
QString Tscenario();
QString Tdiapositive();
QString Tguide();
QString Trecherche();
QString Trefresh();
QString Tboucle();
QString Tmarqueur();
QString Tannotation();
QString Tcurseur();
QString Tplan();
QString Tafficher();
QString Tinformations();
QString Trech3();
QString Trech4();
QString Trech5();
QString Trech6();
QString Trech7();
QString TselDebut();
QString TselFin();
QString Thaut();
QString Tmilieu();
QString Tgraphique();
QString Tcalcul2();
QString Tsonna1();
QString Tsonna2();
QString Tsonna3();
QString Tpage();
QString Taff1();
QString Taff2();
QString Taff3();
QString Taff5();
QString Taff6();
QString Tfonction();

}  // namespace tradWinGen
