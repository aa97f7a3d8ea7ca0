// The window's fade-in after the start window has gone, with the question about an unclean end of the last
// run, and its fade-out before it closes for New or Open. Without a compositor the opacity is only kept, not
// shown: the steps still count down to the closing.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "stores/CrashMarker.h"
#include "dialogs/WinFeedback.h"
#include "mainwindow/playback/WinVideo.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/ImportArrete.h"
#include "startwindow/WinOpen.h"
#include "texts/tradGeneral.h"

#include "framework/core/Text.h"
#include "framework/media/FFmpegLibraries.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/WindowOwner.h"

#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

constexpr int kDelaiMiseAJour = 1000;  // ms after the fade-in
constexpr int kApresPassation = 16;    // ms after the start window's close: a screen refresh

}  // namespace

void WinGen::apparition_Action()
{
    cScenario.Refresh();
    Show();
    if (Opacity() >= 1.0) return;

    // Once: opaque in one step, then the start-up work of the view.
    setOpacity(1.0);
    zoomDiapo.setVisible(true);
    zoomScenario.Refresh();
    zoomDiapo.Refresh();

    // The last run did not end normally: offer to send a report. The marker is left as it is, so the question
    // comes at every appearance of this run.
    AppState& a = etat();
    if (a.VerifyMyFrezz && a.VerifyMyFrezz->Stat) {
        // Asked over the slide drawn whole (its annotations, functions and cursor): a bare slide behind the
        // question would say the work is lost.
        redessincPlan = true;
        if (QWidget* fenetre = widget()) fenetre->repaint();
        fw::MessageDialog d;
        d.Icon = 1;  // caution
        d.Message = tradGeneral::Tbog1();
        d.Explanation = tradGeneral::Tbog2();
        d.ActionButton.Caption = tradGeneral::Tbog3();
        d.CancelButton.Caption = tradGeneral::Tbog4();
        d.CancelButton.Visible = true;
        // Over this window: the start window it would otherwise stand over goes while it is up.
        if (d.ShowModal(*this) == &d.ActionButton) afficherRapportErreur();
        // The window may have been closed while the question was open.
        if (isClosed()) return;
    }

    // Over the project as it was found: the import the last run's end stopped, and how to take it back.
    if (!avisOuverture.isEmpty()) {
        a.messageAlert(std::exchange(avisOuverture, QString()), QString(), 2);
        if (isClosed()) return;
        // Closed for a command (the quit, the project's close typed over it), it was not read: the next opening
        // says it again, with its undo.
        if (!fw::dialogsClosedForCommand()) importArrete::avisVu();
    }

    apparitionPrevue = false;
    palette.mPictureCalcul.Kill();
    palette.mPictureCalcul.Run();
    brancherFilm();
    // The check (its network modules load first) waits until the window is on screen: nobody waits for it.
    if (fw::textEquals(a.preferences[12], QStringLiteral("true")))
        QTimer::singleShot(kDelaiMiseAJour, widget(), [this] {
            if (!isClosed()) miseAJour_.lancer();
        });

    Show();
    Refresh();
    zoomDiapo.Refresh();
    apparition.Mode = 0;
}

bool WinGen::ouvertureDevant() const
{
    return derriereOuverture_ &&
           ((WinOpen::isOpen() && WinOpen::instance().Visible()) || WinOpen::passationAttendue());
}

void WinGen::attendreOuverture(fw::Thread& t) const
{
    // Looked at again each couple of milliseconds: the start window may also go without its fade (a failed
    // opening, a document handed over meanwhile).
    while (fw::Thread::Current() == &t && ouvertureDevant()) t.Sleep(2);
}

void WinGen::ouvertureFermee()
{
    derriereOuverture_ = false;
    // What follows waits for the loop to have handed the start window's close to the window system: the slide
    // shows without waiting for it.
    QTimer::singleShot(kApresPassation, widget(), [this] { apresPassation(); });
}

void WinGen::apresPassation()
{
    // What the opening decoded and drew on every core goes back to the system, the tops of the workers' heaps
    // included, before the media libraries load (a worker started meanwhile would wait for the loader): a run
    // going from project to project holds what the one open needs, not the peaks of the ones before.
    fw::WorkerPool::instance().giveBackHeaps();
    // The sound device, before the media libraries' loader takes the dynamic loader's lock it opens it under.
    if (std::exchange(sonApresPassation_, false) && !isClosed()) preparerSortieSon();
    // The media libraries (some 170 shared libraries) load now, off this thread, with the rest that waited for the
    // start window to go: the opening did not need them, the first play does.
    fw::ffmpeg::loadAhead();
    if (isClosed() || !memoirePlan_) return;
    plan::reprendreAvance(*this, *memoirePlan_, cPlan);
    // The storage of the next new frame's pictures, held while the start window faded out.
    plan::preparerEnregistrement(*memoirePlan_, cPlan);
}

void WinGen::afficherRapportErreur()
{
    // This window's own: it comes back over it each time this window comes to the front (the fade-in's end).
    WinFeedback& f = WinFeedback::instance();
    fw::setOwner(f, *this);
    f.Show();
}

void WinGen::disparition_Action()
{
    if (isClosed()) return;
    palette.dessinWF.Kill();
    AppState& a = etat();
    if (a.video) {
        a.video = false;
        if (WinVideo::isOpen()) WinVideo::instance().Close();
    }
    const double t = Opacity();
    if (t > 0.0) {
        setOpacity(double(float(t - 0.025)));
    } else {
        // Closed once: the timer lives until the window is destroyed.
        palette.disparition.Mode = 0;
        Close();
    }
}
