#pragma once
// Texts of texts shared by several windows, messages, and the default names of new objects.

#include <QString>

namespace tradGeneral {

QString Terreur();
QString Tmodifier();
QString Tchoisir();
QString Tannuler();
QString Tnom();
QString Tenregistrer();
QString Tsupprimer();
QString TsansNom();
QString TentrezTexte();
QString Tfermer();
QString Teffacer();
QString Timporter();
QString Tsuiv();
QString Tbog1();
QString Tbog2();
QString Tbog3();
QString Tbog4();
QString Tcopie1();
QString Tcopie2();
QString Tcopie();
QString Tavert1();
QString Tattente();
QString Tcontinuer();
QString Tdonnees();
QString Tdebug();
// The caption the database browser's run button takes while a command runs.
QString Tarreter();
QString Toui();
QString Tnon();
QString Tapropos();
QString Tdiapo2();
QString Tbulle();
QString Tdessin();
QString Tliaison();
QString Tligne();
QString Tmarqueur();
QString Tmasque();
QString Toval();
QString Tpolygone();
QString Trectangle();
QString Ttexte();
QString Tcopyright();
QString Tfeed1();
QString Tfeed2();
QString Tajouter();
QString Tbezier();
QString TlecDonneesTable();

}  // namespace tradGeneral
