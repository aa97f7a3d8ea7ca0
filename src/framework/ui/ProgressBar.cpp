#include "framework/ui/ProgressBar.h"

#include <QProgressBar>

#include <algorithm>

namespace fw {

ProgressBar::ProgressBar(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new QProgressBar();
    b->setTextVisible(false);
    setWidget(b);
    apply();
}

QProgressBar* ProgressBar::bar() const
{
    return static_cast<QProgressBar*>(widget());
}

void ProgressBar::setMaximum(int v)
{
    maximum_ = std::max(0, v);
    if (maximum_ > 0) value_ = std::clamp(value_, 0, maximum_);
    apply();
}

void ProgressBar::setValue(int v)
{
    value_ = maximum_ > 0 ? std::clamp(v, 0, maximum_) : v;
    apply();
}

void ProgressBar::apply()
{
    // Qt shows a busy bar when minimum and maximum are both 0.
    bar()->setRange(0, maximum_);
    if (maximum_ > 0) bar()->setValue(value_);
    else bar()->reset();
}

}  // namespace fw
