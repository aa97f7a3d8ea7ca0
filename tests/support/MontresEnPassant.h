#pragma once
// The widgets shown on the way: shown while watched and hidden again by the end. Each was drawn for nothing, and
// each showing in a window under the pointer makes the toolkit ask the window system where the pointer is.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace orvtest {

class MontresEnPassant : public QObject {
public:
    // Watches the widgets `suivi` accepts, from now until the object goes.
    explicit MontresEnPassant(std::function<bool(const QWidget*)> suivi) : suivi_(std::move(suivi))
    {
        qApp->installEventFilter(this);
    }
    ~MontresEnPassant() override { qApp->removeEventFilter(this); }

    // The names of those shown since and hidden now (a widget gone since counts for nothing).
    std::vector<std::string> cachesDepuis() const
    {
        std::vector<std::string> noms;
        for (const QPointer<QWidget>& w : vus_)
            if (w && !w->isVisible()) noms.push_back(w->objectName().toStdString());
        return noms;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && suivi_(static_cast<QWidget*>(o)))
            vus_.emplace_back(static_cast<QWidget*>(o));
        return false;
    }

private:
    std::function<bool(const QWidget*)> suivi_;
    std::vector<QPointer<QWidget>> vus_;
};

}  // namespace orvtest
