/*
 * Turns a MusicXML text into a score whose notes and measures carry dates in seconds of a
 * recording. lire checks the alignment, parses the bytes with pugixml, then has one Lecture walk
 * the tree part by part, following repeats and joining tied notes. The walk counts in quarter
 * notes; when the parts are read, dater passes the positions through convertDate, which stretches
 * or anchors them as the Alignement asks. A problem met during the walk is thrown as Refus and
 * ends up as the error text of the Resultat.
 */
#include "import/musicxml/LectureMusicXML.h"

#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/xml/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace importMusicXML {

namespace {

bool est(const pugi::xml_node& n, const char* nom) { return std::strcmp(n.name(), nom) == 0; }

// The numeric value of a text as the old framework read it: the number at its start, 0 when there is none.
double nombre(const char* texte)
{
    while (*texte == ' ' || *texte == '\t' || *texte == '\n' || *texte == '\r') ++texte;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
    // first. Unlike strtod, it ignores the locale: "1.5" reads the same everywhere.
    if (*texte == '+') ++texte;
    double v = 0.0;
    const char* fin = texte + std::strlen(texte);
    const auto r = std::from_chars(texte, fin, v);
    // A number too large for a double gives an error code, while "inf" and "nan" are parsed
    // successfully; all of them become 0 here.
    if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return v;
}

// Truncates toward zero: 2.9 gives 2.
int entier(double v)
{
    // Converting a double outside the range of int is undefined behaviour, so such values give 0.
    // The test is written as a negation so that NaN, which fails every comparison, gives 0 too.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return int(v);
}

QString texte(const char* t) { return QString::fromUtf8(t); }

// The text of an element: its first child's value, when that child is text.
const char* valeur(const pugi::xml_node& n)
{
    // The pointer returned belongs to the document and lives no longer than it. An element with no
    // child has a null first child, whose type is neither of the two, so it gives nullptr.
    const pugi::xml_node c = n.first_child();
    if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) return nullptr;
    return c.value();
}

// Thrown by refuser from any depth of the walk and caught in the free function lire. It does not
// derive from std::exception, so a handler for that type would miss it.
struct Refus {
    QString message;
};

// One run of the walk: the state the readers share, and the score it builds.
class Lecture {
public:
    Lecture(const Alignement& a, std::atomic<int>* p) : alignement_(a), progression_(p) {}

    // Good for one call: the score is moved out at the end and the reading state is not put back.
    MusicXML::Partition lire(const pugi::xml_node& racine)
    {
        for (pugi::xml_node e = racine.first_child(); e; e = e.next_sibling()) {
            if (est(e, "work")) {
                for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
                    if (est(c, "work-title") || est(c, "work-number")) info(c.name(), c);
            } else if (est(e, "movement-title") || est(e, "movement-number")) {
                info(e.name(), e);
            } else if (est(e, "identification")) {
                identification(e);
            } else if (est(e, "part-list")) {
                listeParties(e);
            } else if (est(e, "part")) {
                partie(e);
                // partie sets the positions back to 0, so the length must be taken after each part
                // and before the next one. The score is as long as its longest part.
                p_.compteurMax = std::max({p_.compteurMax, position_ + derniereDuree_, plusLoin_});
                premierePartieFaite_ = true;
            }
        }
        // Only now is compteurMax final. Dating notes during the walk would scale them by a length
        // that later parts may still increase.
        dater();
        return std::move(p_);
    }

private:
    void info(const char* cle, const pugi::xml_node& n)
    {
        if (const char* t = valeur(n)) p_.infos.insert(texte(cle), texte(t));
    }

