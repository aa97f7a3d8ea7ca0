#pragma once
// The post-it window: the note WinGen.postitSelect(0) as a sticky note, a frameless window cut out by the note
// picture's mask, slightly see-through, with its text in a field over the picture. Each change of the text is
// written at once to the note's row and record; the whole editing session becomes one undo step when the
// window closes. The band along the top moves the window; the square at its left closes it. The window goes
// with its note: deleted, or taken away by an undo, the note closes it (noteDisparue).

#include "framework/ui/EditField.h"
#include "framework/ui/WindowStyles.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <memory>

namespace fw {
class Picture;
}

class WinPostIt : public fw::OSXWindow {
    FW_IMPLICIT_INSTANCE(WinPostIt)
public:
    WinPostIt();

    // Shows the window for the selected note: placed beside the pointer and filled when it opens, brought to
    // the front when it is open already (on another note, it takes that one's text first).
    static void afficher();
    // After a deletion or an undo: closes the window when its note is gone, or shows the note's text as the
    // project now holds it.
    static void noteDisparue();
    // Before an undo or a redo: what was typed in the open window becomes its undo step first, so that the
    // undo takes that typing back (and a redo is no longer offered past it).
    static void solderHistorique();

    fw::EditField EditField1{*this, "EditField1"};

    // The note whose text the field shows (0: none).
    int postit() const { return postit_; }
    // Whether the text was changed since the window opened (one undo snapshot is owed when it closes).
    bool modifie() const { return modifie_; }

    // Where the window goes for the pointer at `souris` on a main screen of `ecran`: 20 pixels right of and
    // below it, pulled back so that its right and bottom edges stay 10 pixels inside the screen.
    static QPoint placement(QPoint souris, QSize ecran);

    bool affBlock = false;
    std::array<int, 3> positionSouris{};

    void EditField1_TextChange();
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag();
    // The drag with the pointer at `ecran` (screen coordinates): the pressed point of the note stays under it.
    void glisserVers(QPoint ecran);

private:
    void charger(int id);
    void Event_Paint(fw::Graphics& g);
    void WinPostIt_Close();
    std::shared_ptr<fw::Picture> cgimage;
    int postit_ = 0;
    bool modifie_ = false;
};
