// Bookkeeping steps of the scene pass: removal, ordering and dirty propagation, on the compact
// entries that one walk over the list gathers.
#include "sprite/scene_order_p.h"

#include <functional>
#include <queue>
#include <utility>

#include "sprite/sprite_access_p.h"

namespace kel {
namespace {

// Scratch storage, kept between frames so that a frame allocates nothing once the list has
// reached its size. The pass runs on the host's user-interface thread only.
std::vector<KeyedIndex>& SortScratch() {
  static thread_local std::vector<KeyedIndex> scratch;
  return scratch;
}

SceneEntries& EntryScratch() {
  static thread_local SceneEntries scratch;
  return scratch;
}

SceneEntries& PermuteScratch() {
  static thread_local SceneEntries scratch;
  return scratch;
}

SceneEntry EntryOf(CKelSprite* sprite, std::size_t listIndex) {
  SceneEntry entry;
  entry.sprite = sprite;
  entry.placement = *sprite->GetNewRect();
  entry.key = KelSpriteAccess::Sort(*sprite);
  entry.listIndex = static_cast<std::uint32_t>(listIndex);
  entry.zang = sprite->IsZang() != 0;
  entry.wholeOnly = KelSpriteAccess::DrawnOnlyWhole(*sprite);
  entry.image = !entry.wholeOnly && KelSpriteAccess::IsImage(*sprite);
  return entry;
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

}  // namespace

void RemoveNotUpdated(SpriteList& list, CKelZang& zang, SceneEntries& entries) {
  entries.clear();
  entries.reserve(list.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    KelSpriteAccess::PrefetchAhead(list, i);
    CKelSprite* sprite = list[i];
    if (KelSpriteAccess::Update(*sprite) != 0) {
      entries.push_back(EntryOf(sprite, i));
      list[kept++] = sprite;
      continue;
    }
    CKelRect now = *sprite->GetNewRect();
    CKelRect before = *sprite->GetOldRect();
    zang.AddRect(now);
    zang.AddRect(before);
    KelSpriteAccess::NoteUnlisted(list, sprite);
  }
  list.resize(kept);
}

void RemoveNotUpdated(SpriteList& list, CKelZang& zang) { RemoveNotUpdated(list, zang, EntryScratch()); }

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
void ShellSortByKey(SpriteList& list, SceneEntries& entries) {
  std::vector<KeyedIndex>& items = SortScratch();
  items.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) items[i] = {entries[i].key, static_cast<std::uint32_t>(i)};
  ShellSortKeyed(items.data(), static_cast<std::ptrdiff_t>(items.size()));
  std::size_t first = 0;
  while (first < items.size() && items[first].index == first) ++first;
  if (first == items.size()) return;
  SceneEntries& sorted = PermuteScratch();
  sorted.clear();
  for (const KeyedIndex& item : items) sorted.push_back(entries[item.index]);
  entries.swap(sorted);  // the two buffers trade places and both keep their capacity
  for (std::size_t i = first; i < entries.size(); ++i) list[i] = entries[i].sprite;
}

void ShellSortByKey(SpriteList& list) {
  SceneEntries& entries = EntryScratch();
  entries.clear();
  for (std::size_t i = 0; i < list.size(); ++i) entries.push_back(EntryOf(list[i], i));
  ShellSortByKey(list, entries);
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
void PropagateDirty(SceneEntries& entries, CKelZang& zang) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].wholeOnly && !entries[i].zang) candidates.push_back(i);
  }
  if (candidates.empty()) return;
  std::vector<std::size_t> clear;  // positions known to meet no entry of the current list
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<std::size_t>> meeting;
  std::size_t scanned = 0;
  for (;;) {
    if (meeting.empty()) {
      if (scanned == candidates.size()) return;
      const std::size_t at = scanned++;
      if (MeetsDirtyRegion(zang, entries[candidates[at]].placement)) {
        meeting.push(at);
      } else {
        clear.push_back(at);
      }
      continue;
    }
    const std::size_t at = meeting.top();
    meeting.pop();
    if (!MeetsDirtyRegion(zang, entries[candidates[at]].placement)) {
      clear.push_back(at);
      continue;
    }
    MarkWhole(zang, entries[candidates[at]]);
    CKelRect& last = zang.rectList.back();
    std::size_t keep = 0;
    for (std::size_t position : clear) {
      if (last.CheckSuperpose(entries[candidates[position]].placement) == 1) {
        meeting.push(position);
      } else {
        clear[keep++] = position;
      }
    }
    clear.resize(keep);
  }
}

void PropagateDirty(SpriteList& list, CKelZang& zang) {
  SceneEntries& entries = EntryScratch();
  entries.clear();
  for (std::size_t i = 0; i < list.size(); ++i) entries.push_back(EntryOf(list[i], i));
  PropagateDirty(entries, zang);
}

void PrepareScene(SpriteList& list, CKelZang& zang, SceneEntries& entries) {
  RemoveNotUpdated(list, zang, entries);
  ShellSortByKey(list, entries);
  PropagateDirty(entries, zang);
}

}  // namespace kel
