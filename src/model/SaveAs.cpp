#include "model/SaveAs.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "model/ImportArrete.h"
#include "model/Historique.h"
#include "model/QuickLook.h"
#include "model/VerrouProjet.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/db/Database.h"
#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace projet {

namespace {

QString texte(const fs::path& p) { return QString::fromStdString(p.string()); }
fs::path chemin(const QString& t) { return fs::path(t.toStdString()); }

bool existe(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A file of the user's (a link to one counts): what rows 23 and 98 and the markers name.
bool fichierUtilisateur(const fs::path& p)
{
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

void progression()
{
    const auto& v = vueCommandes();
    if (v.attenteProgression) v.attenteProgression();
    fw::loopYield();
}

// A file copied onto a fresh destination (whatever sat there is removed first, never written through).
bool copierFichier(const fs::path& de, const fs::path& vers)
{
    std::error_code ec;
    fs::remove(vers, ec);
    return fs::copy_file(de, vers, fs::copy_options::none, ec) && !ec;
}

// The entries of a folder of the open package, by name; links are left out (not followed, not copied).
std::vector<fs::path> entrees(const fs::path& dossier)
{
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(dossier, ec))) return out;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (fs::is_regular_file(st) || fs::is_directory(st)) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A folder of the open package copied item by item into `vers` (sub-folders such as the sonogram tiles too).
void copierContenu(const fs::path& de, const fs::path& vers)
{
    std::error_code ec;
    fs::create_directory(vers, ec);
    for (const fs::path& e : entrees(de)) {
        progression();
        if (fs::is_directory(fs::symlink_status(e, ec))) copierContenu(e, vers / e.filename());
        else copierFichier(e, vers / e.filename());
    }
}

// The sound as the project keeps it: 16-bit, 44.1 kHz, 2 channels, uncompressed AIFF.
bool aiffDuProjet(const fs::path& p)
{
    fw::AiffReader r;
    if (!r.open(texte(p))) return false;
    return !r.isAiffC() && r.sampleSize() == 16 && r.sampleRate() == 44100.0 && r.channels() == 2;
}

fw::MediaResult convertir(const fs::path& source, const fs::path& aiff)
{
    fw::SoundFormat f;
    f.sampleRate = 44100;
    f.channels = 2;
    f.sampleSize = 16;
    return fw::convertSoundToAiff(texte(source), texte(aiff), f, [](double) {
        progression();
        return true;
    });
}

// A path from a row of the project: absolute as it stands, relative inside the folder it belongs to.
fs::path resoudre(const QString& valeur, const fs::path& dossier)
{
    if (valeur.isEmpty()) return {};
    const fs::path p = chemin(valeur);
    if (p.is_absolute()) return p;
    return fw::resolveInside(dossier, valeur);
}

// Changes info row `id` of the copy (the row queried by its own text, its valeur set, updated), in the copy's
// one transaction. False when the base refused or dropped the write; a row it cannot read takes nothing.
bool ecrireInfo(fw::Database& db, int id, const QString& valeur)
{
    auto rs = db.SQLSelect("select * from info where id=" + QString::number(id));
    if (!rs || rs->EOF_()) return true;
    rs->Edit();
    rs->Field(QStringLiteral("valeur")).SetStringValue(valeur);
    return rs->Update();
}

QString lireInfo(fw::Database& db, int id)
{
    auto rs = db.SQLSelect("select valeur from info where id=" + QString::number(id));
    return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
}

bool memeFichier(const fs::path& a, const fs::path& b)
{
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// Marker files at the top level of the copy: a name is given once; a second, different file of the same name
// (or a name the copy already uses, such as "base") gets "name-2.ext", "name-3.ext" ...
class NomsDuPaquet {
public:
    explicit NomsDuPaquet(fs::path dossier) : dossier_(std::move(dossier)) {}

    // A source copied under its own name by the top-level step.
    void noter(const fs::path& source, const fs::path& nom) { parSource_[cle(source)] = nom; }

    // The name under which `source` lies in the copy, copying it there when it is not yet there. Empty when
    // the copy failed.
    fs::path placer(const fs::path& source)
    {
        const std::string k = cle(source);
        if (auto it = parSource_.find(k); it != parSource_.end() && existe(dossier_ / it->second)) return it->second;
        const fs::path nom = nomLibre(source.filename());
        if (!copierFichier(source, dossier_ / nom)) return {};
        parSource_[k] = nom;
        return nom;
    }

private:
    static std::string cle(const fs::path& p)
    {
        std::error_code ec;
        const fs::path c = fs::weakly_canonical(p, ec);
        return (ec ? p : c).string();
    }
    fs::path nomLibre(const fs::path& nom) const
    {
        if (!existe(dossier_ / nom)) return nom;
        const std::string radical = nom.stem().string(), ext = nom.extension().string();
        for (int i = 2;; ++i) {
            const fs::path essai = radical + "-" + std::to_string(i) + ext;
            if (!existe(dossier_ / essai)) return essai;
        }
    }

    fs::path dossier_;
    std::map<std::string, fs::path> parSource_;
};

// False when the base refused or dropped a marker's write.
bool fichiersDesMarqueurs(fw::Database& db, const fs::path& ouvert, NomsDuPaquet& noms)
{
    auto rs = db.SQLSelect(QStringLiteral("select type,file,son,video from marqueurs where type>3"));
    if (!rs) return true;
    for (; !rs->EOF_(); rs->MoveNext()) {
        progression();
        const int type = rs->IdxField(1).IntegerValue();
        if (type < 4 || type > 6) continue;  // no linked file for other kinds
        const QString valeur = rs->IdxField(type - 2).StringValue();  // 4 file, 5 son, 6 video
        if (valeur.isEmpty()) continue;
        const fs::path source = resoudre(valeur, ouvert);
        if (!fichierUtilisateur(source)) {
            const QString nom = source.empty() ? valeur : texte(source.filename());
            etat().messageAlert(tradErreurs::TfichierLieIntrouvable().arg(nom), QStringLiteral("(App.enregistrerSous)"),
                               0);
            continue;
        }
        const fs::path nom = noms.placer(source);
        if (nom.empty()) continue;
        rs->Edit();
        for (int col = 2; col <= 4; ++col) rs->IdxField(col).SetStringValue(texte(nom));
        if (!rs->Update()) return false;
    }
    return true;
}

// False when the base refused or dropped a write of its rows.
bool sonEtFilm(fw::Database& db, const fs::path& ouvert, const fs::path& copie)
{
    bool sonTraite = false;
    // The movie: copied into VIDEO, named by its bare name.
    const QString film = lireInfo(db, 98);
    if (!film.isEmpty()) {
        progression();
        fs::path source = chemin(film).is_absolute() ? chemin(film) : fw::resolveInside(ouvert, "VIDEO/" + film);
        if (fichierUtilisateur(source)) copierFichier(source, copie / "VIDEO" / source.filename());
        const fs::path nom = chemin(film).filename();
        if (!ecrireInfo(db, 98, texte(nom))) return false;

        // A video project whose sound is read from the movie itself: the movie's sound becomes the project's.
        const QString son = lireInfo(db, 23);
        const fs::path sourceSon = resoudre(son, ouvert);
        if (etat().video && !son.isEmpty() && (son == film || memeFichier(sourceSon, source))) {
            sonTraite = true;
            const fw::MediaResult r = convertir(source, copie / "SONS" / "projetSon.aif");
            if (!r) {
                erreurs::journal(QStringLiteral("App.enregistrerSous"), r.code, r.text);
                etat().messageAlert(erreurs::message(tradErreurs::TconversionImpossible(), texte(source), erreurs::raisonMedia(r)),
                                   QString(), 1);
            }
            if (!ecrireInfo(db, 23, QString())) return false;
        }
    }
    if (sonTraite) return true;

    // The sound read in place outside the package.
    progression();
    const QString son = lireInfo(db, 23);
    if (son.isEmpty()) return true;
    const fs::path source = resoudre(son, ouvert);
    if (fichierUtilisateur(source)) {
        const fs::path cible = copie / "SONS" / "projetSon.aif";
        if (aiffDuProjet(source)) {
            copierFichier(source, cible);
        } else if (const fw::MediaResult r = convertir(source, cible); !r) {
            // The copy keeps reading the sound where it lies rather than lose it.
            erreurs::journal(QStringLiteral("App.enregistrerSous"), r.code, r.text);
            etat().messageAlert(erreurs::message(tradErreurs::TconversionImpossible(), texte(source), erreurs::raisonMedia(r)),
                               QString(), 1);
            return true;
        }
    }
    return ecrireInfo(db, 23, QString());
}

}  // namespace

bool copierPaquet(const fw::FolderItem& destination)
{
    AppState& a = etat();
    if (!a.CheminProjet.IsValid() || !destination.IsValid()) return false;
    const fs::path ouvert = a.CheminProjet.path();
    const fs::path copie = destination.path();
    if (existe(copie)) return false;
    std::error_code ec;
    if (!fs::create_directory(copie, ec) || ec) return false;

    fs::create_directory(copie / "Contents", ec);
    {
        std::ofstream pkg(copie / "Contents" / "PkgInfo", std::ios::binary | std::ios::trunc);
        pkg.write("????????", 8);
    }
    const auto& v = vueCommandes();
    if (v.attenteOuvrir) v.attenteOuvrir();
    progression();
    for (const char* d : {"SONS", "IMAGES", "TEMP", "VIDEO", "Quicklook", "MEDIAS"}) fs::create_directory(copie / d, ec);
    progression();
    MAJQuicklook(fw::FolderItem(copie / "Quicklook"));
    progression();

    // What is pending in the open project goes into its base before the file is copied.
    if (a.dbProjet && a.dbProjet->IsConnected() && a.dbProjet->InTransaction()) a.dbProjet->Commit();

    NomsDuPaquet noms(copie);
    for (const fs::path& e : entrees(ouvert)) {
        progression();
        // The lock is this run's hold on the open package, not part of the copy.
        if (e.filename() == kFichierVerrou) continue;
        if (fs::is_regular_file(fs::symlink_status(e, ec)) && copierFichier(e, copie / e.filename()))
            noms.noter(e, e.filename());
    }
    for (const char* d : {"SONS", "IMAGES", "VIDEO", "MEDIAS"}) copierContenu(ouvert / d, copie / d);

    fw::Database db(copie / "base");
    bool ecrit = true;
    if (db.Connect()) {
        // The copy's rows rewritten as one whole: a rule of its base that refuses or drops one of them leaves
        // none, and is told (the copy would name the open package's files).
        // A stopped import's notice stays with the project whose undo copy it names, not with the copy.
        const QString avis = QStringLiteral("id=") + QString::number(importArrete::kLigne);
        const std::int64_t avisLignes = db.RowCount(QStringLiteral("info"), avis);
        ecrit = avisLignes >= 0 && db.SQLExecute(QStringLiteral("delete from info where ") + avis) &&
                db.RowsWritten(QStringLiteral("info"), avisLignes) && sonEtFilm(db, ouvert, copie);
        progression();
        ecrit = ecrit && fichiersDesMarqueurs(db, ouvert, noms) && db.Commit();
        if (!ecrit) {
            const erreurs::EchecBase e = erreurs::echecDe(db);
            db.Rollback();
            if (v.attenteFermer) v.attenteFermer();
            erreurs::signalerEchecEcriture(e, QStringLiteral("App.enregistrerSous"));
        }
        db.Close();
    }
    if (ecrit && v.attenteFermer) v.attenteFermer();
    return ecrit;
}

bool enregistrerSous()
{
    AppState& a = etat();
    if (!a.CheminProjet.IsValid()) return false;
    fw::MsgBox(tradMenuWinGen::TenrSousMessage(), 64);

    fw::SaveAsDialog dlg;
    dlg.InitialDirectory = a.CheminProjet.Parent().path();
    dlg.PromptText = tradGeneral::Tcopie1();
    dlg.SuggestedFileName = QStringLiteral("Copie de ") + a.CheminProjet.Name();
    dlg.Title = tradGeneral::Tcopie2();
    const std::optional<fw::FolderItem> choix = dlg.ShowModal();
    if (!choix) return false;
    if (choix->Exists() || existe(choix->path())) {
        // Writing into what is there would mix two packages.
        a.messageAlert("Le dossier " + choix->Name() + " existe déjà.", QStringLiteral("(App.enregistrerSous)"), 0);
        return false;
    }
    return copierPaquet(*choix);
}

}  // namespace projet
