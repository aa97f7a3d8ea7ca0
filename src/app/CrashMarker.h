#pragma once
// The crash marker: one file in the preferences folder whose first byte is 1 while a run is going and 0 once
// it ended normally. Made first thing at start-up; destroyed with the application object, which is the
// normal end. `Stat` tells whether a previous run did not reach its end.
//
// Each running program holds the lock of its own marker for the whole run: the first one MyExample_Frezz, one
// started while it runs the first free MyExample_Frezz-<n>. A marker whose lock is held belongs to a program
// still running, so its 1 is no crash; a marker nobody holds is a run that is over, and its byte tells how it
// ended. The extra markers are removed once read, and at the normal end of their run.

#include "framework/io/FileLock.h"
#include "framework/io/FolderItem.h"

#include <QString>

#include <memory>

class ImFrezze {
public:
    // Reads the status of the runs that are over and arms this run's marker.
    explicit ImFrezze(const QString& identifier);
    // Records the normal end: the file becomes the single byte 0 (an extra marker goes).
    ~ImFrezze();
    ImFrezze(const ImFrezze&) = delete;
    ImFrezze& operator=(const ImFrezze&) = delete;

    // A previous run began and never ended normally. Decided once, at construction.
    bool Stat = false;

    // The first marker file for an identifier: <preferences folder>/<identifier>_Frezz (invalid when the
    // preferences folder is unknown).
    static fw::FolderItem markerFile(const QString& identifier);
    // This run's marker file (invalid when none could be armed).
    fw::FolderItem fichier() const;

protected:
    // Reads the status byte of an existing marker, writes 1 over it; true when the byte read was not 0.
    bool VerifyTheFrezzing(const fw::FolderItem& file);

    QString MyID;

private:
    std::unique_ptr<fw::FileLock> verrou_;
    bool supplementaire_ = false;  // a MyExample_Frezz-<n>, removed at the end
};
