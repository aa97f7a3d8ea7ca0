#include "dialogs/WinAttente.h"

#include "dialogs/Centrage.h"
#include "dialogs/FenetreFixe.h"
#include "texts/tradGeneral.h"

#include <algorithm>

WinAttente::WinAttente() : fw::Window(fw::FrameSheet)
{
    fenetreFixe(*this, 333, 98);
    // A sheet without a title: a reader says what it waits for.
    setAccessibleTitle([this] { return StaticText1.Text(); });
    StaticText1.setBounds(20, 26, 293, 20);
    StaticText1.setTextSize(11);
    StaticText1.setTextAlign(2);
    StaticText1.setText(tradGeneral::Tcopie());
    // Maximum 0: a busy bar, never a measure.
    ProgressBar1.setBounds(20, 58, 293, 20);
    ProgressBar1.setMaximum(0);
    ProgressBar1.setValue(0);
    PushButton1.setBounds(213, 92, 100, 22);
    PushButton1.setVisible(false);
    // In front of the window it waits for, in the middle of the screen rather than in a corner.
    centrerSurEcran(*this);
}

void WinAttente::avecArret(int etapes)
{
    setSize(333, 126);
    ProgressBar1.setMaximum(std::max(1, etapes));
    ProgressBar1.setValue(0);
    PushButton1.setVisible(true);
}
