// CKelSprite: kinds, placement with natural sizes and shapes, text, copies.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include <kelimage/CKelColor.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/CKelTga.h>

#include "sprite/text_estimate_p.h"
#include "support/image_files.h"

namespace {

void ExpectRect(const CKelRect& r, int x, int y, int w, int h) {
  EXPECT_EQ(CKelRect(x, y, w, h), r) << r.X << "," << r.Y << "," << r.Width << "," << r.Height;
}

// Stand-ins for resources the tests below never dereference: only the kind pointer matters.
template <typename T>
T* Token(int n) {
  static char storage[8];
  return reinterpret_cast<T*>(&storage[n]);
}

class SpriteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = keltest::MakeTempDir("sprite");
    keltest::WriteTga32(dir_ + "/p.tga", 7, 5, std::vector<std::uint8_t>(7 * 5 * 4, 0x80));
  }
  static void TearDownTestSuite() { keltest::RemoveTree(dir_); }
  static std::string dir_;
};
std::string SpriteTest::dir_;

TEST_F(SpriteTest, NewSpriteHasNoKind) {
  CKelSprite s;
  EXPECT_EQ(nullptr, s.GetTga());
  EXPECT_EQ(nullptr, s.GetBitmap());
  EXPECT_EQ(nullptr, s.GetPen());
  EXPECT_EQ(nullptr, s.GetColor());
  EXPECT_EQ(nullptr, s.GetBrush());
  EXPECT_EQ(nullptr, s.GetFont());
  EXPECT_EQ(nullptr, s.GetSolidBrush());
  EXPECT_EQ(1, s.IsZang());
  EXPECT_EQ(0, s.GetUpdate());
  EXPECT_EQ(255, s.GetAlpha());
  EXPECT_EQ(0, s.GetBox());
  EXPECT_STREQ("", s.GetStringA());
}

TEST_F(SpriteTest, TgaTakesItsNaturalSizeAndNoNegativeOffset) {
  CKelTga tga((dir_ + "/p.tga").c_str());
  CKelSprite s;
  s.Init(&tga);
  EXPECT_EQ(0, s.IsZang());  // a new sprite's all-zero placement does not change
  s.SetRect(3, 4, 0, 0, -5, -7, 200);
  ExpectRect(*s.GetNewRect(), 3, 4, 7, 5);
  EXPECT_EQ(0, s.GetSrcX());
  EXPECT_EQ(0, s.GetSrcY());
  EXPECT_EQ(200, s.GetAlpha());
  EXPECT_EQ(1, s.IsZang());
  s.SetRect(3, 4, 0, 0, 0, 0, 10);  // only the alpha changes
  EXPECT_EQ(0, s.IsZang());
  EXPECT_EQ(10, s.GetAlpha());
  s.SetRect(1, 2, 255);
  ExpectRect(*s.GetNewRect(), 1, 2, 7, 5);
  ExpectRect(*s.GetOldRect(), 3, 4, 7, 5);
}

TEST_F(SpriteTest, ReinitialisingMovesThePlacementToZero) {
  CKelTga tga((dir_ + "/p.tga").c_str());
  CKelSprite s;
  s.Init(Token<CKelBitmap>(0));
  s.SetRect(10, 20, 30, 40, 1, 2, 9);
  s.Init(&tga);
  EXPECT_EQ(&tga, s.GetTga());
  EXPECT_EQ(nullptr, s.GetBitmap());
  ExpectRect(*s.GetOldRect(), 10, 20, 30, 40);
  ExpectRect(*s.GetNewRect(), 0, 0, 0, 0);
  EXPECT_EQ(0, s.GetSrcX());
  EXPECT_EQ(0, s.GetSrcY());
  EXPECT_EQ(1, s.IsZang());
  EXPECT_EQ(255, s.GetAlpha());
}

struct ShapeCase {
  int w, h;
  int placedW, placedH;
};

