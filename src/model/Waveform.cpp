#include "model/Waveform.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "framework/io/BinaryStream.h"
#include "framework/media/AiffReader.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace projet {

namespace {

constexpr int kEtapesParEnregistrement = 9;
constexpr std::int64_t kTramesEtapeRef = 4;  // frames of a step at the reference rate
constexpr std::int64_t kFrequenceRef = 44100;
// Records written per block, and frames read per block (a block of a 44.1 kHz stereo 16-bit sound is about
// 1.2 MB).
constexpr std::int64_t kEnregistrementsParBloc = 8192;
constexpr std::int64_t kTramesParBloc = kEnregistrementsParBloc * kEtapesParEnregistrement * kTramesEtapeRef;

// A record's fields in big-endian order, as the file keeps them; one store each, not a byte at a time: a
// 10-minute sound has some 700,000 records, written while the user waits for the new project.
template <class T>
void mettreBE(char* out, T v)
{
    const T be = qToBigEndian(v);
    std::memcpy(out, &be, sizeof be);
}

// The waveform file being written: created anew, records appended numbered from 0, removed on any failure.
class SortieWF {
public:
    explicit SortieWF(const QString& chemin) : chemin_(chemin)
    {
        int err = 0;
        out_ = fw::BinaryStream::Create(chemin.toStdString(), &err);
        if (!out_) echec(err, QStringLiteral("cannot create"));
    }
    bool ok() const { return res_.errorText.isEmpty(); }
    const WaveformResult& echec() const { return res_; }
    // Every failure after the creation leaves no file behind.
    WaveformResult echecLecture(const QString& why, const QString& fichier, const QString& raison)
    {
        abandonner();
        res_.errorText = why;
        res_.fichier = fichier;
        res_.raison = raison;
        return res_;
    }
    bool ecrire(const NiveauxWF* n, std::int64_t count)
    {
        bytes_.resize(count * kOctetsEnregistrementWF);
        char* o = bytes_.data();
        for (std::int64_t j = 0; j < count; ++j, o += kOctetsEnregistrementWF) {
            mettreBE(o, std::uint64_t(ecrits_ + j));
            mettreBE(o + 8, std::uint16_t(n[j].haut));
            mettreBE(o + 10, std::uint16_t(n[j].bas));
        }
        out_->Write(bytes_);
        if (out_->LastErrorCode() != 0) return echec(out_->LastErrorCode(), QStringLiteral("write failed"));
        ecrits_ += count;
        return true;
    }
    bool fermer()
    {
        if (!out_->Flush()) return echec(out_->LastErrorCode(), QStringLiteral("write failed"));
        out_->Close();
        return true;
    }
    WaveformResult succes() const
    {
        WaveformResult res;
        res.ok = true;
        res.records = ecrits_;
        res.longueurMax = longueurMaxPour(ecrits_);
        return res;
    }

private:
    void abandonner()
    {
        if (out_) {
            out_->Close();
            out_.reset();
            QFile::remove(chemin_);
        }
    }
    bool echec(int err, const QString& quoi)
    {
        abandonner();
        res_ = WaveformResult{};
        res_.errorText = QStringLiteral("%1: %2 (%3)").arg(chemin_, quoi, QString::fromLocal8Bit(std::strerror(err)));
        res_.fichier = chemin_;
        res_.raison = erreurs::raisonEcriture(err);
        return false;
    }

    QString chemin_;
    std::unique_ptr<fw::BinaryStream> out_;
    QByteArray bytes_;
    std::int64_t ecrits_ = 0;
    WaveformResult res_;
};

// Percent done, 0..100, passed on when it changes.
struct Avancement {
    const ProgressionWF& progress;
    int shown = -1;
    void operator()(int percent)
    {
        percent = std::clamp(percent, 0, 100);
        if (percent != shown && progress) {
            shown = percent;
            progress(percent);
        }
    }
};

}  // namespace

