#include "app/StartupHooks.h"

#include "dialogs/WinInit.h"
#include "mainwindow/WinGen.h"
#include "texts/tradGeneral.h"
#include "startwindow/WinOpen.h"

#include "framework/graphics/FontConfiguration.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <utility>
#include <vector>

namespace StartupHooks {

// Stop icon (16), a single OK button (0), no title.
void avertirEcranTropPetit() { fw::MsgBox(tradGeneral::Tavert1(), 16, QString()); }

void montrerSplash()
{
    WinInit& w = WinInit::instance();
    fw::awaitFontConfiguration();  // its text is the start's first
    w.Show();
}

void peindreSplash()
{
    if (!WinInit::isOpen()) return;
    // The window system maps it and it paints; no input is taken.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    WinInit::instance().repeindreProgression();
}

namespace {

// What the stores' thread last said of its progress (-1: nothing new).
std::atomic<int> gValeurNotee{-1}, gMaximumNote{-1};

}  // namespace

void progression(int valeur, int maximum)
{
    if (!fw::onMainThread()) {
        if (maximum >= 0) gMaximumNote.store(maximum);
        if (valeur >= 0) gValeurNotee.store(valeur);
        return;
    }
    if (!WinInit::isOpen()) return;
    WinInit& w = WinInit::instance();
    if (maximum >= 0) w.ProgressBar1.setMaximum(maximum);
    if (valeur >= 0) w.ProgressBar1.setValue(valeur);
    w.repeindreProgression();
}

void attendreSousSplash(std::future<void>& travail)
{
    constexpr std::chrono::milliseconds kImage(16);  // the splash's own repaint rate
    for (;;) {
        const bool fini = travail.wait_for(kImage) == std::future_status::ready;
        // What it said last shows too, before the splash goes.
        progression(gValeurNotee.exchange(-1), gMaximumNote.exchange(-1));
        if (fini) break;
    }
    travail.get();
}

namespace {

// Whether the start window was shown; what waits for its first frame until then.
bool gOuvertureMontree = false;
std::vector<std::function<void()>> gApresPremiereImage;

}  // namespace

void apresPremiereImage(std::function<void()> f)
{
    if (!gOuvertureMontree) {
        gApresPremiereImage.push_back(std::move(f));
        return;
    }
    if (WinOpen::isOpen())
        WinOpen::instance().apresPremiereImage(std::move(f));
    else
        f();
}

void oublierLancement()
{
    gOuvertureMontree = false;
    gApresPremiereImage.clear();
}

void afficherFenetreOuverture()
{
    // Its first frame shows the start page: the others are laid out once it is up.
    WinOpen::differerPagesCachees(true);
    WinOpen& w = WinOpen::instance();
    WinOpen::differerPagesCachees(false);
    // Its window of the window system and its frame's memory made now, the memory touched on a worker while the
    // splash closes and the window opens.
    w.prepareFrame();
    w.Show();
    gOuvertureMontree = true;
    for (auto& f : std::exchange(gApresPremiereImage, {})) w.apresPremiereImage(std::move(f));
}

void fermerSplash()
{
    if (!WinInit::isOpen()) return;
    WinInit& w = WinInit::instance();
    if (!WinOpen::isOpen()) {
        w.Close();
        return;
    }
    // Hidden at once; its widgets and its window of the window system are let go once the start window's
    // first frame is up, not before it.
    w.setDeleteOnClose(false);
    w.Close();
    WinOpen::instance().apresPremiereImage([&w] { delete &w; });
}

void rafraichirApresPreferences()
{
    // Only a main window that is open: none is made for this.
    if (!WinGen::isOpen()) return;
    WinGen& w = WinGen::instance();
    w.cPlan.Refresh(true);
    w.cScenario.Refresh(true);
}

}  // namespace StartupHooks
