#include "dialogs/WinInfo.h"

WinInfo::WinInfo()
{
    setBounds(40, 120, 260, 70);
    StaticText1.setBounds(10, hauteurEntete + 6, 240, 40);
    StaticText1.setMultiline(true);
}
