#include "dialogs/WinInit.h"

#include "dialogs/ImagesDialogues.h"
#include "texts/tradWinInit.h"

#include <QProgressBar>

#include <future>

WinInit::WinInit()
    : fw::Window(fw::FrameModalDialog), ProgressBar1(*this, "ProgressBar1"), StaticText1(*this, "StaticText1")
{
    Layout();
    CreateControls();
}

void WinInit::preparerFondAvance()
{
    // The backdrop's holder waits for a decoding under way: the splash built meanwhile takes it when it is done.
    static const std::shared_future<void> fait =
        std::async(std::launch::async, [] { (void)ImagesDialogues::fondInit(); }).share();
    (void)fait;
}

void WinInit::Layout()
{
    setBackdrop(ImagesDialogues::fondInit());
    setFrame(fw::FrameModalDialog);
    setStandsAlone(true);  // it stands between two windows that own the others (the start and main windows)
    setTitle(QStringLiteral("Orvalune"));
    setHasBackColor(true);
    setBackColor(fw::Color(232, 232, 232));
    setResizeable(false);
    setMinWidth(64);
    setMinHeight(64);
    setMaxWidth(32000);
    setMaxHeight(32000);
    setSize(414, 78);
}

void WinInit::CreateControls() { _CreateControls0(); }

void WinInit::_CreateControls0()
{
    ProgressBar1.setBounds(20, 44, 374, 20);
    ProgressBar1.setLocks(false, false, false, false);
    ProgressBar1.setMaximum(0);
    ProgressBar1.setValue(0);
    ProgressBar1.setTabIndex(0);

    StaticText1.setBounds(20, 12, 374, 20);
    StaticText1.setLocks(false, false, false, false);
    StaticText1.setText(tradWinInit::Tinit1());
    StaticText1.setTextAlign(2);
    StaticText1.setTextColor(fw::Color(0, 0, 0));
    StaticText1.setMultiline(false);
    StaticText1.setTabIndex(1);
}

void WinInit::repeindreProgression()
{
    constexpr qint64 kImage = 16;  // ms, one frame at 60 Hz
    if (!ProgressBar1.bar()) return;
    if (dernierePeinture_.isValid() && dernierePeinture_.elapsed() < kImage) return;
    ProgressBar1.bar()->repaint();
    dernierePeinture_.start();
}
