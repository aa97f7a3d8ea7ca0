#pragma once
// The keyboard shortcut reference window: the project window's keys drawn as key caps, each group with its
// explanation, and a close button (the default button: Return closes the window). It reads no project data
// and is built again from the texts at every opening.

#include "framework/ui/PushButton.h"
#include "framework/ui/RoundRectangle.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <memory>
#include <vector>

class WinShortcut : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinShortcut)
public:
    WinShortcut();

    // In the order made: each cap before its symbol, then the "+" signs and the explanations.
    std::vector<std::unique_ptr<fw::RoundRectangle>> touches;
    std::vector<std::unique_ptr<fw::StaticText>> libelles;
    fw::PushButton PushButton1;

    void PushButton1_Action();

private:
    void Layout();
    void CreateControls();
};
