// The MusicXML reading as a pure function: small scores against their records, the time mappings, and the
// malformed inputs it refuses with a message.

#include "import/musicxml/LectureMusicXML.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <vector>

using namespace importMusicXML;

namespace {

// A part-wise score of one part whose measures hold the given children, divisions 1 set in the first.
QByteArray partition(const QStringList& mesures, const QString& attributs = QStringLiteral("<divisions>1</divisions>"))
{
    // The part is declared and opened under the fixed id "P1", which is why the checks below can
    // expect that id on each note.
    QString s = QStringLiteral("<?xml version=\"1.0\"?><score-partwise><part-list><score-part id=\"P1\"/>"
                               "</part-list><part id=\"P1\">");
    for (int i = 0; i < mesures.size(); ++i) {
        s += QStringLiteral("<measure number=\"%1\">").arg(i + 1);
        // Only the first measure gets attributes, so the divisions it sets must carry over to the
        // later ones. An empty string leaves the element out altogether, which is how the "no
        // divisions" case is built.
        if (i == 0 && !attributs.isEmpty()) s += QStringLiteral("<attributes>") + attributs + QStringLiteral("</attributes>");
        s += mesures[i] + QStringLiteral("</measure>");
    }
    return (s + QStringLiteral("</part></score-partwise>")).toUtf8();
}

// The prefix of `extra` decides where it lands: chord or grace markup goes before the pitch,
// notations go after the voice. Text with any other prefix is dropped silently. A duration is
// written in each case, so a grace note without one has to be spelled out by hand.
QString note(const char* step, int octave, int duree, const QString& extra = {}, int voix = 1)
{
    // Each arg() call fills the lowest-numbered marker left, so the calls below must stay in the
    // order %1 to %6 even though %4 comes first in the text.
    return QStringLiteral("<note>%4<pitch><step>%1</step><octave>%2</octave></pitch><duration>%3</duration>"
                          "<voice>%5</voice>%6</note>")
        .arg(QString::fromLatin1(step))
        .arg(octave)
        .arg(duree)
        .arg(extra.startsWith(QStringLiteral("<chord")) || extra.startsWith(QStringLiteral("<grace")) ? extra : QString())
        .arg(voix)
        .arg(extra.startsWith(QStringLiteral("<notations")) ? extra : QString());
}
// The duration is in divisions, which equal quarter notes while the helper's default of 1 division
// is kept.
QString repos(int duree) { return QStringLiteral("<note><rest/><duration>%1</duration><voice>1</voice></note>").arg(duree); }
const QString tieStart = QStringLiteral("<notations><tied type=\"start\"/></notations>");
const QString tieStop = QStringLiteral("<notations><tied type=\"stop\"/></notations>");
const QString tieBoth = QStringLiteral("<notations><tied type=\"stop\"/><tied type=\"start\"/></notations>");
const QString accord = QStringLiteral("<chord/>");
// Returns a bare barline to be placed among a measure's children. Its position there matters,
// since a replay can start from the middle of a measure.
QString barre(const char* sens)
{
    return QStringLiteral("<barline><repeat direction=\"%1\"/></barline>").arg(QString::fromLatin1(sens));
}

// Score time as seconds: one cursor per second, a sound long enough.
Alignement uneSecondeParTemps()
{
    // With cursor i at i seconds, a date in quarter notes and its value in seconds are the same
    // number for scores shorter than 200 beats. The tests can then compare both against one
    // expected value.
    Alignement a;
    a.gestion = Gestion::Temps;
    for (int i = 0; i < 200; ++i) a.curseurs.push_back(i);
    a.dureeMax = 200;
    return a;
}

// Pitch counts diatonic steps, seven to the octave with C as 1: C4 is 4 * 7 + 1 = 29 and G4 is 4 *
// 7 + 5 = 33. Date and duration are in quarter notes.
struct NoteAttendue {
    double pitch, date, duree;
    int voix;
};

struct Cas {
    const char* nom;
    QByteArray xml;
    std::vector<NoteAttendue> notes;
    // A measure played again through a repeat is listed again under the same number.
    QStringList mesures;         // the numbers of the measure records, in order
    std::vector<double> debuts;  // their dates
};

}  // namespace

