#pragma once
// A separator line: horizontal when wider than high, vertical otherwise.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

class QFrame;

namespace fw {

class Separator : public Control {
public:
    Separator(fw::Window& window, const QString& name, int index = -1);

    bool isVertical() const;
    QFrame* frame() const;

    // A line between groups of controls: a reader meets the controls, not the line.
    bool accessibleOrnament() const override { return true; }

protected:
    void geometryChanged() override;
};

}  // namespace fw
