#pragma once
// OSXWindow: a window with the native window services the plain framework window lacks, given here by Qt
// window flags and opacity: the title bar hidden, the shadow, the opacity, drawers opened on an edge of their
// parent, screen updates suspended. No operation throws: each stores its status in LastErrorCode (0 success;
// kUnimplemented where this platform has no such service, as the metal look and the unified toolbar).
//
// The properties read back what was last assigned through them, never the window's real state: a new window
// reads false and 0.0 whatever its flags.

#include "framework/ui/Window.h"

#include <QString>
#include <Qt>

namespace fw {

class OSXWindow : public Window {
public:
    // Edges of ShowDrawer.
    enum : int { FacingDefault = 0, FacingTop = 1, FacingLeft = 2, FacingBottom = 4, FacingRight = 8 };
    enum : int { kNoErr = 0, kUnimplemented = -4, kParamErr = -50, kWindowWrongState = -5624 };

    explicit OSXWindow(int frame = FrameDocument) : Window(frame) {}

    int LastErrorCode = 0;

    // The title the window lists itself under when minimised or in window lists.
    void AlternateTitle(const QString& title);
    // The open window this drawer or sheet belongs to; nullptr for other kinds (LastErrorCode unchanged).
    Window* GetWindowParent();
    // Places drawer along that edge of this window, outside it, and shows it (FacingDefault: the right).
    void ShowDrawer(OSXWindow& drawer, int edge);
    void DisableScreenUpdates();
    void EnableScreenUpdates();
    // Redraws the window so that its shadow and shape follow what it drew.
    void InvalidateShadow();
    void ReshapeCustomWindow();

    float Transparency() const { return mTransparency; }
    // 0.0 transparent to 1.0 opaque; outside that range: kParamErr, yet the value is kept.
    void setTransparency(float v);
    bool HideTitleBar() const { return mHasTitleBar; }
    void setHideTitleBar(bool v);
    bool IsMetalWindow() const { return mIsMetalWindow; }
    void setIsMetalWindow(bool v);
    bool IsUnified() const { return misUnified; }
    void setIsUnified(bool v);
    bool HasShadow() const { return mHasShadow; }
    void setHasShadow(bool v);
    bool IncludeInWindowMenu() const { return mIncludeInWindowMenu; }
    void setIncludeInWindowMenu(bool v);

private:
    // Sets or clears one window flag, keeping the window shown if it was.
    void changerDrapeau(Qt::WindowType flag, bool on);

    float mTransparency = 0.0f;
    bool mHasTitleBar = false;  // true: the title bar is hidden
    bool mIsMetalWindow = false;
    bool misUnified = false;
    bool mHasShadow = false;
    bool mIncludeInWindowMenu = false;
    int updatesSuspended_ = 0;
    Qt::WindowFlags titreAvant_;  // title-bar hints taken off while the title bar is hidden
};

}  // namespace fw
