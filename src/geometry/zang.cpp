// CKelZang: the dirty-rectangle list.
//
// Guarantees: after AddRect no two entries meet (closed test) provided none met before, and
// the added rectangle lies within an entry (unless the merged box spans more than INT_MAX
// units on an axis; see kel::NarrowAxis). Entries keep the order in which they came; the
// entry that absorbs others stands where the added rectangle was put, at the end.
#include <kelimage/CKelZang.h>

#include <cassert>
#include <iterator>

#include "geometry/rect_edges_p.h"

using kel::Edges;
using kel::EdgesOf;
using kel::HoldsPoint;

namespace {

bool Within(const Edges& inner, const Edges& outer) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

// bar's horizontal extent lies within r's and its vertical extent covers r's.
bool UprightBarAcross(const Edges& r, const Edges& bar) {
  return r.left <= bar.left && bar.right <= r.right && bar.top <= r.top && r.bottom <= bar.bottom;
}

// One way in which P (p) meets the growing entry I (i) without either holding the other, and
// the bounding box for that configuration: each edge of the box is I's or P's.
struct GrowCase {
  bool (*applies)(const Edges& i, const Edges& p);
  bool left_from_p, top_from_p, right_from_p, bottom_from_p;
};

// Tried in this order; the first that applies decides. Corner tests are closed point tests.
const GrowCase kGrowCases[] = {
    // P is an upright bar across I / I is an upright bar across P.
    {[](const Edges& i, const Edges& p) { return UprightBarAcross(i, p); }, false, true, false, true},
    {[](const Edges& i, const Edges& p) { return UprightBarAcross(p, i); }, true, false, true, false},
    // Two corners of P on one side lie in I: top, left, bottom, right.
    {[](const Edges& i, const Edges& p) {
       return HoldsPoint(i, p.left, p.top) && HoldsPoint(i, p.right, p.top);
     }, false, false, false, true},
    {[](const Edges& i, const Edges& p) {
       return HoldsPoint(i, p.left, p.top) && HoldsPoint(i, p.left, p.bottom);
     }, false, false, true, false},
    {[](const Edges& i, const Edges& p) {
       return HoldsPoint(i, p.left, p.bottom) && HoldsPoint(i, p.right, p.bottom);
     }, false, true, false, false},
    {[](const Edges& i, const Edges& p) {
       return HoldsPoint(i, p.right, p.top) && HoldsPoint(i, p.right, p.bottom);
     }, true, false, false, false},
    // Two corners of I on one side lie in P: top, left, bottom, right.
    {[](const Edges& i, const Edges& p) {
       return HoldsPoint(p, i.left, i.top) && HoldsPoint(p, i.right, i.top);
     }, true, true, true, false},
    {[](const Edges& i, const Edges& p) {
       return HoldsPoint(p, i.left, i.top) && HoldsPoint(p, i.left, i.bottom);
     }, true, true, false, true},
    {[](const Edges& i, const Edges& p) {
       return HoldsPoint(p, i.left, i.bottom) && HoldsPoint(p, i.right, i.bottom);
     }, true, false, true, true},
    {[](const Edges& i, const Edges& p) {
       return HoldsPoint(p, i.right, i.top) && HoldsPoint(p, i.right, i.bottom);
     }, false, true, true, true},
    // One corner of I lies in P: top-left, bottom-right, bottom-left, top-right.
    {[](const Edges& i, const Edges& p) { return HoldsPoint(p, i.left, i.top); }, true, true, false, false},
    {[](const Edges& i, const Edges& p) { return HoldsPoint(p, i.right, i.bottom); }, false, false, true, true},
    {[](const Edges& i, const Edges& p) { return HoldsPoint(p, i.left, i.bottom); }, true, false, false, true},
    {[](const Edges& i, const Edges& p) { return HoldsPoint(p, i.right, i.top); }, false, true, true, false},
};

enum class MergeResult { kApart, kContained, kGrown };

// Folds entry p into the growing entry grower when they meet.
MergeResult Merge(CKelRect& grower, const CKelRect& p) {
  const Edges i = EdgesOf(grower);
  const Edges e = EdgesOf(p);
  if (Within(e, i)) return MergeResult::kContained;
  if (Within(i, e)) {
    grower = p;
    return MergeResult::kContained;
  }
  for (const GrowCase& c : kGrowCases) {
    if (!c.applies(i, e)) continue;
    const Edges box = {c.left_from_p ? e.left : i.left, c.top_from_p ? e.top : i.top,
                       c.right_from_p ? e.right : i.right, c.bottom_from_p ? e.bottom : i.bottom};
    kel::AssignEdges(grower, box);
    return MergeResult::kGrown;
  }
  return MergeResult::kApart;
}

}  // namespace

CKelZang::CKelZang() = default;

CKelZang::CKelZang(const CKelZang& other) = default;

CKelZang::~CKelZang() = default;

CKelZang& CKelZang::operator=(const CKelZang& other) = default;

void CKelZang::Init() { ClearRect(); }

void CKelZang::ClearRect() { rectList.clear(); }

void CKelZang::AddRect(CKelRect& rect) {
  if (CheckRect(rect)) return;
  rectList.push_back(rect);
  ExtRect(std::prev(rectList.end()));
  assert(IsValid());
}

int CKelZang::CheckRect(CKelRect& rect) {
  for (const CKelRect& entry : rectList) {
    if (entry.MyContains(rect)) return 1;
  }
  return 0;
}

int CKelZang::CheckRect(CKelRect& rect, CKelRect& overlap) {
  for (CKelRect& entry : rectList) {
    if (entry.CheckSuperpose(rect)) {
      overlap = entry.GetSuperpose(rect);
      return 1;
    }
  }
  return 0;
}

// Passes over the list fold every entry that meets the one at position into it. Containment
// leaves the extent of the union unchanged, so only a merge that grew the entry calls for
// another pass; each such pass removes an entry, so there are at most size + 1 passes.
void CKelZang::ExtRect(std::list<CKelRect>::iterator position) {
  if (rectList.empty() || position == rectList.end()) return;
  CKelRect& grower = *position;
  bool grown = true;
  while (grown) {
    grown = false;
    for (auto it = rectList.begin(); it != rectList.end();) {
      if (it == position) {
        ++it;
        continue;
      }
      const MergeResult result = Merge(grower, *it);
      if (result == MergeResult::kApart) {
        ++it;
        continue;
      }
      it = rectList.erase(it);
      grown = grown || result == MergeResult::kGrown;
    }
  }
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
