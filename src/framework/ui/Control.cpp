#include "framework/ui/Control.h"

#include "framework/ui/Accessible.h"
#include "framework/ui/Gesture.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/ShowsHeld.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QHash>
#include <QRegion>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace fw {

namespace {

// The widget of one page of a container: it covers its host from the corner (the host is the content widget or
// another page widget, both at the window's corner), as large as any window, and draws nothing. It takes no
// clicks: its mask is the union of its shown children, so that a press beside them goes to what lies beneath
// (the window's background, a control under the container), as on a page without a widget of its own.
class PageWidget : public QWidget {
public:
    PageWidget()
    {
        setAttribute(Qt::WA_NoSystemBackground);
        // A move its children let through goes on to the content, as it went before they had this parent.
        setMouseTracking(true);
        setGeometry(0, 0, 32000, 32000);
        applyMask();
    }

    bool isClipped() const { return !clip_.isNull(); }

    // Cut to `clip` (its own coordinates; null: not cut), a page scrolled inside its container.
    void setClip(const QRect& clip)
    {
        if (clip == clip_)
            return;
        clip_ = clip;
        childrenChanged();
    }

    // A child was shown, hidden, moved, added or removed: the mask follows at once where it is seen, else when the
    // page widget shows (hit tests and paints only ever read it then).
    void childrenChanged()
    {
        if (isVisible() && !showing_)
            applyMask();
        else
            maskStale_ = true;
    }

    void setVisible(bool visible) override
    {
        // The children's pending moves as it shows make one mask, set at its Show event.
        showing_ = visible;
        QWidget::setVisible(visible);
        showing_ = false;
        if (maskStale_ && isVisible())
            applyMask();
    }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ChildAdded:
            if (QObject* o = static_cast<QChildEvent*>(e)->child(); o->isWidgetType())
                o->installEventFilter(this);
            childrenChanged();
            break;
        case QEvent::ChildRemoved:
            childrenChanged();
            break;
        case QEvent::Show:
            // Sent once the children have shown and before the toolkit looks for the widget under the pointer.
            if (maskStale_)
                applyMask();
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (static_cast<QWidget*>(o)->parentWidget() == this)
                childrenChanged();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void applyMask()
    {
        maskStale_ = false;
        QRegion m;
        for (QObject* o : children()) {
            if (!o->isWidgetType())
                continue;
            auto* w = static_cast<QWidget*>(o);
            if (w->isHidden() || w->isWindow())
                continue;
            if (auto* page = dynamic_cast<PageWidget*>(w))
                m += page->mask().translated(page->pos());
            else
                m += w->geometry();
        }
        if (!clip_.isNull())
            m &= clip_;
        // An empty mask is no mask at all (the whole widget): a point outside it keeps every press passing.
        if (m.isEmpty())
            m = QRegion(-1, -1, 1, 1);
        if (m == mask())
            return;
        // Set as on a hidden widget: on a shown one the toolkit repaints all of the host outside the new mask,
        // nearly the whole window for a page, where the children's own show, hide and move have repainted what
        // changed already.
        const bool shown = testAttribute(Qt::WA_WState_Visible);
        setAttribute(Qt::WA_WState_Visible, false);
        setMask(m);
        setAttribute(Qt::WA_WState_Visible, shown);
        if (auto* outer = dynamic_cast<PageWidget*>(parentWidget()))
            outer->childrenChanged();
    }

    bool maskStale_ = false;
    bool showing_ = false;
    QRect clip_;

public:
    qint64 highestKey = -1;  // of the controls' widgets placed in it
};

// The widget's property naming the control it is the widget of.
constexpr const char* proprieteControle = "fw_control";

quint64 nextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

}  // namespace

class ControlEventFilter : public QObject {
public:
    explicit ControlEventFilter(Control* c) : control_(c) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != control_->widget_)
            return false;
        return control_->filterEvent(event);
    }

    // The widget adopted in a window on screen and not shown yet (see setWidget).
    bool showPending = false;
    // Shows it as the control's state says, if not done yet.
    void showNow()
    {
        if (std::exchange(showPending, false) && control_->widget_)
            control_->widget_->setVisible(control_->shownInHost());
    }

private:
    Control* control_;
};

