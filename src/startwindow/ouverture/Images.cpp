#include "startwindow/ouverture/Images.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "model/ImagesProjet.h"
#include "stores/Erreurs.h"
#include "startwindow/WinOpen.h"
#include "mainwindow/WinGen.h"
#include "texts/tradErreurs.h"

#include "framework/core/Heap.h"
#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QStringList>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace projet {

void progressionOuverture(int maximum, int valeur)
{
    if (!WinOpen::isOpen()) return;
    fw::ProgressBar& bar = WinOpen::instance().ProgressBar2;
    if (maximum >= 0) bar.setMaximum(maximum);
    if (valeur >= 0) bar.setValuePaced(valeur);
}

namespace {

// A picture of the package read from its file, with what the file was when it was read.
struct Lue {
    int id = 0;
    std::filesystem::path fichier;
    std::filesystem::file_time_type quand{};
    std::uintmax_t taille = 0;
    bool montree = false;  // shown by the first slides: held decoded from the opening on
    bool decodee = false;  // decoded at the opening for its thumbnail (else its header alone is read)
    bool lisible = false;  // its header (or its decoding) says it is a picture the decoder reads
    PictureRef image, vignette;
    std::size_t octets = 0;  // decoded, by the sizes its row states
};

// The file's date and size now; false when it cannot be told.
bool etatFichier(const std::filesystem::path& fichier, std::filesystem::file_time_type& quand, std::uintmax_t& taille)
{
    std::error_code ec;
    quand = std::filesystem::last_write_time(fichier, ec);
    if (ec) return false;
    taille = std::filesystem::file_size(fichier, ec);
    return !ec;
}

// The reading of `lire`: the pages decoded apart from the headers read, each a task of its own.
struct Lecture {
    fw::Task<void> decodees, entetes;
};
void attendre(Lecture&& l)
{
    fw::await(std::move(l.decodees));
    fw::await(std::move(l.entetes));
}

// Reads each picture not read yet, each on its own core (score pages of a million pixels and more take tens of
// milliseconds each): decoded for its thumbnail where the opening decodes it, its header alone otherwise. Only
// those of the first slides stay decoded (imagesDuDebut): a score of hundreds of pages would hold gigabytes; the
// others are read again when shown. The few decoded go apart from the hundreds of headers: the workers take
// these by runs of neighbours, and the first pages, together in one run, would be decoded one after the other.
Lecture lire(const std::shared_ptr<std::vector<Lue>>& lues)
{
    auto decodees = std::make_shared<std::vector<std::size_t>>();
    auto entetes = std::make_shared<std::vector<std::size_t>>();
    for (std::size_t i = 0; i < lues->size(); ++i) ((*lues)[i].decodee ? decodees : entetes)->push_back(i);
    const auto lireUne = [lues](std::size_t i) {
        Lue& l = (*lues)[i];
        if (l.lisible || l.fichier.empty() || !etatFichier(l.fichier, l.quand, l.taille)) return;
        if (!l.decodee) {
            l.lisible = fw::Picture::DecodableSize(QString::fromStdString(l.fichier.string())).isValid();
            return;
        }
        // One not kept is read for its thumbnail alone: only the rows the thumbnail takes are decoded.
        if (!l.montree) {
            l.vignette = vignetteImageProjet(l.fichier);
            l.lisible = l.vignette != nullptr;
            return;
        }
        ImageLue lue = lireImageProjet(l.fichier);
        l.vignette = std::move(lue.vignette);
        l.lisible = l.vignette != nullptr;
        if (l.montree) l.image = std::move(lue.image);
    };
    fw::WorkerPool& pool = fw::WorkerPool::instance();
    Lecture lecture;
    lecture.decodees = pool.parallelFor(decodees->size(), [decodees, lireUne](std::size_t k) { lireUne((*decodees)[k]); });
    lecture.entetes = pool.parallelFor(entetes->size(), [entetes, lireUne](std::size_t k) { lireUne((*entetes)[k]); });
    return lecture;
}

// What the opening keeps decoded beyond the first slides' pictures: a project whose pages fit holds them all
// from its start (no slide then waits for its page), a long score its first page.
constexpr std::size_t kOuverture = TableImages::kOctets / 4;

// The largest picture of a picture annotation held whole from the opening: a score page's size. Every picture
// is decoded for its thumbnail as the project opens; one the first frames draw, kept, is not decoded again on
// the painting thread for them (tens of milliseconds for a page, which many cut-outs may show). A larger one
// is decoded at the size it is drawn, when drawn: whole, it would take the opening's room from the pages.
constexpr std::size_t kAnnotationGardee = kPageDeScore;

// The pictures read ahead for a package.
struct LectureAvance {
    fw::FolderItem paquet;
    std::shared_ptr<std::vector<Lue>> lues;
    Lecture tache;
};
LectureAvance& lectureAvance()
{
    static LectureAvance l;
    return l;
}

// The pictures held decoded from the opening: the first slide's, which the first frame shows, then, when every
// picture fits kOuverture, all those of the slides; and, within it too, those of a page's size at most that the
// picture annotations of the first three slides show. A long score's other pages are read ahead as the slides
// come, the next ones once the first is on screen (its opening decodes no page its first frame does not show).
std::unordered_set<int> imagesDuDebut(fw::Database& db, const std::unordered_map<int, std::size_t>& octets,
                                      bool toutes)
{
    std::unordered_set<int> ids;
    std::size_t total = 0;
    const auto octetsDe = [&](int id) {
        const auto it = octets.find(id);
        return it == octets.end() ? std::size_t(0) : it->second;
    };
    if (auto rs = db.SQLSelect(QStringLiteral("select image from diapositives where image>0 order by debut,id"))) {
        for (int n = 0; !rs->EOF_(); rs->MoveNext(), ++n) {
            const int id = rs->IdxField(1).IntegerValue();
            if (ids.count(id)) continue;
            const std::size_t o = octetsDe(id);
            if (n >= 1 && (!toutes || total + o > kOuverture)) break;
            total += o;
            ids.insert(id);
        }
    }
    std::vector<int> premieres;
    if (auto rs = db.SQLSelect(QStringLiteral("select id from diapositives order by debut,id limit 3")))
        for (; !rs->EOF_(); rs->MoveNext()) premieres.push_back(rs->IdxField(1).IntegerValue());
    for (const int diapo : premieres) {
        auto rs = db.SQLSelect(QStringLiteral("select distinct image from d%1 where image>0 and type in "
                                              "('image','imagePlus')")
                                   .arg(diapo));
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            const std::size_t o = octetsDe(id);
            if (ids.count(id) || o > kAnnotationGardee || total + o > kOuverture) continue;
            total += o;
            ids.insert(id);
        }
    }
    return ids;
}

