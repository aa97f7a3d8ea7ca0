#include "framework/ui/UpDownArrows.h"

#include "framework/ui/ControlSignals.h"

#include <QCoreApplication>
#include <QToolButton>
#include <QWidget>

namespace fw {

UpDownArrows::UpDownArrows(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* w = new QWidget();
    up_ = new QToolButton(w);
    down_ = new QToolButton(w);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    QObject::connect(up_, &QToolButton::clicked, [this] {
        if (Up) Up();
    });
    QObject::connect(down_, &QToolButton::clicked, [this] {
        if (Down) Down();
    });
    setWidget(w);
    geometryChanged();
}

QString UpDownArrows::accessiblePartName(const QWidget* part) const
{
    // The toolkit's own words for the two actions, in the interface's language.
    QString quoi;
    if (part == up_)
        quoi = QCoreApplication::translate("QAccessibleActionInterface", "Increase");
    else if (part == down_)
        quoi = QCoreApplication::translate("QAccessibleActionInterface", "Decrease");
    else
        return {};
    const QString n = accessibleName();
    return n.isEmpty() ? quoi : n + QStringLiteral(" : ") + quoi;
}

void UpDownArrows::geometryChanged()
{
    if (!up_) return;
    const int h = Height() / 2;
    up_->setGeometry(0, 0, Width(), h);
    down_->setGeometry(0, h, Width(), Height() - h);
}

UpDownArrows::~UpDownArrows()
{
    silenceWidget(widget());
}

}  // namespace fw
