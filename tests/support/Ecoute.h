#pragma once
// What the sound server plays, heard from the monitor of its default sink with `parec` (the private server of
// make test has one null sink, whose monitor is what the program played). The samples arrive while the event
// loop runs; a test marks where each of its gestures falls in the recording and looks for silences.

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

    // Starts recording and waits for the first samples; false with the reason where parec is missing or the
    // server does not answer (a device test then skips).
    bool demarrer(QString* pourquoi);
    void arreter();

    // Seconds recorded so far (the place of what the server plays now, within its latency).
    double marque() const;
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

    // This program's streams on the server as pactl lists them ("#12" for a playing one, "#12 corked");
    // empty where pactl is missing or does not answer.
    static QStringList fluxDuProgramme();

private:
    std::unique_ptr<QProcess> parec_;
    QByteArray octets_;
};

}  // namespace orvtest