    void identification(const pugi::xml_node& e)
    {
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
            if (est(c, "rights") || est(c, "creator")) {
                info(c.name(), c);
            } else if (est(c, "encoding")) {
                for (pugi::xml_node s = c.first_child(); s; s = s.next_sibling()) {
                    const char* t = est(s, "software") ? valeur(s) : nullptr;
                    if (!t) continue;
                    // The subscript creates an empty entry the first time. Two software elements
                    // "A" and "B" give "A - B".
                    QString& logiciel = p_.infos[QStringLiteral("software")];
                    if (!logiciel.isEmpty()) logiciel += QStringLiteral(" - ");
                    logiciel += texte(t);
                }
            }
        }
    }

    void listeParties(const pugi::xml_node& e)
    {
        for (pugi::xml_node sp = e.first_child(); sp; sp = sp.next_sibling()) {
            // Each score-part gives one instrument, whatever it contains. When a field occurs
            // several times with a text, the last one stays.
            if (!est(sp, "score-part")) continue;
            MusicXML::Instrument inst;
            inst.id = texte(sp.attribute("id").value());
            for (pugi::xml_node c = sp.first_child(); c; c = c.next_sibling()) {
                if (est(c, "score-instrument")) {
                    for (pugi::xml_node n = c.first_child(); n; n = n.next_sibling())
                        if (est(n, "instrument-name"))
                            if (const char* t = valeur(n)) inst.instrumentName = texte(t);
                } else if (est(c, "midi-instrument")) {
                    for (pugi::xml_node n = c.first_child(); n; n = n.next_sibling()) {
                        const char* t = valeur(n);
                        if (!t) continue;
                        if (est(n, "midi-channel")) inst.midiChannel = texte(t);
                        else if (est(n, "midi-program")) inst.midiProgram = texte(t);
                    }
                }
            }
            p_.instruments.push_back(std::move(inst));
        }
    }

    // Adds the place to the message, for example "(mesure « 12 » de la partie « P1 »)". The
    // measure is left out while numeroMesure_ is empty, as it is between the start of a part and
    // its first measure.
    [[noreturn]] void refuser(const QString& quoi) const
    {
        QString ou = QStringLiteral("partie « %1 »").arg(idPartie_);
        if (!numeroMesure_.isEmpty()) ou = QStringLiteral("mesure « %1 » de la ").arg(numeroMesure_) + ou;
        throw Refus{quoi + QStringLiteral(" (") + ou + QStringLiteral(")")};
    }

    // The number of an element whose text the walk needs: a score without it is refused.
    double nombreRequis(const pugi::xml_node& n) const
    {
        const char* t = valeur(n);
        if (!t) refuser(QStringLiteral("L'élément « %1 » n'a pas de valeur").arg(texte(n.name())));
        return nombre(t);
    }

    // A duration in quarter notes: needs the divisions read before it.
    double duree(const pugi::xml_node& n) const
    {
        // With 4 divisions to the quarter note, a duration of 6 gives 1.5. The divisions stay in
        // force from one part to the next until others are read.
        const double v = nombreRequis(n);
        if (divisions_ <= 0)
            refuser(divisions_ == 0 && !divisionsLues_
                        ? QStringLiteral("Une durée précède les « divisions » qui la mesurent")
                        : QStringLiteral("Les « divisions » valent %1 : aucune durée ne peut être mesurée").arg(divisions_));
        return v / double(divisions_);
    }

    void avancer()
    {
        // Relaxed order is enough for a bare counter: no other data is handed over through it.
        // Without a counter the walk simply does not report.
        if (progression_) progression_->fetch_add(1, std::memory_order_relaxed);
    }

    // Walks the measures of a part with a cursor of two nodes, mesure and enfant, so that a
    // backward repeat can move it back into the middle of a measure. The position is not moved
    // back: the second pass is laid after the first. With two measures of four quarters and a
    // backward repeat at the end, measure 1 starts at 0, measure 2 at 4, the replay at 8, and
    // measure 2 is listed again at 12.
    void partie(const pugi::xml_node& part)
    {
        idPartie_ = texte(part.attribute("id").value());
        numeroMesure_.clear();
        position_ = plusLoin_ = derniereDuree_ = enAttente_ = 0.0;
        repriseMesure_ = pugi::xml_node();
        repriseEnfant_ = pugi::xml_node();
        repriseFaite_ = false;

        pugi::xml_node mesure = part.first_child();
        pugi::xml_node enfant;
        bool debut = true;
        while (mesure) {
            if (!est(mesure, "measure")) {
                mesure = mesure.next_sibling();
                continue;
            }
            numeroMesure_ = texte(mesure.attribute("number").value());
            // False just after a jump: enfant then already points to where the reading resumes and
            // must not be set to the first child.
            if (debut) {
                debutMesure(mesure);
                enfant = mesure.first_child();
            }
            debut = true;
            bool saut = false;
            for (; enfant; enfant = enfant.next_sibling()) {
                if (est(enfant, "attributes")) {
                    avancer();
                    for (pugi::xml_node c = enfant.first_child(); c; c = c.next_sibling())
                        if (est(c, "divisions")) {
                            // Read as they come, so a change of divisions applies to the durations
                            // after it and not to those before.
                            divisions_ = entier(nombreRequis(c));
                            divisionsLues_ = true;
                        }
                } else if (est(enfant, "note")) {
                    avancer();
                    note(enfant);
                } else if (est(enfant, "backup") || est(enfant, "forward")) {
                    avancer();
                    const bool arriere = est(enfant, "backup");
                    for (pugi::xml_node c = enfant.first_child(); c; c = c.next_sibling()) {
                        if (!est(c, "duration")) continue;
                        const double d = duree(c);
                        if (arriere) {
                            // The length of the last note is still waiting in enAttente_ and is
                            // not settled here. After four quarters position_ is 3 and 1 is
                            // waiting; a backup of 4 gives -1, and the next note adds the 1 and
                            // starts at 0.
                            position_ -= d;
                            retour_ = d;
                        } else {
                            position_ += d;
                        }
                    }
                } else if (est(enfant, "barline")) {
                    avancer();
                    if (barre(mesure, enfant)) {
                        saut = true;
                        // What follows the barline in this measure is left for the second pass,
                        // when barre lets the walk go on.
                        break;
                    }
                }
            }
            if (saut) {
                // The passage is read again from the child after its forward repeat; its first measure does
                // not start again.
                mesure = repriseMesure_;
                enfant = repriseEnfant_;
                debut = false;
                continue;
            }
            mesure = mesure.next_sibling();
        }
    }

    void debutMesure(const pugi::xml_node& mesure)
    {
        // A measure starts at the furthest point reached so far, not where the last voice stopped.
        // That point already includes the waiting length, which must be dropped or the first note
        // would be shifted by it.
        enAttente_ = 0.0;
        position_ = plusLoin_;
        // Measures are listed from the first part alone; the other parts would list them again.
        if (premierePartieFaite_) return;
        // A measure whose number does not start with a positive number, such as "0" or "X1", is
        // not listed, but its notes still take their time.
        if (nombre(mesure.attribute("number").value()) > 0)
            p_.mesures.push_back({0.0, numeroMesure_, position_});
    }

    // True when a backward repeat sends the walk back (repriseMesure_ and repriseEnfant_ say where).
    bool barre(const pugi::xml_node& mesure, const pugi::xml_node& barline)
    {
        for (pugi::xml_node c = barline.first_child(); c; c = c.next_sibling()) {
            if (!est(c, "repeat")) continue;
            const char* sens = c.attribute("direction").value();
            // A passage is replayed once: on the second pass repriseFaite_ is set, the barline is
            // passed and the walk goes on.
            if (std::strcmp(sens, "backward") == 0 && !repriseFaite_) {
                if (!repriseMesure_) {
                    // No forward repeat in the part: the passage starts with its first measure.
                    repriseMesure_ = mesure.parent().child("measure");
                    repriseEnfant_ = repriseMesure_.first_child();
                }
                repriseFaite_ = true;
                return true;
            }
            if (std::strcmp(sens, "forward") == 0) {
                repriseMesure_ = mesure;
                // The replay starts after this barline. Reading it again would clear
                // repriseFaite_, and the backward repeat would then send the walk back without
                // end.
                repriseEnfant_ = barline.next_sibling();
                repriseFaite_ = false;
            }
        }
        return false;
    }

    // Reads the children in document order, and the order matters: grace must come before pitch,
    // chord before duration, and cue before whatever it has to silence.
    void note(const pugi::xml_node& n)
    {
        bool repos = false, indice = false, accord = false, finLiaison = false, debutLiaison = false;
        bool ornement = false;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (est(c, "grace")) {
                ornement = true;
            } else if (est(c, "cue")) {
                indice = true;
                // A cue cancels the last backup, and retour_ is cleared so that the next cue does
                // not cancel it again. From then on only voice and chord are read, so the duration
                // of a cue does not move the position.
                position_ += retour_;
                retour_ = 0.0;
            } else if (indice) {
                if (est(c, "voice")) voix_ = entier(nombreRequis(c));
                else if (est(c, "chord")) accord = true;
            } else if (est(c, "rest")) {
                repos = true;
                for (pugi::xml_node r = c.first_child(); r; r = r.next_sibling())
                    if (est(r, "duration")) position_ += duree(r);
            } else if (est(c, "pitch")) {
                QString pas;
                double alteration = 0.0, octave = 0.0;
                for (pugi::xml_node h = c.first_child(); h; h = h.next_sibling()) {
                    if (est(h, "step")) {
                        const char* t = valeur(h);
                        if (!t) refuser(QStringLiteral("L'élément « step » n'a pas de valeur"));
                        pas = texte(t);
                    } else if (est(h, "alter")) {
                        alteration = nombreRequis(h);
                    } else if (est(h, "octave")) {
                        octave = nombreRequis(h);
                    }
                }
                // A grace note's pitch is not the pitch of the notes after it.
                if (!ornement) hauteur_ = MusicXML::musicXMLNotePitch(pas, entier(octave), alteration);
            } else if (est(c, "duration")) {
                const double d = duree(c);
                // position_ is the start of the latest note and enAttente_ its length, added only
                // when the next note arrives. A chord note therefore finds position_ still on the
                // note it sounds with. Two quarters start at 0 and 1; a chord note after the
                // second also starts at 1.
                if (!accord) {
                    position_ += enAttente_;
                    enAttente_ = d;
                }
                debutNote_ = position_;
                dureeNote_ = d;
                derniereDuree_ = d;
            } else if (est(c, "voice")) {
                voix_ = entier(nombreRequis(c));
            } else if (est(c, "chord")) {
                accord = true;
            } else if (est(c, "notations")) {
                for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling()) {
                    if (!est(t, "tied")) continue;
                    const char* type = t.attribute("type").value();
                    if (std::strcmp(type, "stop") == 0) finLiaison = true;
                    else if (std::strcmp(type, "start") == 0) debutLiaison = true;
                }
            }
        }

        // Done before the return below, so that a rest at the end of a measure still counts in its
        // length.
        plusLoin_ = std::max(plusLoin_, position_ + enAttente_);
        // Grace notes take no time of their own: they are not drawn.
        if (repos || indice || ornement) return;

        MusicXML::Note r;
        r.id = idPartie_;
        r.pitch = hauteur_;
        r.date = debutNote_;
        r.duree = dureeNote_;
        r.voix = voix_;
        // An untied note is finished at once. One that only starts a tie waits in liaisons, where
        // the notes that continue it add their length.
        if (!finLiaison && !debutLiaison) {
            p_.notes.push_back(std::move(r));
            return;
        }
        if (!finLiaison) {
            p_.liaisons.push_back(std::move(r));
            return;
        }
        // A tie goes on or ends in the note of its own part, voice and pitch, the latest started first.
        for (auto it = p_.liaisons.rbegin(); it != p_.liaisons.rend(); ++it) {
            if (it->id != idPartie_ || it->voix != voix_ || it->pitch != hauteur_) continue;
            // The date stays that of the first note: a half note tied to a quarter becomes one
            // note of 3 quarters. If the tie also starts again here, the note stays open for the
            // next one.
            it->duree += dureeNote_;
            if (!debutLiaison) {
                p_.notes.push_back(std::move(*it));
                // The base of a reverse iterator is the element after the one it points to, so one
                // more step is needed to erase the right one. The erase invalidates the iterators,
                // hence the return that follows.
                p_.liaisons.erase(std::next(it).base());
            }
            return;
        }
    }

    // Every date in seconds of the recording, once the score's length and measures are known.
    void dater()
    {
        // The starts are in ascending order, because each one is the furthest point reached and
        // that never goes back within a part. The binary search in secondes relies on it.
        std::vector<double> debuts;
        debuts.reserve(p_.mesures.size());
        for (const MusicXML::Mesure& m : p_.mesures) debuts.push_back(m.date);
        const double l = p_.compteurMax;
        for (MusicXML::Mesure& m : p_.mesures) m.date2 = convertDate(m.date, alignement_, l, debuts);
        for (auto* liste : {&p_.notes, &p_.liaisons})
            for (MusicXML::Note& n : *liste) {
                n.dateDebut = convertDate(n.date, alignement_, l, debuts);
                // The end is converted as a position of its own. Between anchors the tempo varies,
                // so a length in quarters has no fixed length in seconds.
                n.dateFin = convertDate(n.date + n.duree, alignement_, l, debuts);
            }
        // The range covers the finished notes only, not those still in liaisons, and is left as it
        // was when there are none.
        if (!p_.notes.empty()) {
            p_.ambitus = {p_.notes.front().pitch, p_.notes.front().pitch};
            for (const MusicXML::Note& n : p_.notes) {
                p_.ambitus[0] = std::min(p_.ambitus[0], n.pitch);
                p_.ambitus[1] = std::max(p_.ambitus[1], n.pitch);
            }
        }
    }

    // Held by reference: the Alignement must outlive this object.
    const Alignement& alignement_;
    std::atomic<int>* progression_;
    MusicXML::Partition p_;

    QString idPartie_, numeroMesure_;
    // All in quarter notes from the start of the part: start of the latest note, its length not
    // yet added, furthest point reached, latest duration read, and latest backup.
    double position_ = 0.0, enAttente_ = 0.0, plusLoin_ = 0.0, derniereDuree_ = 0.0, retour_ = 0.0;
    int divisions_ = 0;
    bool divisionsLues_ = false;
    bool premierePartieFaite_ = false;
    // Where a backward repeat resumes. A null measure means that the part has not yet met a
    // repeat.
    pugi::xml_node repriseMesure_, repriseEnfant_;
    bool repriseFaite_ = false;
    // These keep their value from note to note: a note without a voice element takes the last
    // voice read.
    double hauteur_ = 0.0, debutNote_ = 0.0, dureeNote_ = 0.0;
    int voix_ = 0;
};

