#include "framework/ui/PushButton.h"

#include "framework/ui/ControlSignals.h"

#include "framework/ui/Window.h"

#include <QPushButton>
#include <QWidget>

namespace fw {

PushButton::PushButton(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new QPushButton();
    b->setAutoDefault(false);
    // A click gives a button no keyboard focus (Tab does): the window's keys stay where they were.
    b->setFocusPolicy(Qt::TabFocus);
    QObject::connect(b, &QPushButton::clicked, [this] {
        if (Action) Action();
    });
    setWidget(b);
}

PushButton::~PushButton()
{
    silenceWidget(widget());
}

QPushButton* PushButton::button() const
{
    return static_cast<QPushButton*>(widget());
}

QString PushButton::Caption() const
{
    return button()->text();
}

void PushButton::setCaption(const QString& caption)
{
    button()->setText(caption);
}

void PushButton::setDefault(bool v)
{
    default_ = v;
    button()->setDefault(v);
}

void PushButton::setCancel(bool v)
{
    cancel_ = v;
}

void PushButton::Push()
{
    if (!isShown() || !isEffectivelyEnabled()) return;
    button()->click();
}

}  // namespace fw
