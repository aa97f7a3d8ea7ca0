#include "dialogs/Statistiques.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace statistiques {

namespace {

double somme(const std::vector<double>& v)
{
    double s = 0;
    for (const double x : v) s += x;
    return s;
}

double variance(const std::vector<double>& v)
{
    const double m = somme(v) / double(v.size());
    double s = 0;
    for (const double x : v) s += std::pow(x - m, 2);
    return s / double(v.size());
}

// Every value's count of exactly equal values (itself included), then the values carried along a stable sort
// by ascending count: the last one is a most frequent value, the last gathered of them on a tie. The counts
// come from one sort of the values instead of comparing every pair; a NaN equals nothing, not even itself.
double recurrence(std::vector<double>& v)
{
    const std::size_t n = v.size();
    std::vector<std::size_t> ordre(n);
    std::iota(ordre.begin(), ordre.end(), std::size_t(0));
    const auto fin = std::partition(ordre.begin(), ordre.end(), [&](std::size_t i) { return !std::isnan(v[i]); });
    std::sort(ordre.begin(), fin, [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<int> compte(n, 0);
    for (auto debut = ordre.begin(); debut != fin;) {
        auto suite = debut;
        while (suite != fin && v[*suite] == v[*debut]) ++suite;
        for (auto it = debut; it != suite; ++it) compte[*it] = int(suite - debut);
        debut = suite;
    }
    std::iota(ordre.begin(), ordre.end(), std::size_t(0));
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) { return compte[a] < compte[b]; });
    std::vector<double> trie(n);
    for (std::size_t k = 0; k < n; ++k) trie[k] = v[ordre[k]];
    v.swap(trie);
    return v.back();
}

}  // namespace

double operation(int code, std::vector<double>& valeurs)
{
    std::vector<double>& v = valeurs;
    const std::size_t n = v.size();
    double r = 0;
    if (code < 0 || code > 7) return 0;
    if (n == 0) return code == Somme ? 0 : std::numeric_limits<double>::quiet_NaN();
    switch (code) {
    case EcartType: r = std::sqrt(variance(v)); break;
    case Max: std::sort(v.begin(), v.end()); r = v[n - 1]; break;
    case Mediane:
        std::sort(v.begin(), v.end());
        r = n % 2 == 0 ? (v[n / 2 - 1] + v[n / 2]) / 2 : v[(n - 1) / 2];
        break;
    case Min: std::sort(v.begin(), v.end()); r = v[0]; break;
    case Moyenne: r = somme(v) / double(n); break;
    case Recurence: r = recurrence(v); break;
    case Somme: r = somme(v); break;
    case Variance: r = variance(v); break;
    }
    // + 0.0: a result rounded to nothing from below reads "0", not "-0".
    return std::round(r * 1000) / 1000 + 0.0;
}

}  // namespace statistiques
