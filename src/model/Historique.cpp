#include "model/Historique.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "model/ImagesProjet.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"

#include "framework/core/Heap.h"
#include "framework/db/Database.h"
#include "framework/io/CopyFile.h"
#include "framework/threads/WorkerPool.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace projet {

VueCommandes& vueCommandes()
{
    static VueCommandes vue;
    return vue;
}

void reinitialiserVueCommandes() { vueCommandes() = VueCommandes{}; }

}  // namespace projet

namespace historique {

namespace {

// Names beside base while a restore runs: the checked copy of the snapshot, and the old file kept until the
// restored one has connected.
constexpr const char* kRestauree = "base.restauree";
constexpr const char* kPrecedente = "base.precedente";

bool dossierReel(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}

bool fichierReel(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(p, ec));
}

void effacer(const fs::path& p)
{
    std::error_code ec;
    fs::remove(p, ec);
}

bool existe(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Whatever sits at `p` removed to make room for a new file (a link goes itself). Empty when the name is free,
// else why not, for the user: the folder refuses it (read-only, not ours) or the disk failed, as the system
// says; a folder that holds something keeps the name.
QString liberer(const fs::path& p)
{
    std::error_code ec;
    fs::remove(p, ec);
    if (!existe(p)) return {};
    if (!ec || ec == std::errc::directory_not_empty || ec == std::errc::file_exists) return tradErreurs::TnomPris();
    return erreurs::raisonEcriture(ec.value());
}

// A regular file copied to a fresh name: whatever sat at the destination is removed first (a link there is
// never written through), and a copy shorter than its source counts as failed and is removed.
// `raison`, when given, receives why a copy failed, for the user.
bool copierFichier(const fs::path& de, const fs::path& vers, QString* raison = nullptr)
{
    const auto echec = [&](const QString& pourquoi) {
        effacer(vers);
        if (raison) *raison = pourquoi;
        return false;
    };
    if (!fichierReel(de)) return echec(tradErreurs::Tintrouvable());
    if (const QString occupe = liberer(vers); !occupe.isEmpty()) {
        if (raison) *raison = occupe;
        return false;
    }
    // The copy's own error number: a full disk is said as such.
    if (const int e = fw::copyNewFile(de, vers)) return echec(erreurs::raisonEcriture(e));
    std::error_code e1, e2;
    if (fs::file_size(de, e1) != fs::file_size(vers, e2) || e1 || e2) return echec(tradErreurs::TdisquePlein());
    return true;
}

// The header every SQLite database file starts with.
bool enteteBase(const fs::path& p)
{
    static constexpr char kEntete[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                          'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(p, std::ios::binary);
    std::array<char, 16> lu{};
    if (!in.read(lu.data(), lu.size())) return false;
    return std::memcmp(lu.data(), kEntete, sizeof kEntete) == 0;
}

fs::path paquet() { return etat().CheminProjet.path(); }

// The package's TEMP by the rule of every package folder (never through a link out of the package); its users
// also refuse a TEMP that is a link at all.
fs::path dossierTemp() { return fw::itemInside(etat().CheminProjet, QStringLiteral("TEMP")).path(); }

int diapoCourante()
{
    const auto& v = projet::vueCommandes();
    return v.diapo ? v.diapo() : 0;
}

// Step 14 of undo and redo: the slide in force at the play position, with its shown sets.
void recalculerDiapo()
{
    const auto& v = projet::vueCommandes();
    if (v.calculDiapo) v.calculDiapo(dict::soundPlayerPosition(-1));
}

bool reconnecter(fw::Database& db, const fs::path& base)
{
    db.DatabaseFile = base;
    if (!db.Connect()) return false;
    // A file that opens but whose tables do not read is no project database.
    return db.SQLSelect(QStringLiteral("select id from info limit 1")) != nullptr;
}

// Library writes take no undo step: the restored copy gets the project library and its id counter (info row
// 72) as base holds them now, so an undo or a redo across an entry stored, imported or pasted from keeps them.
// `code` receives the database's error code when it fails.
bool garderBibliotheque(const fs::path& restauree, const fs::path& base, int& code)
{
    fw::Database copie(restauree);
    if (!copie.Connect()) {
        code = copie.ErrorCode();
        return false;
    }
    auto attache = copie.Prepare(QStringLiteral("attach database ? as actuelle"));
    if (!attache || !attache->SQLExecute(QString::fromStdString(base.string()))) {
        code = attache ? attache->ErrorCode() : copie.ErrorCode();
        erreurs::journal(QStringLiteral("historique.garderBibliotheque"), code,
                         attache ? attache->ErrorMessage() : copie.ErrorMessage());
        return false;
    }
    attache.reset();
    // Left byte for byte as it was when the snapshot holds them already.
    auto pareil = copie.SQLSelect(QStringLiteral(
        "select (select count(*) from main.library) = (select count(*) from actuelle.library) "
        "and not exists (select * from main.library except select * from actuelle.library) "
        "and not exists (select * from actuelle.library except select * from main.library) "
        "and (select valeur from main.info where id=72) is (select valeur from actuelle.info where id=72)"));
    if (pareil && !pareil->EOF_() && pareil->IdxField(1).IntegerValue() == 1) {
        pareil.reset();
        copie.SQLExecute(QStringLiteral("detach database actuelle"));
        copie.Close();
        return true;
    }
    pareil.reset();
    const bool ok = copie.SQLExecute(QStringLiteral(
                        "delete from main.library; insert into main.library select * from actuelle.library; "
                        "delete from main.info where id=72; insert into main.info select * from actuelle.info where id=72")) &&
                    copie.Commit();
    if (!ok) {
        code = copie.ErrorCode();
        erreurs::journal(QStringLiteral("historique.garderBibliotheque"), code, copie.ErrorMessage());
        copie.Rollback();
    }
    copie.SQLExecute(QStringLiteral("detach database actuelle"));
    copie.Close();
    return ok;
}

// Copies the file `instantane` back over base. Each step that fails undoes the ones before it, so the project
// keeps the base it had, connected, and `echec` (when given) says which file let it down and why: base for
// what could not be written beside it, the snapshot for one that is no base. `bibliotheque`: the library is
// carried over from base (undo and redo).
bool remettreFichier(const fs::path& instantane, bool bibliotheque, EchecRemise* echec = nullptr)
{
    AppState& a = etat();
    const fs::path dossier = paquet();
    const fs::path base = dossier / "base";
    const fs::path restauree = dossier / kRestauree;
    const fs::path precedente = dossier / kPrecedente;
    const auto noter = [&](const fs::path& fichier, const QString& raison) {
        if (echec) *echec = EchecRemise{fichier, raison};
    };
    if (bibliotheque && a.dbProjet->IsConnected() && a.dbProjet->InTransaction()) a.dbProjet->Commit();
    const auto abandon = [&](const fs::path& fichier, const QString& raison) {
        noter(fichier, raison);
        effacer(restauree);
        recalculerDiapo();
        return false;
    };
    QString raison;
    if (!copierFichier(instantane, restauree, &raison)) return abandon(base, raison);
    if (!enteteBase(restauree)) return abandon(instantane, tradErreurs::TbaseEndommagee());
    if (int code = 0; bibliotheque && !garderBibliotheque(restauree, base, code))
        return abandon(base, erreurs::raisonEcritureBase(code));

    fw::Database& db = *a.dbProjet;
    db.Close();
    // The old base stays reachable under a second name (a link when the file system allows it, else a copy),
    // so that base is never missing and can come back if the restored file does not connect.
    effacer(precedente);
    std::error_code ec;
    fs::create_hard_link(base, precedente, ec);
    if (ec && !copierFichier(base, precedente, &raison)) {
        noter(base, raison);
        effacer(restauree);
        reconnecter(db, base);
        recalculerDiapo();
        return false;
    }
    fs::rename(restauree, base, ec);  // atomic replacement within the package folder
    if (ec) {
        noter(base, erreurs::raisonEcriture(ec.value()));
        effacer(restauree);
        effacer(precedente);
        reconnecter(db, base);
        recalculerDiapo();
        return false;
    }
    if (!reconnecter(db, base)) {
        noter(instantane, tradErreurs::TbaseEndommagee());
        db.Close();
        fs::rename(precedente, base, ec);
        reconnecter(db, base);
        recalculerDiapo();
        return false;
    }
    effacer(precedente);
    // The pictures follow the restored rows: an import taken back lets its pages go, a redo reads them again.
    const int laissees = projet::accorderImagesAuxLignes();

    auto& v = projet::vueCommandes();
    if (v.effacerSelection) v.effacerSelection();
    if (v.pageInspecteur) v.pageInspecteur(13);  // the project's file information
    dict::suppressionDict();
    dict::chargementDict();
    const double t = dict::soundPlayerPosition(-1);
    const int diapo = diapoCourante();
    dict::listeAnno(t, diapo, -1);
    dict::listeFonctions(diapo);
    if (!a.sonnaAffichage) {
        if (v.rafraichirPlan) v.rafraichirPlan();
    } else if (v.rafraichirSonagramme) {
        v.rafraichirSonagramme();
    }
    if (v.rafraichirScenario) v.rafraichirScenario();
    recalculerDiapo();
    if (v.modeleRecharge) v.modeleRecharge();
    // Their pages, freed with the model's shapes just rebuilt, go back to the system, with the free tops of the
    // workers' heaps that decoded them.
    if (laissees > 0) fw::WorkerPool::instance().giveBackHeaps();
    return true;
}

// Copies snapshot k back over base.
bool remettre(int k, EchecRemise* echec)
{
    AppState& a = etat();
    if (!a.dbProjet || !a.CheminProjet.IsValid()) return false;
    const fs::path temp = dossierTemp();
    if (!dossierReel(temp)) return false;
    const fs::path instantane = temp / std::to_string(k);
    // Numbers above the maximum are left from an abandoned branch: never restored.
    if (k < 0 || k > a.historiqueMax || !fichierReel(instantane)) {
        recalculerDiapo();
        return false;
    }
    if (!remettreFichier(instantane, true, echec)) return false;
    a.historiquePosition = k;
    return true;
}

}  // namespace

std::optional<std::filesystem::path> copieDeSecours(const QString& nom, QString* raison)
{
    AppState& a = etat();
    if (!a.dbProjet || !a.CheminProjet.IsValid()) return std::nullopt;
    if (a.dbProjet->IsConnected() && a.dbProjet->InTransaction() && !a.dbProjet->Commit()) return std::nullopt;
    const fs::path temp = dossierTemp();
    std::error_code ec;
    if (!existe(temp)) fs::create_directory(temp, ec);
    if (!dossierReel(temp)) {
        if (raison) *raison = tradErreurs::TpasUnDossier();
        return std::nullopt;
    }
    const fs::path copie = temp / nom.toStdString();
    if (const QString occupe = liberer(copie); !occupe.isEmpty()) {
        if (raison) *raison = occupe;
        return std::nullopt;
    }
    if (!copierFichier(paquet() / "base", copie, raison)) {
        effacer(copie);
        return std::nullopt;
    }
    return copie;
}

std::filesystem::path dossierDesCopies() { return dossierTemp(); }

bool remettreCopie(const std::filesystem::path& copie)
{
    AppState& a = etat();
    if (!a.dbProjet || !a.CheminProjet.IsValid() || !fichierReel(copie)) return false;
    if (a.dbProjet->InTransaction()) a.dbProjet->Rollback();
    return remettreFichier(copie, false);
}

namespace {
bool ajouterInstantane(const fs::path& source);
}  // namespace

bool addHistorique()
{
    AppState& a = etat();
    // The snapshot must hold the change: what the caller left uncommitted goes in first.
    if (a.CheminProjet.IsValid() && a.dbProjet && a.dbProjet->IsConnected() && a.dbProjet->InTransaction())
        a.dbProjet->Commit();
    return ajouterInstantane(a.CheminProjet.IsValid() ? paquet() / "base" : fs::path());
}

bool addHistoriqueAnterieur(const std::filesystem::path& anterieur) { return ajouterInstantane(anterieur); }

bool reprendreHistorique()
{
    AppState& a = etat();
    if (a.historiquePosition > 0 && a.historiquePosition == a.historiqueMax) a.historiquePosition -= 1;
    return addHistorique();
}

namespace {

bool ajouterInstantane(const fs::path& source)
{
    AppState& a = etat();
    a.historiquePosition += 1;
    const int n = a.historiquePosition;
    a.historiqueMax = n;
    if (!a.CheminProjet.IsValid()) return false;

    const fs::path temp = dossierTemp();
    const fs::path instantane = temp / std::to_string(n);
    // The edit stands; the user is told that it cannot be undone (the menu then offers no undo that would do
    // nothing, see annulerPossible).
    const auto echec = [&](const QString& raison, const QString& details) {
        erreurs::journal(QStringLiteral("App.addHistorique"), n, details);
        // The first snapshot is the project as it was opened or made: no change of the user's is behind it.
        etat().messageAlert(erreurs::message(n == 0 ? tradErreurs::ThistoriqueNonCommence()
                                                    : tradErreurs::ThistoriqueImpossible(),
                                            QString::fromStdString(instantane.string()), raison),
                           QString(), 1);
        return false;
    };
    std::error_code ec;
    if (!existe(temp)) fs::create_directory(temp, ec);
    // A link or a file named TEMP: nothing is written through it.
    if (!dossierReel(temp)) return echec(tradErreurs::TpasUnDossier(), QString::fromStdString(temp.string()));

    if (const QString occupe = liberer(instantane); !occupe.isEmpty())
        return echec(occupe, QString::fromStdString(instantane.string()));
    const fs::path copie = temp / "base";
    QString raison;
    if (!copierFichier(source, copie, &raison)) return echec(raison, QString::fromStdString(copie.string()));
    fs::rename(copie, instantane, ec);
    if (ec) {
        effacer(copie);
        return echec(erreurs::raisonEcriture(ec.value()), QString::fromStdString(ec.message()));
    }
    return true;
}

}  // namespace

bool reporterCommande(const std::function<bool(fw::Database&)>& commande)
{
    AppState& a = etat();
    if (!a.CheminProjet.IsValid()) return true;
    const fs::path temp = dossierTemp();
    if (!dossierReel(temp)) return true;  // no history to keep it in
    bool ok = true;
    // The redo branch too: a redo across the command keeps it as well.
    for (int k = 0; k <= a.historiqueMax; ++k) {
        const fs::path instantane = temp / std::to_string(k);
        if (!fichierReel(instantane)) continue;
        const fs::path copie = temp / (std::to_string(k) + ".commande");
        QString raison;
        bool fait = copierFichier(instantane, copie, &raison);
        if (fait) {
            fw::Database db(copie);
            fait = db.Connect() && commande(db) && db.Commit();
            if (!fait) {
                raison = db.ErrorMessage();
                db.Rollback();
            }
            db.Close();
        }
        std::error_code ec;
        if (fait) {
            fs::rename(copie, instantane, ec);
            if (ec) raison = QString::fromStdString(ec.message());
        }
        if (!fait || ec) {
            effacer(copie);
            erreurs::journal(QStringLiteral("historique.reporterCommande"), k, raison);
            ok = false;
        }
    }
    return ok;
}

bool historiqueRetour(EchecRemise* echec) { return remettre(etat().historiquePosition - 1, echec); }

bool historiqueRetablir(EchecRemise* echec) { return remettre(etat().historiquePosition + 1, echec); }

void supprHistorique()
{
    AppState& a = etat();
    if (!a.CheminProjet.IsValid()) return;
    const fs::path dossier = paquet();
    effacer(dossier / kRestauree);
    effacer(dossier / kPrecedente);
    const fs::path temp = dossierTemp();
    // Only a real folder is emptied: a link named TEMP would lead the deletion out of the package.
    if (!dossierReel(temp)) return;
    std::error_code ec;
    std::vector<fs::path> entrees;
    for (fs::directory_iterator it(temp, ec), fin; !ec && it != fin; it.increment(ec)) entrees.push_back(it->path());
    for (const fs::path& e : entrees) fs::remove_all(e, ec);  // links inside are removed, never followed
}

void fermetureProjet()
{
    supprHistorique();
    etat().historiquePosition = 0;
}

namespace {

// The snapshot an undo or a redo would put back is there: otherwise it would do nothing.
bool instantanePresent(int k)
{
    if (!etat().CheminProjet.IsValid()) return false;
    return fichierReel(dossierTemp() / std::to_string(k));
}

}  // namespace

bool annulerPossible() { return etat().historiquePosition > 0 && instantanePresent(etat().historiquePosition - 1); }

bool retablirPossible()
{
    return etat().historiquePosition < etat().historiqueMax && instantanePresent(etat().historiquePosition + 1);
}

}  // namespace historique
