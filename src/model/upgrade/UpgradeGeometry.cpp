#include "model/upgrade/UpgradeGeometry.h"

#include "model/upgrade/UpgradeCommon.h"
#include "model/ProjectSchema.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace projet {

namespace {

QString S(const char* t) { return QString::fromLatin1(t); }

struct Diapo {
    int id = 0;
    double debut = 0;
    int ox = 0;
    int oy = 0;
};

// x, y lose the offset; x2, y2 follow from the row's own width and height.
void decaler(fw::RecordSet& rs, int ox, int oy, const char* largeur, const char* hauteur) {
    const int x = rs.Field(S("x")).IntegerValue() - ox;
    const int y = rs.Field(S("y")).IntegerValue() - oy;
    const int w = rs.Field(S(largeur)).IntegerValue();
    const int h = rs.Field(S(hauteur)).IntegerValue();
    rs.Field(S("x")).SetIntegerValue(x);
    rs.Field(S("y")).SetIntegerValue(y);
    rs.Field(S("x2")).SetIntegerValue(std::int64_t(x) + w);
    rs.Field(S("y2")).SetIntegerValue(std::int64_t(y) + h);
}

// The slide of a cursor dated t: the one with the latest start strictly before t (a cursor dated exactly at a
// slide's start takes the slide before it); when no slide starts before t, the first.
const Diapo* diapoALaDate(const std::vector<Diapo>& parDebut, double t) {
    if (parDebut.empty()) return nullptr;
    auto it = std::lower_bound(parDebut.begin(), parDebut.end(), t,
                               [](const Diapo& d, double v) { return d.debut < v; });
    return it == parDebut.begin() ? &parDebut.front() : &*(it - 1);
}

}  // namespace

QString decalerPolygone(const QString& texte, int ox, int oy) {
    if (texte.isEmpty()) return texte;
    QStringList points = texte.split(QLatin1Char(';'));
    for (QString& p : points) {
        const QStringList xy = p.split(QLatin1Char(','));
        if (xy.size() < 2) continue;
        p = fw::Str(fw::Val(xy[0]) - ox) + QLatin1Char(',') + fw::Str(fw::Val(xy[1]) - oy);
        fw::loopYield();
    }
    return points.join(QLatin1Char(';'));
}

bool convertirGeometrie(fw::Database& db) {
    auto rd = db.SQLSelect(S("select id,debut,imageX,imageY from diapositives where ") + S(kDiapositiveValide));
    if (!rd) return false;
    std::vector<Diapo> diapos;
    for (; !rd->EOF_(); rd->MoveNext()) {
        diapos.push_back({rd->IdxField(1).IntegerValue(), rd->IdxField(2).DoubleValue(),
                          rd->IdxField(3).IntegerValue(), rd->IdxField(4).IntegerValue()});
    }
    rd.reset();

    // Annotations, slide by slide in the database's order.
    for (const Diapo& d : diapos) {
        const QString table = S("d") + QString::number(d.id);
        if (!maj::tableExiste(db, table)) continue;
        auto rs = db.SQLSelect(S("select * from ") + table);
        if (!rs) return false;
        for (; !rs->EOF_(); rs->MoveNext()) {
            rs->Edit();
            decaler(*rs, d.ox, d.oy, "w", "h");
            if (fw::textEquals(rs->Field(S("type")).StringValue(), S("polygone"))) {
                fw::DatabaseField t = rs->Field(S("texte"));
                t.SetStringValue(decalerPolygone(t.StringValue(), d.ox, d.oy));
            }
            if (!rs->Update()) return false;
            fw::loopYield();
        }
        fw::loopYield();
    }

    std::unordered_map<int, const Diapo*> parId;
    for (const Diapo& d : diapos) parId.emplace(d.id, &d);  // the first of equal ids, as a lookup by id finds

    // Functions placed on a slide; one whose slide no longer exists keeps its place.
    if (maj::tableExiste(db, S("fonctions"))) {
        auto rs = db.SQLSelect(S("select * from fonctions"));
        if (!rs) return false;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int diapo = rs->Field(S("diapositive")).IntegerValue();
            auto it = diapo > 0 ? parId.find(diapo) : parId.end();
            if (it == parId.end()) continue;
            rs->Edit();
            decaler(*rs, it->second->ox, it->second->oy, "w", "h");
            if (!rs->Update()) return false;
            fw::loopYield();
        }
    }

    // Cursors, by the slide shown at their date.
    std::vector<Diapo> parDebut = diapos;
    std::stable_sort(parDebut.begin(), parDebut.end(), [](const Diapo& a, const Diapo& b) { return a.debut < b.debut; });
    if (maj::tableExiste(db, S("curseur"))) {
        auto rs = db.SQLSelect(S("select * from curseur"));
        if (!rs) return false;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const Diapo* d = diapoALaDate(parDebut, rs->Field(S("date")).DoubleValue());
            if (!d) break;
            rs->Edit();
            decaler(*rs, d->ox, d->oy, "largeur", "hauteur");
            if (!rs->Update()) return false;
            fw::loopYield();
        }
    }
    return true;
}

}  // namespace projet
