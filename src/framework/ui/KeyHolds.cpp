#include "framework/ui/KeyHolds.h"

#include <QWindow>

namespace fw {

namespace {
// The stream's events kept for each key: enough for the events the toolkit has still to hand on.
constexpr std::size_t kReadKept = 32;
}  // namespace

void KeyHolds::read(bool press, quint32 keycode, quint64 time)
{
    if (keycode == 0) return;
    std::deque<Read>& r = read_[keycode];
    // What follows a release tells what it was: its repeat's press at its very time, or the key's next hold.
    if (!r.empty() && !r.back().press && r.back().open) {
        r.back().repeat = press && r.back().time == time;
        r.back().open = false;
    }
    Read n;
    n.number = ++lastRead_;
    n.press = press;
    n.time = time;
    n.open = !press;
    n.repeat = press && !r.empty() && !r.back().press && r.back().time == time;
    r.push_back(n);
    while (r.size() > kReadKept) r.pop_front();
}

const KeyHolds::Read* KeyHolds::readOf(const Event& e, const Answer* again, quint64 after) const
{
    const auto it = read_.constFind(e.keycode);
    if (it == read_.constEnd()) return nullptr;
    const Read* last = nullptr;
    for (const Read& r : *it) {
        if (r.press != e.press || r.time != e.time) continue;
        if (again ? r.number == again->read : r.number > after) return &r;
        last = &r;
    }
    // Asked again once a later one of its kind was: the last at its time.
    return again ? nullptr : last;
}

bool KeyHolds::judge(const Event& e)
{
    if (!e.x) return e.toolkitRepeat;
    QHash<int, Answer>& own = e.press ? pressed_ : released_;
    // The same event asked again on its way. Another of its kind at the same time is another event once one of
    // the other kind came between them (a real release in the very millisecond of a repeat's pair).
    const auto same = own.constFind(e.key);
    const bool known = same != own.constEnd();
    const Answer before = known ? *same : Answer{};
    const bool again = known && before.open && before.time == e.time && before.toolkitRepeat == e.toolkitRepeat;
    bool repeat = e.toolkitRepeat;
    quint64 number = 0;
    if (const Read* r = readOf(e, again && before.read ? &before : nullptr, before.read)) {
        // A press is what the stream says of it: the toolkit's mark may be left over from a repeat's release
        // it never handed on (the window it came to had gone), the real release between them on the stream.
        // A release whose next event is still to come: the server's word on the key now, once per event.
        if (r->press) repeat = r->repeat;
        else repeat = repeat || (!r->open ? r->repeat : again ? before.repeat : server_(e.keycode) == 1);
        number = r->number;
    } else if (again) {
        return before.repeat;
    } else if (e.press) {
        // A press at the very time of the key's last release is that release's repeat, even where the release
        // was read after the key had really gone up and so taken for the real one.
        if (const auto last = released_.find(e.key); last != released_.end() && last->time == e.time) {
            last->repeat = true;
            repeat = true;
        }
    } else if (!repeat) {
        repeat = server_(e.keycode) == 1;
    }
    own.insert(e.key, Answer{e.time, e.toolkitRepeat, repeat, true, number});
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
    // The same press seen again on its way (its window, then its widgets) is the hold it began; seen again once
    // its key was let go (a handler that ran the event loop, which read the release), it holds nothing again. Only
    // the X server's times tell one press from another.
    const auto last = lastPress_.constFind(e.key);
    const bool seen = last != lastPress_.constEnd() && *last == e.time;
    if (e.x && seen && !held_.contains(e.key)) return;
    const bool again = seen && held_.contains(e.key);
    lastPress_.insert(e.key, e.time);
    if (!repeat && !again) {
        holds_.insert(e.key, ++lastHold_);
        holdWindow_.insert(e.key, at);
    }
    // The rest of a hold ended holds nothing: only a press of its own holds the key again.
    if (ended(e.key)) return;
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

void KeyHolds::endHolds(const std::function<bool(int key)>& kept)
{
    for (auto it = held_.begin(); it != held_.end();) {
        if (kept && kept(it.key())) {
            ++it;
            continue;
        }
        ended_.insert(it.key(), holds_.value(it.key()));
        it = held_.erase(it);
    }
}

bool KeyHolds::down(int key)
{
    // Its hold ended: its repeats hold it in no window (take) until it is pressed again.
    if (ended(key)) return false;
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
