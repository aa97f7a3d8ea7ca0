#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "app/MyAppleRemote.h"
#include "dialogs/WinInit.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinInit.h"
#include "project/Historique.h"
#include "project/QuickLook.h"
#include "project/WinOpen.h"
#include "project/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/ui/Dialogs.h"

WinGen::WinGen() : fw::Window(fw::FrameDocument), cPlan(*this, "cPlan"), cScenario(*this, "cScenario"),
                   apparition(*this, "apparition")
{
    Layout();
    CreateControls();
}

WinGen::~WinGen() = default;

void WinGen::Layout()
{
    setTitle(QStringLiteral("Orvalune"));
    setMenuBar(&app().menuBar());
    setHasBackColor(true);
    setBackColor(fw::Color(232, 232, 232));
    setMinWidth(1000);
    setMinHeight(700);
    setSize(1000, 700);
    Open = [this] { Event_Open(); };
    CancelClose = [this](bool appQuitting) { return CancelClose_(appQuitting); };
    fw::Window::Event_Close = [this] { Event_Close(); };
}

void WinGen::CreateControls()
{
    cPlan.setBounds(0, 0, 1000, 560);
    cPlan.setLocks(true, true, true, true);
    cPlan.setEraseBackground(true);
    cPlan.Paint = [this](fw::Graphics& g) { cPlan_Paint(g); };

    cScenario.setBounds(0, 560, 1000, 140);
    cScenario.setLocks(true, false, true, true);
    cScenario.setEraseBackground(true);
    cScenario.Paint = [this](fw::Graphics& g) { cScenario_Paint(g); };

    apparition.Period = 1;
    apparition.Mode = 0;  // started by the start window's fade-out
    apparition.Action = [this] { apparition_Action(); };
}

void WinGen::Event_Open()
{
    App& a = app();
    a.WinGenOpen = true;
    if (a.AppleR && a.AppleR->isRemoteAvailable()) a.AppleR->startListening();
}

bool WinGen::CancelClose_(bool appQuitting)
{
    fermetureParQuitter_ = appQuitting;
    return false;
}

void WinGen::Event_Close()
{
    WinInit& splash = WinInit::instance();
    splash.Show();
    splash.StaticText1.setText(tradWinInit::Tinit3());

    App& a = app();
    // The preview pictures, then the history (snapshots deleted), then the model emptied.
    if (a.dbProjet && a.CheminProjet.Exists()) projet::MAJQuicklook(a.CheminProjet);
    historique::fermetureProjet();
    dict::suppressionDict();
    projet::reinitialiserVueCommandes();
    if (a.dbProjet) {
        a.dbProjet->Close();  // commits what is pending
        a.dbProjet.reset();
    }
    a.WinGenOpen = false;

    if (WinInit::isOpen()) WinInit::instance().Close();
    // A quit closes every window: the start window is not brought back for it.
    if (!fermetureParQuitter_) WinOpen::instance().Show();
}

void WinGen::apparition_Action()
{
    if (Opacity() >= 1.0) return;
    setOpacity(1.0);

    // The last run did not end normally: offer to send a report. The marker is left as it is, so the question
    // comes at every appearance of this run.
    const App& a = app();
    if (a.VerifyMyFrezz && a.VerifyMyFrezz->Stat) {
        fw::MessageDialog d;
        d.Icon = 1;  // caution
        d.Message = tradGeneral::Tbog1();
        d.Explanation = tradGeneral::Tbog2();
        d.ActionButton.Caption = tradGeneral::Tbog3();
        d.CancelButton.Caption = tradGeneral::Tbog4();
        d.CancelButton.Visible = true;
        if (d.ShowModal() == &d.ActionButton) afficherRapportErreur();
    }
    // The update check (preference 13) starts here with its own issue.

    apparition.Mode = 0;
}

void WinGen::afficherRapportErreur()
{
    // The error-report window WinFeedback is shown here once it exists.
}

void WinGen::cPlan_Paint(fw::Graphics& g)
{
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, cPlan.Width(), cPlan.Height());
}

void WinGen::cScenario_Paint(fw::Graphics& g)
{
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, cScenario.Width(), cScenario.Height());
}
