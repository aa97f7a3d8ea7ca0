#include "startwindow/ouverture/Bibliotheque.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "stores/LibraryStore.h"
#include "startwindow/ouverture/Images.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace projet {

namespace {

constexpr int kColonnesAnnotation = 46;

// The value keeps its stored kind in the global row.
void copierValeur(fw::DatabaseRecord& rec, const QString& nom, const fw::Variant& v)
{
    switch (v.Type()) {
    case fw::Variant::TypeNil: rec.NullColumn(nom); break;
    case fw::Variant::TypeInteger:
    case fw::Variant::TypeInt64:
    case fw::Variant::TypeBoolean: rec.IntegerColumn(nom) = v; break;
    case fw::Variant::TypeDouble: rec.DoubleColumn(nom) = v; break;
    default: rec.Column(nom) = v; break;
    }
}

// Takes the next id from biblio pref row 1 and writes it back (not committed).
std::optional<int> nouvelId(fw::Database& biblio)
{
    auto rs = biblio.SQLSelect(QStringLiteral("select valeur from pref where id = 1"));
    if (!rs || rs->EOF_()) return std::nullopt;
    const int id = rs->IdxField(1).IntegerValue() + 1;
    if (!biblio.SQLExecute(QStringLiteral("update pref set valeur=") + fw::Str(id) + QStringLiteral(" where id=1")) ||
        !biblio.RowsWritten(QStringLiteral("pref")))
        return std::nullopt;
    return id;
}

// Rows of `fichiers` for the project number; nullopt when the select fails.
std::optional<int> lignesFichiers(fw::Database& biblio, const QString& numero)
{
    auto rs = biblio.Prepare(QStringLiteral("select id from fichiers where numero=?"))->SQLSelect(numero);
    if (!rs) return std::nullopt;
    return rs->RecordCount();
}

bool enregistrerProjet(fw::Database& biblio, const QString& numero)
{
    fw::DatabaseRecord rec;
    rec.IntegerColumn(QStringLiteral("id")) = 1;
    rec.Column(QStringLiteral("numero")) = numero;
    return biblio.InsertRecord(QStringLiteral("fichiers"), rec);
}

// The category of an entry by its name: found, or created with a new id. nullopt on a failed statement.
std::optional<int> categorieGlobale(fw::Database& biblio, const QString& nom)
{
    auto rs = biblio.Prepare(QStringLiteral("select id from categorie where nom=?"))->SQLSelect(nom);
    if (!rs) return std::nullopt;
    if (!rs->EOF_()) return rs->IdxField(1).IntegerValue();
    const std::optional<int> id = nouvelId(biblio);
    if (!id) return std::nullopt;
    fw::DatabaseRecord rec;
    rec.IntegerColumn(QStringLiteral("id")) = *id;
    rec.Column(QStringLiteral("nom")) = nom;
    if (!biblio.InsertRecord(QStringLiteral("categorie"), rec)) return std::nullopt;
    return id;
}

// A picture entry's file goes to img-biblio once and into the library pictures of the run.
void copierImage(int image)
{
    AppState& a = etat();
    const QString nom = QStringLiteral("IMAGES/") + fw::Str(image) + QStringLiteral(".pct");
    const fw::FolderItem fichier = fw::itemInside(a.CheminProjet, nom);
    const std::filesystem::path source = fichier.path();
    std::error_code ec;
    if (!fichier.RegularFile()) {
        a.messageAlert(erreurs::message(tradErreurs::TmodifieDehors(), erreurs::cheminDans(a.CheminProjet, nom),
                                        erreurs::raisonFichier(fichier)),
                       QString(), 1);
        return;
    }
    const QString cle = LibraryStore::cleImage(a.numFichier, image);
    const fw::FolderItem dossier = LibraryStore::dossierImages(a.dossierDonnees);
    const std::filesystem::path cible =
        dossier.path().empty() ? std::filesystem::path()
                               : fw::resolveInside(dossier.path(), cle + QStringLiteral(".pct"));
    if (cible.empty()) return;
    if (!std::filesystem::exists(cible, ec)) {
        std::filesystem::create_directories(dossier.path(), ec);
        // Whole or not at all: a stop in the middle leaves no picture cut short under the entry's name.
        LibraryStore::copierImage(source, cible);
    }
    // Named by its file, read when drawn: a merge of hundreds of pages holds none of them.
    if (!LibraryStore::indexImage(a, cle) && fw::Picture::DecodableSize(QString::fromStdString(cible.string())).isValid())
        LibraryStore::ajouterImage(a, cle, cible);
}

}  // namespace