namespace {

// The holds of shows open (ShowsHeld), and the controls whose widget's showing they hold (by their filters,
// which go with them).
int holdDepth = 0;
std::vector<QPointer<ControlEventFilter>>& held()
{
    static std::vector<QPointer<ControlEventFilter>> filters;
    return filters;
}

}  // namespace

Control::Control(fw::Window& window, const QString& name, int index)
    : window_(&window), name_(name), index_(index)
{
    accessibility::install();
    Gesture::watch();
    window.registerControl(this);
    rememberAnchorReference();
}

Control::~Control()
{
    Gesture::forget(*this);
    // Children keep their place but no longer follow a container that is gone; those on its pages leave the
    // pages' widgets, shown or hidden as they were.
    for (Control* c : children_) {
        c->parent_ = nullptr;
        QWidget* w = c->widget_.data();
        const bool shown = w && window_ && w->isVisibleTo(window_->content());
        c->rehost();
        if (w)
            w->setVisible(shown);
        if (c->holdsPages_)
            c->updatePages();
    }
    for (QPointer<QWidget>& page : pages_)
        delete page.data();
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
    if (QWidget* ancien = widget_.data()) {
        // The widget replaced may be handling an event now (a field made again by a key it takes), which the
        // toolkit goes on reading once the handler returns: hidden and no longer this control's at once, it goes
        // once that event is over.
        ancien->removeEventFilter(filter_.get());
        ancien->setProperty(proprieteControle, QVariant());
        ancien->hide();
        ancien->deleteLater();
    }
    widget_ = w;
    if (!w)
        return;
    // The order of adoption is the stacking order, as when every widget was the content's own.
    serial_ = nextSerial();
    if (!filter_)
        filter_ = std::make_unique<ControlEventFilter>(this);
    // Known as this control's before it enters the window, where a reader may ask for it at once.
    w->setObjectName(name_);
    w->setProperty(proprieteControle, QVariant::fromValue(static_cast<void*>(this)));
    if (QWidget* host = hostWidget())
        placeInHost(w, host, stackingKey(), true);
    accessibility::adopt(w);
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
    // Made in a window on screen while shows are held (ShowsHeld.h) and in no container yet: shown once it is put
    // in one, else once the hold ends.
    filter_->showPending = holdDepth > 0 && !parent_ && w->parentWidget() && w->parentWidget()->isVisible();
    if (filter_->showPending)
        held().emplace_back(filter_.get());
    updateShownState();
}

ShowsHeld::ShowsHeld()
{
    ++holdDepth;
}

ShowsHeld::~ShowsHeld()
{
    if (--holdDepth > 0)
        return;
    // In the order they were made, as they would have shown.
    const std::vector<QPointer<ControlEventFilter>> filters = std::exchange(held(), {});
    for (const QPointer<ControlEventFilter>& f : filters)
        if (f)
            f->showNow();
}

bool Control::widgetEvent(QEvent*)
{
    return false;
}

bool Control::filterEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (const std::optional<AccessibleRange> r = accessibleRange()) {
            if (accessibleValueTold_ && *accessibleValueTold_ != r->value && QAccessible::isActive()) {
                QAccessibleValueChangeEvent e(widget_, r->value);
                QAccessible::updateAccessibility(&e);
            }
            accessibleValueTold_ = r->value;
        }
        // A name that follows the control's face is told as the face is painted anew.
        if (accessibleNameNow_) {
            const QString n = accessibleName();
            if (!accessibleNameTold_.isNull() && n != accessibleNameTold_ && QAccessible::isActive()) {
                QAccessibleEvent e(widget_, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&e);
            }
            accessibleNameTold_ = n;
        }
        // So is a switch's face, as the text it reads.
        if (accessibleValueNow_) {
            const QString face = accessibleValueNow_();
            if (!accessibleFaceTold_.isNull() && face != accessibleFaceTold_ && QAccessible::isActive()) {
                QAccessibleTextUpdateEvent e(widget_, 0, accessibleFaceTold_, face);
                QAccessible::updateAccessibility(&e);
            }
            accessibleFaceTold_ = face.isNull() ? QStringLiteral("") : face;
        }
        // A drawn list's rows are where its paint puts them: told once the paint is over.
        if (accessibleRole() == AccessibleRole::List && QAccessible::isActive())
            QMetaObject::invokeMethod(
                widget_,
                [w = QPointer<QWidget>(widget_)] {
                    if (Control* c = fromWidget(w)) c->tellShownRows();
                },
                Qt::QueuedConnection);
        break;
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

