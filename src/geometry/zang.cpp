// CKelZang: the dirty-rectangle list.
//
// Guarantees: after AddRect no two entries meet (closed test) provided none met before, and
// the added rectangle lies within an entry (unless the merged box spans more than INT_MAX
// units on an axis; see kel::NarrowAxis). Entries keep the order in which they came; the
// entry that absorbs others stands where the added rectangle was put, at the end.
//
// Two forms give the same list: the indexed one (zang_index_p.h), which visits only entries
// near the rectangle, and the plain walk (zang_literal_p.h). The plain walk runs when
// KELIMAGE_REFERENCE=1, and whenever a rectangle of negative extent is involved, for which
// the merge cases are not the meeting test.
#include <kelimage/CKelZang.h>

#include <cassert>
#include <iterator>

#include "geometry/rect_edges_p.h"
#include "geometry/zang_index_p.h"
#include "geometry/zang_literal_p.h"
#include "geometry/zang_placement_p.h"

CKelZang::CKelZang() = default;

// A copy builds its own index when it is first used.
CKelZang::CKelZang(const CKelZang& other) : rectList(other.rectList) {}

CKelZang::~CKelZang() = default;

CKelZang& CKelZang::operator=(const CKelZang& other) {
  if (this == &other) return *this;
  rectList = other.rectList;
  if (index_) index_->Forget();
  return *this;
}

// The index is made only when the plain walk is not forced, so a list that has one uses it.
kel::ZangIndex* CKelZang::ReadyIndex() {
  if (!index_) {
    if (kel::ZangReferenceForced()) return nullptr;
    index_ = std::make_unique<kel::ZangIndex>();
  }
  return index_->Ready(rectList) ? index_.get() : nullptr;
}

void CKelZang::Init() { ClearRect(); }

void CKelZang::ClearRect() {
  if (index_) {
    index_->Recycle(rectList);
    index_->Seal(rectList);
  } else {
    rectList.clear();
  }
}

void CKelZang::AddRect(CKelRect& rect) { AddTo(kel::Upright(rect) ? ReadyIndex() : nullptr, rect); }

void CKelZang::AddTo(kel::ZangIndex* index, CKelRect& rect) {
  if (index != nullptr) {
    if (index->HintHolds(rect)) {
      index->SealUnchanged();
    } else {
      index->Add(rectList, rect);  // nothing when an entry holds it
      index->Seal(rectList);
    }
  } else {
    kel::LiteralAdd(rectList, rect);
    if (index_) index_->Forget();
  }
  assert(IsValid());
  assert(index == nullptr || index->Matches(rectList));
}

int CKelZang::CheckRect(CKelRect& rect) {
  kel::ZangIndex* index = kel::Upright(rect) ? ReadyIndex() : nullptr;
  if (index == nullptr) return kel::LiteralHolds(rectList, rect);
  const int held = index->Holds(rect);
  index->SealUnchanged();
  return held;
}

int CKelZang::CheckRect(CKelRect& rect, CKelRect& overlap) {
  kel::ZangIndex* index = kel::Upright(rect) ? ReadyIndex() : nullptr;
  auto first = index ? index->FirstMeeting(rectList, rect) : kel::LiteralFirstMeeting(rectList, rect);
  if (index) index->SealUnchanged();
  if (first == rectList.end()) return 0;
  overlap = first->GetSuperpose(rect);
  return 1;
}

void CKelZang::ExtRect(std::list<CKelRect>::iterator position) {
  if (rectList.empty() || position == rectList.end()) return;
  kel::ZangIndex* index = ReadyIndex();
  if (index != nullptr && index->Extend(rectList, position)) {
    index->Seal(rectList);
    return;
  }
  kel::LiteralExtend(rectList, position);
  if (index_) index_->Forget();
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
