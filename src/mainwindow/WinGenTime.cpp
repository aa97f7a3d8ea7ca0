#include "mainwindow/WinGen.h"

#include "framework/core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

QString deuxChiffres(double v)
{
    const QString n = QString::number(static_cast<long long>(fw::toInt64(v)));
    return v < 10 ? QStringLiteral("0") + n : n;
}

// The leading number of a part, cut to a whole number; nothing readable is 0.
double partie(const QString& texte) { return fw::toInt(fw::Val(texte)); }

}  // namespace

QString WinGen::timeDoubleString(double t)
{
    const double minutes = std::floor(t / 60);
    const double secondes = std::floor(t - 60 * minutes);
    // The fraction times 100 lands just under a whole number for most times (0.29 gives 28.999...): a
    // millionth of a hundredth is added before cutting, and the cut never reaches the next second.
    const double centiemes = std::min(99.0, std::floor((t - secondes - 60 * minutes) * 100 + 1e-6));
    return deuxChiffres(minutes) + QLatin1Char(':') + deuxChiffres(secondes) + QLatin1Char(':') +
           deuxChiffres(centiemes);
}

double WinGen::timeStringDouble(const QString& s)
{
    const double minutes = partie(s.left(2));
    const double secondes = partie(s.mid(3, 2));
    const double centiemes = partie(s.right(2));
    return minutes * 60 + secondes + centiemes / 100;
}
