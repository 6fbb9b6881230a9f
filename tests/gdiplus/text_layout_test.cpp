// Where text goes: line breaks, line pitch, the near-edge inset, paragraph direction,
// trailing spaces and what is never added to the text. Checked on the laid-out lines, and on
// pixels where the rule shows in the ink.
#include <gtest/gtest.h>

#include <string>

#include <kelimage/platform/gdiplus.h>

#include "../../src/platform/linux/gdiplus/text_layout_p.h"
#include "../../src/platform/linux/gdiplus/wide_text_p.h"
#include "canvas.h"

using namespace Gdiplus;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr double kEm = 16.0;  // 12 pt at 96 dpi

class TextLayout : public keltest::GdiplusTest {
 protected:
  kelplat::TextStyle Arial() {
    FontFamily family(L"Arial");
    WCHAR name[LF_FACESIZE];
    family.GetFamilyName(name);
    kelplat::TextStyle style;
    style.family = kelplat::WideToUtf8(name);
    style.pixelSize = kEm;
    return style;
  }
  static kelplat::TextLayoutBox InRect(RectF rect, StringAlignment align = StringAlignmentNear, int flags = 0) {
    kelplat::TextLayoutBox box;
    box.hasRect = true;
    box.rect = rect;
    box.align = align;
    box.flags = flags;
    return box;
  }
};

int GlyphsOf(const kelplat::PlacedLine& line) {
  int glyphs = 0;
  for (GSList* run = line.line->runs; run != nullptr; run = run->next)
    glyphs += static_cast<PangoGlyphItem*>(run->data)->glyphs->num_glyphs;
  return glyphs;
}

std::string LongWord(int length) {
  std::string word(std::size_t(length), 'a');
  for (int i = 0; i < length; ++i) word[std::size_t(i)] = char('a' + (i * 7) % 26);
  return word;
}

TEST_F(TextLayout, LinesFollowAtTheFontsFractionalPitch) {
  kelplat::TextLayout layout("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11", Arial(), InRect(RectF(0, 0, 200, 400)));
  EXPECT_NEAR(layout.LinePitch(), 18.4, 0.05);  // Arial: (ascent + descent + gap) / em = 1.15
  const auto& lines = layout.Lines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_NEAR(lines[10].baseline - lines[0].baseline, 10 * layout.LinePitch(), 1e-6);
  EXPECT_NEAR(lines[0].baseline, 14.5, 0.5);  // the first line's top at the rectangle's top
}

TEST_F(TextLayout, RectangleTextIsInsetASixthOfAnEmAtTheNearAndFarEdges) {
  const RectF rect(10, 5, 200, 100);
  kelplat::TextLayout nearText("Hello", Arial(), InRect(rect, StringAlignmentNear));
  EXPECT_NEAR(nearText.Lines()[0].x, 10 + kEm / 6, 1e-3);
  kelplat::TextLayout farText("Hello", Arial(), InRect(rect, StringAlignmentFar));
  const kelplat::PlacedLine& line = farText.Lines()[0];
  EXPECT_NEAR(line.x + line.alignedWidth, 210 - kEm / 6, 1e-3);
  // Text at a point starts at the point.
  kelplat::TextLayoutBox point;
  point.rect = RectF(10, 5, 0, 0);
  kelplat::TextLayout pointText("Hello", Arial(), point);
  EXPECT_NEAR(pointText.Lines()[0].x, 10, 1e-3);
}

// A word wider than the rectangle breaks between characters: every line is full, the lines
// together hold the text exactly once, and no glyph is added (no hyphen at the breaks).
TEST_F(TextLayout, ALongWordBreaksBetweenCharactersWithNothingAdded) {
  for (const std::string& text :
       {LongWord(3000), "Short words, then " + LongWord(600) + " and more.", std::string("Supercalifragilistic")}) {
    const RectF rect(0, 0, 120, 100000);
    kelplat::TextLayout layout(text, Arial(), InRect(rect));
    const double available = 120 - kEm / 3;
    int next = 0, glyphs = 0;
    for (const kelplat::PlacedLine& line : layout.Lines()) {
      EXPECT_EQ(line.start, next);
      EXPECT_LE(line.alignedWidth, available + 1e-3);
      next = line.start + line.length;
      glyphs += GlyphsOf(line);
    }
    EXPECT_EQ(next, int(text.size()));
    EXPECT_EQ(glyphs, int(text.size())) << text.substr(0, 20);
    const auto& lines = layout.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_GT(lines[lines.size() - 2].alignedWidth, available - kEm);  // full up to one character
  }
}

