#include "framework/ui/KeyHolds.h"

#include <QWindow>

namespace fw {

bool KeyHolds::judge(const Event& e)
{
    if (!e.x) return e.toolkitRepeat;
    const auto last = released_.find(e.key);
    const bool known = last != released_.end() && last->time == e.time;
    if (e.press) {
        if (e.toolkitRepeat) return true;
        if (!known) return false;
        // A press at the very time of the key's last release is that release's repeat, even where the release
        // was read after the key had really gone up and so taken for the real one.
        last->repeat = true;
        return true;
    }
    if (known) return last->repeat;
    const bool repeat = e.toolkitRepeat || server_(e.keycode) == 1;
    released_.insert(e.key, Release{e.time, repeat});
    return repeat;
}

void KeyHolds::take(const Event& e, QWindow* at)
{
    const bool repeat = judge(e);
    if (!e.press) {
        if (!repeat) held_.remove(e.key);
        return;
    }
    // The same press seen again on its way (its window, then its widgets) is the hold it began.
    const bool again = held_.contains(e.key) && holdPress_.value(e.key) == e.time;
    if (!repeat && !again) {
        holds_.insert(e.key, ++lastHold_);
        holdPress_.insert(e.key, e.time);
    }
    Held h;
    h.keycode = e.keycode;
    h.window = at;
    h.hadWindow = at;
    held_.insert(e.key, h);
}

void KeyHolds::keyboardMoved(QWindow* now)
{
    for (Held& h : held_)
        if (!now || h.window != now) h.unsure = true;
}

bool KeyHolds::down(int key)
{
    auto it = held_.find(key);
    if (it == held_.end()) return false;
    Held& h = *it;
    if (h.hadWindow && (!h.window || !h.window->isVisible())) h.unsure = true;
    if (!h.unsure) return true;
    if (server_(h.keycode) == 1) return true;
    held_.erase(it);
    return false;
}

}  // namespace fw
