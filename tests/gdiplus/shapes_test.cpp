// Lines, outlines, dashes and hatch fills on a 24-bit target: the pixels they cover and no others.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include <kelimage/platform/gdiplus.h>

#include "../../src/platform/linux/gdiplus/hatch_patterns_p.h"
#include "canvas.h"

using namespace Gdiplus;

namespace {

// Pixels of this value count as untouched: InkBox bounds all the others and CountNot counts all
// the others.
constexpr std::uint32_t kWhite = 0xFFFFFF;

using Shapes = keltest::GdiplusTest;

// A one-pixel line from x 5 to 25 must stay on row 10, stay inside those columns and cover at
// least 20 of them. Each of its pixels must hold the pen's exact colour: opaque 200, 10, 20 reads
// back as 0xC80A14.
TEST_F(Shapes, HorizontalAndVerticalLinesCoverTheirPathOnly) {
  keltest::Canvas canvas(40, 30);
  Graphics g(canvas.Dc());
  Pen pen(Color(255, 200, 10, 20), 1.0f);
  ASSERT_EQ(g.DrawLine(&pen, 5, 10, 25, 10), Ok);
  int x0, y0, x1, y1;
  canvas.InkBox(kWhite, &x0, &y0, &x1, &y1);
  EXPECT_EQ(y0, 10);
  EXPECT_EQ(y1, 10);
  EXPECT_GE(x0, 5);
  EXPECT_LE(x1, 25);
  EXPECT_GE(x1 - x0 + 1, 20);
  for (int x = x0; x <= x1; ++x) EXPECT_EQ(canvas.At(x, 10), 0xC80A14u) << x;

  keltest::Canvas vertical(40, 30);
  Graphics gv(vertical.Dc());
  ASSERT_EQ(gv.DrawLine(&pen, 7, 2, 7, 22), Ok);
  vertical.InkBox(kWhite, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 7);
  EXPECT_EQ(x1, 7);
  EXPECT_GE(y1 - y0 + 1, 20);
}

TEST_F(Shapes, DiagonalLineStaysOnItsPath) {
  keltest::Canvas canvas(40, 40);
  Graphics g(canvas.Dc());
  Pen pen(Color(0, 0, 0), 1.0f);
  g.DrawLine(&pen, 2, 3, 32, 33);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (canvas.At(x, y) != kWhite) {
        // A pixel near the 45-degree line through (2, 3) has (x - 2) and (y - 3) within 1 of each
        // other. For example, (10, 12) passes and (10, 13) fails.
        EXPECT_LE(std::abs((x - 2) - (y - 3)), 1) << x << "," << y;
      }
  // Only the interior points (3, 4) to (30, 31) must be black; the end points are checked in
  // LinesCoverBothEndPointsInEveryDirection.
  for (int i = 1; i < 29; ++i) EXPECT_EQ(canvas.At(2 + i, 3 + i), 0u) << i;
}

TEST_F(Shapes, RectangleOutlineOfWidthWCoversWPlusOneColumns) {
  for (float penWidth : {1.0f, 3.0f}) {
    keltest::Canvas canvas(60, 60);
    Graphics g(canvas.Dc());
    Pen pen(Color(0, 0, 255), penWidth);
    ASSERT_EQ(g.DrawRectangle(&pen, 10, 12, 20, 15), Ok);
    int x0, y0, x1, y1;
    canvas.InkBox(kWhite, &x0, &y0, &x1, &y1);
    // This is the integer half of the pen: 0 for width 1 and 1 for width 3. So the 20 x 15 outline
    // at (10, 12) spans 10..30 by 12..27, or 9..31 by 11..28 with the thick pen.
    const int half = int(penWidth) / 2;
    EXPECT_EQ(x0, 10 - half);
    EXPECT_EQ(x1, 30 + half);
    EXPECT_EQ(y0, 12 - half);
    EXPECT_EQ(y1, 27 + half);
    EXPECT_EQ(canvas.At(20, 20), kWhite);  // the inside stays
    if (penWidth == 1.0f) {
      // With the thin pen the outline is exactly its ring: two rows of 21 pixels (x 10 to 30) and
      // two columns of 14 between them (y 13 to 26), 70 pixels in all.
      EXPECT_EQ(canvas.CountNot(kWhite), 2 * 21 + 2 * 14);
    }
  }
}

// An aliased line covers both of its end points whatever its direction and width, and
// nothing before its start or past its end along the line.
TEST_F(Shapes, LinesCoverBothEndPointsInEveryDirection) {
  const int directions[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (int penWidth = 1; penWidth <= 4; ++penWidth)
    for (const auto& d : directions) {
      keltest::Canvas canvas(40, 40);
      Graphics g(canvas.Dc());
      Pen pen(Color(0, 0, 0), REAL(penWidth));
      const int x1 = 20, y1 = 20, x2 = 20 + 8 * d[0], y2 = 20 + 8 * d[1];
      ASSERT_EQ(g.DrawLine(&pen, x1, y1, x2, y2), Ok);
      EXPECT_EQ(canvas.At(x1, y1), 0u) << "start, width " << penWidth << " towards " << d[0] << "," << d[1];
      EXPECT_EQ(canvas.At(x2, y2), 0u) << "end, width " << penWidth << " towards " << d[0] << "," << d[1];
      if (penWidth == 1) {
        EXPECT_EQ(canvas.At(x1 - d[0], y1 - d[1]), kWhite) << "before the start towards " << d[0] << "," << d[1];
        EXPECT_EQ(canvas.At(x2 + d[0], y2 + d[1]), kWhite) << "past the end towards " << d[0] << "," << d[1];
        // Eight steps plus the start gives 9 pixels in every direction, diagonals included.
        EXPECT_EQ(canvas.CountNot(kWhite), 9) << d[0] << "," << d[1];
      }
    }
}

// A one-pixel line steps like the platform's: exactly one pixel per step along its major
// axis, each within half a pixel of the ideal line.
TEST_F(Shapes, OnePixelLinesHaveOnePixelPerStep) {
  const int ends[][4] = {{0, 2, 30, 11}, {3, 1, 9, 28}, {30, 4, 1, 13}, {5, 25, 27, 2}, {2, 2, 28, 15}};
  for (const auto& e : ends) {
    keltest::Canvas canvas(32, 32);
    Graphics g(canvas.Dc());
    Pen pen(Color(0, 0, 0), 1.0f);
    ASSERT_EQ(g.DrawLine(&pen, e[0], e[1], e[2], e[3]), Ok);
    const int dx = e[2] - e[0], dy = e[3] - e[1];
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // There is one pixel per major-axis step, end points included. For example, (0, 2) to (30, 11)
    // is x-major with 31 pixels, and (3, 1) to (9, 28) is y-major with 28.
    EXPECT_EQ(canvas.CountNot(kWhite), (xMajor ? std::abs(dx) : std::abs(dy)) + 1) << e[0] << "," << e[1];
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        if (canvas.At(x, y) == kWhite) continue;
        // This is the offset along the minor axis from the ideal line at this pixel's major
        // coordinate. For (0, 2) to (30, 11), the ideal y at x = 10 is 2 + 10 * 9 / 30 = 5.
        const double off = xMajor ? y - (e[1] + double(x - e[0]) * dy / dx) : x - (e[0] + double(y - e[1]) * dx / dy);
        EXPECT_LE(std::fabs(off), 0.5 + 1e-9) << x << "," << y;
      }
  }
}

TEST_F(Shapes, ATriangleOfThreeLinesIsClosed) {
  keltest::Canvas canvas(30, 30);
  Graphics g(canvas.Dc());
  Pen pen(Color(0, 0, 0), 1.0f);
  g.DrawLine(&pen, 12, 4, 20, 20);
  g.DrawLine(&pen, 20, 20, 4, 20);
  g.DrawLine(&pen, 4, 20, 12, 4);
  for (const auto& corner : {std::pair<int, int>{12, 4}, {20, 20}, {4, 20}})
    EXPECT_EQ(canvas.At(corner.first, corner.second), 0u) << corner.first << "," << corner.second;
}

// A rectangle outline spans x ... x + width and y ... y + height, widened by half the pen,
// whether or not it has an inside.
TEST_F(Shapes, FlatOutlinesSpanLikeAnyOther) {
  const struct {
    int x, y, width, height;
    float pen;
    int x0, y0, x1, y1;  // the ink box
  } cases[] = {{6, 15, 4, 1, 1.0f, 6, 15, 10, 16},  {6, 15, 4, 0, 1.0f, 6, 15, 10, 15},
               {6, 15, 0, 4, 1.0f, 6, 15, 6, 19},   {6, 15, 0, 0, 1.0f, 6, 15, 6, 15},
               {6, 15, 4, 1, 3.0f, 5, 14, 11, 17},  {6, 15, 4, 0, 3.0f, 5, 14, 11, 16}};
  for (const auto& c : cases) {
    keltest::Canvas canvas(30, 30);
    Graphics g(canvas.Dc());
    Pen pen(Color(0, 0, 0), c.pen);
    ASSERT_EQ(g.DrawRectangle(&pen, c.x, c.y, c.width, c.height), Ok);
    int x0, y0, x1, y1;
    canvas.InkBox(kWhite, &x0, &y0, &x1, &y1);
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + " pen " + std::to_string(c.pen);
    EXPECT_EQ(x0, c.x0) << name;
    EXPECT_EQ(y0, c.y0) << name;
    EXPECT_EQ(x1, c.x1) << name;
    EXPECT_EQ(y1, c.y1) << name;
    if (c.width == 0 || c.height == 0) {
      // With no inside the box is solid, so every pixel in it is ink. For example, 4 x 0 with the
      // 3-pixel pen gives 7 x 3 = 21 pixels, and 0 x 0 with the thin pen gives one.
      EXPECT_EQ(canvas.CountNot(kWhite), (x1 - x0 + 1) * (y1 - y0 + 1)) << name;
    }
  }
}

// Along a horizontal line of a thick dashed pen, runs of ink and gaps follow the style's cells
// times the width: dash 3 gap 1, dot 1 gap 1, dash-dot 3 1 1 1, dash-dot-dot 3 1 1 1 1 1.
TEST_F(Shapes, DashStylesRepeatTheirCellsScaledByTheWidth) {
  const struct {
    DashStyle style;
    std::vector<int> runs;  // ink, gap, ink, gap... in widths
  } cases[] = {{DashStyleDash, {3, 1, 3, 1}},
               {DashStyleDot, {1, 1, 1, 1}},
               {DashStyleDashDot, {3, 1, 1, 1, 3}},
               {DashStyleDashDotDot, {3, 1, 1, 1, 1, 1, 3}}};
  const int width = 4;
  for (const auto& c : cases) {
    keltest::Canvas canvas(120, 20);
    Graphics g(canvas.Dc());
    Pen pen(Color(0, 0, 0), float(width));
    pen.SetDashStyle(c.style);
    g.DrawLine(&pen, 0, 10, 110, 10);
    std::vector<int> runs;
    // Counting starts at x = 0 expecting ink, so a row that begins with a gap records a first run
    // of length 0.
    bool ink = true;
    int length = 0;
    for (int x = 0; x < 110; ++x) {
      const bool here = canvas.At(x, 10) == 0;
      if (here == ink) {
        ++length;
      } else {
        runs.push_back(length);
        ink = here;
        length = 1;
      }
    }
    // The run still open at x = 109 is never pushed. Only completed runs are compared, and only as
    // many as the style lists; with width 4 a dash is 12 pixels and a gap 4.
    ASSERT_GE(runs.size(), c.runs.size()) << c.style;
    for (std::size_t i = 0; i < c.runs.size(); ++i) EXPECT_EQ(runs[i], c.runs[i] * width) << c.style << " run " << i;
  }
}

TEST_F(Shapes, HatchFillsMatchTheirCellsAnchoredAtTheOrigin) {
  const HatchStyle styles[] = {HatchStyleHorizontal, HatchStyleForwardDiagonal, HatchStyleDiagonalCross,
                               HatchStyle50Percent, HatchStyleLargeConfetti, HatchStyleSolidDiamond};
  for (HatchStyle style : styles) {
    keltest::Canvas canvas(40, 30, 0x808080);
    Graphics g(canvas.Dc());
    HatchBrush brush(style, Color(255, 0, 0), Color(0, 0, 255));
    ASSERT_EQ(g.FillRectangle(&brush, 3, 5, 21, 17), Ok);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inside = x >= 3 && x < 24 && y >= 5 && y < 22;
        // The pattern is looked up by canvas coordinates, not by offsets from the rectangle's
        // corner, which anchors the cells at the target's origin.
        const std::uint32_t want = !inside ? 0x808080u : kelplat::HatchIsFore(style, x, y) ? 0xFF0000u : 0x0000FFu;
        ASSERT_EQ(canvas.At(x, y), want) << "style " << style << " at " << x << "," << y;
      }
  }
}

