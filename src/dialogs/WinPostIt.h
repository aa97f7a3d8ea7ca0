#pragma once
// The post-it window: the text of the selected post-it (WinGen.postitSelect(0)), edited in place. Typing writes
// the text to that post-it's row and record at once. The window shows the post-it that is selected when it is
// shown: shown again for another post-it it takes that one's text, so that nothing typed lands in a post-it
// the field was not showing.

#include "framework/ui/EditField.h"
#include "framework/ui/Window.h"

class WinPostIt : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinPostIt)
public:
    WinPostIt();
    // Shows the window for the selected post-it: placed at the pointer when it opens, brought to the front when
    // it is open already.
    static void afficher();
    // The post-it whose text the field shows (0: none).
    int postit() const { return postit_; }

    fw::EditField EditField1{*this, "EditField1"};

private:
    void charger(int id);
    void EditField1_TextChange();
    int postit_ = 0;
    bool chargement_ = false;
};