bool Control::shownInHost() const
{
    if (!visible_)
        return false;
    int page = panelIndex_;
    for (const Control* p = parent_; p; page = p->panelIndex_, p = p->parent_) {
        if (p->holdsPages_ && page >= 0)
            return true;
        if (!p->visible_ || !p->isPageShown(page))
            return false;
    }
    return true;
}

qint64 Control::stackingKey(int page) const
{
    return qint64(serial_) * 4096 + 1 + std::clamp(page, -1, 4094);
}

QWidget* Control::hostWidget()
{
    int page = panelIndex_;
    for (Control* p = parent_; p; page = p->panelIndex_, p = p->parent_)
        if (p->holdsPages_ && page >= 0)
            return p->pageWidget(page);
    return window_ ? window_->content() : nullptr;
}

namespace {

// `w` put under `above`, its sibling. The toolkit repaints, in their parent, what a restacked widget covers, even
// one not shown; a page's widget covers its whole host: one not shown yet is stacked covering nothing.
void stackUnderQuietly(QWidget* w, QWidget* above)
{
    if (w->isVisible()) {
        w->stackUnder(above);
        return;
    }
    const QRect place = w->geometry();
    w->setGeometry(QRect(place.topLeft(), QSize(0, 0)));
    w->stackUnder(above);
    w->setGeometry(place);
}

}  // namespace

QWidget* Control::pageWidget(int page)
{
    if (page >= int(pages_.size()))
        pages_.resize(size_t(page) + 1);
    QPointer<QWidget>& w = pages_[size_t(page)];
    if (!w) {
        QWidget* host = hostWidget();
        if (!host)
            return nullptr;
        w = new PageWidget();
        w->setObjectName(name_ + QStringLiteral("#") + QString::number(page));
        if (widget_ && widget_->parentWidget() == host) {
            // Right over the container's own widget and the pages made before.
            w->setParent(host);
            const QObjectList& kids = host->children();
            for (qsizetype i = kids.indexOf(widget_.data()) + 1; i < kids.size(); ++i) {
                QObject* o = kids[i];
                if (o == w.data() || !o->isWidgetType() ||
                    std::any_of(pages_.begin(), pages_.end(), [o](const QPointer<QWidget>& p) { return p == o; }))
                    continue;
                stackUnderQuietly(w, static_cast<QWidget*>(o));
                break;
            }
        } else {
            placeInHost(w, host, stackingKey(page), false);
        }
        w->setVisible(shownInHost() && isPageShown(page));
    }
    return w;
}

void Control::placeInHost(QWidget* w, QWidget* host, qint64 key, bool adopted)
{
    if (w->parentWidget() == host)
        return;
    w->setParent(host);  // on top of the host's children
    auto* page = dynamic_cast<PageWidget*>(host);
    const qint64 highest = page ? std::exchange(page->highestKey, std::max(page->highestKey, key)) : -1;
    // A widget adopted now is the newest of all, and controls are mostly placed on a page in the order they came:
    // on top is their place.
    if (adopted || (page && key > highest))
        return;
    // The others go under the first widget of the host that came after them (a control's, or a page's: right over
    // its container).
    QHash<const QObject*, qint64> keys;
    for (int i = 0; window_ && i < window_->ControlCount(); ++i) {
        const Control* c = window_->Control(i);
        if (c->widget_ && c->widget_->parentWidget() == host)
            keys.insert(c->widget_.data(), c->stackingKey());
        for (size_t n = 0; n < c->pages_.size(); ++n)
            if (c->pages_[n] && c->pages_[n]->parentWidget() == host)
                keys.insert(c->pages_[n].data(), c->stackingKey(int(n)));
    }
    for (QObject* o : host->children()) {
        const auto k = keys.constFind(o);
        if (o != w && k != keys.constEnd() && *k > key) {
            stackUnderQuietly(w, static_cast<QWidget*>(o));
            return;
        }
    }
}

void Control::rehost()
{
    if (widget_)
        if (QWidget* host = hostWidget())
            placeInHost(widget_, host, stackingKey(), false);
    for (size_t i = 0; i < pages_.size(); ++i)
        if (QWidget* page = pages_[i])
            if (QWidget* host = hostWidget())
                placeInHost(page, host, stackingKey(int(i)), false);
    for (Control* c : children_)
        c->rehost();
}

