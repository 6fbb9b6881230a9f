#pragma once
// An index over the entries of a dirty-rectangle list, so that adding a rectangle visits only
// the entries that could meet it, in list order, instead of walking the whole list.
//
// Why a grid: the list holds areas of one back buffer, mostly sprite-sized and never meeting
// one another, so a uniform grid of 32-pixel cells keeps a few entries per cell, and a query
// for a sprite-sized rectangle reads one to four cells. (An interval structure on one axis
// would return every entry of a whole row or column band; 32 pixels measured best against 16
// and 64 for 8- to 32-pixel sprites; 64 saves about a fifth on a frame where every sprite
// moves, but costs the dense lattices a third.) Entries that would cover more than
// kMaxCellsPerEntry cells (few can exist side by side, since entries never meet) are kept in a
// short list that every query reads, so a growing screen-sized box costs nothing to move.
// (16 cells measured slower than 256 on that frame: every query reads the short list.)
// A query whose own rectangle spans more than kMaxCellsPerQuery cells reads every entry, and so
// does one that would read more cells than there are entries to test.
//
// Growth: when the growing entry absorbs an entry E, what it newly covers beyond what it met
// before lies in the box minus E; as the list's other entries meet none of one another, no
// entry can lie in E, so only the cells of the strips around E are read. A screen-sized box
// that takes in one more sprite thus reads one row or column of cells, or just the few entries
// left, instead of every cell it covers.
//
// Alone: a rectangle that meets no entry, or meets one whose box with it meets no other, is
// added without the passes (AddAlone); in a frame of moving sprites most are one or the other.
//
// Containment: Holds first tries the entry that last held or grew, which in a frame of many
// moving sprites is mostly the one large entry that already covers the new rectangle.
//
// Short lists: below ScanLimit() entries nothing is filed in cells. Every query reads the
// entries' edges, kept side by side in columns (rect_scan_p.h), many at a time: for the few
// hundred entries of a frame where every sprite moves that costs less than keeping cells up to
// date as entries grow and merge. While the order of growth does not matter (see ExtendSlot),
// such a list grows an entry in rounds of one scan each (GrowInRounds). A list that grows past
// the limit is filed in its cells; one that shrinks well below it (a growth took in most of it,
// or it was cleared) is read whole again.
//
// List order: every entry carries an order number that grows along the list (entries only
// ever join at the end), so "the next candidate in list order" is the smallest order number
// above the walk's position.
//
// Keeping in step with the list: rectList notes every access through which a host may change
// it (kel::Observed). CKelZang rebuilds the index from the list whenever the list was marked,
// and otherwise trusts it: every entry stands filed under its current value. The index only
// answers for lists whose rectangles all have non-negative extents and meet none of one another
// (as every list it builds itself); CKelZang takes the plain form for the others.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/cell_table_p.h"
#include "geometry/rect_edges_p.h"
#include "geometry/rect_scan_p.h"
#include "geometry/zang_literal_p.h"

namespace kel {

class ZangIndex {
 public:
  // Forgets everything and files the entries of list as they stand; false when it cannot answer
  // for this list (an entry has a negative extent, or two entries meet). Every call below needs
  // a true Usable() over the list as it was rebuilt from, or as the index itself left it.
  bool Rebuild(RectList& list);
  bool Usable() const { return usable_; }

  // CheckRect(rect) for a rectangle of non-negative extents. The entry that last held or grew
  // is tried here, where the call is made: in a frame where most rectangles land in one large
  // entry, that answers most calls.
  int Holds(const CKelRect& rect) { return HintHolds(rect) || HoldsFiled(rect); }
  // True when the entry that last held or grew holds rect; false says nothing.
  bool HintHolds(const CKelRect& rect) const {
    return hint_ != kNoSlot && slots_[hint_].live && Within(EdgesOf(rect), slots_[hint_].edges);
  }
  // The first entry in list order meeting rect, or list.end(); rect of non-negative extents.
  RectList::iterator FirstMeeting(RectList& list, const CKelRect& rect);
  // AddRect for a rectangle of non-negative extents: false, with nothing changed, when an entry
  // holds it. (The look-up that finds what rect meets mostly answers that too.)
  bool Add(RectList& list, const CKelRect& rect);
  // ExtRect; false when position is no entry the index knows (nothing is changed then).
  bool Extend(RectList& list, RectList::iterator position);

  // After list.clear(): forgets every entry, and gives back the memory of a past larger list.
  void Clear();
  // Empties list, keeping its nodes for the rectangles of the next frame, then Clear().
  void Recycle(RectList& list);

  // True when the index holds exactly the list's entries, in order, with their current values.
  bool Matches(const RectList& list) const;

  // True when every entry lies well inside the 32-bit range (so no merge ever narrows a span);
  // as no two entries meet, adding two rectangles that meet one another then gives the same
  // list as adding their bounding box (see AddPlacement).
  bool MergesExactly() const { return !wide_; }
  // True when every edge of e lies well inside the 32-bit range.
  static bool Narrow(const Edges& e) {
    return -kNarrowLimit <= e.left && e.right <= kNarrowLimit && -kNarrowLimit <= e.top && e.bottom <= kNarrowLimit;
  }

  static constexpr int kCellShift = 5;  // 32-pixel cells
  static constexpr std::int64_t kMaxCellsPerEntry = 256;
  // The cost of reading one cell, in tests of one entry: above it, reading every entry wins.
  static constexpr std::int64_t kCellCost = 4;
  static constexpr std::int64_t kMaxCellsPerQuery = 1024;
  // Entries whose edges stay within this distance of the origin merge without narrowing.
  static constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 29;

