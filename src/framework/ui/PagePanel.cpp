#include "framework/ui/PagePanel.h"

#include "framework/ui/Window.h"

#include <QWidget>

#include <algorithm>

namespace fw {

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
    if (Change) Change();
}

bool PagePanel::isPageShown(int panelIndex) const
{
    return panelIndex == -1 || (panelIndex >= 0 && panelIndex == value_);
}

}  // namespace fw
