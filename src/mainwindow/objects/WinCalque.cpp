#include "mainwindow/objects/WinCalque.h"


WinCalque::WinCalque() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(360, 420);

}
