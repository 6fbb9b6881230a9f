// Steps of the scene redraw before the drawing: removal, ordering, change marking and dirty
// propagation, on the compact entries that one walk over the list gathers.
#include "sprite/scene_prepare_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "sprite/scene_book_p.h"

namespace kel {
namespace {

bool ReferenceForced() {
  const char* value = std::getenv("KELIMAGE_REFERENCE");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

ScenePath& ChosenPath() {
  static ScenePath path = ReferenceForced() ? ScenePath::Reference : ScenePath::Fast;
  return path;
}

bool IsEmpty(const CKelRect& r) { return r.Width <= 0 || r.Height <= 0; }

void Report(CKelZang& zang, const CKelRect& area) {
  if (IsEmpty(area)) return;
  CKelRect copy = area;
  zang.AddRect(copy);
}

SceneEntry EntryOf(CKelSprite* sprite, KelSceneSeat* seat, std::size_t listIndex) {
  SceneEntry entry;
  entry.sprite = sprite;
  entry.seat = seat;
  entry.key = KelSpriteRecord::Sort(*sprite);
  entry.listIndex = static_cast<std::uint32_t>(listIndex);
  entry.zang = sprite->IsZang() != 0;
  entry.wholeOnly = KelSpriteRecord::DrawnOnlyWhole(*sprite);
  entry.image = !entry.wholeOnly && KelSpriteRecord::IsImage(*sprite);
  entry.placement = entry.wholeOnly ? PaintArea(*sprite) : *sprite->GetNewRect();
  return entry;
}

// Sprites that hold a seat but that the walk did not find on the list: the host took them off.
// What they drew is repainted; they are forgotten.
void ForgetVanished(CKelZang& zang, SceneBook& book) {
  for (std::size_t i = 0; i < book.seated.size();) {
    CKelSprite* sprite = book.seated[i];
    KelSceneSeat* seat = KelSpriteRecord::SeatIn(sprite, book);
    if (seat->seenFrame == book.frame) {
      ++i;
      continue;
    }
    if (seat->drawnRank != KelSceneSeat::kNotDrawn) Report(zang, seat->drawn.area);
    KelSpriteRecord::Unseat(sprite, book);  // the last seated sprite now stands at i
  }
}

bool MeetsDirtyRegion(CKelZang& zang, CKelRect& placement) {
  for (CKelRect& dirty : zang.rectList) {
    if (dirty.CheckSuperpose(placement) == 1) return true;
  }
  return false;
}

void MarkWhole(CKelZang& zang, SceneEntry& entry) {
  CKelRect placement = entry.placement;
  zang.AddRect(placement);
  entry.sprite->SetZang(1);
  entry.zang = true;
}

// Sprites whose place against the others drawn last time changed. Every pair of sprites that
// now stand in the other order has one member marked: with the running maximum of the earlier
// ranks, the later member; with the running minimum of the later ranks, the earlier one. The
// rule that marks fewer is used (a sprite raised to the top marks itself alone under the first,
// one lowered to the bottom under the second).
void MarkReordered(const SpriteList& list, SceneBook& book, std::vector<unsigned char>& marks) {
  const std::size_t n = list.size();
  marks.assign(n, 0);
  bool ordered = true;
  std::uint32_t last = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t rank = KelSpriteRecord::SeatIn(list[i], book)->drawnRank;
    if (rank == KelSceneSeat::kNotDrawn) continue;
    if (rank < last) ordered = false;
    last = rank;
  }
  if (ordered) return;
  std::size_t fromLeft = 0, fromRight = 0;
  std::uint32_t highest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t rank = KelSpriteRecord::SeatIn(list[i], book)->drawnRank;
    if (rank == KelSceneSeat::kNotDrawn) continue;
    if (rank < highest) {
      marks[i] |= 1;
      ++fromLeft;
    }
    highest = std::max(highest, rank);
  }
  std::uint32_t lowest = KelSceneSeat::kNotDrawn;
  for (std::size_t i = n; i-- > 0;) {
    const std::uint32_t rank = KelSpriteRecord::SeatIn(list[i], book)->drawnRank;
    if (rank == KelSceneSeat::kNotDrawn) continue;
    if (rank > lowest) {
      marks[i] |= 2;
      ++fromRight;
    }
    lowest = std::min(lowest, rank);
  }
  const unsigned char keep = fromLeft <= fromRight ? 1 : 2;
  for (unsigned char& mark : marks) mark &= keep;
}

}  // namespace

