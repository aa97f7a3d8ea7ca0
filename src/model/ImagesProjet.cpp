#include "model/ImagesProjet.h"

#include "model/Historique.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/core/Heap.h"
#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/RecordSet.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace projet {

namespace {

constexpr int kVignette = 20;

}  // namespace

std::filesystem::path fichierImageProjet(const fw::FolderItem& paquet, int id)
{
    return fw::itemInside(paquet, QStringLiteral("IMAGES/") + fw::Str(id) + QStringLiteral(".pct")).path();
}

ImageLue lireImageProjet(const std::filesystem::path& fichier)
{
    ImageLue l;
    if (fichier.empty()) return l;
    l.image = fw::Picture::Open(QString::fromStdString(fichier.string()));
    if (l.image) l.vignette = fw::Picture::Stretched(*l.image, QSize(kVignette, kVignette));
    return l;
}

PictureRef vignetteImageProjet(const std::filesystem::path& fichier)
{
    if (fichier.empty()) return nullptr;
    return fw::Picture::OpenStretched(QString::fromStdString(fichier.string()), QSize(kVignette, kVignette));
}

std::optional<std::vector<int>> idsImages(fw::Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("select id from images"));
    if (!rs) return std::nullopt;
    std::vector<int> ids;
    for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(rs->IdxField(1).IntegerValue());
    return ids;
}

namespace {

// The thumbnails waiting to be made, and the thread that makes them.
struct VignettesAttendues {
    fw::Thread fil;
    std::deque<VignetteAttendue> liste;
};
VignettesAttendues& vignettesAttendues()
{
    // Never destroyed: its thread ends with the project (arreterVignettes), before the run's end.
    static auto* v = new VignettesAttendues;
    return *v;
}

void faireVignettes()
{
    constexpr std::size_t kEnMeme = 2;
    constexpr int kParRafraichissement = 24;
    constexpr auto kEntreRafraichissements = std::chrono::milliseconds(500);
    auto montre = std::chrono::steady_clock::now();
    VignettesAttendues& v = vignettesAttendues();
    std::deque<std::pair<VignetteAttendue, fw::Task<PictureRef>>> enCours;
    std::size_t octetsEnCours = 0;
    int faites = 0;
    // Those whose header was a picture's and whose body is not (a damaged file): told of at the end, as the
    // opening tells of those it finds.
    std::vector<int> illisibles;
    // The pages decoded here go back to the system, not only to the workers' heaps: as they go, and at the end
    // with the free tops of those heaps.
    const auto montrer = [](bool fin) {
        if (const auto& rafraichir = vueCommandes().rafraichirScenario) rafraichir();
        if (fin)
            fw::WorkerPool::instance().giveBackHeaps();
        else
            fw::giveBackFreeHeapPages();
    };
    do {
        while (!v.liste.empty() || !enCours.empty()) {
            if (!etatExiste()) return;
            // The page of the slide the user goes to is decoded first: no new page is taken up here meanwhile.
            const bool cede = etat().image.lectureDemandee();
            while (!cede && !v.liste.empty() && enCours.size() < kEnMeme &&
                   (enCours.empty() || octetsEnCours + v.liste.front().octets <= kPageDeScore)) {
                VignetteAttendue attendue = std::move(v.liste.front());
                v.liste.pop_front();
                if (!etat().image.has(attendue.id)) continue;  // taken back meanwhile (an undo)
                octetsEnCours += attendue.octets;
                fw::Task<PictureRef> t = fw::WorkerPool::instance().submit([f = attendue.fichier] {
                    PictureRef vignette = vignetteImageProjet(f);
                    // The page let go goes back to the system at once: the pages pass through every worker, each
                    // of whose heaps would otherwise keep the last one it decoded at its top.
                    const fw::HeapTopsCut coupe;
                    fw::giveBackThisThreadsHeapTop();
                    return vignette;
                });
                enCours.emplace_back(std::move(attendue), std::move(t));
            }
            if (enCours.empty()) {
                if (cede) fw::Thread::Current()->Sleep(4);
                continue;
            }
            const int id = enCours.front().first.id;
            PictureRef vignette = fw::await(enCours.front().second);
            octetsEnCours -= enCours.front().first.octets;
            enCours.pop_front();
            if (!etatExiste()) return;
            AppState& a = etat();
            if (!vignette && a.image.has(id)) {
                a.image.remove(id);
                illisibles.push_back(id);
            }
            if (vignette && a.image.has(id) && !a.imageTumb.has(id)) a.imageTumb.set(id, std::move(vignette));
            // Every few dozen and no oftener than twice a second: pages decoded quickly would otherwise repaint the
            // time line and give the heaps back many times a second while the user walks the first slides.
            if (++faites >= kParRafraichissement && std::chrono::steady_clock::now() - montre >= kEntreRafraichissements) {
                faites = 0;
                montre = std::chrono::steady_clock::now();
                montrer(false);
            }
            fw::loopYield();
        }
        montrer(true);
        if (!illisibles.empty()) signalerImagesManquantes(std::exchange(illisibles, {}));
    } while (!v.liste.empty());  // asked for while the message was up
}

}  // namespace

