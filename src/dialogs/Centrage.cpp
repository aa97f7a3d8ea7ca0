#include "dialogs/Centrage.h"

#include "framework/ui/Window.h"

#include <QGuiApplication>
#include <QScreen>

void centrerSurEcran(fw::Window& w)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    w.setLeft(r.left() + (r.width() - w.Width()) / 2);
    w.setTop(r.top() + (r.height() - w.Height()) / 2);
}
