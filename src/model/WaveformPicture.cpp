#include "model/WaveformPicture.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/threads/WorkerPool.h"
#include "model/Waveform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace projet {

int ligneNiveau(int level)
{
    return fw::toInt((183.0 - double(level) / 2.1277777777777778) + 25.0);
}

namespace {

// The PNG writer's quality 85: zlib level 1, (100 - quality) x 9 / 91.
constexpr int kQualitePng = 85;

// What each column of a waveform picture shows: every line drawn holds the centre row, so a column is one grey
// band from the highest to the lowest row its lines reach.
struct Bandes {
    std::vector<int> haut, bas;
};

// The picture of bands, row by row, pixel for pixel what the lines drawn one by one give.
PictureRef pictureBandes(const Bandes& b, bool surLesOuvriers = true)
{
    const int largeur = int(b.haut.size());
    // Every pixel is written below: the image is not cleared first, and its pages are first touched by the
    // workers, side by side.
    QImage im(std::max(largeur, 1), kHauteurWF, QImage::Format_RGB32);
    if (largeur < 1) im.fill(Qt::white);
    const QRgb blanc = qRgb(255, 255, 255), gris = qRgb(150, 150, 150);
    // Row y is grey in column x when haut <= y <= bas; every band holds the centre row, so haut <= bas, and the
    // test is one unsigned comparison the compiler turns into vector code.
    const int* haut = b.haut.data();
    std::vector<unsigned> etendue(static_cast<std::size_t>(largeur));
    for (int x = 0; x < largeur; ++x) etendue[std::size_t(x)] = unsigned(b.bas[std::size_t(x)] - haut[x]);
    const unsigned* e = etendue.data();
    // Bands of rows side by side on the worker pool, each writing its own rows of the pixels (taken here once).
    uchar* const bits = im.bits();
    const qsizetype pas = im.bytesPerLine();
    constexpr int kLignesParPart = 10;
    const auto part = [&](std::size_t part) {
        const int y0 = int(part) * kLignesParPart, y1 = std::min(kHauteurWF, y0 + kLignesParPart);
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * pas);
            for (int x = 0; x < largeur; ++x) row[x] = unsigned(y - haut[x]) <= e[x] ? gris : blanc;
        }
    };
    constexpr std::size_t kParts = (kHauteurWF + kLignesParPart - 1) / kLignesParPart;
    if (surLesOuvriers) fw::await(fw::WorkerPool::instance().parallelFor(kParts, part));
    else
        for (std::size_t p = 0; p < kParts; ++p) part(p);
    return std::make_shared<fw::Picture>(std::move(im));
}

// The bands of `largeur` columns, each the union of the bands it covers: the picture reductionWaveform makes of
// the large one, without reading its pixels.
Bandes reductionBandes(const Bandes& b, int largeur)
{
    const int w = int(b.haut.size());
    largeur = std::max(1, largeur);
    Bandes r{std::vector<int>(std::size_t(largeur), kLigneCentreWF), std::vector<int>(std::size_t(largeur), kLigneCentreWF)};
    for (int c = 0; c < largeur; ++c) {
        const int x0 = int(std::int64_t(c) * w / largeur);
        const int x1 = std::max(x0 + 1, int(std::int64_t(c + 1) * w / largeur));
        for (int x = x0; x < x1 && x < w; ++x) {
            r.haut[std::size_t(c)] = std::min(r.haut[std::size_t(c)], b.haut[std::size_t(x)]);
            r.bas[std::size_t(c)] = std::max(r.bas[std::size_t(c)], b.bas[std::size_t(x)]);
        }
    }
    return r;
}

// Where the steps leave the waveform file's stream: at the record of the last step.
std::int64_t positionFinale(std::int64_t disponibles, int longueurMax)
{
    const double r = double(std::max(longueurMax, 0)) / double(kEtapesWF);
    return std::min(std::int64_t(std::floor(double(kEtapesWF - 1) * r)), disponibles - 1) * kOctetsEnregistrementWF;
}

