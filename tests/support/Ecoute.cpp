/*
 * Plays the program's sound into a null sink made with pactl, records that sink's monitor with
 * parec, and measures silences, sounds and tones in the samples. demarrer loads the sink and
 * starts a reader thread, which appends to octets_ and arrivees_ under verrou_; the measures work
 * on a copy of the samples, so they can run while the recording grows. Places are seconds from the
 * first recorded sample, and marque converts the wall clock to them through origine. The static
 * functions only parse pactl's listings and need no recording.
 */
#include "support/Ecoute.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvtest {

namespace {

// A window of 5 ms holds at least one crest of any tone above 200 Hz: silent when no sample reaches the level.
constexpr int kFenetre = Ecoute::kTaux / 200;
// In full scale: 0.02 * 32768 = 655.36, so a 16-bit sample counts as sound from 656 on, either
// sign.
constexpr float kNiveau = 0.02f;

// pactl with these arguments; its output, empty when it is missing or fails.
QString pactl(const QStringList& arguments, bool* ok = nullptr)
{
    // False first, so that every early return reports a failure. Empty output alone does not tell:
    // a command may succeed and print nothing.
    if (ok) *ok = false;
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (programme.isEmpty()) return {};
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    if (ok) *ok = true;
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

Ecoute::Ecoute() = default;

// The reader thread uses this object's members, so it is joined before they go.
Ecoute::~Ecoute() { arreter(); }

bool Ecoute::demarrer(QString* pourquoi)
{
    // Every failure passes through arreter, so a failed start leaves neither a sink on the server
    // nor a thread running.
    const auto echec = [&](const QString& texte) {
        if (pourquoi) *pourquoi = texte;
        arreter();
        return false;
    };
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (programme.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        return echec(QStringLiteral("parec or pactl is not installed"));
    // A sink of this test alone: other tests play on the server's default sink at the same time.
    static int numero = 0;
    // The process id keeps test programs running side by side apart, the counter the several
    // recordings of one program.
    puits_ = QStringLiteral("orv_ecoute_%1_%2").arg(QCoreApplication::applicationPid()).arg(++numero);
    bool ok = false;
    // load-module prints the new module's index, which arreter needs to unload it.
    module_ = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                     QStringLiteral("sink_name=") + puits_}, &ok).trimmed();
    if (!ok || module_.isEmpty()) return echec(QStringLiteral("the sound server takes no sink of the test's own"));
    // No --latency-msec: the sink keeps the latency its own streams ask for, its longest without one.
    const QStringList arguments{QStringLiteral("--device=") + puits_ + QStringLiteral(".monitor"), QStringLiteral("--raw"),
                                QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kTaux),
                                QStringLiteral("--channels=1"), QStringLiteral("--client-name=orv-ecoute")};
    fin_ = false;
    // Set here and not in the thread: the wait below would otherwise see false before the thread
    // has run, and give up.
    enMarche_ = true;
    lecteur_.reset(QThread::create([this, programme, arguments] {
        // Created inside the thread that uses it; the blocking waits below stand in for an event
        // loop.
        QProcess parec;
        parec.start(programme, arguments);
        if (!parec.waitForStarted(10000)) {
            std::lock_guard v(verrou_);
            erreur_ = QStringLiteral("parec does not start");
            enMarche_ = false;
            return;
        }
        while (!fin_ && parec.state() == QProcess::Running) {
            // The 20 ms bound how long a request to stop goes unnoticed while no sound data comes.
            if (!parec.waitForReadyRead(20)) continue;
            const QByteArray lu = parec.readAllStandardOutput();
            // Taken before the lock: a measure holding verrou_ must not make the piece look late
            // to origine.
            const auto quand = std::chrono::steady_clock::now();
            std::lock_guard v(verrou_);
            octets_ += lu;
            arrivees_.push_back({quand, octets_.size()});
        }
        {
            std::lock_guard v(verrou_);
            // Only a parec that ended by itself has a reason worth keeping; after fin_ the end was
            // asked for.
            if (!fin_) erreur_ = QString::fromLocal8Bit(parec.readAllStandardError());
            enMarche_ = false;
        }
        parec.kill();
        parec.waitForFinished(5000);
    }));
    lecteur_->start();
    if (!runUntil([this] { return enregistre() > 0.0 || !enMarche_; }, std::chrono::seconds(20)) || enregistre() <= 0.0) {
        QString texte;
        {
            // The lock is released before echec: arreter waits for the thread, which takes verrou_
            // on its way out, and would wait forever.
            std::lock_guard v(verrou_);
            texte = erreur_;
        }
        return echec(QStringLiteral("parec records nothing: ") + texte);
    }
    return true;
}

bool Ecoute::attirer()
{
    const QStringList flux = fluxDuProgramme();
    if (flux.isEmpty()) return false;
    // Stops at the first refusal; the streams moved before it stay on the test's sink.
    for (const QString& f : flux)
        if (!attirer(f)) return false;
    return true;
}

