#include "stores/CreationInterrompue.h"

#include "stores/DataFolders.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/io/FileLock.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace CreationInterrompue {

namespace {

namespace fs = std::filesystem;

const QLatin1String kImportation("importation");
// Row 3 of a base whose import is under way.
const QLatin1String kEnImportation("importation");
const QLatin1String kRemplace("remplace:");

// Something at `p`, a link included (FolderItem::Exists).
bool existe(const fs::path& p) { return fw::FolderItem(p).Exists(); }

bool dossierReel(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}

// Nothing but what creationProjet makes (with the lock it holds, projet::kFichierVerrou), none of it a link.
bool seulementCeQueLaCreationFait(const fs::path& dossier)
{
    static const std::set<std::string> noms{"Contents", "SONS",      "IMAGES", "TEMP",        "VIDEO",
                                            "MEDIAS",   "Quicklook", "base",   "base-journal", ".verrou"};
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; it != fin; it.increment(ec)) {
        if (ec) return false;
        if (!noms.count(it->path().filename().string()) || it->is_symlink(ec)) return false;
    }
    return !ec;
}

// Row `id` of the base's settings; nullopt without a committed settings table.
std::optional<QString> ligneInfo(const fs::path& dossier, int id)
{
    const fw::FolderItem base(dossier / "base");
    if (!base.RegularFile()) return std::nullopt;
    fw::Database db(base.path());
    if (!db.Connect()) return std::nullopt;
    auto rs = db.SQLSelect(QStringLiteral("select count(*) from info"));
    if (!rs || rs->EOF_() || rs->IdxField(1).IntegerValue() <= 0) return std::nullopt;
    auto ligne = db.SQLSelect(QStringLiteral("select valeur from info where id=") + QString::number(id));
    return ligne && !ligne->EOF_() ? ligne->IdxField(1).StringValue() : QString();
}

// The base holds the committed settings rows: the project exists, unfinished perhaps, and is the user's.
bool baseValidee(const fs::path& dossier) { return ligneInfo(dossier, 3).has_value(); }

// Marked whole by the last step of its making (the import's own commit for an import).
bool projetEntier(const fs::path& dossier)
{
    return fw::textEquals(ligneInfo(dossier, 3).value_or(QString()).trimmed(), QStringLiteral("true"));
}

// What a stopped import left under a package's name: the creation's beginnings, no project committed, or a
// project its import did not finish (row 3 still says the import is under way). Never a project of the user's.
bool demiImport(const fs::path& dossier)
{
    if (!dossierReel(dossier)) return false;
    const std::optional<QString> ligne = ligneInfo(dossier, 3);
    if (!ligne) return seulementCeQueLaCreationFait(dossier);
    return ligne->trimmed() == kEnImportation;
}

// A name beside `p` that nothing holds, one the file chooser shows: "<name>.<suffixe>-<n>".
fs::path nomDeCote(const fs::path& p, const QString& suffixe)
{
    const QString base = QString::fromStdString(p.filename().string()) + QLatin1Char('.') + suffixe + QLatin1Char('-');
    for (int n = 1;; ++n) {
        const fs::path c = p.parent_path() / (base + QString::number(n)).toStdString();
        if (!existe(c)) return c;
    }
}

bool deplacer(const fs::path& de, const fs::path& vers)
{
    std::error_code ec;
    fs::rename(de, vers, ec);
    if (ec) erreurs::journal(QStringLiteral("CreationInterrompue"), ec.value(), QString::fromStdString(de.string()));
    return !ec;
}

QString nom(const fs::path& p) { return QString::fromStdString(p.filename().string()); }

// The item the record names as moved aside for `paquet`: beside it, under the hidden name the import gives.
fs::path misDeCote(const fs::path& paquet, const QString& chemin)
{
    if (chemin.isEmpty()) return {};
    const fs::path c = chemin.toStdString();
    const std::string prefixe = (QStringLiteral(".") + nom(paquet) + QStringLiteral(".remplace-")).toStdString();
    if (!c.is_absolute() || c.parent_path() != paquet.parent_path() || c.filename().string().rfind(prefixe, 0) != 0)
        return {};
    return c;
}

