#pragma once
// A push button. Default: Return presses it; Cancel: Esc presses it (keys that reach the window unhandled,
// so a multi-line field keeps its Return; Window.h tells the order of a window's keys).

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <QString>

#include <functional>
#include <memory>

class QPushButton;

namespace fw {

class PushButton : public Control {
public:
    PushButton(fw::Window& window, const QString& name, int index = -1);
    ~PushButton() override;

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Default() const { return default_; }
    void setDefault(bool v);
    bool Cancel() const { return cancel_; }
    void setCancel(bool v);

    // Presses the button as a click would (nothing when it is hidden or disabled).
    void Push();

    std::function<void()> Action;

    QPushButton* button() const;

protected:
    QString ownAccessibleName() const override { return Caption(); }

private:
    bool default_ = false, cancel_ = false;
};

}  // namespace fw
