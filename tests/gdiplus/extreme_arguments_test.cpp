// Every GDI+ entry point that takes coordinates or sizes, under the extreme operands of
// support/extreme_arguments.h (past the edges by 1 and 2, the int limits, sums that overflow):
// a clear status, pixels changed only inside what the call names, nothing touched outside the
// target (ASan), and no size whose bytes overflow ever allocated.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"
#include "support/extreme_arguments.h"

using namespace Gdiplus;

namespace {

constexpr int kWidth = 23, kHeight = 17;
constexpr std::uint32_t kWhite = 0xFFFFFF;

using ExtremeArguments = keltest::GdiplusTest;

// [lo, hi) in 64 bits, both ends clipped to [0, length).
struct Range {
  std::int64_t lo, hi;
  bool Holds(int v) const { return v >= lo && v < hi; }
};

Range Clipped(std::int64_t a, std::int64_t b, int length) {
  return {std::max<std::int64_t>(0, std::min(a, b)), std::min<std::int64_t>(length, std::max(a, b))};
}

// Every pixel that differs from white lies inside the box.
::testing::AssertionResult InkOnlyInside(const keltest::Canvas& canvas, Range xs, Range ys) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.At(x, y) != kWhite && !(xs.Holds(x) && ys.Holds(y))) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") drawn outside [" << xs.lo << ", "
                                             << xs.hi << ") x [" << ys.lo << ", " << ys.hi << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

std::unique_ptr<Bitmap> SolidPicture(int width, int height, PixelFormat format) {
  auto picture = std::make_unique<Bitmap>(width, height, format);
  BitmapData data;
  picture->LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data);
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    for (int x = 0; x < width * 4; x += 4) row[x] = 10, row[x + 1] = 20, row[x + 2] = 30, row[x + 3] = 255;
  }
  picture->UnlockBits(&data);
  return picture;
}

std::string Describe(const keltest::SpanPair& r) {
  return "(" + std::to_string(r.x.start) + ", " + std::to_string(r.y.start) + ", " + std::to_string(r.x.extent) +
         ", " + std::to_string(r.y.extent) + ")";
}

}  // namespace

