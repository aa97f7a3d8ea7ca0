// Entry: the run's language, the framework's application, the application object with its menu bar, the
// event loop (app/Lancement.h). A termination or interrupt signal (logout, kill, Ctrl+C) ends the run as a
// normal quit, so that the crash marker records a clean end.

#include "app/Lancement.h"

int main(int argc, char** argv)
{
    return Lancement::executer(argc, argv);
}
