#include "functions/palette/Composition.h"

#include "functions/EnsembleHauteurs.h"

#include "framework/core/Numbers.h"

#include <QStringList>

namespace palette {

namespace {

using fonctions::ValeursFonction;

const Groupe& gr(const char* nom) { return *groupe(nom); }

// The member of group `nom` recorded in its slot: its stored text, empty when the slot names none.
QString stocke(const EtatPalette& e, const char* nom)
{
    const Groupe& g = gr(nom);
    return g.stocke(e.slot(g.slot));
}

QString recherche(const EtatPalette& e, const char* nom)
{
    const Groupe& g = gr(nom);
    return g.recherche(e.slot(g.slot));
}

int entier(const QString& t) { return fw::toInt(fw::Val(t)); }

ValeursFonction base(int genre, int style)
{
    ValeursFonction v;
    v.fonction = genre;
    v.idfonction = style;
    return v;
}

// Pages that store one group's member: its text, searched as such, and its index in valeurD.
ValeursFonction unChoix(const EtatPalette& e, int genre, int style, const char* nom)
{
    ValeursFonction v = base(genre, style);
    v.valeurA = stocke(e, nom);
    v.valeurD = e.slot(gr(nom).slot);
    v.recherche = v.valeurA;
    return v;
}

std::optional<ValeursFonction> accord(const EtatPalette& e)
{
    QStringList liste;
    int nombre = 0, largeur = 1;
    static const char* const kRangs[] = {"A4i", "A4a", "A4b", "A4c", "A4h", "A4d", "A4e"};
    for (int s = 5; s <= kSlotAccordReserve; ++s) {
        const int v = e.slot(s);
        liste << QString::number(v);
        if (v >= 0) ++nombre;
        if (s < kSlotAccordReserve && gr(kRangs[s - 5]).recherche(v).size() >= 2) largeur = 2;
    }
    if (nombre == 0) return std::nullopt;
    ValeursFonction v = base(4, 21);
    v.valeurA = liste.join(QLatin1Char(','));
    v.valeurD = e.slot(kSlotAccordReserve);
    v.valeurE = nombre;
    v.valeurF = largeur;
    v.recherche = texteAccordRecherche(e);
    return v;
}

ValeursFonction degres(const EtatPalette& e)
{
    ValeursFonction v = base(5, 22);
    v.valeurA = stocke(e, "D5d") + stocke(e, "D5") + stocke(e, "D5e");
    v.valeurB = stocke(e, "D5b");
    v.valeurC = stocke(e, "D5f") + stocke(e, "D5c");
    v.valeurD = e.slot(13);
    v.valeurE = e.slot(19);
    v.valeurF = e.slot(20);
    v.valeurK = e.slot(21);
    v.valeurJ = e.slot(22);
    v.valeurL = e.slot(23);
    v.recherche = v.valeurA + QLatin1Char(' ') + v.valeurB + QLatin1Char(' ') + v.valeurC;
    return v;
}

ValeursFonction serie(const EtatPalette& e)
{
    ValeursFonction v = base(9, 31);
    v.valeurA = stocke(e, "S8a");
    if (e.slot(26) >= 0) v.valeurA += QString::number(e.slot(26) + 1);
    v.valeurB = QStringLiteral("o");
    v.valeurD = e.slot(24);
    v.valeurE = e.slot(25);
    v.valeurF = e.slot(26);
    v.recherche = v.valeurA;
    return v;
}

ValeursFonction divers(const EtatPalette& e)
{
    const Groupe& g = gr("D9");
    const int i = e.slot(g.slot);
    // A sign outside the table takes the family of the block it would stand next to.
    const int style = g.contient(i) ? g.membres[std::size_t(i)].style : i < 0 ? g.membres.front().style
                                                                               : g.membres.back().style;
    return unChoix(e, 8, style, "D9");
}

ValeursFonction ensemble(const EtatPalette& e)
{
    const ResultatEnsemble& r = e.ensemble;
    ValeursFonction v = base(10, 32);
    v.valeurA = e.EditField7;
    v.valeurB = QStringList{r.ECH, r.forteName, r.forteZmate, r.SI, r.VI}.join(QLatin1Char('@'));
    QStringList h;
    for (int p : r.hauteurs) h << QString::number(p);
    v.valeurC = h.join(QLatin1Char(','));
    v.recherche = QStringList{e.EditField7, r.ECH, r.forteName, r.forteZmate, r.SI, r.VI}.join(QLatin1Char(' '));
    return v;
}

ValeursFonction intervalle(const EtatPalette& e)
{
    ValeursFonction v = base(12, 34);
    v.valeurA = stocke(e, "I12a") + stocke(e, "I12b");
    v.valeurD = e.slot(40);
    v.valeurE = e.slot(41);
    v.recherche = recherche(e, "I12a") + recherche(e, "I12b");
    return v;
}

ValeursFonction objet(const EtatPalette& e)
{
    ValeursFonction v = base(17, 37);
    v.valeurD = e.slot(kSlotCategorie);
    v.valeurE = e.slot(kSlotMembre);
    v.valeurA = texteCategorie(v.valeurD) + QLatin1Char(' ') + texteMembreObjet(e, v.valeurE);
    v.recherche = v.valeurA;
    return v;
}

ValeursFonction spectral(const EtatPalette& e)
{
    ValeursFonction v = base(25, 41);
    QStringList indices;
    for (int k = 1; k <= kPopupsSpectraux; ++k) {
        const int i = e.slot(kSlotSpectral + k);
        indices << QString::number(i);
        if (i > 0) v.recherche += texteSpectral(k, i) + QLatin1Char(' ');
    }
    v.valeurA = indices.join(QLatin1Char(','));
    return v;
}

}  // namespace

EtatPalette EtatPalette::initial()
{
    EtatPalette e;
    for (int s = 2; s <= 26; ++s) e.fonction[std::size_t(s)] = -1;
    for (int s = 39; s <= 43; ++s) e.fonction[std::size_t(s)] = -1;
    return e;
}

std::vector<int> EtatPalette::hauteursChoisies() const
{
    std::vector<int> h;
    for (int p = 0; p < 12; ++p)
        if (fonction[std::size_t(kSlotHauteurs + p)] == 1) h.push_back(p);
    return h;
}

QString texteAccordRecherche(const EtatPalette& e)
{
    QString t;
    if (e.slot(11) == 0) t = QStringLiteral("9");
    else if (e.slot(11) == 1) t = QStringLiteral("♭9");
    static const char* const kDescente[] = {"A4d", "A4h", "A4c", "A4b", "A4a", "A4i"};
    for (const char* nom : kDescente) {
        const Groupe& g = gr(nom);
        if (g.contient(e.slot(g.slot))) t += QLatin1Char(' ') + g.recherche(e.slot(g.slot));
    }
    return t;
}

QString texteCategorie(int categorie)
{
    const auto c = categoriesObjet();
    return categorie >= 0 && categorie < int(c.size()) ? c[std::size_t(categorie)].texte() : QString();
}

QString texteMembreObjet(const EtatPalette& e, int membre)
{
    if (e.categorieListe < 0) {
        const auto d = membresObjetDepart();
        return membre >= 0 && membre < int(d.size()) ? QStringView(d[std::size_t(membre)]).toString() : QString();
    }
    const auto l = categoriesObjet()[std::size_t(e.categorieListe)].membres;
    return membre >= 0 && membre < int(l.size()) ? l[std::size_t(membre)]() : QString();
}

QString texteSpectral(int k, int i)
{
    const auto l = listeSpectrale(k);
    return i >= 0 && i < int(l.size()) ? l[std::size_t(i)]() : QString();
}

bool objetFctPopup(EtatPalette& e, int categorie)
{
    if (categorie < 0 || categorie >= int(categoriesObjet().size())) return false;
    e.categorieListe = categorie;
    e.fonction[kSlotMembre] = 0;
    return true;
}

std::optional<ValeursFonction> composer(int page, const EtatPalette& e)
{
    switch (page) {
    case 1: {
        ValeursFonction v = base(1, e.slot(1) + 1);
        v.valeurA = e.EditField1;
        v.valeurD = v.idfonction;
        v.recherche = e.EditField1;
        return v;
    }
    case 2: {
        ValeursFonction v = base(2, 19);
        v.valeurA = e.EditField2 + QLatin1Char(' ') + e.EditField3 + e.EditField4;
        v.valeurB = e.EditField3;
        v.valeurC = e.EditField2;
        v.valeurE = entier(e.EditField4);
        v.recherche = v.valeurA;
        return v;
    }
    case 3: return unChoix(e, 3, 20, "T3d");
    case 4: return accord(e);
    case 5: return degres(e);
    case 6: return unChoix(e, 6, 23, "T6");
    case 7: return unChoix(e, 7, 24, "U9");
    case 8: return serie(e);
    case 9: return divers(e);
    case 10: return ensemble(e);
    case 11: {
        ValeursFonction v = unChoix(e, 11, 33, "D11");
        v.recherche = recherche(e, "D11");
        return v;
    }
    case 12: return intervalle(e);
    case 13: return unChoix(e, 13, 35, "C13");
    case 14: return unChoix(e, 14, 36, "V14");
    case 17: return objet(e);
    case 20: return unChoix(e, 20, 38, "P20");
    case 24: return unChoix(e, 24, 40, "P24");
    case 25: return spectral(e);
    default: return std::nullopt;
    }
}

int restaurer(const ValeursFonction& f, EtatPalette& e, fw::Database* forte)
{
    auto& s = e.fonction;
    switch (f.fonction) {
    case 1:
        e.EditField1 = f.valeurA;
        s[1] = f.valeurD - 1;
        break;
    case 2:
        e.EditField2 = f.valeurC;
        e.EditField3 = f.valeurB;
        e.EditField4 = f.valeurE > 0 ? QString::number(f.valeurE) : QString();
        break;
    case 3: s[2] = f.valeurD; break;
    case 4: {
        const QStringList parties = f.valeurA.split(QLatin1Char(','));
        for (int k = 0; k < 7; ++k) s[std::size_t(5 + k)] = k < parties.size() ? entier(parties[k]) : -1;
        break;
    }
    case 5:
        s[13] = f.valeurD;
        s[19] = f.valeurE;
        s[20] = f.valeurF;
        s[21] = f.valeurK;
        s[22] = fw::toInt(f.valeurJ);
        s[23] = fw::toInt(f.valeurL);
        break;
    case 6: s[14] = f.valeurD; break;
    case 7: s[17] = f.valeurD; break;
    case 8: s[18] = f.valeurD; break;
    case 9:
        s[24] = f.valeurD;
        s[25] = f.valeurE;
        s[26] = f.valeurF;
        break;
    case 10: {
        e.EditField7 = f.valeurA;
        for (int p = 0; p < 12; ++p) s[std::size_t(kSlotHauteurs + p)] = 0;
        // Only the numbers of the list are pitch classes: an empty choice stays empty.
        for (int p : fonctions::lireHauteurs(f.valeurC.section(QLatin1Char('@'), 0, 0)))
            s[std::size_t(kSlotHauteurs + p)] = 1;
        e.ensemble = calculNormalForm(e.hauteursChoisies(), forte, e.ensemble);
        break;
    }
    case 11: s[39] = f.valeurD; break;
    case 12:
        s[40] = f.valeurD;
        s[41] = f.valeurE;
        break;
    case 13: s[42] = f.valeurD; break;
    case 14: s[43] = f.valeurD; break;
    case 17:
        s[kSlotCategorie] = f.valeurD;
        objetFctPopup(e, f.valeurD);
        s[kSlotMembre] = f.valeurE;
        break;
    case 20: s[46] = f.valeurD; break;
    case 24: s[56] = f.valeurD; break;
    case 25: {
        const QStringList parties = f.valeurA.split(QLatin1Char(','));
        for (int k = 1; k <= kPopupsSpectraux; ++k)
            s[std::size_t(kSlotSpectral + k)] = k <= parties.size() ? entier(parties[k - 1]) : 0;
        break;
    }
    default: break;
    }
    return pageDuGenre(f.fonction);
}

Bascule presser(const Groupe& g, int allume, int i)
{
    switch (g.variante) {
    case Variante::Optionnelle:
        return allume == i ? Bascule{-1, -1} : Bascule{i, i};
    case Variante::Independante:
        return allume == i ? Bascule{-1, 0} : Bascule{i, 1};
    case Variante::Exclusive:
    default:
        // A press on the lit member leaves it lit: what shows is what is recorded.
        return {i, i};
    }
}

}  // namespace palette
