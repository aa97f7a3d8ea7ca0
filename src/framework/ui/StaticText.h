#pragma once
// A label. Text sizes are points at 72 dpi (pixels), 0 the system size. TextAlign 0 default (left), 1 left,
// 2 centre, 3 right. Single-line labels clip their text; Multiline ones wrap at words.

#include <QWidget>  // complete type for Control.h

#include "framework/core/Color.h"
#include "framework/ui/Control.h"
#include "framework/ui/SettingsBatch.h"

#include <QString>

#include <functional>

class QLabel;

namespace fw {

class StaticText : public Control {
public:
    StaticText(fw::Window& window, const QString& name, int index = -1);

    QString Text() const { return text_; }
    void setText(const QString& text);

    QString TextFont() const { return font_; }
    void setTextFont(const QString& name);
    double TextSize() const { return size_; }
    void setTextSize(double size);
    bool Bold() const { return bold_; }
    void setBold(bool v);
    bool Italic() const { return italic_; }
    void setItalic(bool v);
    bool Underline() const { return underline_; }
    void setUnderline(bool v);
    int TextAlign() const { return align_; }
    void setTextAlign(int align);
    Color TextColor() const { return color_; }
    void setTextColor(const Color& c);
    bool Multiline() const { return multiline_; }
    void setMultiline(bool v);
    // From now on a single line keeps its text whole: the label grows up to `widest` pixels wide (never
    // narrower than it is now; to the right, or on both sides when centred), then draws its text smaller,
    // then elides it, the whole text as its help tag (TextFit.h). 0 turns it off. Text() is always the
    // whole text.
    void setFitWithin(int widest);
    // The text size the label draws at (below TextSize when it had to shrink its text).
    double shownTextSize() const { return shownSize_; }
    QString shownText() const;
    // Background: drawn only when HasBackColor (labels are transparent by default).
    bool HasBackColor() const { return hasBack_; }
    void setHasBackColor(bool v);
    Color BackColor() const { return back_; }
    void setBackColor(const Color& c);

    // Clicks on the label (x, y in its coordinates); true keeps the press.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;

    QLabel* label() const;

    // Whether it reads out something that changes (a place, a count, a time, a value) rather than names what
    // lies beside it: its text holds no word, or it changed twice since its window opened.
    bool isReadout() const;
    // What it names the control beside it by: its text, none for a read-out; where figures follow its words after
    // a colon (« Rotation : 324° »), its words alone, the figures being the value it reads out.
    QString namingText() const;

protected:
    QString ownAccessibleName() const override { return Text(); }
    bool widgetEvent(QEvent* event) override;

private:
    template <class>
    friend class Batch;
    enum : unsigned { kFont = 1, kLook = 2 };
    void applyDue(unsigned due);
    void applyFont();
    void applyFontAt(double size);
    void applyLook();
    void fit();

    SettingsBatch batch_;

    QString text_;
    int changesSinceOpen_ = 0;
    QString font_ = "System";
    double size_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    int align_ = 0;
    Color color_;
    bool multiline_ = false;
    bool hasBack_ = false;
    Color back_{255, 255, 255};
    bool pressed_ = false;
    int fitWidest_ = 0, fitLeft_ = 0, fitWidth_ = 0;
    double shownSize_ = 0;
};

}  // namespace fw