// The bands of the large picture from `disponibles` records, as dessinWaveform says: `premier(ya, yb)` gives the
// rows of step 1's record; `bloc(premier, dernier)` makes the records premier..dernier readable and gives
// `lignes(k, ya, yb)`, the rows of record premier + k (false, the rows left as they are, past what it holds).
template <typename Premier, typename Bloc>
Bandes bandesEtapes(std::int64_t disponibles, int longueurMax, const ProgressionDessinWF& progress,
                    const EtapeDessinWF& etape, Premier premier, Bloc bloc)
{
    // Each step draws two grey lines from the centre row to its record's rows, in column i / 4.
    std::vector<int> haut(kLargeurWF, kLigneCentreWF), bas(kLargeurWF, kLigneCentreWF);
    auto marquer = [&](int x, int ya, int yb) {
        if (x >= kLargeurWF) return;
        haut[std::size_t(x)] = std::min({haut[std::size_t(x)], ya, yb});
        bas[std::size_t(x)] = std::max({bas[std::size_t(x)], ya, yb});
    };

    const double r = double(std::max(longueurMax, 0)) / double(kEtapesWF);
    int shown = -1;
    auto avancer = [&](int i) {
        const int percent = int(std::int64_t(i) * 100 / kEtapesWF);
        if (percent != shown && progress) {
            shown = percent;
            progress(percent);
        }
    };
    auto fini = [&] {
        if (etape) etape();
    };
    auto enregistrement = [&](std::int64_t i) {
        return std::min(std::int64_t(std::floor(double(i - 2) * r)), disponibles - 1);
    };

    if (disponibles == 0) {
        for (int i = 1; i <= kEtapesWF; ++i) {
            avancer(i);
            fini();
        }
    } else {
        avancer(1);
        int ya1 = kLigneCentreWF, yb1 = kLigneCentreWF;
        premier(ya1, yb1);
        marquer(0, ya1, yb1);
        fini();
        // The other steps in blocks: the records a block reaches are read at once.
        constexpr int kBloc = 4096;
        for (int i0 = 2; i0 <= kEtapesWF; i0 += kBloc) {
            const int i1 = std::min(kEtapesWF, i0 + kBloc - 1);
            const std::int64_t debut = enregistrement(i0);
            const auto lignes = bloc(debut, enregistrement(i1));
            for (int i = i0; i <= i1; ++i) {
                avancer(i);
                int ya = kLigneCentreWF, yb = kLigneCentreWF;
                lignes(enregistrement(i) - debut, ya, yb);
                marquer(i / 4, ya, yb);
                fini();
            }
        }
    }
    return Bandes{std::move(haut), std::move(bas)};
}

// The bands of the large picture from the records of `wf`, as dessinWaveform says.
Bandes bandesWaveform(fw::BinaryStream& wf, int longueurMax, const ProgressionDessinWF& progress,
                      const EtapeDessinWF& etape)
{
    const std::int64_t disponibles = wf.Length() / kOctetsEnregistrementWF;
    QByteArray octets;
    Bandes b = bandesEtapes(
        disponibles, longueurMax, progress, etape,
        // Step 1 reads where the stream stands (record 0 of a fresh stream); each block then sets its own.
        [&](int& ya, int& yb) {
            wf.ReadInt64();  // the record number, which no reader uses
            ya = ligneNiveau(wf.ReadInt16());
            yb = ligneNiveau(wf.ReadInt16());
        },
        [&](std::int64_t premier, std::int64_t dernier) {
            wf.setPosition(premier * kOctetsEnregistrementWF);
            octets = wf.Read((dernier - premier + 1) * kOctetsEnregistrementWF);
            // Levels as rows, big-endian 16-bit at bytes 8 and 10 of a record.
            return [&octets](std::int64_t k, int& ya, int& yb) {
                if ((k + 1) * kOctetsEnregistrementWF > octets.size()) return false;
                const auto* u = reinterpret_cast<const unsigned char*>(octets.constData() + k * kOctetsEnregistrementWF);
                ya = ligneNiveau(std::int16_t((u[8] << 8) | u[9]));
                yb = ligneNiveau(std::int16_t((u[10] << 8) | u[11]));
                return true;
            };
        });
    if (disponibles > 0) wf.setPosition(positionFinale(disponibles, longueurMax));
    return b;
}

