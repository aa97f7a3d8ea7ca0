#include "import/WinEspaceChemin.h"

#include "model/ProjectRecord.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace espace {

namespace {

QStringList champs(const QString& texte)
{
    QStringList c = texte.split(QLatin1Char(';'));
    while (c.size() < 4) c.append(QString());
    return c;
}

}  // namespace

std::vector<Entree> entrees(const dict::Record& chemin)
{
    std::vector<Entree> e;
    if (chemin.empty()) return e;
    int k = 0;
    while (!chemin.HasKey(k)) ++k;
    for (; chemin.HasKey(k); ++k)
        if (const fw::Variant& v = chemin[k]; !v.IsNull()) e.push_back({k, v.StringValue()});
    return e;
}

std::optional<QString> texte(const dict::Record& chemin, int numero)
{
    const fw::Variant& v = chemin[numero];
    if (numero < 1 || v.IsNull()) return std::nullopt;
    return v.StringValue();
}

QString joindre(const dict::Record& chemin)
{
    QStringList t;
    for (const Entree& e : entrees(chemin)) t.append(e.texte);
    return t.join(QLatin1Char('@'));
}

void charger(dict::Record& chemin, const QString& tableau)
{
    chemin.Clear();
    const QStringList parts = tableau.split(QLatin1Char('@'));
    for (int k = 0; k < parts.size(); ++k) chemin.setValue(k + 1, parts[k]);
}

int numeroSuivant(const dict::Record& chemin)
{
    const std::vector<Entree> e = entrees(chemin);
    return e.empty() ? 1 : e.back().numero + 1;
}

bool retirer(dict::Record& chemin, int numero)
{
    if (!texte(chemin, numero)) return false;
    chemin.setValue(numero, fw::Variant());
    return true;
}

Cle lire(int numero, const QString& texte)
{
    const QStringList c = champs(texte);
    Cle k;
    k.numero = numero;
    k.x = fw::toInt(fw::Val(c[0]));
    k.y = fw::toInt(fw::Val(c[1]));
    k.t = fw::Val(c[2]);
    k.interpole = fw::textEquals(c[3], QStringLiteral("true"));
    return k;
}

std::vector<Cle> enOrdreDeTemps(const dict::Record& chemin)
{
    std::vector<Cle> cles;
    for (const Entree& e : entrees(chemin)) cles.push_back(lire(e.numero, e.texte));
    std::stable_sort(cles.begin(), cles.end(), [](const Cle& a, const Cle& b) { return a.t < b.t; });
    return cles;
}

namespace {

QString avecChamp(const QString& texte, int champ, const QString& valeur)
{
    QStringList c = champs(texte);
    c[champ] = valeur;
    return c.join(QLatin1Char(';'));
}

}  // namespace

QString avecPosition(const QString& texte, int x, int y)
{
    return avecChamp(avecChamp(texte, 0, QString::number(x)), 1, QString::number(y));
}

QString avecTemps(const QString& texte, double t) { return avecChamp(texte, 2, fw::Str(t)); }

QString avecDrapeau(const QString& texte, bool interpole)
{
    return avecChamp(texte, 3, interpole ? QStringLiteral("true") : QStringLiteral("false"));
}

int Interpolation(double t0, double t1, int a, int b, int base, double t)
{
    // Two keys at one time have no way between them: the annotation stands at the first.
    if (a == b || t1 == t0) return base;
    // At t0 the divisor is infinite and the share vanishes, so the result is base exactly.
    const double r = a < b ? base + double(b - a) / ((t1 - t0) / (t - t0))
                           : base - double(a - b) / ((t1 - t0) / (t - t0));
    return fw::toInt(r);
}

Point positionA(const std::vector<Cle>& enOrdre, double e)
{
    if (enOrdre.empty()) return {};
    std::size_t i = 0;
    for (std::size_t k = 0; k < enOrdre.size(); ++k)
        if (enOrdre[k].t <= e) i = k;
    const Cle& c = enOrdre[i];
    if (i + 1 < enOrdre.size() && c.interpole) {
        const Cle& s = enOrdre[i + 1];
        return {Interpolation(c.t, s.t, c.x, s.x, c.x, e), Interpolation(c.t, s.t, c.y, s.y, c.y, e)};
    }
    return {c.x, c.y};
}

fw::Color couleur(const dict::Record& annotation)
{
    const fw::Color c = fw::Color::FromText(annotation.text(11));
    return c.Red() == 0 && c.Green() == 0 && c.Blue() == 0 ? fw::Color(255, 255, 255) : c;
}

std::optional<int> marque(double tau, int W, double d)
{
    if (!(d > 0)) return std::nullopt;
    const double x = tau * (W - 10) / d;
    // Far outside the canvas no pixel stands for it, and x + 10 must stay a whole number.
    if (!std::isfinite(x) || std::abs(x) > std::numeric_limits<int>::max() / 2) return std::nullopt;
    return fw::toInt(x);
}

double tempsSous(int X, int W, double d) { return (X - 5) * d / (W - 10); }

std::optional<double> borner(double t, int W, double d)
{
    if (!(d > 0) || W <= 10) return std::nullopt;
    if (std::isnan(t)) t = 0;
    return std::clamp(t, tempsSous(6, W, d), d);
}

}  // namespace espace
