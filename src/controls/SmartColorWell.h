#pragma once
// The colour well: a drawn control showing one colour in a grey bevelled frame. A click released inside it
// opens the colour picker; with Command or Option held at the press (or EnableColorDrag) a press in the colour
// box drags the colour out as "#RRGGBB" text; text dropped on it sets the colour. ColorChange tells the owner.
//
// The well handles the canvas events itself and raises its own Paint, Open, MouseDown and MouseUp for the
// owner: assign these members of SmartColorWell (they hide the canvas's), never the canvas's through a
// fw::Canvas reference.

#include "framework/core/Color.h"
#include "framework/ui/Canvas.h"

#include <QString>

#include <functional>
#include <memory>

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class SmartColorWell : public fw::Canvas {
public:
    SmartColorWell(fw::Window& window, const QString& name, int index = -1);
    ~SmartColorWell() override;

    // Design settings.
    QString PickerPromptText;     // "Pick a color:" once opened
    int Margin = 0;               // inset of the colour box; 0: chosen at opening
    bool AlsoDimColor = false;    // darken the colour itself while pressed
    bool EnableColorDrag = false; // a press in the colour box may drag without a modifier key
    // Raw data the well's own drag carries besides its colour text (none when the type is empty).
    QString DragRawType;
    QByteArray DragRawData;

    // A different colour is stored, drawn and announced (ColorChange); the same colour does nothing.
    void setColor(const fw::Color& c);
    fw::Color getColor() const { return ColorSelected; }
    // Opens the colour picker; a confirmed choice is stored and announced even when unchanged.
    void pickColor();
    // "#RRGGBB", upper-case digits.
    QString getColorAsHexString() const;
    // Applies "#RRGGBB", "RRGGBB" or "rrggbb" (leading hex digits; none gives black). A component above 255
    // (more than six digits) is clamped to 255. The text last applied is skipped.
    void setColorFromHexString(const QString& s);

    // Events for the owner.
    std::function<void(fw::Graphics& g)> Paint;
    std::function<void()> Open;
    std::function<void(const fw::Color& c)> ColorChange;
    std::function<void(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;

    // Whether the well is drawn dimmed now (disabled, inactive window, disabled container; never while picking).
    bool dimmed() const;
    bool pressedLook() const { return mouseDownAndWithin; }
    bool picking() const { return pickingColor; }

protected:
    // A click opens the colour picker.
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::PushButton; }
    // Its window made active or left: drawn again, dimmed or not (see dimmed()).
    bool widgetEvent(QEvent* event) override;
    void draw();
    static fw::Color integer2Color(std::int64_t n);
    bool withinColorBox(int x, int y) const;
    bool withinControl(int x, int y) const;

private:
    void well_Open();
    void well_Paint(fw::Graphics& g);
    bool well_MouseDown(int x, int y);
    void well_MouseDrag(int x, int y);
    void well_MouseUp(int x, int y);
    void well_DropObject(fw::DragItem& item, int action);
    void render(fw::Graphics& g);

    fw::Color ColorSelected;
    bool mouseDownAndWithin = false;
    int mouseDownX = 0, mouseDownY = 0;
    bool mouseDownWithinColorBox = false;
    bool draggedColorBox = false;
    QString lastColorAsHexString;
    bool pickingColor = false;

    std::shared_ptr<fw::Picture> buffer_;  // reused while the size stays
};