// The same bands from the records themselves, as the waveform file written from them holds them.
Bandes bandesNiveaux(const std::vector<NiveauxWF>& niveaux, int longueurMax)
{
    const auto rangs = [&niveaux](std::int64_t k, int& ya, int& yb) {
        ya = ligneNiveau(niveaux[std::size_t(k)].haut);
        yb = ligneNiveau(niveaux[std::size_t(k)].bas);
    };
    return bandesEtapes(
        std::int64_t(niveaux.size()), longueurMax, {}, {}, [&](int& ya, int& yb) { rangs(0, ya, yb); },
        [&](std::int64_t premier, std::int64_t) {
            return [&rangs, premier](std::int64_t k, int& ya, int& yb) {
                rangs(premier + k, ya, yb);
                return true;
            };
        });
}

// 0 when the small picture is saved at `pctFile`, else the errno of the failed write (-1 when the system gave
// none). A light compression: the picture is two colours in long runs, the file barely larger, written some
// five times sooner than at the default level.
int sauverSimple(fw::Picture& simple, const fw::FolderItem& pctFile)
{
    if (!pctFile.IsValid()) return -1;
    errno = 0;
    if (simple.Save(pctFile.AbsolutePath(), QStringLiteral("PNG"), kQualitePng)) return 0;
    return errno ? errno : -1;
}

}  // namespace

PictureRef dessinWaveform(fw::BinaryStream& wf, int longueurMax, const ProgressionDessinWF& progress,
                          const EtapeDessinWF& etape)
{
    return pictureBandes(bandesWaveform(wf, longueurMax, progress, etape));
}

PictureRef reductionWaveform(const fw::Picture& grand, int largeur)
{
    const int w = grand.Width(), h = grand.Height();
    largeur = std::max(1, largeur);
    auto small = std::make_shared<fw::Picture>(largeur, h, 32);
    const QImage src = grand.image().convertToFormat(QImage::Format_RGB32);
    QImage& dst = small->mutableImage();
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int c = 0; c < largeur; ++c) {
            const int x0 = int(std::int64_t(c) * w / largeur);
            const int x1 = std::max(x0 + 1, int(std::int64_t(c + 1) * w / largeur));
            int rr = 255, gg = 255, bb = 255;
            for (int x = x0; x < x1 && x < w; ++x) {
                rr = std::min(rr, qRed(in[x]));
                gg = std::min(gg, qGreen(in[x]));
                bb = std::min(bb, qBlue(in[x]));
            }
            out[c] = qRgb(rr, gg, bb);
        }
    }
    small->touch();
    return small;
}

fw::FolderItem fichierWaveformSimple(const fw::FolderItem& package)
{
    return fw::itemInside(package, QStringLiteral("SONS/projetSon.pct"));
}

bool insererInfoFilm(fw::Database& db, const QString& valeur)
{
    fw::DatabaseRecord rec;
    rec.IntegerColumn(QStringLiteral("id")) = 98;
    rec.Column(QStringLiteral("valeur")) = valeur.isNull() ? QStringLiteral("") : valeur;
    return db.InsertRecord(QStringLiteral("info"), rec);
}

