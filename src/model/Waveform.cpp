#include "model/Waveform.h"

#include "app/App.h"
#include "app/Erreurs.h"
#include "texts/tradErreurs.h"
#include "framework/io/BinaryStream.h"
#include "framework/media/AiffReader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace projet {

namespace {

constexpr int kEtapesParEnregistrement = 9;
constexpr std::int64_t kTramesEtapeRef = 4;  // frames of a step at the reference rate
constexpr std::int64_t kFrequenceRef = 44100;
// Records reduced per block read; a block of a 44.1 kHz stereo 16-bit sound is about 1.2 MB.
constexpr std::int64_t kEnregistrementsParBloc = 8192;

QString raisonEcriture(int err)
{
    if (err == ENOSPC) return tradErreurs::TdisquePlein();
    if (err == EACCES || err == EPERM || err == EROFS) return tradErreurs::TaccesRefuse();
    if (err == ENODEV || err == EISDIR) return tradErreurs::TpasUnFichier();
    return tradErreurs::TecritureImpossible();
}

void mettreBE(char* out, std::uint64_t v, int size)
{
    for (int i = size - 1; i >= 0; --i) {
        out[i] = static_cast<char>(v & 0xff);
        v >>= 8;
    }
}

// How many records a sound of `frames` frames holds: record j is complete when the step after its last one
// starts at or before the end.
std::int64_t nombreEnregistrements(std::int64_t frames, double rate)
{
    if (frames <= 0)
        return 0;
    auto complet = [&](std::int64_t r) {
        return trameEtape(r * kEtapesParEnregistrement, rate) <= frames;
    };
    // Estimate, then settle on the exact count (the estimate is off by at most one or two).
    const double perRecord = std::max(double(kEtapesParEnregistrement),
                                      double(kEtapesParEnregistrement * kTramesEtapeRef) * rate / double(kFrequenceRef));
    std::int64_t r = std::max<std::int64_t>(0, std::int64_t(double(frames) / perRecord) - 1);
    while (r > 0 && !complet(r))
        --r;
    while (complet(r + 1))
        ++r;
    return r;
}

}  // namespace

int niveauEchantillon(std::int16_t sample)
{
    const int b = (static_cast<std::uint16_t>(sample) >> 8) & 0xff;
    return b < 128 ? b + 255 : b;
}

std::int64_t trameEtape(std::int64_t step, double sampleRate)
{
    // Below 11,025 Hz a step would be shorter than a frame: one frame a step, so that a record never repeats
    // frames and a very low declared rate cannot blow the file up.
    if (sampleRate * double(kTramesEtapeRef) < double(kFrequenceRef))
        return step;
    const double whole = std::floor(sampleRate);
    if (whole == sampleRate && sampleRate >= 1 && sampleRate <= 1e7)
        return step * kTramesEtapeRef * std::int64_t(whole) / kFrequenceRef;  // exact for the usual rates
    return std::int64_t(std::floor(double(step) * double(kTramesEtapeRef) * sampleRate / double(kFrequenceRef)));
}

fw::FolderItem fichierWaveform(const fw::FolderItem& package)
{
    return fw::itemInside(package, QStringLiteral("SONS/projetSon.wf"));
}

