// Iterates a list of scene objects (children, roots), skipping those pending destruction.
#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// Lets a range-for loop see the living entries of a pointer list without copying it; the list must
// outlive the range. Iterators hold an index, so they do not depend on where the vector's storage
// lies.
template <class T>
class LiveRange {
public:
    class Iterator {
    public:
        // Skipping here lets begin() land on a living entry; at the end index there is nothing to
        // skip.
        Iterator(const std::vector<T*>* items, std::size_t index) : _items(items), _index(index) { Skip(); }
        T* operator*() const { return (*_items)[_index]; }
        Iterator& operator++() {
            ++_index;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        void Skip() {
            while (_index < _items->size() && (*_items)[_index]->IsPendingDestroy()) ++_index;
        }
        const std::vector<T*>* _items;
        std::size_t _index;
    };

    explicit LiveRange(const std::vector<T*>& items) : _items(&items) {}
    Iterator begin() const { return Iterator(_items, 0); }
    Iterator end() const { return Iterator(_items, _items->size()); }

private:
    const std::vector<T*>* _items;
};

}  // namespace Engine
