#pragma once
// The crash marker: one file in the preferences folder whose first byte is 1 while a run is going and 0 once
// it ended normally. Made first thing at start-up; destroyed with the application object, which is the
// normal end. `Stat` tells whether the previous run did not reach its end.

#include "framework/io/FolderItem.h"

#include <QString>

class ImFrezze {
public:
    // Reads the previous run's status and arms the marker for this run.
    explicit ImFrezze(const QString& identifier);
    // Records the normal end: the file becomes the single byte 0.
    ~ImFrezze();
    ImFrezze(const ImFrezze&) = delete;
    ImFrezze& operator=(const ImFrezze&) = delete;

    // The previous run began and never ended normally. Decided once, at construction.
    bool Stat = false;

    // The marker file for an identifier: <preferences folder>/<identifier>_Frezz (invalid when the
    // preferences folder is unknown).
    static fw::FolderItem markerFile(const QString& identifier);

protected:
    // Reads the status byte of an existing marker, writes 1 over it; true when the byte read was not 0.
    bool VerifyTheFrezzing(const fw::FolderItem& file);

    QString MyID;
};
