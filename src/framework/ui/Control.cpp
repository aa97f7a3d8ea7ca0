#include "framework/ui/Control.h"

#include "framework/ui/Window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace fw {

class ControlEventFilter : public QObject {
public:
    explicit ControlEventFilter(Control* c) : control_(c) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != control_->widget_)
            return false;
        return control_->filterEvent(event);
    }

private:
    Control* control_;
};

Control::Control(fw::Window& window, const QString& name, int index)
    : window_(&window), name_(name), index_(index)
{
    window.registerControl(this);
    rememberAnchorReference();
}

Control::~Control()
{
    // Children keep their place but no longer follow a container that is gone.
    for (Control* c : children_)
        c->parent_ = nullptr;
    if (parent_)
        std::erase(parent_->children_, this);
    if (window_)
        window_->unregisterControl(this);
    if (widget_) {
        widget_->removeEventFilter(filter_.get());
        delete widget_.data();
    }
}

QWidget* Control::widget() const
{
    return widget_.data();
}

void Control::detachFromWindow()
{
    window_ = nullptr;
}

void Control::setWidget(QWidget* w)
{
    if (widget_ == w)
        return;
    if (widget_) {
        widget_->removeEventFilter(filter_.get());
        delete widget_.data();
    }
    widget_ = w;
    if (!w)
        return;
    if (!filter_)
        filter_ = std::make_unique<ControlEventFilter>(this);
    if (window_ && w->parentWidget() != window_->content())
        w->setParent(window_->content());
    w->setObjectName(name_);
    w->installEventFilter(filter_.get());
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_Hover, true);
    if (!helpTag_.isEmpty())
        w->setToolTip(helpTag_);
    if (cursor_ && !cursor_->isStandardArrow())
        w->setCursor(cursor_->qcursor());
    if (acceptsAnyDrop())
        w->setAcceptDrops(true);
    applyGeometry();
    updateShownState();
}

bool Control::widgetEvent(QEvent*)
{
    return false;
}

bool Control::filterEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (GotFocus)
            GotFocus();
        break;
    case QEvent::FocusOut:
        if (LostFocus)
            LostFocus();
        break;
    case QEvent::Enter:
        if (MouseEnter)
            MouseEnter();
        break;
    case QEvent::Leave:
        if (MouseExit)
            MouseExit();
        break;
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->buttons() == Qt::NoButton && MouseMove) {
            QPoint p = me->position().toPoint();
            MouseMove(p.x(), p.y());
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        if (window_ && window_->DropsRefused()) {
            event->ignore();
            return true;
        }
        if (acceptsAnyDrop() && handleDragEvent(event))
            return true;
        break;
    default:
        break;
    }
    return widgetEvent(event);
}

void Control::rememberAnchorReference()
{
    anchorRect_ = rect_;
    if (window_) {
        anchorWinW_ = window_->Width();
        anchorWinH_ = window_->Height();
    }
}

void Control::applyGeometry()
{
    if (widget_)
        widget_->setGeometry(rect_.x(), rect_.y(), std::max(0, rect_.width()), std::max(0, rect_.height()));
    geometryChanged();
}

void Control::moveBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    rect_.translate(dx, dy);
    rememberAnchorReference();
    applyGeometry();
    for (Control* c : children_)
        c->moveBy(dx, dy);
}

void Control::setLeft(int v)
{
    moveBy(v - rect_.x(), 0);
}

void Control::setTop(int v)
{
    moveBy(0, v - rect_.y());
}

void Control::setWidth(int v)
{
    rect_.setWidth(std::max(0, v));
    rememberAnchorReference();
    applyGeometry();
}

void Control::setHeight(int v)
{
    rect_.setHeight(std::max(0, v));
    rememberAnchorReference();
    applyGeometry();
}

void Control::setBounds(int left, int top, int width, int height)
{
    moveBy(left - rect_.x(), top - rect_.y());
    rect_.setSize(QSize(std::max(0, width), std::max(0, height)));
    rememberAnchorReference();
    applyGeometry();
}

