#pragma once
// A pair of small arrows, up over down. Up and Down fire on each press, and repeat while held; with the keyboard
// (a stop of Tab), the Up and Down keys are its arrows.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <functional>

class QFocusFrame;
class QToolButton;

namespace fw {

class UpDownArrows : public Control {
public:
    UpDownArrows(fw::Window& window, const QString& name, int index = -1);
    ~UpDownArrows() override;

    std::function<void()> Up;
    std::function<void()> Down;

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // Its arrows are named by what they do, after the control (the field's label beside them).
    QString accessiblePartName(const QWidget* part) const override;

protected:
    void geometryChanged() override;
    bool widgetEvent(QEvent* event) override;

private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QPointer<QFocusFrame> ring_;
};

}  // namespace fw