DessinWFResult dessinerPictures(const fw::FolderItem& wfFile, const fw::FolderItem& pctFile, int longueurMax,
                                const ProgressionDessinWF& progress, PicturesAvance* faites)
{
    DessinWFResult res;
    int err = ENOENT;
    if (wfFile.IsValid())
        res.ReadFromFile = fw::BinaryStream::Open(wfFile.path(), false, &err);
    int erreurEcriture = -1;
    if (res.ReadFromFile && faites) {
        // Drawn from the records the file holds: the stream is left where the steps would leave it.
        if (const std::int64_t n = res.ReadFromFile->Length() / kOctetsEnregistrementWF; n > 0)
            res.ReadFromFile->setPosition(positionFinale(n, longueurMax));
        if (progress) progress(100);
        res.mPicture = std::move(faites->mPicture);
        res.mPictureSimple = std::move(faites->mPictureSimple);
        erreurEcriture = faites->sauvee ? faites->ecriture
                                        : fw::await(fw::WorkerPool::instance().submit([simple = res.mPictureSimple, pctFile] {
                                              return sauverSimple(*simple, pctFile);
                                          }));
    } else {
        Bandes bandes;
        if (res.ReadFromFile) {
            bandes = bandesWaveform(*res.ReadFromFile, longueurMax, progress, {});
        } else {
            res.errorText = QStringLiteral("%1: cannot open (%2)").arg(wfFile.AbsolutePath(), QString::fromLocal8Bit(std::strerror(err)));
            QByteArray none;
            fw::BinaryStream empty(&none);
            bandes = bandesWaveform(empty, 0, progress, {});
        }
        // Both pictures from the bands: the small one as reductionWaveform makes it, without the large one's
        // pixels. The small one is written on a worker while the large one is drawn.
        res.mPictureSimple = pictureBandes(reductionBandes(bandes, kLargeurWFSimple));
        // 0 when written, else the worker's own errno read where the write failed (-1 when the system gave none).
        fw::Task<int> ecriture = fw::WorkerPool::instance().submit(
            [simple = res.mPictureSimple, pctFile] { return sauverSimple(*simple, pctFile); });
        res.mPicture = pictureBandes(bandes);
        erreurEcriture = fw::await(ecriture);
    }
    const bool saved = erreurEcriture == 0;
    if (!saved) {
        if (res.errorText.isEmpty())
            res.errorText = QStringLiteral("%1: cannot write%2")
                                .arg(pctFile.AbsolutePath(),
                                     erreurEcriture > 0
                                         ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(erreurEcriture)))
                                         : QString());
        res.raison = erreurs::raisonEcriture(erreurEcriture);
    }
    res.ok = res.ReadFromFile && saved;
    return res;
}

fw::Task<PicturesAvance> dessinerAvance(std::shared_ptr<const std::vector<NiveauxWF>> niveaux, int longueurMax)
{
    return dessinerEtSauverAvance(std::move(niveaux), longueurMax, fw::FolderItem());
}

fw::Task<PicturesAvance> dessinerAvance(const std::vector<NiveauxWF>& niveaux, int longueurMax)
{
    return dessinerAvance(std::make_shared<const std::vector<NiveauxWF>>(niveaux), longueurMax);
}

fw::Task<PicturesAvance> dessinerEtSauverAvance(std::shared_ptr<const std::vector<NiveauxWF>> niveaux, int longueurMax,
                                                const fw::FolderItem& pctFile)
{
    // All of it on the workers (a pass over the steps' records for the bands, then the pixels): the caller's
    // thread goes on meanwhile. The conversion has ended, and the large picture's rows are drawn side by side.
    return fw::WorkerPool::instance().submit([niveaux = std::move(niveaux), longueurMax, pctFile] {
        const Bandes bandes = bandesNiveaux(*niveaux, longueurMax);
        PicturesAvance p;
        p.mPictureSimple = pictureBandes(reductionBandes(bandes, kLargeurWFSimple), false);
        // Its file, the longest part, is written on another worker while the large one is drawn.
        fw::Task<int> ecriture;
        if (pctFile.IsValid())
            ecriture = fw::WorkerPool::instance().submit(
                [simple = p.mPictureSimple, pctFile] { return sauverSimple(*simple, pctFile); });
        p.mPicture = pictureBandes(bandes);
        if (ecriture.valid()) {
            p.ecriture = fw::await(ecriture);
            p.sauvee = true;
        }
        return p;
    });
}

DessinWFResult dessinWF(const fw::FolderItem& package, const ProgressionDessinWF& progress, PicturesAvance* faites)
{
    AppState& a = etat();
    DessinWFResult res =
        dessinerPictures(fichierWaveform(package), fichierWaveformSimple(package), a.longueurMax, progress, faites);
    a.ReadFromFile = res.ReadFromFile;
    a.mPicture = res.mPicture;
    a.mPictureSimple = res.mPictureSimple;
    if (!a.video && a.dbProjet && !insererInfoFilm(*a.dbProjet, QStringLiteral(""))) {
        res.ok = false;
        if (res.errorText.isEmpty())
            res.errorText = a.dbProjet->ErrorMessage();
        if (res.raison.isEmpty()) res.raison = erreurs::raisonEcritureBase(erreurs::echecDe(*a.dbProjet));
    }
    return res;
}

}  // namespace projet
