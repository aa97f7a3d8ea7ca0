/*
 * Turns typed pitch classes into a sorted set and reduces it to normal and prime forms, with the
 * clock points kept in a fixed table. The forms build on one rule: the prime form takes the normal
 * form of the set and that of its inversion, shifts both to start at 0 and compares them step by
 * step. Input is expected ascending without repeats, as lireHauteurs returns it.
 */
#include "functions/EnsembleHauteurs.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace fonctions {

namespace {

constexpr std::array<QPoint, 12> kHorloge = {{{67, 8}, {98, 16}, {119, 37}, {128, 68}, {119, 97}, {97, 120},
                                              {67, 128}, {38, 119}, {16, 97}, {5, 68}, {15, 38}, {37, 16}}};

// Interval from the first element of a rotation to its element at position k, in 1..11 (12 for a lone tie).
int ecart(const std::vector<int>& r, std::size_t k)
{
    // Wraps past the octave: from 11 to 2 gives -9, then 3.
    int d = r[k] - r[0];
    if (d < 1) d += 12;
    return d;
}

// The normal-form rule on an ascending list (values may run 1..12 for an inversion).
std::vector<int> normale(const std::vector<int>& h)
{
    const std::size_t n = h.size();
    if (n < 2) return h;
    std::vector<std::vector<int>> candidats;
    candidats.reserve(n);
    for (std::size_t r = 0; r < n; ++r) {
        std::vector<int> rot(n);
        for (std::size_t i = 0; i < n; ++i) rot[i] = h[(r + i) % n];
        candidats.push_back(std::move(rot));
    }
    // Column c compares the interval from the first element to the element at position n - c.
    for (std::size_t c = 1; c < n && candidats.size() > 1; ++c) {
        // Starts above the largest interval, 12, so the first candidate always replaces it.
        int m = 13;
        for (const auto& r : candidats) m = std::min(m, ecart(r, n - c));
        std::erase_if(candidats, [&](const std::vector<int>& r) { return ecart(r, n - c) != m; });
    }
    // At least one candidate meets each minimum, and erasing keeps the order, so the earliest
    // rotation wins a tie.
    return candidats.front();
}

std::vector<int> depuisZero(std::vector<int> v)
{
    // Reads the first element, so the list must not be empty.
    const int x0 = v.front();
    for (int& x : v) {
        x -= x0;
        if (x < 0) x += 12;
    }
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

std::optional<QPoint> pointHorloge(int p)
{
    if (p < 0 || p > 11) return std::nullopt;
    return kHorloge[std::size_t(p)];
}

QString positionHorloge(int p)
{
    const auto pt = pointHorloge(p);
    return pt ? QString::number(pt->x()) + QLatin1Char(',') + QString::number(pt->y()) : QString();
}

std::vector<int> lireHauteurs(const QString& texte)
{
    // One flag per pitch class sorts and removes repeats: "7, 0, 12, 7" gives 0 and 7.
    std::array<bool, 12> pris{};
    for (const QString& partie : texte.split(QLatin1Char(','))) {
        bool ok = false;
        const int p = partie.trimmed().toInt(&ok);
        if (ok && p >= 0 && p <= 11) pris[std::size_t(p)] = true;
    }
    std::vector<int> h;
    for (int p = 0; p < 12; ++p)
        if (pris[std::size_t(p)]) h.push_back(p);
    return h;
}

std::vector<int> formeNormale(const std::vector<int>& hauteurs) { return normale(hauteurs); }

std::vector<int> formeNormaleInversion(const std::vector<int>& hauteurs)
{
    if (hauteurs.empty()) return {};
    std::vector<int> inv;
    inv.reserve(hauteurs.size());
    for (int x : normale(hauteurs)) inv.push_back(12 - x);
    std::sort(inv.begin(), inv.end());
    return normale(inv);
}

std::vector<int> formePremiere(const std::vector<int>& hauteurs)
{
    if (hauteurs.size() < 2) return {};
    // For 0 4 7 the inversion's normal form is 5 8 12, shifted to 0 3 7; its first step, 3, is
    // below 4, so the result is 0 3 7.
    const std::vector<int> a = depuisZero(normale(hauteurs));
    const std::vector<int> b = depuisZero(formeNormaleInversion(hauteurs));
    for (std::size_t i = 1; i < a.size(); ++i) {
        const int da = a[i] - a[i - 1], db = b[i] - b[i - 1];
        if (da < db) return a;
        if (da > db) return b;
    }
    return a;
}

QString textePrimeForm(const std::vector<int>& forme)
{
    if (forme.empty()) return {};
    QString t = QStringLiteral("(");
    for (int x : forme) t += QString::number(x);
    return t + QLatin1Char(')');
}

}  // namespace fonctions