TEST(LectureMusicXML, SmallScoresGiveTheirRecords)
{
    // Unlike the other two, g4 lasts two quarter notes, which shifts the dates in the mid-measure
    // repeat case.
    const QString c4 = note("C", 4, 1), e4q = note("E", 4, 1), g4 = note("G", 4, 2);
    // Records follow the order in which notes are completed, so in "tied chord" the untied E comes
    // before C and G, which wait for their stop. A tie left open gives no record. A replay
    // restarts at a child inside a measure, so that measure gets no second record while the
    // following ones do: in "repeats" the replay starts inside measure 3 at date 4, and only
    // measure 4 reappears, at 5. A cue gives no record but still moves time forward, here from 0
    // to 4.
    const std::vector<Cas> cas = {
        {"chord", partition({note("C", 4, 2) + note("E", 4, 2, accord) + note("G", 4, 4)}),
         {{29, 0, 2, 1}, {31, 0, 2, 1}, {33, 2, 4, 1}}, {"1"}, {0}},
        {"rest", partition({repos(1) + c4 + repos(2), c4}), {{29, 1, 1, 1}, {29, 4, 1, 1}}, {"1", "2"}, {0, 4}},
        {"cue after backup",
         partition({c4 + c4 + c4 + c4 + QStringLiteral("<backup><duration>4</duration></backup>") +
                        QStringLiteral("<note><cue/><pitch><step>A</step><octave>5</octave></pitch><duration>4</duration>"
                                       "<voice>2</voice></note>") +
                        note("D", 4, 1)}),
         {{29, 0, 1, 1}, {29, 1, 1, 1}, {29, 2, 1, 1}, {29, 3, 1, 1}, {30, 4, 1, 1}}, {"1"}, {0}},
        {"ties over bars", partition({note("C", 4, 2) + note("D", 4, 2, tieStart), note("D", 4, 4, tieBoth), note("D", 4, 1, tieStop)}),
         {{29, 0, 2, 1}, {30, 2, 7, 1}}, {"1", "2", "3"}, {0, 4, 8}},
        {"tied chord",
         partition({note("C", 4, 2, tieStart) + note("E", 4, 2, accord) + note("G", 4, 2, tieStart).replace(
                        QStringLiteral("<note>"), QStringLiteral("<note><chord/>")),
                    note("C", 4, 2, tieStop) + note("G", 4, 2, tieStop).replace(QStringLiteral("<note>"), QStringLiteral("<note><chord/>"))}),
         {{31, 0, 2, 1}, {29, 0, 4, 1}, {33, 0, 4, 1}}, {"1", "2"}, {0, 2}},
        {"a tie stop of another pitch or voice closes nothing",
         partition({note("C", 4, 1, tieStart) + note("D", 4, 1, tieStop) + note("C", 4, 1, tieStop, 2)}), {}, {"1"}, {0}},
        {"grace notes take no time", partition({QStringLiteral("<note><grace/><pitch><step>B</step><octave>5</octave></pitch><voice>1</voice></note>") + c4 + e4q}),
         {{29, 0, 1, 1}, {31, 1, 1, 1}}, {"1"}, {0}},
        {"repeats",
         partition({c4, c4, barre("forward") + c4, c4 + barre("backward"), c4, c4}),
         {{29, 0, 1, 1}, {29, 1, 1, 1}, {29, 2, 1, 1}, {29, 3, 1, 1}, {29, 4, 1, 1}, {29, 5, 1, 1}, {29, 6, 1, 1}, {29, 7, 1, 1}},
         {"1", "2", "3", "4", "4", "5", "6"}, {0, 1, 2, 3, 5, 6, 7}},
        {"mid-measure forward repeat replays from the child after it",
         partition({c4, e4q + barre("forward") + g4, c4 + barre("backward")}),
         {{29, 0, 1, 1}, {31, 1, 1, 1}, {33, 2, 2, 1}, {29, 4, 1, 1}, {33, 5, 2, 1}, {29, 7, 1, 1}},
         {"1", "2", "3", "3"}, {0, 1, 4, 7}},
        {"backward repeat alone replays from the first child",
         partition({c4, e4q + barre("backward"), g4}),
         {{29, 0, 1, 1}, {31, 1, 1, 1}, {29, 2, 1, 1}, {31, 3, 1, 1}, {33, 4, 2, 1}}, {"1", "2", "2", "3"}, {0, 1, 3, 4}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat r = lire(c.xml, uneSecondeParTemps());
        // The dereference below depends on this check. An ASSERT leaves the whole test, so a
        // failure here also skips the remaining cases.
        ASSERT_TRUE(r.partition) << r.erreur.toStdString();
        const MusicXML::Partition& p = *r.partition;
        // Must stop on a mismatch, because the loop indexes both vectors by the expected count.
        ASSERT_EQ(p.notes.size(), c.notes.size());
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.notes[i].id, QStringLiteral("P1"));
            EXPECT_DOUBLE_EQ(p.notes[i].pitch, c.notes[i].pitch);
            EXPECT_DOUBLE_EQ(p.notes[i].date, c.notes[i].date);
            EXPECT_DOUBLE_EQ(p.notes[i].duree, c.notes[i].duree);
            EXPECT_EQ(p.notes[i].voix, c.notes[i].voix);
            // Seconds equal quarter notes under the chosen alignment, so the expected score date
            // serves here too.
            EXPECT_DOUBLE_EQ(p.notes[i].dateDebut, c.notes[i].date);
            EXPECT_DOUBLE_EQ(p.notes[i].dateFin, c.notes[i].date + c.notes[i].duree);
        }
        QStringList nums;
        std::vector<double> debuts;
        for (const MusicXML::Mesure& m : p.mesures) {
            nums << m.number;
            debuts.push_back(m.date);
            // This equality is checked under one second per beat only; it is not a rule for other
            // alignments.
            EXPECT_DOUBLE_EQ(m.date2, m.date);
        }
        EXPECT_EQ(nums, c.mesures);
        // Exact comparison works because the dates are whole numbers, which doubles hold without
        // rounding.
        EXPECT_EQ(debuts, c.debuts);
        // The range is the notes' own.
        if (!c.notes.empty()) {
            // Starting values outside the range of pitches, so the first note replaces both. The
            // guard above skips the tie case with no notes, where they would remain unchanged.
            double bas = 1e9, haut = -1e9;
            for (const NoteAttendue& n : c.notes) bas = std::min(bas, n.pitch), haut = std::max(haut, n.pitch);
            EXPECT_EQ(p.ambitus[0], bas);
            EXPECT_EQ(p.ambitus[1], haut);
        }
    }
}

