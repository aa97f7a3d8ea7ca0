#pragma once
// A pop-up menu whose text can also be typed. Choosing a row puts its text in the field; typing leaves
// ListIndex as it was. TextChange fires whenever the text changes, by the user or by code.

#include "framework/ui/PopupMenu.h"

namespace fw {

class ComboBox : public PopupMenu {
public:
    ComboBox(fw::Window& window, const QString& name, int index = -1);

    QString Text() const override;
    void setText(const QString& text);

    std::function<void()> TextChange;

protected:
    void afterIndexShown() override;

private:
    void textEdited(const QString& text);
    QString last_;
};

}  // namespace fw
