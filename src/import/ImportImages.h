#pragma once
// What every picture import shares: the size a picture is stored at, the picture made ready for the project on
// a worker thread, and one import run (Importation): the picture ids, the store of each picture, its placement
// on an existing or a new slide, and the end of the run, kept or taken back as a whole.
//
// A project picture lives in four places under its id: the file IMAGES/<id>.pct (PNG content), its row of
// `images`, etat().image(id) and its 20 by 20 stretched thumbnail etat().imageTumb(id). Ids are keys without a
// bound; info row 9 holds the last id given out and is written with every picture stored, and a picture never
// takes an id whose file or row is there already, so a run that ends early never leads the next one to write
// over a picture in use. A run's writes are committed together at its end (the database defers the commits
// of the steps it calls), so a run cut short by the system leaves no half-written rows, only files whose ids
// the next run passes over.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace erreurs {
struct EchecBase;
}

namespace importImages {

// The longest side a stored picture keeps.
inline constexpr int kCoteMax = 1448;

// The size a picture of w by h pixels is stored at: with a side above 1448 it is reduced by the larger of
// w / 1448 and h / 1448, each side truncated (a thin side can come out at 0: callers refuse such a picture);
// otherwise its own.
QSize tailleStockee(int w, int h);

// The size a PDF page of `box` points is stored at: 4 pixels per point (each side truncated), then as
// tailleStockee. Empty for a page under a quarter point on a side.
QSize taillePagePdf(const QSizeF& box);

// A picture made ready for the project: the bytes of its file, the size it is stored at and its thumbnail. The
// stored pixels are let go once written into the file's bytes: a run of many pages holds only what it writes.
struct Preparee {
    QByteArray fichier;
    QSize stockee;  // the stored picture's size
    QImage vignette;
    QSize taille;  // of the source region before any reduction
    QStringList plaintes;  // what the source's reader complained of while making it (a damaged PDF page)
    bool ok() const { return !stockee.isEmpty() && !fichier.isEmpty(); }
};

// The rectangle `zone` of `source` (the whole picture when empty) as the project stores it: copied as it is
// when it keeps its size, drawn scaled into the reduced size otherwise. Nothing (ok() false) for an empty
// source or region, or one that reduces to less than a pixel. Pure: runs on any thread.
Preparee preparer(const QImage& source, QRect zone = QRect());
// A picture made already at the size it is stored at (a PDF page drawn at that size).
Preparee preparerTelle(const QImage& image);
// A file opened as a picture by its content, whatever its name; a null image for a file that is missing, no
// regular file (a FIFO is refused, never waited on) or no picture. Any thread.
QImage lireImage(const QString& chemin);

// Items prepared on the worker pool a few ahead of the one the calling thread takes: preparer(i) runs on a
// worker for i from 0 to n - 1 (it reads only copies), utiliser(i, result) on the caller, in order; it returns
// false to stop, and what was not taken yet is dropped. `octets`, what one item's pixels take while it is made
// (0 when small), bounds how many are made at once: each of them holds its source, its drawing and its file's
// bytes, and leaves them in the heap of its worker. What the workers' heaps freed goes back to the system every
// few items and at the end, so that a run of thousands of pages holds what a few of them take.
void enOrdre(int n, const std::function<Preparee(int)>& preparer,
             const std::function<bool(int, Preparee&)>& utiliser, std::size_t octets = 0);

// One import run on the open project.
class Importation {
public:
    Importation() = default;
    ~Importation();
    Importation(const Importation&) = delete;
    Importation& operator=(const Importation&) = delete;

    // Opens the run: a copy of base to go back to, the picture counter (info row 9), the slides a series may
    // take (in start order, locked ones left out), the latest slide start, the current slide. False with
    // raison() set when the project cannot take an import.
    bool ouvrir();