TEST(LectureMusicXML, HeaderPartListAndPitches)
{
    // Mixes an empty title, repeated creator and software elements, an unknown tag and a
    // part-group, to fix what each does to the header and the instrument list.
    const QByteArray xml =
        "<score-partwise><work><work-title>Sonate</work-title><work-number>3</work-number></work>"
        "<movement-title></movement-title><movement-number>2</movement-number>"
        "<identification><creator>A</creator><creator>B</creator><rights>R</rights>"
        "<encoding><encoding-date>x</encoding-date><software>S1</software><software>S2</software></encoding></identification>"
        "<part-list><score-part id=\"P1\"><score-instrument><instrument-name>Flûte</instrument-name></score-instrument>"
        "<midi-instrument><midi-channel>10</midi-channel><x/><midi-program>49</midi-program></midi-instrument></score-part>"
        "<part-group/><score-part id=\"P2\"/></part-list>"
        "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions></attributes>"
        "<note><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch><duration>2</duration></note>"
        "<note><pitch><step>G</step><alter>-1</alter><octave>4</octave></pitch><duration>2</duration></note>"
        "<note><pitch><step>H</step><octave>3</octave></pitch><duration>2</duration></note></measure></part></score-partwise>";
    const Resultat r = lire(xml, uneSecondeParTemps());
    ASSERT_TRUE(r.partition) << r.erreur.toStdString();
    const MusicXML::Partition& p = *r.partition;
    EXPECT_EQ(p.infos.value(QStringLiteral("work-title")), QStringLiteral("Sonate"));
    EXPECT_EQ(p.infos.value(QStringLiteral("work-number")), QStringLiteral("3"));
    // An empty element adds no key at all, rather than a key with an empty value.
    EXPECT_FALSE(p.infos.contains(QStringLiteral("movement-title")));
    EXPECT_EQ(p.infos.value(QStringLiteral("movement-number")), QStringLiteral("2"));
    // When creator is repeated, the last one replaces the first, whereas software entries are
    // joined.
    EXPECT_EQ(p.infos.value(QStringLiteral("creator")), QStringLiteral("B"));
    EXPECT_EQ(p.infos.value(QStringLiteral("rights")), QStringLiteral("R"));
    EXPECT_EQ(p.infos.value(QStringLiteral("software")), QStringLiteral("S1 - S2"));
    // One instrument per score-part; the part-group between them adds none.
    ASSERT_EQ(p.instruments.size(), 2u);
    EXPECT_EQ(p.instruments[0].id, QStringLiteral("P1"));
    EXPECT_EQ(p.instruments[0].instrumentName, QStringLiteral("Flûte"));
    EXPECT_EQ(p.instruments[0].midiChannel, QStringLiteral("10"));
    // The program is found past the unknown element that follows the channel, and both stay as
    // text.
    EXPECT_EQ(p.instruments[0].midiProgram, QStringLiteral("49"));
    // A score-part without children still gets its record, though the score has no part element
    // for it.
    EXPECT_EQ(p.instruments[1].id, QStringLiteral("P2"));
    ASSERT_EQ(p.notes.size(), 3u);
    // An alteration counts for half a step whatever the interval: F sharp is 28 + 4 + 0.5 and G
    // flat is 28 + 5 - 0.5, so both give 32.5.
    EXPECT_DOUBLE_EQ(p.notes[0].pitch, 32.5);
    EXPECT_DOUBLE_EQ(p.notes[1].pitch, 32.5);
    // H is not a known step and counts as 0, leaving only the octave: 3 * 7 = 21.
    EXPECT_DOUBLE_EQ(p.notes[2].pitch, 21);
    // Three notes of 2 divisions, at 2 divisions per quarter note, make 3 quarter notes.
    EXPECT_DOUBLE_EQ(p.compteurMax, 3);
}

