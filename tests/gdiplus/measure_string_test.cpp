// MeasureString against DrawString on a table of texts, fonts, widths and formats: every pixel
// the text draws lies inside the measured box; drawing into the box cuts nothing (the same
// pixels as without clipping, the same lines); near-aligned text drawn into its box lands on
// the very pixels it had in the rectangle it was measured in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"

using namespace Gdiplus;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kCanvasWidth = 520;
constexpr int kCanvasHeight = 360;

struct Case {
  const WCHAR* text;
  const WCHAR* family;
  REAL size;  // pixels
  INT style;
  REAL width;  // 0: from a point
  StringAlignment align;
  StringAlignment lineAlign;
  INT flags;
};

const Case kCases[] = {
    {L"Score: 12345", L"Arial", 16, FontStyleRegular, 0, StringAlignmentNear, StringAlignmentNear, 0},
    {L"Score: 12345", L"Arial", 16, FontStyleRegular, 400, StringAlignmentNear, StringAlignmentNear, 0},
    {L"The quick brown fox jumps over the lazy dog", L"Arial", 16, FontStyleRegular, 120, StringAlignmentNear,
     StringAlignmentNear, 0},
    {L"The quick brown fox jumps over the lazy dog", L"Times New Roman", 21, FontStyleItalic, 150,
     StringAlignmentCenter, StringAlignmentNear, 0},
    {L"The quick brown fox jumps over the lazy dog", L"DejaVu Sans", 13, FontStyleBold, 97, StringAlignmentFar,
     StringAlignmentCenter, 0},
    {L"Wrapped words   with   spaces    ", L"Arial", 18, FontStyleRegular, 110, StringAlignmentNear,
     StringAlignmentNear, StringFormatFlagsMeasureTrailingSpaces},
    {L"Pygmy gypsy jiggly glyphs: gjpqy", L"DejaVu Serif", 30, FontStyleRegular, 260, StringAlignmentCenter,
     StringAlignmentFar, 0},
    {L"Line one\nLine two is longer\n\nfour", L"Courier New", 15, FontStyleUnderline, 0, StringAlignmentNear,
     StringAlignmentNear, 0},
    {L"Line one\nLine two is longer\n\nfour", L"Arial", 15, FontStyleRegular, 0, StringAlignmentCenter,
     StringAlignmentNear, 0},
    {L"Supercalifragilisticexpialidocious", L"Arial", 24, FontStyleBold, 90, StringAlignmentNear, StringAlignmentNear,
     0},
    {L"No wrap even when narrow", L"Arial", 14, FontStyleRegular, 40, StringAlignmentNear, StringAlignmentNear,
     StringFormatFlagsNoWrap},
    {L"\x05E9\x05DC\x05D5\x05DD world, right to left", L"DejaVu Sans", 16, FontStyleRegular, 140, StringAlignmentNear,
     StringAlignmentNear, StringFormatFlagsDirectionRightToLeft},
    {L"Gr\x00FC\x00DF" L"e \x00C4\x00D6\x00DC caf\x00E9 na\x00EFve", L"Liberation Serif", 19, FontStyleRegular, 0,
     StringAlignmentFar, StringAlignmentNear, 0},
    {L"Wide: WWWWWWWWWW MMMMMMMMM", L"Liberation Mono", 11, FontStyleItalic | FontStyleBold, 200,
     StringAlignmentFar, StringAlignmentNear, 0},
};

std::string Describe(const Case& c) {
  std::string text;
  for (const WCHAR* p = c.text; *p != 0 && text.size() < 24; ++p) text += *p < 128 ? char(*p) : '?';
  return "'" + text + "' width " + std::to_string(int(c.width)) + " align " + std::to_string(int(c.align)) + "/" +
         std::to_string(int(c.lineAlign)) + " flags " + std::to_string(c.flags);
}

class MeasureString : public keltest::GdiplusTest {
 protected:
  struct Drawn {
    std::unique_ptr<keltest::Canvas> canvas;
    RectF box;
    INT fitted = 0;
    INT lines = 0;
  };

  // Draws the case's text into `rect` (from its corner when it has no width) with `flags`, and
  // measures it the same way.
  Drawn DrawAndMeasure(const Case& c, const RectF& rect, INT flags) {
    Drawn d;
    d.canvas = std::make_unique<keltest::Canvas>(kCanvasWidth, kCanvasHeight, kWhite);
    FontFamily family(c.family);
    Font font(&family, c.size, c.style, UnitPixel);
    StringFormat format(flags);
    format.SetAlignment(c.align);
    format.SetLineAlignment(c.lineAlign);
    SolidBrush brush(Color(255, 0, 0, 0));
    Graphics graphics(d.canvas->Dc());
    EXPECT_EQ(graphics.DrawString(c.text, -1, &font, rect, &format, &brush), Ok);
    EXPECT_EQ(graphics.MeasureString(c.text, -1, &font, rect, &format, &d.box, &d.fitted, &d.lines), Ok);
    return d;
  }

  // Every drawn pixel inside the box's pixels (those it covers at least in part).
  static void ExpectInkInside(const Drawn& d, const std::string& what) {
    int x0, y0, x1, y1;
    d.canvas->InkBox(kWhite, &x0, &y0, &x1, &y1);
    ASSERT_LT(x0, x1) << what << ": nothing drawn";
    EXPECT_GE(x0, std::floor(d.box.X)) << what;
    EXPECT_GE(y0, std::floor(d.box.Y)) << what;
    EXPECT_LE(x1, std::ceil(d.box.X + d.box.Width)) << what;
    EXPECT_LE(y1, std::ceil(d.box.Y + d.box.Height)) << what;
  }

