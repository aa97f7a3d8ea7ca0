#pragma once
// The version history: the program's own record of its releases, built in and the same in every language
// (the legend of the change tags, the known problems of this release, then each release newest first), read
// in a read-only field; "Fermer" or the close box closes the window. Opened by the Help menu's "Suivi des
// versions"; asked again while open, the same window comes to the front.

#include "framework/ui/EditField.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QString>

class WinVersion : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinVersion)
public:
    WinVersion();

    fw::EditField EditField1{*this, "EditField1", -1, true};
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::StaticText StaticText1{*this, "StaticText1"};

    // The built-in history, lines ended by line feeds.
    static QString historique();

    void PushButton1_Action();
};
