#pragma once
// The main project window. Here its frame: the accessor, the plan and scenario canvases (reached by name and
// repainted on request), the appearance timer with the question after an unclean end, its closing, which
// hands the run back to the start window, and the two time-text functions. Its areas, inspector and tools
// join it with their own issues.

#include "framework/ui/Canvas.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowTimer.h"

#include <QString>

class WinGen : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinGen)
public:
    WinGen();
    ~WinGen() override;

    fw::Canvas cPlan;
    fw::Canvas cScenario;
    fw::WindowTimer apparition;

    // The window's closing (run by Close): splash with the clean-up text, project database closed,
    // App.WinGenOpen false, splash closed, start window shown again (not when the program is quitting).
    void Event_Close();

    // Completes the appearance once the window is not yet fully opaque: opaque at once, the question after an
    // unclean end of the last run, then the timer stops.
    void apparition_Action();

    // Seconds as "mm:ss:cc" (5.0 -> "00:05:00", 75.5 -> "01:15:50").
    static QString timeDoubleString(double t);
    // "mm:ss:cc" as seconds; each part is read as a leading number cut to a whole one, nothing readable is 0.
    static double timeStringDouble(const QString& s);

private:
    void Layout();
    void CreateControls();
    void Event_Open();
    bool CancelClose_(bool appQuitting);
    void cPlan_Paint(fw::Graphics& g);
    void cScenario_Paint(fw::Graphics& g);
    // The error-report window, when the user agreed to send a report.
    void afficherRapportErreur();

    bool fermetureParQuitter_ = false;
};
