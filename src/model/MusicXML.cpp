#include "model/MusicXML.h"

namespace MusicXML {

std::vector<Mesure> musicXMLMesure;
std::vector<Note> musicXMLNotes;
std::array<double, 2> ambitus{};

void vider()
{
    musicXMLMesure.clear();
    musicXMLNotes.clear();
    ambitus = {};
}

}  // namespace MusicXML
