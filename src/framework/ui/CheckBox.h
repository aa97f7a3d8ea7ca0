#pragma once
// A check box with the old three states: 0 unchecked, 1 checked, 2 indeterminate (shown as a dash). A click
// checks an unchecked or indeterminate box and unchecks a checked one. Action fires whenever the state
// changes, by a click or by code.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <QString>

#include <functional>

class QCheckBox;

namespace fw {

class CheckBox : public Control {
public:
    enum CheckedStates { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    CheckBox(fw::Window& window, const QString& name, int index = -1);
    ~CheckBox() override;

    QString Caption() const;
    void setCaption(const QString& caption);

    int State() const { return state_; }
    void setState(int state);  // out-of-range values are ignored
    bool Value() const { return state_ == Checked; }
    void setValue(bool v) { setState(v ? Checked : Unchecked); }

    // Clicks the box as the user would.
    void Push();

    std::function<void()> Action;

    QCheckBox* box() const;

protected:
    QString ownAccessibleName() const override { return Caption(); }

private:
    void apply();
    int state_ = Unchecked;
};

}  // namespace fw
