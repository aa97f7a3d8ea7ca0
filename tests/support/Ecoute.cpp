#include "support/Ecoute.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvtest {

namespace {

// A window of 5 ms holds at least one crest of any tone above 200 Hz: silent when no sample reaches the level.
constexpr int kFenetre = Ecoute::kTaux / 200;
constexpr float kNiveau = 0.02f;

}  // namespace

Ecoute::Ecoute() = default;

Ecoute::~Ecoute() { arreter(); }

bool Ecoute::demarrer(QString* pourquoi)
{
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (programme.isEmpty()) {
        if (pourquoi) *pourquoi = QStringLiteral("parec is not installed");
        return false;
    }
    parec_ = std::make_unique<QProcess>();
    QObject::connect(parec_.get(), &QProcess::readyReadStandardOutput,
                     [this] { octets_ += parec_->readAllStandardOutput(); });
    parec_->start(programme, {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                              QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kTaux),
                              QStringLiteral("--channels=1"),
                              QStringLiteral("--client-name=orv-ecoute")});
    if (!parec_->waitForStarted(10000) ||
        !runUntil([this] { return octets_.size() > 0 || parec_->state() == QProcess::NotRunning; },
                  std::chrono::seconds(20)) ||
        octets_.isEmpty()) {
        if (pourquoi) *pourquoi = QStringLiteral("parec records nothing: ") + QString::fromLocal8Bit(parec_->readAllStandardError());
        arreter();
        return false;
    }
    return true;
}

void Ecoute::arreter()
{
    if (!parec_) return;
    if (parec_->state() != QProcess::NotRunning) {
        octets_ += parec_->readAllStandardOutput();
        parec_->kill();
        parec_->waitForFinished(5000);
    }
    parec_.reset();
}

double Ecoute::marque() const { return double(octets_.size() / 2) / kTaux; }

std::vector<float> Ecoute::echantillons() const
{
    std::vector<float> s(size_t(octets_.size() / 2));
    for (size_t i = 0; i < s.size(); ++i) {
        qint16 v;
        std::memcpy(&v, octets_.constData() + 2 * i, 2);
        s[i] = float(v) / 32768.0f;
    }
    return s;
}

namespace {

// Whether each 5 ms window from `de` on holds sound.
std::vector<bool> fenetresSonores(const std::vector<float>& s, size_t de, size_t a)
{
    std::vector<bool> sonore;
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
    const std::vector<bool> f = fenetresSonores(s, i0, std::max(i0, i1));
    const auto premier = std::find(f.begin(), f.end(), true);
    if (sons) *sons = premier != f.end();
    Silence plus;
    if (premier == f.end()) return plus;
    const size_t dernier = size_t(f.rend() - std::find(f.rbegin(), f.rend(), true)) - 1;
    size_t debut = 0, longueur = 0;
    for (size_t k = size_t(premier - f.begin()); k <= dernier; ++k) {
        if (f[k]) {
            longueur = 0;
            continue;
        }
        if (longueur++ == 0) debut = k;
        const double duree = double(longueur * kFenetre) / kTaux;
        if (duree > plus.duree) plus = {double(i0 + debut * kFenetre) / kTaux, duree};
    }
    return plus;
}

double Ecoute::premierSon(double de) const
{
    const std::vector<float> s = echantillons();
    const size_t i0 = std::min(s.size(), size_t(std::max(0.0, de) * kTaux));
    const std::vector<bool> f = fenetresSonores(s, i0, s.size());
    const auto premier = std::find(f.begin(), f.end(), true);
    if (premier == f.end()) return -1.0;
    return double(i0 + size_t(premier - f.begin()) * kFenetre) / kTaux;
}

QStringList Ecoute::fluxDuProgramme()
{
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (programme.isEmpty()) return {};
    QProcess pactl;
    pactl.start(programme, {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10000)) return {};
    const QString sortie = QString::fromUtf8(pactl.readAllStandardOutput());
    const QString pid = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    QStringList flux;
    for (const QString& bloc : sortie.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
        if (!bloc.contains(pid)) continue;
        QString f = QLatin1Char('#') + bloc.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (bloc.contains(QStringLiteral("Corked: yes"))) f += QStringLiteral(" corked");
        flux << f;
    }
    return flux;
}

}  // namespace orvtest