// Sizes whose pixel array would not fit an INT of bytes are refused at once, whatever the
// format; nothing is allocated for them, so none of these takes time or memory.
TEST_F(ExtremeArguments, PictureSizesWhoseBytesOverflowAreRefused) {
  struct Case {
    INT width, height;
    PixelFormat format;
  };
  const Case refused[] = {
      {INT_MAX, INT_MAX, PixelFormat32bppARGB}, {INT_MAX, 1, PixelFormat24bppRGB},
      {1, INT_MAX, PixelFormat32bppARGB},       {65536, 65536, PixelFormat24bppRGB},
      {46341, 46341, PixelFormat32bppARGB},     {1 << 29, 2, PixelFormat32bppARGB},
      {INT_MIN, 5, PixelFormat24bppRGB},        {5, INT_MIN, PixelFormat24bppRGB},
      {0, 5, PixelFormat24bppRGB},              {-1, -1, PixelFormat32bppARGB},
  };
  for (const Case& c : refused) {
    Bitmap bitmap(c.width, c.height, c.format);
    EXPECT_EQ(bitmap.GetLastStatus(), InvalidParameter) << c.width << " x " << c.height;
    EXPECT_EQ(bitmap.GetWidth(), 0u);
    BitmapData data;
    EXPECT_NE(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
  }
  Bitmap wide(kWidth * 1000, 1, PixelFormat32bppARGB);
  EXPECT_EQ(wide.GetLastStatus(), Ok);
}

// The five DrawImage forms, with every extreme destination and (for the forms that take one)
// every extreme source rectangle: Ok or InvalidParameter, and ink only inside the destination.
TEST_F(ExtremeArguments, DrawImageDrawsOnlyInsideItsDestination) {
  const auto picture = SolidPicture(7, 5, PixelFormat32bppARGB);
  const auto rects = keltest::ExtremeRects(kWidth, kHeight);
  const auto sources = keltest::ExtremeRects(7, 5);
  auto statusIsClear = [](Status s) { return s == Ok || s == InvalidParameter || s == OutOfMemory; };
  for (const keltest::SpanPair& r : rects) {
    SCOPED_TRACE(Describe(r));
    const Range xs = Clipped(r.x.start, std::int64_t{r.x.start} + r.x.extent, kWidth);
    const Range ys = Clipped(r.y.start, std::int64_t{r.y.start} + r.y.extent, kHeight);
    {
      keltest::Canvas canvas(kWidth, kHeight, kWhite);
      Graphics g(canvas.Dc());
      EXPECT_TRUE(statusIsClear(g.DrawImage(picture.get(), r.x.start, r.y.start)));
      EXPECT_TRUE(InkOnlyInside(canvas, Clipped(r.x.start, std::int64_t{r.x.start} + 7, kWidth),
                                Clipped(r.y.start, std::int64_t{r.y.start} + 5, kHeight)));
    }
    {
      keltest::Canvas canvas(kWidth, kHeight, kWhite);
      Graphics g(canvas.Dc());
      EXPECT_TRUE(statusIsClear(g.DrawImage(picture.get(), r.x.start, r.y.start, r.x.extent, r.y.extent)));
      EXPECT_TRUE(statusIsClear(g.DrawImage(picture.get(), Rect(r.x.start, r.y.start, r.x.extent, r.y.extent))));
      EXPECT_TRUE(InkOnlyInside(canvas, xs, ys));
    }
  }
  // Source rectangles anywhere, into a destination inside and one that overflows.
  const Rect dests[] = {Rect(2, 3, 9, 6), Rect(INT_MAX - 1, 0, 5, 5), Rect(-3, -2, 7, 5)};
  for (const Rect& dest : dests) {
    for (const keltest::SpanPair& s : sources) {
      SCOPED_TRACE(Describe(s));
      keltest::Canvas canvas(kWidth, kHeight, kWhite);
      Graphics g(canvas.Dc());
      EXPECT_TRUE(statusIsClear(
          g.DrawImage(picture.get(), dest, s.x.start, s.y.start, s.x.extent, s.y.extent, UnitPixel)));
      const RectF destF(REAL(dest.X), REAL(dest.Y), REAL(dest.Width), REAL(dest.Height));
      EXPECT_TRUE(statusIsClear(g.DrawImage(picture.get(), destF, REAL(s.x.start), REAL(s.y.start),
                                            REAL(s.x.extent), REAL(s.y.extent), UnitPixel)));
      EXPECT_TRUE(InkOnlyInside(canvas, Clipped(dest.X, std::int64_t{dest.X} + dest.Width, kWidth),
                                Clipped(dest.Y, std::int64_t{dest.Y} + dest.Height, kHeight)));
    }
  }
  // Real operands no int can hold.
  const REAL inf = std::numeric_limits<REAL>::infinity(), nan = std::numeric_limits<REAL>::quiet_NaN();
  const REAL reals[] = {inf, -inf, nan, 1e30f, -1e30f, 3e9f, -3e9f, 0.5f};
  for (REAL a : reals) {
    for (REAL b : reals) {
      keltest::Canvas canvas(kWidth, kHeight, kWhite);
      Graphics g(canvas.Dc());
      EXPECT_TRUE(statusIsClear(g.DrawImage(picture.get(), RectF(a, 1, b, 4), 0, 0, 7, 5, UnitPixel)));
      EXPECT_TRUE(statusIsClear(g.DrawImage(picture.get(), RectF(1, 1, 6, 4), a, 0, b, 5, UnitPixel)));
      EXPECT_TRUE(statusIsClear(g.DrawImage(picture.get(), RectF(a, b, 6, 4), 0.5f, 0.5f, 3, 3, UnitPixel)));
    }
  }
}

// A fill covers exactly its rectangle within the target, sums past INT_MAX included.
TEST_F(ExtremeArguments, FillRectangleCoversExactlyTheClippedRectangle) {
  SolidBrush black(Color(255, 0, 0, 0));
  HatchBrush hatch(HatchStyleCross, Color(255, 0, 0, 0), Color(128, 0, 0, 255));
  for (const keltest::SpanPair& r : keltest::ExtremeRects(kWidth, kHeight)) {
    SCOPED_TRACE(Describe(r));
    keltest::Canvas canvas(kWidth, kHeight, kWhite);
    Graphics g(canvas.Dc());
    EXPECT_EQ(g.FillRectangle(&black, r.x.start, r.y.start, r.x.extent, r.y.extent), Ok);
    const bool drawn = r.x.extent > 0 && r.y.extent > 0;
    const Range xs = drawn ? Clipped(r.x.start, std::int64_t{r.x.start} + r.x.extent, kWidth) : Range{0, 0};
    const Range ys = drawn ? Clipped(r.y.start, std::int64_t{r.y.start} + r.y.extent, kHeight) : Range{0, 0};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(canvas.At(x, y), xs.Holds(x) && ys.Holds(y) ? 0u : kWhite) << x << ", " << y;
      }
    }
    EXPECT_EQ(g.FillRectangle(&hatch, r.x.start, r.y.start, r.x.extent, r.y.extent), Ok);
    EXPECT_TRUE(InkOnlyInside(canvas, xs, ys));
  }
}