const QLatin1String kFilm("film");
// The package was taken away by the run's own end: nothing of it is left to find.
const QLatin1String kArrete("arrete");
const QLatin1String kPrefixe("creation-en-cours");
// Of an import: the item it was to replace is back under its name.
const QLatin1String kRemis("remis");
const QLatin1String kAvis("avis-en-attente-");
// Between two texts of a notice in its file.
const QChar kSeparateur(0x1e);

// This run's notice and its file, locked while the run lives.
struct Avis {
    std::unique_ptr<fw::FileLock> fichier;
    QStringList textes;
};
Avis& avisDuRun()
{
    static Avis a;
    return a;
}

// The records a start has dealt with, removed once what it tells of them is kept (ajouterAvis).
std::vector<std::pair<fw::FolderItem, std::unique_ptr<fw::FileLock>>>* gTraites = nullptr;

// This run's record and its hold on the record's lock, from its first record to the record's end.
struct EnCours {
    fw::FolderItem record;
    std::unique_ptr<fw::FileLock> verrou;
    // Beside the item an import moved aside, in the folder another account may share: while it is held, no
    // start of any account takes that item for one a stopped import left.
    std::unique_ptr<fw::FileLock> verrouCache;
    // The locks of the records of creations this run's end undid (noterArret), held to its end.
    std::vector<std::unique_ptr<fw::FileLock>> arretes;
};
EnCours& enCours()
{
    static EnCours e;
    return e;
}

bool estCeluiDuRun(const fw::FolderItem& record)
{
    return enCours().record.IsValid() && enCours().record.path() == record.path();
}

// Whether the run that wrote `record` with id `pid` is alive: its lock held by another, or, for a record that
// has no lock beside it, a live process under its id. A lock found free is taken and handed back in `pris`, held
// while the record is dealt with, so that two starts never deal with one record at once.
bool enVie(const fw::FolderItem& record, bool lu, qint64 pid, std::unique_ptr<fw::FileLock>& pris)
{
    if (estCeluiDuRun(record)) return false;  // this run's own record
    const fs::path verrou = verrouDe(record).path();
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(verrou, ec))) {
        std::error_code e;
        pris = fw::FileLock::tryLock(verrou, &e);
        if (pris) return false;
        return e == std::errc::resource_unavailable_try_again;
    }
    return lu && pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The record dealt with goes, with its lock (this run's own, or the one taken from a run that is gone).
void retirer(const fw::FolderItem& record, std::unique_ptr<fw::FileLock>& pris)
{
    if (estCeluiDuRun(record)) return effacer();
    if (gTraites) {
        gTraites->emplace_back(record, std::move(pris));
        return;
    }
    if (record.Exists()) record.Delete();
    if (pris) pris->releaseAndRemove();
    pris.reset();
}

bool nomDeRecord(const QString& n)
{
    if (n != kPrefixe && !n.startsWith(kPrefixe + QLatin1Char('-'))) return false;
    return !n.endsWith(QLatin1String(".verrou")) && !n.endsWith(QLatin1String(".neuf"));
}

Reprise reprendre(const fw::FolderItem& record);

}  // namespace

fw::FolderItem fichier() { return enCours().record; }

fw::FolderItem verrouDe(const fw::FolderItem& record)
{
    return fw::FolderItem(record.path().parent_path() / (record.path().filename().string() + ".verrou"));
}

std::vector<fw::FolderItem> enregistrements()
{
    std::vector<fw::FolderItem> liste;
    const fs::path dossier = DataFolders::dossierDonnees().path();
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
        if (nomDeRecord(QString::fromStdString(it->path().filename().string())) &&
            fs::is_regular_file(it->symlink_status(ec)))
            liste.emplace_back(it->path());
    std::sort(liste.begin(), liste.end(), [](const fw::FolderItem& x, const fw::FolderItem& y) { return x.path() < y.path(); });
    return liste;
}

