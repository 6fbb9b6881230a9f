#pragma once
// CKelZang: the list of dirty rectangles of one frame. An added rectangle merges with every
// entry it meets into their bounding box until it meets no other; a rectangle that lies
// within an entry is not added. Invariant: no two entries meet (IsValid checks it).
//
// rectList is a std::list<CKelRect> that notes every access through which it may change
// (kel::Observed). The list keeps a private index over it so that AddRect visits only entries
// near the new rectangle; the index is trusted while the list is unchanged and rebuilt from
// it after a host's change, whatever the change.
#include <list>
#include <memory>

#include <kelimage/CKelRect.h>
#include <kelimage/KelExport.h>
#include <kelimage/KelObserved.h>

namespace kel {
class ZangIndex;
struct ZangAccess;
}

/// The dirty rectangles of one frame ("Zang" is the library's word for what must be redrawn).
/// A rectangle that is added merges with every entry it meets into their bounding box until it
/// meets no other, and one that lies within an entry is not added, so no two entries meet.
/// A surface holds one as CKelGraphics::zangList; it owns its entries.
class KEL_API CKelZang {
 public:
  /// An empty list.
  CKelZang();
  /// A copy of every entry, in order.
  CKelZang(const CKelZang& other);
  /// Releases the entries.
  ~CKelZang();
  /// Replaces the entries with a copy of the other list's.
  CKelZang& operator=(const CKelZang& other);

  /// Removes every entry (the same as ClearRect()).
  void Init();
  /// Removes every entry.
  void ClearRect();
  /// Adds a copy of `rect` and merges it with whatever it meets; nothing when an entry already
  /// contains it. `rect` is not changed. Out of memory throws std::bad_alloc, the list unchanged.
  void AddRect(CKelRect& rect);
  /// 1 when some entry contains `rect` wholly.
  int CheckRect(CKelRect& rect);
  /// 1 when some entry meets `rect`; `overlap` then gets the first such entry's common part
  /// with `rect`, measured from the corner of `rect` (CKelRect::GetSuperpose). 0 leaves
  /// `overlap` unchanged.
  int CheckRect(CKelRect& rect, CKelRect& overlap);
  /// Merges the entry at `position` with every entry it meets (the merging step of AddRect(),
  /// for an entry the host changed). `rectList.end()` does nothing.
  void ExtRect(std::list<CKelRect>::iterator position);

  // 1 when no two entries meet.
  /// 1 when no two entries meet: the list's invariant.
  int IsValid() const;

  /// The entries in the order they were added, as a std::list<CKelRect> (kel::Observed): read
  /// them freely. A host may also change them as it would change a std::list; every non-const
  /// access counts as a change, after which the list's index is rebuilt at the next operation
  /// (call ExtRect() on an entry that now meets others). An iterator or reference taken from it
  /// serves for changes until the next call into the library.
  kel::Observed<std::list<CKelRect>> rectList;

 private:
  friend struct kel::ZangAccess;
  kel::ZangIndex* ReadyIndex();
  // AddRect with the index ready for this list (null: the plain walk).
  void AddTo(kel::ZangIndex* index, CKelRect& rect);

  std::unique_ptr<kel::ZangIndex> index_;
};
