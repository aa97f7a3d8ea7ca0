#include "framework/ui/CheckBox.h"

#include "framework/ui/ClickRoutedButton.h"
#include "framework/ui/ControlSignals.h"

#include <QCheckBox>

namespace fw {

CheckBox::CheckBox(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new ClickRoutedButton<QCheckBox>();
    b->setTristate(true);
    // The state change of a click goes through the control, so that it keeps the old cycle.
    b->clickedNext = [this] { setState(state_ == Checked ? Unchecked : Checked); };
    setWidget(b);
}

QCheckBox* CheckBox::box() const
{
    return static_cast<QCheckBox*>(widget());
}

QString CheckBox::Caption() const
{
    return box()->text();
}

void CheckBox::setCaption(const QString& caption)
{
    box()->setText(caption);
}

void CheckBox::setState(int state)
{
    if (state < Unchecked || state > Indeterminate) return;
    if (state == state_) {
        apply();  // a click on a checked box must not leave Qt's idea of it behind
        return;
    }
    state_ = state;
    apply();
    if (Action) Action();
}

void CheckBox::apply()
{
    static const Qt::CheckState qt[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (box()->checkState() != qt[state_]) {
        const bool blocked = box()->blockSignals(true);
        box()->setCheckState(qt[state_]);
        box()->blockSignals(blocked);
    }
}

void CheckBox::Push()
{
    if (!isEffectivelyEnabled()) return;
    box()->click();
}

CheckBox::~CheckBox()
{
    silenceWidget(widget());
}

}  // namespace fw
