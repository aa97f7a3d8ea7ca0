#include "library/CategoriesBiblio.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/LibraryStore.h"
#include "library/VueBiblio.h"
#include "library/WinBiblio.h"
#include "library/WinCateBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace biblio {

namespace {

fw::Database* globale() { return etatExiste() ? etat().dbLibrary.get() : nullptr; }
fw::Database* projet() { return etatExiste() ? etat().dbProjet.get() : nullptr; }

QString nomCategorie(fw::Database& db, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select nom from categorie where id=") + fw::Str(id));
    return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
}

bool existe(fw::Database& db, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select id from categorie where id=") + fw::Str(id));
    return rs && !rs->EOF_();
}

// The project library rows of category name `nom`: what a write of all of them means to change; -1 when they
// cannot be counted.
std::int64_t lignesProjet(fw::Database& p, const QString& nom)
{
    auto st = p.Prepare(QStringLiteral("select count(*) from library where categorie=?"));
    auto rs = st ? st->SQLSelect(nom) : nullptr;
    return rs && !rs->EOF_() ? rs->IdxField(1).Int64Value() : -1;
}

// The project library rows of one category name get another (bound both ways), or go with `nouveau` null;
// left uncommitted. False when the base refused or dropped any. A project without that table has none.
bool ecrireLignesProjet(const QString& ancien, const std::optional<QString>& nouveau)
{
    fw::Database* p = projet();
    if (!p) return true;
    if (p->InTransaction()) p->Commit();
    const std::int64_t n = lignesProjet(*p, ancien);
    if (n < 0) return true;
    auto st = nouveau ? p->Prepare(QStringLiteral("update library set categorie=? where categorie=?"))
                      : p->Prepare(QStringLiteral("delete from library where categorie=?"));
    const bool ok = st && (nouveau ? st->SQLExecute(*nouveau, ancien) : st->SQLExecute(ancien));
    return ok && p->RowsWritten(QStringLiteral("library"), n);
}

// Both libraries' writes kept, or both rolled back with the one refused told at `lieu`. With the project open,
// the global commit carries the note of the change (`attente`, its id in `note`, for the caller to end once its
// files are done): a stop, or a project commit refused, after it is put in step by the next start.
bool garder(fw::Database& db, bool projetEcrit, const char* lieu, const LibraryStore::Attente& attente, int* note)
{
    fw::Database* p = projet();
    *note = 0;
    // The refusal is the project's when its write failed, else the one whose commit failed.
    fw::Database* refusant = !projetEcrit ? p : nullptr;
    if (!refusant && p && (*note = LibraryStore::noterAttente(db, attente)) <= 0) refusant = &db;
    if (!refusant) refusant = !db.Commit() ? &db : p && !p->Commit() ? p : nullptr;
    if (!refusant) return true;
    const erreurs::EchecBase e = erreurs::echecDe(*refusant);
    db.Rollback();
    if (p) p->Rollback();
    erreurs::signalerEchecEcriture(e, QString::fromLatin1(lieu));
    return false;
}

// The note of a category's change in the open project's library: its entries of name `ancien` take `nouveau`.
LibraryStore::Attente attente(const QString& ancien, const QString& nouveau)
{
    LibraryStore::Attente a;
    a.genre = LibraryStore::kCategorie;
    a.paquet = etat().CheminProjet.AbsolutePath();
    a.numFichier = etat().numFichier;
    a.ancien = ancien;
    a.nouveau = nouveau;
    return a;
}

// The picture file of a picture entry, kept while another picture entry of its project shows it.
void effacerImageSiSeule(fw::Database& db, int image, const QString& numFichier, bool signaler, const char* lieu)
{
    auto st = db.Prepare(QStringLiteral("select id from library where type='image' and image=") + fw::Str(image) +
                         QStringLiteral(" and numFichier=?"));
    auto rs = st ? st->SQLSelect(numFichier) : nullptr;
    if (!rs || rs->RecordCount() > 0) return;
    const fw::FolderItem dossier = LibraryStore::dossierImages(etat().dossierDonnees);
    const std::filesystem::path fichier =
        dossier.Exists() ? fw::resolveInside(dossier.path(), LibraryStore::cleImage(numFichier, image) + QStringLiteral(".pct"))
                         : std::filesystem::path();
    std::error_code ec;
    if (!fichier.empty() && std::filesystem::is_regular_file(fichier, ec)) {
        std::filesystem::remove(fichier, ec);
        return;
    }
    if (signaler)
        etat().messageAlert(tradErreurs::TimageASupprimerIntrouvable(),
                           QString::fromLatin1(lieu) + (fichier.empty() ? QStringLiteral(":2)") : QStringLiteral(":1)")),
                           0);
}

// One entry's row deleted and committed first; its file afterwards, when it was the last picture entry using it.
void effacerEntree(fw::Database& db, int id, bool signaler, const char* lieu)
{
    auto rs = db.SQLSelect(QStringLiteral("select type,image,numFichier from library where id=") + fw::Str(id));
    if (!rs || rs->EOF_()) return;
    const bool image = fw::textEquals(rs->IdxField(1).StringValue(), QStringLiteral("image"));
    const int numero = rs->IdxField(2).IntegerValue();
    const QString numFichier = rs->IdxField(3).StringValue();
    rs.reset();
    if (!db.SQLExecute(QStringLiteral("delete from library where id=") + fw::Str(id)) ||
        !db.RowsWritten(QStringLiteral("library")) || !db.Commit()) {
        erreurs::ecritureRefusee(db, lieu);
        return;
    }
    if (image) effacerImageSiSeule(db, numero, numFichier, signaler, lieu);
}

void selectionnerAucune()
{
    if (WinGen* w = gen::fenetre()) w->categorieSelect = 0;
}

}  // namespace