void vignettesApres(std::vector<VignetteAttendue> liste)
{
    if (liste.empty()) return;
    VignettesAttendues& v = vignettesAttendues();
    for (VignetteAttendue& l : liste) v.liste.push_back(std::move(l));
    if (v.fil.State() != fw::Thread::NotRunning) return;
    v.fil.Priority = 2;
    v.fil.Event_Run = [] { faireVignettes(); };
    v.fil.Run();
}

void arreterVignettes()
{
    VignettesAttendues& v = vignettesAttendues();
    v.fil.Kill();
    v.liste.clear();
}

bool vignettesEnAttente() { return vignettesAttendues().fil.State() != fw::Thread::NotRunning; }

namespace {

// A picture of the project as its picture list names it (its name), or by its file when it has none.
QString nomDeLImage(int id)
{
    AppState& a = etat();
    if (a.dbProjet && a.dbProjet->IsConnected())
        if (auto rs = a.dbProjet->SQLSelect(QStringLiteral("select nom from images where id=") + QString::number(id));
            rs && !rs->EOF_())
            if (const QString nom = rs->IdxField(1).StringValue(); !nom.trimmed().isEmpty()) return nom;
    return QStringLiteral("IMAGES/") + fw::Str(id) + QStringLiteral(".pct");
}

}  // namespace

void signalerImagesManquantes(const std::vector<int>& manquantes)
{
    // Each picture, by its name, with what is wrong with its file: missing, no regular file (a FIFO is never read), out of the package
    // by a link, or no picture; these the project was changed outside. A picture too large to show is the
    // project's as it was: it goes under its own headline.
    QStringList dehors, tropGrandes;
    for (int id : manquantes) {
        const std::filesystem::path f = fichierImageProjet(etat().CheminProjet, id);
        bool tropGrande = false;
        QString raison = erreurs::raisonImage(f.empty() ? fw::FolderItem() : fw::FolderItem(f), &tropGrande);
        if (raison.isEmpty()) raison = tradErreurs::TpasUneImage();  // unreadable a moment ago
        (tropGrande ? tropGrandes : dehors) << nomDeLImage(id) + QStringLiteral(" : ") + raison;
    }
    QStringList blocs;
    if (!dehors.isEmpty()) blocs << tradErreurs::TmodifieDehors() + QStringLiteral(" :\n") + dehors.join(QLatin1Char('\n'));
    if (!tropGrandes.isEmpty())
        blocs << tradErreurs::TimagesNonMontrees() + QStringLiteral(" :\n") + tropGrandes.join(QLatin1Char('\n'));
    etat().messageAlert(blocs.join(QStringLiteral("\n\n")), QString(), 1);
}

int accorderImagesAuxLignes()
{
    AppState& a = etat();
    if (!a.dbProjet || !a.dbProjet->IsConnected()) return 0;
    const std::optional<std::vector<int>> ids = idsImages(*a.dbProjet);
    if (!ids) return 0;
    const std::set<int> nommes(ids->begin(), ids->end());
    std::vector<int> parties;
    for (int id : a.image.ids())
        if (!nommes.count(id)) parties.push_back(id);
    for (const auto& [id, p] : a.imageTumb)
        if (!nommes.count(id)) parties.push_back(id);
    int laissees = 0;
    for (int id : parties) {
        laissees += a.image.has(id) ? 1 : 0;
        a.image.remove(id);
        a.imageTumb.remove(id);
    }
    struct ALire {
        int id;
        std::filesystem::path fichier;
        QSize taille;
    };
    auto aLire = std::make_shared<std::vector<ALire>>();
    for (int id : nommes)
        if (!a.image.has(id)) aLire->push_back({id, fichierImageProjet(a.CheminProjet, id), {}});
    if (aLire->empty()) return laissees;
    // Their headers alone, as a long score's at its opening: a redo of an import of hundreds of pages decoded them
    // all at once on every core. The slide shown asks for its page, the reading ahead for its neighbours'.
    fw::await(fw::WorkerPool::instance().parallelFor(aLire->size(), [aLire](std::size_t i) {
        ALire& l = (*aLire)[i];
        if (!l.fichier.empty()) l.taille = fw::Picture::DecodableSize(QString::fromStdString(l.fichier.string()));
    }));
    std::vector<VignetteAttendue> attendues;
    for (ALire& l : *aLire) {
        if (!l.taille.isValid()) continue;  // no picture in the file: its entries stay empty
        a.image.setFichier(l.id, l.fichier);
        attendues.push_back({l.id, l.fichier, std::size_t(l.taille.width()) * std::size_t(l.taille.height()) * 4});
    }
    vignettesApres(std::move(attendues));
    return laissees;
}

