#pragma once
// Pointers to objects that each remember their slot in the list (the member `Slot`): added at
// the end, removed in constant time by leaving a null in their slot, packed again when asked.
// Slots can be walked by index while items are added and removed; removed ones read as null.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::detail {

template <class T, size_t T::*Slot>
class SlotList {
 public:
  void Add(T* item) {
    item->*Slot = _items.size();
    _items.push_back(item);
  }
  // Leaves a null in its slot; nothing when it is not in the list.
  void Remove(T* item) {
    const size_t slot = item->*Slot;
    item->*Slot = SIZE_MAX;
    if (slot < _items.size() && _items[slot] == item) {
      _items[slot] = nullptr;
      ++_holes;
    }
  }
  // Closes the gaps, keeping the order.
  void Compact() {
    if (_holes == 0) return;
    size_t out = 0;
    for (T* item : _items) {
      if (!item) continue;
      item->*Slot = out;
      _items[out++] = item;
    }
    _items.resize(out);
    _holes = 0;
  }

  // Slots, nulls included.
  size_t Slots() const { return _items.size(); }
  T* At(size_t slot) const { return _items[slot]; }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  size_t Holes() const { return _holes; }
  size_t Count() const { return _items.size() - _holes; }

 private:
  std::vector<T*> _items;
  size_t _holes = 0;
};

}  // namespace eng::detail
