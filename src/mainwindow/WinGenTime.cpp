#include "mainwindow/WinGen.h"

#include "controls/temps.h"

#include "framework/core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// The leading number of a part, cut to a whole number; nothing readable is 0.
double partie(const QString& texte) { return fw::toInt(fw::Val(texte)); }

}  // namespace

QString WinGen::timeDoubleString(double t) { return temps::depuisSecondes(t); }

double WinGen::timeStringDouble(const QString& s)
{
    // From 100 minutes the minutes take three digits or more: they run up to the first ":".
    const qsizetype deuxPoints = s.indexOf(QLatin1Char(':'));
    const qsizetype finMinutes = deuxPoints < 0 ? 2 : deuxPoints;
    const double minutes = partie(s.left(finMinutes));
    const double secondes = partie(s.mid(finMinutes + 1, 2));
    const double centiemes = partie(s.right(2));
    return minutes * 60 + secondes + centiemes / 100;
}