int supprimerImagesLaissees(fw::Database& db, const fw::FolderItem& paquet)
{
    if (!db.IsConnected()) return 0;
    const fw::FolderItem dossier = fw::itemInside(paquet, QStringLiteral("IMAGES"));
    std::error_code ec;
    if (!dossier.IsValid() || !std::filesystem::is_directory(std::filesystem::symlink_status(dossier.path(), ec)))
        return 0;

    // The committed counter: numbers at or below it were handed out by a change that was kept.
    auto compteur = db.SQLSelect(QStringLiteral("select valeur from info where id=9"));
    if (!compteur || compteur->EOF_()) return 0;
    bool nombre = false;
    const qlonglong dernier = compteur->IdxField(1).StringValue().trimmed().toLongLong(&nombre);
    compteur.reset();
    if (!nombre || dernier < 0) return 0;

    // The candidates first: most openings find none and read no table.
    static const QRegularExpression nomImport(QStringLiteral("^[1-9][0-9]{0,9}\\.pct$"));
    std::vector<int> candidats;
    for (std::filesystem::directory_iterator it(dossier.path(), ec), fin; !ec && it != fin; it.increment(ec)) {
        const QString nom = QString::fromStdString(it->path().filename().string());
        if (!nomImport.match(nom).hasMatch()) continue;
        const qlonglong n = nom.chopped(4).toLongLong();
        if (n <= dernier || n > INT_MAX) continue;
        candidats.push_back(int(n));
    }
    if (ec || candidats.empty()) return 0;

    // Every number a row names, whatever the table: the pictures, the annotations of every slide, the library,
    // the copy buffer, the functions; and the files the close is to delete.
    std::set<qlonglong> nommes;
    auto tables = db.SQLSelect(QStringLiteral("select name from main.sqlite_master where type='table'"));
    if (!tables) return 0;
    QStringList noms;
    for (; !tables->EOF_(); tables->MoveNext()) {
        // Their columns by the pragma statement, which no object named like its function turns.
        const QString t = tables->IdxField(1).StringValue();
        auto colonnes = db.FieldSchema(t);
        if (!colonnes) return 0;
        for (; !colonnes->EOF_(); colonnes->MoveNext())
            if (colonnes->IdxField(1).StringValue() == QLatin1String("image")) {
                noms << t;
                break;
            }
    }
    tables.reset();
    noms << QStringLiteral("images");
    for (const QString& t : noms) {
        const QString colonne = t == QLatin1String("images") ? QStringLiteral("id") : QStringLiteral("image");
        QString echappe = t;
        echappe.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        auto rs = db.SQLSelect(QStringLiteral("select %1 from \"%2\" where %1>%3").arg(colonne, echappe).arg(dernier));
        if (!rs) return 0;
        for (; !rs->EOF_(); rs->MoveNext()) nommes.insert(rs->IdxField(1).Int64Value());
    }
    auto aSupprimer = db.SQLSelect(QStringLiteral("select nom from supprImage"));
    if (!aSupprimer) return 0;
    std::set<QString> nomsSupprImage;
    for (; !aSupprimer->EOF_(); aSupprimer->MoveNext()) nomsSupprImage.insert(aSupprimer->IdxField(1).StringValue());
    aSupprimer.reset();

    int supprimes = 0;
    for (const int n : candidats) {
        const QString nom = fw::Str(n) + QStringLiteral(".pct");
        if (nommes.count(n) || nomsSupprImage.count(nom)) continue;
        // Taken again from the package itself, and only a regular file of this user.
        const fw::FolderItem f = fw::itemInside(paquet, QStringLiteral("IMAGES/") + nom);
        if (!f.IsValid()) continue;
        struct stat st {};
        if (::lstat(f.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (std::filesystem::remove(f.path(), ec)) ++supprimes;
        fw::loopYield();
    }
    return supprimes;
}

}  // namespace projet
