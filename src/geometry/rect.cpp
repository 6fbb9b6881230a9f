// CKelRect: closed integer rectangle. Every edge is computed in 64 bits (rect_edges_p.h), so
// the answers are those of exact arithmetic for any field values; for rectangles whose
// edges fit in 32 bits they are the answers of 32-bit edge arithmetic.
#include <kelimage/CKelRect.h>

#include <algorithm>

#include "geometry/rect_edges_p.h"

using kel::Edges;
using kel::EdgesOf;

// Construction, copying and equality are inline in the header: rectangles are copied and
// compared in every inner loop of the dirty list and the scene.

int CKelRect::MyContains(int x, int y) const { return kel::HoldsPoint(EdgesOf(*this), x, y); }

int CKelRect::MyContains(Gdiplus::Rect& rect) const { return kel::Within(EdgesOf(rect), EdgesOf(*this)); }

// The argument's horizontal extent lies within ours and its vertical extent covers ours:
// an upright bar through this rectangle. Not symmetric.
int CKelRect::Superpose(Gdiplus::Rect& rect) const {
  const Edges t = EdgesOf(*this);
  const Edges a = EdgesOf(rect);
  return t.left <= a.left && a.top <= t.top && a.right <= t.right && t.bottom <= a.bottom;
}

// Two closed rectangles meet when their intervals meet on both axes:
// max(left) <= min(right) and max(top) <= min(bottom). A negative extent never meets.
int CKelRect::CheckSuperpose(CKelRect& rect) { return kel::Meet(EdgesOf(*this), EdgesOf(rect)); }

// The common part, offset from the argument's top-left corner. Both offsets and extents lie
// in [0, the argument's extent], so they fit in int whenever the rectangles meet.
CKelRect CKelRect::GetSuperpose(CKelRect& rect) {
  if (!CheckSuperpose(rect)) return CKelRect();
  const Edges t = EdgesOf(*this);
  const Edges a = EdgesOf(rect);
  const int64_t ix = std::max(t.left, a.left);
  const int64_t iy = std::max(t.top, a.top);
  const int64_t ix2 = std::min(t.right, a.right);
  const int64_t iy2 = std::min(t.bottom, a.bottom);
  return CKelRect(static_cast<int>(ix - a.left), static_cast<int>(iy - a.top),
                  static_cast<int>(ix2 - ix), static_cast<int>(iy2 - iy));
}
