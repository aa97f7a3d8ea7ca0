#include "framework/ui/CloseKeys.h"

#include "framework/ui/Window.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace fw {

void closeOnKeys(Window& w)
{
    QWidget* frame = w.widget();
    for (const QKeySequence& k : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
                                  QKeySequence(Qt::ALT | Qt::Key_F4)}) {
        auto* s = new QShortcut(k, frame);
        s->setContext(Qt::WindowShortcut);
        // A close is once per press: a held key's repeats close nothing more (the window under it).
        s->setAutoRepeat(false);
        // Closed once the key's event is over: the window may be deleted by its close.
        QObject::connect(s, &QShortcut::activated, frame, [frame] {
            QTimer::singleShot(0, frame, [frame] {
                if (Window* win = Window::fromWidget(frame); win && !win->isClosed()) win->Close();
            });
        });
    }
}

}  // namespace fw
