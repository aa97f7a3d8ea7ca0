/*
 * Wraps a QTabWidget whose pages are empty and keeps its own record of the shown tab in value_, -1
 * while there is none. A user's click, arriving as currentChanged, and setValue both end in show,
 * which moves the widget if needed, updates the pages and then calls Change. Insert and Remove
 * block the widget's signals while they edit it, then bring value_ and the current index back into
 * step.
 */
#include "framework/ui/TabPanel.h"

#include "framework/ui/ControlSignals.h"

#include <QTabWidget>
#include <QWidget>

namespace fw {

TabPanel::TabPanel(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* t = new QTabWidget();
    // The tab pages stay empty: the controls on them are the window's, laid over the panel.
    QObject::connect(t, &QTabWidget::currentChanged, [this](int tab) { show(tab); });
    setWidget(t);
    setHoldsPages();
}

QTabWidget* TabPanel::tabs() const
{
    return static_cast<QTabWidget*>(widget());
}

int TabPanel::PanelCount() const
{
    return tabs()->count();
}

void TabPanel::Append(const QString& caption)
{
    Insert(PanelCount(), caption);
}

void TabPanel::Insert(int tab, const QString& caption)
{
    tab = std::clamp(tab, 0, PanelCount());
    auto* page = new QWidget();
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt makes the first page added current and would emit currentChanged before value_ is settled
    // below.
    const bool b = tabs()->blockSignals(true);
    tabs()->insertTab(tab, page, caption);
    tabs()->blockSignals(b);
    if (value_ < 0) {
        show(0);
    } else {
        // With tab 2 shown, an insert at 1 moves it to 3.
        if (tab <= value_) ++value_;  // the shown tab stays shown
        const bool b2 = tabs()->blockSignals(true);
        tabs()->setCurrentIndex(value_);
        tabs()->blockSignals(b2);
    }
}

void TabPanel::Remove(int tab)
{
    if (tab < 0 || tab >= PanelCount()) return;
    const bool b = tabs()->blockSignals(true);
    QWidget* page = tabs()->widget(tab);
    tabs()->removeTab(tab);
    delete page;
    tabs()->blockSignals(b);
    if (tab < value_) {
        --value_;
        const bool b2 = tabs()->blockSignals(true);
        tabs()->setCurrentIndex(value_);
        tabs()->blockSignals(b2);
        return;
    }
    if (tab == value_) {
        // Cleared so that show does not return early when the next tab takes the same index:
        // removing tab 1 of three shows the new tab 1.
        value_ = -1;
        show(PanelCount() > 0 ? std::min(tab, PanelCount() - 1) : -1);
        if (PanelCount() == 0) updateShownState();
    }
}

QString TabPanel::Caption(int tab) const
{
    return tabs()->tabText(tab);
}

void TabPanel::setCaption(int tab, const QString& caption)
{
    tabs()->setTabText(tab, caption);
}

void TabPanel::setValue(int tab)
{
    if (tab < 0 || tab >= PanelCount()) return;
    show(tab);
}

void TabPanel::show(int tab)
{
    if (tab == value_) return;
    value_ = tab;
    if (tabs()->currentIndex() != tab && tab >= 0) {
        const bool b = tabs()->blockSignals(true);
        tabs()->setCurrentIndex(tab);
        tabs()->blockSignals(b);
    }
    updatePages();
    if (Change) Change();
}

bool TabPanel::isPageShown(int panelIndex) const
{
    return panelIndex < 0 || panelIndex == value_;
}

TabPanel::~TabPanel()
{
    silenceWidget(widget());
}

}  // namespace fw
