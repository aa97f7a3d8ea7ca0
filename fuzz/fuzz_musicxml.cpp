// The MusicXML reading over any bytes, under each time mapping: a refused score must say why; a read one must
// keep its records inside the sound, its measures in time order and its pitch range around its notes.

#include "FuzzSupport.h"

#include "import/musicxml/LectureMusicXML.h"

#include <QtGlobal>

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    // The first byte chooses the mapping and the beat unit; the rest is the file.
    importMusicXML::Alignement a;
    a.gestion = importMusicXML::Gestion(data[0] % 3);
    a.unite = (data[0] >> 2) % 2 ? 0.5 : 1.0;
    a.curseurs = {0.5, 1.0, 1.0, 2.5};
    a.marqueurs = {0.0, 3.0};
    a.dureeMax = 10.0;
    const QByteArray xml(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    std::atomic<int> progression{0};
    const importMusicXML::Resultat r = importMusicXML::lire(xml, a, &progression);
    if (!r.partition) {
        if (r.erreur.isEmpty()) qFatal("refused without a reason");
        return 0;
    }
    const auto dansLeSon = [&](double t) { return t >= 0.0 && t <= a.dureeMax; };
    for (const MusicXML::Mesure& m : r.partition->mesures)
        if (!dansLeSon(m.date2)) qFatal("measure at %f s", m.date2);
    for (std::size_t i = 1; i < r.partition->mesures.size(); ++i)
        if (r.partition->mesures[i].date < r.partition->mesures[i - 1].date) qFatal("measures out of order");
    for (const MusicXML::Note& n : r.partition->notes) {
        if (!dansLeSon(n.dateDebut) || !dansLeSon(n.dateFin)) qFatal("note at %f..%f s", n.dateDebut, n.dateFin);
        if (std::isfinite(n.pitch) && (n.pitch < r.partition->ambitus[0] || n.pitch > r.partition->ambitus[1]))
            qFatal("pitch outside the range");
    }
    return 0;
}
