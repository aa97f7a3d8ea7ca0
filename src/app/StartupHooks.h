#pragma once
// The window steps of start-up, quit and preference saving. The windows they show (splash WinInit, start
// window WinOpen, main window WinGen) belong to the window folders: each step is one function here, filled in
// where that window lands, so that the sequence in App stays whole and testable without windows.

#include "stores/EcranPrincipal.h"

#include <functional>
#include <future>

namespace StartupHooks {

// Stop box with tradGeneral::Tavert1, one OK button and no title, shown when the screen is too small.
void avertirEcranTropPetit();
// Shows the splash window WinInit; then peindreSplash lets it come up on the screen and repaints its progress
// bar ProgressBar1 (what follows the showing may run meanwhile on a thread).
void montrerSplash();
void peindreSplash();
// Repaints ProgressBar1 at once; a maximum >= 0 sets its maximum, a value >= 0 its value. Called from another
// thread (the stores read while the splash comes up), it only notes them for attendreSousSplash.
void progression(int valeur = -1, int maximum = -1);
// Waits for the work of another thread under the splash, its progress bar moving with what that work said of
// its progress; what the work threw is thrown here.
void attendreSousSplash(std::future<void>& travail);
// Shows the start window WinOpen.
void afficherFenetreOuverture();
// Closes WinInit.
void fermerSplash();
// Runs `f` once the start window's first frame is up (at once when it is past, or when the start window was
// shown and is gone): what the start sets up meanwhile (the program's icon) comes after that frame, not before.
void apresPremiereImage(std::function<void()> f);
// The run is over: the next start's first frame is waited for afresh, and what still waited for this run's
// (its start window never shown) is dropped.
void oublierLancement();
// After the preferences were saved: repaints the main window's cPlan and cScenario, erasing them first, when
// the main window is open; nothing otherwise.
void rafraichirApresPreferences();

}  // namespace StartupHooks
