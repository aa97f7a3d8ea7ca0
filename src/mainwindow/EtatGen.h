#pragma once
// The main window's state as the menu commands, the objects' operations and the functions reach it. The
// window's own members (WinGenState) and controls are the one store of the selection, the current slide, the
// play flags and the inspector page; these helpers find them while the window is open, and give what a window
// without project shows otherwise.

class WinGen;

namespace gen {
// The open main window; nullptr while none is open.
WinGen* fenetre();
// WinGen.diapo, the current slide; 0 without main window.
int diapo();
// WinGen.lecture: the sound plays.
bool lecture();
// WinGen.PE: the full-screen presentation is shown.
bool presentation();
// The inspector's page (PagePanel1.Value); a change of page forgets the text field that had the focus
// (App.quiALeFocus 0).
int pagePanel1();
void setPagePanel1(int page);
// The guides check box (CheckBox38): a change runs its handling (unless affBlock): stored in info row 47 and
// committed, the palette's guide buttons follow it, then the plan (or the sonogram) is repainted.
bool checkBox38();
void setCheckBox38(bool on);
// The same box switched for pictures that are not the live view (an export's frames) and back: under affBlock,
// so that nothing is stored in info row 47; the plan and the sonogram are repainted.
void setCheckBox38SansEcrire(bool on);
// Refills the background-picture list (WinGen.biblioImage).
void listeImageDeFond();
// Repaints the main window's control of that name when the window is open and has it.
void repeindre(const char* nom);
// The selection or the lock changed: the inspector leaves a page whose object is no longer selected
// (WinGen::inspecteurSuitSelection), and the menus' enabling pass runs again once the event loop turns, so the
// menu bar never shows the state of before.
void selectionChangee();
// Nothing selected any more of what Delete acts on (annotation, function, cursor, the slide and the marker picked
// on the time line, post-it, media item): a new object then becomes the selection alone, and Delete removes it
// and nothing picked before it.
void nouvelleSelection();
}  // namespace gen

namespace commandes {
// A project is open in the main window. Commands that reach the project or the main window test it first, so
// that no command creates a main window without a project.
bool projetOuvert();
}  // namespace commandes