bool charger(pugi::xml_document& doc, const QByteArray& xml, QString* erreur)
{
    // A compressed score is a zip archive: said as such, not as text that does not read.
    if (xml.startsWith(QByteArrayLiteral("PK\x03\x04"))) {
        if (erreur) *erreur = tradErreurs::TmusicXMLCompresse();
        return false;
    }
    const pugi::xml_parse_result r = doc.load_buffer(xml.constData(), std::size_t(xml.size()));
    if (r && doc.document_element()) return true;
    // The second parse is made only on failure, and only if the caller wants a message; nombreNode
    // passes null.
    if (erreur) {
        // The framework's reading of the same bytes names the fault in the user's words, with its line.
        fw::XmlDocument lu;
        lu.LoadData(xml);
        *erreur = tradErreurs::TxmlIllisible().arg(erreurs::raisonXml(lu));
    }
    return false;
}

}  // namespace

// An empty string means that the alignment can be used. Gestion::Duree needs no anchors and so is
// not refused here.
QString refusAlignement(const Alignement& a)
{
    if (a.gestion == Gestion::Temps && a.curseurs.empty())
        return QStringLiteral("La gestion du temps « Temps » place chaque temps sur un curseur : ce projet n'a "
                              "aucun curseur (hors « Fin de ligne »).");
    if (a.gestion == Gestion::Mesure && a.marqueurs.empty())
        return QStringLiteral("La gestion du temps « Mesure » place chaque mesure sur un marqueur : ce projet "
                              "n'a aucun marqueur.");
    return {};
}

