// Bookkeeping steps of the scene pass: removal, ordering, list indices, dirty propagation.
#include "sprite/scene_order_p.h"

#include <functional>
#include <queue>
#include <utility>

#include "sprite/sprite_access_p.h"

namespace kel {
namespace {

// Scratch storage of the sort, kept between frames so that a frame allocates nothing once the
// list has reached its size. The pass runs on the host's user-interface thread only.
std::vector<KeyedSprite>& SortScratch() {
  static thread_local std::vector<KeyedSprite> scratch;
  return scratch;
}

bool MeetsDirtyRegion(CKelZang& zang, CKelSprite* sprite) {
  CKelRect& placement = *sprite->GetNewRect();
  for (CKelRect& dirty : zang.rectList) {
    if (dirty.CheckSuperpose(placement) == 1) return true;
  }
  return false;
}

void MarkWhole(CKelZang& zang, CKelSprite* sprite) {
  CKelRect placement = *sprite->GetNewRect();
  zang.AddRect(placement);
  sprite->SetZang(1);
}

}  // namespace

void RemoveNotUpdated(SpriteList& list, CKelZang& zang) {
  std::size_t kept = 0;
  for (CKelSprite* sprite : list) {
    if (KelSpriteAccess::Update(*sprite) != 0) {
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

void ShellSortKeyed(KeyedSprite* items, std::ptrdiff_t count) {
  for (std::ptrdiff_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::ptrdiff_t i = gap; i < count; ++i) {
      for (std::ptrdiff_t j = i - gap; j >= 0 && items[j].key > items[j + gap].key; j -= gap) {
        std::swap(items[j], items[j + gap]);
      }
    }
  }
}

// The keys are read once into a contiguous array, so the passes of the sort do not walk the
// sprites themselves; the order produced is that of the same procedure run on the list.
void ShellSortByKey(SpriteList& list) {
  std::vector<KeyedSprite>& items = SortScratch();
  items.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) items[i] = {KelSpriteAccess::Sort(*list[i]), list[i]};
  ShellSortKeyed(items.data(), static_cast<std::ptrdiff_t>(items.size()));
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = items[i].sprite;
}

void NoteListIndices(const SpriteList& list) {
  for (std::size_t i = 0; i < list.size(); ++i) KelSpriteAccess::NoteListed(list, list[i], i);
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
void PropagateDirty(SpriteList& list, CKelZang& zang) {
  std::vector<CKelSprite*> candidates;
  for (CKelSprite* sprite : list) {
    if (KelSpriteAccess::DrawnOnlyWhole(*sprite) && !sprite->IsZang()) candidates.push_back(sprite);
  }
  std::vector<std::size_t> clear;  // positions known to meet no entry of the current list
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<std::size_t>> meeting;
  std::size_t scanned = 0;
  for (;;) {
    if (meeting.empty()) {
      if (scanned == candidates.size()) return;
      const std::size_t at = scanned++;
      if (MeetsDirtyRegion(zang, candidates[at])) {
        meeting.push(at);
      } else {
        clear.push_back(at);
      }
      continue;
    }
    const std::size_t at = meeting.top();
    meeting.pop();
    if (!MeetsDirtyRegion(zang, candidates[at])) {
      clear.push_back(at);
      continue;
    }
    MarkWhole(zang, candidates[at]);
    CKelRect& last = zang.rectList.back();
    std::size_t keep = 0;
    for (std::size_t position : clear) {
      if (last.CheckSuperpose(*candidates[position]->GetNewRect()) == 1) {
        meeting.push(position);
      } else {
        clear[keep++] = position;
      }
    }
    clear.resize(keep);
  }
}

}  // namespace kel