TEST_F(SpriteTest, ShapesArePlacedOnePixelLarger) {
  const ShapeCase cases[] = {{30, 0, 31, 1}, {0, 0, 1, 1}, {-1, -1, 0, 0}, {-5, 7, -4, 8}, {INT_MAX, 2, INT_MAX, 3}};
  CKelColor fill(1, 2, 3);
  for (const ShapeCase& c : cases) {
    CKelSprite colour;
    colour.Init(&fill);
    colour.SetRect(10, 20, c.w, c.h, 0, 0, 255);
    EXPECT_EQ(10, colour.GetPenX());
    EXPECT_EQ(20, colour.GetPenY());
    EXPECT_EQ(c.w, colour.GetPenWidth());
    EXPECT_EQ(c.h, colour.GetPenHeight());
    ExpectRect(*colour.GetNewRect(), 10, 20, c.placedW, c.placedH);
  }
  CKelSprite pen;
  pen.Init(Token<CKelPen>(1), 1);
  EXPECT_EQ(1, pen.GetBox());
  pen.SetRect(10, 20, 255);
  ExpectRect(*pen.GetNewRect(), 10, 20, 1, 1);
  pen.Init(Token<CKelBrush>(2));
  EXPECT_EQ(1, pen.GetBox());  // the brush Init leaves box alone
  EXPECT_EQ(0, pen.GetPenX());
  EXPECT_EQ(nullptr, pen.GetPen());
}

TEST(TextEstimate, SinglePrecisionAndClamped) {
  EXPECT_EQ(45, kel::TextWidthEstimate(12.0f, 3));
  EXPECT_EQ(18, kel::TextHeightEstimate(12.0f));
  EXPECT_EQ(49, kel::TextWidthEstimate(10.0f, 5));
  EXPECT_EQ(15, kel::TextHeightEstimate(10.0f));
  EXPECT_EQ(0, kel::TextWidthEstimate(1.0f, 100));  // trunc(0.75) = 0
  EXPECT_EQ(2 * 4, kel::TextWidthEstimate(3.0f, 2));  // trunc(2.25) = 2
  EXPECT_EQ(-3 * 3, kel::TextWidthEstimate(-4.5f, 1));  // truncation toward zero
  EXPECT_EQ(INT_MAX, kel::TextWidthEstimate(1e30f, 1));
  EXPECT_EQ(INT_MAX, kel::TextWidthEstimate(1000.0f, 100000000));
  EXPECT_EQ(0, kel::TextHeightEstimate(std::numeric_limits<float>::quiet_NaN()));
}

TEST(SpriteText, SameFontAndTextKeepThePlacementButTakeColourAndAlignment) {
  CKelFont* font = Token<CKelFont>(3);
  CKelSprite s;
  Gdiplus::Color red(255, 0, 0);
  Gdiplus::Color blue(0, 0, 255);
  char hello[] = "h\xC3\xA9llo";
  s.Init(font, hello, red, Gdiplus::StringAlignmentCenter);
  Gdiplus::SolidBrush* brush = s.GetSolidBrush();
  ASSERT_NE(nullptr, brush);
  EXPECT_EQ(font, s.GetFont());
  EXPECT_EQ(std::wstring(L"h\u00E9llo"), std::wstring(s.GetStringW()));
  EXPECT_EQ(s.GetString(), s.GetStringW());
  EXPECT_STREQ(hello, s.GetStringA());
  s.SetNewRect(5, 5, 5, 5, 0, 0);
  s.Init(font, hello, red, Gdiplus::StringAlignmentCenter);  // nothing new: the same brush
  EXPECT_EQ(brush, s.GetSolidBrush());
  s.Init(font, hello, blue, Gdiplus::StringAlignmentFar);  // restyled in place
  Gdiplus::Color restyled;
  ASSERT_NE(nullptr, s.GetSolidBrush());
  s.GetSolidBrush()->GetColor(&restyled);
  EXPECT_EQ(blue.GetValue(), restyled.GetValue());
  EXPECT_EQ(Gdiplus::StringAlignmentFar, s.GetStringAlignment());
  ExpectRect(*s.GetNewRect(), 5, 5, 5, 5);
  char other[] = "bye";
  s.Init(font, other, blue, Gdiplus::StringAlignmentFar);
  Gdiplus::Color got;
  ASSERT_NE(nullptr, s.GetSolidBrush());
  s.GetSolidBrush()->GetColor(&got);
  EXPECT_EQ(blue.GetValue(), got.GetValue());
  ExpectRect(*s.GetNewRect(), 0, 0, 0, 0);
  ExpectRect(*s.GetOldRect(), 5, 5, 5, 5);
  EXPECT_EQ(1, s.IsZang());
  s.Init(Token<CKelColor>(4));  // a resource Init drops the text brush
  EXPECT_EQ(nullptr, s.GetSolidBrush());
  EXPECT_EQ(nullptr, s.GetFont());
}