TEST_F(Shapes, HatchColoursKeepTheirAlpha) {
  keltest::Canvas canvas(16, 8, 0x000000);
  Graphics g(canvas.Dc());
  HatchBrush brush(HatchStyleVertical, Color(255, 255, 255, 255), Color(0, 255, 255, 255));
  g.FillRectangle(&brush, 0, 0, 16, 8);
  EXPECT_EQ(canvas.At(0, 3), 0xFFFFFFu);  // opaque foreground
  EXPECT_EQ(canvas.At(1, 3), 0x000000u);  // transparent background leaves the target
  SolidBrush black(Color(0, 0, 0));
  g.FillRectangle(&black, 0, 0, 16, 8);
  // This is half-opaque white over the black fill with a fully transparent background.
  HatchBrush half(HatchStyleVertical, Color(128, 255, 255, 255), Color(0, 0, 0, 0));
  g.FillRectangle(&half, 0, 0, 16, 8);
  // Alpha 128 over 0 gives about 128, within 1 for rounding. Only the low byte is checked, and
  // column 8 is expected to be foreground and column 9 background.
  EXPECT_NEAR(int(canvas.At(8, 0) & 0xFF), 128, 1);
  EXPECT_EQ(canvas.At(9, 0), 0u);
}

TEST_F(Shapes, ClippedAndDegenerateCallsStayInTheBuffer) {
  keltest::Canvas canvas(10, 10);
  Graphics g(canvas.Dc());
  Pen pen(Color(0, 0, 0), 3.0f);
  SolidBrush brush(Color(0, 0, 0));
  // The rectangle spans -5 to 2 on both axes; clipped to the canvas it leaves 3 x 3 = 9 pixels.
  EXPECT_EQ(g.FillRectangle(&brush, -5, -5, 8, 8), Ok);
  EXPECT_EQ(canvas.CountNot(kWhite), 9);
  // Each of these must still return Ok: a rectangle whose far edge is past the int range, a line
  // far beyond both sides, an outline wholly outside, and a negative width.
  EXPECT_EQ(g.FillRectangle(&brush, 2000000000, 2000000000, 2000000000, 5), Ok);
  EXPECT_EQ(g.DrawLine(&pen, -100000, 5, 100000, 5), Ok);
  EXPECT_EQ(g.DrawRectangle(&pen, 50, 50, 10, 10), Ok);
  EXPECT_EQ(g.FillRectangle(&brush, 0, 0, -3, 4), Ok);
  EXPECT_EQ(g.DrawLine(nullptr, 0, 0, 1, 1), InvalidParameter);
  // The failure is kept as the last status; reading it clears it, so the next read gives Ok.
  EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(g.GetLastStatus(), Ok);
}

}  // namespace