bool Ecoute::attirer(const QString& flux)
{
    bool ok = false;
    // "#12 corked" gives "12": the part before the space, without its '#'.
    pactl({QStringLiteral("move-sink-input"), flux.section(QLatin1Char(' '), 0, 0).mid(1), puits_}, &ok);
    return ok;
}

void Ecoute::arreter()
{
    // A second call finds no thread and an empty module_, and does nothing. The samples stay
    // readable after the stop.
    if (lecteur_) {
        fin_ = true;
        lecteur_->wait();
        lecteur_.reset();
    }
    // The program's streams go back to the default sink with the module.
    if (!module_.isEmpty()) pactl({QStringLiteral("unload-module"), module_});
    module_.clear();
}

std::chrono::steady_clock::time_point Ecoute::origine() const
{
    std::lock_guard v(verrou_);
    if (arrivees_.empty()) return std::chrono::steady_clock::now();
    std::vector<double> debuts;
    debuts.reserve(arrivees_.size());
    const auto zero = arrivees_.front().quand;
    // Each piece puts the start at its arrival less the length of all recorded by then: 44100
    // bytes are 22050 samples, 1 s, so a piece that brings the total there 1.25 s after the first
    // one says 0.25 s.
    for (const Arrivee& a : arrivees_)
        debuts.push_back(std::chrono::duration<double>(a.quand - zero).count() - double(a.octets / 2) / kTaux);
    // Puts just the middle value in its place, without a full sort; for an even count it is the
    // upper of the two (index 2 of 4).
    std::nth_element(debuts.begin(), debuts.begin() + long(debuts.size() / 2), debuts.end());
    return zero + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(debuts[debuts.size() / 2]));
}

double Ecoute::marque() const
{
    // The mark may lie past what is recorded so far, and the estimate behind it shifts a little as
    // pieces arrive: wait with attendre before measuring up to it.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origine()).count();
}

double Ecoute::enregistre() const
{
    std::lock_guard v(verrou_);
    return double(octets_.size() / 2) / kTaux;
}

bool Ecoute::attendre(double jusque, std::chrono::milliseconds delai) const
{
    return runUntil([&] { return enregistre() >= jusque; }, delai);
}

bool Ecoute::attendreSilence(double duree, std::chrono::milliseconds delai) const
{
    return runUntil(
        [&] {
            const double m = marque();
            // The recording must have reached the mark first, or samples still to come would pass
            // for silence. With a mark of 3.0 and 0.1 s asked, nothing may sound from 2.9 to the
            // recording's end.
            return enregistre() >= m && premierSon(m - duree) < 0.0;
        },
        delai);
}

std::vector<float> Ecoute::echantillons() const
{
    std::lock_guard v(verrou_);
    // A piece may end in the middle of a sample: the odd byte is left out until the next one
    // completes it.
    std::vector<float> s(size_t(octets_.size() / 2));
    for (size_t i = 0; i < s.size(); ++i) {
        qint16 valeur;
        std::memcpy(&valeur, octets_.constData() + 2 * i, 2);
        s[i] = float(valeur) / 32768.0f;
    }
    return s;
}

namespace {

// Whether each 5 ms window from `de` on holds sound.
std::vector<bool> fenetresSonores(const std::vector<float>& s, size_t de, size_t a)
{
    std::vector<bool> sonore;
    // Windows are 110 samples (22050 / 200, rounded down) counted from `de`; a shorter rest is not
    // judged. 300 samples give two windows and leave 80 out.
    for (size_t i = de; i + kFenetre <= a; i += kFenetre) {
        float crete = 0.0f;
        for (size_t k = i; k < i + kFenetre; ++k) crete = std::max(crete, std::fabs(s[k]));
        sonore.push_back(crete >= kNiveau);
    }
    return sonore;
}

}  // namespace

Ecoute::Silence Ecoute::plusLongSilence(double de, double a, bool* sons) const
{
    const std::vector<float> s = echantillons();
    const size_t i0 = std::min(s.size(), size_t(std::max(0.0, de) * kTaux));
    const size_t i1 = std::min(s.size(), size_t(std::max(0.0, a) * kTaux));
    // An `a` before `de` becomes an empty range, with no sound in it.
    const std::vector<bool> f = fenetresSonores(s, i0, std::max(i0, i1));
    const auto premier = std::find(f.begin(), f.end(), true);
    if (sons) *sons = premier != f.end();
    Silence plus;
    // A duration of 0 thus means either no sound at all or no gap between sounds; `sons` tells
    // which.
    if (premier == f.end()) return plus;
    // The last sounding window's index. For 0 1 0 0 1 0 it is 4, so the loop runs from 1 to 4 and
    // finds one gap of two windows, about 10 ms; the silence at either end is not counted.
    const size_t dernier = size_t(f.rend() - std::find(f.rbegin(), f.rend(), true)) - 1;
    size_t debut = 0, longueur = 0;
    for (size_t k = size_t(premier - f.begin()); k <= dernier; ++k) {
        if (f[k]) {
            longueur = 0;
            continue;
        }
        if (longueur++ == 0) debut = k;
        const double duree = double(longueur * kFenetre) / kTaux;
        // Strictly longer, so the earliest of equal gaps is kept.
        if (duree > plus.duree) plus = {double(i0 + debut * kFenetre) / kTaux, duree};
    }
    return plus;
}

