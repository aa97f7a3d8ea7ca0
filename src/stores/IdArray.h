#pragma once
// Arrays keyed by id or index with no fixed bound: an entry never written reads as the empty value, and a read
// never allocates, so an id taken from a project file (even a huge one) costs nothing until it is stored.

#include <functional>
#include <map>
#include <utility>

template <class T>
class IdArray {
public:
    // The entry, or the empty value when it was never set (negative indexes too).
    const T& operator[](int index) const
    {
        const auto it = entries_.find(index);
        return it == entries_.end() ? empty() : it->second;
    }
    void set(int index, T value) { entries_[index] = std::move(value); }
    // Writable entry, made empty when missing.
    T& ref(int index) { return entries_[index]; }
    bool has(int index) const { return entries_.count(index) != 0; }
    void remove(int index) { entries_.erase(index); }
    void clear() { entries_.clear(); }
    // Highest index set, or -1 when none.
    int highest() const { return entries_.empty() ? -1 : entries_.rbegin()->first; }
    int count() const { return static_cast<int>(entries_.size()); }

    // Entries set, in ascending index: for (const auto& [index, value] : array)
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    static const T& empty()
    {
        static const T value{};
        return value;
    }
    std::map<int, T> entries_;
};

// Two-index form, (picture, library) as the shipped picture libraries use it.
template <class T>
class IdGrid {
public:
    const T& operator()(int e, int c) const
    {
        const auto it = entries_.find({e, c});
        if (it != entries_.end()) return it->second;
        static const T value{};
        return value;
    }
    void set(int e, int c, T value) { entries_[{e, c}] = std::move(value); }
    bool has(int e, int c) const { return entries_.count({e, c}) != 0; }
    void clear() { entries_.clear(); }
    int count() const { return static_cast<int>(entries_.size()); }

private:
    std::map<std::pair<int, int>, T> entries_;
};

// A two-index grid whose entries are made on their first read: what is dear to make (pictures decoded and
// composed) waits until someone looks at it, so that loading what names them stays quick.
template <class T>
class LazyIdGrid {
public:
    using Maker = std::function<T()>;
    const T& operator()(int e, int c) const
    {
        const auto it = entries_.find({e, c});
        if (it == entries_.end()) {
            static const T value{};
            return value;
        }
        Entry& entry = it->second;
        if (entry.make) {
            entry.value = entry.make();
            entry.make = nullptr;
        }
        return entry.value;
    }
    void set(int e, int c, T value) { entries_[{e, c}] = Entry{std::move(value), nullptr}; }
    void setLater(int e, int c, Maker make) { entries_[{e, c}] = Entry{T{}, std::move(make)}; }
    bool has(int e, int c) const { return entries_.count({e, c}) != 0; }
    void clear() { entries_.clear(); }
    int count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        T value;
        Maker make;
    };
    mutable std::map<std::pair<int, int>, Entry> entries_;
};