TEST(LectureMusicXML, TimeMappings)
{
    // Cursors at 2, 2.5 and 3 s of a 10 s sound, a score of 3 quarter notes.
    Alignement t;
    t.curseurs = {2.0, 2.5, 3.0};
    t.dureeMax = 10;
    // Between cursors the time is interpolated: 0.5 falls halfway from 2 to 2.5, giving 2.25. The
    // last cursor stands at beat 2, and the stretch to the score's end runs up to the sound's end,
    // so 2.5 gives 3 + 0.5 * 7 = 6.5. Dates before 0 or past the end are held at 2 and 10.
    const struct {
        double x, secondes;
    } temps[] = {{0, 2.0}, {0.5, 2.25}, {1.5, 2.75}, {2, 3.0}, {2.5, 6.5}, {3, 10}, {-1, 2.0}, {4, 10}};
    for (const auto& c : temps) EXPECT_DOUBLE_EQ(convertDate(c.x, t, 3, {}), c.secondes) << c.x;
    // Past the last cursor, the rest of a longer score spreads up to the end instead of folding back.
    EXPECT_DOUBLE_EQ(convertDate(4, t, 6, {}), 3 + 0.5 * 7);
    // A beat unit of an eighth: two cursors per quarter note.
    t.unite = 0.5;
    // 0.5 quarter note divided by the unit of 0.5 is cursor 1, at 2.5 s.
    EXPECT_DOUBLE_EQ(convertDate(0.5, t, 3, {}), 2.5);

    Alignement d;
    d.gestion = Gestion::Duree;
    d.dureeMax = 10;
    EXPECT_DOUBLE_EQ(convertDate(0, d, 4, {}), 0);
    EXPECT_DOUBLE_EQ(convertDate(4, d, 4, {}), 10);
    // This mapping is a plain proportion that needs no cursors or markers: 1 / 4 * 10 = 2.5.
    EXPECT_DOUBLE_EQ(convertDate(1, d, 4, {}), 2.5);

    Alignement m;
    m.gestion = Gestion::Mesure;
    // One marker per measure start, matched by index with the dates {0, 4} passed to the calls
    // below.
    m.marqueurs = {1, 5};
    m.dureeMax = 9;
    EXPECT_DOUBLE_EQ(convertDate(0, m, 8, {0, 4}), 1);
    EXPECT_DOUBLE_EQ(convertDate(2, m, 8, {0, 4}), 3);
    // After the last marker, the sound's end closes the final measure: 6 is halfway from 4 to 8,
    // so the result is halfway from 5 to 9.
    EXPECT_DOUBLE_EQ(convertDate(6, m, 8, {0, 4}), 7);

    // The score's end on the sound's end, whatever the rounding of the scaling (a score of 5/7 of a beat over
    // 30 s came to 30.000000000000004 s), under each mapping.
    for (const double longueur : {5.0 / 7, 10.0 / 7, 20.0 / 7, 33.0 / 7, 4.0, 0.3}) {
        Alignement fin;
        fin.dureeMax = 30;
        // A single anchor at 0 for both cursors and markers makes those two mappings stretch the
        // whole score over the 30 s, as the duration mapping does.
        fin.curseurs = {0.0};
        fin.marqueurs = {0.0};
        for (const Gestion g : {Gestion::Duree, Gestion::Temps, Gestion::Mesure}) {
            fin.gestion = g;
            // Tries the exact end, a date far past it and one just past it. The bound is strict
            // because EXPECT_DOUBLE_EQ tolerates a few units in the last place and would accept
            // 30.000000000000004.
            for (const double x : {longueur, longueur * 2, longueur + 1e-9})
                EXPECT_LE(convertDate(x, fin, longueur, {0.0}), 30.0) << longueur << " " << int(g) << " " << x;
        }
    }

    // "Durée" of a whole score: its own length, not another's.
    Alignement duree;
    duree.gestion = Gestion::Duree;
    duree.dureeMax = 8;
    // Four quarter notes over 8 s give 2 s each, so the second note runs from 4 to 8.
    const Resultat r = lire(partition({note("C", 4, 2) + note("C", 4, 2)}), duree);
    ASSERT_TRUE(r.partition);
    EXPECT_DOUBLE_EQ(r.partition->notes[1].dateDebut, 4);
    EXPECT_DOUBLE_EQ(r.partition->notes[1].dateFin, 8);
}

