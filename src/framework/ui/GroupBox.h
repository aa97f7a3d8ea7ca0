#pragma once
// A titled frame around other controls (place them inside with setParent).

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

class QGroupBox;

namespace fw {

class GroupBox : public Control {
public:
    GroupBox(fw::Window& window, const QString& name, int index = -1);

    QString Caption() const;
    void setCaption(const QString& caption);

    QGroupBox* box() const;
    // Without a title it is only a frame.
    bool accessibleOrnament() const override { return Caption().isEmpty(); }

protected:
    QString ownAccessibleName() const override { return Caption(); }

};

}  // namespace fw
