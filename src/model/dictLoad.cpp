// Loading the open project into the model, and clearing it.

#include "model/dict.h"

#include "stores/AppState.h"
#include "model/ProjectSchema.h"
#include "framework/db/Database.h"
#include "framework/db/ReadTransaction.h"
#include "framework/threads/Thread.h"

#include <QDebug>
#include <QStringList>

#include <memory>

namespace dict {

namespace {

std::unique_ptr<fw::RecordSet> lire(fw::Database& db, const QString& sql)
{
    auto rs = db.SQLSelectReadOnly(sql);
    if (!rs) qWarning().noquote() << "dict:" << sql << "->" << db.ErrorMessage();
    return rs;
}

// Keys first..last of a new record from columns first..last of the current row, as the database gives them.
Record& nouveau(IdStore<Record>& store, fw::RecordSet& rs, int id, int last, int first = 1)
{
    Record& r = store.fresh(id);
    r.reserve(last);
    for (int c = first; c <= last; ++c) r.setValue(c, rs.IdxField(c).Value());
    return r;
}

// A whole table, one record per row with keys 1..columns, its ids appended to a list when one is given.
void table(fw::Database& db, const char* nom, IdStore<Record>& store, int columns, std::vector<int>* liste)
{
    auto rs = lire(db, QStringLiteral("select * from ") + QLatin1String(nom));
    if (!rs) return;
    store.reserve(std::size_t(store.count() + rs->RecordCount()));
    if (liste) liste->reserve(liste->size() + std::size_t(rs->RecordCount()));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int id = rs->IdxField(1).IntegerValue();
        if (liste) liste->push_back(id);
        nouveau(store, *rs, id, columns);
        fw::loopYield();
    }
}

// The annotations of one table (d<N> or sonagramme): records with key 0 = slide, ids listed, groups built.
void annotations(fw::Database& db, const QString& sql, int slide, int zoom)
{
    auto rs = db.SQLSelectReadOnly(sql);  // a missing slide table is skipped without a word
    if (!rs || rs->RecordCount() == 0) return;
    annoListe.reserve(annoListe.size() + std::size_t(rs->RecordCount()));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int id = rs->IdxField(1).IntegerValue();
        Record& r = aProprietes.fresh(id);
        r.reserve(46);
        r.setValue(0, slide);
        for (int c = 1; c <= 46; ++c) r.setValue(c, rs->IdxField(c).Value());
        annoListe.push_back(id);
        createAnno(slide, id, zoom, false, false, -1, -1, -1);
        fw::loopYield();
    }
}

void viderListes()
{
    fAffich.clear();
    aAffich.clear();
    listeRapport.clear();
    marqueurListe.clear();
    diapoListe.clear();
    curseurListe.clear();
    fonctionListe.clear();
    annoListe.clear();
    noteListe.clear();
    listeGuide.clear();
    multiListe.clear();
}

}  // namespace

void chargementDict()
{
    if (!etatExiste() || !etat().dbProjet) return;
    fw::Database& db = *etat().dbProjet;

    // A second load into a model not cleared would list every id twice, and a reload must not keep rows the
    // database no longer has: start from empty lists and stores (the automation records are not the
    // database's and stay).
    viderListes();
    for (IdStore<Record>* s : {&dProprietes, &aProprietes, &calquePropr, &fFonctionGlobale, &fFctVisible,
                               &fFctAvancees, &fProprietes, &cProprietes, &mProprietes, &rPropriete,
                               &gProprietes, &graphiques, &nProprietes, &eProprietes, &multiProprietes})
        s->clear();
    aShape.clear();
    aShapeMasque.clear();
    fShape.Clear();
    const fw::ReadTransaction lecture(db);

    // Slides, each with its annotations.
    if (auto rs = lire(db, QStringLiteral("select * from diapositives where ") + QLatin1String(projet::kDiapositiveValide))) {
        diapoListe.reserve(std::size_t(rs->RecordCount()));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            aShape.fresh(id);
            aShapeMasque.fresh(id);
            const Record& slide = nouveau(dProprietes, *rs, id, 16);
            diapoListe.push_back(id);
            annotations(db, QStringLiteral("select * from d") + QString::number(id), id, slide.integer(13));
            fw::loopYield();
        }
    }
    // The mask pass; with both display options off it would only build the same groups a second time.
    if (masqueCouleur() || masqueTransparence()) createMasqueAnno();

    // The sonogram's index and its annotations.
    aShape.fresh(0);
    aShapeMasque.fresh(0);
    dProprietes.fresh(0);
    annotations(db, QStringLiteral("select * from sonagramme"), 0, 50);

    // Layers: the only converted values.
    if (auto rs = lire(db, QStringLiteral("select * from calques"))) {
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            Record& r = calquePropr.fresh(id);
            r.setValue(1, id);
            r.setValue(2, rs->IdxField(2).StringValue());
            r.setValue(3, rs->IdxField(3).BooleanValue());
            fw::loopYield();
        }
    }
    table(db, "fonctionGlobale", fFonctionGlobale, 9, nullptr);
    table(db, "fctVisible", fFctVisible, 2, nullptr);
    table(db, "fctAvancees", fFctAvancees, 11, nullptr);

    // Functions, each built at its slide's zoom (the slide records are loaded already).
    if (auto rs = lire(db, QStringLiteral("select * from fonctions"))) {
        fonctionListe.reserve(std::size_t(rs->RecordCount()));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            const Record& r = nouveau(fProprietes, *rs, id, 39);
            fonctionListe.push_back(id);
            createFonction(id, zoomDiapo(r.integer(26)), -1, -1, -1, 0);
            fw::loopYield();
        }
    }

    table(db, "curseur", cProprietes, 13, &curseurListe);
    table(db, "marqueurs", mProprietes, 17, &marqueurListe);
    table(db, "rapports", rPropriete, 3, &listeRapport);
    table(db, "guides", gProprietes, 4, &listeGuide);
    table(db, "graphiques", graphiques, 14, nullptr);
    table(db, "postit", nProprietes, 7, &noteListe);

    // Motion paths: one key per "@"-separated key point, no id.
    if (auto rs = lire(db, QStringLiteral("select * from espace"))) {
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            Record& r = eProprietes.fresh(id);
            const QStringList parts = rs->IdxField(2).StringValue().split(QLatin1Char('@'));
            for (int k = 0; k < parts.size(); ++k) r.setValue(k + 1, parts[k]);
            fw::loopYield();
        }
    }

    table(db, "multimedia", multiProprietes, 14, &multiListe);
}

void suppressionDict()
{
    // Every slide's dictionary goes, whether or not the database (under undo, the snapshot just copied back)
    // still has the slide; the sonogram's stays.
    std::vector<int> slides = diapoListe;
    if (etatExiste() && etat().dbProjet && etat().dbProjet->IsConnected()) {
        if (auto rs = etat().dbProjet->SQLSelectReadOnly(QStringLiteral("select id from diapositives where ") +
                                                             QLatin1String(projet::kDiapositiveValide)))
            for (; !rs->EOF_(); rs->MoveNext()) slides.push_back(rs->IdxField(1).IntegerValue());
    }
    for (int id : slides)
        if (id != 0) aShape.drop(id);
    fShape.Clear();
    curseurActuel = -1;
    curseurSuivant = -1;
    viderListes();
}

}  // namespace dict
