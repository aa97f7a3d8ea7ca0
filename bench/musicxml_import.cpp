// The MusicXML import of a score of 10,000 notes (two voices joined by backups, chords, ties over bar lines,
// a repeated passage), read into its records under the "Temps" mapping, side by side with a bare pugixml
// load of the same bytes and a walk over every node. Interleaved pairs, medians, one row of the closing table.

#include "import/musicxml/LectureMusicXML.h"

#include "support/Bench.h"

#include <QCoreApplication>

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kNotes = 10000;

using bench::Clock;
using bench::secondsSince;

// 8 notes a measure: four quarters in voice 1 (the first a chord of two, the last tied over the bar), a backup,
// then a half and two quarters in voice 2.
QByteArray score()
{
    QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                   "<work><work-title>Banc</work-title></work>\n<part-list><score-part id=\"P1\"><part-name>Piano"
                   "</part-name></score-part></part-list>\n<part id=\"P1\">\n";
    const char* pas = "CDEFGAB";
    const auto note = [&](int i, int duree, int voix, const char* avant, const char* notations) {
        s += "<note>";
        s += avant;
        s += "<pitch><step>";
        s += pas[i % 7];
        s += "</step><octave>" + QByteArray::number(3 + i % 3) + "</octave></pitch><duration>" +
             QByteArray::number(duree) + "</duration><voice>" + QByteArray::number(voix) + "</voice><type>quarter</type>";
        s += notations;
        s += "</note>\n";
    };
    const int mesures = kNotes / 8;
    for (int m = 0; m < mesures; ++m) {
        s += "<measure number=\"" + QByteArray::number(m + 1) + "\">\n";
        if (m == 0) s += "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>\n";
        if (m == 10) s += "<barline location=\"left\"><repeat direction=\"forward\"/></barline>\n";
        note(m > 0 ? m - 1 : m, 4, 1, "", m > 0 ? "<notations><tied type=\"stop\"/></notations>" : "");
        note(m + 2, 4, 1, "<chord/>", "");
        note(m + 1, 4, 1, "", "");
        note(m + 2, 4, 1, "", "");
        note(m, 4, 1, "", m + 1 < mesures ? "<notations><tied type=\"start\"/></notations>" : "");
        s += "<backup><duration>16</duration></backup>\n";
        note(m + 4, 8, 2, "", "");
        note(m + 5, 4, 2, "", "");
        note(m + 6, 4, 2, "", "");
        s += "<forward><duration>0</duration></forward>\n";
        if (m == 12) s += "<barline location=\"right\"><repeat direction=\"backward\"/></barline>\n";
        s += "</measure>\n";
    }
    return s + "</part>\n</score-partwise>\n";
}

importMusicXML::Alignement alignement()
{
    importMusicXML::Alignement a;
    for (int i = 0; i < 6000; ++i) a.curseurs.push_back(i * 0.5);
    a.dureeMax = 3600;
    return a;
}

std::size_t noeuds = 0;

double walk(const QByteArray& xml)
{
    const auto start = Clock::now();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), std::size_t(xml.size()))) return -1;
    std::size_t n = 0;
    // Every node, depth first, as the import reaches it.
    for (pugi::xml_node e = doc.document_element(); e;) {
        n += std::strlen(e.name()) > 0;
        if (e.first_child()) {
            e = e.first_child();
            continue;
        }
        while (e && !e.next_sibling()) e = e.parent();
        if (e) e = e.next_sibling();
    }
    noeuds = n;
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("musicxml_import"));
    QCoreApplication qapp(argc, argv);
    const QByteArray xml = score();
    const importMusicXML::Alignement a = alignement();

    const QString wait = QStringLiteral("importing a MusicXML score of %1 notes").arg(kNotes);
    const QString reference = QStringLiteral("a bare pugixml load and walk of the same bytes");
    const importMusicXML::Resultat essai = importMusicXML::lire(xml, a);
    if (!essai.partition || essai.partition->notes.size() < std::size_t(kNotes * 7 / 8)) {
        bench::reportFailure(wait, reference,
                            QStringLiteral("the score was not read whole: %1 notes; ").arg(essai.partition ? essai.partition->notes.size() : 0) + essai.erreur);
        return 1;
    }
    std::printf("%zu notes, %zu measures, %lld bytes\n", essai.partition->notes.size(), essai.partition->mesures.size(),
                qlonglong(xml.size()));

    const bench::Sides sides = bench::interleave(
        bench::kPairs,
        [&] {
            const auto start = Clock::now();
            const importMusicXML::Resultat r = importMusicXML::lire(xml, a);
            return r.partition ? secondsSince(start) : -1.0;
        },
        [&] { return walk(xml); });

    if (sides.ok) bench::report(wait, reference, sides, 2.0, QStringLiteral("ms"));
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    return sides.ok ? 0 : 1;
}