namespace {

// This run's record written (made first when it has none) naming `package`, with the lines marquer says and,
// with `arrete`, the one of noterArret.
void ecrireRecord(const fw::FolderItem& package, bool importation, const fw::FolderItem& misDeCote, bool film,
                  bool arrete, bool remis = false)
{
    if (!DataFolders::creerDossierDonnees()) return;
    EnCours& e = enCours();
    // A name of its own, never another run's: the run's id and a number that nothing in the folder holds. Its
    // lock is taken before the record exists and held until the record goes: while it is, another run leaves the
    // creation alone.
    if (!e.record.IsValid()) {
        const QString debut = kPrefixe + QLatin1Char('-') + QString::number(::getpid()) + QLatin1Char('-');
        for (int n = 1; n < 10000 && !e.record.IsValid(); ++n) {
            const fw::FolderItem r = DataFolders::dossierDonnees().Child(debut + QString::number(n));
            if (existe(r.path()) || existe(verrouDe(r).path())) continue;
            e.verrou = fw::FileLock::tryLock(verrouDe(r).path());
            e.record = r;
        }
        if (!e.record.IsValid()) return;
    }
    if (misDeCote.IsValid() && !(e.verrouCache && e.verrouCache->path() == verrouDe(misDeCote).path())) {
        if (e.verrouCache) e.verrouCache->releaseAndRemove();
        e.verrouCache = fw::FileLock::tryLock(verrouDe(misDeCote).path());
    }
    // The run that makes it first: another run of the program started meanwhile leaves a live creation alone.
    QString texte = QString::number(::getpid()) + QLatin1Char('\n') + package.AbsolutePath();
    if (importation) texte += QLatin1Char('\n') + kImportation;
    if (misDeCote.IsValid()) texte += QLatin1Char('\n') + kRemplace + misDeCote.AbsolutePath();
    if (film) texte += QLatin1Char('\n') + kFilm;
    if (arrete) texte += QLatin1Char('\n') + kArrete;
    if (remis) texte += QLatin1Char('\n') + kRemis;
    // Written whole under another name, then renamed over the record: a kill leaves the old record or the new.
    const fw::FolderItem neuf(e.record.path().parent_path() / (e.record.path().filename().string() + ".neuf"));
    auto out = neuf.CreateTextFile();
    if (!out) return;
    out->Write(texte);
    out->Close();
    std::error_code ec;
    fs::rename(neuf.path(), e.record.path(), ec);
    if (ec) neuf.Delete();
}

}  // namespace

void marquer(const fw::FolderItem& package, bool importation, const fw::FolderItem& misDeCote, bool film)
{
    ecrireRecord(package, importation, misDeCote, film, false);
}

void noterArret(const fw::FolderItem& package, bool remis)
{
    effacer();
    ecrireRecord(package, remis, {}, false, true, remis);
    EnCours& e = enCours();
    // Let go of by this run, not removed: the next start finds it once the run is gone.
    if (e.verrou) e.arretes.push_back(std::move(e.verrou));
    e.record = fw::FolderItem();
}

void effacer()
{
    EnCours& e = enCours();
    if (e.record.IsValid() && e.record.Exists()) e.record.Delete();
    if (e.verrou) e.verrou->releaseAndRemove();
    e.verrou.reset();
    if (e.verrouCache) e.verrouCache->releaseAndRemove();
    e.verrouCache.reset();
    e.record = fw::FolderItem();
}

fw::FolderItem garderEnVue(const fw::FolderItem& cache, const fw::FolderItem& paquet)
{
    const fs::path vue = nomDeCote(paquet.path(), QStringLiteral("ancien"));
    return deplacer(cache.path(), vue) ? fw::FolderItem(vue) : cache;
}

fw::FolderItem retirerRemplace(const fw::FolderItem& cache, const fw::FolderItem& paquet)
{
    const fw::FolderItem bloque = fw::firstUnremovable(cache);
    if (!bloque.IsValid() && (cache.Directory() ? cache.DeleteTree() : cache.Delete())) return {};
    erreurs::journal(QStringLiteral("CreationInterrompue.retirerRemplace"), cache.LastSystemError(),
                     bloque.IsValid() ? bloque.AbsolutePath() : cache.AbsolutePath());
    return garderEnVue(cache, paquet);
}

