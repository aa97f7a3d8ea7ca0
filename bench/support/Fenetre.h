#pragma once
// A press or a key as the window system hands it over: the event goes to the top-level window's own window at
// that window's coordinates, and the toolkit routes it there (to the control under the pointer, to the focused
// field for keys), so a benchmark enters by the handler the user's gesture reaches. Header only.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace bench {

// Left button at `local` (in `control`'s own coordinates), pressed then released, given to its top-level window.
inline void cliquerDansFenetre(QWidget* control, QPoint local)
{
    QWidget* haut = control->window();
    haut->winId();  // a native window, as every shown top-level has
    QWindow* fenetre = haut->windowHandle();
    const QPointF p(control->mapTo(haut, local)), g(haut->mapToGlobal(p.toPoint()));
    QMouseEvent appui(QEvent::MouseButtonPress, p, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fenetre, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, p, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fenetre, &relache);
}

// A key pressed and released on the top-level window of `w`, with its text.
inline void toucheDansFenetre(QWidget* w, Qt::Key cle, const QString& texte)
{
    QWidget* haut = w->window();
    haut->winId();
    QWindow* fenetre = haut->windowHandle();
    QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(fenetre, &appui);
    QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(fenetre, &relache);
}

}  // namespace bench
