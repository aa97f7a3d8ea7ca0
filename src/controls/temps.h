#pragma once
// The time-code field: an edit field showing mm:ss:cc (minutes, seconds, hundredths; two digits each, the
// minutes three from 100 on). A click selects the whole part under the caret; up and down step the selected
// part by one with carries and borrows, from 00:00:00 to 59:59:99. Minutes above 59 (a long recording) step
// down but not up. The owner writes Text and handles TextChange; the field handles its own SelChange.

#include "model/TexteTemps.h"

#include "framework/ui/EditField.h"

#include <QString>

class temps : public fw::EditField {
public:
    temps(fw::Window& window, const QString& name, int index = -1);

    void up();
    void down();

    // The text format lives below, in the model (model/TexteTemps.h); these keep the callers' names.
    static QString depuisSecondes(double seconds) { return tempsTexte::depuisSecondes(seconds); }
    static QString texte(double seconds) { return tempsTexte::texte(seconds); }
    static double enSecondes(const QString& text) { return tempsTexte::enSecondes(text); }

    using Parts = tempsTexte::Parts;
    static Parts parts(const QString& text) { return tempsTexte::parts(text); }

private:
    void temps_SelChange();
    void step(bool isUp);
};
