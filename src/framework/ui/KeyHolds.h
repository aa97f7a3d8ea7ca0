#pragma once
// The keys held down, as the key events the program reads tell them (Keyboard.h asks it; tests feed it events
// in the orders a busy program reads them). A hold runs from a key's press to its real release, the window
// system's repeats inside it; each hold has its own number.
//
// Under X a held key's repeat comes as a release and a press at one time. The toolkit marks the two only when it
// finds the press already waiting behind the release; a pair read apart comes as a plain release and press. A
// plain release is then a repeat's while the X server still has the key down. A program that reads the pair late
// enough, after the key really went up, takes the repeat's release for the real one; the press at that very time
// that follows it says it was a repeat's: the hold goes on under the same number, and its real end is a later
// release. A window that acts at a hold's end (an undo step for its moves) compares the numbers to fold what such
// a late repeat did into what it did at the first end.

#include <QHash>
#include <QPointer>
#include <QtGlobal>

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
    // Every key let go.
    void clear() { held_.clear(); }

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
    };
    Server server_;
    QHash<int, Held> held_;
    QHash<int, Answer> pressed_, released_;
    QHash<int, quint64> holds_;       // each key's last hold
    QHash<int, quint64> holdPress_;   // the time of the press that began it
    QHash<int, QPointer<QWindow>> holdWindow_;  // and the window it came to
    quint64 lastHold_ = 0;
};

}  // namespace fw