  // Below this many entries, queries read every entry (see above); the scan's width sets it.
  static std::size_t ScanLimit();
  // Tests: every index uses this limit instead (0 files every entry); ~0 restores the default.
  static void ForceScanLimit(std::size_t limit);

 private:
  struct CellRange {
    std::int64_t x0, y0, x1, y1;
    std::int64_t Count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    bool Holds(std::int64_t x, std::int64_t y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
  };
  struct Slot {
    RectList::iterator node;
    Edges edges;  // the value the slot is filed under
    std::uint64_t order = 0;
    std::uint32_t livePos = 0;  // where it stands in liveSlots_ (and columns_)
    bool loose = false;
    bool live = false;
  };
  // A slot as a cell holds it: with its edges and order, so that scanning a cell reads only
  // the cell.
  struct Filed {
    Edges edges;
    std::uint64_t order;
    std::uint32_t slot;
  };
  using Candidate = std::pair<std::uint64_t, std::uint32_t>;  // order, slot

  static CellRange RangeOf(const Edges& e);
  // An entry over more cells than this is kept in the loose list, not in its cells.
  static bool KeptLoose(const CellRange& range) { return range.Count() > kMaxCellsPerEntry; }
  static int StripsAround(const Edges& outer, const Edges& inner, CellRange ranges[4], std::int64_t& cells);
  static std::uint64_t KeyOf(std::int64_t cx, std::int64_t cy);

  // Puts rect at the end of list, on a spare node when there is one.
  void Append(RectList& list, const CKelRect& rect);
  std::uint32_t NewSlot(RectList::iterator node, std::uint64_t order);
  void File(std::uint32_t s);
  void Unfile(std::uint32_t s);
  // Where s is filed in cell (x, y), `cell` set to that cell's list; null when it is not filed there.
  Filed* FilingOf(std::uint32_t s, std::int64_t x, std::int64_t y, std::vector<Filed>*& cell);
  // Takes s's filing out of cell (x, y), if it has one.
  void DropFiling(std::uint32_t s, std::int64_t x, std::int64_t y);
  void FileOver(std::uint32_t g, std::uint32_t taken, const CellRange& old);
  bool OneMeeting(const Edges& r, std::uint32_t& met);
  enum class AloneResult { Added, Held, MeetsMany, Other };
  AloneResult AddAlone(RectList& list, const CKelRect& rect);
  bool MeetsBeside(const Edges& box, std::uint32_t beside);
  void Release(std::uint32_t s);
  void Retire(std::uint32_t s);
  void NextStamp();
  void Gather(std::uint32_t s, std::uint64_t after);
  void Gather(const Filed& f, std::uint64_t after);
  void Push(std::uint64_t order, std::uint32_t s);
  Candidate Pop();
  void Recheck(std::uint64_t after);
  void GatherRange(const CellRange& range, const CellRange* skip, std::uint64_t after);
  void GatherAll(std::uint64_t after);
  bool ReadEveryEntry(std::int64_t cells) const;
  bool GatherAround(const Edges& absorbed, const CellRange& read, std::uint64_t after);
  bool CheckDisjoint();
  void ExtendSlot(RectList& list, std::uint32_t grower);
  void GrowInRounds(RectList& list, std::uint32_t grower);
  bool RefilingIsCheaper(std::uint32_t g, std::int64_t unfiledCells) const;
  void RefileAll(std::uint32_t g);
  int HoldsFiled(const CKelRect& rect);
  // Gathers the live entries whose edges meet reach_ (the read-whole form of GatherAll).
  void ScanGather(std::uint64_t after);
  // The list grew past ScanLimit(): every live entry is filed in its cells.
  void FileAll();
  // Only a few entries are left: nothing stays filed, queries read every entry.
  void UnfileAll();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  // Nodes of entries merged away or cleared: an added rectangle takes one instead of
  // allocating, so a steady scene allocates no list node.
  RectList spare_;
  std::size_t peakLive_ = 0;  // the most entries listed at once since the last Clear
  std::vector<std::uint32_t> liveSlots_;  // every live slot, in no order
  std::vector<std::uint32_t> stamps_;  // by slot: the query or pass that last gathered it
  CellTable<Filed> cells_;
  EdgeColumns columns_;  // the live entries' edges, at their places in liveSlots_
  bool filed_ = false;   // entries are filed in cells_ and loose_; else queries read columns_
  std::vector<std::uint32_t> loose_;
  std::vector<Candidate> candidates_;  // gathered entries meeting reach_: a min-heap by order (a stack in any order)
  std::vector<std::uint32_t> near_;    // gathered entries not meeting reach_ (yet); a round's finds in GrowInRounds
  std::vector<std::uint32_t> passed_;  // gathered entries the walk of this pass has passed
  std::vector<std::uint32_t> unfiled_;  // entries a growth took in, retired but still filed
  Edges reach_ = {};                   // what a query or a pass tests entries against
  std::size_t live_ = 0;
  std::uint64_t nextOrder_ = 1;
  std::uint32_t stamp_ = 0;
  std::uint32_t hint_ = kNoSlot;  // the slot that last held a query or grew
  bool wide_ = false;             // some entry has an edge past kNarrowLimit
  bool anyOrder_ = false;         // the growth under way may take entries in any order
  static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

  bool usable_ = false;
};

}  // namespace kel
