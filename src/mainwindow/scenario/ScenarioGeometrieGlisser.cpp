// What the time line's drags need in canvas pixels: where a slide starts and ends, how far left a slide's start
// may go without passing the annotations of the slide before it, and the 0.1-second grid the drags snap to.
// The slides are read from the project database, whose statements take only fixed texts and numbers.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/scenario/EditionScenario.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/db/RecordSet.h"

#include <cmath>
#include <optional>

namespace {

// The first row's first column as a number, or nothing without a row (or a statement that failed).
std::optional<double> premier(const QString& sql, int colonne = 1)
{
    fw::Database* db = etat().dbProjet.get();
    if (!db) return std::nullopt;
    auto rs = db->SQLSelect(sql);
    if (!rs || rs->EOF_()) return std::nullopt;
    return rs->IdxField(colonne).DoubleValue();
}

double debutDiapo(int id)
{
    return premier(QStringLiteral("select debut from diapositives where id=") + fw::Str(id)).value_or(0.0);
}

}  // namespace

int WinGen::tailleDebutDiapo(int id)
{
    const scenario::Geometrie geo = scenario::geometrie(*this);
    const auto d = premier(QStringLiteral("select debut from diapositives where id=") + fw::Str(id));
    return d ? fw::toInt(geo.x(*d)) : 0;
}

int WinGen::tailleFinDiapo(int id)
{
    const scenario::Geometrie geo = scenario::geometrie(*this);
    const double d = debutDiapo(id);
    // Slides less than a tenth of a second later are passed over.
    const auto suivante = premier(QStringLiteral("select debut from diapositives where debut>") + fw::Str(d + 0.1) +
                                  QStringLiteral(" order by debut ASC"));
    if (!suivante) return fw::toInt(geo.largeurZoom - geo.decalage);
    return fw::toInt(geo.x(*suivante));
}

int WinGen::positionFinAnnosDiapo(int id)
{
    const scenario::Geometrie geo = scenario::geometrie(*this);
    const double d = debutDiapo(id);
    fw::Database* db = etat().dbProjet.get();
    std::unique_ptr<fw::RecordSet> rs;
    if (db)
        rs = db->SQLSelect(QStringLiteral("Select id,debut from diapositives where debut<") + fw::Str(d - 0.1) +
                           QStringLiteral(" and zoom>-1 order by debut DESC"));
    if (!rs || rs->EOF_()) return fw::toInt(geo.x(0 + 5.0));
    const int precedente = rs->IdxField(1).IntegerValue();
    const double s = rs->IdxField(2).DoubleValue();
    // The latest end of the previous slide's annotations, in the sound's time.
    const double e = premier(QStringLiteral("Select fin from d") + fw::Str(precedente) +
                             QStringLiteral(" where zoom>-1 order by fin DESC"))
                         .value_or(0.0);
    return fw::toInt(geo.x(e + s));
}
