#pragma once
// The time text mm:ss:cc (minutes, seconds, hundredths; two digits each, the minutes three from 100 on), as
// the time-code field shows it and as the model prints it: here, below the controls, so that the model's
// printing and the field read and write one format.

#include <QString>

#include <cstdint>

namespace tempsTexte {

// Seconds as the field's text: floor of minutes, seconds and hundredths, two digits each (5.0 gives
// "00:05:00", 75.5 "01:15:50"); negative times show 00:00:00.
QString depuisSecondes(double seconds);
// The time text of any time, negative ones included: minutes, seconds and hundredths taken by floor of the
// whole hundredths, so that the minutes carry the sign and the other two parts stay 0 to 59 and 0 to 99;
// a part below 10 gets a "0" in front, a minus sign included (-0.5 s gives "0-1:59:50").
QString texte(double seconds);
// The field's text as seconds: minutes × 60 + seconds + hundredths ÷ 100, each part read as a number and
// cut to a whole one (nothing readable gives 0).
double enSecondes(const QString& text);

// Where the three parts start in a text: 0, then after the first colon (3 with two-digit minutes, 4 with
// three), then three further on.
struct Parts {
    int minutes = 0, seconds = 3, hundredths = 6;
    int minutesLength = 2;
};
Parts parts(const QString& text);

// One part as text: a "0" in front below 10.
QString deuxChiffres(std::int64_t n);
// The part of `text` at start, length characters, read as a number and cut to a whole one.
int valeurPartie(const QString& text, int start, int length);

}  // namespace tempsTexte
