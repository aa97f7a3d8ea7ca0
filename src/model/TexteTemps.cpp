#include "model/TexteTemps.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

#include <cmath>

namespace tempsTexte {

QString deuxChiffres(std::int64_t n)
{
    return n < 10 ? QStringLiteral("0") + fw::Str(n) : fw::Str(n);
}

int valeurPartie(const QString& text, int start, int length)
{
    return fw::toInt(fw::Val(text.mid(start, length)));
}

Parts parts(const QString& text)
{
    // Two minute digits by default (the fixed positions); a first colon further on means longer minutes.
    Parts p;
    const int colon = int(text.indexOf(QLatin1Char(':')));
    if (colon > 2) {
        p.minutesLength = colon;
        p.seconds = colon + 1;
        p.hundredths = colon + 4;
    }
    return p;
}

QString depuisSecondes(double seconds)
{
    return texte(seconds > 0 ? seconds : 0.0);  // negative and NaN show the start
}

QString texte(double seconds)
{
    if (!std::isfinite(seconds)) seconds = 0.0;
    // Whole hundredths first: 62.07 s is 6206.999... hundredths in binary, and must still show 62.07, so that
    // the text read back gives the same hundredth.
    const auto total = std::int64_t(std::floor(seconds * 100.0 + 1e-6));
    // Floor division: the minutes take the sign, seconds and hundredths stay positive.
    std::int64_t m = total / 6000, reste = total % 6000;
    if (reste < 0) {
        reste += 6000;
        --m;
    }
    return deuxChiffres(m) + QLatin1Char(':') + deuxChiffres(reste / 100) + QLatin1Char(':') + deuxChiffres(reste % 100);
}

double enSecondes(const QString& text)
{
    const Parts p = parts(text);
    const int m = valeurPartie(text, p.minutes, p.minutesLength);
    const int s = valeurPartie(text, p.seconds, 2);
    const int c = valeurPartie(text, p.hundredths, 2);
    return m * 60.0 + s + c / 100.0;
}

}  // namespace tempsTexte
