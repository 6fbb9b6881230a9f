// CKelZang: the dirty-rectangle list.
//
// Guarantees: after AddRect no two entries meet (closed test) provided none met before, and
// the added rectangle lies within an entry (unless the merged box spans more than INT_MAX
// units on an axis; see kel::NarrowAxis). Entries keep the order in which they came; the
// entry that absorbs others stands where the added rectangle was put, at the end.
//
// Two forms give the same list: the indexed one (zang_index_p.h), which visits only entries
// near the rectangle, and the plain walk (zang_literal_p.h). The plain walk runs when
// KELIMAGE_REFERENCE=1, whenever a rectangle of negative extent is involved, for which the
// merge cases are not the meeting test, and over a list a host made with entries that meet.
#include <kelimage/CKelZang.h>

#include <cassert>
#include <iterator>

#include "geometry/observed_access_p.h"
#include "geometry/rect_edges_p.h"
#include "geometry/zang_index_p.h"
#include "geometry/zang_literal_p.h"
#include "geometry/zang_placement_p.h"
#include "runtime_p.h"

using kel::ObservedAccess;

CKelZang::CKelZang() = default;

// A copy builds its own index when it is first used.
CKelZang::CKelZang(const CKelZang& other) : rectList(other.rectList) {}

CKelZang::~CKelZang() = default;

// The assignment marks rectList: the index is rebuilt at the next operation.
CKelZang& CKelZang::operator=(const CKelZang& other) {
  if (this == &other) return *this;
  rectList = other.rectList;
  return *this;
}

// The index is made only when the plain walk is not forced, so a list that has one uses it. It is
// rebuilt when the list was marked: by a host's access, or by the library's own change through
// the plain walk.
kel::ZangIndex* CKelZang::ReadyIndex() {
  if (!index_) {
    if (kel::TheRuntime().referenceForced) return nullptr;
    index_ = std::make_unique<kel::ZangIndex>();
    ObservedAccess::Mark(rectList);
  }
  if (ObservedAccess::Changed(rectList)) {
    index_->Rebuild(ObservedAccess::Own(rectList));
    ObservedAccess::Settle(rectList);
  }
  return index_->Usable() ? index_.get() : nullptr;
}

void CKelZang::Init() { ClearRect(); }

void CKelZang::ClearRect() {
  kel::RectList& list = ObservedAccess::Own(rectList);
  if (index_) {
    index_->Recycle(list);
    ObservedAccess::Settle(rectList);
  } else {
    list.clear();
  }
}

void CKelZang::AddRect(CKelRect& rect) { AddTo(kel::Upright(rect) ? ReadyIndex() : nullptr, rect); }

// While the index changes the list with itself the list stays marked, so that an allocation
// failing part way leaves the index to be rebuilt; the plain walk leaves it marked.
void CKelZang::AddTo(kel::ZangIndex* index, CKelRect& rect) {
  kel::RectList& list = ObservedAccess::Own(rectList);
  if (index != nullptr) {
    if (!index->HintHolds(rect)) {
      ObservedAccess::Mark(rectList);
      index->Add(list, rect);  // nothing when an entry holds it
      ObservedAccess::Settle(rectList);
    }
  } else {
    kel::LiteralAdd(list, rect);
    ObservedAccess::Mark(rectList);
  }
  assert(IsValid());
  assert(index == nullptr || index->Matches(list));
}

int CKelZang::CheckRect(CKelRect& rect) {
  kel::ZangIndex* index = kel::Upright(rect) ? ReadyIndex() : nullptr;
  if (index == nullptr) return kel::LiteralHolds(ObservedAccess::View(rectList), rect);
  return index->Holds(rect);
}

int CKelZang::CheckRect(CKelRect& rect, CKelRect& overlap) {
  kel::ZangIndex* index = kel::Upright(rect) ? ReadyIndex() : nullptr;
  kel::RectList& list = ObservedAccess::Own(rectList);
  auto first = index ? index->FirstMeeting(list, rect) : kel::LiteralFirstMeeting(list, rect);
  if (first == list.end()) return 0;
  overlap = first->GetSuperpose(rect);
  return 1;
}

void CKelZang::ExtRect(std::list<CKelRect>::iterator position) {
  kel::RectList& list = ObservedAccess::Own(rectList);
  if (list.empty() || position == list.end()) return;
  if (kel::ZangIndex* index = ReadyIndex()) {
    ObservedAccess::Mark(rectList);
    if (index->Extend(list, position)) {
      ObservedAccess::Settle(rectList);
      return;
    }
  }
  kel::LiteralExtend(list, position);
  ObservedAccess::Mark(rectList);
}

int CKelZang::IsValid() const {
  for (auto a = rectList.begin(); a != rectList.end(); ++a) {
    for (auto b = std::next(a); b != rectList.end(); ++b) {
      CKelRect first = *a;
      CKelRect second = *b;
      if (first.CheckSuperpose(second)) return 0;
    }
  }
  return 1;
}

namespace kel {

void ZangAccess::AddPlacement(CKelZang& list, CKelRect& now, CKelRect& before) {
  const Edges a = EdgesOf(now), b = EdgesOf(before);
  ZangIndex* index = Upright(now) && Upright(before) && Meet(a, b) && ZangIndex::Narrow(a) && ZangIndex::Narrow(b)
                         ? list.ReadyIndex()
                         : nullptr;
  if (index == nullptr || !index->MergesExactly()) {
    list.AddRect(now);
    list.AddRect(before);
    return;
  }
  // Both lie within the narrow range, so their box's edges and extents fit in 32 bits.
  const Edges hull = Hull(a, b);
  CKelRect box(static_cast<int>(hull.left), static_cast<int>(hull.top), static_cast<int>(hull.right - hull.left),
               static_cast<int>(hull.bottom - hull.top));
  list.AddTo(index, box);
}

}  // namespace kel
