// Given to every test program of the program's folders (tests/CMakeLists.txt): its children run as the
// program's entry runs, on every setting main makes (the heaps, the fonts ahead, the language, the session bus,
// the application's names, no quit on the last window, the termination signals, the image modules, the end),
// with the child's body in place of the application object's making, its start and the event loop. A body
// starts the program as main's loop does (demarrerCommeMain, CommeMain.h); what it needs of its own (no sound
// device, no box of the desktop) it says itself (sansSonNiBoites).

#include "support/Enfants.h"

#include "app/Lancement.h"

namespace {

int commeMain(int argc, char** argv, orvtest::CorpsEnfant corps)
{
    return Lancement::executer(argc, argv, {}, corps);
}

[[maybe_unused]] const int inscrit = orvtest::inscrireLanceur(commeMain);

}  // namespace
