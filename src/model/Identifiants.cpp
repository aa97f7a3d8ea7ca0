#include "model/Identifiants.h"

#include "model/LignesInfo.h"
#include "model/ProjectSchema.h"

#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/SqlText.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace projet {

namespace {

// A column of a table that holds ids of a kind; `table` null: every annotation table (the slides' d<id> and
// the sonogram's).
struct Source {
    const char* table;
    const char* colonne;
    const char* condition = nullptr;
};

struct Regle {
    std::vector<Source> sources;
    // A slide's id also names its annotation table: a table d<id> left without its slide keeps the id taken.
    bool tablesDiapos = false;
};

Regle regle(Compteur c)
{
    switch (c) {
    case Compteur::Diapositives: return {{{"diapositives", "id"}}, true};
    case Compteur::Marqueurs: return {{{"marqueurs", "id"}}};
    case Compteur::Images: return {{{"images", "id"}}};
    case Compteur::Fonctions: return {{{"fonctions", "id"}}};
    // A motion path is keyed by its annotation's id: one left behind would be a new annotation's.
    case Compteur::Annotations: return {{{nullptr, "id"}, {"espace", "id"}}};
    case Compteur::Calques: return {{{"calques", "id"}}};
    case Compteur::Curseurs: return {{{"curseur", "id"}}};
    case Compteur::Guides: return {{{"guides", "id"}}};
    case Compteur::Bibliotheque: return {{{"library", "id"}}};
    case Compteur::Rapports: return {{{"rapports", "id"}}};
    case Compteur::Masques: return {{{nullptr, "image", "type='note' collate nocase"}}};
    case Compteur::PostIts: return {{{"postit", "id"}}};
    case Compteur::Medias: return {{{"multimedia", "id"}}};
    }
    return {};
}

int ligneInfo(Compteur c) { return std::max(0, int(c)); }

// SQLite takes at most 500 selects in one compound statement.
constexpr int kSelectsParRequete = 400;
// SQLite's code for a statement that does not prepare (a column or table it does not find).
constexpr int kErreurSql = 1;

// The greatest id the tables of `c` hold (0 for none; a fraction taken down, the next whole number being past
// it); nullopt when one of them cannot be read or holds an id past the largest int. Numbers only: a stray text
// in an id column names no id.
std::optional<int> maxTables(fw::Database& db, Compteur c)
{
    const Regle r = regle(c);
    auto rs = db.SQLSelect(QStringLiteral("select name from main.sqlite_master where type='table'"));
    if (!rs) return std::nullopt;
    QStringList tables;
    for (; !rs->EOF_(); rs->MoveNext()) tables << rs->IdxField(1).StringValue();
    rs.reset();

    double plus = 0;
    QStringList selects;
    for (const QString& t : tables) {
        if (r.tablesDiapos) plus = std::max(plus, double(idTableDiapo(t)));
        const bool annotations = estTableAnnotations(t);
        for (const Source& s : r.sources) {
            if (s.table ? t.compare(QLatin1String(s.table), Qt::CaseInsensitive) != 0 : !annotations) continue;
            const QString colonne = QLatin1String(s.colonne);
            QString sql = QStringLiteral("select max(case when typeof(%1) in ('integer','real') then %1 end) as m from ")
                              .arg(colonne) +
                          fw::sqltext::quoteIdentifier(t);
            if (s.condition) sql += QStringLiteral(" where ") + QLatin1String(s.condition);
            selects << sql;
        }
    }
    // The greatest value of one statement. A table without the column (one the program did not make) holds none
    // of these ids: when a statement of several does not prepare, each of its tables is read alone. A base that
    // cannot be read gives none.
    enum class Lecture { Lue, SansColonne, Illisible };
    const auto lire = [&](const QString& sql) {
        auto m = db.SQLSelectReadOnly(sql);
        if (!m) return db.ErrorCode() == kErreurSql ? Lecture::SansColonne : Lecture::Illisible;
        if (!m->EOF_() && !m->IdxField(1).Value().IsNull()) plus = std::max(plus, m->IdxField(1).DoubleValue());
        return Lecture::Lue;
    };
    bool lisible = true;
    for (qsizetype k = 0; k < selects.size() && lisible; k += kSelectsParRequete) {
        const QStringList lot = selects.mid(k, kSelectsParRequete);
        const Lecture l = lire(QStringLiteral("select max(m) from (") + lot.join(QStringLiteral(" union all ")) + QLatin1Char(')'));
        if (l == Lecture::Lue) continue;
        if (l == Lecture::Illisible) lisible = false;
        for (qsizetype i = 0; i < lot.size() && lisible; ++i) lisible = lire(lot[i]) != Lecture::Illisible;
    }
    if (!lisible) return std::nullopt;
    if (plus > double(INT_MAX)) return std::nullopt;
    return std::max(0, int(std::floor(plus)));
}

// What a counter's tables were found to hold, or were given since: valid on the same connection while the
// counter row reads `ligne`.
struct Appris {
    std::uint64_t connexion = 0;
    QString ligne;
    int dernier = 0;
};

std::map<Compteur, Appris>& appris()
{
    static std::map<Compteur, Appris> m;
    return m;
}

}  // namespace

