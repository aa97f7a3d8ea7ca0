#pragma once
// The drawn slider: a track with a thumb, an integer value between Minimum and Maximum taken from the
// pointer, and ValueChanged for the owner. The owner moves it with SetValue (which reports a change) or by
// assigning `value` and repainting (which reports nothing).
//
// The slider handles the canvas's mouse and paint events itself; its own events are ValueChanged and Open
// (the latter hides the control's: assign SuperSlider::Open).

#include "framework/ui/Canvas.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace fw {
class Graphics;
}

class SuperSlider : public fw::Canvas {
public:
    SuperSlider(fw::Window& window, const QString& name, int index = -1);
    ~SuperSlider() override;

    // Design settings (the class gives none of its own beyond zero and false).
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
    std::int32_t value = 0;         // assigning it repaints nothing and reports nothing
    bool reverseDirection = false;  // the track runs from Maximum to Minimum
    bool small = false;             // small slider, 12-pixel thumb
    bool LiveScroll = false;        // report while the mouse is down, not only on release
    bool Round = false;             // round thumb, no pointer, no tick marks
    bool TickMarks = false;
    std::int32_t NumTickMarks = 0;
    bool PointsDownRight = false;   // a pointed thumb points down (horizontal) or right (vertical)
    bool AbortOnDragOut = false;    // dragging out restores the value of the mouse-down

    // Stores v, limited to Minimum..Maximum; reports it when it differs from the value last reported; repaints.
    void SetValue(std::int32_t v);

    // Events for the owner.
    std::function<void()> ValueChanged;
    std::function<void()> Open;

    // The track as the last paint described it (kept and refilled in place).
    struct TrackInfo {
        int kind = 2;  // 6 small, 2 medium
        int top = 0, left = 0, bottom = 0, right = 0;  // control coordinates
        std::int32_t min = 0, max = 0, value = 0;
        std::int32_t attributes = 0;  // bit 0 horizontal, 1 right to left, 2 thumb shown, 3 not a ghost
        int enableState = 0;          // 0 active, 1 disabled
        int thumbDir = 0;             // 0 plain (round), 1 up or left, 2 down or right
        int pressState = 0;           // 8 thumb pressed
    };
    const TrackInfo& drawInfo() const { return DrawInfo; }
    bool thumbPressed() const { return ThumbPressed; }

    // Where the thumb's centre lies along the track for a value, in control pixels (the inverse of the
    // pointer mapping, so that a press on the thumb leaves it in place).
    double thumbCentre(std::int32_t v) const;

    KeyRange keyRange() const override;

    // The scale the value is shown on beside the slider (degrees of a turn for a 0..100 slider): a reader hears
    // the value on it, its step one of the slider's.
    void setShownScale(double minimum, double maximum) { shown_ = {minimum, maximum}; }

protected:
    void keyMoved(int v) override { SetValue(v); }
    void accessibleSetValue(double v) override
    {
        const double f = facteurMontre();
        keyMoved(int(std::lround(f > 0 ? Minimum + (v - shown_->first) / f : v)));
    }

    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::Slider; }
    std::optional<AccessibleRange> accessibleRange() const override
    {
        if (const double f = facteurMontre(); f > 0)
            return AccessibleRange{shown_->first + (value - Minimum) * f, shown_->first, shown_->second, f};
        return AccessibleRange{double(value), double(Minimum), double(Maximum)};
    }
    int GetThumbWidth() const;
    std::int32_t GetValueFromCoords(int x, int y) const;
    std::int32_t GetBits() const;
    // The small track exists on every system this runs on.
    static bool IsOSX() { return true; }

    std::array<bool, 32> Values{};  // attribute bits of the track

private:
    void slider_Open();
    void slider_Paint(fw::Graphics& g);
    bool slider_MouseDown(int x, int y);
    void slider_MouseDrag(int x, int y);
    void slider_MouseUp(int x, int y);
    void report();
    void fillDrawInfo();
    void drawTrack(fw::Graphics& g) const;
    std::int32_t limited(double v) const;

    // The shown scale's units for one of the slider's, 0 where it shows its own.
    double facteurMontre() const
    {
        return shown_ && Maximum != Minimum ? (shown_->second - shown_->first) / double(Maximum - Minimum) : 0;
    }

    std::optional<std::pair<double, double>> shown_;
    TrackInfo DrawInfo;
    bool ThumbPressed = false;
    std::int32_t prevValue = 0;
    std::int32_t startValue = 0;
    bool refreshed = false;
};