void Control::placeAtWindowSize(int left, int top, int width, int height, int windowWidth, int windowHeight)
{
    anchorRect_ = QRect(left, top, width, height);
    anchorWinW_ = windowWidth;
    anchorWinH_ = windowHeight;
    rect_ = QRect();
    applyAnchors(window_ ? window_->Width() : windowWidth, window_ ? window_->Height() : windowHeight);
}

void Control::applyAnchors(int winW, int winH)
{
    const int dw = winW - anchorWinW_;
    const int dh = winH - anchorWinH_;
    QRect r = anchorRect_;
    if (lockRight_) {
        if (lockLeft_)
            r.setWidth(std::max(0, anchorRect_.width() + dw));
        else
            r.moveLeft(anchorRect_.x() + dw);
    }
    if (lockBottom_) {
        if (lockTop_)
            r.setHeight(std::max(0, anchorRect_.height() + dh));
        else
            r.moveTop(anchorRect_.y() + dh);
    }
    if (r != rect_) {
        rect_ = r;
        applyGeometry();
    }
}

void Control::setVisible(bool v)
{
    if (visible_ == v)
        return;
    visible_ = v;
    updateShownState();
}

void Control::setEnabled(bool v)
{
    if (enabled_ == v)
        return;
    enabled_ = v;
    updateShownState();
}

bool Control::isShown() const
{
    if (!visible_)
        return false;
    if (!parent_)
        return true;
    return parent_->isShown() && parent_->isPageShown(panelIndex_);
}

bool Control::isEffectivelyEnabled() const
{
    if (!enabled_)
        return false;
    return !parent_ || parent_->isEffectivelyEnabled();
}

bool Control::isPageShown(int) const
{
    return true;
}

void Control::updateShownState()
{
    if (widget_) {
        widget_->setVisible(isShown());
        widget_->setEnabled(isEffectivelyEnabled());
    }
    shownStateChanged();
    for (Control* c : children_)
        c->updateShownState();
}

void Control::setHelpTag(const QString& t)
{
    helpTag_ = t;
    if (widget_)
        widget_->setToolTip(t);
}

void Control::setMouseCursor(std::shared_ptr<const fw::MouseCursor> c)
{
    if (c == cursor_) return;
    cursor_ = std::move(c);
    if (!widget_) return;
    if (cursor_ && !cursor_->isStandardArrow())
        widget_->setCursor(cursor_->qcursor());
    else
        widget_->unsetCursor();
}

void Control::setLockLeft(bool v)
{
    setLocks(v, lockTop_, lockRight_, lockBottom_);
}
void Control::setLockTop(bool v)
{
    setLocks(lockLeft_, v, lockRight_, lockBottom_);
}
void Control::setLockRight(bool v)
{
    setLocks(lockLeft_, lockTop_, v, lockBottom_);
}
void Control::setLockBottom(bool v)
{
    setLocks(lockLeft_, lockTop_, lockRight_, v);
}

void Control::setLocks(bool left, bool top, bool right, bool bottom)
{
    lockLeft_ = left;
    lockTop_ = top;
    lockRight_ = right;
    lockBottom_ = bottom;
    rememberAnchorReference();
}

void Control::setTabIndex(int v)
{
    tabIndex_ = v;
}

void Control::setParent(Control* container, int panelIndex)
{
    // A container may not end up inside itself.
    for (Control* p = container; p; p = p->parent_)
        if (p == this)
            return;
    if (parent_ != container) {
        if (parent_)
            std::erase(parent_->children_, this);
        parent_ = container;
        if (container)
            container->children_.push_back(this);
    }
    panelIndex_ = panelIndex;
    updateShownState();
}

void Control::setPanelIndex(int panelIndex)
{
    panelIndex_ = panelIndex;
    updateShownState();
}

void Control::SetFocus()
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    return widget_ && widget_->hasFocus();
}

void Control::Refresh()
{
    if (widget_)
        widget_->update();
}

void Control::runOpen()
{
    if (opened_)
        return;
    opened_ = true;
    if (Open)
        Open();
}

void Control::runClose()
{
    if (closed_)
        return;
    closed_ = true;
    if (Close)
        Close();
}

QWidget* Control::dropWidget() const
{
    return widget_.data();
}

void Control::dropAcceptanceChanged()
{
    if (widget_)
        widget_->setAcceptDrops(acceptsAnyDrop());
}

}  // namespace fw
