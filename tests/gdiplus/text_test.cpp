// Text: fonts by family name, and where the ink of a string lands.
#include <gtest/gtest.h>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"

using namespace Gdiplus;

namespace {

// Background colour: InkBox and CountNot take every pixel that differs from it as ink.
constexpr std::uint32_t kWhite = 0xFFFFFF;

using Text = keltest::GdiplusTest;

TEST_F(Text, WindowsFamiliesResolveAndUnknownOnesDoNot) {
  // The names include a lower-case one, so the test expects family lookup to ignore case; each
  // name must give an available bold 12-point font.
  for (const wchar_t* name : {L"Arial", L"Times New Roman", L"Courier New", L"DejaVu Sans", L"liberation sans"}) {
    FontFamily family(name);
    EXPECT_EQ(family.GetLastStatus(), Ok) << name;
    EXPECT_TRUE(family.IsAvailable());
    Font font(&family, 12.0f, FontStyleBold);
    EXPECT_TRUE(font.IsAvailable());
    EXPECT_FLOAT_EQ(font.GetSize(), 12.0f);
    EXPECT_EQ(font.GetUnit(), UnitPoint);
  }
  FontFamily unknown(L"No Such Family 4711");
  EXPECT_EQ(unknown.GetLastStatus(), FontFamilyNotFound);
  // A font built on a family that did not resolve inherits its FontFamilyNotFound status and is
  // unavailable.
  Font font(&unknown, 12.0f);
  EXPECT_FALSE(font.IsAvailable());
  EXPECT_EQ(font.GetLastStatus(), FontFamilyNotFound);

  keltest::Canvas canvas(100, 40);
  Graphics g(canvas.Dc());
  SolidBrush black(Color(0, 0, 0));
  // Drawing with the unavailable font fails with InvalidParameter, and the next check shows no
  // pixel was touched.
  EXPECT_EQ(g.DrawString(L"Hello", -1, &font, PointF(5, 5), &black), InvalidParameter);
  EXPECT_EQ(canvas.CountNot(kWhite), 0);
}

TEST_F(Text, AtAPointInkStartsNearThePointOnOneLine) {
  FontFamily family(L"Arial");
  Font font(&family, 12.0f);  // 16 px em at 96 dpi
  keltest::Canvas canvas(300, 60);
  Graphics g(canvas.Dc());
  SolidBrush brush(Color(0, 0, 0));
  ASSERT_EQ(g.DrawString(L"Hello, world and more words", -1, &font, PointF(10, 20), &brush), Ok);
  int x0, y0, x1, y1;
  canvas.InkBox(kWhite, &x0, &y0, &x1, &y1);
  EXPECT_GE(x0, 10);
  // Ink may start a little right of the point, within 3 px.
  EXPECT_LE(x0, 13);
  EXPECT_GE(y0, 20);
  // With a 16 px em, one line's ink stays within 20 px in height; a second line would exceed it.
  EXPECT_LE(y1 - y0, 20);  // one line
  EXPECT_GT(x1 - x0, 150);
  // Antialiased: some ink pixels are neither the brush nor the background.
  int grey = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) grey += canvas.At(x, y) != kWhite && canvas.At(x, y) != 0;
  EXPECT_GT(grey, 0);
}

void DrawIn(keltest::Canvas& canvas, const wchar_t* text, const RectF& rect, StringAlignment align) {
  FontFamily family(L"Arial");
  Font font(&family, 12.0f);
  Graphics g(canvas.Dc());
  SolidBrush brush(Color(0, 0, 0));
  // Flags 0 leave GDI+ wrapping and clipping on; only horizontal alignment is set, so lines start
  // at the top of the rectangle.
  StringFormat format(0, LANG_NEUTRAL);
  format.SetAlignment(align);
  ASSERT_EQ(g.DrawString(text, -1, &font, rect, &format, &brush), Ok);
}

TEST_F(Text, CentredInARectangleFromItsTop) {
  keltest::Canvas canvas(300, 100);
  DrawIn(canvas, L"Centre", RectF(20, 30, 200, 50), StringAlignmentCenter);
  int x0, y0, x1, y1;
  canvas.InkBox(kWhite, &x0, &y0, &x1, &y1);
  // The rectangle spans x 20 to 220, so centred ink has its middle near 20 + 200 / 2 = 120.
  EXPECT_NEAR((x0 + x1) / 2.0, 120.0, 2.0);
  EXPECT_GE(y0, 30);
  EXPECT_LE(y0, 36);

  keltest::Canvas far(300, 100);
  DrawIn(far, L"Right", RectF(20, 30, 200, 50), StringAlignmentFar);
  far.InkBox(kWhite, &x0, &y0, &x1, &y1);
  // Far alignment ends the ink at or within 6 px before the right edge, 20 + 200 = 220.
  EXPECT_LE(x1, 220);
  EXPECT_GE(x1, 214);
}

TEST_F(Text, LongTextWrapsAtTheWidthAndIsClippedToTheRectangle) {
  const wchar_t* text = L"one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
  keltest::Canvas canvas(300, 300);
  // A 120 px width puts the right edge at 130, so the long text must wrap.
  DrawIn(canvas, text, RectF(10, 10, 120, 300), StringAlignmentNear);
  int x0, y0, x1, y1;
  canvas.InkBox(kWhite, &x0, &y0, &x1, &y1);
  EXPECT_GE(x0, 10);
  EXPECT_LT(x1, 130);
  EXPECT_GT(y1 - y0, 50);  // several lines

  keltest::Canvas clipped(300, 300);
  DrawIn(clipped, text, RectF(10, 10, 120, 30), StringAlignmentNear);
  clipped.InkBox(kWhite, &x0, &y0, &x1, &y1);
  EXPECT_GE(y0, 10);
  // The rectangle's bottom is 10 + 30 = 40; lines below it are clipped away.
  EXPECT_LT(y1, 40);
  EXPECT_LT(x1, 130);
}

}  // namespace
