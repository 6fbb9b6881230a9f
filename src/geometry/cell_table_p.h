#pragma once
// A map from 64-bit cell numbers to a list of values, by open addressing with linear probing:
// one multiply and, at the load it keeps (at most half full), one or two probes per look-up,
// with no allocation per look-up. Cells are never removed one by one: a cell left empty stays
// for the next value filed there, and EmptyAll empties at once every list filed since the last
// EmptyAll (and only those, so that a frame pays for the cells it used, not for every cell
// some earlier frame used).
#include <cstddef>
#include <algorithm>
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
      if (keys_[at] == key) return Used(slots_[at]);
    }
    keys_[at] = key;
    slots_[at] = static_cast<std::uint32_t>(lists_.size());
    lists_.emplace_back();
    usedIn_.push_back(round_ - 1);
    return Used(slots_[at]);
  }

  std::size_t CellCount() const { return lists_.size(); }
  const std::vector<std::vector<Value>>& Lists() const { return lists_; }

  // Empties every list; returns how many cells were filed in since the last EmptyAll.
  std::size_t EmptyAll() {
    const std::size_t used = used_.size();
    for (std::uint32_t list : used_) lists_[list].clear();
    used_.clear();
    if (++round_ == 0) {  // wrapped: no stale round number may look current
      std::fill(usedIn_.begin(), usedIn_.end(), 0);
      round_ = 1;
    }
    return used;
  }

  // Forgets every cell and gives back the memory.
  void Release() {
    std::vector<std::uint64_t>().swap(keys_);
    std::vector<std::uint32_t>().swap(slots_);
    std::vector<std::vector<Value>>().swap(lists_);
    std::vector<std::uint32_t>().swap(usedIn_);
    std::vector<std::uint32_t>().swap(used_);
    mask_ = 0;
    shift_ = 64;
  }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // no cell number is this

  std::vector<Value>& Used(std::uint32_t list) {
    if (usedIn_[list] != round_) {
      usedIn_[list] = round_;
      used_.push_back(list);
    }
    return lists_[list];
  }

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
  std::vector<std::uint32_t> usedIn_;  // by list: the round it was last filed in
  std::vector<std::uint32_t> used_;    // the lists filed in during this round
  std::uint32_t round_ = 1;
  std::size_t mask_ = 0;
  int shift_ = 64;  // 64 - log2(table size)
};

}  // namespace kel
