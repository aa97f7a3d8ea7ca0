#pragma once
// Module MusicXML: the imported score as the time line and the exports read it, aligned with the sound's time.
// The import fills it (with App.MusicXMLPresent); readers walk it by index.

#include <QString>

#include <array>
#include <vector>

namespace MusicXML {

struct Mesure {
    double date2 = 0.0;  // start of the measure, seconds of the sound
    QString number;      // the score's number attribute, as written (may hold letters)
};

struct Note {
    double dateDebut = 0.0, dateFin = 0.0;  // seconds of the sound
    double pitch = 0.0;                     // staff step: octave x 7 + step (C 1 .. B 7) + alteration / 2
};

// The measures and the notes in the order read.
extern std::vector<Mesure> musicXMLMesure;
extern std::vector<Note> musicXMLNotes;
// Element 0 the lowest, element 1 the highest pitch of all notes.
extern std::array<double, 2> ambitus;

// Appends a note and widens the ambitus to its pitch; the first note of a score sets both bounds, so that the
// range is the score's own and not stretched down to 0.
void ajouterNote(const Note& note);

// Every list emptied and the ambitus back to 0 (the score is gone with its project).
void vider();

}  // namespace MusicXML
