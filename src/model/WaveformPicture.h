#pragma once
// The waveform pictures drawn from the waveform data file (see Waveform.h): the 32000 by 150 picture of the
// whole sound and its 1773 by 150 small copy, which the package keeps as SONS/projetSon.pct.
//
// The large picture: white, a grey (150, 150, 150) centre line on row 87, and 128,000 steps, four a column
// (step i in column i / 4), each drawing grey vertical lines from row 87 to the rows of one record's upper and
// lower levels. Step 1 draws record 0 and step i from 2 on record floor((i - 2) x longueurMax / 128000), so a
// long sound is sampled and a short one repeated. Level to row: whole part of 208 - level x 180 / 383.

#include "stores/AppState.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/WorkerPool.h"
#include "model/Waveform.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace fw {
class BinaryStream;
class Database;
}  // namespace fw

namespace projet {

inline constexpr int kLargeurWF = 32000;
inline constexpr int kHauteurWF = 150;
inline constexpr int kLargeurWFSimple = 1773;
inline constexpr int kLigneCentreWF = 87;
inline constexpr int kEtapesWF = 4 * kLargeurWF;

// Percent done (whole part of i x 100 / 128000), called when it changes; the caller yields there.
using ProgressionDessinWF = std::function<void(int percent)>;

// Row of a level.
int ligneNiveau(int level);

// Called after every step; a thread's yield point, where it may be held or stopped.
using EtapeDessinWF = std::function<void()>;

// Draws the large picture from the records of `wf` (read from its current position, then repositioned step by
// step as above; the stream is left where the last step put it). Record indexes beyond the file are held to
// its last record, and a file without records gives the background and the centre line alone.
PictureRef dessinWaveform(fw::BinaryStream& wf, int longueurMax, const ProgressionDessinWF& progress = {},
                          const EtapeDessinWF& etape = {});

// The small copy: each of its columns holds the darkest pixel of each row over the columns of `grand` it
// covers, so that no line of the waveform is lost in the reduction.
PictureRef reductionWaveform(const fw::Picture& grand, int largeur = kLargeurWFSimple);

// The small picture file of a package: <package>/SONS/projetSon.pct (invalid when SONS leads out of it).
fw::FolderItem fichierWaveformSimple(const fw::FolderItem& package);

// Inserts `info` row 98 (the project's movie) with `valeur`; not committed (the last creation step commits).
bool insererInfoFilm(fw::Database& db, const QString& valeur);

struct DessinWFResult {
    bool ok = false;
    QString errorText;
    QString raison;  // why it failed, in the interface language (the disk full...); empty when unknown
    std::shared_ptr<fw::BinaryStream> ReadFromFile;  // open on the waveform file
    PictureRef mPicture;
    PictureRef mPictureSimple;
};

// Both pictures drawn from the records of a waveform file before it is read (dessinerAvance).
struct PicturesAvance {
    PictureRef mPicture;
    PictureRef mPictureSimple;
    // Whether the small one is saved already (dessinerEtSauverAvance), and how that went: 0 when written, else
    // the errno of the failed write (-1 when the system gave none).
    bool sauvee = false;
    int ecriture = -1;
};

// Opens `wfFile`, draws both pictures and saves the small one at `pctFile`. The pictures are made even when
// the file cannot be opened (then without records), so the project can go on; ok tells whether all went well.
// `faites`, when given, are those pictures already drawn from the file's records (they are taken from it):
// the stream is opened and left where the drawing would leave it, and the small picture saved.
DessinWFResult dessinerPictures(const fw::FolderItem& wfFile, const fw::FolderItem& pctFile, int longueurMax,
                                const ProgressionDessinWF& progress = {}, PicturesAvance* faites = nullptr);

// Starts drawing both pictures of `niveaux`, the records of the waveform file about to be written, with
// `longueurMax` (their count less one), on a worker: those dessinerPictures draws from that file, pixel for
// pixel.
fw::Task<PicturesAvance> dessinerAvance(std::shared_ptr<const std::vector<NiveauxWF>> niveaux, int longueurMax);
// The same from a copy of `niveaux`, read before it returns.
fw::Task<PicturesAvance> dessinerAvance(const std::vector<NiveauxWF>& niveaux, int longueurMax);
// The same drawing with the small picture saved at `pctFile` on another worker as soon as it is drawn, while
// the large one is: dessinerPictures then takes that outcome instead of saving it itself. Nothing is saved for
// an invalid `pctFile`.
fw::Task<PicturesAvance> dessinerEtSauverAvance(std::shared_ptr<const std::vector<NiveauxWF>> niveaux, int longueurMax,
                                                const fw::FolderItem& pctFile);

// The creation step over the application state: draws from the package's waveform file with
// etat().longueurMax, sets etat().ReadFromFile, etat().mPicture and etat().mPictureSimple, saves SONS/projetSon.pct
// and, for a project without movie (etat().video false), inserts the empty info row 98 into etat().dbProjet.
DessinWFResult dessinWF(const fw::FolderItem& package, const ProgressionDessinWF& progress = {},
                        PicturesAvance* faites = nullptr);

}  // namespace projet
