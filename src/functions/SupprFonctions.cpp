#include "functions/SupprFonctions.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "stores/EcrituresRefusees.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include <QRegularExpression>

#include <algorithm>

namespace fonctions {

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

// The annotation tables of the project: one per slide (d<N>) and the sonogram's.
QStringList tablesAnnotations(fw::Database& db)
{
    static const QRegularExpression nom(QStringLiteral("^(d[0-9]+|sonagramme)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    if (auto rs = db.SQLSelect(QStringLiteral("select name from main.sqlite_master where type='table'")))
        for (; !rs->EOF_(); rs->MoveNext())
            if (const QString t = rs->IdxField(1).StringValue(); nom.match(t).hasMatch()) tables << t;
    return tables;
}

// The row of function `id` deleted and every annotation row's link to it cleared, not yet committed. An
// annotation table may name the function however its row was made: all of them are looked at.
bool effacer(fw::Database& db, int id)
{
    // A row there is due to go: a trigger that drops the delete refuses it.
    auto rs = db.SQLSelect(QStringLiteral("select 1 from fonctions where id=%1").arg(id));
    const bool la = rs && !rs->EOF_();
    rs.reset();
    if (!db.SQLExecute(QStringLiteral("delete from fonctions where id=%1").arg(id)) ||
        (la && !db.RowsWritten(QStringLiteral("fonctions"))))
        return false;
    // Every link there is due to be cleared: a rule that keeps one would leave an annotation naming nothing.
    for (const QString& t : tablesAnnotations(db)) {
        const QString liees = QStringLiteral("fonction=%1").arg(id);
        const std::int64_t n = db.RowCount(t, liees);
        if (n < 0 || !db.SQLExecute(QStringLiteral("update %1 set fonction=0 where ").arg(t) + liees) ||
            !db.RowsWritten(t, n))
            return false;
    }
    return true;
}

// The change given up and the user told why (the reason taken before the rollback, which clears it).
void renoncer(fw::Database& db, const char* lieu)
{
    const erreurs::EchecBase e = erreurs::echecDe(db);
    db.Rollback();
    erreurs::signalerEchecEcriture(e, QString::fromLatin1(lieu));
}

bool valider(fw::Database& db, const char* lieu)
{
    if (db.Commit()) return true;
    renoncer(db, lieu);
    return false;
}

// The model forgets function `id`: its list entry, record and symbol, and the link of every annotation to it.
void oublier(int id)
{
    auto& l = dict::fonctionListe;
    l.erase(std::remove(l.begin(), l.end(), id), l.end());
    for (const int a : dict::annoListe)
        if (dict::Record* r = dict::aProprietes.find(a); r && r->integer(42) == id) r->setValue(42, fw::Variant(0));
    dict::fProprietes.remove(id);
    dict::fShape.Remove(id);
}

}  // namespace

bool supprFonctions(int id, bool historique)
{
    fw::Database* db = base();
    if (!db || id <= 0) return false;
    auto rs = db->SQLSelect(QStringLiteral("select id from fonctions where id=%1").arg(id));
    const bool trouve = rs && !rs->EOF_();
    rs.reset();
    if (!effacer(*db, id)) {
        renoncer(*db, "(App.supprFonctions)");
        return false;
    }
    if (!valider(*db, "(App.supprFonctions)")) return false;
    oublier(id);
    dict::listeFonctions(gen::diapo());
    if (WinGen* w = gen::fenetre()) w->fonctionSelect = 0;
    gen::selectionChangee();
    gen::setPagePanel1(0);
    if (historique) historique::addHistorique();
    gen::repeindre("cScenario");
    gen::repeindre("cPlan");
    if (etat().sonnaAffichage) gen::repeindre("cSonagramme");
    // The slide's background is made again without what the function left on it.
    if (WinGen* w = gen::fenetre()) w->enrImageFond();
    return trouve;
}

bool supprFonctionAnno(int annotation)
{
    fw::Database* db = base();
    if (!db || annotation <= 0) return false;
    AppState& a = etat();
    const int diapo = gen::diapo();
    const QString table = a.sonnaAffichage ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(diapo);
    auto rs = db->SQLSelect(QStringLiteral("select fonction from %1 where id=%2").arg(table).arg(annotation));
    if (!rs || rs->EOF_()) return false;
    const int f = rs->IdxField(1).IntegerValue();
    rs.reset();
    // The annotation's own row is cleared whatever it named, even a function that is gone.
    bool ok = db->SQLExecute(QStringLiteral("update %1 set fonction=0 where id=%2").arg(table).arg(annotation)) &&
              db->RowsWritten(table);
    if (ok && f > 0) ok = effacer(*db, f);
    if (!ok) {
        renoncer(*db, "(App.supprFonctionAnno)");
        return true;
    }
    if (!valider(*db, "(App.supprFonctionAnno)")) return true;
    if (f > 0) oublier(f);
    if (dict::Record* r = dict::aProprietes.find(annotation)) r->setValue(42, fw::Variant(0));
    WinGen* w = gen::fenetre();
    if (a.sonnaAffichage) dict::createAnno(0, annotation, 50, false, false, -1, -1, -1);
    else dict::createAnno(diapo, annotation, w ? w->zoomDiapo.value : dict::zoomDiapo(diapo), false, false, -1, -1, -1);
    dict::listeFonctions(diapo);
    historique::addHistorique();
    gen::repeindre("cScenario");
    gen::repeindre(a.sonnaAffichage ? "cSonagramme" : "cPlan");
    if (w) w->AffproprAnnotations(annotation);
    return true;
}

}  // namespace fonctions