void Control::setHoldsPages()
{
    holdsPages_ = true;
}

void Control::updatePages()
{
    const bool shown = shownInHost();
    // The page left hides before the page shown shows, so that no moment has both.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < pages_.size(); ++i) {
            QWidget* page = pages_[i];
            const bool v = shown && isPageShown(int(i));
            if (page && v == (pass == 1))
                page->setVisible(v);
        }
}

void Control::insertPageWidget(int page)
{
    if (page < int(pages_.size()))
        pages_.insert(pages_.begin() + std::max(0, page), QPointer<QWidget>());
}

void Control::removePageWidget(int page)
{
    if (page < 0 || page >= int(pages_.size()))
        return;
    delete pages_[size_t(page)].data();
    pages_.erase(pages_.begin() + page);
}

bool isScrolledPage(const QWidget* w)
{
    const auto* page = dynamic_cast<const PageWidget*>(w);
    return page && page->isClipped();
}

QWidget* Control::scrollPage(int page, int offset, const QRect& clip)
{
    if (page < 0 || page >= int(pages_.size()))
        return nullptr;
    auto* w = dynamic_cast<PageWidget*>(pages_[size_t(page)].data());
    if (!w)
        return nullptr;
    w->setClip(clip.isEmpty() ? QRect() : clip.translated(0, offset));
    w->move(0, -offset);
    return w;
}

