#include "model/LignesInfo.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"

namespace projet {

std::optional<QString> lireInfo(fw::Database& db, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select * from info where id=") + QString::number(id));
    if (!rs || rs->EOF_()) return std::nullopt;
    return rs->IdxField(2).StringValue();
}

bool ecrireInfo(fw::Database& db, int id, const QString& valeur)
{
    auto rs = db.SQLSelect(QStringLiteral("select * from info where id=") + QString::number(id));
    if (!rs) return false;
    bool ok = false;
    if (!rs->EOF_()) {
        rs->Edit();
        rs->Field(QStringLiteral("valeur")).SetStringValue(valeur);
        ok = rs->Update();
    } else {
        fw::DatabaseRecord rec;
        rec.IntegerColumn(QStringLiteral("id")) = id;
        rec.Column(QStringLiteral("valeur")) = valeur;
        ok = db.InsertRecord(QStringLiteral("info"), rec);
    }
    return ok && db.Commit();
}

double lectureNombre(const QString& valeur) { return fw::Val(valeur); }

bool lectureDrapeau(const QString& valeur) { return fw::textEquals(valeur.trimmed(), QStringLiteral("true")); }

int lectureEntier(const QString& valeur) { return fw::toInt(fw::Val(valeur)); }

}  // namespace projet
