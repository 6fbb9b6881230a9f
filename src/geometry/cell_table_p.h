#pragma once
// A map from 64-bit cell numbers to a list of values, by open addressing with linear probing:
// one multiply and, at the load it keeps (at most half full), one or two probes per look-up,
// with no allocation per look-up. A cell's number, its list and the round it was last filed in
// sit side by side, so a look-up touches one place besides the list's values. Cells are never
// removed one by one: a cell left empty stays for the next value filed there, and EmptyAll
// empties at once every list filed since the last EmptyAll (and only those, so that a frame
// pays for the cells it used, not for every cell some earlier frame used).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kel {

template <typename Value>
class CellTable {
 public:
  // The list of the cell, or nullptr when the cell was never used.
  std::vector<Value>* Find(std::uint64_t key) {
    if (cells_.empty()) return nullptr;
    for (std::size_t at = Home(key);; at = (at + 1) & mask_) {
      if (cells_[at].key == key) return &cells_[at].list;
      if (cells_[at].key == kEmpty) return nullptr;
    }
  }
  const std::vector<Value>* Find(std::uint64_t key) const { return const_cast<CellTable*>(this)->Find(key); }

  // The list of the cell, made empty when the cell was never used.
  std::vector<Value>& At(std::uint64_t key) {
    if (2 * (count_ + 1) > cells_.size()) Grow();
    std::size_t at = Home(key);
    for (; cells_[at].key != kEmpty; at = (at + 1) & mask_) {
      if (cells_[at].key == key) return Used(at);
    }
    cells_[at].key = key;
    ++count_;
    return Used(at);
  }

  std::size_t CellCount() const { return count_; }
  // How many cells were filed in since the last EmptyAll.
  std::size_t UsedCount() const { return used_.size(); }

  // Calls visit(list) for every cell's list.
  template <typename Visit>
  void ForEachList(Visit visit) const {
    for (const Cell& cell : cells_) {
      if (cell.key != kEmpty) visit(cell.list);
    }
  }

  // Empties every list; returns how many cells were filed in since the last EmptyAll.
  std::size_t EmptyAll() {
    const std::size_t used = used_.size();
    for (std::size_t at : used_) cells_[at].list.clear();
    used_.clear();
    if (++round_ == 0) {  // wrapped: no stale round number may look current
      for (Cell& cell : cells_) cell.round = 0;
      round_ = 1;
    }
    return used;
  }

  // Forgets every cell and gives back the memory.
  void Release() {
    std::vector<Cell>().swap(cells_);
    std::vector<std::size_t>().swap(used_);
    count_ = 0;
    mask_ = 0;
    shift_ = 64;
  }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // no cell number is this

  struct Cell {
    std::uint64_t key = kEmpty;
    std::uint32_t round = 0;  // the round it was last filed in
    std::vector<Value> list;
  };

  std::vector<Value>& Used(std::size_t at) {
    Cell& cell = cells_[at];
    if (cell.round != round_) {
      cell.round = round_;
      used_.push_back(at);
    }
    return cell.list;
  }

  std::size_t Home(std::uint64_t key) const {
    // The top bits of the product mix every bit of the key (both cell numbers).
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Grow() {
    const std::size_t size = cells_.empty() ? 64 : 2 * cells_.size();
    std::vector<Cell> cells(size);
    mask_ = size - 1;
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    used_.clear();
    for (Cell& old : cells_) {
      if (old.key == kEmpty) continue;
      std::size_t at = Home(old.key);
      while (cells[at].key != kEmpty) at = (at + 1) & mask_;
      if (old.round == round_) used_.push_back(at);
      cells[at] = std::move(old);
    }
    cells_.swap(cells);
  }

  std::vector<Cell> cells_;
  std::vector<std::size_t> used_;  // where the cells filed in during this round stand
  std::size_t count_ = 0;
  std::uint32_t round_ = 1;
  std::size_t mask_ = 0;
  int shift_ = 64;  // 64 - log2(table size)
};

}  // namespace kel