    // Stores a prepared picture under the next free id, named `nom`, with its file, its row (largeur and hauteur
    // the stored size, or those given), its pictures in memory and info row 9 updated. The id, or 0 with
    // raison() set when a write failed.
    int enregistrer(const Preparee& p, const QString& nom, int largeur = -1, int hauteur = -1);
    // For runs of several pictures: the next picture takes the id after the last one stored.
    void avancer();
    // A picture of this run that is not placed yet taken out again: its file, its row and its pictures in
    // memory go; its id is not given out again. False with raison() set when the base refused.
    bool retirer(int id);

    // The placements. `placer` is the page's first box, `existantes` (series) or `courante` (single) its
    // second. prevoirSerie names the number of pictures of the series before the first is placed, so that the
    // new slides it needs share the time after the latest slide start equally. False with raison() set when a
    // write failed or, for the current slide, there is none to take the picture.
    void prevoirSerie(bool placer, bool existantes, int n);
    bool placerSerie(int id, bool placer, bool existantes, bool dernier);
    bool placerSeul(int id, bool placer, bool courante);
    // Whether the single placement on the current slide can take place: a current slide that is not locked.
    bool diapoCouranteLibre() const;

    // The run kept: info row 9 at the counter, a commit, one undo step when something changed, the main
    // window brought up to date. False with raison() set when the last writes failed (the caller then takes
    // the run back with annuler).
    bool terminer();
    // The run taken back: its files deleted, base as it was before the run, the main window brought up to date.
    void annuler();

    int stockees() const { return int(ids_.size()); }
    const std::vector<int>& ids() const { return ids_; }
    int prochainId() const { return prochain_; }
    int diaposLibres() const { return int(libres_.size()); }
    double dernierDebut() const { return dernierDebut_; }
    const QString& raison() const { return raison_; }
    // The file a failed write was for (a picture of IMAGES, the project's base); empty when the failure was
    // the source's.
    const QString& fichierEnCause() const { return fichierEnCause_; }
    // A run's own check failed: the reason kept for the message, false returned.
    bool echouer(const QString& raison)
    {
        raison_ = raison;
        return false;
    }
    // The user gave the run up: it is taken back without a message, false returned.
    bool renoncer()
    {
        renonce_ = true;
        raison_.clear();
        return false;
    }
    bool renonce() const { return renonce_; }
    // The run was ended by the program's end or the project's close, `faites` of `total` steps done: terminer
    // keeps what it made and notes the stop in the project with the base as it was before the run, so that the
    // next opening says so and its undo takes the run back (importArrete).
    void noterArret(int faites, int total, bool pages)
    {
        arret_ = Arret{faites, total, pages};
    }

private:
    // A write of `fichier` failed: the reason from the system's error number, or from the base's failed call.
    void echecFichier(const QString& fichier, int errnum);
    void echecBase();
    void echecBase(const erreurs::EchecBase& e);
    bool ecrireSurDiapo(int diapo, int image);
    bool nouvelleDiapo(int image, double debut, bool rafraichir);
    double debutNouvelle(int j, int total) const;
    // The stored size of a picture of this run; empty for one it did not store.
    QSize tailleDe(int image) const;
    void rafraichirFenetre() const;

    std::optional<std::filesystem::path> copie_;
    int prochain_ = 1;
    std::vector<int> ids_;
    std::map<int, QSize> tailles_;
    std::vector<std::filesystem::path> fichiers_;
    std::vector<int> libres_;  // unlocked slides by start
    std::size_t suivante_ = 0;
    double dernierDebut_ = 0;
    bool aDiapos_ = false;
    int nouvelles_ = 0, nouvellesFaites_ = 0;
    bool change_ = false;
    bool diaposChangees_ = false;
    bool fini_ = false;
    bool renonce_ = false;
    struct Arret {
        int faites, total;
        bool pages;
    };
    std::optional<Arret> arret_;
    QString raison_;
    QString fichierEnCause_;
};

}  // namespace importImages
