#pragma once
// The old framework's Dictionary: Variant keys and values, keys kept in insertion order (iteration, Key(i) and
// ValueAt(i) follow it, 0-based). Keys match by Variant equality: text keys ignore letter case and 1 and 1.0
// are the same key. Look-up is O(1) on average (an open-addressing index over the ordered entries); Remove is
// O(n) because later positions shift down.
//
// Copying a Dictionary copies its table; object values keep sharing their objects. It is an fw::Object, so a
// shared Dictionary can itself be held in a Variant (std::make_shared<fw::Dictionary>()).

#include "framework/core/Object.h"
#include "framework/core/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace fw {

class Dictionary : public Object {
public:
    struct Entry {
        Variant key;
        Variant value;
    };

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<Variant, Variant>> pairs);

    int Count() const { return int(entries_.size()); }
    bool HasKey(const Variant& key) const { return indexOf(key) >= 0; }

    // Throws KeyNotFoundException when the key is absent, as the old framework did.
    Variant Value(const Variant& key) const;
    // The old Lookup: the value, or `fallback` when the key is absent.
    Variant Value(const Variant& key, const Variant& fallback) const { return Lookup(key, fallback); }
    Variant Lookup(const Variant& key, const Variant& fallback) const;
    // The stored value without a copy, null when absent. The pointer lasts until the next insertion or removal.
    const Variant* find(const Variant& key) const;
    Variant* find(const Variant& key);

    // Sets the value of a key, adding the key at the end when it is new (an existing key keeps its place and
    // its first spelling).
    void setValue(const Variant& key, const Variant& value);
    // The value of a key, added as nil when absent. The reference lasts until the next insertion or removal.
    Variant& operator[](const Variant& key);

    // Whether the key was there.
    bool Remove(const Variant& key);
    void Clear();
    void reserve(int count);

    // 0-based position in insertion order; throws OutOfBoundsException outside 0..Count()-1.
    const Variant& Key(int index) const;
    const Variant& ValueAt(int index) const;
    std::vector<Variant> Keys() const;
    std::vector<Variant> Values() const;

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    int indexOf(const Variant& key) const { return indexOf(key, key.Hash()); }
    int indexOf(const Variant& key, std::size_t hash) const;
    void rebuildIndex(std::size_t slotCount);
    void insertSlot(int entry, std::size_t hash);

    std::vector<Entry> entries_;
    std::vector<std::size_t> hashes_;  // one per entry
    std::vector<std::int32_t> slots_;  // entry index or -1; size a power of two, at most half full
};

}  // namespace fw
