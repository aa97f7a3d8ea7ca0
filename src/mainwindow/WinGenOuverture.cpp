// The opening of the main window: the project's sound becomes the clock of the system, the window is placed
// for the screen and starts transparent for its fade-in.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/playback/MyAppleRemote.h"
#include "startwindow/WinOpen.h"
#include "texts/tradWinOpen.h"

#include "framework/media/Movie.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

QRect WinGen::placementOuverture(int largeurEcran, int hauteurEcran)
{
    const int w = largeurEcran <= 1422 ? largeurEcran : 1422;
    const int h = hauteurEcran <= 968 ? hauteurEcran - 100 : 968;
    // Within the window's limits; the placement then keeps the frame inside the free area the window system
    // gives, down to the smallest height.
    return QRect(0, 100, std::clamp(w, kLargeurMin, 1422), std::clamp(h, kHauteurMin, 968));
}

bool WinGen::ouvrirSon()
{
    AppState& a = etat();
    const fw::FolderItem son = WinOpen::isOpen() ? WinOpen::instance().ftemp : fw::FolderItem();
    // No sound named at all: a window made outside the opening chain, which has no clock and plays nothing.
    if (!son.IsValid()) return true;
    if (son.Exists()) SoundPlayer = fw::Movie::Open(son.NativePath());
    if (!SoundPlayer) return false;
    SoundPlayer->RateChangesPreservePitchMBS(true);
    a.cheminAudio = son;
    return true;
}

void WinGen::Event_Open()
{
    // The model's call points are the window's from its opening: a window built ahead of the project
    // (ImplicitInstance::buildAhead) answers nothing meanwhile.
    brancherModele();
    AppState& a = etat();
    if (!ouvrirSon()) {
        // Nothing of the window works without its clock: say so and go back to the start window. The close is
        // left to the event loop, because the accessor that runs this handler still returns the window.
        ouvertureEchouee_ = true;
        a.messageAlert(tradWinOpen::Tson4(), QStringLiteral("WinGen.Event_Open"), 0);
        a.nouveau = true;
        QTimer::singleShot(0, qApp, [] {
            if (WinGen::isOpen()) WinGen::instance().Close();
        });
        return;
    }

    // The unified title-and-toolbar look and the toolbar button of the title bar have no counterpart here:
    // the window keeps the toolkit's ordinary document frame.
    a.WinGenOpen = true;
    // The menus the start window showed grey come back with the project.
    a.rafraichirMenus();

    QString titre = a.CheminProjet.AbsolutePath();
    if (titre.endsWith(QLatin1Char('/'))) titre.chop(1);
    setTitle(titre);

    setOpacity(0.0);  // raised by the fade-in

    // The placement made for the Mac, where the menu bar lies at the top of the screen, is kept where the
    // whole window fits the screen's free area with its own menu bar and toolbar; elsewhere the window takes
    // the largest size within its limits that fits, and the sheets follow (Event_Resized).
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const QRect e = ecran ? ecran->geometry() : QRect(0, 0, 1024, 768);
    placeInside(placementOuverture(e.width(), e.height()));
    Event_Resized();  // the sheets get their fitted place also when the size did not change

    palette.mPictureCalcul.Kill();
    palette.mPictureCalcul.Run();

    if (a.AppleR && a.AppleR->isRemoteAvailable()) a.AppleR->startListening();

    static const char16_t* const notes[] = {u"do",  u"do#", u"ré",   u"ré#", u"mi",  u"fa",
                                            u"fa#", u"sol", u"sol#", u"la",  u"la#", u"si"};
    for (int i = 0; i < 12; ++i) hauteurNotes[i] = QString::fromUtf16(notes[i]);
    for (int i = 0; i < 11; ++i) hauteurNotesNum[i] = i - 2;
    // The search field of the toolbar and the hidden function palette join the window with their own issues.
}
