#pragma once
// A radio button. Buttons with the same container (and page of it) form one group: turning one on turns the
// others off. Action fires on the button that is turned on, by a click or by code.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <QString>

#include <functional>

class QRadioButton;

namespace fw {

class RadioButton : public Control {
public:
    RadioButton(fw::Window& window, const QString& name, int index = -1);
    ~RadioButton() override;

    QString Caption() const { return caption_; }
    // A button at least two lines high wraps its caption at blanks to its width, as the old platform drew it.
    void setCaption(const QString& caption);
    // The caption as drawn (wrapped or fitted).
    QString shownCaption() const;
    // Caption size in pixels (points at 72 dpi); 0 the system size.
    double TextSize() const { return size_; }
    void setTextSize(double size);
    // As StaticText::setFitWithin: the caption stays whole on its line (TextFit.h).
    void setFitWithin(int widest);
    // The size the caption is drawn at (below TextSize when it had to shrink; 0 the system size).
    double shownTextSize() const { return shownSize_; }

    bool Value() const { return value_; }
    // Setting true turns the group's other buttons off; setting false leaves the group with none on.
    void setValue(bool v);

    void Push();

    std::function<void()> Action;

    QRadioButton* button() const;

protected:
    QString ownAccessibleName() const override { return Caption(); }
    void geometryChanged() override;

private:
    void apply();
    void fit();
    void wrap();
    bool sameGroup(const RadioButton& other) const;
    bool value_ = false;
    QString caption_;
    double size_ = 0, shownSize_ = 0;
    int fitWidest_ = 0, fitWidth_ = 0;
};

}  // namespace fw
