// The two-axis chart's series store: its arrays, the entry of a collection and the axis codes' lookup.

#include "charts/SeriesGraphique.h"

#include "charts/CollecteSeries.h"

#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace GraphiquesPict {

std::vector<double> valeurTime(kTailleSerie);
std::vector<int> valeurX(kTailleSerie);
std::vector<int> valeurY(kTailleSerie);
std::vector<int> valeurW(kTailleSerie);
std::vector<int> valeurH(kTailleSerie);
std::vector<int> valeurCFIndex(kTailleSerie);
std::vector<int> valeurCBIndex(kTailleSerie);
std::vector<int> valeurT(kTailleSerie);
std::vector<double> valeurD(kTailleSerie);
std::vector<int> valeurTB(kTailleSerie);
std::vector<int> valeurA(kTailleSerie);
std::vector<int> valeurTT(kTailleSerie);
std::vector<int> valeurFD(kTailleSerie);
std::vector<int> valeurFF(kTailleSerie);
std::vector<int> valeurST(kTailleSerie);
std::vector<QString> valeurTY(kTailleSerie);
std::vector<int> valeurIN(kTailleSerie);
std::vector<QString> valeurC(kTailleSerie);
QStringList calque;
int numValeur = 0;
int numColor = 0;
int valeurXMax = 0, valeurYMax = 0, valeurWMax = 0, valeurHMax = 0, valeurTMax = 0, valeurTBMax = 0,
    valeurTTMax = 0, valeurFDMax = 0, valeurFFMax = 0, valeurSTMax = 0, valeurAMax = 0;
double valeurDMax = 0;

namespace {

template <class T>
void allonger(std::vector<T>& v, std::size_t n)
{
    // Doubling keeps a growing series from reallocating at every item.
    if (v.size() < n) v.resize(std::max(n, 2 * v.size()));
}

}  // namespace

void assurerEntree(int n)
{
    if (n < 0) return;
    const auto m = std::size_t(n) + 1;
    if (valeurTime.size() >= m) return;
    allonger(valeurTime, m);
    for (auto* a : {&valeurX, &valeurY, &valeurW, &valeurH, &valeurCFIndex, &valeurCBIndex, &valeurT, &valeurTB,
                    &valeurA, &valeurTT, &valeurFD, &valeurFF, &valeurST, &valeurIN})
        allonger(*a, m);
    allonger(valeurD, m);
    allonger(valeurTY, m);
}

void assurerCouleur(int n)
{
    if (n > 0) allonger(valeurC, std::size_t(n));
}

namespace collecte {

Ordre& travail()
{
    static Ordre o;
    return o;
}

void trier(Ordre& o)
{
    // Equal times keep the list's order; a plain sort on (time, rank) needs no buffer, unlike a stable one. A
    // time that is not a number goes last, so that the order stays strict whatever a record holds.
    const auto cle = [](const Place& p) {
        const bool nan = std::isnan(p.temps);
        return std::tuple{nan, nan ? 0.0 : p.temps, p.rang};
    };
    std::sort(o.begin(), o.end(), [&](const Place& a, const Place& b) { return cle(a) < cle(b); });
}

namespace {
std::vector<int>& idsAdmis()
{
    static std::vector<int> ids;
    return ids;
}
}  // namespace

Admis::Admis() : ids_(idsAdmis())
{
    ids_.clear();
    for (const QString& texte : calque) {
        bool ok = false;
        const int id = texte.toInt(&ok);
        if (ok && QString::number(id) == texte) ids_.push_back(id);
    }
}

void ceder() { fw::loopYield(); }

int indexCouleur(const QString& couleur)
{
    for (int i = 0; i < numColor; ++i)
        if (valeurC[std::size_t(i)] == couleur) return i;
    assurerCouleur(numColor + 1);
    valeurC[std::size_t(numColor)] = couleur;
    return numColor++;
}

void vider()
{
    numColor = 0;
    numValeur = 0;
    // Only what an earlier collection filled can be non-empty.
    for (QString& c : valeurC)
        if (!c.isEmpty()) c.clear();
    valeurXMax = valeurYMax = valeurWMax = valeurHMax = valeurTMax = valeurTBMax = valeurTTMax = valeurFDMax =
        valeurFFMax = valeurSTMax = valeurAMax = 0;
    valeurDMax = 0;
}

}  // namespace collecte

