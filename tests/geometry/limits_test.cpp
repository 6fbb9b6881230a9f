// Coordinates near the int limits: edges are exact (64-bit), nothing overflows, and a merged
// box that cannot be held in 32 bits keeps the window nearest the non-negative coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include <kelimage/CKelZang.h>

#include "geometry/zang_literal_p.h"

#include "rect_printer.h"

namespace {

TEST(CKelRectLimits, EdgesBeyondIntAreExact) {
  const CKelRect distant(INT_MAX, INT_MAX, INT_MAX, INT_MAX);  // right and bottom pass INT_MAX
  EXPECT_EQ(distant.MyContains(INT_MAX, INT_MAX), 1);
  EXPECT_EQ(distant.MyContains(INT_MIN, INT_MAX), 0);

  CKelRect low(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // reaches (-1, -1)
  CKelRect origin(-1, -1, 1, 1);
  EXPECT_EQ(low.CheckSuperpose(origin), 1);
  EXPECT_EQ(low.GetSuperpose(origin), CKelRect(0, 0, 0, 0));
  CKelRect zero(0, 0, 0, 0);
  EXPECT_EQ(low.CheckSuperpose(zero), 0);

  CKelRect leftHalf(INT_MIN, 0, INT_MAX, 10);
  CKelRect around(-10, 0, INT_MAX, 10);
  EXPECT_EQ(leftHalf.GetSuperpose(around), CKelRect(0, 0, 9, 10));
  EXPECT_EQ(around.GetSuperpose(leftHalf), CKelRect(INT_MAX - 9, 0, 9, 10));

  CKelRect whole(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  Gdiplus::Rect bar(INT_MIN, INT_MIN, 0, INT_MAX);
  EXPECT_EQ(whole.Superpose(bar), 1);
  EXPECT_EQ(whole.MyContains(bar), 1);
  CKelRect top(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  CKelRect corner(INT_MAX, INT_MAX, 0, 0);
  EXPECT_EQ(top.CheckSuperpose(corner), 1);
  EXPECT_EQ(top.GetSuperpose(corner), CKelRect(0, 0, 0, 0));
}

TEST(CKelZangLimits, OversizedUnionKeepsTheWindowNearestTheOrigin) {
  CKelZang zang;
  CKelRect left(INT_MIN, 0, INT_MAX, 0);  // x in [INT_MIN, -1]
  CKelRect right(-1, 0, INT_MAX, 0);      // x in [-1, INT_MAX - 1]
  zang.AddRect(left);
  zang.AddRect(right);
  ASSERT_EQ(zang.rectList.size(), 1u);
  EXPECT_EQ(zang.rectList.front(), CKelRect(-1, 0, INT_MAX, 0));

  CKelZang negative;
  CKelRect a(INT_MIN, 5, INT_MAX, 1);  // x in [INT_MIN, -1]
  CKelRect b(-100, 5, 50, 1);           // x in [-100, -50]: inside a
  CKelRect c(-60, 5, INT_MAX - 100, 1); // x in [-60, INT_MAX - 160]
  negative.AddRect(a);
  negative.AddRect(b);
  negative.AddRect(c);
  ASSERT_EQ(negative.rectList.size(), 1u);
  EXPECT_EQ(negative.rectList.front(), CKelRect(-160, 5, INT_MAX, 1));
}

int Extreme(std::mt19937& rng) {
  static const int kValues[] = {INT_MIN, INT_MIN + 1, -2, -1, 0, 1, 2, INT_MAX - 1, INT_MAX};
  if (rng() % 3 == 0) return static_cast<int>(rng());
  return kValues[rng() % (sizeof kValues / sizeof kValues[0])];
}

int ExtremeExtent(std::mt19937& rng) {
  static const int kValues[] = {0, 1, 2, INT_MAX / 2, INT_MAX - 1, INT_MAX};
  if (rng() % 3 == 0) return static_cast<int>(rng() & INT_MAX);
  return kValues[rng() % (sizeof kValues / sizeof kValues[0])];
}

// Under the sanitizers any overflow halts; here the list must also stay apart and be the list
// of the plain walk.
TEST(CKelZangLimits, ExtremeSequencesStayApart) {
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    std::mt19937 rng(seed);
    CKelZang zang;
    kel::RectList plain;
    for (int step = 0; step < 12; ++step) {
      CKelRect r(Extreme(rng), Extreme(rng), ExtremeExtent(rng), ExtremeExtent(rng));
      zang.AddRect(r);
      kel::LiteralAdd(plain, r);
      ASSERT_EQ(zang.rectList, plain) << "seed " << seed << " step " << step;
      CKelRect out;
      zang.CheckRect(r, out);
      ASSERT_EQ(zang.IsValid(), 1) << "seed " << seed << " step " << step;
      for (const CKelRect& e : zang.rectList) {
        ASSERT_GE(e.Width, 0) << "seed " << seed << " step " << step;
        ASSERT_GE(e.Height, 0) << "seed " << seed << " step " << step;
      }
    }
  }
}

}  // namespace