// The pictures of the rows; each decoded at the opening when all of them fit kOuverture (a project of a few
// pictures shows every thumbnail with its first frame), only those held otherwise.
std::shared_ptr<std::vector<Lue>> listeImages(fw::Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("select id,largeur,hauteur from images"));
    if (!rs) return nullptr;
    std::vector<int> ids;
    std::unordered_map<int, std::size_t> octets;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int id = rs->IdxField(1).IntegerValue();
        ids.push_back(id);
        const std::size_t w = std::size_t(std::max(0, rs->IdxField(2).IntegerValue()));
        const std::size_t h = std::size_t(std::max(0, rs->IdxField(3).IntegerValue()));
        octets[id] = w * h * 4;
    }
    rs.reset();
    std::size_t total = 0;
    for (const auto& [id, o] : octets) total += o;
    const bool toutes = total <= kOuverture;
    const std::unordered_set<int> montrees = imagesDuDebut(db, octets, toutes);
    auto lues = std::make_shared<std::vector<Lue>>();
    for (int id : ids) {
        const bool montree = montrees.count(id) != 0;
        lues->push_back({id, {}, {}, 0, montree, montree || toutes, false, nullptr, nullptr, octets[id]});
    }
    // Each file's place checked on the workers: the links followed to tell it stays in the package take the
    // hundreds of pages of a long score some milliseconds of the system's path walks.
    fw::await(fw::WorkerPool::instance().parallelFor(
        lues->size(), [lues, paquet = etat().CheminProjet](std::size_t i) {
            (*lues)[i].fichier = fichierImageProjet(paquet, (*lues)[i].id);
        }));
    return lues;
}

}  // namespace

