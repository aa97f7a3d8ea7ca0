/*
 * Declares the functions through which the program gets the wording of its main window, one
 * function without parameters for each text. Each returns a QString by value, so a caller holds
 * its own string and asks again when it needs the text anew. The namespace keeps short names such
 * as Tplan or Tpage apart from equal names in other text modules, so callers qualify the name or
 * import it.
 */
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
// The numbers are parts of names, not indexes: Taff3 is followed by Taff5, so they can't be
// counted through.
QString Taff1();
QString Taff2();
QString Taff3();
QString Taff5();
QString Taff6();
QString Tfonction();
// What a screen reader reads for the controls that show only a picture.
QString TlecVideo();
QString TlecBulle();
QString TlecMulti();
QString TlecFonctionTemps();
QString TlecDevant();
QString TlecDerriere();
QString TlecAlignHor();
QString TlecAlignVert();
// TlecAlignH below and TlecAlignHor above are two separate texts; one can't stand in for the
// other.
QString TlecAlignG();
QString TlecAlignD();
QString TlecAlignH();
QString TlecAlignB();
QString TlecPipette();
QString TlecPot();
QString TlecCouleur();
QString TlecGuideV();
QString TlecGuideH();
QString TlecVerrouMarqueurs();
QString TlecVerrouFonctions();
QString TlecVerrouAnnotations();
QString TlecVerrouCurseurs();
QString TlecVerrouDiapositives();
QString TlecZoomDiapo();
QString TlecZoomScenario();
QString TlecZoomNormal();
QString TlecSigne();
QString TlecCoteHaut();
QString TlecCoteDroit();
QString TlecCoteBas();
QString TlecCoteGauche();
QString TlecLiaisonCrochet();
QString TlecLiaisonArc();
QString TlecPositionNom();
QString TlecAffScenario();
QString TlecFlecheMilieu();
QString TlecDebutLecture();
QString TlecFinLecture();
QString TlecDebutPrecedente();
QString TlecFinSuivante();
QString TlecCorbeille();

}  // namespace tradWinGen
