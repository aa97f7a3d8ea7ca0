#include "framework/ui/KeyHolds.h"

#include <QWindow>

namespace fw {

bool KeyHolds::judge(const Event& e)
{
    if (!e.x) return e.toolkitRepeat;
    QHash<int, Answer>& own = e.press ? pressed_ : released_;
    // The same event asked again on its way. Another of its kind at the same time is another event once one of
    // the other kind came between them (a real release in the very millisecond of a repeat's pair).
    if (const auto same = own.constFind(e.key);
        same != own.constEnd() && same->open && same->time == e.time && same->toolkitRepeat == e.toolkitRepeat)
        return same->repeat;
    bool repeat = e.toolkitRepeat;
    if (e.press) {
        // A press at the very time of the key's last release is that release's repeat, even where the release
        // was read after the key had really gone up and so taken for the real one.
        if (const auto last = released_.find(e.key); last != released_.end() && last->time == e.time) {
            last->repeat = true;
            repeat = true;
        }
    } else if (!repeat) {
        repeat = server_(e.keycode) == 1;
    }
    own.insert(e.key, Answer{e.time, e.toolkitRepeat, repeat, true});
    QHash<int, Answer>& other = e.press ? released_ : pressed_;
    if (const auto o = other.find(e.key); o != other.end()) o->open = false;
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
        holdWindow_.insert(e.key, at);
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