std::int64_t nombreEnregistrements(std::int64_t frames, double rate)
{
    if (frames <= 0)
        return 0;
    // Record j is complete when the step after its last one starts at or before the end.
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

CalculWF::CalculWF(double sampleRate, int channels)
    : rate_(sampleRate), channels_(std::max(1, channels)), canalBas_(channels > 1 ? 1 : 0)
{
    // The usual whole rates step on without a division per step; the others ask trameEtape each time.
    const double whole = std::floor(sampleRate);
    if (sampleRate * double(kTramesEtapeRef) < double(kFrequenceRef)) {
        entier_ = true;
        pasQ_ = 1;
    } else if (whole == sampleRate && sampleRate <= 1e7) {
        entier_ = true;
        const std::int64_t pas = kTramesEtapeRef * std::int64_t(whole);
        pasQ_ = pas / kFrequenceRef;
        pasR_ = pas % kFrequenceRef;
    }
}

void CalculWF::avancerEtape()
{
    ++etape_;
    if (!entier_) {
        trameEtape_ = trameEtape(etape_, rate_);
        return;
    }
    trameEtape_ += pasQ_;
    reste_ += pasR_;
    if (reste_ >= kFrequenceRef) {
        reste_ -= kFrequenceRef;
        ++trameEtape_;
    }
}

void CalculWF::ajouter(const std::int16_t* frames, std::int64_t count)
{
    const std::int64_t fin = trames_ + count;
    const auto etape = [&] {
        const std::int16_t* frame = frames + (trameEtape_ - trames_) * channels_;
        haut_ = std::max(haut_, niveauEchantillon(frame[0]));
        bas_ = std::min(bas_, niveauEchantillon(frame[canalBas_]));
        avancerEtape();
        if (etape_ % kEtapesParEnregistrement == 0) {
            niveaux_.push_back({std::int16_t(haut_), std::int16_t(bas_)});
            haut_ = 0;
            bas_ = 255;
        }
    };
    // A whole number of frames a step (44.1 kHz, its halves and quarters, the lowest rates): the records that
    // lie whole in the block at one go. This runs beside the writing of a new project's sound, on the way to its
    // first waveform: millions of steps for a long sound. A level is monotonic in the sample, so a record's
    // levels are those of its largest and smallest sample.
    if (entier_ && pasR_ == 0) {
        while (trameEtape_ < fin && etape_ % kEtapesParEnregistrement != 0) etape();
        const std::int64_t pas = pasQ_;
        const std::int64_t longueur = pas * kEtapesParEnregistrement;
        const std::int64_t derniere = (kEtapesParEnregistrement - 1) * pas;  // the last step's frame, from the first
        if (etape_ % kEtapesParEnregistrement == 0 && fin - trameEtape_ > derniere) {
            const std::int64_t n = (fin - 1 - trameEtape_ - derniere) / longueur + 1;
            const std::int16_t* p = frames + (trameEtape_ - trames_) * channels_;
            const std::int64_t saut = pas * channels_;
            const std::size_t avant = niveaux_.size();
            niveaux_.resize(avant + std::size_t(n));
            NiveauxWF* sortie = niveaux_.data() + avant;
            for (std::int64_t r = 0; r < n; ++r, p += longueur * channels_) {
                std::int16_t plusHaut = p[0], plusBas = p[canalBas_];
                for (int e = 1; e < kEtapesParEnregistrement; ++e) {
                    plusHaut = std::max(plusHaut, p[e * saut]);
                    plusBas = std::min(plusBas, p[e * saut + canalBas_]);
                }
                sortie[r] = {std::int16_t(niveauEchantillon(plusHaut)),
                             std::int16_t(std::min(255, niveauEchantillon(plusBas)))};
            }
            etape_ += n * kEtapesParEnregistrement;
            trameEtape_ += n * longueur;
        }
    }
    while (trameEtape_ < fin) etape();
    trames_ = fin;
}

std::vector<NiveauxWF> CalculWF::terminer()
{
    niveaux_.resize(std::size_t(std::min<std::int64_t>(std::int64_t(niveaux_.size()), nombreEnregistrements(trames_, rate_))));
    return std::move(niveaux_);
}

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
    Avancement avancer{progress};
    avancer(0);

    fw::AiffReader son;
    if (!son.open(aiffPath)) {
        WaveformResult res;
        res.errorText = son.errorText();
        res.fichier = aiffPath;
        res.raison = erreurs::raisonAiff(son);
        return res;
    }
    SortieWF out(wfPath);
    if (!out.ok())
        return out.echec();

    const double rate = son.sampleRate();
    const int channels = son.channels();
    const std::int64_t total = nombreEnregistrements(son.frameCount(), rate);
    // Read up to the frame of the last record's last step, inclusive: that many frames give `total` records.
    const std::int64_t utiles = total > 0 ? trameEtape(total * kEtapesParEnregistrement - 1, rate) + 1 : 0;
    CalculWF calcul(rate, channels);
    std::vector<std::int16_t> samples;
    for (std::int64_t frame0 = 0; frame0 < utiles; frame0 += kTramesParBloc) {
        const std::int64_t count = std::min(kTramesParBloc, utiles - frame0);
        samples.resize(std::size_t(count * channels));
        const std::int64_t got = son.readInt16(frame0, count, samples.data());
        if (got != count)
            return out.echecLecture(
                got < 0 ? son.errorText() : QStringLiteral("%1: sound shorter than its header says").arg(aiffPath),
                aiffPath, got < 0 ? tradErreurs::TaccesRefuse() : tradErreurs::TsonTronque());
        calcul.ajouter(samples.data(), count);
        std::vector<NiveauxWF>& n = calcul.niveaux();
        if (!out.ecrire(n.data(), std::int64_t(n.size())))
            return out.echec();
        n.clear();
        avancer(int(double(frame0 + count) * 100.0 / double(utiles)));
    }
    if (!out.fermer())
        return out.echec();
    avancer(100);
    return out.succes();
}

