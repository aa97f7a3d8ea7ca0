#pragma once
// What a child process of a test needs to run the program as main does (support/Enfants.h runs the child).

#include "support/ProjectFixtures.h"

#include "app/App.h"
#include "app/SignauxArret.h"

#include <QApplication>
#include <QCoreApplication>

namespace orvtest {

// The termination signals heard, no sound and no box of the desktop; its end closes the program, and an early
// way out says its code, not a crash of what it left.
struct EnfantProgramme {
    EnfantProgramme()
    {
        sansSonNiBoites();
        SignauxArret::installer();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            if (App::exists()) app().Event_Close();
        });
    }
    ~EnfantProgramme()
    {
        if (App::exists()) App::destroy();
    }
};

}  // namespace orvtest
