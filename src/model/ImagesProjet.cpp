#include "model/ImagesProjet.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/RecordSet.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <set>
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
    if (!l.image) return l;
    l.vignette = std::make_shared<fw::Picture>(kVignette, kVignette, 32);
    l.vignette->Graphics().DrawPicture(*l.image, 0, 0, kVignette, kVignette, 0, 0, l.image->Width(),
                                       l.image->Height());
    l.vignette->toQImage();  // its painter ends on the thread that began it
    return l;
}

std::optional<std::vector<int>> idsImages(fw::Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("select id from images"));
    if (!rs) return std::nullopt;
    std::vector<int> ids;
    for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(rs->IdxField(1).IntegerValue());
    return ids;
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
        ImageLue lue;
    };
    auto aLire = std::make_shared<std::vector<ALire>>();
    for (int id : nommes)
        if (!a.image.has(id)) aLire->push_back({id, fichierImageProjet(a.CheminProjet, id), {}});
    if (aLire->empty()) return laissees;
    // Every page is decoded for its thumbnail, but only the first ones within a quarter of the table's bound stay
    // decoded, as at the opening: a redo of an import of hundreds of pages would hold them all at once. The others
    // are read again from their files when shown.
    auto tenus = std::make_shared<std::atomic<std::size_t>>(0);
    fw::await(fw::WorkerPool::instance().parallelFor(aLire->size(), [aLire, tenus](std::size_t i) {
        ALire& l = (*aLire)[i];
        l.lue = lireImageProjet(l.fichier);
        if (!l.lue.image) return;
        const std::size_t o = std::size_t(std::max(l.lue.image->Width(), 0)) *
                              std::size_t(std::max(l.lue.image->Height(), 0)) * 4;
        if (tenus->fetch_add(o) + o > TableImages::kOctets / 4) l.lue.image.reset();
    }));
    for (ALire& l : *aLire) {
        if (!l.lue.vignette) continue;  // no picture in the file: its entries stay empty
        a.image.setFichier(l.id, l.fichier, std::move(l.lue.image));
        a.imageTumb.set(l.id, std::move(l.lue.vignette));
    }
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
