#include "framework/ui/RadioButton.h"

#include "framework/ui/ClickRoutedButton.h"
#include "framework/ui/ControlSignals.h"

#include "framework/ui/Window.h"

#include <QRadioButton>

namespace fw {

RadioButton::RadioButton(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new ClickRoutedButton<QRadioButton>();
    // Every control's widget shares the content widget as parent, so Qt's grouping would join them all.
    b->setAutoExclusive(false);
    // A click only ever turns a radio button on.
    b->clickedNext = [this] { setValue(true); };
    setWidget(b);
}

QRadioButton* RadioButton::button() const
{
    return static_cast<QRadioButton*>(widget());
}

QString RadioButton::Caption() const
{
    return button()->text();
}

void RadioButton::setCaption(const QString& caption)
{
    button()->setText(caption);
}

bool RadioButton::sameGroup(const RadioButton& other) const
{
    return other.Parent() == Parent() && (Parent() == nullptr || other.PanelIndex() == PanelIndex());
}

void RadioButton::setValue(bool v)
{
    if (v == value_) {
        apply();
        return;
    }
    value_ = v;
    apply();
    if (!v) return;
    if (fw::Window* w = Window()) {
        for (int i = 0; i < w->ControlCount(); ++i) {
            auto* r = dynamic_cast<RadioButton*>(w->Control(i));
            if (r && r != this && r->value_ && sameGroup(*r)) {
                r->value_ = false;
                r->apply();
            }
        }
    }
    if (Action) Action();
}

void RadioButton::apply()
{
    if (button()->isChecked() != value_) {
        const bool blocked = button()->blockSignals(true);
        button()->setChecked(value_);
        button()->blockSignals(blocked);
    }
}

void RadioButton::Push()
{
    if (!isEffectivelyEnabled()) return;
    button()->click();
}

RadioButton::~RadioButton()
{
    silenceWidget(widget());
}

}  // namespace fw
