// The store of records by id: what is found after stores, replacements, removals, copies and moves, for ids in
// the directly indexed range and beyond it.
#include "model/ProjectRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

using dict::IdStore;
using dict::Record;

Record avec(int v)
{
    Record r;
    r.setValue(1, fw::Variant(v));
    return r;
}

// Every id of `attendu` is found with its value, and the ids around them are not.
void verifier(const IdStore<Record>& s, const std::map<int, int>& attendu)
{
    EXPECT_EQ(s.count(), int(attendu.size()));
    for (const auto& [id, v] : attendu) {
        const Record* r = s.find(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_EQ(r->integer(1), v) << id;
        EXPECT_EQ(s[id].integer(1), v) << id;
        EXPECT_TRUE(s.has(id)) << id;
        for (const int voisin : {id - 1, id + 1})
            if (!attendu.count(voisin)) {
                EXPECT_EQ(s.find(voisin), nullptr) << voisin;
                EXPECT_TRUE(s[voisin].empty()) << voisin;
            }
    }
}

TEST(IdStore, FindsWhatWasStoredReplacedOrRemovedAtEveryKindOfId)
{
    IdStore<Record> s;
    std::map<int, int> attendu;
    // Small, sparse, at the end of the direct range, past it, and negative.
    for (const int id : {1, 2, 7, 5000, (1 << 20) - 1, 1 << 20, INT_MAX - 1, -3}) {
        s.set(id, avec(id % 1000));
        attendu[id] = id % 1000;
    }
    verifier(s, attendu);

    s.fresh(7).setValue(1, fw::Variant(70));
    attendu[7] = 70;
    s.ref(9).setValue(1, fw::Variant(90));
    attendu[9] = 90;
    s.ref(2).setValue(1, fw::Variant(20));  // an entry already there is the one written
    attendu[2] = 20;
    for (const int id : {5000, 1 << 20, -3, 12345}) {
        s.remove(id);
        attendu.erase(id);
    }
    verifier(s, attendu);

    // Many more entries: the map grows and moves its buckets, the entries found stay the same.
    for (int id = 100; id < 20100; ++id) {
        s.set(id, avec(id % 97));
        attendu[id] = id % 97;
    }
    verifier(s, attendu);

    s.clear();
    verifier(s, {});
    EXPECT_EQ(s.find(1), nullptr);
}

TEST(IdStore, ACopyFindsItsOwnEntriesAndAMoveKeepsThem)
{
    IdStore<Record> s;
    for (const int id : {1, 3, 2 << 20}) s.set(id, avec(id));

    IdStore<Record> copie(s);
    IdStore<Record> affectee;
    affectee.set(8, avec(8));
    affectee = s;
    s.ref(1).setValue(1, fw::Variant(-1));
    s.remove(3);
    for (const IdStore<Record>* c : {&copie, &affectee}) verifier(*c, {{1, 1}, {3, 3}, {2 << 20, 2 << 20}});
    verifier(s, {{1, -1}, {2 << 20, 2 << 20}});

    const Record* avant = s.find(1);
    IdStore<Record> deplacee(std::move(s));
    EXPECT_EQ(deplacee.find(1), avant);
    verifier(deplacee, {{1, -1}, {2 << 20, 2 << 20}});
    copie = std::move(deplacee);
    verifier(copie, {{1, -1}, {2 << 20, 2 << 20}});
}

}  // namespace
