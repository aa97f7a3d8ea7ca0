#pragma once
// A Qt check box or radio button whose click does not change its own state: the state change goes through the
// owning control (clickedNext), so that the control keeps the old framework's rules for it.

#include <functional>

namespace fw {

template <class Button>
class ClickRoutedButton : public Button {
public:
    std::function<void()> clickedNext;

protected:
    void nextCheckState() override
    {
        if (clickedNext) clickedNext();
    }
};

}  // namespace fw
