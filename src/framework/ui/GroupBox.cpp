/*
 * Keeps a group box's caption solely in the Qt widget's title, without a copy.
 */
#include "framework/ui/GroupBox.h"

#include <QGroupBox>

namespace fw {

GroupBox::GroupBox(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    setWidget(new QGroupBox());
}

QGroupBox* GroupBox::box() const
{
    // Unchecked cast: relies on the constructor having set a QGroupBox.
    return static_cast<QGroupBox*>(widget());
}

QString GroupBox::Caption() const
{
    return box()->title();
}

void GroupBox::setCaption(const QString& caption)
{
    box()->setTitle(caption);
}

}  // namespace fw