void colectDonnees(int serie)
{
    collecte::vider();
    const dict::Record* r = dict::graphiques.find(serie + 2);
    if (!r) return;
    const int axe = r->integer(7);
    if (axe < 15) {
        if (!dict::annoListe.empty()) collecte::annotations();
    } else if (axe <= 21) {
        if (!dict::curseurListe.empty()) collecte::curseurs();
    } else if (!dict::fonctionListe.empty()) {
        collecte::fonctions();
    }
}

TableauSerie tableauDeAxe(int axeY)
{
    using T = TableauSerie;
    static constexpr std::array<T, 28> kAxes = {
        T::X, T::Y, T::W,  T::H, T::CF, T::CB, T::T, T::D,  T::TB, T::A, T::TT, T::FD, T::FF, T::ST,
        T::TY, T::X, T::Y, T::W, T::H,  T::CF, T::T, T::IN, T::X,  T::Y, T::T,  T::CF, T::CB, T::D};
    return axeY >= 0 && axeY < int(kAxes.size()) ? kAxes[std::size_t(axeY)] : T::aucun;
}

namespace {

std::vector<int>* entiers(TableauSerie t)
{
    switch (t) {
    case TableauSerie::X: return &valeurX;
    case TableauSerie::Y: return &valeurY;
    case TableauSerie::W: return &valeurW;
    case TableauSerie::H: return &valeurH;
    case TableauSerie::CF: return &valeurCFIndex;
    case TableauSerie::CB: return &valeurCBIndex;
    case TableauSerie::T: return &valeurT;
    case TableauSerie::TB: return &valeurTB;
    case TableauSerie::A: return &valeurA;
    case TableauSerie::TT: return &valeurTT;
    case TableauSerie::FD: return &valeurFD;
    case TableauSerie::FF: return &valeurFF;
    case TableauSerie::ST: return &valeurST;
    case TableauSerie::IN: return &valeurIN;
    default: return nullptr;
    }
}

}  // namespace

double valeurDeAxe(int axeY, int i)
{
    if (i < 0 || std::size_t(i) >= valeurTime.size()) return 0;
    const TableauSerie t = tableauDeAxe(axeY);
    if (t == TableauSerie::D) return valeurD[std::size_t(i)];
    const auto* a = entiers(t);
    return a ? (*a)[std::size_t(i)] : 0;
}

double maximumDeAxe(int axeY)
{
    switch (tableauDeAxe(axeY)) {
    case TableauSerie::X: return valeurXMax;
    case TableauSerie::Y: return valeurYMax;
    case TableauSerie::W: return valeurWMax;
    case TableauSerie::H: return valeurHMax;
    case TableauSerie::CF:
    case TableauSerie::CB: return numColor;
    case TableauSerie::T: return valeurTMax;
    case TableauSerie::D: return valeurDMax;
    case TableauSerie::TB: return valeurTBMax;
    case TableauSerie::A: return valeurAMax;
    case TableauSerie::TT: return valeurTTMax;
    case TableauSerie::FD: return valeurFDMax;
    case TableauSerie::FF: return valeurFFMax;
    case TableauSerie::ST: return valeurSTMax;
    case TableauSerie::IN: return 1;
    default: return 0;
    }
}

void poserValeurDeAxe(int axeY, int i, double v)
{
    if (i < 0 || std::size_t(i) >= valeurTime.size()) return;
    const TableauSerie t = tableauDeAxe(axeY);
    if (t == TableauSerie::D) {
        valeurD[std::size_t(i)] = v;
    } else if (auto* a = entiers(t)) {
        (*a)[std::size_t(i)] = fw::toInt(v);
    }
}

}  // namespace GraphiquesPict
