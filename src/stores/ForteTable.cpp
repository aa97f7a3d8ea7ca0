/*
 * Computes the table of pitch-class set classes of 3 to 9 notes and finds a class by its prime
 * form. A set is a 12-bit mask, bit p standing for pitch class p, and primeForm reduces it to one
 * representative shared by its transpositions and inversions. build takes only the numbering from
 * the list and derives the rest; classes keeps the result for the whole run, so lookups and the
 * text export read one unchanging table.
 */
#include "stores/ForteTable.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <map>

namespace ForteTable {

namespace {

// Forte's published order of the classes of 3 to 6 notes, each given by one of its forms ("T" = 10). Only the
// class matters here: the stored prime form is computed.
const std::array<const char*, 4> kListeForte = {
    "012 013 014 015 016 024 025 026 027 036 037 048",
    "0123 0124 0134 0125 0126 0127 0145 0156 0167 0235 0135 0236 0136 0237 0146 0157 0347 0147 0148 0158 "
    "0246 0247 0257 0248 0268 0358 0258 0369 0137",
    "01234 01235 01245 01236 01237 01256 01267 02346 01246 01346 02347 01356 01248 01257 01268 01347 01348 "
    "01457 01367 01378 01458 01478 02357 01357 02358 02458 01358 02368 01368 01468 01369 01469 02468 02469 "
    "02479 01247 03458 01258",
    "012345 012346 012356 012456 012367 012567 012678 023457 012357 013457 012457 012467 013467 013458 "
    "012458 014568 012478 012578 013478 014589 023468 012468 023568 013468 013568 013578 013469 013569 "
    "013689 013679 013589 024579 023579 013579 02468T 012347 012348 012378 023458 012358 012368 012369 "
    "012568 012569 023469 012469 012479 012579 013479 014679",
};

constexpr PcSet kTout = 0xFFF;

PcSet rotateDown(PcSet set, int n)  // transposes by -n
{
    // Brings n into 0 to 11, so a negative n transposes up. The set must have no bit above 11, or
    // the right shift would bring it in. {0,4,7} by 4 gives {0,3,8}.
    n = ((n % 12) + 12) % 12;
    return PcSet(((set >> n) | (set << (12 - n))) & kTout);
}

PcSet invert(PcSet set)
{
    PcSet out = 0;
    for (int p = 0; p < 12; ++p)
        if (set & (1u << p)) out |= PcSet(1u << ((12 - p) % 12));
    return out;
}

std::vector<int> pitchClasses(PcSet set)
{
    std::vector<int> out;
    for (int p = 0; p < 12; ++p)
        if (set & (1u << p)) out.push_back(p);
    return out;
}

// Whether candidate a (transposed to 0) packs better than b from the right.
bool packsBetter(const std::vector<int>& a, const std::vector<int>& b)
{
    // The reversed iterators compare the highest notes first: {0,3,7} beats {0,4,7} because 7 ties
    // and 3 is less than 4.
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

int cardinalityOrder(int n)
{
    static const std::array<int, 7> order = {3, 9, 4, 8, 5, 7, 6};
    return int(std::find(order.begin(), order.end(), n) - order.begin());
}

std::vector<SetClass> build()
{
    // Number of each class by its prime form; the 7- to 9-note classes take their complement's number.
    std::map<PcSet, std::pair<int, int>> numbers;  // prime -> (cardinality, number)
    for (int i = 0; i < int(kListeForte.size()); ++i) {
        // Position is the data: row i holds the classes of i + 3 notes, and the form at index k
        // gets number k + 1, so moving an entry renumbers classes.
        const int n = i + 3;
        const QStringList forms = QString::fromLatin1(kListeForte[i]).split(' ', Qt::SkipEmptyParts);
        for (int k = 0; k < forms.size(); ++k) {
            std::vector<int> pcs;
            for (QChar ch : forms[k]) pcs.push_back(ch == 'T' ? 10 : ch.digitValue());
            const PcSet prime = primeForm(fromPitchClasses(pcs));
            assert(std::popcount(unsigned(prime)) == n);
            // emplace stays outside the assert so that it still runs when NDEBUG removes asserts.
            const bool fresh = numbers.emplace(prime, std::make_pair(n, k + 1)).second;
            assert(fresh && "a class listed twice");
            (void)fresh;
            // The complement of a 6-note set also has 6 notes, so those classes all come from the
            // list itself.
            if (n < 6) numbers.emplace(primeForm(PcSet(~prime & kTout)), std::make_pair(12 - n, k + 1));
        }
    }

    std::vector<SetClass> out;
    out.reserve(numbers.size());
    for (const auto& [prime, id] : numbers) {
        SetClass c;
        c.cardinality = id.first;
        c.number = id.second;
        c.prime = prime;
        c.primeForm = primeFormText(prime);
        c.icVector = intervalVector(prime);
        c.invariance = invariance(prime);
        out.push_back(c);
    }
    // Z-related: another class of the same size with the same interval vector.
    for (SetClass& c : out) {
        // zMate holds a bare number until the next loop makes it a name. Classes 15 and 29 of 4
        // notes share the vector 111111 and become 4-Z15 and 4-Z29, each naming the other.
        for (const SetClass& d : out)
            if (&c != &d && c.cardinality == d.cardinality && c.icVector == d.icVector) c.zMate = QString::number(d.number);
    }
    for (SetClass& c : out) {
        const QString z = c.zMate.isEmpty() ? QString() : QStringLiteral("Z");
        c.name = QString::number(c.cardinality) + '-' + z + QString::number(c.number);
        if (!c.zMate.isEmpty()) c.zMate = QString::number(c.cardinality) + QStringLiteral("-Z") + c.zMate;
    }
    std::sort(out.begin(), out.end(), [](const SetClass& a, const SetClass& b) {
        const int oa = cardinalityOrder(a.cardinality), ob = cardinalityOrder(b.cardinality);
        return oa != ob ? oa < ob : a.number < b.number;
    });
    return out;
}

}  // namespace

PcSet fromPitchClasses(const std::vector<int>& pitchClasses)
{
    PcSet set = 0;
    // -1 becomes 11, 14 becomes 2, and a repeated note sets the same bit.
    for (int p : pitchClasses) set |= PcSet(1u << (((p % 12) + 12) % 12));
    return set;
}

PcSet primeForm(PcSet set)
{
    set &= kTout;
    if (set == 0) return 0;
    std::vector<int> best;
    PcSet bestSet = 0;
    for (const PcSet form : {set, invert(set)}) {
        for (int r = 0; r < 12; ++r) {
            // Only a note of the form may become 0, so each candidate contains 0. {0,4,7} offers
            // 047, 038 and 059, its inversion 058, 037 and 049; 037 wins.
            if (!(form & (1u << r))) continue;
            const PcSet candidate = rotateDown(form, r);
            std::vector<int> pcs = pitchClasses(candidate);
            if (best.empty() || packsBetter(pcs, best)) {
                best = std::move(pcs);
                bestSet = candidate;
            }
        }
    }
    return bestSet;
}

QString primeFormText(PcSet set)
{
    QString text;
    // 10 and 11 take two digits here, so the form listed as 02468T reads 0246810; findByPrimeForm
    // needs this spelling.
    for (int p : pitchClasses(set)) text += QString::number(p);
    return text;
}

QString intervalVector(PcSet set)
{
    std::array<int, 6> v{};
    const std::vector<int> pcs = pitchClasses(set);
    for (std::size_t i = 0; i < pcs.size(); ++i)
        for (std::size_t j = i + 1; j < pcs.size(); ++j) {
            const int d = pcs[j] - pcs[i];
            // An interval and its inversion count as one, 7 as 5, which leaves 1 to 6. 037 has 3,
            // 5 and 4, hence 001110.
            ++v[std::min(d, 12 - d) - 1];
        }
    QString text;
    for (int n : v) text += QString::number(n);
    return text;
}

QString invariance(PcSet set)
{
    set &= kTout;
    int t = 0, ti = 0;
    const PcSet inv = invert(set);
    for (int n = 0; n < 12; ++n) {
        // The negative n transposes up. n = 0 matches here for any set, so the first count is at
        // least 1: 037 gives 1,0 and 048 gives 3,3.
        if (rotateDown(set, -n) == set) ++t;
        if (rotateDown(inv, -n) == set) ++ti;
    }
    return QString::number(t) + ',' + QString::number(ti);
}

const std::vector<SetClass>& classes()
{
    static const std::vector<SetClass> table = build();
    return table;
}

const SetClass* findByPrimeForm(const QString& primeForm)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& all = classes();
        for (int i = 0; i < int(all.size()); ++i) h.insert(all[i].primeForm, i);
        return h;
    }();
    const auto it = index.constFind(primeForm);
    return it == index.constEnd() ? nullptr : &classes()[std::size_t(*it)];
}

QString compiledText()
{
    QStringList records;
    // Semicolons part the fields because invariance contains a comma. A class without a mate ends
    // in an empty field: 3-11;037;001110;1,0;
    for (const SetClass& c : classes())
        records << QStringList{c.name, c.primeForm, c.icVector, c.invariance, c.zMate}.join(';');
    return records.join(QChar(13));
}

}  // namespace ForteTable
