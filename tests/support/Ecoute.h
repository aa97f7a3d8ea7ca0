#pragma once
// What this program plays on the sound server, heard with `parec` from the monitor of a null sink of the test's
// own (other tests play on the server's default sink meanwhile, and a sink nothing else plays on wakes late
// for a stream that comes to it afresh, as an idle sound card would not hide). The test brings the program's
// streams over to it; the test marks where each of its gestures falls in the recording and looks for silences
// and tones.
//
// The recorder asks for no latency of its own: a listener that asked for one would make the sink run at it,
// and a sink left without a playing stream would no longer sleep in its long blocks, hiding what a user's
// sound server does then. The samples therefore come in pieces of the sink's blocks, ahead of their time or
// late; they are read on a thread of their own, and a mark is placed by the wall clock on the recording's
// own time line, found from the pieces that come as the sink renders (while a stream plays, every few ms).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace orvtest {

class Ecoute {
public:
    static constexpr int kTaux = 22050;  // samples a second, one channel

    Ecoute();
    ~Ecoute();

    // Makes the sink and starts recording; false with the reason where parec or pactl is missing or the server
    // does not answer (a device test then skips). arreter takes the sink away again.
    bool demarrer(QString* pourquoi);
    void arreter();
    // Moves this program's streams onto the test's sink (a stream opened afresh goes to the default sink);
    // false when it has none or the server refuses.
    bool attirer();
    // Moves one stream of this program's (as fluxDuProgramme names it) onto the test's sink.
    bool attirer(const QString& flux);

    // The place in the recording of what the sink plays now (seconds from its start), by the wall clock.
    double marque() const;
    // Seconds recorded so far.
    double enregistre() const;
    // Runs the event loop until the recording reaches `jusque` seconds; false after `delai`.
    bool attendre(double jusque, std::chrono::milliseconds delai = std::chrono::seconds(10)) const;
    // Runs the event loop until the sink was silent for the last `duree` seconds up to now, what it rendered
    // last included; false after `delai`.
    bool attendreSilence(double duree = 0.1, std::chrono::milliseconds delai = std::chrono::seconds(10)) const;
    // The samples, in full scale -1 .. 1.
    std::vector<float> echantillons() const;

    struct Silence {
        double debut = 0.0, duree = 0.0;  // seconds into the recording
    };
    // Between `de` and `a` (seconds into the recording), from the first sound on to the last: the longest
    // stretch without sound; `sons` tells whether any sound was heard there at all.
    Silence plusLongSilence(double de, double a, bool* sons = nullptr) const;
    // Seconds without sound between `de` and `a`, every stretch added up.
    double silences(double de, double a) const;
    // The first place at or after `de` where sound is heard; -1 when none is.
    double premierSon(double de) const;
    // The first place at or after `de` where a tone between `fmin` and `fmax` Hz is heard (told by how often
    // the wave crosses zero in 10 ms that sound throughout); -1 when none is.
    double premierTon(double de, double fmin, double fmax) const;

    // This program's streams on the server as pactl lists them ("#12" for a playing one, "#12 corked");
    // empty where pactl is missing or does not answer.
    static QStringList fluxDuProgramme();
    // The newest of this program's streams whose samples are `canaux` floats at `taux` Hz; empty when none is.
    static QString fluxAuFormat(int taux, int canaux);
    // The sinks this program's streams play on, by name, one for each stream.
    static QStringList puitsDuProgramme();
    // The test's sink's name.
    const QString& puits() const { return puits_; }
    // A module of the server loaded for the test (its index; empty when the server refuses it), and unloaded.
    static QString chargerModule(const QStringList& arguments);
    static void dechargerModule(const QString& index);

private:
    struct Arrivee {
        std::chrono::steady_clock::time_point quand;
        qsizetype octets;  // recorded by then
    };
    // The recording's start on the wall clock: the median of what each piece's arrival tells (a piece that
    // comes as the sink renders it puts it within a block; the late and early ones are few).
    std::chrono::steady_clock::time_point origine() const;

    std::unique_ptr<QThread> lecteur_;
    std::atomic<bool> fin_{false};
    std::atomic<bool> enMarche_{false};
    mutable std::mutex verrou_;
    QByteArray octets_;
    std::vector<Arrivee> arrivees_;
    QString erreur_;
    QString puits_, module_;
};

}  // namespace orvtest