bool ajouterEntreeGlobale(const QString& table, int idSource, int categorie, std::vector<int>* images,
                          const std::function<bool()>& avantCommit, int entreeProjet)
{
    const bool enregistrer = images == nullptr;
    AppState& a = etat();
    if (!a.dbProjet || !a.dbLibrary) return false;
    fw::Database& biblio = *a.dbLibrary;
    auto rs = a.dbProjet->SQLSelect(QStringLiteral("select * from ") + table + QStringLiteral(" where id=") +
                                    fw::Str(idSource));
    if (!rs || rs->EOF_()) return false;
    // The counter goes with the entry (a refused entry takes no number); what was pending before is its own.
    if (enregistrer && biblio.InTransaction() && !biblio.Commit()) return false;
    const std::optional<int> id = nouvelId(biblio);
    if (!id) return false;

    const bool avecNote = fw::textEquals(a.preferences[16], QStringLiteral("true"));
    fw::DatabaseRecord rec;
    const int n = std::min(kColonnesAnnotation, rs->FieldCount());
    for (int c = 1; c <= n; ++c) {
        const QString nom = rs->IdxField(c).Name();
        if (fw::textEquals(nom, QStringLiteral("id"))) rec.IntegerColumn(nom) = *id;
        else if (fw::textEquals(nom, QStringLiteral("note")) && !avecNote) rec.Column(nom) = QString();
        // A template is attached to no musical function.
        else if (fw::textEquals(nom, QStringLiteral("fonction"))) rec.IntegerColumn(nom) = 0;
        else copierValeur(rec, nom, rs->IdxField(c).Value());
    }
    rec.IntegerColumn(QStringLiteral("categorie")) = categorie;
    rec.Column(QStringLiteral("numFichier")) = a.numFichier;
    if (!biblio.InsertRecord(QStringLiteral("library"), rec)) return false;

    // The picture's file is copied once the entry is kept: a refused entry leaves none behind.
    const int image = fw::textEquals(rs->Field(QStringLiteral("type")).StringValue(), QStringLiteral("image"))
                          ? rs->Field(QStringLiteral("image")).IntegerValue()
                          : 0;
    rs.reset();
    if (!enregistrer) {
        if (image > 0) images->push_back(image);
        return true;
    }
    const std::optional<int> deja = lignesFichiers(biblio, a.numFichier);
    const bool enregistre = deja && *deja == 0;
    if (enregistre && !enregistrerProjet(biblio, a.numFichier)) return false;
    // With the caller's write, both libraries are one change: the note of it goes with the global entry, the
    // picture file follows, then the caller's commit; a stop between them leaves the note for the next start.
    int note = 0;
    if (avantCommit) {
        LibraryStore::Attente attente;
        attente.genre = LibraryStore::kEntree;
        attente.paquet = a.CheminProjet.AbsolutePath();
        attente.numFichier = a.numFichier;
        attente.entree = entreeProjet;
        attente.globale = *id;
        attente.image = image;
        if ((note = LibraryStore::noterAttente(biblio, attente)) <= 0) return false;
    }
    if (!biblio.Commit()) return false;
    if (image > 0) copierImage(image);
    if (avantCommit && !avantCommit()) {
        // The caller's commit refused: the global entry taken back with its counter and the project's number
        // recorded with it, and its file when no other entry shows it.
        auto oter = biblio.Prepare(QStringLiteral("delete from fichiers where numero=?"));
        if (biblio.SQLExecute(QStringLiteral("delete from library where id=") + fw::Str(*id)) &&
            biblio.SQLExecute(QStringLiteral("update pref set valeur=") + fw::Str(*id - 1) +
                              QStringLiteral(" where id=1 and valeur=") + fw::Str(*id)) &&
            (!enregistre || (oter && oter->SQLExecute(a.numFichier))) && biblio.Commit()) {
            if (image > 0 && !LibraryStore::imageUtilisee(biblio, a.numFichier, image)) {
                std::error_code ec;
                const std::filesystem::path f = LibraryStore::fichierImage(a.dossierDonnees, a.numFichier, image);
                if (!f.empty()) std::filesystem::remove(f, ec);
            }
            LibraryStore::finirAttente(biblio, note);
        } else {
            biblio.Rollback();
        }
        return false;
    }
    LibraryStore::finirAttente(biblio, note);
    return true;
}

bool fusionnerBibliotheque()
{
    AppState& a = etat();
    if (!fw::textEquals(a.preferences[5], QStringLiteral("true"))) return false;
    if (!a.dbProjet || !a.dbLibrary) return false;
    fw::Database& biblio = *a.dbLibrary;

    const std::optional<int> deja = lignesFichiers(biblio, a.numFichier);
    if (!deja) return false;
    if (*deja > 0) return true;
    auto rs = a.dbProjet->SQLSelect(QStringLiteral("select * from library"));
    if (!rs) return false;

    // The merge is one transaction of its own: what was pending before is made durable first, and a failed
    // entry drops the whole merge so that the next opening starts it again from nothing.
    biblio.Commit();
    std::vector<int> images;
    const auto echec = [&biblio] {
        biblio.Rollback();
        return false;
    };
    if (rs->RecordCount() > 0) progressionOuverture(rs->RecordCount(), -1);
    for (int i = 1; i <= rs->RecordCount() && !rs->EOF_(); ++i) {
        progressionOuverture(-1, i);
        const int idEntree = rs->IdxField(1).IntegerValue();
        const QString nom = rs->IdxField(47).StringValue();
        // An entry without a category name (never written so, but possible in an edited file) has none.
        std::optional<int> categorie = 0;
        if (nom != QStringLiteral("0") && !nom.isEmpty()) categorie = categorieGlobale(biblio, nom);
        if (!categorie || !ajouterEntreeGlobale(QStringLiteral("library"), idEntree, *categorie, &images)) return echec();
        rs->MoveNext();
        fw::loopYield();
    }
    if (!enregistrerProjet(biblio, a.numFichier)) return echec();
    // The picture files follow the commit: the note that they are due goes with it, for the next start to
    // copy those a stop left out.
    int note = 0;
    if (!images.empty()) {
        LibraryStore::Attente attente;
        attente.genre = LibraryStore::kFusion;
        attente.paquet = a.CheminProjet.AbsolutePath();
        attente.numFichier = a.numFichier;
        if ((note = LibraryStore::noterAttente(biblio, attente)) <= 0) return echec();
    }
    if (!biblio.Commit()) return false;
    for (int image : images) copierImage(image);
    LibraryStore::finirAttente(biblio, note);
    return true;
}

}  // namespace projet