namespace {

double secondes(double x, const Alignement& a, double longueur, const std::vector<double>& debutsMesures)
{
    if (!(x > 0.0)) x = 0.0;  // NaN too
    if (a.gestion == Gestion::Duree) {
        if (!(longueur > 0.0)) return 0.0;
        // Plain proportion: with 40 quarters over 100 s, position 10 falls at 25 s. Positions past
        // the end are held at the end.
        return std::min(x, longueur) * a.dureeMax / longueur;
    }
    // Anchors: the score position k x unit on cursor k ("Temps"), measure i's start on marker i ("Mesure").
    const bool temps = a.gestion == Gestion::Temps;
    const std::vector<double>& dates = temps ? a.curseurs : a.marqueurs;
    // A measure without a marker, or a marker without a measure, cannot serve as an anchor, so the
    // shorter list decides.
    const std::size_t n = temps ? dates.size() : std::min(dates.size(), debutsMesures.size());
    if (n == 0) return 0.0;
    const double unite = a.unite > 0.0 ? a.unite : 1.0;
    auto ancre = [&](std::size_t i) { return temps ? double(i) * unite : debutsMesures[i]; };

    if (x <= ancre(0)) return dates[0];
    const double derniere = ancre(n - 1);
    if (x < derniere) {
        std::size_t i = 0;
        if (temps) {
            // Rounding in the division could give the last anchor, which has no next one. n is at
            // least 2 here: with a single anchor, x is either at or before it or past it.
            i = std::min(std::size_t(x / unite), n - 2);
        } else {
            // Finds the first start after x, then steps back one. With starts 0, 4, 8 and markers
            // at 6, 10, 14 s, x = 5 gives i = 1 and 10 + 1/4 * 4 = 11 s.
            const auto it = std::upper_bound(debutsMesures.begin(), debutsMesures.begin() + std::ptrdiff_t(n), x);
            i = std::size_t(it - debutsMesures.begin()) - 1;
        }
        const double a0 = ancre(i), a1 = ancre(i + 1);
        if (!(a1 > a0)) return dates[i + 1];
        return dates[i] + (x - a0) / (a1 - a0) * (dates[i + 1] - dates[i]);
    }
    // Past the last anchor: the rest of the score (at least one beat) over the rest of the sound.
    const double reste = std::max(temps ? unite : 1.0, longueur - derniere);
    const double f = std::min(1.0, (x - derniere) / reste);
    // With the last anchor at 8 quarters and 14 s, a score of 12 and a sound of 20 s, x = 10 gives
    // 14 + 0.5 * 6 = 17 s. The maximum keeps time from running backwards when the last anchor lies
    // past the end of the sound.
    return dates[n - 1] + f * (std::max(a.dureeMax, dates[n - 1]) - dates[n - 1]);
}

}  // namespace

