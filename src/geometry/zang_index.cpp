// The grid index of the dirty-rectangle list (see zang_index_p.h for the choices).
//
// A pass of ExtRect, as the rules walk it, tests every other entry in list order against the
// growing entry I as I stands at that moment. Here a pass takes the entries filed in the cells
// that I covers (and the loose ones) that meet I into a min-heap by order number, pops them in
// list order and merges each into I as it stands then; when I grows, the entries gathered
// before that now meet it, and those of the cells it newly covers, join the heap if they lie
// further on in the list. An entry that is never taken into the heap lies in no cell of I or
// did not meet I while the walk was before it, so the walk would not have merged it either:
// the pass removes the same entries, in the same order, with the same effect on I. Entries
// behind the walk that I grows into are met by the next pass, as in the walk.
#include "geometry/zang_index_p.h"

#include <algorithm>
#include <atomic>
#include <functional>

namespace kel {
namespace {

constexpr std::int64_t kCellBias = std::int64_t{1} << 27;  // cell numbers lie in [-2^25, 2^26]
constexpr std::size_t kKeptSlots = 1024;
constexpr std::size_t kKeptNodes = 1024;
// A 1920 x 1080 back buffer has about 2,000 cells: a table of that size is kept from frame to
// frame, whatever the frame used.
constexpr std::size_t kKeptCells = 4096;
// A rebuilt list with more loose entries than this is not checked for entries that meet: the
// index does not take it.
constexpr std::size_t kMaxLooseChecked = 64;

template <typename T>
void Room(std::vector<T>& v, std::size_t n) {
  if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}

template <typename T>
void RemoveValue(std::vector<T>& v, T value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

// LiteralMerge for rectangles of non-negative extents, with the meeting test first: for such
// rectangles the merge cases apply exactly when the two meet, and every growing case yields
// their bounding box.
MergeResult MergeMeeting(CKelRect& grower, const CKelRect& p) {
  const Edges i = EdgesOf(grower);
  const Edges e = EdgesOf(p);
  if (!Meet(i, e)) return MergeResult::Apart;
  if (Within(e, i)) return MergeResult::Contained;
  if (Within(i, e)) {
    grower = p;
    return MergeResult::Contained;
  }
  AssignEdges(grower, Hull(i, e));
  return MergeResult::Grown;
}

bool SameEdges(const Edges& a, const Edges& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::atomic<std::size_t> forcedScanLimit{~std::size_t{0}};

}  // namespace

std::size_t ZangIndex::ScanLimit() {
  const std::size_t forced = forcedScanLimit.load(std::memory_order_relaxed);
  if (forced != ~std::size_t{0}) return forced;
  return ActiveRectScan().readWholeBelow;
}

void ZangIndex::ForceScanLimit(std::size_t limit) { forcedScanLimit.store(limit, std::memory_order_relaxed); }

ZangIndex::CellRange ZangIndex::RangeOf(const Edges& e) {
  return {e.left >> kCellShift, e.top >> kCellShift, e.right >> kCellShift, e.bottom >> kCellShift};
}

std::uint64_t ZangIndex::KeyOf(std::int64_t cx, std::int64_t cy) {
  return static_cast<std::uint64_t>(cx + kCellBias) << 32 | static_cast<std::uint64_t>(cy + kCellBias);
}

void ZangIndex::Recycle(RectList& list) {
  spare_.splice(spare_.begin(), list);
  Clear();
}

// Spare nodes are taken and given back at the front, the most recently used first; the ones
// trimmed are those at the back, unused longest. Taking a node writes to the one after it,
// which a frame's blits have mostly pushed out of the cache since: it is asked for one take
// ahead.
void ZangIndex::Append(RectList& list, const CKelRect& rect) {
  if (spare_.empty()) {
    list.push_back(rect);
    return;
  }
  spare_.front() = rect;
  list.splice(list.end(), spare_, spare_.begin());
  if (spare_.size() >= 2) __builtin_prefetch(&*std::next(spare_.begin()), 1);
}

void ZangIndex::Clear() {
  // Enough spare nodes for a frame like the one that ended; the rest go back.
  for (std::size_t keep = 2 * peakLive_ + kKeptNodes; spare_.size() > keep;) spare_.pop_back();
  peakLive_ = 0;
  // Memory stays for a list as large as the one just ended, so a steady scene allocates
  // nothing; a frame after a much larger one gives the larger one's memory back.
  if (slots_.capacity() > 2 * slots_.size() + kKeptSlots) {
    std::vector<Slot>().swap(slots_);
    std::vector<std::uint32_t>().swap(stamps_);
    std::vector<std::uint32_t>().swap(freeSlots_);
    std::vector<std::uint32_t>().swap(liveSlots_);
    std::vector<Candidate>().swap(candidates_);
    std::vector<std::uint32_t>().swap(near_);
    std::vector<std::uint32_t>().swap(passed_);
    std::vector<std::uint32_t>().swap(unfiled_);
    columns_.Release();
  }
  const std::size_t used = cells_.EmptyAll();
  if (cells_.CellCount() > 2 * used + kKeptCells) cells_.Release();
  slots_.clear();
  stamps_.clear();
  freeSlots_.clear();
  liveSlots_.clear();
  columns_.Clear();
  loose_.clear();
  filed_ = false;
  candidates_.clear();
  live_ = 0;
  nextOrder_ = 1;
  hint_ = kNoSlot;
  wide_ = false;
  usable_ = true;
}

bool ZangIndex::Rebuild(RectList& list) {
  Clear();
  usable_ = std::all_of(list.begin(), list.end(), [](const CKelRect& r) { return Upright(r); });
  if (usable_) {
    columns_.Reserve(list.size());
    for (auto it = list.begin(); it != list.end(); ++it) NewSlot(it, nextOrder_++);
    if (live_ >= ScanLimit()) FileAll();
    usable_ = CheckDisjoint();
  }
  return usable_;
}

// A list a host wrote may hold entries that meet; the passes rely on entries that do not (see
// ExtendSlot), so such a list is left to the plain walk.
bool ZangIndex::CheckDisjoint() {
  if (!filed_) {
    for (std::uint32_t s : liveSlots_) {
      for (std::uint32_t pos : columns_.FindMeeting(slots_[s].edges)) {
        const std::uint32_t t = liveSlots_[pos];
        if (t != s && Meet(slots_[s].edges, slots_[t].edges)) return false;
      }
    }
    return true;
  }
  if (loose_.size() > kMaxLooseChecked) return false;
  for (std::uint32_t s : liveSlots_) {
    const Slot& slot = slots_[s];
    if (slot.loose) {
      for (std::uint32_t t : liveSlots_) {
        if (t != s && Meet(slot.edges, slots_[t].edges)) return false;
      }
      continue;
    }
    const CellRange range = RangeOf(slot.edges);
    for (std::int64_t y = range.y0; y <= range.y1; ++y) {
      for (std::int64_t x = range.x0; x <= range.x1; ++x) {
        const std::vector<Filed>* cell = cells_.Find(KeyOf(x, y));
        if (cell == nullptr) continue;
        for (const Filed& f : *cell) {
          if (f.slot != s && Meet(f.edges, slot.edges)) return false;
        }
      }
    }
  }
  return true;
}

std::uint32_t ZangIndex::NewSlot(RectList::iterator node, std::uint64_t order) {
  std::uint32_t s;
  if (!freeSlots_.empty()) {
    s = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    s = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    stamps_.push_back(0);
  }
  Slot& slot = slots_[s];
  slot.node = node;
  slot.edges = EdgesOf(*node);
  wide_ = wide_ || !Narrow(slot.edges);
  slot.order = order;
  slot.livePos = static_cast<std::uint32_t>(liveSlots_.size());
  liveSlots_.push_back(s);  // room was made before the list changed
  columns_.PushBack(slot.edges);
  stamps_[s] = 0;
  slot.loose = false;
  slot.live = true;
  ++live_;
  peakLive_ = std::max(peakLive_, live_);
  return s;
}

void ZangIndex::File(std::uint32_t s) {
  if (!filed_) return;
  Slot& slot = slots_[s];
  const CellRange range = RangeOf(slot.edges);
  slot.loose = KeptLoose(range);
  if (slot.loose) {
    loose_.push_back(s);
    return;
  }
  for (std::int64_t y = range.y0; y <= range.y1; ++y) {
    for (std::int64_t x = range.x0; x <= range.x1; ++x) {
      cells_.At(KeyOf(x, y)).push_back({slot.edges, slot.order, s});
    }
  }
}

void ZangIndex::Unfile(std::uint32_t s) {
  if (!filed_) return;
  const Slot& slot = slots_[s];
  if (slot.loose) {
    RemoveValue(loose_, s);
    return;
  }
  const CellRange range = RangeOf(slot.edges);
  for (std::int64_t y = range.y0; y <= range.y1; ++y) {
    for (std::int64_t x = range.x0; x <= range.x1; ++x) DropFiling(s, x, y);
  }
}

ZangIndex::Filed* ZangIndex::FilingOf(std::uint32_t s, std::int64_t x, std::int64_t y, std::vector<Filed>*& cell) {
  cell = cells_.Find(KeyOf(x, y));
  if (cell == nullptr) return nullptr;
  auto it = std::find_if(cell->begin(), cell->end(), [s](const Filed& f) { return f.slot == s; });
  return it == cell->end() ? nullptr : &*it;
}

void ZangIndex::DropFiling(std::uint32_t s, std::int64_t x, std::int64_t y) {
  std::vector<Filed>* cell = nullptr;
  Filed* filing = FilingOf(s, x, y, cell);
  if (filing == nullptr) return;
  *filing = cell->back();
  cell->pop_back();
}

// g took in `taken`, which is still filed (retired, not unfiled): g's box holds taken's, so in
// the cells both cover taken's filing is overwritten with g's, which saves removing one and
// adding the other; only the cells g alone covers get a new filing.
// `old` is the cell range taken was filed under (taken may be g itself, refiled as it grows).
void ZangIndex::FileOver(std::uint32_t g, std::uint32_t taken, const CellRange& old) {
  if (!filed_) return;
  Slot& slot = slots_[g];
  const CellRange range = RangeOf(slot.edges);
  slot.loose = KeptLoose(range);
  if (slot.loose) {
    Unfile(taken);
    loose_.push_back(g);
    return;
  }
  const Filed mine{slot.edges, slot.order, g};
  for (std::int64_t y = old.y0; y <= old.y1; ++y) {
    for (std::int64_t x = old.x0; x <= old.x1; ++x) {
      if (!range.Holds(x, y)) {
        DropFiling(taken, x, y);
        continue;
      }
      std::vector<Filed>* cell = nullptr;
      if (Filed* filing = FilingOf(taken, x, y, cell)) *filing = mine;
    }
  }
  for (std::int64_t y = range.y0; y <= range.y1; ++y) {
    for (std::int64_t x = range.x0; x <= range.x1; ++x) {
      if (!old.Holds(x, y)) cells_.At(KeyOf(x, y)).push_back(mine);
    }
  }
}

void ZangIndex::Release(std::uint32_t s) {
  Unfile(s);
  Retire(s);
}

// Takes s off the live entries; it stays filed until Unfile.
void ZangIndex::Retire(std::uint32_t s) {
  const std::uint32_t moved = liveSlots_.back();
  liveSlots_[slots_[s].livePos] = moved;
  columns_.RemoveSwappingLast(slots_[s].livePos);
  slots_[moved].livePos = slots_[s].livePos;
  liveSlots_.pop_back();
  slots_[s].live = false;
  freeSlots_.push_back(s);  // room was made before the list changed
  --live_;
}

void ZangIndex::NextStamp() {
  if (++stamp_ != 0) return;
  std::fill(stamps_.begin(), stamps_.end(), 0);
  stamp_ = 1;
}

// Entries are tested by the value they are filed under, which is their value in the list (the
// list is unchanged since the index filed them), so no list node is read.
void ZangIndex::Gather(const Filed& f, std::uint64_t after) {
  if (stamps_[f.slot] == stamp_) return;
  stamps_[f.slot] = stamp_;
  if (f.order <= after) {
    passed_.push_back(f.slot);  // behind the walk: the next pass looks at it
  } else if (Meet(reach_, f.edges)) {
    Push(f.order, f.slot);
  } else {
    near_.push_back(f.slot);
  }
}

void ZangIndex::Gather(std::uint32_t s, std::uint64_t after) {
  const Slot& slot = slots_[s];
  Gather(Filed{slot.edges, slot.order, s}, after);
}

void ZangIndex::Push(std::uint64_t order, std::uint32_t s) {
  candidates_.emplace_back(order, s);
  if (!anyOrder_) std::push_heap(candidates_.begin(), candidates_.end(), std::greater<Candidate>());
}

ZangIndex::Candidate ZangIndex::Pop() {
  if (!anyOrder_) std::pop_heap(candidates_.begin(), candidates_.end(), std::greater<Candidate>());
  const Candidate next = candidates_.back();
  candidates_.pop_back();
  return next;
}

// After reach_ grew: the gathered entries further on in the list that it now meets join the
// heap; those the walk has passed wait for the next pass.
void ZangIndex::Recheck(std::uint64_t after) {
  std::size_t kept = 0;
  for (std::uint32_t s : near_) {
    const Slot& slot = slots_[s];
    if (slot.order <= after) {
      passed_.push_back(s);
    } else if (Meet(reach_, slot.edges)) {
      Push(slot.order, s);
    } else {
      near_[kept++] = s;
    }
  }
  near_.resize(kept);
  // Read whole, entries that met nothing before were never gathered: look for them anew.
  if (!filed_) ScanGather(after);
}

void ZangIndex::ScanGather(std::uint64_t after) {
  for (std::uint32_t pos : columns_.FindMeeting(reach_)) Gather(liveSlots_[pos], after);
}

void ZangIndex::FileAll() {
  filed_ = true;
  for (std::uint32_t s : liveSlots_) File(s);
}

void ZangIndex::UnfileAll() {
  cells_.EmptyAll();
  loose_.clear();
  for (std::uint32_t s : liveSlots_) slots_[s].loose = false;
  filed_ = false;
}

void ZangIndex::GatherRange(const CellRange& range, const CellRange* skip, std::uint64_t after) {
  for (std::int64_t y = range.y0; y <= range.y1; ++y) {
    for (std::int64_t x = range.x0; x <= range.x1; ++x) {
      if (skip != nullptr && skip->Holds(x, y)) continue;
      const std::vector<Filed>* cell = cells_.Find(KeyOf(x, y));
      if (cell == nullptr) continue;
      for (const Filed& f : *cell) Gather(f, after);
    }
  }
}

void ZangIndex::GatherAll(std::uint64_t after) {
  if (!filed_) {
    ScanGather(after);
    return;
  }
  for (std::uint32_t s : liveSlots_) Gather(s, after);
}

bool ZangIndex::ReadEveryEntry(std::int64_t cells) const {
  return static_cast<std::int64_t>(liveSlots_.size()) <= kCellCost * cells + static_cast<std::int64_t>(loose_.size());
}

// The cells of the (up to four) strips of `outer` around `inner`, which it holds: the left and
// right strips full height, the top and bottom ones as wide as `inner`. Returns how many strips
// there are; `cells` counts their cells.
int ZangIndex::StripsAround(const Edges& outer, const Edges& inner, CellRange ranges[4], std::int64_t& cells) {
  Edges strips[4];
  int count = 0;
  if (outer.left < inner.left) strips[count++] = {outer.left, outer.top, inner.left - 1, outer.bottom};
  if (inner.right < outer.right) strips[count++] = {inner.right + 1, outer.top, outer.right, outer.bottom};
  if (outer.top < inner.top) strips[count++] = {inner.left, outer.top, inner.right, inner.top - 1};
  if (inner.bottom < outer.bottom) strips[count++] = {inner.left, inner.bottom + 1, inner.right, outer.bottom};
  cells = 0;
  for (int i = 0; i < count; ++i) {
    ranges[i] = RangeOf(strips[i]);
    cells += ranges[i].Count();
  }
  return count;
}

// reach_ has just grown by taking in an entry with the edges `absorbed` (reach_ holds it). An
// entry that meets reach_ now and did not before has a point outside the old reach, and, as
// entries do not meet one another, outside `absorbed`: in one of the four strips of reach_
// around it. Cells of `read` were read whole before. Returns true when every entry was read
// instead, which is cheaper when there are fewer entries left than cells to read.
bool ZangIndex::GatherAround(const Edges& absorbed, const CellRange& read, std::uint64_t after) {
  CellRange ranges[4];
  std::int64_t cells = 0;
  const int count = StripsAround(reach_, absorbed, ranges, cells);
  if (cells > kMaxCellsPerQuery || ReadEveryEntry(cells)) {
    GatherAll(after);
    return true;
  }
  for (int i = 0; i < count; ++i) GatherRange(ranges[i], &read, after);
  return false;
}

int ZangIndex::HoldsFiled(const CKelRect& rect) {
  const Edges r = EdgesOf(rect);
  const auto holds = [&](std::uint32_t s, const Edges& filed) {
    if (!Within(r, filed)) return false;
    hint_ = s;
    return true;
  };
  if (hint_ != kNoSlot && slots_[hint_].live && holds(hint_, slots_[hint_].edges)) return 1;
  if (!filed_) {
    for (std::uint32_t pos : columns_.FindMeeting(r)) {
      if (holds(liveSlots_[pos], slots_[liveSlots_[pos]].edges)) return 1;
    }
    return 0;
  }
  for (std::uint32_t s : loose_) {
    if (holds(s, slots_[s].edges)) return 1;
  }
  // An entry that holds rect holds its top-left corner, so it is filed in that corner's cell.
  const std::vector<Filed>* cell = cells_.Find(KeyOf(r.left >> kCellShift, r.top >> kCellShift));
  if (cell == nullptr) return 0;
  for (const Filed& f : *cell) {
    if (holds(f.slot, f.edges)) return 1;
  }
  return 0;
}

RectList::iterator ZangIndex::FirstMeeting(RectList& list, const CKelRect& rect) {
  const Edges r = EdgesOf(rect);
  const CellRange range = RangeOf(r);
  if (filed_ && range.Count() > kMaxCellsPerQuery) return LiteralFirstMeeting(list, rect);
  NextStamp();
  candidates_.clear();
  near_.clear();
  passed_.clear();
  reach_ = r;
  if (filed_) {
    GatherRange(range, nullptr, 0);
    for (std::uint32_t s : loose_) Gather(s, 0);
  } else {
    ScanGather(0);
  }
  if (candidates_.empty()) return list.end();
  return slots_[std::min_element(candidates_.begin(), candidates_.end())->second].node;
}

// True when an entry other than `beside` meets box, which holds beside's box. Such an entry has
// a point in box outside beside's box (entries do not meet one another): in one of the four
// strips of box around it.
bool ZangIndex::MeetsBeside(const Edges& box, std::uint32_t beside) {
  if (!filed_) {
    for (std::uint32_t pos : columns_.FindMeeting(box)) {
      const std::uint32_t s = liveSlots_[pos];
      if (s != beside && Meet(box, slots_[s].edges)) return true;
    }
    return false;
  }
  CellRange ranges[4];
  std::int64_t cells = 0;
  const int count = StripsAround(box, slots_[beside].edges, ranges, cells);
  if (cells > kMaxCellsPerQuery || ReadEveryEntry(cells)) {
    for (std::uint32_t s : liveSlots_) {
      if (s != beside && Meet(box, slots_[s].edges)) return true;
    }
    return false;
  }
  for (std::uint32_t s : loose_) {
    if (s != beside && Meet(box, slots_[s].edges)) return true;
  }
  for (int i = 0; i < count; ++i) {
    for (std::int64_t y = ranges[i].y0; y <= ranges[i].y1; ++y) {
      for (std::int64_t x = ranges[i].x0; x <= ranges[i].x1; ++x) {
        const std::vector<Filed>* cell = cells_.Find(KeyOf(x, y));
        if (cell == nullptr) continue;
        for (const Filed& f : *cell) {
          if (f.slot != beside && Meet(box, f.edges)) return true;
        }
      }
    }
  }
  return false;
}

// The one entry that meets r in `met` (kNoSlot when none does); false when two or more do.
bool ZangIndex::OneMeeting(const Edges& r, std::uint32_t& met) {
  met = kNoSlot;
  // An entry filed in several cells is found once in each.
  const auto take = [&](std::uint32_t s) {
    if (met != kNoSlot && met != s) return false;
    met = s;
    return true;
  };
  if (!filed_) {
    for (std::uint32_t pos : columns_.FindMeeting(r)) {
      const std::uint32_t s = liveSlots_[pos];
      if (Meet(r, slots_[s].edges) && !take(s)) return false;
    }
    return true;
  }
  for (std::uint32_t s : loose_) {
    if (Meet(r, slots_[s].edges) && !take(s)) return false;
  }
  const CellRange range = RangeOf(r);
  for (std::int64_t y = range.y0; y <= range.y1; ++y) {
    for (std::int64_t x = range.x0; x <= range.x1; ++x) {
      const std::vector<Filed>* cell = cells_.Find(KeyOf(x, y));
      if (cell == nullptr) continue;
      for (const Filed& f : *cell) {
        if (Meet(r, f.edges) && !take(f.slot)) return false;
      }
    }
  }
  return true;
}

// The passes of ExtendSlot, for the two outcomes they have most often, checked first: rect
// meets no entry (it is listed as it is), or it meets exactly one entry E and their box meets
// no other entry (E leaves, the box is listed at the end: here E's node and slot are moved
// there). Held: the one entry rect meets holds it. MeetsMany: rect meets two entries, so none
// holds it (entries here meet none of one another). Other, with nothing changed, for anything
// else.
ZangIndex::AloneResult ZangIndex::AddAlone(RectList& list, const CKelRect& rect) {
  constexpr AloneResult kOther = AloneResult::Other;
  const Edges r = EdgesOf(rect);
  if (filed_ && KeptLoose(RangeOf(r))) return kOther;
  std::uint32_t met = kNoSlot;
  if (!OneMeeting(r, met)) return AloneResult::MeetsMany;
  if (met == kNoSlot) {
    Room(slots_, slots_.size() + 1);
    Room(stamps_, slots_.size() + 1);
    Room(liveSlots_, live_ + 1);
    columns_.Reserve(live_ + 1);
    Append(list, rect);
    const std::uint32_t s = NewSlot(std::prev(list.end()), nextOrder_++);
    File(s);
    hint_ = s;
    return AloneResult::Added;
  }
  Slot& slot = slots_[met];
  const Edges e = slot.edges;
  if (Within(r, e)) {
    hint_ = met;
    return AloneResult::Held;
  }
  CKelRect grown = rect;
  MergeMeeting(grown, *slot.node);
  const Edges box = EdgesOf(grown);
  if (!Within(e, r) && !SameEdges(box, Hull(r, e))) return kOther;  // narrowed: a span past INT_MAX
  if (!Within(e, r) && MeetsBeside(box, met)) return kOther;
  list.splice(list.end(), list, slot.node);
  *slot.node = grown;
  const CellRange old = RangeOf(e);
  const bool refile = slot.loose || KeptLoose(RangeOf(box));
  if (refile) Unfile(met);
  slot.edges = box;
  slot.order = nextOrder_++;
  columns_.Set(slot.livePos, box);
  if (refile) {
    File(met);
  } else {
    FileOver(met, met, old);
  }
  hint_ = met;
  return AloneResult::Added;
}

bool ZangIndex::Add(RectList& list, const CKelRect& rect) {
  wide_ = wide_ || !Narrow(EdgesOf(rect));
  if (!filed_ && live_ >= ScanLimit()) FileAll();
  switch (AddAlone(list, rect)) {
    case AloneResult::Added:
      return true;
    case AloneResult::Held:
      return false;
    case AloneResult::MeetsMany:
      break;
    case AloneResult::Other:
      if (HoldsFiled(rect)) return false;
      break;
  }
  // Everything a merge may need is allocated before the list changes, so that a failed
  // allocation leaves the list as it was.
  Room(slots_, slots_.size() + 1);
  Room(stamps_, slots_.size() + 1);
  Room(freeSlots_, slots_.size() + 1);
  Room(liveSlots_, live_ + 1);
  Room(candidates_, live_ + 1);
  Room(near_, live_ + 1);
  Room(passed_, live_ + 1);
  Room(unfiled_, live_ + 1);
  columns_.Reserve(live_ + 1);
  Append(list, rect);
  ExtendSlot(list, NewSlot(std::prev(list.end()), nextOrder_++));
  return true;
}

bool ZangIndex::Extend(RectList& list, RectList::iterator position) {
  if (!Upright(*position)) return false;
  std::uint32_t s = 0;
  while (s < slots_.size() && !(slots_[s].live && slots_[s].node == position)) ++s;
  if (s == slots_.size()) return false;
  Room(freeSlots_, slots_.size());
  Room(candidates_, live_);
  Room(near_, live_);
  Room(passed_, live_);
  Room(unfiled_, live_);
  Unfile(s);
  wide_ = wide_ || !Narrow(EdgesOf(*position));
  ExtendSlot(list, s);
  return true;
}

// g is filed nowhere while it grows, so no pass meets it; it is filed again at the end. Every
// entry filed in a cell that g covers is gathered once and then lies in exactly one of: the
// heap (meets g, further on in the list), near_ (further on, does not meet g yet), passed_
// (behind the walk), or it was merged. The next pass therefore starts from passed_ and near_
// instead of reading the cells again.
//
// As the other entries meet none of one another, when no merge narrows a span (MergesExactly)
// the order of the walk does not change what it takes in: an entry is taken exactly when it
// meets, in turn, something g took in, and g ends as the bounding box of it all. (Taking an
// entry that holds g, case b, sets g to that entry, which meets no other entry, so no entry
// the walk passed before can meet g then.) The entries are then taken as they are found, from
// a stack instead of the heap, nothing waits for a later pass, and those gathered that did not
// meet g are looked at again only once nothing else is left to take.
void ZangIndex::ExtendSlot(RectList& list, std::uint32_t g) {
  if (!filed_ && MergesExactly()) {
    GrowInRounds(list, g);
    return;
  }
  CKelRect& grower = *slots_[g].node;
  anyOrder_ = MergesExactly();
  NextStamp();
  stamps_[g] = stamp_;
  candidates_.clear();
  near_.clear();
  passed_.clear();
  reach_ = EdgesOf(grower);
  // The first entry g takes in stays filed until g is filed in its place (FileOver); the pass
  // has gathered it, so it is never gathered again.
  std::uint32_t taken = kNoSlot;
  std::int64_t unfiledCells = 0;  // the cells of the entries in unfiled_
  const CellRange covered = RangeOf(reach_);
  bool everything = !filed_ || covered.Count() > kMaxCellsPerQuery || ReadEveryEntry(covered.Count());
  if (everything) {
    GatherAll(0);
  } else {
    GatherRange(covered, nullptr, 0);
    for (std::uint32_t s : loose_) Gather(s, 0);
  }
  for (;;) {
    bool grown = false;
    bool recheck = false;  // reach_ grew since near_ was last looked at (any order only)
    while (!candidates_.empty()) {
      const Candidate next = Pop();
      // In any order nothing lies behind the walk: every entry gathered is further on.
      const std::uint64_t after = anyOrder_ ? 0 : next.first;
      const Edges absorbed = slots_[next.second].edges;
      const MergeResult result = MergeMeeting(grower, *slots_[next.second].node);
      if (result == MergeResult::Apart) {  // a merge narrowed g (a span past INT_MAX)
        passed_.push_back(next.second);
        continue;
      }
      spare_.splice(spare_.begin(), list, slots_[next.second].node);
      if (!filed_) {
        Retire(next.second);
      } else if (taken == kNoSlot && !slots_[next.second].loose) {
        Retire(next.second);
        taken = next.second;
      } else if (anyOrder_ && !slots_[next.second].loose) {
        Retire(next.second);  // unfiled at the end, one by one or all at once
        unfiled_.push_back(next.second);
        unfiledCells += RangeOf(slots_[next.second].edges).Count();
      } else {
        Release(next.second);
      }
      grown = grown || result == MergeResult::Grown;
      const Edges before = reach_;
      reach_ = EdgesOf(grower);
      if (SameEdges(before, reach_)) continue;
      if (anyOrder_) {
        recheck = true;
      } else {
        Recheck(after);
      }
      if (!everything) everything = GatherAround(absorbed, covered, after);
    }
    if (recheck) {
      Recheck(0);
      if (!candidates_.empty()) continue;
    }
    if (!grown || (anyOrder_ && passed_.empty())) break;
    near_.insert(near_.end(), passed_.begin(), passed_.end());
    passed_.clear();
    Recheck(0);
  }
  slots_[g].edges = EdgesOf(grower);
  columns_.Set(slots_[g].livePos, slots_[g].edges);
  if (!filed_) {
    // nothing is filed: queries read every entry
  } else if (live_ < ScanLimit() / 4) {
    UnfileAll();
  } else if (!unfiled_.empty() && RefilingIsCheaper(g, unfiledCells)) {
    RefileAll(g);
  } else {
    for (std::uint32_t s : unfiled_) Unfile(s);
    if (taken != kNoSlot) {
      FileOver(g, taken, RangeOf(slots_[taken].edges));
    } else {
      File(g);
    }
  }
  unfiled_.clear();
  hint_ = g;
}

// ExtendSlot for a short list read whole, while the order of growth does not matter (see
// above): each round takes in every entry that meets g's box as it stood when the round began,
// until a round finds none.
void ZangIndex::GrowInRounds(RectList& list, std::uint32_t g) {
  CKelRect& grower = *slots_[g].node;
  Edges box = EdgesOf(grower);
  for (bool took = true; took;) {
    took = false;
    near_.clear();
    for (std::uint32_t pos : columns_.FindMeeting(box)) {
      const std::uint32_t s = liveSlots_[pos];
      if (s != g && Meet(box, slots_[s].edges)) near_.push_back(s);
    }
    for (std::uint32_t s : near_) {
      box = Hull(box, slots_[s].edges);  // it met box, which only grows
      spare_.splice(spare_.begin(), list, slots_[s].node);
      Retire(s);
      took = true;
    }
  }
  AssignEdges(grower, box);
  slots_[g].edges = box;
  columns_.Set(slots_[g].livePos, box);
  hint_ = g;
}

// A growth that took in most of the list (a screen of moving sprites folding into one box)
// would unfile each entry it took, cell by cell; emptying every cell and filing the few
// entries left is then cheaper.
bool ZangIndex::RefilingIsCheaper(std::uint32_t g, std::int64_t unfiledCells) const {
  if (unfiledCells < kMaxCellsPerEntry) return false;
  const CellRange grown = RangeOf(slots_[g].edges);
  std::int64_t left = KeptLoose(grown) ? 0 : grown.Count();
  for (std::uint32_t s : liveSlots_) {
    if (s != g && !slots_[s].loose) left += RangeOf(slots_[s].edges).Count();
  }
  return unfiledCells > left + static_cast<std::int64_t>(cells_.UsedCount()) / 4;
}

// Files every live entry anew; g, the entry that grew, is filed nowhere before.
void ZangIndex::RefileAll(std::uint32_t g) {
  cells_.EmptyAll();
  for (std::uint32_t s : liveSlots_) {
    if (s == g || !slots_[s].loose) File(s);
  }
}

bool ZangIndex::Matches(const RectList& list) const {
  if (!usable_ || live_ != list.size() || liveSlots_.size() != live_ || columns_.Size() != live_) {
    return false;
  }
  for (std::size_t i = 0; i < liveSlots_.size(); ++i) {
    const Slot& slot = slots_[liveSlots_[i]];
    if (!slot.live || slot.livePos != i) return false;
  }
  std::vector<const Slot*> live;
  for (const Slot& slot : slots_) {
    if (slot.live) live.push_back(&slot);
  }
  std::sort(live.begin(), live.end(), [](const Slot* a, const Slot* b) { return a->order < b->order; });
  auto entry = list.begin();
  for (const Slot* slot : live) {
    if (&*slot->node != &*entry || !SameEdges(slot->edges, EdgesOf(*entry))) return false;
    if (!columns_.Holds(slot->livePos, slot->edges)) return false;
    const std::uint32_t s = static_cast<std::uint32_t>(slot - slots_.data());
    const CellRange range = RangeOf(slot->edges);
    if (!filed_) {
      if (slot->loose) return false;
    } else if (slot->loose) {
      if (std::count(loose_.begin(), loose_.end(), s) != 1) return false;
    } else {
      for (std::int64_t y = range.y0; y <= range.y1; ++y) {
        for (std::int64_t x = range.x0; x <= range.x1; ++x) {
          const std::vector<Filed>* cell = cells_.Find(KeyOf(x, y));
          if (cell == nullptr) return false;
          const auto same = [&](const Filed& f) {
            return f.slot == s && f.order == slot->order && SameEdges(f.edges, slot->edges);
          };
          if (std::count_if(cell->begin(), cell->end(), same) != 1) return false;
        }
      }
    }
    ++entry;
  }
  // Nothing else is filed: no released slot lingers in a cell or among the loose entries.
  std::size_t filedInCells = 0, filedLoose = 0, cellSlots = 0;
  for (const Slot* slot : live) {
    if (!filed_) continue;
    if (slot->loose) {
      ++filedLoose;
    } else {
      filedInCells += static_cast<std::size_t>(RangeOf(slot->edges).Count());
    }
  }
  cells_.ForEachList([&](const std::vector<Filed>& cell) { cellSlots += cell.size(); });
  return filedLoose == loose_.size() && filedInCells == cellSlots;
}

}  // namespace kel
