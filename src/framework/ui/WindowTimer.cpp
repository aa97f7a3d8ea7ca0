/*
 * Checks the window before each tick's Action; a null Window() lets the tick through, and an unset
 * Action does nothing.
 */
#include "framework/ui/WindowTimer.h"

#include "framework/ui/Window.h"

namespace fw {

WindowTimer::WindowTimer(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    timer_.Action = [this] {
        if (fw::Window* w = Window(); w && w->isClosed()) {
            timer_.setMode(0);
            return;
        }
        if (Action) Action();
    };
}

}  // namespace fw
