// Narrowing of 64-bit edges back to the 32-bit fields of a rectangle.
#include "geometry/rect_edges_p.h"

#include <algorithm>
#include <climits>

namespace kel {

void NarrowAxis(int64_t low, int64_t high, int& start, int& extent) {
  if (high - low <= INT_MAX) {
    // Also the case of a negative extent: the span is taken as it stands.
    int64_t clampedLow = std::clamp<int64_t>(low, INT_MIN, INT_MAX);
    int64_t span = std::clamp<int64_t>(high - clampedLow, INT_MIN, INT_MAX);
    start = static_cast<int>(clampedLow);
    extent = static_cast<int>(span);
    return;
  }
  // low < high - INT_MAX here; the window [s, s + INT_MAX] stays inside [low, high] and
  // covers 0 whenever the span does.
  int64_t s = std::max(low, std::min<int64_t>(0, high - INT_MAX));
  s = std::clamp<int64_t>(s, INT_MIN, INT_MAX);
  start = static_cast<int>(s);
  extent = INT_MAX;
}

}  // namespace kel