void Control::updateShownState()
{
    if (widget_) {
        widget_->setVisible(shownInHost() && !filter_->showPending);
        widget_->setEnabled(isEffectivelyEnabled());
    }
    if (holdsPages_)
        updatePages();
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

Control* Control::fromWidget(const QWidget* w)
{
    if (!w)
        return nullptr;
    auto* c = static_cast<Control*>(w->property(proprieteControle).value<void*>());
    return c && c->widget_ == w ? c : nullptr;
}

QString Control::accessiblePartName(const QWidget*) const
{
    return {};
}

void Control::accessibleClick()
{
    QWidget* w = widget_;
    if (!w || !isEffectivelyEnabled() || !w->isVisible()) return;
    if (QWidget* modale = QApplication::activeModalWidget(); modale && modale != w->window()) return;
    const QPointer<QWidget> garde(w);
    const QPointF milieu = QRectF(w->rect()).center();
    const QPointF ecran = w->mapToGlobal(milieu);
    QMouseEvent appui(QEvent::MouseButtonPress, milieu, ecran, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &appui);
    // The press may have taken the control away (a window closed by it).
    if (!garde) return;
    QMouseEvent relache(QEvent::MouseButtonRelease, milieu, ecran, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(garde, &relache);
}

void Control::setAccessibleRole(AccessibleRole role, std::function<bool()> on)
{
    accessibleRole_ = role;
    accessibleOn_ = std::move(on);
}

void Control::tellShownRows()
{
    // Only a reader hears it: without one, a paint of a long list walks none of its rows.
    if (!QAccessible::isActive()) return;
    const int choisie = accessibleChosenRow(), soulignee = accessibleOutlinedRow();
    int premiere = -1;
    const QRect cadre = widget_ ? widget_->rect() : QRect();
    for (int k = 0, n = accessibleRowCount(); k < n && premiere < 0; ++k)
        if (cadre.intersects(accessibleRowRect(k))) premiere = k;
    const bool defilee = accessibleFirstTold_ != -2 && premiere != accessibleFirstTold_;
    const bool choix = accessibleChosenTold_ != -2 && choisie != accessibleChosenTold_;
    const bool contour = accessibleOutlinedTold_ != -2 && soulignee != accessibleOutlinedTold_;
    accessibleChosenTold_ = choisie;
    accessibleOutlinedTold_ = soulignee;
    accessibleFirstTold_ = premiere;
    if (defilee || choix || contour) fw::accessibility::tellRows(widget_, defilee, choix, contour);
}

int Control::accessibleRowCount() const
{
    return accessibleRows_.count ? accessibleRows_.count() : 0;
}

QString Control::accessibleRowText(int row) const
{
    return accessibleRows_.text ? accessibleRows_.text(row) : QString();
}

int Control::accessibleChosenRow() const
{
    return accessibleRows_.chosen ? accessibleRows_.chosen() : -1;
}

int Control::accessibleOutlinedRow() const
{
    return accessibleRows_.outlined ? accessibleRows_.outlined() : accessibleChosenRow();
}

QRect Control::accessibleRowRect(int row) const
{
    return accessibleRows_.place ? accessibleRows_.place(row) : QRect();
}

void Control::setAccessibleRows(AccessibleRows rows)
{
    accessibleRows_ = std::move(rows);
    if (accessibleRole_ == AccessibleRole::Widget) accessibleRole_ = AccessibleRole::List;
}

Control::AccessibleRole Control::accessibleRole() const
{
    return accessibleRole_ != AccessibleRole::Widget ? accessibleRole_ : ownAccessibleRole();
}

std::optional<bool> Control::accessibleOn() const
{
    if (accessibleOn_)
        return accessibleOn_();
    return ownAccessibleOn();
}

QString Control::accessibleName() const
{
    if (accessibleNameNow_)
        if (QString n = accessibleNameNow_(); !n.isEmpty()) return n;
    if (!accessibleName_.isEmpty())
        return accessibleName_;
    if (QString n = ownAccessibleName(); !n.isEmpty())
        return n;
    // A container is named by its own caption only: a label beside it names what lies inside it or next to it.
    if (window_ && !dynamic_cast<const StaticText*>(this) && children_.empty()) {
        // The label beside: the nearest shown on the left whose row meets the control's, else the nearest just
        // above, over the control's left part.
        const QRect r = bounds();
        const fw::Control* gauche = nullptr;
        const fw::Control* dessus = nullptr;
        const fw::Control* droite = nullptr;
        const fw::Control* gaucheAutre = nullptr;  // a caption of another kind: after a label on the left
        const fw::Control* sous = nullptr;  // a label the control lies wholly over (a clear area taking its clicks)
        int dGauche = 0, dDessus = 0, dDroite = 0, dGaucheAutre = 0;
        for (int i = 0; i < window_->ControlCount(); ++i) {
            const fw::Control* l = window_->Control(i);
            if (l == this || !l->isShown() || l->ownAccessibleName().trimmed().isEmpty())
                continue;
            // A label names what lies in its own container (a label beside a panel names nothing inside it), and
            // a read-out names nothing.
            if (l->parent_ != parent_)
                continue;
            if (const auto* t = dynamic_cast<const StaticText*>(l); t && t->namingText().trimmed().isEmpty())
                continue;
            // A caption of another kind (a check box's, a button's) labels only what follows it in its row (the
            // slider a box turns on, the value a button sets), where no label lies on its left.
            const bool texte = dynamic_cast<const StaticText*>(l);
            const QRect b = l->bounds();
            if (b.contains(r)) {
                if (texte)
                    sous = l;
                continue;
            }
            const bool memeLigne = b.top() < r.bottom() && b.bottom() > r.top() &&
                                   std::abs(b.center().y() - r.center().y()) <= std::max(r.height(), b.height()) / 2;
            if (!texte && !(memeLigne && b.right() <= r.left() + 4 && r.left() - b.right() <= 24))
                continue;
            if (memeLigne && b.right() <= r.left() + 4 && !texte) {
                const int d = r.left() - b.right();
                if (!gaucheAutre || d < dGaucheAutre)
                    gaucheAutre = l, dGaucheAutre = d;
            } else if (memeLigne && b.right() <= r.left() + 4) {
                const int d = r.left() - b.right();
                if (!gauche || d < dGauche)
                    gauche = l, dGauche = d;
            } else if (memeLigne && b.left() >= r.right() - 4 && b.left() - r.right() <= 24) {
                const int d = b.left() - r.right();
                if (!droite || d < dDroite)
                    droite = l, dDroite = d;
            } else if (b.bottom() <= r.top() + 4 && r.top() - b.bottom() <= 24 && b.left() < r.left() + r.width() / 2 &&
                       b.right() > r.left()) {
                const int d = r.top() - b.bottom();
                if (!dessus || d < dDessus)
                    dessus = l, dDessus = d;
            }
        }
        // A picture button's caption lies on its right, beside its picture: a label on its left belongs to what
        // lies beyond.
        if (droite && pictureButton())
            gauche = gaucheAutre = nullptr;
        if (const fw::Control* l = sous ? sous : gauche ? gauche : gaucheAutre ? gaucheAutre : dessus ? dessus : droite) {
            const auto* texte = dynamic_cast<const StaticText*>(l);
            QString t = (texte ? texte->namingText() : l->ownAccessibleName()).simplified();
            while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')) || t.endsWith(QChar(0xA0)))
                t.chop(1);
            if (!t.isEmpty()) {
                if (l == gauche)
                    if (const QString colonne = columnHeader(*l); !colonne.isEmpty())
                        return t + QStringLiteral(" : ") + colonne;
                return t;
            }
        }
    }
    if (!helpTag_.isEmpty())
        return helpTag_;
    // Alone in a titled frame (a preview, a list): the frame's title.
    for (const Control* p = parent_; p; p = p->parent_)
        if (const auto* g = dynamic_cast<const GroupBox*>(p); g && !g->Caption().isEmpty())
            return g->Caption();
    return fallbackAccessibleName();
}

QString Control::columnHeader(const Control& rowLabel) const
{
    const QRect r = bounds(), rangee = rowLabel.bounds();
    std::vector<const Control*> voisins;
    if (parent_) {
        voisins.assign(parent_->children_.begin(), parent_->children_.end());
    } else if (window_) {
        for (int i = 0; i < window_->ControlCount(); ++i)
            if (!window_->Control(i)->parent_) voisins.push_back(window_->Control(i));
    }
    // The labels shown among them, read once: a reader asks for every name of a window at each walk.
    struct Libelle {
        const StaticText* texte;
        QRect b;
    };
    std::vector<Libelle> libelles;
    for (const Control* c : voisins)
        if (const auto* t = dynamic_cast<const StaticText*>(c); t && t->isShown() && !t->namingText().trimmed().isEmpty())
            libelles.push_back({t, t->bounds()});
    // The header over the middle of `b`: the nearest label above that spans it.
    const auto entete = [&](const QRect& b) -> const Libelle* {
        const Libelle* e = nullptr;
        for (const Libelle& l : libelles) {
            if (l.b.bottom() >= b.top() || l.b.left() > b.center().x() || l.b.right() < b.center().x()) continue;
            if (!e || l.b.bottom() > e->b.bottom()) e = &l;
        }
        return e;
    };
    const Libelle* mien = entete(r);
    // A column's header stands right of the rows' labels.
    if (!mien || mien->b.right() <= rangee.right()) return {};
    // A row of the grid holds its label alone (controls each with a label of their own make no grid row).
    for (const Libelle& l : libelles)
        if (l.texte != &rowLabel && l.b.top() < r.bottom() && l.b.bottom() > r.top() &&
            std::abs(l.b.center().y() - r.center().y()) <= std::max(r.height(), l.b.height()) / 2)
            return {};
    // Column headers stand in one row: the other labels of the header's row, over other columns.
    const QRect m = mien->b;
    std::vector<const Libelle*> autres;
    for (const Libelle& l : libelles)
        if (&l != mien && l.b.top() < m.bottom() && l.b.bottom() > m.top()) autres.push_back(&l);
    if (autres.empty()) return {};
    // A grid: a control of the same kind heads under another of them (a row may hold a single box).
    for (const Control* c : voisins) {
        if (c == this || typeid(*c) != typeid(*this) || !c->isShown()) continue;
        const QRect b = c->bounds();
        if (b.top() <= m.bottom()) continue;
        const auto sousUnAutre = [&](const Libelle* l) { return l->b.left() <= b.center().x() && l->b.right() >= b.center().x(); };
        if (std::none_of(autres.begin(), autres.end(), sousUnAutre)) continue;
        if (const Libelle* sien = entete(b); sien && sien != mien && std::find(autres.begin(), autres.end(), sien) != autres.end()) {
            QString t = mien->texte->namingText().simplified();
            while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' '))) t.chop(1);
            return t;
        }
    }
    return {};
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
    rehost();
    if (filter_)
        filter_->showPending = false;
    updateShownState();
}

void Control::setPanelIndex(int panelIndex)
{
    panelIndex_ = panelIndex;
    rehost();
    if (filter_)
        filter_->showPending = false;
    updateShownState();
}

void Control::SetFocus()
{
    if (filter_)
        filter_->showNow();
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
