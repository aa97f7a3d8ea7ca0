#include "dialogs/Statistiques.h"

#include "model/dict.h"

#include "framework/threads/Thread.h"

namespace statistiques {

namespace {

// How one field is read from an object's record: a column, or a later column minus an earlier one.
enum class Regle { Colonne, Difference, FinDiapo, DureeDiapo, Style };

struct Champ {
    const char* libelle;
    Regle regle;
    int colonne;
    int moins = 0;  // the column subtracted (Difference)
};

// The catalogue, in the order of the field popup. Labels are fixed texts of this window.
const std::vector<Champ>& catalogue(int source)
{
    static const std::vector<Champ> tables[5] = {
        {{"Position X", Regle::Colonne, 7},
         {"Position Y", Regle::Colonne, 8},
         {"Date de début", Regle::Colonne, 6},
         {"Date de fin", Regle::FinDiapo, 6},
         {"Durée", Regle::DureeDiapo, 6}},
        {{"Position X", Regle::Colonne, 3},
         {"Position Y", Regle::Colonne, 4},
         {"Largeur", Regle::Colonne, 7},
         {"Hauteur", Regle::Colonne, 8},
         {"Date", Regle::Colonne, 2},
         {"Transparence", Regle::Colonne, 12}},
        {{"Position X", Regle::Colonne, 4},
         {"Position Y", Regle::Colonne, 5},
         {"Largeur", Regle::Colonne, 6},
         {"Hauteur", Regle::Colonne, 7},
         {"Date de début", Regle::Colonne, 8},
         {"Date de fin", Regle::Colonne, 9},
         {"Durée", Regle::Difference, 9, 8},
         {"Taille de bord", Regle::Colonne, 13},
         {"Arrondi", Regle::Colonne, 14},
         {"Rotation", Regle::Colonne, 15},
         {"Transparence", Regle::Colonne, 16},
         {"Taille texte", Regle::Colonne, 18},
         {"Calque", Regle::Colonne, 24}},
        {{"Type", Regle::Colonne, 3},
         {"Position X Diapo", Regle::Colonne, 20},
         {"Position Y Diapo", Regle::Colonne, 21},
         {"Position X Sona", Regle::Colonne, 33},
         {"Position Y Sona", Regle::Colonne, 34},
         {"Date de début", Regle::Colonne, 18},
         {"Date de fin", Regle::Colonne, 19},
         {"Durée", Regle::Difference, 19, 18},
         {"Transparence", Regle::Style, 8},
         {"Taille", Regle::Style, 7}},
        {{"Type", Regle::Colonne, 6}, {"Date", Regle::Colonne, 3}},
    };
    static const std::vector<Champ> aucun;
    return source >= 0 && source < 5 ? tables[source] : aucun;
}

struct Origine {
    const std::vector<int>* liste;
    const dict::IdStore<dict::Record>* records;
};

Origine origine(int source)
{
    switch (source) {
    case Diapositives: return {&dict::diapoListe, &dict::dProprietes};
    case Curseurs: return {&dict::curseurListe, &dict::cProprietes};
    case Annotations: return {&dict::annoListe, &dict::aProprietes};
    case Fonctions: return {&dict::fonctionListe, &dict::fProprietes};
    default: return {&dict::marqueurListe, &dict::mProprietes};
    }
}

double valeur(const Champ& c, int id, const dict::Record& r)
{
    switch (c.regle) {
    case Regle::Colonne: return r[c.colonne].DoubleValue();
    case Regle::Difference: return r[c.colonne].DoubleValue() - r[c.moins].DoubleValue();
    case Regle::FinDiapo: return dict::diapoSuivante(id);
    case Regle::DureeDiapo: return dict::diapoSuivante(id) - r[c.colonne].DoubleValue();
    case Regle::Style: return dict::fFonctionGlobale[r[31].IntegerValue()][c.colonne].DoubleValue();
    }
    return 0;
}

}  // namespace

const QStringList& sources()
{
    static const QStringList s{QStringLiteral("Diapositives"), QStringLiteral("Curseurs"),
                               QStringLiteral("Annotations"), QStringLiteral("Fonctions musicales"),
                               QStringLiteral("Marqueurs")};
    return s;
}

QStringList champs(int source)
{
    QStringList out;
    for (const Champ& c : catalogue(source)) out << QString::fromUtf8(c.libelle);
    return out;
}

const QStringList& operations()
{
    static const QStringList o{QStringLiteral("Ecart type"), QStringLiteral("Max"),
                               QStringLiteral("Médiane"),    QStringLiteral("Min"),
                               QStringLiteral("Moyenne"),    QStringLiteral("Récurence"),
                               QStringLiteral("Somme"),      QStringLiteral("Variance")};
    return o;
}

void recolter(int source, int champ, std::vector<double>& valeurs)
{
    valeurs.clear();
    const std::vector<Champ>& table = catalogue(source);
    if (champ < 0 || champ >= int(table.size())) return;
    const Champ& c = table[std::size_t(champ)];
    const Origine o = origine(source);
    // A copy: a cooperative thread that runs at a yield may change the list.
    const std::vector<int> ids = *o.liste;
    valeurs.reserve(ids.size());
    for (const int id : ids) {
        valeurs.push_back(valeur(c, id, (*o.records)[id]));
        fw::loopYield();
    }
}

}  // namespace statistiques
