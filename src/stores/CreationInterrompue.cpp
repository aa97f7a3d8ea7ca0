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

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace CreationInterrompue {

namespace {

namespace fs = std::filesystem;

const QLatin1String kImportation("importation");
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

// This run's hold on the record's lock, from its first record to the record's end.
std::unique_ptr<fw::FileLock>& verrouTenu()
{
    static std::unique_ptr<fw::FileLock> v;
    return v;
}

// Whether the run that wrote the record with id `pid` is alive: its lock held by another, or, for a record
// that has no lock beside it, a live process under its id.
bool enVie(bool lu, qint64 pid)
{
    if (verrouTenu()) return false;  // this run's own record
    const fs::path verrou = fichierVerrou().path();
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(verrou, ec))) {
        std::error_code pris;
        if (fw::FileLock::tryLock(verrou, &pris)) return false;
        return pris == std::errc::resource_unavailable_try_again;
    }
    return lu && pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

fw::FolderItem fichier() { return DataFolders::dossierDonnees().Child(QStringLiteral("creation-en-cours")); }

fw::FolderItem fichierVerrou()
{
    return DataFolders::dossierDonnees().Child(QStringLiteral("creation-en-cours.verrou"));
}

void marquer(const fw::FolderItem& package, bool importation, const fw::FolderItem& misDeCote)
{
    if (!DataFolders::creerDossierDonnees()) return;
    // Held until the record goes: while it is, another run leaves the creation alone.
    if (!verrouTenu()) verrouTenu() = fw::FileLock::tryLock(fichierVerrou().path());
    // The run that makes it first: another run of the program started meanwhile leaves a live creation alone.
    QString texte = QString::number(::getpid()) + QLatin1Char('\n') + package.AbsolutePath();
    if (importation) texte += QLatin1Char('\n') + kImportation;
    if (misDeCote.IsValid()) texte += QLatin1Char('\n') + kRemplace + misDeCote.AbsolutePath();
    // Written whole under another name, then renamed over the record: a kill leaves the old record or the new.
    const fw::FolderItem record = fichier();
    const fw::FolderItem neuf = DataFolders::dossierDonnees().Child(QStringLiteral("creation-en-cours.neuf"));
    auto out = neuf.CreateTextFile();
    if (!out) return;
    out->Write(texte);
    out->Close();
    std::error_code ec;
    fs::rename(neuf.path(), record.path(), ec);
    if (ec) neuf.Delete();
}

void effacer()
{
    const fw::FolderItem f = fichier();
    if (f.IsValid() && f.Exists()) f.Delete();
    if (verrouTenu()) verrouTenu()->releaseAndRemove();
    verrouTenu().reset();
}

Reprise nettoyer()
{
    const fw::FolderItem record = fichier();
    if (!record.RegularFile()) return {};
    QString texte;
    if (auto in = record.OpenAsTextFile()) texte = in->ReadAll();
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    bool lu = false;
    const qint64 pid = lignes.value(0).toLongLong(&lu);
    // Still being made by a run that is alive.
    if (enVie(lu, pid)) return {};
    // The lock a run that is gone left behind goes with its record.
    if (!verrouTenu())
        if (auto reste = fw::FileLock::tryLock(fichierVerrou().path())) reste->releaseAndRemove();
    const QString chemin = lignes.value(1).trimmed();
    bool importation = false;
    QString remplace;
    bool remplaceNote = false;
    for (const QString& l : lignes.mid(2)) {
        if (l.trimmed() == kImportation) importation = true;
        if (l.startsWith(kRemplace)) {
            remplaceNote = true;
            remplace = l.mid(kRemplace.size()).trimmed();
        }
    }

    Reprise r;
    bool demiImport = false;  // r.inacheve is a half-imported package (not something else that held the name)
    const fs::path dossier = chemin.toStdString();
    if (chemin.isEmpty() || !dossier.is_absolute()) {
        effacer();
        return r;
    }
    const fs::path ancien = misDeCote(dossier, remplace);
    // Recorded as moved aside but not there: killed before the move (the name still holds the user's item) or
    // once the import was whole and the item gone. The name is left as it is either way.
    if (remplaceNote && (ancien.empty() || !existe(ancien))) {
        effacer();
        return r;
    }

    if (dossierReel(dossier)) {
        if (!baseValidee(dossier)) {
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
                // Whole: the item it replaces goes, as the import would have done a moment later.
                if (!ancien.empty() && !fw::FolderItem(ancien).DeleteTree())
                    erreurs::journal(QStringLiteral("CreationInterrompue"), 0,
                                     QString::fromStdString(ancien.string()));
                effacer();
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
    if (!ancien.empty()) {
        if (!existe(dossier) && deplacer(ancien, dossier))
            r.remis = fw::FolderItem(dossier);
        else
            gardeACote = true;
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
    effacer();

    QStringList phrases;
    if (r.remis.IsValid()) phrases << tradErreurs::TmlaRemis();
    if (gardeACote) phrases << tradErreurs::TmlaNonRemis().arg(nom(ancien));
    if (demiRetire) phrases << tradErreurs::TmlaDemiRetire();
    if (r.inacheve.IsValid()) phrases << tradErreurs::TmlaMisDeCote().arg(nom(r.inacheve.path()));
    if (!phrases.isEmpty())
        r.avis = erreurs::message(tradErreurs::TmlaInterrompue(), chemin, phrases.join(QLatin1Char(' ')));
    else if (r.retire.IsValid() && !importation)
        // The name is free again and no project lists it: the user, who asked for it, learns why it is not there.
        r.avis = erreurs::message(tradErreurs::TcreationInterrompue(), chemin, tradErreurs::TcreationRetiree());
    return r;
}

}  // namespace CreationInterrompue