std::optional<int> dernierId(fw::Database& db, Compteur c)
{
    const int ligne = ligneInfo(c);
    if (ligne == 0) return maxTables(db, c);
    const std::optional<QString> valeur = lireInfo(db, ligne);
    if (!valeur) return std::nullopt;
    const int compteur = std::max(0, lectureEntier(*valeur));
    const std::uint64_t connexion = db.ConnectionNumber();
    const auto connu = appris().find(c);
    if (connu != appris().end() && connexion != 0 && connu->second.connexion == connexion &&
        connu->second.ligne == *valeur)
        return std::max(compteur, connu->second.dernier);
    const std::optional<int> tables = maxTables(db, c);
    if (!tables) return std::nullopt;
    const int dernier = std::max(compteur, *tables);
    appris()[c] = {connexion, *valeur, dernier};
    return dernier;
}

int idSuivant(fw::Database& db, Compteur c, int n)
{
    if (n < 1) return 0;
    const std::optional<int> d = dernierId(db, c);
    if (!d || *d > INT_MAX - n) return 0;
    const int premier = *d + 1, dernier = *d + n;
    const int ligne = ligneInfo(c);
    if (ligne == 0) return premier;
    const QString texte = QString::number(dernier);
    auto st = db.Prepare(QStringLiteral("update info set valeur=? where id=?"));
    // A rule of the base that drops the row's write would hand the same ids out again.
    if (!st->SQLExecute(texte, ligne) || !db.RowsWritten(QStringLiteral("info"))) {
        appris().erase(c);
        return 0;
    }
    appris()[c] = {db.ConnectionNumber(), texte, dernier};
    return premier;
}

namespace {

// Why idSuivant gives no `n` ids for `c`, in the interface language: its counter row gone, or an id of its tables
// or of the row at or past the largest int the program gives, or too near it for `n` more; empty when the reason
// is the base's failure. Its reads clear that failure: only echecSansId, which takes it first, calls it.
QString raisonSansId(fw::Database& db, Compteur c, int n)
{
    const Regle r = regle(c);
    n = std::max(n, 1);
    const QString plusGrand = QString::number(INT_MAX);
    // The ids from the first one too near the largest: past it, at it, or leaving fewer than n after it.
    const double seuil = double(INT_MAX) - n + 1;
    const auto dire = [&plusGrand, n](const QString& table, const QString& texte, double valeur) {
        if (valeur > double(INT_MAX)) return tradErreurs::TnumerosEpuises().arg(table, texte, plusGrand);
        if (valeur >= double(INT_MAX)) return tradErreurs::TnumerosAtteints().arg(table, texte, plusGrand);
        return tradErreurs::TnumerosInsuffisants().arg(table, texte, plusGrand).arg(n);
    };
    if (const int ligne = ligneInfo(c); ligne != 0) {
        const std::optional<QString> valeur = lireInfo(db, ligne);
        if (!valeur) return tradErreurs::TligneManquante().arg(ligne);
        if (const double v = fw::Val(*valeur); v >= seuil) return dire(QStringLiteral("info"), valeur->trimmed(), v);
    }
    auto rs = db.SQLSelect(QStringLiteral("select name from main.sqlite_master where type='table'"));
    if (!rs) return {};
    QStringList tables;
    for (; !rs->EOF_(); rs->MoveNext()) tables << rs->IdxField(1).StringValue();
    rs.reset();
    for (const QString& t : tables) {
        if (r.tablesDiapos && idTableDiapo(t) >= seuil)
            return dire(QStringLiteral("sqlite_master"), t, double(idTableDiapo(t)));
        const bool annotations = estTableAnnotations(t);
        for (const Source& s : r.sources) {
            if (s.table ? t.compare(QLatin1String(s.table), Qt::CaseInsensitive) != 0 : !annotations) continue;
            QString sql = QStringLiteral("select %1 from %2 where typeof(%1) in ('integer','real') and %1>=%3")
                              .arg(QLatin1String(s.colonne), fw::sqltext::quoteIdentifier(t), QString::number(qint64(seuil)));
            if (s.condition) sql += QStringLiteral(" and ") + QLatin1String(s.condition);
            auto m = db.SQLSelectReadOnly(sql + QStringLiteral(" order by %1 desc limit 1").arg(QLatin1String(s.colonne)));
            if (m && !m->EOF_()) return dire(t, m->IdxField(1).StringValue(), m->IdxField(1).DoubleValue());
        }
    }
    return {};
}

}  // namespace

erreurs::EchecBase echecSansId(fw::Database& db, Compteur c, int n)
{
    erreurs::EchecBase e = erreurs::echecDe(db);
    e.raison = raisonSansId(db, c, n);
    return e;
}

void oublierIds() { appris().clear(); }

}  // namespace projet
