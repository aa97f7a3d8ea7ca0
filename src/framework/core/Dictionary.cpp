/*
 * A hash map that keeps its entries in insertion order. entries_ and hashes_ run in parallel, and
 * slots_ is a linear-probing table of positions in them, with -1 for a free slot. Its size is a
 * power of two, so a mask replaces the modulo, and it stays at most half full, so every probe
 * reaches a free slot and ends. Each insertion or removal must keep all three in step.
 */
#include "framework/core/Dictionary.h"

#include "framework/core/Exceptions.h"

namespace fw {

// A repeated key keeps its first position but takes its last value.
Dictionary::Dictionary(std::initializer_list<std::pair<Variant, Variant>> pairs) {
    reserve(int(pairs.size()));
    for (const auto& [k, v] : pairs) setValue(k, v);
}

int Dictionary::indexOf(const Variant& key, std::size_t hash) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::int32_t e = slots_[i];
        if (e < 0) return -1;
        // The stored hash is compared first, so keys that merely share a probe chain rarely need a
        // full comparison.
        if (hashes_[std::size_t(e)] == hash && entries_[std::size_t(e)].key == key) return e;
    }
}

void Dictionary::insertSlot(int entry, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i] >= 0) i = (i + 1) & mask;
    slots_[i] = entry;
}

void Dictionary::rebuildIndex(std::size_t slotCount) {
    slots_.assign(slotCount, -1);
    for (std::size_t e = 0; e < entries_.size(); ++e) insertSlot(int(e), hashes_[e]);
}

void Dictionary::reserve(int count) {
    if (count <= 0) return;
    entries_.reserve(std::size_t(count));
    hashes_.reserve(std::size_t(count));
    std::size_t want = 8;
    while (want < std::size_t(count) * 2) want *= 2;
    // The table grows here but never shrinks, and rebuilding it uses the stored hashes, so no key
    // is hashed again.
    if (want > slots_.size()) rebuildIndex(want);
}

Variant Dictionary::Value(const Variant& key) const {
    const int e = indexOf(key);
    if (e < 0) throw KeyNotFoundException(QStringLiteral("Dictionary has no key \"%1\"").arg(key.StringValue()));
    return entries_[std::size_t(e)].value;
}

Variant Dictionary::Lookup(const Variant& key, const Variant& fallback) const {
    const int e = indexOf(key);
    return e < 0 ? fallback : entries_[std::size_t(e)].value;
}

const Variant* Dictionary::find(const Variant& key) const {
    const int e = indexOf(key);
    return e < 0 ? nullptr : &entries_[std::size_t(e)].value;
}

// The pointer leads into entries_, so an insertion or removal can invalidate it.
Variant* Dictionary::find(const Variant& key) {
    const int e = indexOf(key);
    return e < 0 ? nullptr : &entries_[std::size_t(e)].value;
}

Variant& Dictionary::operator[](const Variant& key) {
    const std::size_t h = key.Hash();
    const int e = indexOf(key, h);
    if (e >= 0) return entries_[std::size_t(e)].value;
    // Must come before the new entry is pushed, since rebuildIndex places every entry and
    // insertSlot would then add the new one twice. A table of 8 takes four entries; the fifth
    // doubles it to 16.
    if ((entries_.size() + 1) * 2 > slots_.size()) rebuildIndex(slots_.empty() ? 8 : slots_.size() * 2);
    entries_.push_back(Entry{key, Variant()});
    hashes_.push_back(h);
    insertSlot(int(entries_.size() - 1), h);
    return entries_.back().value;
}

void Dictionary::setValue(const Variant& key, const Variant& value) { (*this)[key] = value; }

bool Dictionary::Remove(const Variant& key) {
    if (slots_.empty()) return false;
    const std::size_t h = key.Hash();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    std::int32_t e = -1;
    for (;; i = (i + 1) & mask) {
        e = slots_[i];
        if (e < 0) return false;
        if (hashes_[std::size_t(e)] == h && entries_[std::size_t(e)].key == key) break;
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    std::size_t hole = i;
    for (std::size_t j = (hole + 1) & mask; slots_[j] >= 0; j = (j + 1) & mask) {
        const std::size_t home = hashes_[std::size_t(slots_[j])] & mask;
        // An entry may move back unless its home slot lies after the hole, up to and including j,
        // counting round the end. With 8 slots, hole 6 and j 0, an entry whose home is 6 moves,
        // but one whose home is 7 stays, as a probe from 7 would miss it in slot 6.
        const bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
        if (movable) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = -1;

    entries_.erase(entries_.begin() + e);
    hashes_.erase(hashes_.begin() + e);
    // Later entries have moved down by one, so their positions in the table follow; removing the
    // last entry skips this pass.
    if (std::size_t(e) != entries_.size())
        for (std::int32_t& s : slots_)
            if (s > e) --s;
    return true;
}

void Dictionary::Clear() {
    entries_.clear();
    hashes_.clear();
    slots_.clear();
}

const Variant& Dictionary::Key(int index) const {
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("Dictionary key index %1 outside 0..%2").arg(index).arg(Count() - 1));
    return entries_[std::size_t(index)].key;
}

const Variant& Dictionary::ValueAt(int index) const {
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(
            QStringLiteral("Dictionary value index %1 outside 0..%2").arg(index).arg(Count() - 1));
    return entries_[std::size_t(index)].value;
}

std::vector<Variant> Dictionary::Keys() const {
    std::vector<Variant> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.key);
    return out;
}

std::vector<Variant> Dictionary::Values() const {
    std::vector<Variant> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.value);
    return out;
}

}  // namespace fw
