#pragma once
// The mouse and the keys as the window system gives them: each press, move, release, wheel notch and key is
// handed to a top-level window at that window's own coordinates, and Qt routes it as it routes the
// platform's: to the open pop-up menu while one is up (it holds the pointer), to the widget holding the
// button during a drag, to the widget under the pointer otherwise, to the focused field for keys. A press
// that opens a menu or a modal loop does not return until that loop ends: a gesture's later steps are put
// on the event loop beforehand (`quand`), and run from whatever loop is running then.

#include <QEvent>
#include <QPoint>
#include <QString>

#include <chrono>
#include <functional>

class QComboBox;
class QWidget;

namespace orvtest {

// The point of `w` (in its own coordinates, its centre by default) in its top-level window's coordinates.
QPoint dansFenetre(const QWidget* w, QPoint local = QPoint(-1, -1));

// Left button, at `p` in the top-level window `fenetre`'s coordinates. The button stays held from the press
// to the release, so a move between them is a drag; a move with no button held is a hover.
void presser(QWidget* fenetre, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier);
void bouger(QWidget* fenetre, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier);
void relacher(QWidget* fenetre, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier);
void cliquer(QWidget* fenetre, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A click at `local` of the control `w` (its centre by default), handed to w's top-level window: whatever lies
// there for the user (a label over it, a modal window) takes it.
void cliquerSur(QWidget* w, QPoint local = QPoint(-1, -1), Qt::KeyboardModifiers mods = Qt::NoModifier);
// One step of a gesture at `local` of the control `w`, handed to w's top-level window: a press (the pointer
// brought there first), a move or a release, as `type` says.
void pointeur(QWidget* w, QEvent::Type type, QPoint local, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A press at `de`, a move in a few steps to `a`, a release there.
void glisser(QWidget* fenetre, QPoint de, QPoint a, Qt::KeyboardModifiers mods = Qt::NoModifier);

// `crans` notches of the wheel (positive: away from the user, Qt's angle delta 120 a notch) with the
// pointer at `p`.
void molette(QWidget* fenetre, QPoint p, int crans, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Types `texte` into the window that has the keyboard (each character pressed and released), then a key.
void taper(QWidget* fenetre, const QString& texte);
void touche(QWidget* fenetre, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// One key going down (KeyPress) or up (KeyRelease) on the keyboard, handed to `fenetre`'s top-level window as
// the window system hands it: the shortcuts first, then the control with the keyboard focus. `repetition`: a
// held key's repeat (the events a held key gives between its first press and its release). `frapper`: a key
// pressed and let go.
void cle(QWidget* fenetre, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
         const QString& texte = QString(), bool repetition = false);
void frapper(QWidget* fenetre, int key, const QString& texte = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier);
// A key held down: its press, `repetitions` repeats as the window system gives them (a release and a press, both
// marked as repeats), then its release.
void tenir(QWidget* fenetre, int key, int repetitions, const QString& texte = QString(),
           Qt::KeyboardModifiers mods = Qt::NoModifier);

// Runs `etape` from the event loop once `pret` holds (checked every few milliseconds, in any loop running
// then, a menu's or a dialog's included); gives up after `delai`. Returns at once.
void quand(std::function<bool()> pret, std::function<void()> etape,
           std::chrono::milliseconds delai = std::chrono::seconds(10));

// The open pop-up menu (the one that holds the pointer), or null.
QWidget* menuOuvert();
// The centre of the row captioned `texte` of the open pop-up menu, in the coordinates of `fenetre` (the
// pointer's events given to `fenetre` go to the menu while it is up); (-1, -1) when there is no such row.
QPoint ligneMenu(const QWidget* fenetre, const QString& texte);

// A press at `ou` (in `fenetre`'s coordinates) that opens a pop-up menu, the pointer moved onto its row
// `ligne` and released there. The program's own menus show only with fw::ContextualMenu's test mode off
// (`setTestMode(0)`, back to -1 afterwards). False when no menu showed that row: the press is then released
// where it was made.
bool choisirDansMenu(QWidget* fenetre, QPoint ou, const QString& ligne);

// A pop-up list's row chosen as a user chooses it: a click on the pop-up `liste` opens its list, a click on
// its row captioned `texte` chooses it and closes the list. False when the list opened shows no such row (it
// is then closed by a click beside it).
bool choisirDansListe(QComboBox* liste, const QString& texte);

}  // namespace orvtest
