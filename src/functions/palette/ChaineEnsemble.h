#pragma once
// The pitch-class set page's chain: from the chosen pitch classes to the normal form, the inversion's normal
// form, the prime form, the interval structure and the set class found by prime form in the table forte
// (name, interval vector, Z-related class), with the texts the page shows. The forms come from the rules the
// set-theory symbols use (EnsembleHauteurs.h).

#include <QString>

#include <vector>

namespace fw {
class Database;
}

namespace palette {

struct ResultatEnsemble {
    std::vector<int> hauteurs;          // the choice, ascending
    std::vector<int> normalForm;
    std::vector<int> normalFormInvert;  // elements 1 to 12 (12 for pitch class 0)
    std::vector<int> primForm;
    // The texts of the page's fields ECH, PFORM, SI, VI, forteName, forteZmate.
    QString ECH, PFORM, SI, VI, forteName, forteZmate;

    bool operator==(const ResultatEnsemble&) const = default;
};

// The chain on a choice (ascending pitch classes 0-11). With nothing chosen every text is empty and the forms
// stay as `avant` left them; one pitch class gives its ECH alone; otherwise every field, the looked-up ones empty
// when `forte` is null, cannot be read, or has no row for the prime form.
ResultatEnsemble calculNormalForm(const std::vector<int>& hauteurs, fw::Database* forte,
                                  const ResultatEnsemble& avant = {});

// "[5,7,0]": elements joined by ",", in brackets.
QString texteCrochets(const std::vector<int>& v);
// "(5,2,5)": the intervals between neighbours of the ascending choice, and from the last round to the first.
QString texteStructure(const std::vector<int>& hauteurs);

}  // namespace palette
