/*
 * Reads and writes single rows of the info table by id, and converts their text to numbers and
 * flags. raisonLignesSon builds on lireInfo to judge whether the two rows describing an outside
 * sound agree, and answers with an error text or an empty string.
 */
#include "model/LignesInfo.h"

#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"

#include <algorithm>

namespace projet {

std::optional<QString> lireInfo(fw::Database& db, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select * from info where id=") + QString::number(id));
    if (!rs || rs->EOF_()) return std::nullopt;
    // IdxField counts from 1, so this relies on valeur being the table's second column.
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
    // Commits only after a successful write; a failed commit also gives false.
    return ok && db.Commit();
}

QString raisonLignesSon(fw::Database& db)
{
    const std::optional<QString> dehors = lireInfo(db, 23);
    // A missing row 23 counts like an empty one: no outside sound, so no size is needed.
    if (!dehors || dehors->isEmpty()) return {};
    const std::optional<QString> taille = lireInfo(db, 61);
    if (!taille) return tradErreurs::TligneManquante().arg(61);
    // Digits, as creation writes them (a decimal part tolerated: the check compares the number read).
    const QString t = taille->trimmed();
    const int point = t.indexOf(QLatin1Char('.'));
    const QString entier = point < 0 ? t : t.left(point);
    const QString decimales = point < 0 ? QString() : t.mid(point + 1);
    const auto chiffres = [](const QString& x) {
        return std::all_of(x.begin(), x.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    // "1234" and "1234." pass, since an empty decimal part holds no wrong character. ".5", "-5"
    // and "1e6" are refused.
    if (entier.isEmpty() || !chiffres(entier) || !chiffres(decimales))
        return tradErreurs::TtailleSonInvalide().arg(61).arg(*taille);
    return {};
}

double lectureNombre(const QString& valeur) { return fw::Val(valeur); }

bool lectureDrapeau(const QString& valeur) { return fw::textEquals(valeur.trimmed(), QStringLiteral("true")); }

int lectureEntier(const QString& valeur) { return fw::toInt(fw::Val(valeur)); }

}  // namespace projet
