#pragma once
// The time-code field: an edit field showing mm:ss:cc (minutes, seconds, hundredths; two digits each, the
// minutes three from 100 on). A click selects the whole part under the caret; up and down step the selected
// part by one with carries and borrows, from 00:00:00 to 59:59:99. Minutes above 59 (a long recording) step
// down but not up. The owner writes Text and handles TextChange; the field handles its own SelChange.
// The keyboard's arrows are the field's only while the user has a part chosen in it (a click, Tab): up and down
// step it as the arrows beside the field do, left and right choose the part beside it. Any other time, and with
// a modifier held (Shift, Command, Option: the window's moves through slides, markers and cursors), they are the
// window's keys.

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

protected:
    bool widgetEvent(QEvent* event) override;

private:
    void temps_SelChange();
    // The part beside the chosen one, to its left or right (none past the ends).
    void partVoisine(bool droite);
    void step(bool isUp);
};
