// The const and wide text forms of CKelSprite::Init and CKelGraphics::AddSprite: a string literal,
// wide text and a temporary colour give the sprite the same text, colour and placement as the
// original char* / Color& forms.
#include <gtest/gtest.h>

#include <string>

#include <kelimage/CKelFont.h>
#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelSprite.h>

namespace {

Gdiplus::ARGB BrushColour(CKelSprite& s) {
  Gdiplus::Color got;
  if (s.GetSolidBrush() == nullptr) return 0;
  s.GetSolidBrush()->GetColor(&got);
  return got.GetValue();
}

TEST(SpriteTextForms, LiteralsWideTextAndTemporaryColoursMatchTheOriginalForm) {
  CKelFont font;  // never asked for its size: every placement below has a size
  char text[] = "h\xC3\xA9llo \xF0\x9F\x98\x80";
  Gdiplus::Color red(255, 0, 0);
  CKelSprite original, literal, wide;
  original.Init(&font, text, red, Gdiplus::StringAlignmentCenter);
  literal.Init(&font, "h\xC3\xA9llo \xF0\x9F\x98\x80", Gdiplus::Color(255, 0, 0), Gdiplus::StringAlignmentCenter);
  wide.Init(&font, L"h\u00E9llo \U0001F600", Gdiplus::Color(255, 0, 0), Gdiplus::StringAlignmentCenter);
  for (CKelSprite* s : {&literal, &wide}) {
    EXPECT_STREQ(original.GetStringA(), s->GetStringA());
    EXPECT_EQ(std::wstring(original.GetStringW()), std::wstring(s->GetStringW()));
    EXPECT_EQ(BrushColour(original), BrushColour(*s));
    EXPECT_EQ(&font, s->GetFont());
    EXPECT_EQ(Gdiplus::StringAlignmentCenter, s->GetStringAlignment());
  }
  // The same text again, in the other form, is the same text: the placement stays, the new
  // colour and alignment are taken.
  wide.SetNewRect(3, 4, 5, 6, 0, 0);
  wide.Init(&font, "h\xC3\xA9llo \xF0\x9F\x98\x80", Gdiplus::Color(0, 0, 255), Gdiplus::StringAlignmentFar);
  EXPECT_EQ(CKelRect(3, 4, 5, 6), *wide.GetNewRect());
  EXPECT_EQ(Gdiplus::Color(0, 0, 255).GetValue(), BrushColour(wide));
  EXPECT_EQ(Gdiplus::StringAlignmentFar, wide.GetStringAlignment());
  // Null text is the empty text, as in the original form.
  const char* none = nullptr;
  literal.Init(&font, none, Gdiplus::Color(), Gdiplus::StringAlignmentNear);
  EXPECT_STREQ("", literal.GetStringA());
}

TEST(SpriteTextForms, AddSpriteTakesLiteralsAndTemporaryColours) {
  CKelFont font;
  CKelGraphics surface;
  ASSERT_TRUE(surface.Init(64, 32));
  surface.SetNowFont(&font);
  CKelSprite text, shadow, wideText, wideShadow;
  surface.AddSprite(&text, &shadow, 2, 3, 20, 10, "hi", Gdiplus::Color(255, 255, 255), Gdiplus::Color(0, 0, 0),
                    Gdiplus::StringAlignmentNear);
  surface.AddSprite(&wideText, &wideShadow, 2, 3, 20, 10, L"hi", Gdiplus::Color(255, 255, 255),
                    Gdiplus::Color(0, 0, 0), Gdiplus::StringAlignmentNear);
  CKelSprite single;
  surface.AddSprite(&single, 1, 1, 8, 8, L"\u20AC", Gdiplus::Color(1, 2, 3), Gdiplus::StringAlignmentFar);
  ASSERT_EQ(5u, surface.spriteList.size());
  EXPECT_EQ(&shadow, surface.spriteList[0]);
  EXPECT_EQ(CKelRect(3, 4, 20, 10), *shadow.GetNewRect());
  EXPECT_EQ(CKelRect(2, 3, 20, 10), *wideText.GetNewRect());
  EXPECT_STREQ("hi", wideShadow.GetStringA());
  EXPECT_STREQ("\xE2\x82\xAC", single.GetStringA());
  EXPECT_EQ(Gdiplus::Color(1, 2, 3).GetValue(), BrushColour(single));
}

}  // namespace
