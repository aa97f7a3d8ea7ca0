#pragma once
// Texts of the start window WinOpen: its pages, progress steps, file dialogs and messages; also the
// quit item of the menu bar and the quit button of the project licence window.

#include <QString>

namespace tradWinOpen {

QString TnouveauProjet();
QString TouvrirProjet();
QString Tquitter();
QString TcreationNouveau();
QString Tchoisissez();
QString Tcreation();
QString Touverture();
QString TchoixFichier();
// Said over the chooser of « Ouvrir un projet » when the folder chosen holds no project.
QString TpasUnProjet();
QString TchoixSon();
QString TcreationSon();
QString Tson1();
QString Tson2();
QString Tson4();
QString Tcopy();
QString Tlogiciel();
QString Tcrea1();
QString Tcrea2();
QString Tcrea3();
QString Tcrea4();
QString Tcrea5();
QString Tcrea6();
QString Touv1();
QString Touv2();
QString Touv6();
QString Touv7();
QString Touv9();
QString Titunes();
QString Tlire();
QString Tml21();
QString Tml22();
QString TitunesImport();
QString Tv1();
QString Tv4();
QString Tv5();
QString Tv6();
QString Tv7();
QString Tv9();
QString Tv10();
QString Tv12();
QString TnouveauVideo();
// What the sound page's two « Choisir » buttons do, for a screen reader.
QString TlecChoisirImport();
QString TlecChoisirLien();
QString TchoixVideo();
QString Tson7();
QString TalertDuree();
QString TalertNom();
QString TsonaCalcul();
QString TnouveauProjet2();
QString TlecProjetsRecents();

}  // namespace tradWinOpen