ScenePath ActiveScenePath() { return ChosenPath(); }
void ForceScenePath(ScenePath path) { ChosenPath() = path; }

void RemoveNotUpdated(SpriteList& list, CKelZang& zang, SceneBook& book, SceneEntries* entries) {
  for (const CKelRect& area : book.gone) Report(zang, area);
  book.gone.clear();
  ++book.frame;
  if (entries != nullptr) {
    entries->clear();
    entries->reserve(list.size());
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    KelSpriteRecord::PrefetchAhead(list, i);
    CKelSprite* sprite = list[i];
    if (KelSpriteRecord::Update(*sprite) != 0) {
      KelSceneSeat& seat = KelSpriteRecord::Seat(sprite, book);
      seat.seenFrame = book.frame;
      if (entries != nullptr) entries->push_back(EntryOf(sprite, &seat, kept));
      list[kept++] = sprite;
      continue;
    }
    CKelRect now = *sprite->GetNewRect();
    CKelRect before = *sprite->GetOldRect();
    zang.AddRect(now);
    zang.AddRect(before);
    if (KelSceneSeat* seat = KelSpriteRecord::SeatIn(sprite, book)) {
      if (seat->drawnRank != KelSceneSeat::kNotDrawn) Report(zang, seat->drawn.area);
      KelSpriteRecord::Unseat(sprite, book);
    }
  }
  list.resize(kept);
  ForgetVanished(zang, book);
}

void ShellSortKeyed(KeyedIndex* items, std::ptrdiff_t count) {
  for (std::ptrdiff_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::ptrdiff_t i = gap; i < count; ++i) {
      for (std::ptrdiff_t j = i - gap; j >= 0 && items[j].key > items[j + gap].key; j -= gap) {
        std::swap(items[j], items[j + gap]);
      }
    }
  }
}

// The keys are sorted with their positions in a contiguous array; the order produced is that
// of the same procedure run on the list. Entries and list are then permuted alike, which is
// skipped when the sort left every position where it was (the usual frame).
void ShellSortByKey(SpriteList& list, SceneEntries& entries, std::vector<KeyedIndex>& items, SceneEntries& sorted) {
  items.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) items[i] = {entries[i].key, static_cast<std::uint32_t>(i)};
  ShellSortKeyed(items.data(), static_cast<std::ptrdiff_t>(items.size()));
  std::size_t first = 0;
  while (first < items.size() && items[first].index == first) ++first;
  if (first == items.size()) return;
  sorted.clear();
  for (const KeyedIndex& item : items) sorted.push_back(entries[item.index]);
  entries.swap(sorted);  // the two buffers trade places and both keep their capacity
  for (std::size_t i = first; i < entries.size(); ++i) list[i] = entries[i].sprite;
}

void MarkChanges(const SpriteList& list, CKelZang& zang, SceneBook& book, std::vector<KelDrawnLook>& looks,
                 std::vector<unsigned char>& marks) {
  MarkReordered(list, book, marks);
  looks.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    CKelSprite* sprite = list[i];
    const KelSceneSeat& seat = *KelSpriteRecord::SeatIn(sprite, book);
    looks[i] = KelSpriteRecord::LookOf(*sprite);
    const bool drawn = seat.drawnRank != KelSceneSeat::kNotDrawn;
    if (drawn && marks[i] == 0 && sprite->IsZang() == 0 && seat.drawn == looks[i]) continue;
    // What AddSprite reported in this frame is dirty already; the dirty list would find it
    // covered too, but at the cost of a search.
    if (drawn && !seat.ReportedNow(seat.drawn.area, book.epoch)) Report(zang, seat.drawn.area);
    if (!seat.ReportedNow(looks[i].area, book.epoch)) Report(zang, looks[i].area);
    sprite->SetZang(1);
  }
}