TEST_F(TextLayout, ParagraphsRunLeftToRightUnlessTheFormatSaysOtherwise) {
  const std::string mixed = "abc \u05D0\u05D1\u05D2 def";
  for (int flags : {0, int(StringFormatFlagsDirectionRightToLeft)}) {
    kelplat::TextLayout layout(mixed, Arial(), InRect(RectF(0, 0, 300, 50), StringAlignmentNear, flags));
    PangoRectangle first, last;
    pango_layout_line_index_to_x(layout.Lines()[0].line, 0, FALSE, &first.x);
    pango_layout_line_index_to_x(layout.Lines()[0].line, int(mixed.find("def")), FALSE, &last.x);
    if (flags == 0) {
      EXPECT_LT(first.x, last.x) << "left to right: abc before def";
    } else {
      EXPECT_GT(first.x, last.x) << "right to left: abc after def";
    }
  }
}

struct InkColumns {
  int left, right;
};

InkColumns DrawInRect(const wchar_t* text, StringAlignment align, int flags, const RectF& rect) {
  keltest::Canvas canvas(320, 60);
  Graphics g(canvas.Dc());
  FontFamily family(L"Arial");
  Font font(&family, 12.0f);
  SolidBrush ink(Color(0, 0, 0));
  StringFormat format(flags, LANG_NEUTRAL);
  format.SetAlignment(align);
  EXPECT_EQ(g.DrawString(text, -1, &font, rect, &format, &ink), Ok);
  int x0, y0, x1, y1;
  canvas.InkBox(kWhite, &x0, &y0, &x1, &y1);
  return {x0, x1};
}

// Hebrew, Latin and mixed lines land where their alignment says, the same way for every
// script; the right-to-left flag turns Near into the right edge.
TEST_F(TextLayout, AlignmentDoesNotDependOnTheScript) {
  const RectF rect(10, 5, 300, 40);
  const double inset = kEm / 6;
  for (const wchar_t* text : {L"Hello there", L"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",
                              L"abc \u05D0\u05D1\u05D2 def"}) {
    for (int flags : {0, int(StringFormatFlagsDirectionRightToLeft)}) {
      for (StringAlignment align : {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar}) {
        const InkColumns ink = DrawInRect(text, align, flags, rect);
        const bool rtl = flags != 0;
        const StringAlignment side =
            !rtl || align == StringAlignmentCenter ? align
            : align == StringAlignmentNear         ? StringAlignmentFar
                                                   : StringAlignmentNear;
        const std::string name = kelplat::WideToUtf8(text) + (rtl ? " rtl" : " ltr") + " align " + std::to_string(align);
        if (side == StringAlignmentNear) {
          EXPECT_NEAR(ink.left, 10 + inset, 3) << name;
        } else if (side == StringAlignmentFar) {
          EXPECT_NEAR(ink.right, 310 - inset, 3) << name;
        } else {
          EXPECT_NEAR((ink.left + ink.right) / 2.0, 160, 3) << name;
        }
      }
    }
  }
}

TEST_F(TextLayout, TrailingSpacesStayOutOfTheAlignmentUnlessMeasured) {
  const RectF rect(10, 5, 300, 40);
  for (StringAlignment align : {StringAlignmentCenter, StringAlignmentFar}) {
    const InkColumns plain = DrawInRect(L"abc", align, 0, rect);
    const InkColumns spaced = DrawInRect(L"abc   ", align, 0, rect);
    EXPECT_EQ(spaced.left, plain.left) << align;
    EXPECT_EQ(spaced.right, plain.right) << align;
    const InkColumns measured = DrawInRect(L"abc   ", align, StringFormatFlagsMeasureTrailingSpaces, rect);
    EXPECT_LT(measured.right, plain.right - 5) << align;
  }
  // Near is not moved by them either way.
  EXPECT_EQ(DrawInRect(L"abc   ", StringAlignmentNear, 0, rect).left, DrawInRect(L"abc", StringAlignmentNear, 0, rect).left);
}

// A font beyond what the rasteriser takes is refused with a status, silently; a negative size
// never makes a font. Under LeakSanitizer this also proves that nothing leaks on the way.
TEST_F(TextLayout, HugeAndNegativeFontsFailQuietly) {
  keltest::Canvas canvas(100, 100);
  Graphics g(canvas.Dc());
  FontFamily family(L"Arial");
  SolidBrush ink(Color(0, 0, 0));
  StringFormat format(0, LANG_NEUTRAL);
  testing::internal::CaptureStderr();
  Font huge(&family, 100000.0f);
  EXPECT_EQ(g.DrawString(L"Hg", -1, &huge, PointF(0, 0), &ink), ValueOverflow);
  EXPECT_EQ(g.DrawString(L"Hg", -1, &huge, RectF(0, 0, 100, 100), &format, &ink), ValueOverflow);
  Font largest(&family, 49000.0f);  // 65333 px: still drawn
  EXPECT_EQ(g.DrawString(L"Hg", -1, &largest, PointF(-20000, -40000), &ink), Ok);
  Font negative(&family, -12.0f);
  EXPECT_EQ(negative.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(g.DrawString(L"Hg", -1, &negative, PointF(0, 0), &ink), InvalidParameter);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