WaveformResult ecrireNiveaux(const std::vector<NiveauxWF>& niveaux, const QString& wfPath, const ProgressionWF& progress)
{
    Avancement avancer{progress};
    avancer(0);
    SortieWF out(wfPath);
    if (!out.ok())
        return out.echec();
    const std::int64_t total = std::int64_t(niveaux.size());
    for (std::int64_t first = 0; first < total; first += kEnregistrementsParBloc) {
        const std::int64_t n = std::min(kEnregistrementsParBloc, total - first);
        if (!out.ecrire(niveaux.data() + first, n))
            return out.echec();
        avancer(int(double(first + n) * 100.0 / double(total)));
    }
    if (!out.fermer())
        return out.echec();
    avancer(100);
    return out.succes();
}

namespace {

// The package's waveform file written, whichever way its records come; on any thread.
WaveformResult ecrireDans(const fw::FolderItem& package, const std::function<WaveformResult(const QString&)>& ecrire)
{
    const fw::FolderItem wf = fichierWaveform(package);
    if (wf.IsValid())
        return ecrire(wf.AbsolutePath());
    WaveformResult res;
    res.errorText = QStringLiteral("%1: SONS leads out of the package").arg(package.AbsolutePath());
    res.fichier = erreurs::cheminDans(package, QStringLiteral("SONS/projetSon.wf"));
    res.raison = tradErreurs::ThorsDuProjet();
    return res;
}

// The creation step's outcome: a new project never keeps an earlier project's count, even when its sound gives
// no record.
WaveformResult issueCreation(WaveformResult res)
{
    etat().longueurMax = res.longueurMax;
    return res;
}

}  // namespace

WaveformResult creationWF(const fw::FolderItem& package, const fw::FolderItem& son, const ProgressionWF& progress)
{
    return issueCreation(
        ecrireDans(package, [&](const QString& wf) { return ecrireWaveform(son.AbsolutePath(), wf, progress); }));
}

WaveformResult creationWF(const fw::FolderItem& package, const std::vector<NiveauxWF>& niveaux,
                          const ProgressionWF& progress)
{
    return issueCreation(ecrireDans(package, [&](const QString& wf) { return ecrireNiveaux(niveaux, wf, progress); }));
}

fw::Task<WaveformResult> ecrireWFAvance(const fw::FolderItem& package,
                                        std::shared_ptr<const std::vector<NiveauxWF>> niveaux)
{
    return fw::WorkerPool::instance().submit([package, niveaux = std::move(niveaux)] {
        return ecrireDans(package, [&](const QString& wf) { return ecrireNiveaux(*niveaux, wf); });
    });
}

WaveformResult creationWF(fw::Task<WaveformResult>& ecriture) { return issueCreation(fw::await(ecriture)); }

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
