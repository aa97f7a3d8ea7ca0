/*
 * Prepares the sonogram part of an opening project: counts the tiles, builds the slides' notes,
 * reads the stored limit, then places the movie and the cursor at the start.
 * chargerPagesSonagramme() runs these in that order, and a failed step does not stop the next
 * ones.
 */
#include "startwindow/ouverture/Sonagramme.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "startwindow/ouverture/Images.h"
#include "model/shapes/AnnoBuilder.h"
#include "sonogram/CalculSonagramme.h"
#include "sonogram/PagesSonagramme.h"
#include "model/ProjectSchema.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/ReadTransaction.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"
#include "framework/threads/Thread.h"

namespace projet {

int chargerPagesSona()
{
    AppState& a = etat();
    sonagramme::retablirTuiles();
    const fw::FolderItem dossier = sonagramme::dossierTuiles();
    const bool lisible = dossier.IsValid() && dossier.Directory();
    progressionOuverture(lisible ? dossier.Count() : 0, -1);
    // Emptied before the early return, so a project without a sonogram does not keep the pages of
    // the one before.
    cachesSonagramme().imageSonagramme.clear();
    cachesSonagramme().sonaFond.clear();
    if (!a.SonnaDisponible || !lisible) return 0;
    // The tiles are only counted: each is read when a view needs it.
    int pages = 0;
    // Tiles are numbered from 1 without gaps: with 1, 2 and 4 present the count is 2. The folder's
    // count is only an upper bound, so other files in it do no harm.
    for (int n = 1; n <= dossier.Count(); ++n) {
        progressionOuverture(-1, n);
        const fw::FolderItem page = sonagramme::fichierTuile(dossier, n);
        if (page.path().empty() || !page.Exists()) break;
        pages = n;
        fw::loopYield();
    }
    cachesSonagramme().imageSonagramme.setNombre(pages);
    return pages;
}

bool chargerNotes()
{
    AppState& a = etat();
    if (!a.dbProjet) return false;
    // The rows the model's reading ahead read with the slides' tables, when they still hold; taken before this
    // reading's own transaction, which would count as pending.
    QHash<int, std::vector<dict::NoteDiapo>> lues = dict::prendreNotesAvance(*a.dbProjet);
    const fw::ReadTransaction lecture(*a.dbProjet);
    auto diapos = a.dbProjet->SQLSelectReadOnly(QStringLiteral("select id from diapositives where ") +
                                                        QLatin1String(kDiapositiveValide));
    if (!diapos) return false;
    progressionOuverture(diapos->RecordCount(), -1);
    for (int i = 1; i <= diapos->RecordCount() && !diapos->EOF_(); ++i) {
        progressionOuverture(-1, i);
        const int idDiapo = diapos->IdxField(1).IntegerValue();
        // A slide read ahead with no notes is still found here, as an empty list, and costs no
        // query. When a slide's notes cannot be read, that slide is passed over and the result
        // stays true.
        const std::optional<std::vector<dict::NoteDiapo>> notes =
            lues.contains(idDiapo) ? std::optional(lues.take(idDiapo)) : dict::lireNotes(*a.dbProjet, idDiapo);
        if (notes) {
            for (const dict::NoteDiapo& n : *notes) {
                dict::creationImageNote(n.x, n.y, n.w, n.h, n.image, idDiapo, fw::Variant(n.couleurFond), n.arrondi,
                                        -1, -1);
                fw::loopYield();
            }
        }
        diapos->MoveNext();
        fw::loopYield();
    }
    return true;
}

bool chargerLimiteSona()
{
    AppState& a = etat();
    if (!a.dbProjet) return false;
    auto rs = a.dbProjet->SQLSelect(QStringLiteral("select limite from sonaListe where id=1"));
    if (!rs) return false;
    // No row 1: the limit stays as it was.
    if (!rs->EOF_()) a.SonnaLimite = rs->IdxField(1).IntegerValue();
    return true;
}

// Uses debutFinActive (row 85) and debutFin (row 70), so both groups of settings must be restored
// before this runs. Without an active selection the movie is not moved, but the cursor is still
// placed.
void positionDepart()
{
    AppState& a = etat();
    if (a.debutFinActive && a.m) a.m->TimeMBS(fw::toInt(dict::soundPlayerPosition(a.debutFin[0])));
    if (WinGen::isOpen()) WinGen::instance().positionCurseur();
}

bool chargerPagesSonagramme()
{
    chargerPagesSona();
    bool ok = chargerNotes();
    // The call stands to the left of `&&` so that the limit is read even when the notes failed;
    // the other way round, it would be skipped.
    ok = chargerLimiteSona() && ok;
    positionDepart();
    return ok;
}

}  // namespace projet
