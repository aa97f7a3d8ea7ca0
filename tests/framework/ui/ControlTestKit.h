#pragma once
// Helpers for the control tests: a plain host window, mouse events sent the way Qt delivers them, and keys handed
// to the control's top-level window as the window system hands them.

#include "framework/ui/Window.h"

#include "QtPrinters.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>


namespace uitest {

// A shown window to place controls on.
class UiControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<fw::Window>();
        window->setSize(600, 400);
        window->Show();
    }
    void TearDown() override { window.reset(); }

    std::unique_ptr<fw::Window> window;
};

// Press and release of the left button at (x, y) of the widget.
inline void click(QWidget* w, QPoint p)
{
    const QPointF local(p);
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// The box of a check box or radio button (which is what takes the click when there is no caption).
inline void clickIndicator(QWidget* w)
{
    click(w, QPoint(7, w->height() / 2));
}

inline void doubleClick(QWidget* w, QPoint p)
{
    click(w, p);
    const QPointF local(p);
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

inline void clickCentre(QWidget* w)
{
    click(w, w->rect().center());
}

// A key pressed and let go on the keyboard, handed to `w`'s top-level window: the control holding the keyboard
// takes it (a click or a Tab gives it to `w` first).
inline void key(QWidget* w, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    orvtest::frapper(w, qtKey, text, mods);
}

inline void type(QWidget* w, const QString& text)
{
    for (QChar c : text) key(w, c.toUpper().unicode(), QString(c));
}

// The paints a widget it is installed on receives.
struct Peintures : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

// `tours` turns of the event loop, one after the other: what a change schedules (a repaint) comes in them.
inline void quelquesTours(int tours)
{
    int faits = 0;
    std::function<void()> tour = [&] {
        if (++faits < tours) QTimer::singleShot(0, tour);
    };
    QTimer::singleShot(0, tour);
    ASSERT_TRUE(orvtest::runUntil([&] { return faits >= tours; }));
}

}  // namespace uitest
