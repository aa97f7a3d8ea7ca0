#include "library/CategoriesBiblio.h"

#include "stores/AppState.h"
#include "stores/LibraryStore.h"
#include "library/VueBiblio.h"
#include "library/WinBiblio.h"
#include "library/WinCateBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"

#include <filesystem>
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

// The project library rows of one category name get another (bound both ways).
void renommerLignesProjet(const QString& ancien, const QString& nouveau)
{
    fw::Database* p = projet();
    if (!p) return;
    if (auto st = p->Prepare(QStringLiteral("update library set categorie=? where categorie=?")))
        st->SQLExecute(nouveau, ancien);
    p->Commit();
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
        etat().messageAlert(QStringLiteral("L'image a supprimer est introuvable"),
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
    if (!db.SQLExecute(QStringLiteral("delete from library where id=") + fw::Str(id)) || !db.Commit()) return;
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
    if (!db->SQLExecute(QStringLiteral("update pref set valeur=") + fw::Str(id) + QStringLiteral(" where id=1")) ||
        !db->Commit())
        return 0;
    auto st = db->Prepare(QStringLiteral("insert into categorie (id,nom) values (") + fw::Str(id) + QStringLiteral(",?)"));
    if (!st || !st->SQLExecute(nom) || !db->Commit()) return 0;
    return id;
}

bool renommerCategorie(int id, const QString& nom)
{
    fw::Database* db = globale();
    if (!db || id <= 0 || !existe(*db, id) || !nomLibre(nom, id)) return false;
    const QString ancien = nomCategorie(*db, id);
    auto st = db->Prepare(QStringLiteral("update categorie set nom=? where id=") + fw::Str(id));
    if (!st || !st->SQLExecute(nom) || !db->Commit()) return false;
    renommerLignesProjet(ancien, nom);
    return true;
}

void supprimerCategorie(int id, bool effacer, int cible)
{
    fw::Database* db = globale();
    if (!db || id <= 0 || !existe(*db, id)) {
        selectionnerAucune();
        return;
    }
    const QString nom = nomCategorie(*db, id);
    if (!effacer) {
        if (cible != 0 && !existe(*db, cible)) cible = 0;
        db->SQLExecute(QStringLiteral("update library set categorie=") + fw::Str(cible) +
                       QStringLiteral(" where categorie=") + fw::Str(id));
        db->Commit();
        // The project library marks "no category" with the text "0".
        renommerLignesProjet(nom, cible == 0 ? QStringLiteral("0") : nomCategorie(*db, cible));
    } else {
        std::vector<int> ids;
        for (auto rs = db->SQLSelect(QStringLiteral("select id from library where categorie=") + fw::Str(id));
             rs && !rs->EOF_(); rs->MoveNext())
            ids.push_back(rs->IdxField(1).IntegerValue());
        for (int e : ids) effacerEntree(*db, e, false, "(WinCateBiblio.PushButton3.Action");
        if (fw::Database* p = projet()) {
            if (auto st = p->Prepare(QStringLiteral("delete from library where categorie=?")))
                st->SQLExecute(nom);
            p->Commit();
        }
    }
    db->SQLExecute(QStringLiteral("delete from categorie where id=") + fw::Str(id));
    db->Commit();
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
    db->SQLExecute(QStringLiteral("delete from categorie where id=") + fw::Str(c));
    db->Commit();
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
