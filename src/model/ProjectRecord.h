#pragma once
// The containers of the in-memory project model.
//
// Record: one loaded row, keyed like the old property dictionary (key n = column n of the table's create
// statement; annotations also key 0 = their slide). A typed vector indexed by key: reading a key is one index,
// a key never set reads as nil.
// IdStore: records (or anything) keyed by row id with no fixed bound; ids only grow, so an array bounded at 999
// or 9999 would lose rows. A missing id reads as the empty value and a read never inserts.
// ShapeDict: insertion-ordered map id -> vector group, the per-slide shape dictionaries and the function
// shapes. Each entry remembers the scale its group was built for.
// ShapeStore: per slide id (0 = the sonogram) an optional ShapeDict ("the element is empty" = no dictionary);
// a slide's groups may be left to be built when the slide is first asked for.

#include "framework/core/ReleaseLater.h"
#include "framework/core/Variant.h"
#include "framework/shapes/Group2D.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <limits>
#include <vector>

namespace dict {

// Moves on whenever a record's key 0 or 26 is written (an annotation's slide and its sonogram mark), a record is
// replaced or emptied, or an IdStore gains or loses an entry: what is derived from where the annotations lie
// (the lists of each slide) is made again when it moved. Records are also built on the reading-ahead worker.
inline std::atomic<std::uint64_t> generationPlaces{0};
inline void placesChangees() { generationPlaces.fetch_add(1, std::memory_order_relaxed); }
// Moves on at every write of any record (each time a record's version moves): what is worked out from thousands
// of records and kept with their versions stands as a whole while it stays, without a look at each record.
inline std::atomic<std::uint64_t> generationFiches{0};

class Record {
public:
    Record() = default;
    Record(const Record&) = default;
    Record(Record&&) noexcept = default;
    Record& operator=(const Record& o)
    {
        values_ = o.values_;
        first_ = o.first_;
        ecrite();
        placesChangees();
        return *this;
    }
    Record& operator=(Record&& o) noexcept
    {
        values_ = std::move(o.values_);
        first_ = o.first_;
        ecrite();
        placesChangees();
        return *this;
    }

    // The value of a key, nil when the key was never set.
    const fw::Variant& operator[](int key) const
    {
        return key >= first_ && key < int(values_.size()) ? values_[std::size_t(key)] : nil();
    }
    const fw::Variant& Value(int key) const { return (*this)[key]; }
    // Keys from the lowest set one to the highest set one are present (a gap reads as nil).
    bool HasKey(int key) const { return key >= first_ && key < int(values_.size()); }
    int Count() const { return values_.empty() ? 0 : int(values_.size()) - first_; }
    bool empty() const { return values_.empty(); }

    // A record of keys 0.. from the values by key, made as one write: a loader's thousands of values move the
    // shared counters once a record, not at each value (on several readers at once each move would wait for
    // the others).
    static Record ofValues(std::vector<fw::Variant>&& byKey)
    {
        Record r;
        r.values_ = std::move(byKey);
        r.ecrite();
        placesChangees();
        return r;
    }
    void setValue(int key, fw::Variant value) { ref(key) = std::move(value); }
    // Writable value of a key, added (nil) when missing. Negative keys are not keys of a record.
    fw::Variant& ref(int key)
    {
        if (key < 0) {
            static thread_local fw::Variant sink;
            sink = fw::Variant();
            return sink;
        }
        if (key == 0 || key == 26) placesChangees();
        ecrite();
        if (values_.empty()) first_ = key;
        if (key < first_) first_ = key;
        if (key >= int(values_.size())) values_.resize(std::size_t(key) + 1);
        return values_[std::size_t(key)];
    }
    void reserve(int highestKey) { values_.reserve(std::size_t(highestKey) + 1); }
    void Clear()
    {
        values_.clear();
        first_ = 0;
        ecrite();
        placesChangees();
    }
    // Moves on at every write of the record (a value, the whole record, its emptying): what is worked out from
    // its values and kept holds the version it was read at.
    std::uint32_t version() const { return version_; }