void lireImagesAvance()
{
    oublierImagesAvance();
    AppState& a = etat();
    if (!a.dbProjet || !a.dbProjet->IsConnected()) return;
    LectureAvance& l = lectureAvance();
    l.lues = listeImages(*a.dbProjet);
    if (!l.lues) return;
    l.paquet = a.CheminProjet;
    l.tache = lire(l.lues);
}

void oublierImagesAvance()
{
    arreterVignettes();
    LectureAvance& l = lectureAvance();
    l.tache = {};  // waits for what is being read
    l.lues.reset();
}

bool chargerImagesProjet(std::vector<int>* manquantes)
{
    AppState& a = etat();
    if (!a.dbProjet) return false;
    const std::shared_ptr<std::vector<Lue>> lues = listeImages(*a.dbProjet);
    if (!lues) return false;
    progressionOuverture(int(lues->size()), -1);
    // What was read ahead serves where the file is the one read then (an upgrade may have written it since).
    LectureAvance& avance = lectureAvance();
    if (avance.lues && avance.paquet == a.CheminProjet) {
        attendre(std::move(avance.tache));
        std::unordered_map<int, Lue*> parId;
        for (Lue& l : *avance.lues)
            if (l.lisible) parId[l.id] = &l;
        for (Lue& l : *lues) {
            const auto it = parId.find(l.id);
            std::filesystem::file_time_type quand;
            std::uintmax_t taille = 0;
            if (it == parId.end() || it->second->fichier != l.fichier || !etatFichier(l.fichier, quand, taille) ||
                quand != it->second->quand || taille != it->second->taille ||
                (l.montree && !it->second->image) || (l.decodee && !it->second->vignette))
                continue;
            l.image = std::move(it->second->image);
            l.vignette = std::move(it->second->vignette);
            l.lisible = true;
        }
    }
    oublierImagesAvance();
    // The others now.
    attendre(lire(lues));
    // Only this project's pictures: an id its rows lack never finds a picture of a project opened before.
    a.image.clear();
    a.imageTumb.clear();
    std::vector<VignetteAttendue> sansVignette;
    for (std::size_t i = 0; i < lues->size(); ++i) {
        Lue& l = (*lues)[i];
        progressionOuverture(-1, int(i) + 1);
        if (l.vignette) {
            a.image.setFichier(l.id, l.fichier, std::move(l.image));
            a.imageTumb.set(l.id, std::move(l.vignette));
        } else if (l.lisible) {
            a.image.setFichier(l.id, l.fichier);
            a.imageTumb.remove(l.id);
            sansVignette.push_back({l.id, l.fichier, l.octets});
        } else {
            a.image.remove(l.id);
            a.imageTumb.remove(l.id);
            if (manquantes) manquantes->push_back(l.id);
        }
    }
    vignettesApres(std::move(sansVignette));
    return true;
}

bool composerFonds()
{
    AppState& a = etat();
    cachesProjet().imageFond.clear();
    if (!a.dbProjet) return false;
    // Nothing is made here: a project of thousands of slides would hold 3.3 MB for each.
    return a.dbProjet->SQLSelect(QStringLiteral("select id from diapositives where 0")) != nullptr;
}

bool chargerImages()
{
    // What a run stopped in the middle of an import wrote and no row names goes first.
    if (etat().dbProjet) supprimerImagesLaissees(*etat().dbProjet, etat().CheminProjet);
    std::vector<int> manquantes;
    chargerImagesProjet(&manquantes);
    if (WinOpen::isOpen()) WinOpen::instance().bulleOuverture(3);
    composerFonds();
    if (manquantes.empty()) return true;
    signalerImagesManquantes(manquantes);
    return false;
}

}  // namespace projet
