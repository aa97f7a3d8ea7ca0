#pragma once
// The program's start as main makes it, for a test's child (which runs as main runs the program,
// support/programme/LanceurProgramme.cpp): the application object, then its start from the event loop.

#include "support/TestEnv.h"

#include "app/App.h"
#include "app/Lancement.h"

#include <QStringList>
#include <QTimer>

#include <chrono>

namespace orvtest {

// The application object made, then Lancement::demarrer run from the event loop as main's loop runs it (a box
// of the start shown in its turn, what the start leaves for the loop after it), `documents` opened as the
// program's arguments are. Returns once the start has run.
inline App& demarrerCommeMain(const QStringList& documents = {})
{
    App& application = App::create();
    bool fait = false;
    QTimer::singleShot(0, [&] {
        Lancement::demarrer(application, documents);
        fait = true;
    });
    runUntil([&] { return fait; }, std::chrono::minutes(2));
    return application;
}

}  // namespace orvtest