bool nomLibre(const QString& nom, int sauf)
{
    fw::Database* db = globale();
    if (!db || nom.trimmed().isEmpty()) return false;
    auto st = db->Prepare(QStringLiteral("select id from categorie where nom=? and id<>") + fw::Str(sauf));
    auto rs = st ? st->SQLSelect(nom) : nullptr;
    return rs && rs->EOF_();
}

int ajouterCategorie(const QString& nom)
{
    fw::Database* db = globale();
    if (!db || !nomLibre(nom)) return 0;
    auto rs = db->SQLSelect(QStringLiteral("select valeur from pref where id = 1"));
    if (!rs || rs->EOF_()) return 0;
    const int id = rs->IdxField(1).IntegerValue() + 1;
    rs.reset();
    if (db->InTransaction()) db->Commit();
    // The counter and the row together: a rule that refuses or drops either leaves neither.
    auto st = db->Prepare(QStringLiteral("insert into categorie (id,nom) values (") + fw::Str(id) + QStringLiteral(",?)"));
    if (!db->SQLExecute(QStringLiteral("update pref set valeur=") + fw::Str(id) + QStringLiteral(" where id=1")) ||
        !db->RowsWritten(QStringLiteral("pref")) || !st || !st->SQLExecute(nom) || !db->Commit()) {
        erreurs::ecritureRefusee(*db, "(WinCateBiblio.PushButton1.Action");
        return 0;
    }
    return id;
}

bool renommerCategorie(int id, const QString& nom)
{
    fw::Database* db = globale();
    if (!db || id <= 0 || !existe(*db, id) || !nomLibre(nom, id)) return false;
    const QString ancien = nomCategorie(*db, id);
    if (db->InTransaction()) db->Commit();
    auto st = db->Prepare(QStringLiteral("update categorie set nom=? where id=") + fw::Str(id));
    if (!st || !st->SQLExecute(nom) || !db->RowsWritten(QStringLiteral("categorie"))) {
        erreurs::ecritureRefusee(*db, "(WinCateBiblio.PushButton1.Action");
        return false;
    }
    int note = 0;
    if (!garder(*db, ecrireLignesProjet(ancien, nom), "(WinCateBiblio.PushButton1.Action", attente(ancien, nom), &note)) {
        // The project's commit refused after the global one: the global name goes back, as the message says.
        auto reste = note > 0 ? db->SQLSelect(QStringLiteral("select id from attente where id=") + fw::Str(note)) : nullptr;
        const bool commise = reste && !reste->EOF_();
        reste.reset();
        if (commise) {
            auto st = db->Prepare(QStringLiteral("update categorie set nom=? where id=") + fw::Str(id));
            if (st && st->SQLExecute(ancien) && db->Commit()) LibraryStore::finirAttente(*db, note);
            else db->Rollback();
        }
        return false;
    }
    LibraryStore::finirAttente(*db, note);
    return true;
}

