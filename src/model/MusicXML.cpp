/*
 * Holds the imported score in module-wide variables. remplacer moves a whole Partition into them,
 * vider does the same with an empty one, and ajouterNote grows the note list one by one.
 */
#include "model/MusicXML.h"

#include <algorithm>
#include <utility>

namespace MusicXML {

std::vector<Mesure> musicXMLMesure;
std::vector<Note> musicXMLNotes;
std::array<double, 2> ambitus{};
QMap<QString, QString> musicXMLInfos;
std::vector<Instrument> musicXMLInstruments;
std::vector<Note> musicXMLLiaisons;
double compteurMax = 0.0;
std::function<void()> relireDuPaquet;
std::function<void()> relireSelonLaBase;

void ajouterNote(const Note& note)
{
    if (musicXMLNotes.empty()) {
        ambitus = {note.pitch, note.pitch};
    } else {
        ambitus[0] = std::min(ambitus[0], note.pitch);
        ambitus[1] = std::max(ambitus[1], note.pitch);
    }
    musicXMLNotes.push_back(note);
}

void remplacer(Partition partition)
{
    musicXMLInfos = std::move(partition.infos);
    musicXMLInstruments = std::move(partition.instruments);
    musicXMLMesure = std::move(partition.mesures);
    musicXMLNotes = std::move(partition.notes);
    musicXMLLiaisons = std::move(partition.liaisons);
    // Taken as given, not recomputed from the notes, so the partition must arrive with its range
    // filled in.
    ambitus = partition.ambitus;
    compteurMax = partition.compteurMax;
}

void vider() { remplacer({}); }

double musicXMLNotePitch(const QString& step, int octave, double alter)
{
    static const QString lettres = QStringLiteral("CDEFGAB");
    // indexOf gives -1 for an unknown letter, hence 0 here. F sharp in octave 4 gives 28 + 4 + 0.5
    // = 32.5.
    const int n = step.size() == 1 ? int(lettres.indexOf(step[0])) + 1 : 0;
    return octave * 7.0 + n + alter / 2.0;
}

}  // namespace MusicXML
