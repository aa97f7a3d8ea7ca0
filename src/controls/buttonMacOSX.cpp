/*
 * Paints a push-button bevel with the Qt style of the control's own widget, after turning the
 * enabled state and `pressed` into style flags.
 */
#include "controls/buttonMacOSX.h"

#include "framework/graphics/Graphics.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

buttonMacOSX::buttonMacOSX(fw::Window& window, const QString& name, int index)
    : fw::Canvas(window, name, index)
{
    fw::Canvas::Paint = [this](fw::Graphics& g) { bm_Paint(g); };
}

buttonMacOSX::~buttonMacOSX() = default;

int buttonMacOSX::themeState() const
{
    // Disabled wins over pressed.
    if (!isEffectivelyEnabled())
        return 0;
    return pressed ? 2 : 1;
}

void buttonMacOSX::bm_Paint(fw::Graphics& g)
{
    // The 6 is the 2-pixel margin plus the 4-pixel one: a control 30 wide gets a bevel 24 wide,
    // and one of 6 or less draws nothing.
    const int w = Width() - 6, h = Height() - 6;
    if (w <= 0 || h <= 0)
        return;
    QStyleOptionButton opt;
    opt.rect = QRect(2, 2, w, h);
    switch (themeState()) {
    case 0: opt.state = QStyle::State_None; break;
    case 2: opt.state = QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_On; break;
    default: opt.state = QStyle::State_Enabled | QStyle::State_Raised; break;
    }
    QWidget* wd = widget();
    QStyle* style = wd ? wd->style() : nullptr;
    if (!style)
        return;
    if (wd)
        opt.palette = wd->palette();
    QPainter& p = g.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    style->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, wd);
    p.restore();
    // The style drew straight on the painter, so g is told about it.
    g.stateChanged();
}
