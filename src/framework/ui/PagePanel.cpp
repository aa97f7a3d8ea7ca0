#include "framework/ui/PagePanel.h"

#include "framework/ui/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace fw {

namespace {

// The wheel turned over a scrolled page, where no control of it took it, scrolls it (watched on the widget the
// panel lies in, which it reaches from the page and from the page's gaps alike).
class RouletteDePage : public QObject {
public:
    RouletteDePage(const PagePanel& panel, QPointer<QScrollBar>& bar) : panel_(panel), bar_(bar) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel || !bar_ || !bar_->isVisible() ||
            !panel_.bounds().contains(static_cast<QWheelEvent*>(e)->position().toPoint()))
            return false;
        QCoreApplication::sendEvent(bar_, e);
        return true;
    }

private:
    const PagePanel& panel_;
    QPointer<QScrollBar>& bar_;
};

}  // namespace

PagePanel::PagePanel(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* w = new QWidget();
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAttribute(Qt::WA_NoSystemBackground);
    setWidget(w);
    setHoldsPages();
}

void PagePanel::setPageCount(int n)
{
    count_ = std::max(0, n);
    if (count_ == 0) {
        show(-1);
    } else if (value_ < 0 || value_ >= count_) {
        show(value_ < 0 ? 0 : count_ - 1);
    }
}

void PagePanel::Append()
{
    setPageCount(count_ + 1);
}

void PagePanel::shiftPages(int from, int delta)
{
    fw::Window* w = Window();
    if (!w) return;
    for (int i = 0; i < w->ControlCount(); ++i) {
        fw::Control* c = w->Control(i);
        if (c->Parent() != this || c->PanelIndex() < from) continue;
        c->setPanelIndex(c->PanelIndex() + delta);
    }
}

void PagePanel::Insert(int page)
{
    page = std::clamp(page, 0, count_);
    insertPageWidget(page);  // later pages' controls keep their page's widget
    shiftPages(page, 1);
    ++count_;
    if (value_ < 0) show(0);
    else if (page <= value_) ++value_;
    updateShownState();
}

void PagePanel::Remove(int page)
{
    if (page < 0 || page >= count_) return;
    fw::Window* w = Window();
    if (w) {
        for (int i = 0; i < w->ControlCount(); ++i) {
            fw::Control* c = w->Control(i);
            // A page of its own that nothing shows.
            if (c->Parent() == this && c->PanelIndex() == page) c->setPanelIndex(-2);
        }
    }
    removePageWidget(page);
    shiftPages(page + 1, -1);
    --count_;
    if (page < value_) {
        --value_;
        updateShownState();
    } else if (page == value_) {
        value_ = -1;
        show(count_ > 0 ? std::min(page, count_ - 1) : -1);
        updateShownState();
    }
}

void PagePanel::setValue(int page)
{
    if (page < 0 || page >= count_) return;
    show(page);
}

void PagePanel::show(int page)
{
    if (page == value_) return;
    value_ = page;
    // The page left and the page shown hide and show as one widget each: the panel's hundreds of controls are not
    // gone through at each switch.
    updatePages();
    updateScroll();
    if (Change) Change();
}

void PagePanel::setScrollsCutPages(bool v)
{
    scrolls_ = v;
    updateScroll();
}

QScrollBar* PagePanel::scrollBar() const
{
    return bar_ && bar_->isVisibleTo(bar_->parentWidget()) ? bar_.data() : nullptr;
}

void PagePanel::geometryChanged()
{
    updateScroll();
}

void PagePanel::shownStateChanged()
{
    updateScroll();
}

int PagePanel::pageBottom() const
{
    int bas = Top();
    const fw::Window* w = Window();
    for (int i = 0; w && i < w->ControlCount(); ++i) {
        const fw::Control* c = w->Control(i);
        // On the page shown, through containers that are themselves there, each of them visible.
        bool ici = false;
        for (const fw::Control* k = c; k && k->Visible(); k = k->Parent())
            if (k->Parent() == this) {
                ici = k->PanelIndex() == value_;
                break;
            }
        if (ici)
            bas = std::max(bas, c->Top() + c->Height());
    }
    return bas;
}

void PagePanel::updateScroll()
{
    // The page scrolled before goes back to its place.
    if (scrolledPage_ >= 0 && scrolledPage_ != value_) {
        scrollPage(scrolledPage_, 0, {});
        scrolledPage_ = -1;
    }
    // A page whose lowest control is cut scrolls, to a small margin below it; one that fits has no bar.
    const int depasse = scrolls_ && value_ >= 0 && isShown() ? pageBottom() - (Top() + Height()) : 0;
    QWidget* host = widget() ? widget()->parentWidget() : nullptr;
    if (depasse <= 0 || !host) {
        if (bar_) bar_->hide();
        if (scrolledPage_ >= 0) scrollPage(scrolledPage_, 0, {});
        scrolledPage_ = -1;
        return;
    }
    if (!bar_ || bar_->parentWidget() != host) {
        delete bar_.data();
        bar_ = new QScrollBar(Qt::Vertical, host);
        bar_->setObjectName(Name() + QStringLiteral("#scroll"));
        QObject::connect(bar_.data(), &QScrollBar::valueChanged, bar_.data(), [this](int v) {
            if (scrolledPage_ >= 0) scrollPage(scrolledPage_, v, bande());
        });
        wheel_ = std::make_unique<RouletteDePage>(*this, bar_);
        host->installEventFilter(wheel_.get());
        // A control of the scrolled page that takes the keyboard (Tab, a click) is brought inside the panel.
        QObject::connect(qApp, &QApplication::focusChanged, bar_.data(), [this](QWidget*, QWidget* now) {
            if (now && bar_ && bar_->isVisible()) showInside(now);
        });
    }
    const int largeur = bar_->sizeHint().width();
    bar_->setGeometry(Left() + Width() - largeur, Top(), largeur, Height());
    bar_->setRange(0, depasse + 4);
    bar_->setPageStep(Height());
    bar_->setSingleStep(20);
    if ((scrolledWidget_ = scrollPage(value_, bar_->value(), bande()))) scrolledPage_ = value_;
    bar_->show();
    bar_->raise();
}

void PagePanel::showInside(const QWidget* w)
{
    if (scrolledPage_ != value_ || !scrolledWidget_ || !scrolledWidget_->isAncestorOf(w))
        return;
    // The page's own coordinates are the design's: the page widget is only shifted up by the scroll.
    const int y = w->mapTo(scrolledWidget_.data(), QPoint(0, 0)).y();
    const int haut = y - Top(), bas = y + w->height() - (Top() + Height());
    if (haut < bar_->value())
        bar_->setValue(haut);
    else if (bas > bar_->value())
        bar_->setValue(std::min(haut, bas));
}

QRect PagePanel::bande() const
{
    // Cut above and below only: a page's control may lie beside the panel (placed where the design put it).
    return QRect(-16000, Top(), 32000, Height());
}

bool PagePanel::isPageShown(int panelIndex) const
{
    return panelIndex == -1 || (panelIndex >= 0 && panelIndex == value_);
}

}  // namespace fw