  static bool SamePixels(const keltest::Canvas& a, const keltest::Canvas& b) {
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        if (a.At(x, y) != b.At(x, y)) return false;
      }
    }
    return true;
  }
};

TEST_F(MeasureString, AgreesWithDrawString) {
  for (const Case& c : kCases) {
    const std::string what = Describe(c);
    // A height of 0: wrapped at the width, never clipped, as tall as the text.
    const RectF measured(31.25f, 17, c.width, 0);
    const Drawn original = DrawAndMeasure(c, measured, c.flags);
    ExpectInkInside(original, what + ", as measured");
    EXPECT_EQ(original.fitted, static_cast<INT>(std::wcslen(c.text))) << what;
    EXPECT_GE(original.lines, 1) << what;

    const Drawn clipped = DrawAndMeasure(c, original.box, c.flags);
    const Drawn unclipped = DrawAndMeasure(c, original.box, c.flags | StringFormatFlagsNoClip);
    ExpectInkInside(clipped, what + ", in its box");
    EXPECT_TRUE(SamePixels(*clipped.canvas, *unclipped.canvas)) << what << ": the box cuts the text";
    EXPECT_EQ(clipped.lines, original.lines) << what;
    EXPECT_EQ(clipped.fitted, original.fitted) << what;
    if (c.width > 0 && c.align == StringAlignmentNear && c.lineAlign == StringAlignmentNear &&
        (c.flags & StringFormatFlagsDirectionRightToLeft) == 0) {
      EXPECT_TRUE(SamePixels(*clipped.canvas, *original.canvas)) << what << ": moved in its box";
    }
  }
}

TEST_F(MeasureString, ARectangleWithAHeightShowsTheLinesThatMeetIt) {
  FontFamily family(L"Arial");
  Font font(&family, 16, FontStyleRegular, UnitPixel);
  keltest::Canvas canvas(8, 8);
  Graphics graphics(canvas.Dc());
  const WCHAR* text = L"one two three four five six";
  RectF all, cut;
  INT allFitted = 0, allLines = 0, cutFitted = 0, cutLines = 0;
  ASSERT_EQ(graphics.MeasureString(text, -1, &font, RectF(0, 0, 60, 0), nullptr, &all, &allFitted, &allLines), Ok);
  ASSERT_GE(allLines, 3);
  const REAL pitch = all.Height / allLines;
  // One and a half lines high: the second line is shown in part, the box ends at the rectangle.
  ASSERT_EQ(graphics.MeasureString(text, -1, &font, RectF(0, 0, 60, pitch * 1.5f), nullptr, &cut, &cutFitted,
                                   &cutLines),
            Ok);
  EXPECT_EQ(cutLines, 2);
  EXPECT_LT(cutFitted, allFitted);
  EXPECT_GT(cutFitted, 0);
  EXPECT_FLOAT_EQ(cut.Height, pitch * 1.5f);
  EXPECT_LE(cut.Width, all.Width);

  SizeF size;
  INT sizeLines = 0;
  ASSERT_EQ(graphics.MeasureString(text, -1, &font, SizeF(60, 0), nullptr, &size, nullptr, &sizeLines), Ok);
  EXPECT_FLOAT_EQ(size.Width, all.Width);
  EXPECT_FLOAT_EQ(size.Height, all.Height);
  EXPECT_EQ(sizeLines, allLines);
}

TEST_F(MeasureString, EmptyTextAndBadArguments) {
  FontFamily family(L"Arial");
  Font font(&family, 16, FontStyleRegular, UnitPixel);
  keltest::Canvas canvas(8, 8);
  Graphics graphics(canvas.Dc());
  RectF box(1, 2, 3, 4);
  INT fitted = -1, lines = -1;
  EXPECT_EQ(graphics.MeasureString(L"", 0, &font, RectF(5, 6, 100, 0), nullptr, &box, &fitted, &lines), Ok);
  EXPECT_EQ(box.X, 5);
  EXPECT_EQ(box.Y, 6);
  EXPECT_EQ(box.Width, 0);
  EXPECT_EQ(box.Height, 0);
  EXPECT_EQ(fitted, 0);
  EXPECT_EQ(lines, 0);
  // Only the first `length` units count.
  RectF two, whole;
  EXPECT_EQ(graphics.MeasureString(L"WWWW", 2, &font, PointF(0, 0), &two), Ok);
  EXPECT_EQ(graphics.MeasureString(L"WW", -1, &font, PointF(0, 0), &whole), Ok);
  EXPECT_FLOAT_EQ(two.Width, whole.Width);

  EXPECT_EQ(graphics.MeasureString(nullptr, -1, &font, PointF(0, 0), &box), InvalidParameter);
  EXPECT_EQ(graphics.MeasureString(L"x", -1, nullptr, PointF(0, 0), &box), InvalidParameter);
  EXPECT_EQ(graphics.MeasureString(L"x", -1, &font, PointF(0, 0), nullptr), InvalidParameter);
  EXPECT_EQ(graphics.MeasureString(L"x", -1, &font, RectF(0, 0, NAN, 0), &box), InvalidParameter);
  FontFamily missing(L"No Such Family Anywhere");
  Font none(&missing, 16, FontStyleRegular, UnitPixel);
  EXPECT_EQ(graphics.MeasureString(L"x", -1, &none, PointF(0, 0), &box), InvalidParameter);
}

}  // namespace
