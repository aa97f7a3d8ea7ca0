#pragma once
// What this program plays on the sound server, heard with `parec` from the monitor of a null sink of the test's
// own (other tests play on the server's default sink meanwhile, and a sink nothing else plays on wakes late
// for a stream that comes to it afresh, as an idle sound card would not hide). The test brings the program's
// streams over to it; the samples arrive while the event loop runs, and the test marks where each of its
// gestures falls in the recording and looks for silences and tones.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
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

    // Seconds recorded so far (the place of what the sink plays now, within its latency).
    double marque();
    // The samples, in full scale -1 .. 1.
    std::vector<float> echantillons() const;

    struct Silence {
        double debut = 0.0, duree = 0.0;  // seconds into the recording
    };
    // Between `de` and `a` (seconds into the recording), from the first sound on to the last: the longest
    // stretch without sound; `sons` tells whether any sound was heard there at all.
    Silence plusLongSilence(double de, double a, bool* sons = nullptr) const;
    // The first place at or after `de` where sound is heard; -1 when none is.
    double premierSon(double de) const;
    // The first place at or after `de` where a tone between `fmin` and `fmax` Hz is heard (told by how often
    // the wave crosses zero in 10 ms); -1 when none is.
    double premierTon(double de, double fmin, double fmax) const;

    // This program's streams on the server as pactl lists them ("#12" for a playing one, "#12 corked");
    // empty where pactl is missing or does not answer.
    static QStringList fluxDuProgramme();

private:
    std::unique_ptr<QProcess> parec_;
    QByteArray octets_;
    QString puits_, module_;
};

}  // namespace orvtest
