#pragma once
// Reading a part-wise MusicXML score into the measures and notes of module MusicXML, dated in quarter notes and
// in seconds of the recording. A pure function of its inputs (the bytes, the time mapping with the cursor and
// marker dates, the sound's length): it runs on a worker of the pool, and its result replaces the stores in
// one step, or is refused whole with a message.

#include "model/MusicXML.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <optional>
#include <vector>

namespace importMusicXML {

// How score time is laid onto the recording: "Durée" spreads the score over the whole sound, "Temps" puts one
// beat on each cursor position, "Mesure" the start of each measure on each marker.
enum class Gestion { Duree = 0, Temps = 1, Mesure = 2 };

struct Alignement {
    Gestion gestion = Gestion::Temps;
    double unite = 1.0;             // quarter notes per cursor position ("Valeur du temps")
    std::vector<double> curseurs;   // dates of the cursor positions without "Fin de ligne", ascending
    std::vector<double> marqueurs;  // dates of the markers, ascending
    double dureeMax = 0.0;          // the sound's length, seconds
};

struct Resultat {
    std::optional<MusicXML::Partition> partition;  // none when the score was refused
    QString erreur;                                // why, for the user
};

// The score read from the bytes. `progression`, when given, counts the measure children read (attributes,
// notes, backups, forwards, barlines), for a progress bar on another thread.
Resultat lire(const QByteArray& xml, const Alignement& alignement, std::atomic<int>* progression = nullptr);

// The number of children of every measure of every part: what `progression` reaches when nothing is repeated.
// -1 when the bytes are not XML.
int nombreNode(const QByteArray& xml);

// Seconds of the recording of score position x (quarter notes) in a score of `longueur` quarter notes whose
// measures start at `debutsMesures` (for "Mesure"). Positions below 0 count as 0; past the last cursor or
// marker they spread over what is left of the score, up to the sound's end.
double convertDate(double x, const Alignement& alignement, double longueur, const std::vector<double>& debutsMesures);

// Why the mapping cannot be used for this project (no cursor for "Temps", no marker for "Mesure"); empty when
// it can.
QString refusAlignement(const Alignement& alignement);

}  // namespace importMusicXML
