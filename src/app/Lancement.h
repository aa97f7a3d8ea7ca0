#pragma once
// The run as the program's entry starts it: the run's language, the framework's application, the application
// object with its menu bar, its start from the event loop (Event_Open, then the packages named on the command
// line), the event loop, and the end. main is this call alone, so that a tool that must time or watch the very
// same run (the start-up benchmark) calls it too.

#include <QStringList>

#include <functional>

class App;
class QApplication;

namespace Lancement {

// Runs the program and returns its exit status. `regard`, when given, is called once the framework's
// application exists and before the event loop starts (a watcher installs its event filter there). `deroule`,
// when given, takes the place of the application object's making, its start and the event loop, on the same
// settings and with the same end (a test's child runs its own steps there, the program as main starts it
// around them); its status is the run's. The program itself passes neither.
int executer(int argc, char** argv, const std::function<void(QApplication&)>& regard = {},
             const std::function<int()>& deroule = {});

// The program's start from the event loop: the start window (Event_Open), then `documents` opened as the
// desktop hands them over, and the media libraries loaded while the user looks at the start window.
void demarrer(App& application, const QStringList& documents);

}  // namespace Lancement