void ajouterAvis(const QString& texte)
{
    Avis& a = avisDuRun();
    if (texte.isEmpty() || a.textes.contains(texte)) return;
    a.textes << texte;
    const QByteArray contenu = a.textes.join(kSeparateur).toUtf8();
    if (a.fichier) {
        a.fichier->write(contenu);
        return;
    }
    if (!DataFolders::creerDossierDonnees()) return;
    const fs::path f = DataFolders::dossierDonnees().path() / (kAvis + QString::number(::getpid())).toStdString();
    a.fichier = fw::FileLock::tryLockWith(f, contenu);
}

QString avisEnAttente() { return avisDuRun().textes.join(QString(QChar(13)) + QChar(13)); }

void avisVu()
{
    Avis& a = avisDuRun();
    if (a.fichier) a.fichier->releaseAndRemove();
    a = {};
}

Reprise nettoyer()
{
    Reprise tout;
    QStringList avis;
    // What a start killed before its notice showed kept: this run's now, then the other's file goes.
    {
        const fs::path dossier = DataFolders::dossierDonnees().path();
        std::error_code ec;
        std::vector<fs::path> laisses;
        for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
            if (it->path().filename().string().rfind(kAvis.data(), 0) == 0 &&
                !(avisDuRun().fichier && avisDuRun().fichier->path() == it->path()))
                laisses.push_back(it->path());
        std::sort(laisses.begin(), laisses.end());
        for (const fs::path& f : laisses) {
            std::unique_ptr<fw::FileLock> pris = fw::FileLock::tryLock(f);
            if (!pris) continue;  // its run is alive
            for (const QString& t : QString::fromUtf8(pris->read()).split(kSeparateur, Qt::SkipEmptyParts)) {
                ajouterAvis(t);
                avis << t;
            }
            pris->releaseAndRemove();
        }
    }
    std::vector<std::pair<fw::FolderItem, std::unique_ptr<fw::FileLock>>> traites;
    gTraites = &traites;
    for (const fw::FolderItem& record : enregistrements()) {
        const Reprise r = reprendre(record);
        if (!tout.retire.IsValid()) tout.retire = r.retire;
        if (!tout.remis.IsValid()) tout.remis = r.remis;
        if (!tout.inacheve.IsValid()) tout.inacheve = r.inacheve;
        if (!r.avis.isEmpty()) avis << r.avis;
        // Told before the record goes: a kill from here on leaves the notice to the next start.
        ajouterAvis(r.avis);
        for (auto& [fait, verrou] : traites) {
            if (fait.Exists()) fait.Delete();
            if (verrou) verrou->releaseAndRemove();
        }
        traites.clear();
    }
    gTraites = nullptr;
    // A lock whose record is gone (a run killed between the two) goes once nothing holds it; so does a record
    // written half under its other name.
    const fs::path dossier = DataFolders::dossierDonnees().path();
    std::error_code ec;
    std::vector<fs::path> restes;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        const QString n = QString::fromStdString(it->path().filename().string());
        if (!n.startsWith(kPrefixe)) continue;
        for (const QLatin1String suffixe : {QLatin1String(".verrou"), QLatin1String(".neuf")})
            if (n.endsWith(suffixe)) restes.push_back(dossier / n.chopped(suffixe.size()).toStdString());
    }
    for (const fs::path& r : restes) {
        if (existe(r) || estCeluiDuRun(fw::FolderItem(r))) continue;
        const fs::path verrou = verrouDe(fw::FolderItem(r)).path();
        std::unique_ptr<fw::FileLock> pris;
        if (existe(verrou) && !(pris = fw::FileLock::tryLock(verrou))) continue;
        fw::FolderItem(dossier / (r.filename().string() + ".neuf")).Delete();
        if (pris) pris->releaseAndRemove();
    }
    tout.avis = avis.join(QString(QChar(13)) + QChar(13));
    return tout;
}