// Equivalent to the plain form, which after every mark restarts at the front and marks the
// first unmarked candidate meeting the region. Why the shortcut gives the same marks in the
// same order: AddRect either leaves the list as it was or removes some entries and leaves its
// result as the last entry, unchanged entries staying as they were. So a candidate that met no
// entry before a mark meets the list after it exactly when it meets the last entry. Candidates
// are therefore tested once against the whole list as the scan reaches them, and afterwards
// only against each new last entry. Those found meeting wait in a min-heap by position; the
// smallest is re-checked against the whole list before it is marked (an entry it met may have
// been merged away), so each mark is the earliest candidate meeting the region, as in the
// plain form.
void PropagateDirty(SceneEntries& entries, CKelZang& zang, SceneScratch& scratch) {
  std::vector<std::size_t>& candidates = scratch.candidates;
  std::vector<std::size_t>& clear = scratch.clear;  // positions known to meet no entry of the list
  std::vector<std::size_t>& meeting = scratch.meeting;  // a min-heap of positions
  candidates.clear();
  clear.clear();
  meeting.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].wholeOnly && !entries[i].zang) candidates.push_back(i);
  }
  const auto later = std::greater<std::size_t>();
  std::size_t scanned = 0;
  for (;;) {
    if (meeting.empty()) {
      if (scanned == candidates.size()) return;
      const std::size_t at = scanned++;
      if (MeetsDirtyRegion(zang, entries[candidates[at]].placement)) {
        meeting.push_back(at);
      } else {
        clear.push_back(at);
      }
      continue;
    }
    std::pop_heap(meeting.begin(), meeting.end(), later);
    const std::size_t at = meeting.back();
    meeting.pop_back();
    if (!MeetsDirtyRegion(zang, entries[candidates[at]].placement)) {
      clear.push_back(at);
      continue;
    }
    MarkWhole(zang, entries[candidates[at]]);
    CKelRect& last = zang.rectList.back();
    std::size_t keep = 0;
    for (std::size_t position : clear) {
      if (last.CheckSuperpose(entries[candidates[position]].placement) == 1) {
        meeting.push_back(position);
        std::push_heap(meeting.begin(), meeting.end(), later);
      } else {
        clear[keep++] = position;
      }
    }
    clear.resize(keep);
  }
}

void PrepareScene(SpriteList& list, CKelZang& zang, SceneBook& book) {
  SceneScratch& s = book.scratch;
  RemoveNotUpdated(list, zang, book, &s.entries);
  ShellSortByKey(list, s.entries, s.keys, s.permuted);
  MarkChanges(list, zang, book, s.looks, s.marks);
  for (SceneEntry& entry : s.entries) entry.zang = entry.sprite->IsZang() != 0;
  PropagateDirty(s.entries, zang, s);
}

void ShellSortByKey(SpriteList& list) {
  SceneEntries entries, permuted;
  std::vector<KeyedIndex> keys;
  for (std::size_t i = 0; i < list.size(); ++i) entries.push_back(EntryOf(list[i], nullptr, i));
  ShellSortByKey(list, entries, keys, permuted);
}

void PropagateDirty(SpriteList& list, CKelZang& zang) {
  SceneScratch scratch;
  for (std::size_t i = 0; i < list.size(); ++i) scratch.entries.push_back(EntryOf(list[i], nullptr, i));
  PropagateDirty(scratch.entries, zang, scratch);
}

void RecordDrawn(const SpriteList& list, const std::vector<KelDrawnLook>& looks, SceneBook& book) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    KelSceneSeat& seat = *KelSpriteRecord::SeatIn(list[i], book);
    seat.drawn = looks[i];
    seat.drawnRank = static_cast<std::uint32_t>(i);
    seat.listHint = static_cast<std::uint32_t>(i);
  }
}

}  // namespace kel