WaveformResult ecrireWaveform(const QString& aiffPath, const QString& wfPath, const ProgressionWF& progress)
{
    WaveformResult res;
    int shown = -1;
    auto avancer = [&](int percent) {
        percent = std::clamp(percent, 0, 100);
        if (percent != shown && progress) {
            shown = percent;
            progress(percent);
        }
    };
    avancer(0);

    fw::AiffReader son;
    if (!son.open(aiffPath)) {
        res.errorText = son.errorText();
        res.fichier = aiffPath;
        res.raison = erreurs::raisonAiff(son);
        return res;
    }
    int err = 0;
    auto out = fw::BinaryStream::Create(wfPath.toStdString(), &err);
    if (!out) {
        res.errorText = QStringLiteral("%1: cannot create (%2)").arg(wfPath, QString::fromLocal8Bit(std::strerror(err)));
        res.fichier = wfPath;
        res.raison = raisonEcriture(err);
        return res;
    }
    auto echec = [&](const QString& why, const QString& fichier, const QString& raison) {
        out->Close();
        QFile::remove(wfPath);
        res = WaveformResult{};
        res.errorText = why;
        res.fichier = fichier;
        res.raison = raison;
        return res;
    };

    const std::int64_t frames = son.frameCount();
    const double rate = son.sampleRate();
    const int channels = son.channels();
    const int canalBas = channels > 1 ? 1 : 0;
    const std::int64_t total = nombreEnregistrements(frames, rate);

    std::vector<std::int16_t> samples;
    QByteArray bytes;
    for (std::int64_t first = 0; first < total; first += kEnregistrementsParBloc) {
        const std::int64_t n = std::min(kEnregistrementsParBloc, total - first);
        const std::int64_t step0 = first * kEtapesParEnregistrement;
        const std::int64_t frame0 = trameEtape(step0, rate);
        // Up to the frame of the block's last step, inclusive.
        const std::int64_t frameEnd = trameEtape(step0 + n * kEtapesParEnregistrement - 1, rate) + 1;
        const std::int64_t count = frameEnd - frame0;
        samples.resize(std::size_t(count * channels));
        const std::int64_t got = son.readInt16(frame0, count, samples.data());
        if (got != count)
            return echec(got < 0 ? son.errorText() : QStringLiteral("%1: sound shorter than its header says").arg(aiffPath),
                         aiffPath, got < 0 ? tradErreurs::TaccesRefuse() : tradErreurs::TsonTronque());

        bytes.resize(n * kOctetsEnregistrementWF);
        char* o = bytes.data();
        for (std::int64_t j = 0; j < n; ++j, o += kOctetsEnregistrementWF) {
            int haut = 0, bas = 255;
            const std::int64_t s0 = step0 + j * kEtapesParEnregistrement;
            for (int s = 0; s < kEtapesParEnregistrement; ++s) {
                const std::int16_t* frame = samples.data() + (trameEtape(s0 + s, rate) - frame0) * channels;
                haut = std::max(haut, niveauEchantillon(frame[0]));
                bas = std::min(bas, niveauEchantillon(frame[canalBas]));
            }
            mettreBE(o, std::uint64_t(first + j), 8);
            mettreBE(o + 8, std::uint16_t(haut), 2);
            mettreBE(o + 10, std::uint16_t(bas), 2);
        }
        out->Write(bytes);
        if (out->LastErrorCode() != 0)
            return echec(QStringLiteral("%1: write failed (%2)").arg(wfPath, QString::fromLocal8Bit(std::strerror(out->LastErrorCode()))),
                         wfPath, raisonEcriture(out->LastErrorCode()));
        avancer(int(double(first + n) * 100.0 / double(total)));
    }
    if (!out->Flush())
        return echec(QStringLiteral("%1: write failed (%2)").arg(wfPath, QString::fromLocal8Bit(std::strerror(out->LastErrorCode()))),
                     wfPath, raisonEcriture(out->LastErrorCode()));
    out->Close();

    res.ok = true;
    res.records = total;
    res.longueurMax = total > 0 ? int(std::min<std::int64_t>(total - 1, std::numeric_limits<int>::max())) : 0;
    avancer(100);
    return res;
}

WaveformResult creationWF(const fw::FolderItem& package, const fw::FolderItem& son, const ProgressionWF& progress)
{
    const fw::FolderItem wf = fichierWaveform(package);
    WaveformResult res;
    if (wf.IsValid())
        res = ecrireWaveform(son.AbsolutePath(), wf.AbsolutePath(), progress);
    else {
        res.errorText = QStringLiteral("%1: SONS leads out of the package").arg(package.AbsolutePath());
        res.fichier = erreurs::cheminDans(package, QStringLiteral("SONS/projetSon.wf"));
        res.raison = tradErreurs::ThorsDuProjet();
    }
    // A new project never keeps an earlier project's count, even when its sound gives no record.
    app().longueurMax = res.longueurMax;
    return res;
}

std::vector<NiveauxWF> lireWaveform(const QString& wfPath)
{
    // The framework's stream: a FIFO or a device in the file's place is refused, never waited on.
    auto in = fw::BinaryStream::Open(wfPath.toStdString());
    if (!in)
        return {};
    return niveauxWaveform(in->Read(in->Length()));
}

std::vector<NiveauxWF> niveauxWaveform(const QByteArray& all)
{
    std::vector<NiveauxWF> out;
    const auto* p = reinterpret_cast<const unsigned char*>(all.constData());
    const qsizetype n = all.size() / kOctetsEnregistrementWF;
    out.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i, p += kOctetsEnregistrementWF)
        out.push_back({std::int16_t((p[8] << 8) | p[9]), std::int16_t((p[10] << 8) | p[11])});
    return out;
}

}  // namespace projet
