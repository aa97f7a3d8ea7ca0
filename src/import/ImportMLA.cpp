#include "import/ImportMLA.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "model/ProjetInacheve.h"
#include "model/dict.h"
#include "stores/EcrituresRefusees.h"

#include "framework/core/Color.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace mla {

namespace {

// A write of `table` that failed, told by the base's reason (a rule that refused or dropped it, the disk).
bool echecTable(const QString& table, Echec& echec)
{
    fw::Database& db = *etat().dbProjet;
    echec = {QString::fromStdString(db.DatabaseFile.string()) + QStringLiteral(" (") + table + QLatin1Char(')'),
             erreurs::raisonEcritureBase(erreurs::echecDe(db)), db.ErrorMessage()};
    return false;
}

// `sql` run, due to change `lignes` rows of `table` (-1: a statement that changes none, a table dropped).
bool executer(const QString& sql, const QString& table, std::int64_t lignes, Echec& echec)
{
    fw::Database& db = *etat().dbProjet;
    if (db.SQLExecute(sql) && (lignes < 0 || db.RowsWritten(table, lignes))) return true;
    return echecTable(table, echec);
}

// Every row of `table` deleted.
bool vider(const QString& table, Echec& echec)
{
    const std::int64_t lignes = etat().dbProjet->RowCount(table);
    return (lignes >= 0 || echecTable(table, echec)) &&
           executer(QStringLiteral("delete from ") + table, table, lignes, echec);
}

// The project's default slide and layers make way for the document's.
bool reinitialiser(Echec& echec)
{
    if (!vider(QStringLiteral("calques"), echec) || !vider(QStringLiteral("diapositives"), echec) ||
        !executer(QStringLiteral("drop table d1"), QStringLiteral("d1"), -1, echec) ||
        !executer(QStringLiteral("update info set valeur='0' where id=1"), QStringLiteral("info"), 1, echec))
        return false;
    std::erase(dict::diapoListe, 1);
    dict::dProprietes.remove(1);
    dict::aShape.drop(1);
    dict::aShapeMasque.drop(1);
    cachesProjet().imageFond.remove(1);
    dict::calquePropr.clear();
    return true;
}

Arguments arguments(const Element& e, int idDiapo)
{
    Arguments a;
    a.texte = e.texte;
    a.taille = e.taille;
    a.x = e.x;
    a.y = e.y;
    a.w = e.w;
    a.h = e.h;
    a.debut = e.debut;
    a.fin = e.fin;
    a.couleurFond = e.couleurFond;
    a.couleurPlume = e.couleurPlume;
    a.epaisseur = e.epaisseur;
    a.transparenceFond = e.transparenceFond;
    a.transparencePlume = e.transparencePlume;
    a.calque = e.calque;
    a.table = QStringLiteral("d") + QString::number(idDiapo);
    return a;
}

QString chemin(const std::vector<QString>& chemins, int ligne)
{
    return ligne >= 0 && ligne < int(chemins.size()) ? chemins[std::size_t(ligne)] : QString();
}

// An annotation that lasts to the end of its slide.
struct Ouverte {
    int diapo;
    int anno;
};

bool fermerOuvertes(const std::vector<std::pair<int, double>>& diapos, const std::vector<Ouverte>& ouvertes,
                    Echec& echec)
{
    fw::Database& db = *etat().dbProjet;
    for (const Ouverte& o : ouvertes) {
        const auto it = std::find_if(diapos.begin(), diapos.end(), [&o](const auto& d) { return d.first == o.diapo; });
        if (it == diapos.end()) continue;
        const double debut = it->second;
        // The slide lasts until the next one in time (the one the plan shows after it), or the end of the sound.
        double suivante = etat().dureeMax;
        for (const auto& [id, d] : diapos)
            if (d > debut && d < suivante) suivante = d;
        const double fin = std::max(0.0, suivante - debut);
        const QString table = QStringLiteral("d") + QString::number(o.diapo);
        auto st = db.Prepare(QStringLiteral("update %1 set fin=? where id=%2").arg(table).arg(o.anno));
        if (!st || !st->SQLExecute(fin) || !db.RowsWritten(table)) return echecTable(table, echec);
        dict::aProprietes.ref(o.anno).setValue(9, fw::Variant(fin));
        fw::loopYield();
    }
    return true;
}

}  // namespace

