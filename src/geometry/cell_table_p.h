#pragma once
// A map from 64-bit cell numbers to a list of values, by open addressing with linear probing:
// one multiply and, at the load it keeps (at most half full), one or two probes per look-up,
// with no allocation per look-up. Cells are never removed one by one: a cell left empty stays
// for the next value filed there, and Clear empties every list at once.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kel {

template <typename Value>
class CellTable {
 public:
  // The list of the cell, or nullptr when the cell was never used.
  std::vector<Value>* Find(std::uint64_t key) {
    if (keys_.empty()) return nullptr;
    for (std::size_t at = Home(key);; at = (at + 1) & mask_) {
      if (keys_[at] == key) return &lists_[slots_[at]];
      if (keys_[at] == kEmpty) return nullptr;
    }
  }
  const std::vector<Value>* Find(std::uint64_t key) const { return const_cast<CellTable*>(this)->Find(key); }

  // The list of the cell, made empty when the cell was never used.
  std::vector<Value>& At(std::uint64_t key) {
    if (2 * (lists_.size() + 1) > keys_.size()) Grow();
    std::size_t at = Home(key);
    for (; keys_[at] != kEmpty; at = (at + 1) & mask_) {
      if (keys_[at] == key) return lists_[slots_[at]];
    }
    keys_[at] = key;
    slots_[at] = static_cast<std::uint32_t>(lists_.size());
    lists_.emplace_back();
    return lists_.back();
  }

  std::size_t CellCount() const { return lists_.size(); }
  const std::vector<std::vector<Value>>& Lists() const { return lists_; }

  // Empties every list; returns how many held something.
  std::size_t EmptyAll() {
    std::size_t filled = 0;
    for (std::vector<Value>& list : lists_) {
      filled += !list.empty();
      list.clear();
    }
    return filled;
  }

  // Forgets every cell and gives back the memory.
  void Release() {
    std::vector<std::uint64_t>().swap(keys_);
    std::vector<std::uint32_t>().swap(slots_);
    std::vector<std::vector<Value>>().swap(lists_);
    mask_ = 0;
    shift_ = 64;
  }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // no cell number is this

  std::size_t Home(std::uint64_t key) const {
    // The top bits of the product mix every bit of the key (both cell numbers).
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Grow() {
    const std::size_t size = keys_.empty() ? 64 : 2 * keys_.size();
    std::vector<std::uint64_t> keys(size, kEmpty);
    std::vector<std::uint32_t> slots(size, 0);
    mask_ = size - 1;
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (keys_[i] == kEmpty) continue;
      std::size_t at = Home(keys_[i]);
      while (keys[at] != kEmpty) at = (at + 1) & mask_;
      keys[at] = keys_[i];
      slots[at] = slots_[i];
    }
    keys_.swap(keys);
    slots_.swap(slots);
  }

  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> slots_;  // index into lists_
  std::vector<std::vector<Value>> lists_;
  std::size_t mask_ = 0;
  int shift_ = 64;  // 64 - log2(table size)
};

}  // namespace kel
