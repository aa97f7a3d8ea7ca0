#pragma once
// A disclosure triangle: pointing right (Facing 0) or left (1) when closed, down when open (Value true).
// A click flips Value; Action fires whenever Value changes, by a click or by code. A reader hears it as an
// expandable button, told when it opens or closes.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <functional>

class QToolButton;

namespace fw {

class DisclosureTriangle : public Control {
public:
    DisclosureTriangle(fw::Window& window, const QString& name, int index = -1);
    ~DisclosureTriangle() override;

    bool Value() const { return value_; }
    void setValue(bool v);
    int Facing() const { return facing_; }
    void setFacing(int f);

    void Push();

    std::function<void()> Action;

    QToolButton* button() const;

protected:
    std::optional<bool> accessibleExpanded() const override { return value_; }

private:
    void apply();
    bool value_ = false;
    int facing_ = 0;
};

}  // namespace fw
