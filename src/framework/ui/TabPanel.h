#pragma once
// A panel of tabs. Value is the tab shown (from 0); controls placed on the panel with
// setParent(panel, tab) show only while their tab does. Change fires whenever Value changes.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <QString>
#include <QStringList>

#include <functional>

class QTabWidget;

namespace fw {

class TabPanel : public Control {
public:
    TabPanel(fw::Window& window, const QString& name, int index = -1);
    ~TabPanel() override;

    int PanelCount() const;
    void Append(const QString& caption);
    void Insert(int tab, const QString& caption);
    void Remove(int tab);
    QString Caption(int tab) const;
    void setCaption(int tab, const QString& caption);

    int Value() const { return value_; }
    void setValue(int tab);  // out of range is ignored

    std::function<void()> Change;

    bool isPageShown(int panelIndex) const override;
    QTabWidget* tabs() const;

private:
    void show(int tab);
    int value_ = -1;
};

}  // namespace fw