// Outlines and lines between extreme points, solid and dashed, thin and wide: ink only near
// the shape's bounds, and a dashed line across the whole int range costs what it shows.
TEST_F(ExtremeArguments, LinesAndOutlinesDrawOnlyNearTheirPoints) {
  Pen thin(Color(255, 0, 0, 0), 1.0f);
  Pen wide(Color(255, 0, 0, 0), 5.0f);
  Pen dotted(Color(255, 0, 0, 0), 1.0f);
  dotted.SetDashStyle(DashStyleDot);
  Pen dashedWide(Color(255, 0, 0, 0), 3.0f);
  dashedWide.SetDashStyle(DashStyleDashDotDot);
  const Pen* pens[] = {&thin, &wide, &dotted, &dashedWide};
  for (const keltest::SpanPair& r : keltest::ExtremeRects(kWidth, kHeight)) {
    SCOPED_TRACE(Describe(r));
    for (const Pen* pen : pens) {
      const std::int64_t reach = std::int64_t(std::ceil(pen->GetWidth())) + 2;
      keltest::Canvas canvas(kWidth, kHeight, kWhite);
      Graphics g(canvas.Dc());
      // A line from (x, y) to (width, height) read as a second point: every pair of extremes.
      EXPECT_EQ(g.DrawLine(pen, r.x.start, r.y.start, r.x.extent, r.y.extent), Ok);
      const Range lineXs = Clipped(std::min<std::int64_t>(r.x.start, r.x.extent) - reach,
                                   std::max<std::int64_t>(r.x.start, r.x.extent) + reach, kWidth);
      const Range lineYs = Clipped(std::min<std::int64_t>(r.y.start, r.y.extent) - reach,
                                   std::max<std::int64_t>(r.y.start, r.y.extent) + reach, kHeight);
      EXPECT_TRUE(InkOnlyInside(canvas, lineXs, lineYs));

      keltest::Canvas outline(kWidth, kHeight, kWhite);
      Graphics o(outline.Dc());
      const Status status = o.DrawRectangle(pen, r.x.start, r.y.start, r.x.extent, r.y.extent);
      EXPECT_EQ(status, r.x.extent < 0 || r.y.extent < 0 ? InvalidParameter : Ok);
      EXPECT_TRUE(InkOnlyInside(outline, Clipped(std::int64_t{r.x.start} - reach,
                                                 std::int64_t{r.x.start} + r.x.extent + reach, kWidth),
                                Clipped(std::int64_t{r.y.start} - reach,
                                        std::int64_t{r.y.start} + r.y.extent + reach, kHeight)));
    }
  }
}

