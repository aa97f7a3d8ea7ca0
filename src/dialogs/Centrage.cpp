#include "dialogs/Centrage.h"

#include "stores/EcranPrincipal.h"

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

QPoint placementAuPointeur(const QRect& ecran, const QSize& fenetre, const QPoint& souris, int dx)
{
    const int bas = ecran.y() + ecran.height(), droite = ecran.x() + ecran.width();
    const int top = souris.y() + fenetre.height() > bas ? bas - fenetre.height() : souris.y();
    const int left = souris.x() + fenetre.width() + dx > droite ? droite - fenetre.width() : souris.x() + dx;
    return {left, top};
}

void placerAuPointeur(fw::Window& w, int dx)
{
    const QPoint souris(fw::System::MouseX(), fw::System::MouseY());
    const QScreen* s = QGuiApplication::screenAt(souris);
    if (!s) s = QGuiApplication::primaryScreen();
    const QRect ecran = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const QPoint p = placementAuPointeur(ecran, QSize(w.Width(), w.Height()), souris, dx);
    w.setTop(p.y());
    w.setLeft(p.x());
}

void centrerSurEcranPrincipal(fw::Window& w)
{
    const QSize ecran = StartupHooks::tailleEcranPrincipal();
    if (ecran.isEmpty()) return;
    w.setLeft((ecran.width() - w.Width()) / 2);
    w.setTop((ecran.height() - w.Height()) / 2);
}