double convertDate(double x, const Alignement& a, double longueur, const std::vector<double>& debutsMesures)
{
    // Durations past any real score (overflowing sums) still land inside the sound, and so does the score's end,
    // which the scaling's rounding may put a few units in the last place past it (10.000000000000002 s).
    const double t = secondes(x, a, longueur, debutsMesures);
    if (!std::isfinite(t)) return 0.0;
    // Without a known duration there is nothing to cap against, and the date is returned as
    // computed.
    return a.dureeMax > 0.0 ? std::min(t, a.dureeMax) : t;
}

// The alignment is checked first, so an unusable one costs no parsing. When the walk throws, the
// assignment to partition does not happen and only the message is set.
Resultat lire(const QByteArray& xml, const Alignement& alignement, std::atomic<int>* progression)
{
    Resultat r;
    if (const QString refus = refusAlignement(alignement); !refus.isEmpty()) {
        r.erreur = refus;
        return r;
    }
    pugi::xml_document doc;
    if (!charger(doc, xml, &r.erreur)) return r;
    try {
        r.partition = Lecture(alignement, progression).lire(doc.document_element());
    } catch (const Refus& refus) {
        r.erreur = refus.message;
    }
    // A score that yields no note would only empty the score lane: refused, saying why.
    if (r.partition && r.partition->notes.empty() && r.partition->liaisons.empty()) {
        r.partition.reset();
        // A timewise score has its measures directly under the root and the parts inside them, so
        // the walk, which looks for parts under the root, finds nothing.
        r.erreur = est(doc.document_element(), "score-timewise") ? tradErreurs::TmusicXMLParMesure()
                                                                : tradErreurs::TmusicXMLSansNote();
    }
    return r;
}

// Counts the children of the measures of every part, each once, without following repeats. Returns
// -1 when the text cannot be loaded, which is distinct from 0 for a score without parts under its
// root.
int nombreNode(const QByteArray& xml)
{
    pugi::xml_document doc;
    if (!charger(doc, xml, nullptr)) return -1;
    int n = 0;
    for (pugi::xml_node p = doc.document_element().child("part"); p; p = p.next_sibling("part"))
        for (pugi::xml_node m = p.first_child(); m; m = m.next_sibling())
            for (pugi::xml_node c = m.first_child(); c; c = c.next_sibling()) ++n;
    return n;
}

}  // namespace importMusicXML
