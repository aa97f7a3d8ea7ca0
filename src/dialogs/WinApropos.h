#pragma once
// The about box: the icon, the name, the version, a link to the program's page, the scrolling credits and the
// legal notice. Modeless and fixed; closing it destroys it, and the next about command builds a new one
// (texts and position computed again).

#include "framework/ui/Canvas.h"
#include "framework/ui/EditField.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QUrl>

#include <functional>

class WinApropos : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinApropos)
public:
    WinApropos();

    fw::Canvas Canvas2;
    fw::StaticText StaticText2;
    fw::StaticText StaticText1;
    fw::StaticText StaticText3;
    fw::EditField EditField1;
    fw::StaticText StaticText4;

    // "version 0.1.0".
    static QString texteVersion();

    // Opens a web page in the user's browser; tests replace it to see the address without a browser.
    static inline std::function<void(const QUrl&)> ouvrirPage;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Canvas2_Paint(fw::Graphics& g);
    void EditField1_Open();
    void StaticText1_Open();
    bool StaticText3_MouseDown(int x, int y);
    void Event_Open();
};
