#include "dialogs/Centrage.h"

#include "framework/ui/Keyboard.h"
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

void placerAuPointeur(fw::Window& w, int dx)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const int largeur = s ? s->geometry().width() : 1024, hauteur = s ? s->geometry().height() : 768;
    const int mx = fw::System::MouseX(), my = fw::System::MouseY();
    w.setTop(my + w.Height() > hauteur ? hauteur - w.Height() : my);
    w.setLeft(mx + w.Width() + dx > largeur ? largeur - w.Width() : mx + dx);
}
