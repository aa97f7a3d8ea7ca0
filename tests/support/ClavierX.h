#pragma once
// The X server's repeats of held keys, turned off for a few keys while a test holds them: a hand that lets go
// once the window it closed has gone holds a key a moment, never for the server's repeat delay, which a busy
// machine's slow close would otherwise reach (a repeated Alt+F4 that the window manager takes for a second
// one closes the window that became active). Set on the program's own connection to the server, before the
// keys go down on another one.

#include <QString>

#include <vector>

namespace orvtest::x {

class SansRepetitionX {
public:
    // `touches` as xdotool names them ("alt+F4", "Escape"); nothing off the X platform.
    explicit SansRepetitionX(const QString& touches);
    // Each key's repeat as it was.
    ~SansRepetitionX();
    SansRepetitionX(const SansRepetitionX&) = delete;
    SansRepetitionX& operator=(const SansRepetitionX&) = delete;

private:
    std::vector<int> codes_;  // the keys whose repeat was on, and is off now
};

}  // namespace orvtest::x