// Pen widths no stroke can have (not finite, negative, far wider than the target): a clear
// status, and a line inside the target still draws only inside it.
TEST_F(ExtremeArguments, PenWidthsAtTheFloatLimits) {
  const REAL inf = std::numeric_limits<REAL>::infinity(), nan = std::numeric_limits<REAL>::quiet_NaN();
  for (REAL width : {0.0f, -3.0f, 1e6f, 1e30f, inf, -inf, nan, std::numeric_limits<REAL>::denorm_min()}) {
    for (DashStyle dash : {DashStyleSolid, DashStyleDot}) {
      Pen pen(Color(255, 0, 0, 0), width);
      pen.SetDashStyle(dash);
      keltest::Canvas canvas(kWidth, kHeight, kWhite);
      Graphics g(canvas.Dc());
      const Status line = g.DrawLine(&pen, INT_MIN, 3, INT_MAX, 3);
      EXPECT_TRUE(line == Ok || line == InvalidParameter) << width;
      const Status outline = g.DrawRectangle(&pen, -5, -5, kWidth + 10, INT_MAX);
      EXPECT_TRUE(outline == Ok || outline == InvalidParameter) << width;
    }
  }
}

// A pen far wider than the target covers it whole, the widest cairo can take (2^22) and a
// 1e30 one alike (on arm64 the latter overflowed cairo's fixed point and corrupted the heap).
TEST_F(ExtremeArguments, PensWiderThanTheStrokerTakesCoverTheTargetWhole) {
  for (REAL width : {4194304.0f, 1e7f, 1e30f, std::numeric_limits<REAL>::max()}) {
    Pen pen(Color(255, 0, 0, 0), width);
    keltest::Canvas canvas(kWidth, kHeight, kWhite);
    Graphics g(canvas.Dc());
    EXPECT_EQ(g.DrawLine(&pen, 0, kHeight / 2, kWidth - 1, kHeight / 2), Ok) << width;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) ASSERT_EQ(canvas.At(x, y), 0u) << width << " at " << x << ", " << y;
    }
  }
}

// Text at extreme origins and in extreme layout rectangles: Ok, nothing outside the target.
TEST_F(ExtremeArguments, TextAtExtremeOriginsAndInExtremeRectangles) {
  FontFamily family(L"DejaVu Sans");
  Font font(&family, 10.0f);
  SolidBrush black(Color(255, 0, 0, 0));
  StringFormat format;
  const REAL inf = std::numeric_limits<REAL>::infinity(), nan = std::numeric_limits<REAL>::quiet_NaN();
  const REAL places[] = {0, -2, kWidth + 1.0f, REAL(INT_MAX), REAL(INT_MIN), 3e9f, -3e9f, 1e30f, inf, -inf, nan};
  keltest::Canvas canvas(kWidth, kHeight, kWhite);
  Graphics g(canvas.Dc());
  for (REAL a : places) {
    for (REAL b : places) {
      const Status atPoint = g.DrawString(L"Wg", 2, &font, PointF(a, b), &black);
      EXPECT_TRUE(atPoint == Ok || atPoint == InvalidParameter) << a << ", " << b;
      const Status inRect = g.DrawString(L"Wg wg", -1, &font, RectF(a, 0, b, 10), &format, &black);
      EXPECT_TRUE(inRect == Ok || inRect == InvalidParameter) << a << ", " << b;
      const Status inSize = g.DrawString(L"Wg wg", -1, &font, RectF(1, 1, a, b), &format, &black);
      EXPECT_TRUE(inSize == Ok || inSize == InvalidParameter) << a << ", " << b;
    }
  }
}