    // Shortcuts with the Variant's conversions, for the model's own readers.
    int integer(int key) const { return (*this)[key].IntegerValue(); }
    double real(int key) const { return (*this)[key].DoubleValue(); }
    bool boolean(int key) const { return (*this)[key].BooleanValue(); }
    QString text(int key) const { return (*this)[key].StringValue(); }

private:
    void ecrite()
    {
        ++version_;
        generationFiches.fetch_add(1, std::memory_order_relaxed);
    }
    static const fw::Variant& nil()
    {
        static const fw::Variant v;
        return v;
    }
    std::vector<fw::Variant> values_;  // index = key
    int first_ = 0;
    std::uint32_t version_ = 0;
};

template <class T>
class IdStore {
public:
    IdStore() = default;
    // A copy's index points into its own entries.
    IdStore(const IdStore& o) : entries_(o.entries_) { reindex(); }
    IdStore& operator=(const IdStore& o)
    {
        if (this != &o) {
            entries_ = o.entries_;
            reindex();
        }
        return *this;
    }
    // Moved entries keep their places, and the index with them.
    IdStore(IdStore&&) noexcept = default;
    IdStore& operator=(IdStore&&) noexcept = default;

    // The entry, or the empty value when the id was never stored.
    const T& operator[](int id) const
    {
        const T* e = find(id);
        return e ? *e : empty();
    }
    const T* find(int id) const
    {
        if (id >= 0 && id < kDirect) return std::size_t(id) < direct_.size() ? direct_[std::size_t(id)] : nullptr;
        const auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : &it->second;
    }
    T* find(int id) { return const_cast<T*>(std::as_const(*this).find(id)); }
    bool has(int id) const { return find(id) != nullptr; }
    // Writable entry, made empty when missing.
    T& ref(int id)
    {
        const auto [it, ajoute] = entries_.try_emplace(id);
        if (ajoute) {
            placesChangees();
            indexer(id, &it->second);
        }
        return it->second;
    }
    // A new entry at id, replacing what was there.
    T& fresh(int id)
    {
        placesChangees();
        T& e = entries_[id] = T{};
        indexer(id, &e);
        return e;
    }
    void set(int id, T value)
    {
        placesChangees();
        T& e = entries_[id] = std::move(value);
        indexer(id, &e);
    }
    void remove(int id)
    {
        if (entries_.erase(id)) {
            placesChangees();
            indexer(id, nullptr);
        }
    }
    void clear()
    {
        placesChangees();
        entries_.clear();
        direct_.clear();
    }
    void reserve(std::size_t n) { entries_.reserve(n); }
    int count() const { return int(entries_.size()); }

    // Unordered walk over what is stored.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    // Ids below this are found through a table indexed by id (ids are given in sequence from 1, so it is dense):
    // a hash lookup costs a division and two reads far apart in memory, and the painter looks up thousands of
    // annotations a frame. Higher ids are found through the map alone.
    static constexpr int kDirect = 1 << 20;

    void indexer(int id, T* e)
    {
        if (id < 0 || id >= kDirect) return;
        if (std::size_t(id) >= direct_.size()) {
            if (!e) return;
            direct_.resize(std::size_t(id) + 1, nullptr);
        }
        direct_[std::size_t(id)] = e;
    }
    void reindex()
    {
        direct_.clear();
        for (auto& [id, e] : entries_) indexer(id, &e);
    }

    static const T& empty()
    {
        static const T value{};
        return value;
    }
    std::unordered_map<int, T> entries_;  // a node's place holds while it is stored
    std::vector<T*> direct_;              // id -> its entry, null when none
};

class ShapeDict {
public:
    // When the groups last changed: a stamp no other change of any dictionary has, so that what was drawn ahead
    // from a slide's groups knows it is stale.
    std::uint64_t changed() const { return changed_; }

    struct Entry {
        int id = 0;
        fw::Group2DPtr groupe;
        double echelle = 1.0;  // zoom factor x size factor the group was built for
    };