void supprimerCategorie(int id, bool effacer, int cible)
{
    fw::Database* db = globale();
    if (!db || id <= 0 || !existe(*db, id)) {
        selectionnerAucune();
        return;
    }
    const char* lieu = "(WinCateBiblio.PushButton3.Action";
    const QString nom = nomCategorie(*db, id);
    if (cible != 0 && !existe(*db, cible)) cible = 0;
    // The pictures of the entries deleted, whose files go once the rows are gone.
    struct Image {
        int numero;
        QString numFichier;
    };
    std::vector<Image> images;
    if (effacer)
        for (auto rs = db->SQLSelect(QStringLiteral("select image,numFichier from library where type='image' collate nocase and "
                                                    "categorie=") +
                                     fw::Str(id));
             rs && !rs->EOF_(); rs->MoveNext())
            images.push_back({rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue()});
    if (db->InTransaction()) db->Commit();
    // The entries moved or deleted and the category deleted as one, in both libraries, or nothing.
    const QString ses = QStringLiteral("categorie=") + fw::Str(id);
    const std::int64_t entrees = db->RowCount(QStringLiteral("library"), ses);
    const bool ecrit =
        entrees >= 0 &&
        db->SQLExecute(effacer ? QStringLiteral("delete from library where ") + ses
                               : QStringLiteral("update library set categorie=") + fw::Str(cible) +
                                     QStringLiteral(" where ") + ses) &&
        db->RowsWritten(QStringLiteral("library"), entrees) &&
        db->SQLExecute(QStringLiteral("delete from categorie where id=") + fw::Str(id)) &&
        db->RowsWritten(QStringLiteral("categorie"));
    if (!ecrit) {
        erreurs::ecritureRefusee(*db, lieu);
        return;
    }
    // The project library marks "no category" with the text "0".
    const std::optional<QString> nouveau =
        effacer ? std::nullopt : std::optional<QString>(cible == 0 ? QStringLiteral("0") : nomCategorie(*db, cible));
    LibraryStore::Attente note = attente(nom, nouveau.value_or(QString()));
    note.efface = !nouveau;
    for (const Image& i : images) note.cles << LibraryStore::cleImage(i.numFichier, i.numero);
    int numeroNote = 0;
    if (!garder(*db, ecrireLignesProjet(nom, nouveau), lieu, note, &numeroNote)) return;
    for (const Image& i : images) effacerImageSiSeule(*db, i.numero, i.numFichier, false, lieu);
    LibraryStore::finirAttente(*db, numeroNote);
    selectionnerAucune();
}

void retirerCategorie()
{
    WinGen* w = gen::fenetre();
    fw::Database* db = globale();
    if (!w || !db || w->categorieSelect == 0) return;
    const int c = w->categorieSelect;
    auto rs = db->SQLSelect(QStringLiteral("select id from library where categorie = ") + fw::Str(c));
    if (rs && !rs->EOF_() && existe(*db, c)) {
        WinCateBiblio::ouvrirSuppression(c);
        return;
    }
    if (db->InTransaction()) db->Commit();
    if (!db->SQLExecute(QStringLiteral("delete from categorie where id=") + fw::Str(c)) ||
        !db->RowsWritten(QStringLiteral("categorie")) || !db->Commit()) {
        erreurs::ecritureRefusee(*db, "(WinBiblio.AddRemoveButtons2.Remove");
        return;
    }
    selectionnerAucune();
    repeindreVues();
}

void supprimerEntree(int id, bool signaler)
{
    fw::Database* db = globale();
    if (!db || id <= 0) return;
    effacerEntree(*db, id, signaler, signaler ? "(WinGen.Canvas1.DropObject" : "(WinBiblio.Canvas2.DropObject");
    if (WinGen* w = gen::fenetre()) w->categorieDrag = -1;
}

}  // namespace biblio