// A character beyond U+FFFF right at the cut: where wide characters are 16-bit (Windows) it is
// a surrogate pair, kept whole or left out; 32-bit wide characters hold it whole and it fits.
TEST(SpriteText, CutNeverSplitsACharacter) {
  const std::size_t capacity = CKelSprite::kStringCapacity;
  std::string text(capacity - 2, 'x');
  text += "\xF0\x9F\x98\x80";  // U+1F600
  CKelSprite s;
  Gdiplus::Color black;
  s.Init(Token<CKelFont>(6), &text[0], black, Gdiplus::StringAlignmentNear);
  const std::wstring stored(s.GetStringW());
  const std::wstring xs(capacity - 2, L'x');
  if (sizeof(wchar_t) == 2) {
    EXPECT_EQ(xs, stored);
  } else {
    EXPECT_EQ(xs + static_cast<wchar_t>(0x1F600), stored);
  }
}

TEST(SpriteText, LongTextIsCutToTheBuffer) {
  const std::size_t capacity = CKelSprite::kStringCapacity;
  // 2000 two-byte characters: 2001 wide characters with the zero.
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "\xC3\xA9";
  CKelSprite s;
  Gdiplus::Color black;
  s.Init(Token<CKelFont>(5), &text[0], black, Gdiplus::StringAlignmentNear);
  const std::wstring stored(s.GetStringW());
  EXPECT_EQ(capacity - 1, stored.size());
  EXPECT_EQ(std::wstring(capacity - 1, L'\u00E9'), stored);
  EXPECT_EQ(text, s.GetStringA());
  // Exactly full: 1023 characters and the zero.
  std::string fits(capacity - 1, 'x');
  s.Init(Token<CKelFont>(5), &fits[0], black, Gdiplus::StringAlignmentNear);
  EXPECT_EQ(capacity - 1, std::wstring(s.GetStringW()).size());
}

TEST(SpriteText, CopiesOwnABrushOfTheSameColour) {
  Gdiplus::Color green(0x80, 0, 255, 0);
  char text[] = "abc";
  CKelSprite a;
  a.Init(Token<CKelFont>(6), text, green, Gdiplus::StringAlignmentNear);
  a.SetSort(7);
  a.SetUpdate(1);
  CKelSprite b(a);
  ASSERT_NE(nullptr, b.GetSolidBrush());
  EXPECT_NE(a.GetSolidBrush(), b.GetSolidBrush());
  Gdiplus::Color got;
  b.GetSolidBrush()->GetColor(&got);
  EXPECT_EQ(green.GetValue(), got.GetValue());
  EXPECT_EQ(std::wstring(L"abc"), std::wstring(b.GetStringW()));
  EXPECT_EQ(7, b.GetSort());
  EXPECT_EQ(1, b.GetUpdate());
  CKelSprite c;
  c.Init(Token<CKelFont>(7), text, green, Gdiplus::StringAlignmentNear);
  c = a;  // replaces c's own brush
  EXPECT_NE(a.GetSolidBrush(), c.GetSolidBrush());
  CKelSprite& self = c;
  c = self;  // self-assignment keeps the brush
  EXPECT_NE(nullptr, c.GetSolidBrush());
  CKelSprite plain;
  c = plain;  // no text: no brush
  EXPECT_EQ(nullptr, c.GetSolidBrush());
}

// The wide buffer is made when first needed and kept while the sprite lives: a pointer the host
// took stays valid through new texts and copies, and a copy from a sprite that never had text
// empties it instead of keeping the old text.
TEST(SpriteText, TheWideBufferOutlivesTextsAndCopies) {
  Gdiplus::Color black;
  CKelSprite s;
  wchar_t* buffer = s.GetString();
  ASSERT_NE(nullptr, buffer);
  EXPECT_EQ(L'\0', buffer[0]);
  buffer[CKelSprite::kStringCapacity - 1] = L'\0';  // the whole capacity is the sprite's
  char first[] = "first";
  s.Init(Token<CKelFont>(6), first, black, Gdiplus::StringAlignmentNear);
  EXPECT_EQ(buffer, s.GetStringW());
  EXPECT_EQ(std::wstring(L"first"), std::wstring(buffer));
  CKelSprite other;
  char second[] = "second";
  other.Init(Token<CKelFont>(6), second, black, Gdiplus::StringAlignmentNear);
  s = other;
  EXPECT_EQ(buffer, s.GetString());
  EXPECT_EQ(std::wstring(L"second"), std::wstring(buffer));
  CKelSprite never;  // never asked for its text
  s = never;
  EXPECT_EQ(buffer, s.GetString());
  EXPECT_EQ(std::wstring(), std::wstring(buffer));
  CKelSprite copy(other);
  EXPECT_NE(other.GetString(), copy.GetString());
  EXPECT_EQ(std::wstring(L"second"), std::wstring(copy.GetString()));
}

}  // namespace
