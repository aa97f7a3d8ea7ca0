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
    const double minutes = partie(s.left(2));
    const double secondes = partie(s.mid(3, 2));
    const double centiemes = partie(s.right(2));
    return minutes * 60 + secondes + centiemes / 100;
}
