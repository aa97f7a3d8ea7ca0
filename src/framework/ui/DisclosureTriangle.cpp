/*
 * Wraps a QToolButton whose arrow shows an open or closed state. A click, Push and code calls all
 * end in setValue, which stores the value, redraws the arrow, tells assistive tools and then runs
 * Action.
 */
#include "framework/ui/DisclosureTriangle.h"

#include "framework/ui/ControlSignals.h"

#include <QAccessible>
#include <QToolButton>

namespace fw {

DisclosureTriangle::DisclosureTriangle(fw::Window& window, const QString& name, int index)
    : Control(window, name, index)
{
    auto* b = new QToolButton();
    b->setAutoRaise(true);
    QObject::connect(b, &QToolButton::clicked, [this] { setValue(!value_); });
    setWidget(b);
    apply();
}

QToolButton* DisclosureTriangle::button() const
{
    return static_cast<QToolButton*>(widget());
}

void DisclosureTriangle::setValue(bool v)
{
    // Setting the value it already has does nothing, so Action does not fire.
    if (v == value_) return;
    value_ = v;
    apply();
    if (QAccessible::isActive()) {
        // The flags mark which states changed, not their new values, so both are set either way.
        QAccessible::State flips;
        flips.expanded = flips.collapsed = true;
        QAccessibleStateChangeEvent e(button(), flips);
        QAccessible::updateAccessibility(&e);
    }
    if (Action) Action();
}

void DisclosureTriangle::setFacing(int f)
{
    facing_ = f == 1 ? 1 : 0;
    apply();
}

void DisclosureTriangle::apply()
{
    button()->setArrowType(value_ ? Qt::DownArrow : facing_ == 1 ? Qt::LeftArrow : Qt::RightArrow);
}

void DisclosureTriangle::Push()
{
    if (!isEffectivelyEnabled()) return;
    button()->click();
}

DisclosureTriangle::~DisclosureTriangle()
{
    silenceWidget(widget());
}

}  // namespace fw
