#pragma once
// Pages without visible tabs: Value is the page shown (from 0); controls placed with setParent(panel, page)
// show only while their page does, each page's widgets held by one widget of the page that shows and hides
// them as one (Control::setHoldsPages). The panel itself draws nothing and takes no clicks, nor do its pages
// beside their controls. Change fires whenever Value changes.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <functional>

namespace fw {

class PagePanel : public Control {
public:
    PagePanel(fw::Window& window, const QString& name, int index = -1);

    int PageCount() const { return count_; }
    void setPageCount(int n);  // the shown page stays within the new count
    void Append();
    // Inserts a page before `page`; controls on later pages move with their page.
    void Insert(int page);
    // Removes a page; its controls stay on no page of this panel (hidden), later pages move down.
    void Remove(int page);

    int Value() const { return value_; }
    void setValue(int page);  // out of range is ignored

    std::function<void()> Change;

    bool isPageShown(int panelIndex) const override;

private:
    void show(int page);
    void shiftPages(int from, int delta);
    int count_ = 0;
    int value_ = -1;
};

}  // namespace fw
