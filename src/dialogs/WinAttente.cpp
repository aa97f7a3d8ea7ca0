#include "dialogs/WinAttente.h"

#include "dialogs/Centrage.h"

WinAttente::WinAttente() : fw::Window(fw::FramePlainBox)
{
    setSize(333, 98);
    StaticText1.setBounds(20, 26, 293, 20);
    StaticText1.setTextAlign(1);
    centrerSurEcran(*this);
}