TEST(LectureMusicXML, MalformedInputIsRefusedWithAMessage)
{
    // The start of a zip archive, as a compressed score begins (its zero bytes counted).
    static constexpr char kZip[] = "PK\x03\x04\x14\x00\x00\x00\x08\x00META-INF/container.xml";
    // A valid score, cut in half for the truncated cases and used whole where the alignment is
    // what gets refused.
    const QByteArray bonne = partition({note("C", 4, 1)});
    // Each message is a fragment looked for inside the full error, so the wording around it may
    // vary. The zip case passes its length explicitly, as a QByteArray built from the pointer
    // alone would end at the first zero byte, after five bytes. The sizeof minus 1 leaves out the
    // literal's terminator.
    const struct {
        const char* nom;
        QByteArray xml;
        Alignement a;
        const char* message;
    } cas[] = {
        {"not XML", "ceci n'est pas du XML", uneSecondeParTemps(), "pas un document XML"},
        {"empty", "", uneSecondeParTemps(), "pas un document XML"},
        {"truncated", bonne.left(bonne.size() / 2), uneSecondeParTemps(), "pas un document XML"},
        {"empty duration", partition({QStringLiteral("<note><pitch><step>C</step><octave>4</octave></pitch><duration/></note>")}),
         uneSecondeParTemps(), "« duration » n'a pas de valeur (mesure « 1 » de la partie « P1 »)"},
        {"empty divisions", partition({note("C", 4, 1)}, QStringLiteral("<divisions/>")), uneSecondeParTemps(),
         "« divisions » n'a pas de valeur"},
        {"no divisions", partition({note("C", 4, 1)}, QString()), uneSecondeParTemps(), "précède les « divisions »"},
        {"zero divisions", partition({note("C", 4, 1)}, QStringLiteral("<divisions>0</divisions>")), uneSecondeParTemps(),
         "valent 0"},
        {"no cursors for Temps", bonne, Alignement{}, "aucun curseur"},
        {"truncated says where", bonne.left(bonne.size() / 2), uneSecondeParTemps(), "s'arrête avant la fin d'un élément, sans doute coupé, ligne 1"},
        {"crossed tags, in French with the line",
         "<?xml version=\"1.0\"?>\n<score-partwise>\n<part id=\"P1\"><measure>\n</part></measure>\n</score-partwise>",
         uneSecondeParTemps(), "une balise de fin ne répond pas à la balise ouverte, ligne 4, octet"},
        {"compressed", QByteArray(kZip, sizeof kZip - 1), uneSecondeParTemps(),
         "compressée (.mxl), qui n'est pas lue : exportez la partition en MusicXML non compressé"},
        {"time-wise",
         "<score-timewise><part-list><score-part id=\"P1\"/></part-list><measure number=\"1\"><part id=\"P1\">"
         "<attributes><divisions>1</divisions></attributes><note><pitch><step>C</step><octave>4</octave></pitch>"
         "<duration>1</duration></note></part></measure></score-timewise>",
         uneSecondeParTemps(), "mesure par mesure (« score-timewise »)"},
        {"no part", "<score-partwise><part-list><score-part id=\"P1\"/></part-list></score-partwise>", uneSecondeParTemps(),
         "aucune note"},
        {"rests only", partition({repos(4), repos(4)}), uneSecondeParTemps(), "aucune note"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat r = lire(c.xml, c.a);
        // EXPECT rather than ASSERT, so the message is still checked and the other cases still
        // run.
        EXPECT_FALSE(r.partition);
        // The expected text holds accents and guillemets, so it has to be decoded as UTF-8 before
        // the comparison.
        EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(c.message))) << r.erreur.toStdString();
    }
    // Unreadable input gives -1, which cannot be mistaken for a count.
    EXPECT_EQ(nombreNode("pas du xml"), -1);
}

TEST(LectureMusicXML, ProgressCountsMeasureChildren)
{
    // Two parts of three measures of four children each; the part list adds nothing.
    QString s = QStringLiteral("<score-partwise><part-list><a/><b/><c/><d/><e/></part-list>");
    for (int p = 0; p < 2; ++p) {
        s += QStringLiteral("<part id=\"P%1\">").arg(p);
        // The same number on each measure has no effect: children are counted by position, 2 * 3 *
        // 4 = 24.
        for (int m = 0; m < 3; ++m) s += QStringLiteral("<measure number=\"1\"><a/><b/><c/><d/></measure>");
        s += QStringLiteral("</part>");
    }
    EXPECT_EQ(nombreNode((s + QStringLiteral("</score-partwise>")).toUtf8()), 24);
    std::atomic<int> progression{0};
    // The counter is optional, being left out in the other calls, and is passed by address. The
    // direction that ends the measure leaves the final value at 3.
    ASSERT_TRUE(lire(partition({note("C", 4, 1) + note("C", 4, 1) + QStringLiteral("<direction/>")}), uneSecondeParTemps(),
                     &progression)
                    .partition);
    EXPECT_EQ(progression.load(), 3);  // attributes and two notes
}
