#include "startwindow/ouverture/Images.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "model/ImagesProjet.h"
#include "stores/Erreurs.h"
#include "startwindow/WinOpen.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace projet {

namespace {

// A picture file of the package's IMAGES folder, or an empty path when it would leave the package.
std::filesystem::path fichierImage(int id) { return fichierImageProjet(etat().CheminProjet, id); }

}  // namespace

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
    PictureRef image, vignette;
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

// Reads each picture not read yet for its thumbnail, each on its own core (score pages of a million pixels and
// more take tens of milliseconds each). Only those of the first slides stay decoded (imagesDuDebut): a score of
// hundreds of pages would hold gigabytes; the others are read again when shown.
fw::Task<void> lire(const std::shared_ptr<std::vector<Lue>>& lues)
{
    return fw::WorkerPool::instance().parallelFor(lues->size(), [lues](std::size_t i) {
        Lue& l = (*lues)[i];
        if (l.vignette || l.fichier.empty() || !etatFichier(l.fichier, l.quand, l.taille)) return;
        ImageLue lue = lireImageProjet(l.fichier);
        l.vignette = std::move(lue.vignette);
        if (l.montree) l.image = std::move(lue.image);
    });
}

// The pictures read ahead for a package.
struct LectureAvance {
    fw::FolderItem paquet;
    std::shared_ptr<std::vector<Lue>> lues;
    fw::Task<void> tache;
};
LectureAvance& lectureAvance()
{
    static LectureAvance l;
    return l;
}

// What the opening keeps decoded beyond the first slides' pictures: a project whose pages fit holds them all
// from its start (no slide then waits for its page), a long score its first pages.
constexpr std::size_t kOuverture = TableImages::kOctets / 4;

// The largest picture of a picture annotation held whole from the opening: a score page's size. Every picture
// is decoded for its thumbnail as the project opens; one the first frames draw, kept, is not decoded again on
// the painting thread for them (tens of milliseconds for a page, which many cut-outs may show). A larger one
// is decoded at the size it is drawn, when drawn: whole, it would take the opening's room from the pages.
constexpr std::size_t kAnnotationGardee = kOuverture / 8;

// The pictures held decoded from the opening: those of the first three slides, which the first frame and the
// next ones show, then those of the slides after them in their order while their stored sizes fit kOuverture;
// and, within it too, those of a page's size at most that the picture annotations of the first three slides
// show.
std::unordered_set<int> imagesDuDebut(fw::Database& db, const std::unordered_map<int, std::size_t>& octets)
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
            if (n >= 3 && total + o > kOuverture) break;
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
    const std::unordered_set<int> montrees = imagesDuDebut(db, octets);
    auto lues = std::make_shared<std::vector<Lue>>();
    for (int id : ids) lues->push_back({id, fichierImage(id), {}, 0, montrees.count(id) != 0, nullptr, nullptr});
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
        fw::await(std::move(avance.tache));
        std::unordered_map<int, Lue*> parId;
        for (Lue& l : *avance.lues)
            if (l.vignette) parId[l.id] = &l;
        for (Lue& l : *lues) {
            const auto it = parId.find(l.id);
            std::filesystem::file_time_type quand;
            std::uintmax_t taille = 0;
            if (it == parId.end() || it->second->fichier != l.fichier || !etatFichier(l.fichier, quand, taille) ||
                quand != it->second->quand || taille != it->second->taille ||
                (l.montree && !it->second->image))
                continue;
            l.image = std::move(it->second->image);
            l.vignette = std::move(it->second->vignette);
        }
    }
    oublierImagesAvance();
    // The others now.
    fw::await(lire(lues));
    // Only this project's pictures: an id its rows lack never finds a picture of a project opened before.
    a.image.clear();
    a.imageTumb.clear();
    for (std::size_t i = 0; i < lues->size(); ++i) {
        Lue& l = (*lues)[i];
        progressionOuverture(-1, int(i) + 1);
        if (l.vignette) {
            a.image.setFichier(l.id, l.fichier, std::move(l.image));
            a.imageTumb.set(l.id, std::move(l.vignette));
        } else {
            a.image.remove(l.id);
            a.imageTumb.remove(l.id);
            if (manquantes) manquantes->push_back(l.id);
        }
    }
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
    // Each file with what is wrong with it: missing, no regular file (a FIFO is never read), out of the package
    // by a link, or no picture; these the project was changed outside. A picture too large to show is the
    // project's as it was: it goes under its own headline.
    QStringList dehors, tropGrandes;
    for (int id : manquantes) {
        const std::filesystem::path f = fichierImage(id);
        bool tropGrande = false;
        QString raison = erreurs::raisonImage(f.empty() ? fw::FolderItem() : fw::FolderItem(f), &tropGrande);
        if (raison.isEmpty()) raison = tradErreurs::TpasUneImage();  // unreadable a moment ago
        (tropGrande ? tropGrandes : dehors) << QStringLiteral("IMAGES/") + fw::Str(id) + QStringLiteral(".pct : ") + raison;
    }
    QStringList blocs;
    if (!dehors.isEmpty()) blocs << tradErreurs::TmodifieDehors() + QStringLiteral(" :\n") + dehors.join(QLatin1Char('\n'));
    if (!tropGrandes.isEmpty())
        blocs << tradErreurs::TimagesNonMontrees() + QStringLiteral(" :\n") + tropGrandes.join(QLatin1Char('\n'));
    etat().messageAlert(blocs.join(QStringLiteral("\n\n")), QString(), 1);
    return false;
}

}  // namespace projet
