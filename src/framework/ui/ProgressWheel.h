#pragma once
// A spinning wheel shown while something runs: it turns while it can be seen (Visible, on a shown window);
// its timer stops otherwise.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

class QTimer;

namespace fw {

class ProgressWheel : public Control {
public:
    ProgressWheel(fw::Window& window, const QString& name, int index = -1);
    ~ProgressWheel() override;

    bool isSpinning() const;
    int step() const { return step_; }  // the spoke drawn brightest, 0..11

    void paint(class QPainter& p);

protected:
    void shownStateChanged() override;
    bool widgetEvent(QEvent* event) override;

private:
    QTimer* timer_ = nullptr;
    int step_ = 0;
};

}  // namespace fw
