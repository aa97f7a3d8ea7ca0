#include "functions/WinAddFonction.h"

#include "dialogs/Centrage.h"
#include "mainwindow/WinGen.h"

WinAddFonction::WinAddFonction()
{
    setBounds(300, 200, 420, 330);
    menuFonction1.setBounds(10, hauteurEntete + 10, 150, 280);
    FWPushbutton2.setBounds(330, 295, 80, 22);
}

void WinAddFonction::position()
{
    placerAuPointeur(*this, 10);
    const int depart = WinGen::isOpen() ? WinGen::instance().fonctionDepart : 1;
    menuFonction1.choixMenu(depart);
}
