#pragma once
// The waveform data file SONS/projetSon.wf: the project sound reduced, in one pass, to 12-byte records
// (record number as signed 64-bit, upper and lower level as signed 16-bit, most significant byte first; no
// header). Levels: the high-order byte b of a sample, read unsigned, gives b + 255 below 128 (zero and above,
// 255..382) and b itself from 128 on (negative, 128..255); 255 is silence.
//
// A record sums up nine steps; each step takes one frame, its first channel feeding the upper level and its
// second channel (the first again for a mono sound) the lower level. A step spans four frames at 44,100 Hz and
// the same time at any other rate (step s starts at frame floor(s x 4 x rate / 44100)), so a record always
// covers 36/44100 s of sound; below 11,025 Hz a step is one frame. Only complete records are written: a sound of N frames at 44.1 kHz gives
// floor(N / 36) records. The sound is read through fw::AiffReader, so any header layout, sample size, channel
// count the header declares is taken as it is; a rate outside 8 to 384 kHz, or a header claiming more frames
// than the file holds, is refused.

#include "framework/io/FolderItem.h"
#include "framework/threads/WorkerPool.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <vector>

namespace projet {

inline constexpr int kOctetsEnregistrementWF = 12;

// Percent done, 0..100, called when it changes; the caller's thread moves its progress bar and yields there.
using ProgressionWF = std::function<void(int percent)>;

struct NiveauxWF {
    std::int16_t haut = 0;  // largest first-channel level of the record (128..382)
    std::int16_t bas = 255; // smallest second-channel level, 255 when all are above (128..255)
    friend bool operator==(const NiveauxWF&, const NiveauxWF&) = default;
};

struct WaveformResult {
    bool ok = false;
    QString errorText;          // why it failed (the sound unreadable, the file not writable), for the log
    QString fichier;            // the file at fault, the sound or the waveform file
    QString raison;             // what is wrong with it, in the interface language
    std::int64_t records = 0;   // records written
    int longueurMax = 0;        // number of the last record (records - 1), 0 when there is none
};

// The records of a sound given block after block, in order, as interleaved 16-bit frames: the conversion of a
// new project reduces its samples while it writes them, so the sound is never read back for its waveform. A
// record is held once its nine steps have come; how many the whole sound keeps is `nombreEnregistrements`
// (the last one may want a frame after its steps).
class CalculWF {
public:
    CalculWF(double sampleRate, int channels);
    void ajouter(const std::int16_t* frames, std::int64_t count);
    // Frames given so far.
    std::int64_t trames() const { return trames_; }
    // The records held, from the first not taken yet; the caller may take them out (clear it) as it goes.
    std::vector<NiveauxWF>& niveaux() { return niveaux_; }
    // At the end: the records held, cut to those of the complete records of the frames given, none taken.
    std::vector<NiveauxWF> terminer();

private:
    void avancerEtape();

    double rate_;
    int channels_;
    int canalBas_;
    std::int64_t trames_ = 0;
    std::int64_t etape_ = 0;      // next step
    std::int64_t trameEtape_ = 0; // its first frame
    // trameEtape(step) kept incrementally for a whole rate: quotient and remainder of step x 4 x rate / 44100.
    bool entier_ = false;
    std::int64_t pasQ_ = 0, pasR_ = 0, reste_ = 0;
    int haut_ = 0, bas_ = 255;
    std::vector<NiveauxWF> niveaux_;
};

// The number of the last of `records` records (WaveformResult::longueurMax): 0 when there is none.
inline int longueurMaxPour(std::int64_t records)
{
    return records > 0 ? int(std::min<std::int64_t>(records - 1, std::numeric_limits<int>::max())) : 0;
}

// How many complete records a sound of `frames` frames at `rate` holds.
std::int64_t nombreEnregistrements(std::int64_t frames, double rate);

// Level of one sample, from its high-order byte.
int niveauEchantillon(std::int16_t sample);

// First frame of step `step` for a sound at `sampleRate`.
std::int64_t trameEtape(std::int64_t step, double sampleRate);

// Reads the AIFF sound `aiffPath` and writes the waveform file `wfPath` anew. On failure nothing is left at
// `wfPath`. An empty or very short sound gives an empty file and ok.
WaveformResult ecrireWaveform(const QString& aiffPath, const QString& wfPath, const ProgressionWF& progress = {});

// Writes the records `niveaux` (numbered from 0) into the waveform file `wfPath` anew; on failure nothing is
// left there.
WaveformResult ecrireNiveaux(const std::vector<NiveauxWF>& niveaux, const QString& wfPath,
                             const ProgressionWF& progress = {});

// The file of a package: <package>/SONS/projetSon.wf (invalid when SONS leads out of it).
fw::FolderItem fichierWaveform(const fw::FolderItem& package);

// The creation step: writes the waveform file of `package` from the project sound `son` (the package's
// SONS/projetSon.aif or the temporary conversion) and sets etat().longueurMax from the result.
WaveformResult creationWF(const fw::FolderItem& package, const fw::FolderItem& son, const ProgressionWF& progress = {});
// The same from the records the conversion computed (CalculWF::terminer) of that sound.
WaveformResult creationWF(const fw::FolderItem& package, const std::vector<NiveauxWF>& niveaux,
                          const ProgressionWF& progress = {});
// The same file written on a worker from those records, begun as soon as the sound is converted; the step
// takes its outcome with the creationWF below, which sets etat().longueurMax.
fw::Task<WaveformResult> ecrireWFAvance(const fw::FolderItem& package,
                                        std::shared_ptr<const std::vector<NiveauxWF>> niveaux);
WaveformResult creationWF(fw::Task<WaveformResult>& ecriture);

// Every record of a waveform file, in order (its levels; the record numbers are skipped as every reader does).
// Empty when the file cannot be opened as a regular file.
std::vector<NiveauxWF> lireWaveform(const QString& wfPath);
// The same from the file's bytes; a trailing part record is left out.
std::vector<NiveauxWF> niveauxWaveform(const QByteArray& bytes);

}  // namespace projet
