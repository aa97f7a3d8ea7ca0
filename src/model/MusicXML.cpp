#include "model/MusicXML.h"

#include <algorithm>

namespace MusicXML {

std::vector<Mesure> musicXMLMesure;
std::vector<Note> musicXMLNotes;
std::array<double, 2> ambitus{};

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

void vider()
{
    musicXMLMesure.clear();
    musicXMLNotes.clear();
    ambitus = {};
}

}  // namespace MusicXML
