// The dirty-rectangle list, walked as its rules read. Kept plain on purpose: the indexed list
// is checked against it, so it must stay obviously right rather than fast.
#include "geometry/zang_literal_p.h"

#include <iterator>

#include "geometry/rect_edges_p.h"

namespace kel {
namespace {

// bar's horizontal extent lies within r's and its vertical extent covers r's.
bool UprightBarAcross(const Edges& r, const Edges& bar) {
  return r.left <= bar.left && bar.right <= r.right && bar.top <= r.top && r.bottom <= bar.bottom;
}

// The growing cases in their order, each with the box it makes of i and p (every edge is one of
// i's or p's). False when none applies: the two do not meet.
bool GrownBox(const Edges& i, const Edges& p, Edges& box) {
  // P is an upright bar across I; I is an upright bar across P.
  if (UprightBarAcross(i, p)) {
    box = {i.left, p.top, i.right, p.bottom};
  } else if (UprightBarAcross(p, i)) {
    box = {p.left, i.top, p.right, i.bottom};
  // Both corners of one side of P lie in I: top, left, bottom, right.
  } else if (HoldsPoint(i, p.left, p.top) && HoldsPoint(i, p.right, p.top)) {
    box = {i.left, i.top, i.right, p.bottom};
  } else if (HoldsPoint(i, p.left, p.top) && HoldsPoint(i, p.left, p.bottom)) {
    box = {i.left, i.top, p.right, i.bottom};
  } else if (HoldsPoint(i, p.left, p.bottom) && HoldsPoint(i, p.right, p.bottom)) {
    box = {i.left, p.top, i.right, i.bottom};
  } else if (HoldsPoint(i, p.right, p.top) && HoldsPoint(i, p.right, p.bottom)) {
    box = {p.left, i.top, i.right, i.bottom};
  // Both corners of one side of I lie in P: top, left, bottom, right.
  } else if (HoldsPoint(p, i.left, i.top) && HoldsPoint(p, i.right, i.top)) {
    box = {p.left, p.top, p.right, i.bottom};
  } else if (HoldsPoint(p, i.left, i.top) && HoldsPoint(p, i.left, i.bottom)) {
    box = {p.left, p.top, i.right, p.bottom};
  } else if (HoldsPoint(p, i.left, i.bottom) && HoldsPoint(p, i.right, i.bottom)) {
    box = {p.left, i.top, p.right, p.bottom};
  } else if (HoldsPoint(p, i.right, i.top) && HoldsPoint(p, i.right, i.bottom)) {
    box = {i.left, p.top, p.right, p.bottom};
  // One corner of I lies in P: top-left, bottom-right, bottom-left, top-right.
  } else if (HoldsPoint(p, i.left, i.top)) {
    box = {p.left, p.top, i.right, i.bottom};
  } else if (HoldsPoint(p, i.right, i.bottom)) {
    box = {i.left, i.top, p.right, p.bottom};
  } else if (HoldsPoint(p, i.left, i.bottom)) {
    box = {p.left, i.top, i.right, p.bottom};
  } else if (HoldsPoint(p, i.right, i.top)) {
    box = {i.left, p.top, p.right, i.bottom};
  } else {
    return false;
  }
  return true;
}

}  // namespace

MergeResult LiteralMerge(CKelRect& grower, const CKelRect& p) {
  const Edges i = EdgesOf(grower);
  const Edges e = EdgesOf(p);
  if (Within(e, i)) return MergeResult::Contained;
  if (Within(i, e)) {
    grower = p;
    return MergeResult::Contained;
  }
  Edges box;
  if (!GrownBox(i, e, box)) return MergeResult::Apart;
  AssignEdges(grower, box);
  return MergeResult::Grown;
}

int LiteralHolds(const RectList& list, const CKelRect& rect) {
  const Edges r = EdgesOf(rect);
  for (const CKelRect& entry : list) {
    if (Within(r, EdgesOf(entry))) return 1;
  }
  return 0;
}

RectList::iterator LiteralFirstMeeting(RectList& list, const CKelRect& rect) {
  CKelRect probe = rect;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->CheckSuperpose(probe)) return it;
  }
  return list.end();
}

// Containment leaves the extent of the union unchanged, so only a merge that grew the entry
// calls for another pass; each such pass removes an entry, so there are at most size + 1.
void LiteralExtend(RectList& list, RectList::iterator position) {
  if (list.empty() || position == list.end()) return;
  CKelRect& grower = *position;
  bool grown = true;
  while (grown) {
    grown = false;
    for (auto it = list.begin(); it != list.end();) {
      if (it == position) {
        ++it;
        continue;
      }
      const MergeResult result = LiteralMerge(grower, *it);
      if (result == MergeResult::Apart) {
        ++it;
        continue;
      }
      it = list.erase(it);
      grown = grown || result == MergeResult::Grown;
    }
  }
}

void LiteralAdd(RectList& list, const CKelRect& rect) {
  if (LiteralHolds(list, rect)) return;
  list.push_back(rect);
  LiteralExtend(list, std::prev(list.end()));
}

}  // namespace kel