int premiereImageIllisible(const Plan& plan, const std::vector<QString>& chemins)
{
    for (std::size_t i = 1; i < plan.liens.size(); ++i) {
        // Decoded whole, as the import will: a picture cut short or scrambled past its header is none either.
        if (fw::Picture::ReadUnturned(chemin(chemins, int(i))).isNull()) return int(i);
    }
    return -1;
}

bool importer(const Plan& plan, const std::vector<QString>& chemins, const std::function<void()>& avance,
              Echec& echec)
{
    fw::Database& db = *etat().dbProjet;
    // What another step left pending is the creation's own: committed, so that this import is one whole.
    if (db.InTransaction() && !db.Commit()) {
        echec = {QString::fromStdString(db.DatabaseFile.string()), QString(), db.ErrorMessage()};
        return false;
    }

    for (const Marqueur& m : plan.marqueurs) {
        avance();
        if (!MLAaddCurseur(m.id, m.temps, echec)) return false;
        fw::loopYield();
    }

    std::vector<std::pair<int, double>> diapos;  // slide id, start
    std::vector<Ouverte> ouvertes;
    if (plan.corps) {
        if (!reinitialiser(echec)) return false;
        for (const Calque& c : plan.calques) {
            avance();
            if (!MLAaddCalques(c.id, c.nom, echec)) return false;
            fw::loopYield();
        }

        // The page pictures are fitted on the workers a few pages ahead of the page being written.
        fw::WorkerPool& pool = fw::WorkerPool::instance();
        const std::size_t avanceMax = std::size_t(std::max(2, pool.size() + 1));
        std::deque<fw::Task<ImagePage>> enCours;
        std::size_t suivante = 0;
        auto lancer = [&] {
            while (suivante < plan.pages.size() && enCours.size() < avanceMax) {
                const QString c = chemin(chemins, plan.pages[suivante].ligneFichier);
                enCours.push_back(pool.submit([c] { return preparerImagePage(c); }));
                ++suivante;
            }
        };
        const QString blanc = fw::Color(255, 255, 255).ToText();
        for (const Page& page : plan.pages) {
            lancer();
            ImagePage image = fw::await(enCours.front());
            enCours.pop_front();
            lancer();
            avance();
            int idDiapo = 0;
            if (!MLAaddImages(page.id + 1, image, blanc, page.debut, idDiapo, echec)) return false;
            diapos.emplace_back(idDiapo, page.debut);

            for (const Element& e : page.elements) {
                avance();
                int idAnno = 0;
                bool ok = true;
                const Arguments a = arguments(e, idDiapo);
                switch (e.genre) {
                case Genre::Marqueur: ok = positionCurseur(e.idMarqueur, e.L, e.T, e.H, echec); break;
                case Genre::Rectangle: ok = MLAaddRectangle(a, e.placement, idAnno, echec); break;
                case Genre::Cercle: ok = MLAaddCercle(a, e.placement, idAnno, echec); break;
                case Genre::DemiCercle: ok = MLAaddDemiCercle(a, e.direction, e.placement, idAnno, echec); break;
                case Genre::Ligne: ok = MLAaddLigne(a, e.direction, e.placement, idAnno, echec); break;
                case Genre::Image:
                    ok = MLAaddImageAnno(a, chemin(chemins, e.ligneFichier), e.placement, idAnno, echec);
                    break;
                case Genre::FormeLibre: ok = MLAaddDessin(a, e.pointsDiapo, e.placement, idAnno, echec); break;
                case Genre::Systeme:
                case Genre::Autre: break;
                }
                if (!ok) return false;
                if (idAnno > 0 && e.fin == -1.0) ouvertes.push_back({idDiapo, idAnno});
                fw::loopYield();
            }
        }
    }
    if (!fermerOuvertes(diapos, ouvertes, echec)) return false;
    // The project is complete only with everything the document gives it, in the same commit.
    if (!projet::marquerImportFini(db)) {
        echec = {QString::fromStdString(db.DatabaseFile.string()) + QStringLiteral(" (info)"), QString(),
                 db.ErrorMessage()};
        return false;
    }
    if (!db.Commit()) {
        echec = {QString::fromStdString(db.DatabaseFile.string()), QString(), db.ErrorMessage()};
        return false;
    }
    return true;
}

}  // namespace mla