double Ecoute::silences(double de, double a) const
{
    const std::vector<float> s = echantillons();
    const size_t i0 = std::min(s.size(), size_t(std::max(0.0, de) * kTaux));
    const size_t i1 = std::min(s.size(), size_t(std::max(0.0, a) * kTaux));
    const std::vector<bool> f = fenetresSonores(s, i0, std::max(i0, i1));
    // Unlike plusLongSilence, this counts the silence before the first sound and after the last.
    // Time beyond the recording's end adds nothing.
    return double(std::count(f.begin(), f.end(), false) * kFenetre) / kTaux;
}

double Ecoute::premierSon(double de) const
{
    const std::vector<float> s = echantillons();
    const size_t i0 = std::min(s.size(), size_t(std::max(0.0, de) * kTaux));
    const std::vector<bool> f = fenetresSonores(s, i0, s.size());
    const auto premier = std::find(f.begin(), f.end(), true);
    if (premier == f.end()) return -1.0;
    // The start of the window, so up to 5 ms before the sound itself.
    return double(i0 + size_t(premier - f.begin()) * kFenetre) / kTaux;
}

double Ecoute::premierTon(double de, double fmin, double fmax) const
{
    const std::vector<float> s = echantillons();
    constexpr size_t n = kTaux / 100;
    // Windows of 220 samples overlap by half.
    for (size_t i = size_t(std::max(0.0, de) * kTaux); i + n <= s.size(); i += n / 2) {
        // Sound in both halves: a window where the sound begins or ends counts fewer crossings, and would read
        // as a lower tone.
        int passages = 0;
        float cretes[2] = {0.0f, 0.0f};
        for (size_t k = i; k < i + n; ++k) {
            float& crete = cretes[(k - i) * 2 / n];
            crete = std::max(crete, std::fabs(s[k]));
            if (k > i && (s[k - 1] < 0.0f) != (s[k] < 0.0f)) ++passages;
        }
        // A wave crosses zero twice a cycle: 20 crossings in 10 ms read as 1000 Hz. One crossing
        // is worth 50 Hz, so a 440 Hz tone reads as 400 or 450, and `fmin` and `fmax` must leave
        // room for that.
        const double f = passages * 100.0 / 2.0;
        if (std::min(cretes[0], cretes[1]) >= kNiveau && f >= fmin && f <= fmax) return double(i) / kTaux;
    }
    return -1.0;
}

QStringList Ecoute::fluxDuProgramme()
{
    const QString sortie = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    // The closing quote keeps process 12 from matching 123.
    const QString pid = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    QStringList flux;
    for (const QString& bloc : sortie.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
        if (!bloc.contains(pid)) continue;
        // Split at its heading, a block begins with the stream's index, alone on its first line.
        QString f = QLatin1Char('#') + bloc.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (bloc.contains(QStringLiteral("Corked: yes"))) f += QStringLiteral(" corked");
        flux << f;
    }
    return flux;
}

QString Ecoute::fluxAuFormat(int taux, int canaux)
{
    const QString sortie = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    const QString pid = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    const QString format = QStringLiteral("Sample Specification: float32le %1ch %2Hz").arg(canaux).arg(taux);
    QString flux;
    // No stop at the first match: the last one listed wins, which is the newest as long as pactl
    // lists streams in order of creation. A corked stream counts too, without the suffix.
    for (const QString& bloc : sortie.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts))
        if (bloc.contains(pid) && bloc.contains(format)) flux = QLatin1Char('#') + bloc.section(QLatin1Char('\n'), 0, 0).trimmed();
    return flux;
}

QStringList Ecoute::puitsDuProgramme()
{
    QHash<QString, QString> noms;
    // Tab-separated fields, the index then the name; the streams' listing gives only the sink's
    // index.
    for (const QString& ligne : pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")}).split(QLatin1Char('\n')))
        if (const QStringList champs = ligne.split(QLatin1Char('\t')); champs.size() >= 2) noms.insert(champs[0], champs[1]);
    const QString sortie = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    const QString pid = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    QStringList puits;
    for (const QString& bloc : sortie.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
        if (!bloc.contains(pid)) continue;
        const qsizetype at = bloc.indexOf(QStringLiteral("Sink: "));
        const QString numero = at < 0 ? QString() : bloc.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed();
        // A sink missing from the first listing, such as one made between the two calls, appears
        // as '#' and its index.
        puits << noms.value(numero, QLatin1Char('#') + numero);
    }
    return puits;
}

QString Ecoute::chargerModule(const QStringList& arguments)
{
    bool ok = false;
    const QString index = pactl(QStringList{QStringLiteral("load-module")} + arguments, &ok).trimmed();
    return ok ? index : QString();
}

void Ecoute::dechargerModule(const QString& index)
{
    // An empty index is what chargerModule returns on refusal, so its result can be passed here
    // unchecked.
    if (!index.isEmpty()) pactl({QStringLiteral("unload-module"), index});
}

}  // namespace orvtest
