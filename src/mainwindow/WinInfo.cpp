/*
 * Builds a small palette with a text, an option box and a close box, and reports its state to the
 * main window. The constructor sets the design values and routes the controls' events to the
 * methods below. Opening docks the panel and raises WinInfoOpen, closing lowers it, and each use
 * of the main window is guarded by isOpen.
 */
#include "mainwindow/WinInfo.h"

#include "mainwindow/WinGen.h"

#include "framework/ui/WindowOwner.h"

WinInfo::WinInfo()
{
    setBounds(40, 120, 252, 86);
    // No title bar: a reader says the hint it shows.
    setAccessibleTitle([this] { return StaticText1.Text(); });
    StaticText1.setBounds(8, 20, 236, 46);
    StaticText1.setMultiline(true);
    StaticText1.setTextFont(QStringLiteral("System"));
    StaticText1.setTextSize(11);
    FWCheckbox1.setBounds(8, 54, 236, 20);
    FWCheckbox1.TextFont = QStringLiteral("System");
    FWCheckbox1.TextSize = 10;
    FWCheckbox1.setActiver(true);
    FWCheckbox1.setVisible(false);
    FWCheckbox1.Action = [this] { FWCheckbox1_Action(); };
    Canvas1.setBounds(4, 3, 13, 13);
    Canvas1.MouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    Canvas1.Paint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
    nommerFermeture(Canvas1);
    Event_Open = [this] { WinInfo_Open(); };
    Event_Close = [this] { WinInfo_Close(); };
}

void WinInfo::docker()
{
    if (!WinGen::isOpen()) return;
    WinGen& w = WinGen::instance();
    // With the main window at 100 and fondGris at 44 inside it, the panel goes to 144.
    setLeft(w.Left() + w.fondGris.Left());
    setTop(w.Top());
}

void WinInfo::montrer()
{
    if (!WinGen::isOpen()) {
        Show();
        return;
    }
    WinGen& w = WinGen::instance();
    fw::showWithin(*this, w, QPoint(w.Left() + w.fondGris.Left(), w.Top()), false);
}

void WinInfo::WinInfo_Open()
{
    docker();
    if (WinGen::isOpen()) WinGen::instance().WinInfoOpen = true;
}

void WinInfo::WinInfo_Close()
{
    if (WinGen::isOpen()) WinGen::instance().WinInfoOpen = false;
}

void WinInfo::FWCheckbox1_Action()
{
    // The handler flips the box itself: it starts active, so a first click stores false. Opening
    // the panel writes nothing to curseurRapideAlign.
    FWCheckbox1.setActiver(!FWCheckbox1.activer());
    if (WinGen::isOpen()) WinGen::instance().curseurRapideAlign = FWCheckbox1.activer();
}

bool WinInfo::Canvas1_MouseDown(int, int)
{
    Close();
    return false;
}

void WinInfo::Canvas1_Paint(fw::Graphics& g) { peindreFermeture(g, Canvas1.Width(), Canvas1.Height()); }
