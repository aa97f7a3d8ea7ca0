#pragma once
// Module MusicXML: the imported score as the time line and the exports read it, aligned with the sound's time.
// The import fills it in one step (remplacer, with App.MusicXMLPresent); readers walk it by index. The score
// belongs to the open project: closing it empties the module.

#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace MusicXML {

struct Mesure {
    double date2 = 0.0;  // start of the measure, seconds of the sound
    QString number;      // the score's number attribute, as written (may hold letters)
    double date = 0.0;   // start of the measure, quarter notes from the start of the part
};

struct Note {
    double dateDebut = 0.0, dateFin = 0.0;  // seconds of the sound
    double pitch = 0.0;                     // staff step: octave x 7 + step (C 1 .. B 7) + alteration / 2
    QString id{};                           // the part that holds it
    double date = 0.0, duree = 0.0;         // quarter notes; a tied note lasts all its notes
    int voix = 0;
};

struct Instrument {
    QString id;
    bool visible = true;
    QString instrumentName, midiChannel, midiProgram;  // as written; empty when the score gives none
};

// One score as the import reads it, stored whole by remplacer.
struct Partition {
    QMap<QString, QString> infos;  // work-title, work-number, movement-title, movement-number, rights, creator, software
    std::vector<Instrument> instruments;
    std::vector<Mesure> mesures;
    std::vector<Note> notes;
    std::vector<Note> liaisons;  // ties that no note ended
    std::array<double, 2> ambitus{};
    double compteurMax = 0.0;  // the score's length, quarter notes
};

// The measures and the notes in the order read.
extern std::vector<Mesure> musicXMLMesure;
extern std::vector<Note> musicXMLNotes;
// Element 0 the lowest, element 1 the highest pitch of all notes.
extern std::array<double, 2> ambitus;
extern QMap<QString, QString> musicXMLInfos;
extern std::vector<Instrument> musicXMLInstruments;
extern std::vector<Note> musicXMLLiaisons;
extern double compteurMax;

// Appends a note and widens the ambitus to its pitch; the first note of a score sets both bounds, so that the
// range is the score's own and not stretched down to 0.
void ajouterNote(const Note& note);

// Every store replaced by the score's, at once.
void remplacer(Partition partition);

// Every list emptied and the ambitus back to 0 (the score is gone with its project).
void vider();

// Staff step of a written pitch: octave x 7 + step number (C 1 .. B 7, any other text 0) + alter / 2.
double musicXMLNotePitch(const QString& step, int octave, double alter);

// Reads the score kept in the open project's package back into the stores, when there is one; assigned by the
// import at start-up, called when a project has been opened.
extern std::function<void()> relireDuPaquet;
// Shows the score the base names after the model was read again from another state of it (an undo, a redo);
// assigned with relireDuPaquet.
extern std::function<void()> relireSelonLaBase;

}  // namespace MusicXML
