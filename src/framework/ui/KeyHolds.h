#pragma once
// The keys held down, as the key events the program reads tell them (Keyboard.h asks it; tests feed it events
// in the orders a busy program reads them). A hold runs from a key's press to its real release, the window
// system's repeats inside it; each hold has its own number.
//
// Under X a held key's repeat comes as a release and a press at one time. The toolkit marks the two only when it
// finds the press already waiting behind the release; a pair read apart comes as a plain release and press. The
// events are read here in the X server's own order, as they come off its stream and before the toolkit hands
// them on (`read`): a press right behind a release of its key at that very time is that release's repeat; a
// plain release is a repeat's when that press follows it, a real one when any other event of its key follows
// it, and, while the next event of its key is still to come, a repeat's while the X server has the key down.
// Each event the toolkit hands on (the shortcut's question first, which it may ask before the events ahead of it
// are delivered, then each window and control on its way) gets the answer of its own place in the stream,
// whatever the order and time the program asks in, and whichever window it comes to. A press the stream gave is
// the stream's alone: the toolkit keeps its mark from the last release of the key it handed on, which may not be
// the key's last release (one that came to a window gone before it was read).
//
// Without the stream (events read in the toolkit's order only) a plain release is a repeat's while the X server
// still has the key down. A program that reads the pair late enough, after the key really went up, takes the
// repeat's release for the real one; the press at that very time that follows it says it was a repeat's: the
// hold goes on under the same number, and its real end is a later release. A window that acts at a hold's end
// (an undo step for its moves) compares the numbers to fold what such a late repeat did into what it did at the
// first end.

#include <QHash>
#include <QPointer>
#include <QtGlobal>

#include <deque>
#include <functional>

class QWindow;

namespace fw {

class KeyHolds {
public:
    // The window system's word on whether the key of that keycode is down now: 1, 0, or -1 where none can be
    // asked (another platform, no connection).
    using Server = std::function<int(quint32 keycode)>;
    explicit KeyHolds(Server server) : server_(std::move(server)) {}

    // A key event as the program reads it. `x`: it came from the X server (its time is the server's), so a
    // plain release or press may be half of a repeat.
    struct Event {
        bool press = true;
        int key = 0;
        quint32 keycode = 0;
        quint64 time = 0;
        bool toolkitRepeat = false;
        bool x = false;
    };
    // A key event of the X server as it comes off the stream, in the server's order, before the toolkit hands it on
    // as a key event.
    void read(bool press, quint32 keycode, quint64 time);
    // Whether the event is a held key's repeat. Asked again for the same event on its way (its windows, its
    // copies), it answers the same.
    bool judge(const Event& e);
    // The event reaching the window `at`: a press holds the key there (a repeat's too: the window it opened
    // has the keyboard now and hears its release), the real release lets it go.
    void take(const Event& e, QWindow* at);

    // The keyboard went to `now` (null: to no window of ours): a key pressed in another window may be let go
    // where its release never comes to the program.
    void keyboardMoved(QWindow* now);
    // Whether the key is down. A key whose release may have gone elsewhere (its window went, was hidden or lost
    // the keyboard) is asked of the window system where there is one to ask; elsewhere it is let go.
    bool down(int key);
    // The number of the key's last hold (the one going on while it is down); 0 before its first press.
    quint64 hold(int key) const { return holds_.value(key); }
    // The window the press that began the key's last hold came to; null before its first press, or once that
    // window has gone.
    QWindow* holdWindow(int key) const { return holdWindow_.value(key); }
    // Every key let go, and no hold left ended.
    void clear()
    {
        held_.clear();
        ended_.clear();
    }
    // The holds going on now end here, but those of the keys `kept` keeps (the modifiers): the rest of each, its
    // repeats and its release, is `ended`, and the key is down no more until it is pressed again.
    void endHolds(const std::function<bool(int key)>& kept);
    // Whether the key's last hold was ended before its release (its events are the rest of it).
    bool ended(int key) const { return ended_.contains(key) && ended_.value(key) == holds_.value(key); }

private:
    struct Held {
        quint32 keycode = 0;
        QPointer<QWindow> window;
        bool hadWindow = false;
        bool unsure = false;
    };
    // The answer for each key's last press and last release: the event's time and mark, whether it was a
    // repeat's, and whether it may still be asked again (no event of the other kind came since).
    struct Answer {
        quint64 time = 0;
        bool toolkitRepeat = false;
        bool repeat = false;
        bool open = false;
        quint64 read = 0;  // the stream's event it was matched to (its number), 0 for none
    };
    // A key event off the X server's stream, numbered in its order; whether the server still has to tell what
    // follows it (a release's next event of its key).
    struct Read {
        quint64 number = 0;
        bool press = false;
        quint64 time = 0;
        bool repeat = false;
        bool open = true;
    };
    // The stream's event `e` is: the one matched before where it is asked again, else the first of its kind at its
    // time after the one of its kind matched last; null where the stream did not give it.
    const Read* readOf(const Event& e, const Answer* again, quint64 after) const;
    Server server_;
    QHash<int, Held> held_;
    QHash<int, Answer> pressed_, released_;
    QHash<int, quint64> holds_;       // each key's last hold
    QHash<int, QPointer<QWindow>> holdWindow_;  // the window the press that began it came to
    quint64 lastHold_ = 0;
    QHash<quint32, std::deque<Read>> read_;  // each keycode's last events off the stream
    quint64 lastRead_ = 0;
    QHash<int, quint64> lastPress_;  // the time of each key's last press taken
    QHash<int, quint64> ended_;      // each key's last hold ended before its release
};

}  // namespace fw