QString cachesLaisses(fw::Database* prefs, const std::function<bool(const fw::FolderItem&)>& tenu)
{
    if (!prefs) return {};
    // The projects this account made and those it opened.
    std::set<fs::path> paquets;
    for (const char* table : {"fichiers", "ouverts"}) {
        auto rs = prefs->SQLSelect(QStringLiteral("select chemin from ") + QLatin1String(table));
        for (; rs && !rs->EOF_(); rs->MoveNext())
            if (const fs::path p = rs->IdxField(1).StringValue().toStdString(); p.is_absolute())
                paquets.insert(p.lexically_normal());
    }
    if (paquets.empty()) return {};
    // Those this account's live runs moved aside (the records the start left are theirs).
    std::set<fs::path> nommes;
    for (const fw::FolderItem& record : enregistrements()) {
        QString texte;
        if (auto in = record.OpenAsTextFile()) texte = in->ReadAll();
        for (const QString& l : texte.split(QLatin1Char('\n')))
            if (l.startsWith(kRemplace)) nommes.insert(fs::path(l.mid(kRemplace.size()).trimmed().toStdString()));
    }
    QStringList avis;
    for (const fs::path& paquet : paquets) {
        std::string prefixe(1, '.');
        prefixe.append(paquet.filename().string()).append(".remplace-");
        std::vector<fs::path> caches;
        std::error_code ec;
        for (fs::directory_iterator it(paquet.parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
            const std::string n = it->path().filename().string();
            if (n.size() > prefixe.size() && n.rfind(prefixe, 0) == 0 &&
                n.find_first_not_of("0123456789", prefixe.size()) == std::string::npos && !nommes.count(it->path()))
                caches.push_back(it->path());
        }
        if (caches.empty() || (existe(paquet) && tenu(fw::FolderItem(paquet)))) continue;
        std::sort(caches.begin(), caches.end());
        const QString chemin = QString::fromStdString(paquet.string());
        for (const fs::path& cache : caches) {
            // Held: the import that moved it aside is at work (of whichever account).
            std::unique_ptr<fw::FileLock> verrou = fw::FileLock::tryLock(verrouDe(fw::FolderItem(cache)).path());
            if (!verrou) continue;
            struct Fin {
                std::unique_ptr<fw::FileLock>& v;
                ~Fin() { v->releaseAndRemove(); }
            } fin{verrou};
            if (!existe(paquet) && deplacer(cache, paquet)) {
                avis << erreurs::message(tradErreurs::TmlaInterrompue(), chemin, tradErreurs::TmlaRemis());
                continue;
            }
            // What the stopped import began holds the name: it makes way, the project comes back, and the half
            // goes when this account may take it away whole, else stays in sight beside it (its own account's
            // next start takes it away).
            if (demiImport(paquet)) {
                const fs::path cote = nomDeCote(paquet, QStringLiteral("inacheve"));
                if (deplacer(paquet, cote)) {
                    if (deplacer(cache, paquet)) {
                        QStringList phrases{tradErreurs::TmlaRemis()};
                        const fw::FolderItem demi(cote);
                        if (!fw::firstUnremovable(demi).IsValid() && demi.DeleteTree())
                            phrases << tradErreurs::TmlaDemiRetire();
                        else
                            phrases << tradErreurs::TmlaMisDeCote().arg(nom(cote));
                        avis << erreurs::message(tradErreurs::TmlaInterrompue(), chemin, phrases.join(QLatin1Char(' ')));
                        continue;
                    }
                    deplacer(cote, paquet);
                }
            }
            const fw::FolderItem garde = garderEnVue(fw::FolderItem(cache), fw::FolderItem(paquet));
            avis << erreurs::message(tradErreurs::TmlaInterrompue(), chemin,
                                     tradErreurs::TmlaNonRemis().arg(nom(garde.path())));
        }
    }
    return avis.join(QString(QChar(13)) + QChar(13));
}

namespace {

// The import `record` names, whose item is no longer hidden beside `dossier`: another account's start may have
// put that item back while this run's half held the name, the half then kept in sight beside it,
// "<name>.inacheve-<n>", as this account's (made since the record was). Taken away, and said.
Reprise demiEnVue(const fs::path& dossier, const fw::FolderItem& record)
{
    Reprise r;
    struct stat sr {};
    if (::stat(record.path().c_str(), &sr) != 0) return r;
    const std::string prefixe = dossier.filename().string() + ".inacheve-";
    QStringList phrases;
    std::error_code ec;
    for (fs::directory_iterator it(dossier.parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() <= prefixe.size() || n.rfind(prefixe, 0) != 0 ||
            n.find_first_not_of("0123456789", prefixe.size()) != std::string::npos)
            continue;
        struct stat sd {};
        if (::lstat(it->path().c_str(), &sd) != 0 || !S_ISDIR(sd.st_mode) || sd.st_uid != ::geteuid() ||
            sd.st_mtime + 2 < sr.st_mtime || !demiImport(it->path()))
            continue;
        fw::FolderItem demi(it->path());
        if (!fw::firstUnremovable(demi).IsValid() && demi.DeleteTree()) {
            r.retire = demi;
            phrases << tradErreurs::TmlaDemiRetire();
        } else {
            r.inacheve = demi;
            phrases << tradErreurs::TmlaMisDeCote().arg(nom(it->path()));
        }
        break;
    }
    if (phrases.isEmpty()) return r;
    if (existe(dossier) && !demiImport(dossier)) phrases.prepend(tradErreurs::TmlaRemis());
    r.avis = erreurs::message(tradErreurs::TmlaInterrompue(), QString::fromStdString(dossier.string()),
                              phrases.join(QLatin1Char(' ')));
    return r;
}

Reprise reprendre(const fw::FolderItem& record)
{
    if (!record.RegularFile()) return {};
    QString texte;
    if (auto in = record.OpenAsTextFile()) texte = in->ReadAll();
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    bool lu = false;
    const qint64 pid = lignes.value(0).toLongLong(&lu);
    // Still being made by a run that is alive.
    std::unique_ptr<fw::FileLock> pris;
    if (enVie(record, lu, pid, pris)) return {};
    const QString chemin = lignes.value(1).trimmed();
    bool importation = false;
    bool film = false;
    bool arrete = false;
    bool remis = false;
    QString remplace;
    bool remplaceNote = false;
    for (const QString& l : lignes.mid(2)) {
        if (l.trimmed() == kImportation) importation = true;
        if (l.trimmed() == kFilm) film = true;
        if (l.trimmed() == kArrete) arrete = true;
        if (l.trimmed() == kRemis) remis = true;
        if (l.startsWith(kRemplace)) {
            remplaceNote = true;
            remplace = l.mid(kRemplace.size()).trimmed();
        }
    }

    Reprise r;
    bool demiImport = false;  // r.inacheve is a half-imported package (not something else that held the name)
    const fs::path dossier = chemin.toStdString();
    if (chemin.isEmpty() || !dossier.is_absolute()) {
        retirer(record, pris);
        return r;
    }
    // An import the run's own end undid, the project it was to replace back under its name: only said.
    if (arrete && remis) {
        retirer(record, pris);
        r.avis = erreurs::message(tradErreurs::TmlaInterrompue(), chemin, tradErreurs::TmlaRemis());
        return r;
    }
    const fs::path ancien = misDeCote(dossier, remplace);
    // The lock the stopped run held beside that item goes with the record, whatever becomes of the item.
    struct VerrouLaisse {
        std::unique_ptr<fw::FileLock> v;
        ~VerrouLaisse()
        {
            if (v) v->releaseAndRemove();
        }
    } laisse{ancien.empty() ? nullptr : fw::FileLock::tryLock(verrouDe(fw::FolderItem(ancien)).path())};
    // Recorded as moved aside but not there: killed before the move (the name still holds the user's item), once
    // the import was whole and the item gone, or another account's start put the item back. The name is left as
    // it is; only this account's half that such a start kept beside it goes.
    if (remplaceNote && (ancien.empty() || !existe(ancien))) {
        r = demiEnVue(dossier, record);
        retirer(record, pris);
        return r;
    }

    // Taken away by the end of the run that made it: said as when the start takes it away.
    if (arrete && !existe(dossier)) r.retire = fw::FolderItem(dossier);
    if (dossierReel(dossier)) {
        // A movie's creation stopped after its first commit, before its movie was in: no project yet.
        const bool filmInacheve = film && !importation && baseValidee(dossier) && !projetEntier(dossier);
        if (!baseValidee(dossier) || filmInacheve) {
            if (seulementCeQueLaCreationFait(dossier)) {
                const fw::FolderItem paquet(dossier);
                if (paquet.DeleteTree()) {
                    qWarning().noquote() << "A creation stopped before its end left" << chemin
                                         << "unfinished: removed.";
                    r.retire = paquet;
                }
            } else if (!ancien.empty()) {
                // Something else took the name of the item to put back: kept, beside it.
                const fs::path cote = nomDeCote(dossier, QStringLiteral("inacheve"));
                if (deplacer(dossier, cote)) r.inacheve = fw::FolderItem(cote);
            }
        } else if (importation) {
            if (projetEntier(dossier)) {
                // Whole: the item it replaces goes, as the import would have done a moment later; one that can
                // not is never left hidden.
                if (!ancien.empty() && existe(ancien))
                    if (const fw::FolderItem garde = retirerRemplace(fw::FolderItem(ancien), fw::FolderItem(dossier));
                        garde.IsValid())
                        r.avis = erreurs::message(tradErreurs::TmlaInterrompue(), chemin,
                                                  tradErreurs::TmlaAncienGarde().arg(nom(garde.path())));
                retirer(record, pris);
                return r;
            }
            // Half imported: never opened as a project, never deleted.
            const fs::path cote = nomDeCote(dossier, QStringLiteral("inacheve"));
            if (deplacer(dossier, cote)) {
                qWarning().noquote() << "An import stopped before its end left" << chemin
                                     << "unfinished: moved aside.";
                r.inacheve = fw::FolderItem(cote);
                demiImport = true;
            }
        }
    }
    bool gardeACote = false;
    fw::FolderItem garde;
    if (!ancien.empty()) {
        if (!existe(dossier) && deplacer(ancien, dossier)) {
            r.remis = fw::FolderItem(dossier);
        } else {
            gardeACote = true;
            garde = garderEnVue(fw::FolderItem(ancien), fw::FolderItem(dossier));
        }
    }
    // The project it was to replace whole again under its name: the half-import, which no opening takes, goes
    // (16 MB of pictures for 20 pages, kept where nobody looks). Without it, it stays in sight beside the name.
    bool demiRetire = false;
    if (demiImport && r.remis.IsValid()) {
        fw::FolderItem demi = r.inacheve;
        if (demi.DeleteTree()) {
            r.inacheve = fw::FolderItem();
            demiRetire = true;
        } else {
            erreurs::journal(QStringLiteral("CreationInterrompue"), demi.LastSystemError(), demi.AbsolutePath());
        }
    }
    retirer(record, pris);

    QStringList phrases;
    if (r.remis.IsValid()) phrases << tradErreurs::TmlaRemis();
    if (gardeACote) phrases << tradErreurs::TmlaNonRemis().arg(nom(garde.path()));
    if (demiRetire) phrases << tradErreurs::TmlaDemiRetire();
    if (r.inacheve.IsValid()) phrases << tradErreurs::TmlaMisDeCote().arg(nom(r.inacheve.path()));
    if (!phrases.isEmpty())
        r.avis = erreurs::message(tradErreurs::TmlaInterrompue(), chemin, phrases.join(QLatin1Char(' ')));
    else if (r.retire.IsValid() && !importation)
        // The name is free again and no project lists it: the user, who asked for it, learns why it is not there.
        r.avis = erreurs::message(tradErreurs::TcreationInterrompue(), chemin, tradErreurs::TcreationRetiree());
    return r;
}

}  // namespace

}  // namespace CreationInterrompue
