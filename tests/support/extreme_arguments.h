#pragma once
// Hostile operands for entry points that take coordinates or sizes: for an axis of `length`
// pixels, starts and extents around both edges (inside, on, and past by 1 and by 2), the int
// limits and their neighbours, and pairs whose sum overflows an int (INT_MAX - 1 with 5).
#include <climits>
#include <cstdint>
#include <vector>

namespace keltest {

// One axis of a rectangle: where it starts and how far it reaches.
struct Span {
  int start;
  int extent;
  // Inside [0, length) whole, in 64 bits so that no sum overflows.
  bool Inside(int length) const {
    return start >= 0 && extent > 0 && std::int64_t{start} + extent <= length;
  }
};

inline std::vector<int> ExtremeStarts(int length) {
  return {0, 1, -1, -2, length - 1, length, length + 1, length + 2, INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1,
          INT_MAX / 2};
}

inline std::vector<int> ExtremeExtents(int length) {
  return {1, 2, 5, 0, -1, -5, length, length + 1, length + 2, INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1};
}

// Every start with every extent on one axis.
inline std::vector<Span> ExtremeSpans(int length) {
  std::vector<Span> spans;
  for (int start : ExtremeStarts(length)) {
    for (int extent : ExtremeExtents(length)) spans.push_back({start, extent});
  }
  return spans;
}

// Rectangles (x, y, width, height) over a width x height area: each axis takes every extreme
// span while the other holds a plain one, and both axes take the same span.
struct SpanPair {
  Span x, y;
};

inline std::vector<SpanPair> ExtremeRects(int width, int height) {
  std::vector<SpanPair> rects;
  const Span plainX{1, width > 2 ? width - 2 : 1}, plainY{1, height > 2 ? height - 2 : 1};
  for (const Span& s : ExtremeSpans(width)) rects.push_back({s, plainY});
  for (const Span& s : ExtremeSpans(height)) rects.push_back({plainX, s});
  const std::vector<Span> xs = ExtremeSpans(width), ys = ExtremeSpans(height);
  for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) rects.push_back({xs[i], ys[i]});
  return rects;
}

}  // namespace keltest
