/*
 * Carries out native window services on the QWidget behind the framework window, by flags, opacity
 * and geometry. The property setters store the assigned value first and act afterwards, so a
 * getter returns the request even when the call ends in an error status. Changing flags makes Qt
 * hide a shown window, so the methods that do it note the visibility beforehand and show the
 * window again. Screen updates are counted, and the title-bar hints are saved while the bar is
 * hidden, so those calls work in pairs.
 */
#include "framework/ui/WindowStyles.h"

#include <QApplication>
#include <QWidget>

namespace fw {

void OSXWindow::AlternateTitle(const QString& title)
{
    widget()->setWindowIconText(title);
    LastErrorCode = kNoErr;
}

Window* OSXWindow::GetWindowParent()
{
    if (Frame() != FrameDrawer && Frame() != FrameSheet) return nullptr;
    QWidget* parent = widget()->parentWidget();
    if (!parent) {
        if (Frame() == FrameSheet) LastErrorCode = kWindowWrongState;
        return nullptr;
    }
    // The parent widget may be nested inside a window, so it is its top-level widget,
    // parent->window(), that is matched against the framework's windows.
    if (Frame() == FrameSheet) LastErrorCode = kNoErr;
    for (Window* w : Window::windows())
        if (w != this && w->widget() == parent->window()) return w;
    return nullptr;
}

void OSXWindow::ShowDrawer(OSXWindow& drawer, int edge)
{
    if (&drawer == this) {
        LastErrorCode = kParamErr;
        return;
    }
    // The edge values are single bits but are not combined here: 3 (top and left together) is
    // refused with kParamErr.
    const int e = edge == FacingDefault ? FacingRight : edge;
    if (e != FacingTop && e != FacingLeft && e != FacingBottom && e != FacingRight) {
        LastErrorCode = kParamErr;
        return;
    }
    // Outside this window's frame on that edge; top and bottom drawers take the window's width, side ones
    // its height.
    const QRect f = widget()->frameGeometry();
    // Placed while hidden, so that the new bounds hold whatever the window system does with shown windows.
    drawer.widget()->hide();
    // QRect::bottom() and right() name the last pixel inside, hence the + 1: a frame at y 100 with
    // height 50 has bottom() 149, and the drawer starts at 150. The top and left cases subtract
    // the drawer's own size instead.
    switch (e) {
    case FacingTop: drawer.setBounds(Left(), f.top() - drawer.Height(), Width(), drawer.Height()); break;
    case FacingBottom: drawer.setBounds(Left(), f.bottom() + 1, Width(), drawer.Height()); break;
    case FacingLeft: drawer.setBounds(f.left() - drawer.Width(), Top(), drawer.Width(), Height()); break;
    default: drawer.setBounds(f.right() + 1, Top(), drawer.Width(), Height()); break;
    }
    drawer.widget()->show();
    LastErrorCode = kNoErr;
}

void OSXWindow::DisableScreenUpdates()
{
    // Calls nest: only the step from 0 to 1 turns painting off, so two disables need two enables
    // before the window paints again.
    if (updatesSuspended_++ == 0) widget()->setUpdatesEnabled(false);
    LastErrorCode = kNoErr;
}

void OSXWindow::EnableScreenUpdates()
{
    // Balanced with DisableScreenUpdates; an extra call changes nothing.
    if (updatesSuspended_ > 0 && --updatesSuspended_ == 0) widget()->setUpdatesEnabled(true);
    LastErrorCode = kNoErr;
}

void OSXWindow::InvalidateShadow()
{
    widget()->update();
    LastErrorCode = kNoErr;
}

void OSXWindow::ReshapeCustomWindow()
{
    widget()->update();
    LastErrorCode = kNoErr;
}

void OSXWindow::setTransparency(float v)
{
    mTransparency = v;
    // Written as a negated range so that NaN, which fails both comparisons, is refused along with
    // 1.5 or -0.1. The opacity on screen then stays as it was.
    if (!(v >= 0.0f && v <= 1.0f)) {
        LastErrorCode = kParamErr;
        return;
    }
    widget()->setWindowOpacity(v);  // no effect without a compositor
    LastErrorCode = kNoErr;
}

void OSXWindow::changerDrapeau(Qt::WindowType flag, bool on)
{
    QWidget* w = widget();
    // Nothing to change means no flag call, which spares a shown window from being hidden and
    // shown again.
    if (w->windowFlags().testFlag(flag) == on) {
        LastErrorCode = kNoErr;
        return;
    }
    const bool visible = w->isVisible();
    w->setWindowFlag(flag, on);  // hides a shown window
    if (visible) w->show();
    LastErrorCode = kNoErr;
}

void OSXWindow::setHideTitleBar(bool v)
{
    mHasTitleBar = v;
    QWidget* w = widget();
    const Qt::WindowFlags f = w->windowFlags();
    // The real flag decides, not the stored property. Returning here also protects titreAvant_:
    // hiding twice would otherwise save the already stripped hints over the real ones.
    if (f.testFlag(Qt::FramelessWindowHint) == v) {
        LastErrorCode = kNoErr;
        return;
    }
    // Qt drops the frameless hint while title-bar hints remain: take them off, and give them back on return.
    constexpr Qt::WindowFlags titre = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowCloseButtonHint;
    Qt::WindowFlags n;
    if (v) {
        titreAvant_ = f & titre;
        n = (f & ~titre) | Qt::FramelessWindowHint;
    } else {
        // Gives back exactly the hints taken off by the last hide. If none was done, titreAvant_
        // is empty and no title-bar hint is added.
        n = (f & ~Qt::FramelessWindowHint) | titreAvant_;
    }
    const bool visible = w->isVisible();
    w->setWindowFlags(n);
    if (visible) w->show();
    LastErrorCode = kNoErr;
}

void OSXWindow::setIsMetalWindow(bool v)
{
    mIsMetalWindow = v;
    LastErrorCode = kUnimplemented;
}

void OSXWindow::setIsUnified(bool v)
{
    misUnified = v;
    LastErrorCode = kUnimplemented;
}

void OSXWindow::setHasShadow(bool v)
{
    mHasShadow = v;
    // The Qt flag means "no shadow", so the value is inverted: true clears the flag.
    // changerDrapeau sets LastErrorCode.
    changerDrapeau(Qt::NoDropShadowWindowHint, !v);
}

void OSXWindow::setIncludeInWindowMenu(bool v)
{
    mIncludeInWindowMenu = v;
    LastErrorCode = kNoErr;
}

}  // namespace fw
