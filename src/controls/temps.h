#pragma once
// The time-code field: an edit field showing mm:ss:cc (minutes, seconds, hundredths; two digits each, the
// minutes three from 100 on). A click selects the whole part under the caret; up and down step the selected
// part by one with carries and borrows, from 00:00:00 to 59:59:99. Minutes above 59 (a long recording) step
// down but not up. The owner writes Text and handles TextChange; the field handles its own SelChange.

#include "framework/ui/EditField.h"

#include <QString>

class temps : public fw::EditField {
public:
    temps(fw::Window& window, const QString& name, int index = -1);

    void up();
    void down();

    // Seconds as the field's text: floor of minutes, seconds and hundredths, two digits each (5.0 gives
    // "00:05:00", 75.5 "01:15:50"); negative times show 00:00:00.
    static QString depuisSecondes(double seconds);
    // The time text of any time, negative ones included: minutes, seconds and hundredths taken by floor of the
    // whole hundredths, so that the minutes carry the sign and the other two parts stay 0 to 59 and 0 to 99;
    // a part below 10 gets a "0" in front, a minus sign included (-0.5 s gives "0-1:59:50").
    static QString texte(double seconds);
    // The field's text as seconds: minutes × 60 + seconds + hundredths ÷ 100, each part read as a number and
    // cut to a whole one (nothing readable gives 0).
    static double enSecondes(const QString& text);

    // Where the three parts start in a text: 0, then after the first colon (3 with two-digit minutes, 4 with
    // three), then three further on.
    struct Parts {
        int minutes = 0, seconds = 3, hundredths = 6;
        int minutesLength = 2;
    };
    static Parts parts(const QString& text);

private:
    void temps_SelChange();
    void step(bool isUp);
};
