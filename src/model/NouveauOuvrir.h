#pragma once
// Leaving the open project for the start window (New/Open), and the request for the user's attention when an
// export ends while the program is in the background.

namespace projet {

// App.nouveauOuvrir: no saved video window place, the run's temporary "projetSon.aif" removed, App.nouveau set,
// and the main window's fade-out started (VueCommandes::fondu); its close handler writes the preview, unloads
// the project and shows the start window. Returns at once.
void nouveauOuvrir();

// App.ExportationTerminee: true asks once for the user's attention (QApplication::alert on the program's
// windows) and marks the request installed; further ends of exports do nothing until the request is withdrawn.
// false withdraws it. The 36-byte record block is made on the first request and kept for the run.
void ExportationTerminee(bool installer);

}  // namespace projet
