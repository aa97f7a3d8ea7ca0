#pragma once
// A Qt check box or radio button whose click does not change its own state: the state change goes through the
// owning control (clickedNext), so that the control keeps the old framework's rules for it.

#include <QtCore/qnamespace.h>

#include <functional>

namespace fw {

template <class Button>
class ClickRoutedButton : public Button {
public:
    // A click gives the box no keyboard focus (Tab does), as on the old desktop: Space and the arrows typed
    // after it stay the window's keys.
    ClickRoutedButton() { this->setFocusPolicy(Qt::TabFocus); }

    std::function<void()> clickedNext;

protected:
    void nextCheckState() override
    {
        if (clickedNext) clickedNext();
    }
};

}  // namespace fw
