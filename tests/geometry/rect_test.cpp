// CKelRect: the closed point test, the pair tests (meet, overlap, containment, band) as tables
// of cases, and construction, copy and comparison.
#include <gtest/gtest.h>

#include <kelimage/CKelRect.h>

#include "rect_printer.h"

namespace {

struct PointCase {
  CKelRect rect;
  int x, y;
  int expected;
};

TEST(CKelRect, PointTestIsClosedOnEverySide) {
  const PointCase cases[] = {
      {{0, 0, 10, 10}, 10, 10, 1}, {{0, 0, 10, 10}, 11, 10, 0}, {{5, 5, 0, 0}, 5, 5, 1},
      {{0, 0, 10, 10}, 0, 0, 1},   {{0, 0, 10, 10}, -1, 5, 0},  {{0, 0, 10, 10}, 5, 11, 0},
      {{0, 0, 10, 10}, 5, -1, 0},  {{5, 5, 0, 0}, 6, 5, 0},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(c.rect.MyContains(c.x, c.y), c.expected) << c.rect << " point " << c.x << "," << c.y;
  }
}

// One row per pair T, A: every answer that the rectangle gives about the two.
struct PairCase {
  CKelRect t, a;
  int meet;           // T.CheckSuperpose(A)
  CKelRect overlap;   // T.GetSuperpose(A)
  int tHoldsA;        // T.MyContains(A)
  int uprightBar;     // T.Superpose(A)
};

const PairCase kPairs[] = {
    {{0, 0, 10, 10}, {10, 0, 5, 5}, 1, {0, 0, 0, 5}, 0, 0},       // shared edge
    {{0, 0, 10, 10}, {11, 0, 5, 5}, 0, {0, 0, 0, 0}, 0, 0},
    {{0, 0, 10, 10}, {10, 10, 5, 5}, 1, {0, 0, 0, 0}, 0, 0},      // shared corner
    {{0, 0, 10, 10}, {-5, -5, 4, 5}, 0, {0, 0, 0, 0}, 0, 0},
    {{0, 0, 10, 10}, {-5, -5, 5, 5}, 1, {5, 5, 0, 0}, 0, 0},      // corner at A's far end
    {{0, 0, 10, 10}, {20, 20, 5, 5}, 0, {0, 0, 0, 0}, 0, 0},
    {{5, 5, 10, 10}, {0, 0, 10, 10}, 1, {5, 5, 5, 5}, 0, 0},
    {{0, 0, 10, 10}, {5, 5, 10, 10}, 1, {0, 0, 5, 5}, 0, 0},
    {{0, 0, 100, 100}, {10, 20, 30, 40}, 1, {0, 0, 30, 40}, 1, 0},
    {{10, 20, 30, 40}, {0, 0, 100, 100}, 1, {10, 20, 30, 40}, 0, 0},
    {{0, 0, 10, 10}, {2, -5, 3, 30}, 1, {0, 5, 3, 10}, 0, 1},     // plus sign, upright bar
    {{0, 0, 10, 10}, {-5, 2, 30, 3}, 1, {5, 0, 10, 3}, 0, 0},     // plus sign, lying bar
    {{-5, 2, 30, 3}, {0, 0, 10, 10}, 1, {0, 2, 10, 3}, 0, 1},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 1, {0, 0, 0, 0}, 1, 1},
    {{0, 0, 10, 10}, {0, 0, 10, 10}, 1, {0, 0, 10, 10}, 1, 1},
    {{0, 0, 10, 0}, {5, -3, 0, 6}, 1, {0, 3, 0, 0}, 0, 1},        // two segments crossing
    {{0, 0, 10, 10}, {3, 10, 2, 4}, 1, {0, 0, 2, 0}, 0, 0},       // A hangs from the bottom edge
    {{0, 0, 10, 10}, {3, 11, 2, 4}, 0, {0, 0, 0, 0}, 0, 0},
};

TEST(CKelRect, PairsAnswerAsClosedRectangles) {
  for (const PairCase& c : kPairs) {
    CKelRect t = c.t;
    CKelRect a = c.a;
    EXPECT_EQ(t.CheckSuperpose(a), c.meet) << t << " meets " << a;
    EXPECT_EQ(a.CheckSuperpose(t), c.meet) << "meeting is symmetric: " << a << " meets " << t;
    EXPECT_EQ(t.GetSuperpose(a), c.overlap) << t << " overlap of " << a;
    EXPECT_EQ(t.MyContains(a), c.tHoldsA) << t << " holds " << a;
    EXPECT_EQ(t.Superpose(a), c.uprightBar) << t << " band " << a;
    EXPECT_EQ(t, c.t) << "the tests change neither rectangle";
    EXPECT_EQ(a, c.a);
  }
}

TEST(CKelRect, ConstructionCopyAndComparison) {
  const CKelRect empty;
  EXPECT_EQ(empty, CKelRect(0, 0, 0, 0));
  const CKelRect r(1, 2, 3, 4);
  EXPECT_EQ(r.X, 1);
  EXPECT_EQ(r.Y, 2);
  EXPECT_EQ(r.Width, 3);
  EXPECT_EQ(r.Height, 4);
  CKelRect copy(r);
  EXPECT_EQ(copy, r);
  CKelRect assigned;
  EXPECT_EQ(&(assigned = r), &assigned);
  EXPECT_EQ(assigned, r);

  const CKelRect variants[] = {{1, 2, 3, 4}, {0, 2, 3, 4}, {1, 0, 3, 4}, {1, 2, 0, 4}, {1, 2, 3, 0}};
  for (const CKelRect& a : variants) {
    for (const CKelRect& b : variants) {
      const int same = a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
      EXPECT_EQ(a == b, same);
      EXPECT_EQ(a != b, 1 - same);
    }
  }
}

// Rectangles are any platform rectangle for containment and the band test.
TEST(CKelRect, AcceptsPlainPlatformRectangles) {
  const CKelRect t(0, 0, 10, 10);
  Gdiplus::Rect inside(1, 1, 2, 2);
  Gdiplus::Rect bar(4, -1, 1, 12);
  EXPECT_EQ(t.MyContains(inside), 1);
  EXPECT_EQ(t.Superpose(bar), 1);
  EXPECT_EQ(t.Superpose(inside), 0);
}

}  // namespace
