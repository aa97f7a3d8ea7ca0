#pragma once
// Pages without visible tabs: Value is the page shown (from 0); controls placed with setParent(panel, page)
// show only while their page does, each page's widgets held by one widget of the page that shows and hides
// them as one (Control::setHoldsPages). The panel itself draws nothing and takes no clicks, nor do its pages
// beside their controls. Change fires whenever Value changes. A panel may scroll the page it shows where that
// page reaches below it (a window smaller than its design): a scroll bar along its right edge, and the wheel
// turned over the page, move the page's controls inside the panel's rectangle.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <QPointer>
#include <QScrollBar>

#include <functional>
#include <memory>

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

    // Whether the shown page scrolls where it reaches below the panel (off by default).
    void setScrollsCutPages(bool v);
    // The scroll bar while the shown page is cut, else nullptr.
    QScrollBar* scrollBar() const;

protected:
    void geometryChanged() override;
    void shownStateChanged() override;

private:
    void show(int page);
    void shiftPages(int from, int delta);
    // The scroll bar and the page's place follow the page shown and the panel's size.
    void updateScroll();
    int pageBottom() const;
    // Scrolls so that `w`, a widget of the scrolled page, lies inside the panel (its top first where it is taller).
    void showInside(const QWidget* w);
    // The band of the content a scrolled page is cut to: the panel's rows.
    QRect bande() const;
    int count_ = 0;
    int value_ = -1;
    bool scrolls_ = false;
    int scrolledPage_ = -1;
    QPointer<QWidget> scrolledWidget_;  // the widget of that page
    QPointer<QScrollBar> bar_;
    std::unique_ptr<QObject> wheel_;
};

}  // namespace fw
