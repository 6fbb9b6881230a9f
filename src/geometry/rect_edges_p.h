#pragma once
// Edges of a closed rectangle in 64-bit arithmetic. A rectangle holds the points with
// left <= px <= right and top <= py <= bottom, right = X + Width, bottom = Y + Height.
// For 32-bit fields every edge and every difference of two edges fits in 64 bits, so no
// comparison or bounding box below can overflow.
#include <algorithm>
#include <cstdint>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace kel {

struct Edges {
  int64_t left;
  int64_t top;
  int64_t right;
  int64_t bottom;
};

inline int64_t RightOf(const Gdiplus::Rect& r) { return int64_t{r.X} + r.Width; }
inline int64_t BottomOf(const Gdiplus::Rect& r) { return int64_t{r.Y} + r.Height; }
inline Edges EdgesOf(const Gdiplus::Rect& r) { return {r.X, r.Y, RightOf(r), BottomOf(r)}; }

inline bool HoldsPoint(const Edges& e, int64_t px, int64_t py) {
  return e.left <= px && px <= e.right && e.top <= py && py <= e.bottom;
}

inline bool Within(const Edges& inner, const Edges& outer) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

// The closed meeting test: the intervals meet on both axes. A negative extent never meets.
inline bool Meet(const Edges& a, const Edges& b) {
  return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
         std::max(a.top, b.top) <= std::min(a.bottom, b.bottom);
}

inline bool Upright(const Gdiplus::Rect& r) { return r.Width >= 0 && r.Height >= 0; }

// The smallest closed rectangle that holds both.
inline Edges Hull(const Edges& a, const Edges& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Edges of an axis [low, high] as a 32-bit start and extent. When the span exceeds INT_MAX
// (two rectangles far apart on both sides of the origin), the kept window of INT_MAX units
// is the one that reaches furthest into the non-negative coordinates, where the back
// buffer lies; low is then clamped so that low + extent never passes high.
void NarrowAxis(int64_t low, int64_t high, int& start, int& extent);

// NarrowAxis, with the usual case (a start and a non-negative extent that fit as they are)
// inline: every merge of the dirty-rectangle list ends here.
inline void AssignAxis(int64_t low, int64_t high, int& start, int& extent) {
  if (INT32_MIN <= low && low <= INT32_MAX && 0 <= high - low && high - low <= INT32_MAX) {
    start = static_cast<int>(low);
    extent = static_cast<int>(high - low);
    return;
  }
  NarrowAxis(low, high, start, extent);
}
// Writes the rectangle with these edges into r (see NarrowAxis for spans that do not fit).
inline void AssignEdges(Gdiplus::Rect& r, const Edges& e) {
  AssignAxis(e.left, e.right, r.X, r.Width);
  AssignAxis(e.top, e.bottom, r.Y, r.Height);
}

}  // namespace kel
