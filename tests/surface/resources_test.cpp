// Pens, hatch brushes and fonts: what they make, and that copies release their GDI+ object once.
#include <gtest/gtest.h>

#include <kelimage/CKelBrush.h>
#include <kelimage/CKelFont.h>
#include <kelimage/CKelPen.h>

namespace {

void StartGdiplus() {
  static ULONG_PTR token = 0;
  if (token == 0) {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
  }
}

class Resources : public ::testing::Test {
 protected:
  void SetUp() override { StartGdiplus(); }
};

TEST_F(Resources, PenTakesTheLowBitsOfEachChannelOpaqueWithWidthAndDash) {
  CKelPen none;
  EXPECT_EQ(none.GetPen(), nullptr);
  CKelPen pen(300, 20, 30, 2.5f, Gdiplus::DashStyleDot);
  ASSERT_NE(pen.GetPen(), nullptr);
  Gdiplus::Color color;
  pen.GetPen()->GetColor(&color);
  EXPECT_EQ(color.GetValue(), 0xFF2C141Eu);  // 300 & 0xFF = 44
  EXPECT_FLOAT_EQ(pen.GetPen()->GetWidth(), 2.5f);
  EXPECT_EQ(pen.GetPen()->GetDashStyle(), Gdiplus::DashStyleDot);
  pen.Init(1, 2, 3, 1.0f, Gdiplus::DashStyleSolid);  // the first pen goes (ASan would see a leak)
  EXPECT_EQ(pen.GetPen()->GetDashStyle(), Gdiplus::DashStyleSolid);
}

TEST_F(Resources, BrushKeepsStyleAndBothColoursWithAlpha) {
  CKelBrush none;
  EXPECT_EQ(none.GetHatchBrush(), nullptr);
  CKelBrush brush(Gdiplus::HatchStyleWeave, Gdiplus::Color(10, 1, 2, 3), Gdiplus::Color(20, 4, 5, 6));
  ASSERT_NE(brush.GetHatchBrush(), nullptr);
  Gdiplus::Color fore, back;
  brush.GetHatchBrush()->GetForegroundColor(&fore);
  brush.GetHatchBrush()->GetBackgroundColor(&back);
  EXPECT_EQ(brush.GetHatchBrush()->GetHatchStyle(), Gdiplus::HatchStyleWeave);
  EXPECT_EQ(fore.GetValue(), 0x0A010203u);
  EXPECT_EQ(back.GetValue(), 0x14040506u);
}

TEST_F(Resources, FontSizeInPointsAndUnknownFamilyHoldsNoFace) {
  CKelFont none;
  EXPECT_EQ(none.GetFont(), nullptr);
  EXPECT_EQ(none.GetSize(), 0.0f);
  CKelFont font(12, L"Arial", Gdiplus::FontStyleBold);
  ASSERT_NE(font.GetFont(), nullptr);
  EXPECT_FLOAT_EQ(font.GetSize(), 12.0f);
  EXPECT_TRUE(font.GetFont()->IsAvailable());
  EXPECT_EQ(font.GetFont()->GetStyle(), Gdiplus::FontStyleBold);
  EXPECT_EQ(font.GetFont()->GetUnit(), Gdiplus::UnitPoint);
  CKelFont unknown(12, L"Nowhere Sans 99", Gdiplus::FontStyleRegular);
  ASSERT_NE(unknown.GetFont(), nullptr);
  EXPECT_FALSE(unknown.GetFont()->IsAvailable());
#if !defined(_WIN32)  // Wine's font keeps InvalidParameter; the family's own status is FontFamilyNotFound
  EXPECT_EQ(unknown.GetFont()->GetLastStatus(), Gdiplus::FontFamilyNotFound);
#endif
}

// Under ASan a double delete or a leak fails the run; the checks here show the sharing.
TEST_F(Resources, CopiesShareOneObjectReleasedOnce) {
  CKelPen kept(1, 2, 3, 1.0f, Gdiplus::DashStyleSolid);
  {
    CKelPen a(4, 5, 6, 1.0f, Gdiplus::DashStyleSolid);
    CKelPen b(a);
    EXPECT_EQ(a.GetPen(), b.GetPen());
    kept = a;  // the first pen of `kept` is released here
    const auto& same = kept;
    kept = same;
    a.Init(7, 8, 9, 2.0f, Gdiplus::DashStyleDash);  // `a` lets go; `b` and `kept` still hold it
    EXPECT_NE(a.GetPen(), b.GetPen());
  }
  Gdiplus::Color color;
  ASSERT_EQ(kept.GetPen()->GetColor(&color), Gdiplus::Ok);
  EXPECT_EQ(color.GetValue(), 0xFF040506u);

  CKelBrush brush(Gdiplus::HatchStyleCross, Gdiplus::Color(1, 1, 1), Gdiplus::Color(2, 2, 2));
  CKelBrush brushCopy;
  brushCopy = brush;
  brush = CKelBrush();
  EXPECT_EQ(brush.GetHatchBrush(), nullptr);
  EXPECT_EQ(brushCopy.GetHatchBrush()->GetHatchStyle(), Gdiplus::HatchStyleCross);

  CKelFont font(10, L"Courier New", Gdiplus::FontStyleItalic);
  CKelFont fontCopy(font);
  font.Init(20, L"Arial", Gdiplus::FontStyleRegular);
  EXPECT_FLOAT_EQ(fontCopy.GetSize(), 10.0f);
  EXPECT_FLOAT_EQ(font.GetSize(), 20.0f);
}

}  // namespace
