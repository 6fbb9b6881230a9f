// Clipping of blits: the worked examples, the edges of picture and surface, and coordinates
// at the ends of the int range.
#include <gtest/gtest.h>

#include <climits>

#include "image/blit_clip_p.h"

namespace {

using kel::BlitRect;

// expected is read only when drawn is true.
struct ClipCase {
  const char* what;
  BlitRect request;
  int pictureWidth, pictureHeight;
  bool drawn;
  BlitRect expected;  // when drawn
};

// Compares all six fields.
bool operator==(const BlitRect& a, const BlitRect& b) {
  return a.x == b.x && a.y == b.y && a.srcX == b.srcX && a.srcY == b.srcY && a.width == b.width && a.height == b.height;
}

// Surface 640 x 480 throughout.
const ClipCase kCases[] = {
    {"whole picture over the left and bottom edges", {-30, 450, 0, 0, 100, 80}, 100, 80, true, {0, 450, 30, 0, 70, 30}},
    {"source rectangle past the picture's edges", {10, 10, 50, 20, 100, 100}, 120, 60, true, {10, 10, 50, 20, 70, 40}},
    {"left edge at -W", {-100, 0, 0, 0, 100, 80}, 100, 80, false, {}},
    {"left edge at -W + 1", {-99, 0, 0, 0, 100, 80}, 100, 80, true, {0, 0, 99, 0, 1, 80}},
    {"top edge at -H", {0, -80, 0, 0, 100, 80}, 100, 80, false, {}},
    {"x at the surface width", {640, 0, 0, 0, 100, 80}, 100, 80, false, {}},
    {"x one short of the surface width", {639, 0, 0, 0, 100, 80}, 100, 80, true, {639, 0, 0, 0, 1, 80}},
    {"y at the surface height", {0, 480, 0, 0, 100, 80}, 100, 80, false, {}},
    {"picture larger than the surface", {0, 0, 0, 0, 1000, 900}, 1000, 900, true, {0, 0, 0, 0, 640, 480}},
    {"source starting at the right edge", {0, 0, 100, 0, 10, 10}, 100, 80, false, {}},
    {"source starting at the bottom edge", {0, 0, 0, 80, 10, 10}, 100, 80, false, {}},
    {"source starting on the last column", {0, 0, 99, 79, 10, 10}, 100, 80, true, {0, 0, 99, 79, 1, 1}},
    {"width larger than the picture", {5, 5, 0, 0, 500, 10}, 100, 80, true, {5, 5, 0, 0, 100, 10}},
    {"zero width", {0, 0, 0, 0, 0, 10}, 100, 80, false, {}},
    {"negative height", {0, 0, 0, 0, 10, -5}, 100, 80, false, {}},
    {"negative source left negative", {0, 0, -5, 0, 10, 10}, 100, 80, false, {}},
    {"negative source made good by the left clip", {-5, 0, -5, 0, 10, 10}, 100, 80, true, {0, 0, 0, 0, 5, 10}},
    {"negative source y left negative", {0, -2, 0, -5, 10, 10}, 100, 80, false, {}},
    {"empty picture", {0, 0, 0, 0, 10, 10}, 0, 0, false, {}},
    {"x at INT_MIN", {INT_MIN, 0, 0, 0, INT_MAX, 10}, 100, 80, false, {}},
    {"x and source at INT_MIN", {INT_MIN, 0, INT_MIN, 0, 100, 10}, 100, 80, false, {}},
    {"x at INT_MAX", {INT_MAX, 0, 0, 0, INT_MAX, 10}, 100, 80, false, {}},
    {"source at INT_MAX", {0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 100, 80, false, {}},
    {"size at INT_MIN", {0, 0, 0, 0, INT_MIN, INT_MIN}, 100, 80, false, {}},
    {"y at INT_MIN, height INT_MAX", {0, INT_MIN, 0, 0, 10, INT_MAX}, 100, 80, false, {}},
    {"source INT_MIN made good by x INT_MIN", {INT_MIN, 0, INT_MIN, 0, INT_MAX, 5}, 100, 80, false, {}},
    {"source near INT_MAX with x near INT_MIN", {-2147483000, 0, 2147483000, 0, 10, 5}, 100, 80, false, {}},
};

// The first case traced: x -30 moves to 0, srcX grows by 30 and width shrinks from 100 to 70. y
// 450 keeps its height of 80 cut to 480 - 450 = 30. In the second case width is cut to 120 - 50 =
// 70 and height to 60 - 20 = 40.
TEST(BlitClip, TableOfCases) {
  for (const ClipCase& c : kCases) {
    BlitRect rect = c.request;
    const bool drawn = kel::ClipBlit(rect, c.pictureWidth, c.pictureHeight, 640, 480);
    // A wrong drawn verdict stops the loop, since rect holds nothing worth comparing.
    ASSERT_EQ(drawn, c.drawn) << c.what;
    if (drawn) {
      EXPECT_TRUE(rect == c.expected) << c.what;
    }
  }
}

// A zero-by-zero surface refuses even a picture that fits.
TEST(BlitClip, EmptySurfaceDrawsNothing) {
  BlitRect rect = {0, 0, 0, 0, 10, 10};
  EXPECT_FALSE(kel::ClipBlit(rect, 100, 80, 0, 0));
}

}  // namespace
