// Steps of the scene redraw before the drawing: removal, ordering, change marking and dirty
// propagation, on the compact entries that one walk over the list gathers.
#include "sprite/scene_prepare_p.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

#include "geometry/zang_placement_p.h"
#include "runtime_p.h"
#include "sprite/scene_book_p.h"

namespace kel {
namespace {

ScenePath& ChosenPath() {
  static ScenePath path = TheRuntime().referenceForced ? ScenePath::Reference : ScenePath::Fast;
  return path;
}

bool IsEmpty(const CKelRect& r) { return r.Width <= 0 || r.Height <= 0; }

void Report(CKelZang& zang, const CKelRect& area) {
  if (IsEmpty(area)) return;
  CKelRect copy = area;
  zang.AddRect(copy);
}

// `look` is the sprite's look: its kind (text, pen, brush: whole only; colour, TGA, bitmap:
// in pieces) and its paint area.
SceneEntry EntryOf(CKelSprite* sprite, std::uint32_t row, const DrawnLook& look) {
  SceneEntry entry;
  entry.sprite = sprite;
  entry.key = SpriteRecord::Sort(*sprite);
  entry.row = row;
  entry.zang = sprite->IsZang() != 0;
  entry.wholeOnly = IsWholeOnly(look.kind);
  entry.pieces = IsDrawnInPieces(look.kind);
  entry.placement = entry.wholeOnly ? look.area : *sprite->GetNewRect();
  entry.same = false;
  entry.listed = 0;
  return entry;
}

SceneEntry EntryOf(CKelSprite* sprite, std::uint32_t row) {
  return EntryOf(sprite, row, SpriteRecord::LookOf(*sprite));
}

// Rows of the drawn table by sprite, for lists the host wrote.
std::unordered_map<const CKelSprite*, std::uint32_t> RowsBySprite(const SceneBook& book) {
  std::unordered_map<const CKelSprite*, std::uint32_t> rows;
  rows.reserve(book.drawn.size());
  for (std::size_t i = 0; i < book.drawn.size(); ++i) rows.emplace(book.drawn[i].sprite, static_cast<std::uint32_t>(i));
  return rows;
}

std::uint32_t RowOf(const std::unordered_map<const CKelSprite*, std::uint32_t>& rows, const CKelSprite* sprite) {
  auto it = rows.find(sprite);
  return it == rows.end() ? SceneEntry::kNotDrawn : it->second;
}

void ReportDrawn(CKelZang& zang, const SceneBook& book, std::uint32_t row) {
  if (row != SceneEntry::kNotDrawn) Report(zang, book.drawn[row].look.area);
}

// Sprites that hold a seat but that the walk did not find on the list: the host took them off.
// What they drew is repainted; they are forgotten.
void ForgetVanished(CKelZang& zang, SceneBook& book,
                    const std::unordered_map<const CKelSprite*, std::uint32_t>& rows) {
  for (std::size_t i = 0; i < book.seated.size();) {
    CKelSprite* sprite = book.seated[i];
    if (SpriteRecord::SeatIn(sprite, book)->seenFrame == book.frame) {
      ++i;
      continue;
    }
    ReportDrawn(zang, book, RowOf(rows, sprite));
    SpriteRecord::Unseat(sprite, book);  // the last seated sprite now stands at i
  }
}

bool MeetsDirtyRegion(const CKelZang& zang, CKelRect& placement) {
  for (CKelRect dirty : zang.rectList) {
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

// Sprites whose place against the others drawn last time changed (a row is a place in the
// last drawing order). Every pair of sprites that now stand in the other order has one member
// marked: with the running maximum of the earlier rows, the later member; with the running
// minimum of the later rows, the earlier one. The rule that marks fewer is used (a sprite raised
// to the top marks itself alone under the first, one lowered to the bottom under the second).
void MarkReordered(const std::vector<std::uint32_t>& rows, std::vector<unsigned char>& marks) {
  const std::size_t n = rows.size();
  marks.assign(n, 0);
  constexpr std::uint32_t kNone = SceneEntry::kNotDrawn;
  bool ordered = true;
  std::uint32_t last = 0;
  for (std::uint32_t row : rows) {
    if (row == kNone) continue;
    if (row < last) ordered = false;
    last = row;
  }
  if (ordered) return;
  std::size_t fromLeft = 0, fromRight = 0;
  std::uint32_t highest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (rows[i] == kNone) continue;
    if (rows[i] < highest) {
      marks[i] |= 1;
      ++fromLeft;
    }
    highest = std::max(highest, rows[i]);
  }
  std::uint32_t lowest = kNone;
  for (std::size_t i = n; i-- > 0;) {
    if (rows[i] == kNone) continue;
    if (rows[i] > lowest) {
      marks[i] |= 2;
      ++fromRight;
    }
    lowest = std::min(lowest, rows[i]);
  }
  const unsigned char keep = fromLeft <= fromRight ? 1 : 2;
  for (unsigned char& mark : marks) mark &= keep;
}

}  // namespace

ScenePath ActiveScenePath() { return ChosenPath(); }
void ForceScenePath(ScenePath path) { ChosenPath() = path; }

// When the list is the surface's own, position i holds drawn row i (for i within the table) and
// every sprite is seated, so the walk reads no sprite's record. Otherwise rows are looked up by
// pointer, every kept sprite is seated, and seated sprites the walk does not meet are forgotten.
void ReportPlacement(CKelZang& zang, CKelSprite& sprite) {
  CKelRect now = *sprite.GetNewRect();
  CKelRect before = *sprite.GetOldRect();
  ZangAccess::AddPlacement(zang, now, before);
}

void RemoveNotUpdated(SpriteList& list, CKelZang& zang, SceneBook& book, std::vector<std::uint32_t>& rows,
                      SceneEntries* entries, std::vector<DrawnLook>* looks) {
  for (const CKelRect& area : book.gone) Report(zang, area);
  book.gone.clear();
  ++book.frame;
  const bool own = book.ListIsOwn();
  book.MarkList();  // settled by RecordDrawn: a pass cut short leaves the list to be read as the host's
  book.scratch.listWasOwn = own;
  std::unordered_map<const CKelSprite*, std::uint32_t> byPointer;
  if (!own) byPointer = RowsBySprite(book);
  // The arrays are written by index: growing them only when the list grew spares clearing and
  // a capacity test per sprite; they are cut to the kept count afterwards.
  const std::size_t n = list.size();
  if (rows.size() < n) rows.resize(n);
  if (entries != nullptr && entries->size() < n) {
    entries->resize(n);
    looks->resize(n);
  }
  std::size_t kept = 0, wholeOnly = 0;
  // Whether the keys and the drawn rows already rise along the kept sprites (the usual frame):
  // then the sort and the order check have nothing to do.
  bool keysRising = true, rowsRising = true;
  int lastKey = 0;
  std::uint32_t lastRow = 0;
  for (std::size_t i = 0; i < n; ++i) {
    SpriteRecord::PrefetchAhead(list, i);
    CKelSprite* sprite = list[i];
    std::uint32_t row = SceneEntry::kNotDrawn;
    if (!own) {
      row = RowOf(byPointer, sprite);
    } else if (i < book.drawn.size()) {
      row = static_cast<std::uint32_t>(i);
    }
    if (SpriteRecord::Update(*sprite) == 0) {
      ReportPlacement(zang, *sprite);
      ReportDrawn(zang, book, row);
      SpriteRecord::Unseat(sprite, book);
      continue;
    }
    if (!own) SpriteRecord::Seat(sprite, book).seenFrame = book.frame;
    rows[kept] = row;
    if (entries != nullptr) {
      DrawnLook& look = (*looks)[kept];
      SpriteRecord::LookInto(*sprite, look);
      SceneEntry& entry = (*entries)[kept];
      entry = EntryOf(sprite, row, look);
      entry.listed = static_cast<std::uint32_t>(i);
      entry.same = row != SceneEntry::kNotDrawn && book.drawn[row].look == look;
      wholeOnly += entry.wholeOnly ? 1 : 0;
      if (kept != 0 && entry.key < lastKey) keysRising = false;
      lastKey = entry.key;
      if (row != SceneEntry::kNotDrawn) {
        if (row < lastRow) rowsRising = false;
        lastRow = row;
      }
    }
    list[kept++] = sprite;
  }
  rows.resize(kept);
  if (entries != nullptr) {
    entries->resize(kept);
    looks->resize(kept);
  }
  book.scratch.wholeOnly = wholeOnly;
  book.scratch.keysRising = keysRising;
  book.scratch.rowsRising = rowsRising;
  list.resize(kept);
  if (!own) ForgetVanished(zang, book, byPointer);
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
// of the same procedure run on the list. Entries, looks and list are then permuted alike, which
// is skipped when the sort left every position where it was (the usual frame).
bool ShellSortByKey(SpriteList& list, SceneEntries& entries, std::vector<DrawnLook>& looks, SceneScratch& scratch) {
  // Keys already in order: no comparison of the procedure finds a greater key on the left, so it
  // swaps nothing.
  std::size_t rising = 1;
  while (rising < entries.size() && entries[rising - 1].key <= entries[rising].key) ++rising;
  if (rising >= entries.size()) return false;
  std::vector<KeyedIndex>& items = scratch.keys;
  items.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) items[i] = {entries[i].key, static_cast<std::uint32_t>(i)};
  ShellSortKeyed(items.data(), static_cast<std::ptrdiff_t>(items.size()));
  std::size_t first = 0;
  while (first < items.size() && items[first].index == first) ++first;
  if (first == items.size()) return false;
  SceneEntries& sorted = scratch.permuted;
  std::vector<DrawnLook>& sortedLooks = scratch.permutedLooks;
  sorted.clear();
  sortedLooks.clear();
  for (const KeyedIndex& item : items) {
    sorted.push_back(entries[item.index]);
    if (!looks.empty()) sortedLooks.push_back(looks[item.index]);
  }
  entries.swap(sorted);  // the buffers trade places and all keep their capacity
  looks.swap(sortedLooks);
  for (std::size_t i = first; i < entries.size(); ++i) list[i] = entries[i].sprite;
  return true;
}

void MarkChanges(const SpriteList& list, CKelZang& zang, SceneBook& book, const std::vector<std::uint32_t>& rows,
                 const std::vector<std::uint32_t>& positions, const std::vector<DrawnLook>& looks,
                 const std::vector<unsigned char>& zangs, std::vector<unsigned char>& marks) {
  MarkReordered(rows, marks);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::uint32_t row = rows[i];
    if (row != SceneEntry::kNotDrawn && marks[i] == 0 && zangs[i] == 0 && book.drawn[row].look == looks[i]) continue;
    marks[i] = 1;
    // What AddSprite reported in this frame is dirty already; the dirty list would find it
    // covered too, but at the cost of a search.
    CKelSprite* sprite = list[i];
    auto reported = [&](const CKelRect& area) { return zangs[i] != 0 && book.ReportedNow(positions[i], sprite, area); };
    if (row != SceneEntry::kNotDrawn && !reported(book.drawn[row].look.area)) Report(zang, book.drawn[row].look.area);
    if (!reported(looks[i].area)) Report(zang, looks[i].area);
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
    CKelRect last = std::as_const(zang.rectList).back();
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

void MarkChangedEntries(const SpriteList& list, CKelZang& zang, SceneBook& book, const std::vector<std::uint32_t>& rows,
                        SceneEntries& entries, const std::vector<DrawnLook>& looks,
                        bool rowsRising, std::vector<unsigned char>& marks) {
  if (rowsRising) {
    marks.assign(list.size(), 0);
  } else {
    MarkReordered(rows, marks);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    SceneEntry& entry = entries[i];
    if (marks[i] == 0 && !entry.zang && entry.same) continue;
    marks[i] = 1;
    CKelSprite* sprite = entry.sprite;
    const bool zangSet = entry.zang;
    auto reported = [&](const CKelRect& area) { return zangSet && book.ReportedNow(entry.listed, sprite, area); };
    if (entry.row != SceneEntry::kNotDrawn && !reported(book.drawn[entry.row].look.area)) {
      Report(zang, book.drawn[entry.row].look.area);
    }
    if (!reported(looks[i].area)) Report(zang, looks[i].area);
    if (!zangSet) sprite->SetZang(1);  // a set flag is not written again: the sprite may be out of the cache
    entry.zang = true;
  }
}

void PrepareScene(SpriteList& list, CKelZang& zang, SceneBook& book) {
  SceneScratch& s = book.scratch;
  RemoveNotUpdated(list, zang, book, s.rows, &s.entries, &s.looks);
  const bool sorted = !s.keysRising && ShellSortByKey(list, s.entries, s.looks, s);
  if (sorted) {
    for (std::size_t i = 0; i < s.entries.size(); ++i) s.rows[i] = s.entries[i].row;
  }
  MarkChangedEntries(list, zang, book, s.rows, s.entries, s.looks, !sorted && s.rowsRising, s.marks);
  if (s.wholeOnly != 0) PropagateDirty(s.entries, zang, s);
}

void ShellSortByKey(SpriteList& list) {
  SceneScratch scratch;
  for (CKelSprite* sprite : list) scratch.entries.push_back(EntryOf(sprite, SceneEntry::kNotDrawn));
  std::vector<DrawnLook> noLooks;
  ShellSortByKey(list, scratch.entries, noLooks, scratch);
}

void PropagateDirty(SpriteList& list, CKelZang& zang) {
  SceneScratch scratch;
  for (CKelSprite* sprite : list) scratch.entries.push_back(EntryOf(sprite, SceneEntry::kNotDrawn));
  PropagateDirty(scratch.entries, zang, scratch);
}

void RecordDrawn(const SpriteList& list, const std::vector<DrawnLook>& looks,
                 const std::vector<std::uint32_t>& rows, const std::vector<unsigned char>& marks, SceneBook& book) {
  book.drawn.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (marks[i] == 0 && rows[i] == i) continue;
    book.drawn[i] = {list[i], looks[i]};
  }
  book.SettleList();
  book.cursor = 0;
}

std::vector<std::uint32_t> DrawnRows(const SpriteList& list, const SceneBook& book) {
  const std::unordered_map<const CKelSprite*, std::uint32_t> byPointer = RowsBySprite(book);
  std::vector<std::uint32_t> rows;
  for (CKelSprite* sprite : list) rows.push_back(RowOf(byPointer, sprite));
  return rows;
}

}  // namespace kel
