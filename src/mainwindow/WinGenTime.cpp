#include "mainwindow/WinGen.h"

#include "controls/temps.h"

#include "framework/core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// The leading number of a part, cut to a whole number; nothing readable is 0. A negative part is written
// with the leading "0" of the two-digit rule in front of its sign ("0-1").
double partie(QString texte)
{
    if (texte.startsWith(QLatin1String("0-"))) texte.remove(0, 1);
    return fw::toInt(fw::Val(texte));
}

}  // namespace

QString WinGen::timeDoubleString(double t) { return temps::texte(t); }

QString WinGen::Affcompteur(double t) { return timeDoubleString(t); }

double WinGen::timeStringDouble(const QString& s)
{
    // The minutes are what comes before the first colon (two digits, three from 100 minutes on, or a sign);
    // the seconds the two characters after it; the hundredths the last two.
    const int deuxPoints = int(s.indexOf(QLatin1Char(':')));
    const int finMinutes = deuxPoints > 2 ? deuxPoints : 2;
    const double minutes = partie(s.left(finMinutes));
    const double secondes = partie(s.mid(finMinutes + 1, 2));
    const double centiemes = partie(s.right(2));
    // In whole hundredths first: the text of -0.01 s reads back as -0.01, not as -1 + 0.99.
    return ((minutes * 60 + secondes) * 100 + centiemes) / 100;
}