    int Count() const { return int(entries_.size()); }
    bool HasKey(int id) const { return index_.count(id) != 0; }
    // The group of an id, null when none.
    fw::Group2DPtr Value(int id) const
    {
        const Entry* e = entry(id);
        return e ? e->groupe : nullptr;
    }
    const Entry* entry(int id) const
    {
        const auto it = index_.find(id);
        return it == index_.end() ? nullptr : &entries_[it->second];
    }
    // Replaces the group of an id in its place, or adds it at the end.
    void setValue(int id, fw::Group2DPtr groupe, double echelle = 1.0)
    {
        stamp();
        const auto it = index_.find(id);
        if (it != index_.end()) {
            // The group replaced goes once the frame asked for is painted: a zoom replaces every group of the
            // slide, whose freeing would lengthen the wait for it.
            fw::releaseAfterPendingEvents(std::exchange(entries_[it->second].groupe, std::move(groupe)));
            entries_[it->second].echelle = echelle;
            return;
        }
        index_.emplace(id, entries_.size());
        entries_.push_back({id, std::move(groupe), echelle});
    }
    bool Remove(int id)
    {
        const auto it = index_.find(id);
        if (it == index_.end()) return false;
        stamp();
        const std::size_t at = it->second;
        entries_.erase(entries_.begin() + std::ptrdiff_t(at));
        index_.erase(it);
        for (auto& [key, pos] : index_)
            if (pos > at) --pos;
        return true;
    }
    void Clear()
    {
        stamp();
        entries_.clear();
        index_.clear();
    }
    // 0-based position in insertion order; callers stay within 0..Count()-1.
    int Key(int position) const { return entries_[std::size_t(position)].id; }
    const Entry& At(int position) const { return entries_[std::size_t(position)]; }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    void stamp() { changed_ = ++stamps_; }
    std::vector<Entry> entries_;
    std::unordered_map<int, std::size_t> index_;
    std::uint64_t changed_ = ++stamps_;
    static inline std::uint64_t stamps_ = 0;
};

class ShapeStore {
public:
    // Builds the groups of a slide's annotations, the ids in the order their rows were read.
    using Construction = std::function<void(int slide, const std::vector<int>& ids)>;

    // The dictionary of a slide, null when the element is empty; a slide left to be built (differer) is built
    // first, so that every reader finds the groups the load would have built.
    ShapeDict* at(int slide)
    {
        construireAttendu(slide);
        const auto it = slides_.find(slide);
        return it == slides_.end() ? nullptr : &it->second;
    }
    const ShapeDict* at(int slide) const { return const_cast<ShapeStore*>(this)->at(slide); }
    bool has(int slide) const { return slides_.count(slide) != 0; }
    // A new empty dictionary at a slide, replacing what was there.
    ShapeDict& fresh(int slide)
    {
        attente_.erase(slide);
        return slides_[slide] = ShapeDict{};
    }
    // The slide's dictionary, made empty when missing.
    ShapeDict& ref(int slide)
    {
        construireAttendu(slide);
        return slides_[slide];
    }
    // The element becomes empty.
    void drop(int slide)
    {
        attente_.erase(slide);
        slides_.erase(slide);
    }
    void clear()
    {
        attente_.clear();
        slides_.clear();
    }
    int count() const { return int(slides_.size()); }

    // The groups of the slide's annotations `ids` are built by `construction` when the slide's dictionary is
    // first asked for, or by construireUn, whichever comes first: the load builds at once only what is shown.
    void differer(int slide, std::vector<int> ids, Construction construction)
    {
        slides_.try_emplace(slide);
        construction_ = std::move(construction);
        if (ids.empty()) attente_.erase(slide);
        else attente_[slide] = std::move(ids);
    }
    bool attend(int slide) const { return attente_.count(slide) != 0; }
    bool attendQuelquUn() const { return !attente_.empty(); }
    // Builds one slide left to be built, or its first `auPlus` annotations left when it has more: the rest waits,
    // built after them in their order by the next call or at the slide's first use. False when none is left.
    bool construireUn(std::size_t auPlus = std::numeric_limits<std::size_t>::max())
    {
        if (attente_.empty()) return false;
        const auto it = attente_.begin();
        if (it->second.size() <= auPlus) {
            construireAttendu(it->first);
            return true;
        }
        const int slide = it->first;
        std::vector<int> tete = std::move(it->second);
        std::vector<int> reste(tete.begin() + std::ptrdiff_t(auPlus), tete.end());
        tete.resize(auPlus);
        // Out of the list while they are built, as a whole slide is: the construction asks for the dictionary,
        // which would build the rest before them.
        attente_.erase(it);
        if (construction_) construction_(slide, tete);
        // Unless the construction emptied the slide or made it anew.
        if (slides_.count(slide) != 0 && attente_.count(slide) == 0) attente_[slide] = std::move(reste);
        return true;
    }

private:
    void construireAttendu(int slide)
    {
        if (attente_.empty()) return;
        const auto it = attente_.find(slide);
        if (it == attente_.end()) return;
        // Out of the list first: the construction asks for the dictionary again.
        const std::vector<int> ids = std::move(it->second);
        attente_.erase(it);
        if (construction_) construction_(slide, ids);
    }
    std::unordered_map<int, ShapeDict> slides_;
    std::unordered_map<int, std::vector<int>> attente_;
    Construction construction_;
};

}  // namespace dict
